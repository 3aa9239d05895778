#pragma once

#include <string_view>

#include "workflow/context.h"
#include "workflow/converted_program.h"

namespace zelvor {

// Writes the nine files of the target project. Stops at the first that fails, and shows why; the earlier ones stay.
[[nodiscard]] bool WriteProjectFolder(const Context& context, const SaveTarget& target, const ConvertedProgram& program,
                                      std::string_view program_name);

}  // namespace zelvor

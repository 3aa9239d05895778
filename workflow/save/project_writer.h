#pragma once

#include <string_view>

#include "workflow/context.h"
#include "workflow/converted_program.h"

namespace zelvor {

// Writes the nine files of the target project, all or none. A project that stood in the folder stays as it was until
// the new one is complete. Stops at the first file that fails, and says which, why, and that nothing was saved.
[[nodiscard]] bool WriteProjectFolder(const Context& context, const SaveTarget& target, const ConvertedProgram& program,
                                      std::string_view program_name);

}  // namespace zelvor

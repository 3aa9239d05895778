#pragma once

#include "workflow/context.h"
#include "workflow/converted_program.h"

namespace zelvor {

// Whether an export into the folder would replace anything.
[[nodiscard]] bool HoldsCsvFiles(const platform::FileSystem& files, std::string_view folder);

// Writes Ladder.CSV, GComment.CSV and LComment.CSV, all or none. Stops at the first that fails, and says which and why.
[[nodiscard]] bool WriteCsvFolder(const Context& context, const SaveTarget& target, const ConvertedProgram& program);

}  // namespace zelvor

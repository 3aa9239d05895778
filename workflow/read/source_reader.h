// Reads a .cxt file in three steps. One that fails has told the user why, and ends the reading.
#pragma once

#include <optional>
#include <string_view>

#include "workflow/context.h"
#include "workflow/read/io_table_reader.h"
#include "workflow/source_project.h"

namespace zelvor {

// Adds 23588 to the reading status and, when it is known, the line at which the file fails and why. Gives false.
bool RefuseDamaged(Context& context, const std::optional<SourceDamage>& damage);

// Loads the file and splits it into lines.
[[nodiscard]] bool LoadSourceFile(Context& context, std::string_view path, CCXProjectList& file);

// The name of the source controller, supported or not, which becomes the source model of the global data.
[[nodiscard]] std::optional<std::string_view> ReadSourceModel(Context& context, const CCXProjectList& file);

// Checks that the project can be converted, resets the parameters, and runs the five phases.
[[nodiscard]] std::optional<IoTableStatus> ReadSourceProject(Context& context, SourceProject& source);

}  // namespace zelvor

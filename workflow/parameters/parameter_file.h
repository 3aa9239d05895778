// The parameter file (.omp). Loading and saving give the message for the user when they fail.
#pragma once

#include <optional>
#include <string_view>

#include "engine/global_data.h"
#include "platform/file_system.h"
#include "resources/texts.h"
#include "workflow/user_interface.h"

namespace zelvor {

// Puts a file's parameters in force, but for the number of MC contacts that the program read needs. Refuses, and
// changes nothing, what is no parameter file, one for another source model, and one whose substitutes the fields would
// refuse on this target.
[[nodiscard]] std::optional<Message> LoadParameterFile(const platform::FileSystem& files, std::string_view path,
                                                       CGlobalData& global, const Texts& texts);

// Writes the parameters that are in force.
[[nodiscard]] std::optional<Message> SaveParameterFile(const platform::FileSystem& files, std::string_view path,
                                                       const CGlobalData& global, const Texts& texts);

}  // namespace zelvor

// The parameter file (.omp). Each of the three operations gives the message for the user when it fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/global_data.h"
#include "platform/file_system.h"
#include "resources/texts.h"

namespace zelvor {

// Puts a file's parameters in force. Refuses, and changes nothing, what is no parameter file or one for another source
// model.
[[nodiscard]] std::optional<std::string> LoadParameterImage(std::string_view image, CGlobalData& global,
                                                            const Texts& texts);
[[nodiscard]] std::optional<std::string> LoadParameterFile(const platform::FileSystem& files, std::string_view path,
                                                           CGlobalData& global, const Texts& texts);

// Writes the parameters that are in force.
[[nodiscard]] std::optional<std::string> SaveParameterFile(const platform::FileSystem& files, std::string_view path,
                                                           const CGlobalData& global, const Texts& texts);

// "C:\WORK\line3.cxt" gives "line3.omp".
[[nodiscard]] std::string DefaultParameterFileName(std::string_view source_path);

}  // namespace zelvor

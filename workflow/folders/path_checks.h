// What the save dialogs demand of a folder path and a name. Lengths count bytes of code page 932.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/path.h"
#include "resources/texts.h"

namespace zelvor {

inline constexpr std::size_t kMaxTargetPathLength = 150;
inline constexpr std::size_t kMaxTargetNameLength = kMaxTargetPathLength - platform::kRootLength;

enum class PathKind { Folder, Name };
enum class PathFinding { Acceptable, ForbiddenCharacter, DoubleBackslash, Blank, EndsWithPeriod };

// False for a device name such as "con" or "LPT1".
[[nodiscard]] bool IsNotReservedName(std::string_view name);

[[nodiscard]] PathFinding ValidateProjectPath(std::string_view text, PathKind kind);

// Takes the trailing white space from every name that ends with a blank: "C:\WORK \P1 " is "C:\WORK\P1".
[[nodiscard]] std::string ResolvePathText(std::string_view text);

// The folder that a path and a name stand for; empty when the path is.
[[nodiscard]] std::string BuildTargetPath(std::string_view path, std::string_view name);

// The checks with which every save begins. Gives the message of the first that fails. When all pass, `path` is made
// absolute, and both texts are resolved, so that whoever joins them arrives at the very folder that was checked.
[[nodiscard]] std::optional<TextId> CheckAndCompleteTarget(const platform::FileSystem& file_system, std::string& path,
                                                           std::string& name);

}  // namespace zelvor

// Drive paths as text: "C:\WORK\line1.cxt", in code page 932. Nothing here touches a disk.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor::platform {

inline constexpr std::size_t kDriveLength = 2;  // "C:"
inline constexpr std::size_t kRootLength = 3;   // and a backslash

[[nodiscard]] inline std::string RootOf(char letter) { return {letter, ':', '\\'}; }

// `folder`, a backslash unless it ends with one, and `name`.
[[nodiscard]] std::string JoinPath(std::string_view folder, std::string_view name);

// The text after the last backslash; all of it when there is none.
[[nodiscard]] std::string_view FileName(std::string_view path);

// The folder that holds it: "C:\WORK\a.cxt" gives "C:\WORK", "C:\a.cxt" gives "C:\". Empty when there is no backslash.
[[nodiscard]] std::string_view ParentFolder(std::string_view path);

// The same without its extension: "C:\WORK\line3.cxt" gives "line3".
[[nodiscard]] std::string FileStem(std::string_view path);

// The texts between the backslashes, without the empty ones.
[[nodiscard]] std::vector<std::string_view> SplitPath(std::string_view path);

// The upper-case letter of a path that begins with a letter and a colon, or 0.
[[nodiscard]] char DriveLetter(std::string_view path);

// Whether two names differ at most in the case of their ASCII letters.
[[nodiscard]] bool IsSameName(std::string_view a, std::string_view b);

// One name of the host as it is spelled in a drive path, and back. What a drive path cannot hold (a character outside
// code page 932, a backslash, a last blank) is spelled by its bytes, so every host name has a spelling of its own:
// "café.cxt" is "caf%{C3A9}.cxt". No spelling stands for a slash or a period.
[[nodiscard]] std::string NameFromHost(std::string_view host_name);
[[nodiscard]] std::string NameToHost(std::string_view name);

}  // namespace zelvor::platform

// The folder of a Ladrovik project: recognising one, and making one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace zelvor {

// Whether the folder holds a "Project.inf" with a project's header.
[[nodiscard]] bool IsProjectFolder(const platform::FileSystem& file_system, std::string_view folder);

// Whether a folder above this one is a project. The drive's root is not examined.
[[nodiscard]] bool IsInsideProject(const platform::FileSystem& file_system, std::string_view folder);

// An application that has a project open keeps a marker file in it. CanLockProject tries to create that file, and
// leaves none behind; IsProjectInUse tells whether it is there.
[[nodiscard]] bool CanLockProject(const platform::FileSystem& file_system, std::string_view folder);
[[nodiscard]] bool IsProjectInUse(const platform::FileSystem& file_system, std::string_view folder);

// Creates whichever is missing of the folder and a project's sub-folders. A symbolic link in the place of a sub-folder
// is replaced by a folder, so that nothing saved in the project goes elsewhere. The folder's parent must exist. Gives
// the first folder that could not be made, or nothing when all are there.
[[nodiscard]] std::optional<std::string> CreateProjectFolders(const platform::FileSystem& file_system,
                                                              std::string_view folder);

}  // namespace zelvor

// What the save dialogs list of the file system's current folder.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"
#include "workflow/folders/project_details.h"

namespace zelvor {

struct ListedFolder {
    std::string name;
    bool is_project = false;
    ProjectInfo info;       // projects only
    std::string save_time;  // likewise; empty when it is not known
};

// Its sub-folders, and ".." unless it is a drive's root; in no order for display.
[[nodiscard]] std::vector<ListedFolder> ListFolders(const platform::FileSystem& file_system);

// The same, with the projects among them marked and described.
[[nodiscard]] std::vector<ListedFolder> ListFoldersAndProjects(const platform::FileSystem& file_system);

}  // namespace zelvor

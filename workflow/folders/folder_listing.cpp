#include "workflow/folders/folder_listing.h"

#include <utility>

#include "platform/path.h"
#include "workflow/folders/path_checks.h"
#include "workflow/folders/project_folder.h"

namespace zelvor {

std::vector<ListedFolder> ListFolders(const platform::FileSystem& file_system) {
    const std::string& current = file_system.CurrentFolder();
    const bool is_root = platform::FileName(current).empty();
    std::vector<ListedFolder> folders;
    if (!is_root) folders.push_back({".."});
    for (platform::FolderEntry& entry : file_system.ListFolder(current)) {
        if (entry.is_folder) folders.push_back({std::move(entry.name)});
    }
    return folders;
}

std::vector<ListedFolder> ListFoldersAndProjects(const platform::FileSystem& file_system) {
    std::vector<ListedFolder> folders = ListFolders(file_system);
    for (ListedFolder& folder : folders) {
        const std::string path = platform::JoinPath(file_system.CurrentFolder(), folder.name);
        // A folder that a save left while it wrote a project, or that holds what is left of the one it replaced, is
        // not a project to save over.
        folder.is_project = folder.name != ".." && folder.name.size() <= kMaxTargetNameLength &&
                            !platform::IsTemporaryName(folder.name) && IsProjectFolder(file_system, path);
        if (!folder.is_project) continue;
        folder.info = ReadProjectInfo(file_system, path);
        if (const auto time = ReadSaveTime(file_system, path)) folder.save_time = FormatSaveTime(*time);
    }
    return folders;
}

}  // namespace zelvor

/*
 * Tells project folders from others by the first bytes of their "Project.inf", sees from a marker
 * file whether a project is open, and makes the folders of a new one. Nothing is remembered
 * between calls: each answer comes from the file system at that moment. IsInsideProject puts one
 * parent after another to the test of IsProjectFolder.
 */
#include "workflow/folders/project_folder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/cp932.h"
#include "platform/path.h"
#include "workflow/project/file_header.h"

namespace zelvor {
namespace {

using platform::FileSystem;
using platform::JoinPath;
using platform::kRootLength;

constexpr std::string_view kMarkerFile = "TarnDupFile";
// A parent stands before its children, since CreateProjectFolders works through the list from the
// front.
constexpr std::array kSubFolders{"Resource", R"(Resource\Others)", R"(Resource\POU)", R"(Resource\POU\Body)"};

}  // namespace

bool IsProjectFolder(const FileSystem& file_system, std::string_view folder) {
    // A header begins with the signature, a title and the format's version.
    const std::string signature = Fields().U32(FileHeader::kSignature).Take();
    const std::string version = Fields().U16(FileHeader::kFormatVersion).Take();
    const std::size_t length = signature.size() + FileHeader::kTitleSize + version.size();
    const std::string header = file_system.ReadFile(JoinPath(folder, "Project.inf"), length).bytes;
    // The size is compared too, because in a shorter file the last bytes would not be those behind
    // the title. The title itself may be anything.
    return header.size() == length && header.starts_with(signature) && header.ends_with(version);
}

bool IsInsideProject(const FileSystem& file_system, std::string_view folder) {
    std::string parent = file_system.FullPath(folder);
    // Each turn cuts off the last name. The search goes by CP932 characters, as the second byte of
    // a two-byte one can be a backslash.
    for (std::size_t end = 0; (end = cp932::FindLast(parent, '\\')) != parent.npos && end >= kRootLength;) {
        parent.resize(end);
        if (IsProjectFolder(file_system, parent)) return true;
    }
    return false;
}

bool CanLockProject(const FileSystem& file_system, std::string_view folder) {
    return file_system.CanCreateFile(JoinPath(folder, kMarkerFile));
}

bool IsProjectInUse(const FileSystem& file_system, std::string_view folder) {
    return std::ranges::any_of(file_system.ListFolder(folder), [](const platform::FolderEntry& entry) {
        return !entry.is_folder && entry.name == kMarkerFile;
    });
}

std::optional<std::string> CreateProjectFolders(const FileSystem& file_system, std::string_view folder) {
    if (!file_system.IsFolder(folder) && !file_system.CreateFolder(folder)) return std::string(folder);
    for (const char* name : kSubFolders) {
        if (std::string path = JoinPath(folder, name); !file_system.EnsureFolder(path)) return path;
    }
    return std::nullopt;
}

}  // namespace zelvor

/*
 * Turns drive paths into host paths and does file work on the result. A path is first made full
 * against the current folder (FullPath, Walk), then looked up in the drive map (ToHost); when
 * either step fails, the caller gets false, an empty list or BadPath. FileBatch and StagedFolder
 * build on this: they write beside the final place, and Commit moves the result there. Both keep a
 * reference to the FileSystem, which must outlive them, and their destructors remove what was not
 * committed.
 */
#include "platform/file_system.h"

#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/path.h"

namespace zelvor::platform {
namespace {

namespace fs = std::filesystem;

// Walks from `root` along the names of `path`. Empty when a name is impossible.
std::string Walk(std::string root, std::string_view path) {
    std::vector<std::string_view> names;
    for (const std::string_view name : SplitPath(path)) {
        // ".." at the root has nothing to take away and is dropped, so "C:\..\A" becomes "C:\A"
        // and no path climbs above its root.
        if (name == ".." && !names.empty()) names.pop_back();
        if (name == ".." || name == ".") continue;
        // For a name of blanks alone, find_last_not_of gives npos, and npos + 1 wraps to 0: the
        // trimmed name is empty and the path impossible. ". " is refused as well, since trimming
        // would turn it into a special name after the check for those.
        const std::string_view trimmed = name.substr(0, name.find_last_not_of(' ') + 1);
        if (trimmed.empty() || trimmed == "." || trimmed == "..") return {};
        names.push_back(trimmed);
    }
    for (const std::string_view name : names) root = JoinPath(root, name);
    return root;
}

}  // namespace

FileSystem::FileSystem(DriveMap drives, const fs::path& program_folder)
    : drives_(std::move(drives)), program_folder_(JoinPath(FromHost(program_folder), "")) {
    const std::string letters = drives_.Letters();
    // Set before SetCurrentFolder, which changes nothing when the process's folder lies on no
    // drive or can't be entered.
    current_folder_ = RootOf(letters.empty() ? 'C' : letters.front());
    SetCurrentFolder(FromHost("."));
}

std::string FileSystem::DriveLetters() {
    // Other calls use the map as it stands, so a volume mounted later gets its letter only here.
    drives_.Refresh();
    return drives_.Letters();
}

std::optional<fs::path> FileSystem::ToHost(std::string_view path) const { return drives_.ToHost(FullPath(path)); }

bool FileSystem::SetCurrentFolder(std::string_view path) {
    const std::string folder = FullPath(path);
    const char letter = DriveLetter(folder);
    if (!letter || !CanEnter(folder)) return false;
    // Remembered per drive too: after "C:\WORK" and then "D:\A", the path "C:" leads back to
    // "C:\WORK".
    current_folder_ = folder_on_drive_[letter] = folder;
    return true;
}

bool FileSystem::Exists(std::string_view path) const {
    const auto host_path = ToHost(path);
    std::error_code ignored;
    // Looks at the link itself, so a link whose target is gone still exists here, though IsFolder,
    // which follows links, says false.
    return host_path && fs::exists(fs::symlink_status(*host_path, ignored));
}

bool FileSystem::IsFolder(std::string_view path) const {
    const auto host_path = ToHost(path);
    std::error_code ignored;
    return host_path && fs::is_directory(*host_path, ignored);
}

bool FileSystem::CanEnter(std::string_view path) const {
    const auto host_path = ToHost(path);
    std::error_code ignored;
    return host_path && fs::is_directory(*host_path, ignored) && access(host_path->c_str(), X_OK) == 0;
}

FileContent FileSystem::ReadFile(std::string_view path, std::size_t max_bytes) const {
    const auto host_path = ToHost(path);
    return host_path ? ReadHostFile(*host_path, max_bytes) : FileContent{FileError::BadPath};
}

FileError FileSystem::WriteFile(std::string_view path, std::string_view bytes) const {
    const auto host_path = ToHost(path);
    return host_path ? WriteHostFile(*host_path, bytes) : FileError::BadPath;
}

bool FileSystem::CanCreateFile(std::string_view path) const {
    const auto host_path = ToHost(path);
    return host_path && CanCreateHostFile(*host_path);
}

std::vector<FolderEntry> FileSystem::ListFolder(std::string_view path) const {
    const auto host_path = ToHost(path);
    if (!host_path) return {};
    std::vector<FolderEntry> entries;
    std::error_code error;
    // An error while listing ends the loop, and the entries read so far are kept.
    for (fs::directory_iterator entry(*host_path, error); !error && entry != end(entry); entry.increment(error)) {
        std::error_code ignored;
        entries.push_back({NameFromHost(entry->path().filename().native()), entry->is_directory(ignored)});
    }
    std::ranges::sort(entries);
    return entries;
}

bool FileSystem::CreateFolder(std::string_view path) const {
    const auto host_path = ToHost(path);
    std::error_code ignored;
    return host_path && fs::create_directory(*host_path, ignored);
}

bool FileSystem::EnsureFolder(std::string_view path) const {
    const auto host_path = ToHost(path);
    return host_path && EnsureHostFolder(*host_path);
}

std::string FileSystem::FullPath(std::string_view path) const {
    constexpr std::string_view kHostRoot = DriveMap::kHostRoot;
    if (path.starts_with(kHostRoot)) return Walk(std::string(kHostRoot), path.substr(kHostRoot.size()));
    if (path.empty() || path.starts_with(R"(\\)")) return {};

    char letter = DriveLetter(path);
    if (letter) {
        path.remove_prefix(kDriveLength);
    } else {
        letter = DriveLetter(current_folder_);
    }
    if (path.starts_with('\\')) return Walk(RootOf(letter), path);
    // The remembered folder loses its drive prefix and goes through Walk with the rest, so that
    // ".." can take names from it: with "C:\WORK\SUB" current, ".." joins to "\WORK\SUB\.." and
    // gives "C:\WORK".
    return Walk(RootOf(letter), JoinPath(FolderOnDrive(letter).substr(kDriveLength), path));
}

std::string FileSystem::FolderOnDrive(char letter) const {
    const auto found = folder_on_drive_.find(letter);
    return found == folder_on_drive_.end() ? RootOf(letter) : found->second;
}

FileBatch::~FileBatch() {
    for (const Pending& file : pending_) unlink(file.temporary.c_str());
}

FileError FileBatch::Add(std::string_view path, std::string_view bytes) {
    // The first call hands over all the bytes, and each later one an empty piece.
    return Add(path, [&bytes] { return std::exchange(bytes, {}); });
}

FileError FileBatch::Add(std::string_view path, const NextPiece& next_piece) {
    last_path_ = path;
    const auto host_path = files_.ToHost(path);
    if (!host_path) return FileError::BadPath;
    // A file written in place never enters pending_, so neither Commit nor the destructor touches
    // it.
    if (placing_ == Placing::InPlace) return WriteNewHostFile(*host_path, next_piece);
    fs::path temporary;
    const FileError error = WriteHostFileBeside(*host_path, next_piece, temporary);
    if (error == FileError::None) pending_.push_back({std::string(path), *host_path, std::move(temporary)});
    return error;
}

FileError FileBatch::Commit() {
    FileError error = FileError::None;
    // Emptying pending_ first keeps the destructor from unlinking these names again. If the second
    // of three files fails, the first stays in place, the third is unlinked, and last_path_ names
    // the second.
    for (const Pending& file : std::exchange(pending_, {})) {
        if (error == FileError::None) {
            last_path_ = file.path;
            error = PutHostFileInPlace(file.temporary, file.host_path);
        } else {
            unlink(file.temporary.c_str());
        }
    }
    return error;
}

StagedFolder::StagedFolder(const FileSystem& files, std::string_view path) : files_(files) {
    const auto host_path = files.ToHost(path);
    std::error_code error;
    if (host_path) host_target_ = fs::canonical(*host_path, error);  // where a link leads
    // canonical fails for a folder that does not exist, so there must be one to replace.
    error_ = host_path && !error ? CreateHostFolderBeside(host_target_, host_path_) : FileError::BadPath;
    if (error_ == FileError::None) path_ = files.FromHost(host_path_);
}

StagedFolder::~StagedFolder() {
    // A path_ that is not empty means that this object still has a folder to remove.
    if (!path_.empty()) RemoveHostFolder(host_path_);
}

FileError StagedFolder::Commit() {
    if (error_ != FileError::None) return error_;
    fs::path old_copy;
    const FileError error = ReplaceHostFolder(host_path_, host_target_, old_copy);
    // Gives up ownership, so the destructor leaves the folder alone. Path() is empty from here on;
    // after a failure it stays, and the folder is removed later.
    if (error == FileError::None) path_.clear();
    // Recorded whether or not the replacement succeeded.
    if (!old_copy.empty()) old_copy_ = files_.FromHost(old_copy);
    return error;
}

bool IsTemporaryName(std::string_view name) { return IsHostTemporaryName(NameToHost(name)); }

}  // namespace zelvor::platform

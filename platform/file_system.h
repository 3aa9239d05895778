// Files and folders by their drive paths (code page 932). Names are found without regard to case, and their trailing
// blanks do not count. A path may be full ("C:\WORK\a.cxt") or begin at the current folder ("..", "\WORK", "d:").
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_map.h"
#include "platform/host_file.h"

namespace zelvor::platform {

struct FolderEntry {
    std::string name;
    bool is_folder = false;  // also for a symbolic link to a folder

    auto operator<=>(const FolderEntry&) const = default;
};

// The application owns one and hands out references; a test makes its own (tests/support/temp_drive.h).
class FileSystem {
public:
    // The current folder starts as the process's, or as the first drive's root when that lies on no drive.
    explicit FileSystem(DriveMap drives = DriveMap::FromEnvironment(),
                        const std::filesystem::path& program_folder = HostProgramFile().parent_path());

    // The drives of this moment, volumes mounted since the start included: "CDZ".
    [[nodiscard]] std::string DriveLetters();

    // For the host's file dialogs and command lines. ToHost gives nothing for an unknown drive or an impossible name.
    [[nodiscard]] std::string FromHost(const std::filesystem::path& path) const { return drives_.FromHost(path); }
    [[nodiscard]] std::optional<std::filesystem::path> ToHost(std::string_view path) const;

    // Where the program and its data lie, ending in a backslash.
    [[nodiscard]] const std::string& ProgramFolder() const { return program_folder_; }

    // "C:\" or "C:\WORK". It belongs to this object; the process's working folder is never changed.
    [[nodiscard]] const std::string& CurrentFolder() const { return current_folder_; }

    // False, and nothing changes, unless `path` is a folder on a drive. "d:" is the folder last current on that drive.
    bool SetCurrentFolder(std::string_view path);

    // From the root, without ".", ".." and trailing blanks; empty for an impossible path.
    [[nodiscard]] std::string FullPath(std::string_view path) const;

    [[nodiscard]] bool Exists(std::string_view path) const;
    [[nodiscard]] bool IsFolder(std::string_view path) const;
    // A folder that may be made the current one.
    [[nodiscard]] bool CanEnter(std::string_view path) const;

    // These are described in host_file.h.
    FileContent ReadFile(std::string_view path, std::size_t max_bytes = kWholeFile) const;
    FileError WriteFile(std::string_view path, std::string_view bytes) const;
    [[nodiscard]] bool CanCreateFile(std::string_view path) const;

    // Sorted by name, without "." and ".."; as much as can be read.
    [[nodiscard]] std::vector<FolderEntry> ListFolder(std::string_view path) const;

    // One level. False also when it exists already.
    [[nodiscard]] bool CreateFolder(std::string_view path) const;
    // One level: keeps a folder, creates a missing one, and replaces a symbolic link by a folder.
    [[nodiscard]] bool EnsureFolder(std::string_view path) const;

private:
    [[nodiscard]] std::string FolderOnDrive(char letter) const;

    DriveMap drives_;
    std::string program_folder_;
    std::string current_folder_;
    std::map<char, std::string> folder_on_drive_;
};

// Files that are put in place together. Each is written beside its place, and Commit puts them all there in the order
// they were added; until then no one sees them. Whatever is not committed is removed with the batch.
//
// In a folder that no one sees until it is complete (a StagedFolder), each file may as well be written in its place at
// once, where nothing may be yet: what the folder holds is removed with it unless it is committed.
class FileBatch {
public:
    enum class Placing { Beside, InPlace };

    explicit FileBatch(const FileSystem& files, Placing placing = Placing::Beside) : files_(files), placing_(placing) {}
    FileBatch(const FileBatch&) = delete;
    FileBatch& operator=(const FileBatch&) = delete;
    ~FileBatch();

    // As FileSystem::WriteFile.
    FileError Add(std::string_view path, std::string_view bytes);
    FileError Add(std::string_view path, const NextPiece& next_piece);
    // After an error, the files before the one that failed are in place and the others are removed.
    FileError Commit();

    // The file that the last call wrote or put in place, or failed to.
    [[nodiscard]] const std::string& LastPath() const { return last_path_; }

private:
    struct Pending {
        std::string path;
        std::filesystem::path host_path, temporary;
    };

    const FileSystem& files_;
    Placing placing_;
    std::vector<Pending> pending_;
    std::string last_path_;
};

// A folder that is made beside another, empty, and takes that one's place only once it is complete. Unless Commit
// succeeds, it is removed with all it holds and the other stays as it was. A link to the other folder stays, and leads
// to this one afterwards.
class StagedFolder {
public:
    StagedFolder(const FileSystem& files, std::string_view path);
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;
    ~StagedFolder();

    // Why the folder could not be made; None when Path() is ready to be filled.
    [[nodiscard]] FileError Error() const { return error_; }
    [[nodiscard]] const std::string& Path() const { return path_; }

    // Puts this folder in the other's place, and deletes that one (ReplaceHostFolder).
    FileError Commit();
    // After Commit, the folder that holds what is left of the other one, if anything (ReplaceHostFolder); else empty.
    [[nodiscard]] const std::string& OldCopy() const { return old_copy_; }

private:
    const FileSystem& files_;
    std::filesystem::path host_target_, host_path_;
    std::string path_, old_copy_;
    FileError error_ = FileError::None;
};

// Whether a name is one that the program gives what it writes beside a file or folder, before that takes its place.
[[nodiscard]] bool IsTemporaryName(std::string_view name);

}  // namespace zelvor::platform

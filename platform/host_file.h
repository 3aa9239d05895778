// Files by their host paths. Code that deals with the user's paths goes through FileSystem instead.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_error.h"

namespace zelvor::platform {

struct [[nodiscard]] FileContent {
    FileError error = FileError::None;
    std::string bytes;  // empty after an error
};

inline constexpr std::size_t kWholeFile = std::string::npos;

// The file's first `max_bytes` bytes. What is no plain file (a folder, a pipe, a device) gives AccessDenied.
FileContent ReadHostFile(const std::filesystem::path& path, std::size_t max_bytes = kWholeFile);

// Creates or replaces the file, whole or not at all: after an error the earlier file is as it was and nothing is left
// behind. A symbolic link of that name is replaced, not followed.
FileError WriteHostFile(const std::filesystem::path& path, std::string_view bytes);

// The pieces of a file that is made piece by piece. A piece holds until the next call; an empty one ends the file.
using NextPiece = std::function<std::string_view()>;

// The first half of WriteHostFile: writes the file beside `path`, under a name of its own that `temporary` receives.
// After an error nothing is left.
FileError WriteHostFileBeside(const std::filesystem::path& path, const NextPiece& next_piece,
                              std::filesystem::path& temporary);
// The second half: puts `temporary` in the place of `path`. After an error `temporary` is removed.
FileError PutHostFileInPlace(const std::filesystem::path& temporary, const std::filesystem::path& path);
// Both in one, for a file in a folder that no one sees until it is complete: creates the file in its place, where
// nothing may be yet. After an error nothing is left.
FileError WriteNewHostFile(const std::filesystem::path& path, const NextPiece& next_piece);

// Creates an empty folder beside `path` that only its owner may enter, under a name of its own that `folder` receives.
FileError CreateHostFolderBeside(const std::filesystem::path& path, std::filesystem::path& folder);

// Puts the folder `staged` in the place of the folder `path`, and deletes that one (RemoveHostFolder). `staged` takes
// the permissions of `path`, and all it holds is made as private as that: what `path` does not give the group or
// others, no file in it does. Where the file system allows, the two change places in one step. After an error both
// are as they were; unless the old folder could not be put back, and `old_copy` names the folder that holds it then.
// After success, `old_copy` names the folder that holds what could not be deleted of the old one, if anything.
// `path` is where a link leads, never the link: the link stays and leads to the new folder.
FileError ReplaceHostFolder(const std::filesystem::path& staged, const std::filesystem::path& path,
                            std::filesystem::path& old_copy);

// Deletes the folder and all it holds: links, but not what they lead to, and nothing on a volume that is mounted in
// it. What is discarded is the user's own, so a folder that its owner has write-protected, as a copy from a read-only
// disc is, is opened up before it is emptied. Whether it is gone; after a failure, whatever could be deleted is.
bool RemoveHostFolder(const std::filesystem::path& folder);

// Whether a name is of the form that the files and folders above receive while they are written: ".zelvor-12-0.tmp".
[[nodiscard]] bool IsHostTemporaryName(std::string_view name);

// Makes `path` a folder: keeps a folder, creates a missing one, and replaces a symbolic link. False for anything else,
// or when it cannot be created.
[[nodiscard]] bool EnsureHostFolder(const std::filesystem::path& path);

// Whether a file of this name can be created: it does not exist yet, and its folder can be written. Leaves no file.
[[nodiscard]] bool CanCreateHostFile(const std::filesystem::path& path);

// The file of the running program.
[[nodiscard]] std::filesystem::path HostProgramFile();

// A write beyond the limit on file sizes (ulimit -f) ends the process, unless this has been called: the write then
// fails as on a full disk. Every program that writes calls it first.
void LetOversizedWritesFail();

}  // namespace zelvor::platform

#include "platform/host_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <utility>

namespace zelvor::platform {
namespace {

namespace fs = std::filesystem;

class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (IsOpen()) close(number_);
    }

    [[nodiscard]] int Number() const { return number_; }
    [[nodiscard]] bool IsOpen() const { return number_ >= 0; }
    [[nodiscard]] bool Close() { return close(std::exchange(number_, -1)) == 0; }

private:
    int number_;
};

FileError LastError() {
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL: return FileError::BadPath;
    case EMFILE:
    case ENFILE: return FileError::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileError::AccessDenied;
    case EBADF:
    case ESTALE: return FileError::InvalidFile;
    case EMLINK: return FileError::FolderFull;
    case ESPIPE: return FileError::BadSeek;
    case EIO:
    case ENXIO:
    case ENODEV: return FileError::HardwareIo;
    case EBUSY:
    case ETXTBSY: return FileError::SharingViolation;
    case EAGAIN: return FileError::LockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::DiskFull;
    default: return FileError::Generic;
    }
}

// What a write failed for. The same causes as LastError, where those of a write can be told apart: a folder that may
// not be written, a drive that no one may write, a folder in the place of a file.
FileError WriteError() {
    switch (errno) {
    case EACCES:
    case EPERM: return FileError::FolderNotWritable;
    case EROFS: return FileError::ReadOnlyDrive;
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: return FileError::FolderInPlace;
    default: return LastError();
    }
}

int CreateNew(const fs::path& path) { return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE); }

constexpr std::string_view kTemporaryPrefix = ".zelvor-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// Finds a name beside `path` that no one uses, and has `create` make it there. Gives the cause when it cannot.
template <typename Create>
FileError CreateBeside(const fs::path& path, fs::path& name, const Create& create) {
    for (int attempt = 0;; ++attempt) {
        name = path.parent_path() / fmt::format("{}{}-{}{}", kTemporaryPrefix, getpid(), attempt, kTemporarySuffix);
        if (create(name)) return FileError::None;
        if (errno != EEXIST) return WriteError();
    }
}

// Whether `path` is where a volume is mounted, and so is no part of the folder around it. Follows no link.
bool IsMountPoint(const fs::path& path, dev_t volume) {
    struct statx status {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &status) != 0) return false;
    return makedev(status.stx_dev_major, status.stx_dev_minor) != volume ||
           (status.stx_attributes_mask & status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// Deletes what `folder` holds and then the folder, as far as it can: links, but not what they lead to; never what lies
// on another volume. Whether all is gone.
bool RemoveTree(const fs::path& folder, dev_t volume) {
    std::error_code error, ignored;
    struct stat status {};
    if (lstat(folder.c_str(), &status) == 0 && (status.st_mode & S_IRWXU) != S_IRWXU) {
        chmod(folder.c_str(), (status.st_mode | S_IRWXU) & ALLPERMS);
    }
    bool whole = true;
    for (fs::directory_iterator entry(folder, error); !error && entry != end(entry); entry.increment(error)) {
        if (entry->symlink_status(ignored).type() != fs::file_type::directory) {
            whole = unlink(entry->path().c_str()) == 0 && whole;
        } else {
            whole = !IsMountPoint(entry->path(), volume) && RemoveTree(entry->path(), volume) && whole;
        }
    }
    return !error && whole && rmdir(folder.c_str()) == 0;
}

// Gives `folder` the permissions `mode`, and takes from all it holds what `mode` does not give the group or others.
void TakePermissions(const fs::path& folder, mode_t mode) {
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error); !error && entry != end(entry); entry.increment(error)) {
        struct stat status {};
        if (lstat(entry->path().c_str(), &status) != 0 || S_ISLNK(status.st_mode)) continue;
        const mode_t private_mode = status.st_mode & ACCESSPERMS & (mode | S_IRWXU);
        if (private_mode != (status.st_mode & ACCESSPERMS)) chmod(entry->path().c_str(), private_mode);
    }
    chmod(folder.c_str(), mode & ALLPERMS);
}

// A large file is given its room ahead of its bytes: the file system then finds it in a few stretches, rather than
// block by block as the pages are written. The room is that of its first piece, and doubles whenever a piece would
// pass it; the file is cut back to its bytes at the end. Where the file system cannot give the room, the bytes are
// written all the same.
class Room {
public:
    explicit Room(const Descriptor& file) : file_(file) {}

    void Take(off_t written, std::size_t piece) {
        constexpr off_t kLargePiece = 256 * 1024;  // the gain of a smaller one cannot be measured
        const auto end = written + static_cast<off_t>(piece);
        if (!can_take_ || end <= room_ || (written == 0 && end < kLargePiece)) return;
        const off_t room = written == 0 ? end : 2 * end;
        asked_ = room;
        can_take_ = fallocate(file_.Number(), 0, room_, room - room_) == 0;
        if (can_take_) room_ = room;
    }
    // A request that failed may still have made the file longer.
    [[nodiscard]] bool CutTo(off_t written) const {
        return asked_ <= written || ftruncate(file_.Number(), written) == 0;
    }

private:
    const Descriptor& file_;
    off_t room_ = 0;   // what the file system has given
    off_t asked_ = 0;  // the end of the last request
    bool can_take_ = true;
};

bool WriteAll(const Descriptor& file, const NextPiece& next_piece) {
    Room room(file);
    off_t written = 0;
    for (std::string_view bytes = next_piece(); !bytes.empty();) {
        room.Take(written, bytes.size());
        const ssize_t count = TEMP_FAILURE_RETRY(write(file.Number(), bytes.data(), bytes.size()));
        if (count < 0) return false;
        written += count;
        bytes.remove_prefix(static_cast<std::size_t>(count));
        if (bytes.empty()) bytes = next_piece();
    }
    if (!room.CutTo(written)) return false;
    // The bytes must be on the disk before the name is. EINVAL: this file system has no such promise to give.
    return fdatasync(file.Number()) == 0 || errno == EINVAL;
}

// Writes the file that was just created at `path`, to the disk; after an error the file is removed.
FileError WriteCreatedFile(Descriptor& file, const fs::path& path, const NextPiece& next_piece) {
    if (WriteAll(file, next_piece) && file.Close()) return FileError::None;
    const FileError error = LastError();
    unlink(path.c_str());
    return error;
}

}  // namespace

FileContent ReadHostFile(const fs::path& path, std::size_t max_bytes) {
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) return {errno == ENOENT ? FileError::FileNotFound : LastError()};
    struct stat status {};
    if (fstat(file.Number(), &status) != 0) return {LastError()};
    if (!S_ISREG(status.st_mode)) return {FileError::AccessDenied};

    std::string bytes(std::min(static_cast<std::size_t>(status.st_size), max_bytes), '\0');
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = TEMP_FAILURE_RETRY(read(file.Number(), bytes.data() + done, bytes.size() - done));
        if (count <= 0) return {count == 0 ? FileError::EndOfFile : LastError()};
        done += static_cast<std::size_t>(count);
    }
    return {FileError::None, std::move(bytes)};
}

FileError WriteHostFile(const fs::path& path, std::string_view bytes) {
    const NextPiece whole = [&bytes] { return std::exchange(bytes, {}); };
    fs::path temporary;
    const FileError error = WriteHostFileBeside(path, whole, temporary);
    return error == FileError::None ? PutHostFileInPlace(temporary, path) : error;
}

FileError WriteHostFileBeside(const fs::path& path, const NextPiece& next_piece, fs::path& temporary) {
    // A rename would replace even a write-protected file or a device.
    struct stat earlier {};
    const bool replaces = lstat(path.c_str(), &earlier) == 0 && !S_ISLNK(earlier.st_mode);
    if (replaces && S_ISDIR(earlier.st_mode)) return FileError::FolderInPlace;
    if (replaces && !S_ISREG(earlier.st_mode)) return FileError::AccessDenied;
    if (replaces && access(path.c_str(), W_OK) != 0) {
        return errno == EROFS ? FileError::ReadOnlyDrive : FileError::FileWriteProtected;
    }

    int number = -1;
    const FileError created = CreateBeside(path, temporary, [&](const fs::path& name) {
        number = CreateNew(name);
        return number >= 0;
    });
    if (created != FileError::None) return created;
    Descriptor file(number);
    if (replaces) fchmod(file.Number(), earlier.st_mode & ACCESSPERMS);  // Not every file system has permissions.
    return WriteCreatedFile(file, temporary, next_piece);
}

FileError PutHostFileInPlace(const fs::path& temporary, const fs::path& path) {
    if (rename(temporary.c_str(), path.c_str()) == 0) return FileError::None;
    const FileError error = WriteError();
    unlink(temporary.c_str());
    return error;
}

FileError WriteNewHostFile(const fs::path& path, const NextPiece& next_piece) {
    Descriptor file(CreateNew(path));
    return file.IsOpen() ? WriteCreatedFile(file, path, next_piece) : WriteError();
}

FileError CreateHostFolderBeside(const fs::path& path, fs::path& folder) {
    return CreateBeside(path, folder, [](const fs::path& name) { return mkdir(name.c_str(), S_IRWXU) == 0; });
}

FileError ReplaceHostFolder(const fs::path& staged, const fs::path& path, fs::path& old_copy) {
    old_copy.clear();
    struct stat earlier {};
    if (lstat(path.c_str(), &earlier) != 0) return LastError();
    if (S_ISDIR(earlier.st_mode)) TakePermissions(staged, earlier.st_mode);
    fs::path old = staged;
    if (renameat2(AT_FDCWD, staged.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return WriteError();
        // This file system cannot exchange two names, so the old folder steps aside first. Its new name is one that was
        // free a moment ago; only this process makes names of that form.
        if (const FileError error = CreateHostFolderBeside(path, old); error != FileError::None) return error;
        rmdir(old.c_str());
        if (rename(path.c_str(), old.c_str()) != 0) return WriteError();
        if (rename(staged.c_str(), path.c_str()) != 0) {
            const FileError error = WriteError();
            if (rename(old.c_str(), path.c_str()) != 0) old_copy = old;
            return error;
        }
    }
    if (!RemoveHostFolder(old)) old_copy = old;
    return FileError::None;
}

bool RemoveHostFolder(const fs::path& folder) {
    struct stat status {};
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && RemoveTree(folder, status.st_dev);
}

bool IsHostTemporaryName(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return false;
    name = name.substr(kTemporaryPrefix.size(), name.size() - kTemporaryPrefix.size() - kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    const auto is_number = [](std::string_view digits) {
        return !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != name.npos && is_number(name.substr(0, dash)) && is_number(name.substr(dash + 1));
}

bool EnsureHostFolder(const fs::path& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) return true;
        if (!S_ISLNK(status.st_mode) || unlink(path.c_str()) != 0) return false;
    }
    return mkdir(path.c_str(), ACCESSPERMS) == 0;
}

bool CanCreateHostFile(const fs::path& path) {
    const bool created = Descriptor(CreateNew(path)).IsOpen();
    return created && unlink(path.c_str()) == 0;
}

fs::path HostProgramFile() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored);
}

// The writers then take EFBIG for a full disk.
void LetOversizedWritesFail() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace zelvor::platform

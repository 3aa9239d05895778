#include "platform/host_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

int CreateNew(const fs::path& path) { return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, DEFFILEMODE); }

// Sets `temporary` to an unused name beside `path`, and creates that file.
int CreateBeside(const fs::path& path, fs::path& temporary) {
    for (int attempt = 0;; ++attempt) {
        temporary = path.parent_path() / fmt::format(".zelvor-{}-{}.tmp", getpid(), attempt);
        const int number = CreateNew(temporary);
        if (number >= 0 || errno != EEXIST) return number;
    }
}

bool WriteAll(const Descriptor& file, const NextPiece& next_piece) {
    for (std::string_view bytes = next_piece(); !bytes.empty();) {
        const ssize_t count = TEMP_FAILURE_RETRY(write(file.Number(), bytes.data(), bytes.size()));
        if (count < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
        if (bytes.empty()) bytes = next_piece();
    }
    // The bytes must be on the disk before the name is. EINVAL: this file system has no such promise to give.
    return fdatasync(file.Number()) == 0 || errno == EINVAL;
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
    return WriteHostFile(path, [&bytes] { return std::exchange(bytes, {}); });
}

FileError WriteHostFile(const fs::path& path, const NextPiece& next_piece) {
    // A rename would replace even a write-protected file or a device.
    struct stat earlier {};
    const bool replaces = lstat(path.c_str(), &earlier) == 0 && !S_ISLNK(earlier.st_mode);
    if (replaces && (!S_ISREG(earlier.st_mode) || access(path.c_str(), W_OK) != 0)) return FileError::AccessDenied;

    fs::path temporary;
    Descriptor file(CreateBeside(path, temporary));
    if (!file.IsOpen()) return LastError();
    if (replaces) fchmod(file.Number(), earlier.st_mode & ACCESSPERMS);  // Not every file system has permissions.
    if (WriteAll(file, next_piece) && file.Close() && rename(temporary.c_str(), path.c_str()) == 0)
        return FileError::None;

    const FileError error = LastError();
    unlink(temporary.c_str());
    return error;
}

bool CanCreateHostFile(const fs::path& path) {
    const bool created = Descriptor(CreateNew(path)).IsOpen();
    return created && unlink(path.c_str()) == 0;
}

fs::path HostProgramFile() {
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored);
}

}  // namespace zelvor::platform

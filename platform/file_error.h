#pragma once

namespace zelvor::platform {

// Why a file could not be read or written. Each cause has its message, chosen by this number.
// clang-format off
enum class [[nodiscard]] FileError {
    None = 0,
    Generic = 1,
    FileNotFound = 2,
    BadPath = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidFile = 6,
    RemoveCurrentFolder = 7,
    FolderFull = 8,
    BadSeek = 9,
    HardwareIo = 10,
    SharingViolation = 11,
    LockViolation = 12,
    DiskFull = 13,
    EndOfFile = 14,
};
// clang-format on

}  // namespace zelvor::platform

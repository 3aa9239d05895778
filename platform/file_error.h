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
    // Causes of a failed write that the host tells apart.
    FolderNotWritable = 15,  // the folder that was to hold it may not be written
    FileWriteProtected = 16,
    ReadOnlyDrive = 17,
    FolderInPlace = 18,  // a folder stands where the file belongs
};
// clang-format on

}  // namespace zelvor::platform

/*
 * Lists the mounted file systems with their drive types and labels, and finds the one that a
 * folder lies on. MountedVolumes reads the labels first, then goes through the mount table, and
 * joins the two by the kernel's name of the device. VolumeOf works on such a list and keeps its
 * order in mind, as later mounts cover earlier ones. System files are looked up below
 * `system_root`.
 */
#include "platform/volumes.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <map>
#include <string_view>

#include "platform/cp932.h"

namespace zelvor::platform {
namespace {

namespace fs = std::filesystem;

// File systems whose name tells the drive type. For all others the device does.
constexpr std::pair<std::string_view, DriveType> kTypeOfFileSystem[] = {
    {"nfs", DriveType::Network},        {"nfs4", DriveType::Network},
    {"cifs", DriveType::Network},       {"smb3", DriveType::Network},
    {"9p", DriveType::Network},         {"afs", DriveType::Network},
    {"ceph", DriveType::Network},       {"vboxsf", DriveType::Network},
    {"fuse.sshfs", DriveType::Network}, {"fuse.glusterfs", DriveType::Network},
    {"iso9660", DriveType::Optical},    {"udf", DriveType::Optical},
    {"tmpfs", DriveType::Ram},          {"ramfs", DriveType::Ram},
    {"devtmpfs", DriveType::Ram},       {"proc", DriveType::Unknown},
    {"sysfs", DriveType::Unknown},
};

// A blank is "\040" in the mount table and "\x20" in the name of a label's link.
std::string DecodeBackslashes(std::string_view text) {
    constexpr std::size_t kEscapeLength = 4;
    std::string out;
    while (!text.empty()) {
        auto byte = static_cast<unsigned char>(text.front());
        const bool escaped = byte == '\\' && text.size() >= kEscapeLength;
        if (escaped) {
            const bool hex = text[1] == 'x';
            // The digits of "\040" start at 1 and are octal, those of "\x20" start at 2 and are
            // hexadecimal; both give 32.
            std::from_chars(text.data() + (hex ? 2 : 1), text.data() + kEscapeLength, byte, hex ? 16 : 8);
        }
        out += static_cast<char>(byte);
        text.remove_prefix(escaped ? kEscapeLength : 1);
    }
    return out;
}

// Empty when there is no such file.
fs::path RealPath(const fs::path& path) {
    std::error_code ignored;
    return fs::canonical(path, ignored);
}

// By the kernel's name of the device: "sdb1".
std::map<fs::path, std::string> ReadLabels(const fs::path& system_root) {
    std::map<fs::path, std::string> labels;
    std::error_code error;
    for (fs::directory_iterator link(system_root / "dev/disk/by-label", error); !error && link != end(link);
         link.increment(error)) {
        // The entry is a link to the device, so its target gives the key and its own name the
        // label. A link that leads nowhere gives an empty path and is skipped.
        const fs::path device = RealPath(*link).filename();
        if (!device.empty()) labels[device] = cp932::FromUtf8(DecodeBackslashes(link->path().filename().native()));
    }
    return labels;
}

bool IsRemovable(const fs::path& system_root, const fs::path& device) {
    const fs::path folder = RealPath(system_root / "sys/class/block" / device);
    // An empty device would leave the path of the class folder itself, which may well exist, so it
    // is ruled out by name.
    if (device.empty() || folder.empty()) return false;
    // Where the file is missing, get() returns end-of-file, which counts as not removable.
    const auto says_removable = [](const fs::path& disk) { return std::ifstream(disk / "removable").get() == '1'; };
    // A partition's folder lies in its disk's. Many USB disks do not call themselves removable.
    return says_removable(folder) || says_removable(folder.parent_path()) ||
           std::ranges::any_of(folder, [](const fs::path& name) { return name.native().starts_with("usb"); });
}

DriveType TypeOf(std::string_view file_system, const fs::path& system_root, const fs::path& device) {
    for (const auto& [name, type] : kTypeOfFileSystem) {
        if (name == file_system) return type;
    }
    // A file system that is neither in the table nor on a device under /dev ends up as Fixed.
    return IsRemovable(system_root, device) ? DriveType::Removable : DriveType::Fixed;
}

}  // namespace

std::vector<Volume> MountedVolumes(const fs::path& system_root) {
    auto labels = ReadLabels(system_root);
    std::vector<Volume> volumes;
    std::ifstream table(system_root / "proc/self/mounts");
    // Blanks separate the fields, so the folder is decoded only after the line has been split.
    for (std::string source, folder, file_system; table >> source >> folder >> file_system;) {
        table.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        // The leading slash is cut off because appending an absolute path would discard
        // `system_root`. Resolving links makes the name match the keys of the labels.
        const fs::path device = source.starts_with("/dev/") ? RealPath(system_root / source.substr(1)).filename() : "";
        // ReadLabels stores no empty key, so a volume without a device gets an empty label.
        volumes.push_back({DecodeBackslashes(folder), TypeOf(file_system, system_root, device), labels[device]});
    }
    return volumes;
}

Volume VolumeOf(const fs::path& folder, std::span<const Volume> volumes) {
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) return {};
    const fs::path real_folder = RealPath(folder);
    // Its folder is empty, and every path is within an empty one, so the first volume that holds
    // the folder is taken.
    Volume found{.type = DriveType::Unknown};
    for (const Volume& volume : volumes) {
        // The innermost mount counts, and of two on one folder the later.
        if (IsWithin(real_folder, volume.folder) && IsWithin(volume.folder, found.folder)) found = volume;
    }
    return found;
}

bool IsWithin(const fs::path& path, const fs::path& folder) {
    // Whole path components are compared, not characters: "/mnt/disk2" is not within "/mnt/disk".
    // A path is within itself.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

}  // namespace zelvor::platform

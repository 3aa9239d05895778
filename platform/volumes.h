// The host's mounted volumes.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace zelvor::platform {

enum class DriveType { Unknown = 0, NoRoot = 1, Removable = 2, Fixed = 3, Network = 4, Optical = 5, Ram = 6 };

struct Volume {
    std::filesystem::path folder;  // where it is mounted
    DriveType type = DriveType::NoRoot;
    std::string label;  // code page 932
};

// In the order of mounting. `system_root` is the folder that holds the host's proc, sys and dev.
[[nodiscard]] std::vector<Volume> MountedVolumes(const std::filesystem::path& system_root = "/");

// The volume that holds `folder`; of type NoRoot when there is no such folder.
[[nodiscard]] Volume VolumeOf(const std::filesystem::path& folder, std::span<const Volume> volumes);

// Whether `path` is `folder` or lies below it, judged by their names alone.
[[nodiscard]] bool IsWithin(const std::filesystem::path& path, const std::filesystem::path& folder);

}  // namespace zelvor::platform

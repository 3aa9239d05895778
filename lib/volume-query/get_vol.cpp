/*
 * Looks up the volume behind a drive root through the drive map, and overwrites the root in the
 * caller's buffer with the volume's label.
 */
#include "lib/volume-query/get_vol.h"

#include <cstring>
#include <string_view>

#include "platform/cp932.h"
#include "platform/drive_map.h"
#include "platform/path.h"
#include "platform/volumes.h"

namespace zelvor {
namespace {

using platform::kRootLength;

// With the closing zero this fills the 1,000 bytes that the caller must provide.
constexpr std::size_t kMaxLabelLength = 999;

platform::Volume VolumeOfRoot(std::string_view root) {
    if (root.size() != kRootLength || !root.ends_with('\\')) return {};
    const auto folder = platform::DriveMap::FromEnvironment().Root(platform::DriveLetter(root));
    return folder ? platform::VolumeOf(*folder, platform::MountedVolumes()) : platform::Volume{};
}

}  // namespace
}  // namespace zelvor

int32_t GetVol(char* buffer) {
    using namespace zelvor;
    // Reads no further than the root, which therefore needs no closing zero.
    const platform::Volume volume = VolumeOfRoot({buffer, strnlen(buffer, kRootLength)});
    const std::string_view label = cp932::Cut(volume.label, kMaxLabelLength);
    buffer[label.copy(buffer, label.size())] = '\0';
    return static_cast<int32_t>(volume.type);
}

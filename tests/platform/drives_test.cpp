/*
 * Checks how drive letters map to host folders and how mounted volumes are recognised. A map is
 * built from a text or the environment and then asked in both directions. The volume tests imitate
 * the host's proc, sys and dev trees in a temporary folder, so the machine's own mounts don't
 * affect them. The volumes read there then go into a map, which ties the two halves together.
 */
#include <gmock/gmock.h>

#include "platform/cp932.h"
#include "platform/drive_map.h"
#include "platform/volumes.h"
#include "tests/support/temp_drive.h"

namespace zelvor::platform {
namespace {

namespace fs = std::filesystem;
using testing::FieldsAre;

TEST(DriveMap, AHostPathLiesOnTheNearestDrive) {
    // An entry counts when it is a letter, an equals sign and a folder, so four of the six are
    // dropped. A small letter becomes a capital.
    const DriveMap drives = DriveMap::Parse("c=/no/home/;nonsense;1=/x;;D=/no/home/stick;E=");
    EXPECT_EQ(drives.Letters(), "CD");
    // "/no/home/sticky" starts with the text of D's folder yet lies on C, so folders must be
    // compared by whole names.
    constexpr std::pair<const char*, const char*> kCases[] = {
        {"/no/home", R"(C:\)"},
        {"/no/home/a/b.cxt", R"(C:\a\b.cxt)"},
        {"/no/home/stick/a", R"(D:\a)"},
        {"/no/home/sticky", R"(C:\sticky)"},
        {"/no/drive", R"(\\host\no\drive)"},
    };
    for (const auto& [host_path, path] : kCases) {
        EXPECT_EQ(drives.FromHost(host_path), path);
        EXPECT_EQ(drives.ToHost(path), fs::path(host_path));
    }
}

TEST(DriveMap, TheEnvironmentReplacesTheWholeMap) {
    setenv("HOME", "/no/home", 1);
    setenv("ZELVOR_DRIVES", "K=/no/other", 1);
    EXPECT_EQ(DriveMap::FromEnvironment().Letters(), "K");
    unsetenv("ZELVOR_DRIVES");
    // HOME lies below the host's root, which is Z, but C is nearer and wins.
    EXPECT_EQ(DriveMap::FromEnvironment().FromHost("/no/home/a"), R"(C:\a)");
    EXPECT_EQ(DriveMap::FromEnvironment().FromHost("/no/other"), R"(Z:\no\other)");
}

TEST(Volumes, TypesLabelsAndLettersComeFromTheMounts) {
    const test::TempFolder host;
    host.Write("proc/self/mounts",
               "/dev/sda1 / ext4 rw 0 0\n"
               "tmpfs /run tmpfs rw 0 0\n"
               "/dev/sdb1 /media/my\\040stick vfat rw 0 0\n"
               "/dev/sr0 /media/cd iso9660 ro 0 0\n"
               "server:/plc /net nfs4 rw 0 0\n");
    fs::create_directories(host / "sys/class/block");
    // The removable flag sits in the disk's folder, above the partition's, and is reached through
    // the link in sys/class/block.
    for (const auto& [disk, removable] : {std::pair<std::string, std::string>{"sda", "0"}, {"sdb", "1"}}) {
        host.Write("dev/" + disk + "1", "");
        host.Write("sys/devices/" + disk + "/removable", removable);
        host.Write("sys/devices/" + disk + "/" + disk + "1/partition", "1");
        fs::create_symlink("../../devices/" + disk + "/" + disk + "1", host / ("sys/class/block/" + disk + "1"));
    }
    fs::create_directories(host / "dev/disk/by-label");
    fs::create_symlink("../../sdb1", host / "dev/disk/by-label/設備\\x20A");

    const std::vector<Volume> volumes = MountedVolumes(host.Path());
    ASSERT_THAT(volumes,
                testing::ElementsAre(FieldsAre("/", DriveType::Fixed, ""), FieldsAre("/run", DriveType::Ram, ""),
                                     FieldsAre("/media/my stick", DriveType::Removable, cp932::FromUtf8("設備 A")),
                                     FieldsAre("/media/cd", DriveType::Optical, ""),
                                     FieldsAre("/net", DriveType::Network, "")));

    DriveMap drives = DriveMap::Parse("C=/no/home");
    // /net is added alone first and takes D; adding the whole list must not give it a second
    // letter.
    drives.AddVolumes(std::span(volumes).last(1));
    drives.AddVolumes(volumes);
    EXPECT_EQ(drives.Letters(), "CDEF");
    EXPECT_EQ(drives.Root('D'), fs::path("/net"));
    EXPECT_EQ(drives.Root('E'), fs::path("/media/my stick"));
}

TEST(Volumes, AFolderLiesOnTheInnermostMount) {
    const test::TempFolder host;
    host.Write("a/b/file", "");
    // Two volumes share one folder, as when a mount covers an earlier one; the later entry must
    // win.
    const Volume volumes[] = {{host / "a", DriveType::Ram}, {host / "a", DriveType::Optical}, {"/", DriveType::Fixed}};
    EXPECT_EQ(VolumeOf(host / "a/b", volumes).type, DriveType::Optical);
    EXPECT_EQ(VolumeOf(host.Path(), volumes).type, DriveType::Fixed);
    EXPECT_EQ(VolumeOf(host / "gone", volumes).type, DriveType::NoRoot);
}

}  // namespace
}  // namespace zelvor::platform

// Which host folder each drive letter stands for.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/volumes.h"

namespace zelvor::platform {

class DriveMap {
public:
    // What ZELVOR_DRIVES says when it is set. Otherwise C: is the home folder, Z: is "/", and the mounted removable,
    // optical and network volumes take D: onwards.
    [[nodiscard]] static DriveMap FromEnvironment();

    // From a text like "C=/some/dir;D=/other". An entry of another form is passed over.
    [[nodiscard]] static DriveMap Parse(std::string_view text);

    // Gives a free letter to each removable, optical or network volume that has none.
    void AddVolumes(std::span<const Volume> volumes);

    // Takes in what was mounted since, unless the map was given as a text. No drive changes its letter.
    void Refresh();

    // Upper case, ascending: "CDZ".
    [[nodiscard]] std::string Letters() const;

    // `letter` is upper case.
    [[nodiscard]] std::optional<std::filesystem::path> Root(char letter) const;

    // The host path of a full drive path whose names are neither "." nor "..". Names that exist are found in any case
    // (the exact spelling first); the others are taken as they are spelled.
    [[nodiscard]] std::optional<std::filesystem::path> ToHost(std::string_view path) const;

    // The drive path of any host path, on the drive whose root is nearest. What lies on no drive (the program's own
    // folder may, under ZELVOR_DRIVES) takes the form of a network path: "\\host\usr\bin".
    [[nodiscard]] std::string FromHost(const std::filesystem::path& host_path) const;

    static constexpr std::string_view kHostRoot = R"(\\host\)";

private:
    std::map<char, std::filesystem::path> roots_;
    bool follows_mounts_ = false;
};

}  // namespace zelvor::platform

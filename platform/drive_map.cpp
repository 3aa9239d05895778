#include "platform/drive_map.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/path.h"

namespace zelvor::platform {
namespace {

namespace fs = std::filesystem;

// Absolute, without "." and "..", and without a slash at its end.
fs::path Normalised(const fs::path& path) {
    std::error_code ignored;
    const fs::path normal = fs::absolute(path, ignored).lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

bool ExistsAsSpelled(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// The first in alphabetical order of the names in `folder` that are `name` in another case, so that the choice does not
// depend on how the disk lists them; or `name` as it is spelled.
fs::path FindInAnyCase(const fs::path& folder, std::string_view name) {
    std::error_code error;
    std::optional<fs::path> found;
    for (fs::directory_iterator entry(folder, error); !error && entry != end(entry); entry.increment(error)) {
        const fs::path& candidate = *entry;
        if (!IsSameName(NameFromHost(candidate.filename().native()), name)) continue;
        if (!found || candidate < *found) found = candidate;
    }
    return found.value_or(folder / NameToHost(name));
}

fs::path FindInFolder(const fs::path& folder, std::string_view name) {
    fs::path exact = folder / NameToHost(name);
    return ExistsAsSpelled(exact) ? exact : FindInAnyCase(folder, name);
}

}  // namespace

DriveMap DriveMap::FromEnvironment() {
    if (const char* text = std::getenv("ZELVOR_DRIVES"); text && *text) return Parse(text);

    DriveMap map;
    if (const char* home = std::getenv("HOME"); home && *home) map.roots_['C'] = Normalised(home);
    map.roots_['Z'] = "/";
    map.follows_mounts_ = true;
    map.Refresh();
    return map;
}

DriveMap DriveMap::Parse(std::string_view text) {
    DriveMap map;
    std::istringstream entries{std::string(text)};
    for (std::string entry; std::getline(entries, entry, ';');) {
        if (entry.size() < 3 || entry[1] != '=') continue;
        if (const char letter = DriveLetter(std::string{entry[0], ':'}))
            map.roots_[letter] = Normalised(entry.substr(2));
    }
    return map;
}

void DriveMap::AddVolumes(std::span<const Volume> volumes) {
    char letter = 'D';
    for (const auto& [folder, type, label] : volumes) {
        if (type != DriveType::Removable && type != DriveType::Optical && type != DriveType::Network) continue;
        if (std::ranges::count(roots_, folder, &decltype(roots_)::value_type::second) > 0) continue;
        while (roots_.contains(letter)) ++letter;
        if (letter <= 'Z') roots_[letter] = folder;
    }
}

void DriveMap::Refresh() {
    if (follows_mounts_) AddVolumes(MountedVolumes());
}

std::string DriveMap::Letters() const {
    std::string letters;
    for (const auto& [letter, root] : roots_) letters += letter;
    return letters;
}

std::optional<fs::path> DriveMap::Root(char letter) const {
    const auto found = roots_.find(letter);
    return found == roots_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<fs::path> DriveMap::ToHost(std::string_view path) const {
    const bool on_no_drive = path.starts_with(kHostRoot);
    const std::optional<fs::path> root = on_no_drive ? fs::path("/") : Root(DriveLetter(path));
    if (!root) return std::nullopt;
    const std::vector<std::string_view> names = SplitPath(path.substr(on_no_drive ? kHostRoot.size() : kDriveLength));
    const auto is_invalid = [](std::string_view name) {
        return name == "." || name == ".." || name.find('/') != name.npos || name.find('\0') != name.npos;
    };
    if (std::ranges::any_of(names, is_invalid)) return std::nullopt;

    // A name that exists as spelled is taken as it is, and so is each folder on the way to it: the host found them all
    // as spelled. Most paths exist as spelled but for their last name or two, so the search begins at the end: it takes
    // one look for each name that does not exist, where going from the root takes one for every name.
    std::vector<fs::path> spelled{*root};
    spelled.reserve(names.size() + 1);
    for (const std::string_view name : names) spelled.push_back(spelled.back() / NameToHost(name));
    std::size_t existing = names.size();
    while (existing > 0 && !ExistsAsSpelled(spelled[existing])) --existing;
    if (existing == names.size()) return spelled.back();

    // The first name that does not exist as spelled is known not to, and each after it is looked for in full.
    fs::path host_path = FindInAnyCase(spelled[existing], names[existing]);
    for (const std::string_view name : std::span(names).subspan(existing + 1)) {
        host_path = FindInFolder(host_path, name);
    }
    return host_path;
}

std::string DriveMap::FromHost(const fs::path& host_path) const {
    const fs::path full = Normalised(host_path);
    std::string path(kHostRoot);
    fs::path nearest;
    for (const auto& [letter, root] : roots_) {
        if (!IsWithin(full, root) || root.native().size() <= nearest.native().size()) continue;
        nearest = root;
        path = RootOf(letter);
    }
    for (const fs::path& name : full.lexically_relative(nearest.empty() ? "/" : nearest)) {
        if (name != ".") path = JoinPath(path, NameFromHost(name.native()));
    }
    return path;
}

}  // namespace zelvor::platform

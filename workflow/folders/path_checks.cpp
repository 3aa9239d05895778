/*
 * Judges the folder path and name typed for a save, then turns them into the absolute, trimmed
 * form used for writing. CheckAndCompleteTarget leads: it fills in an empty path, has the typed
 * texts checked, makes the path absolute, trims both texts and measures the joined result last.
 * Text is code page 932, so backslashes are sought by whole characters and not by bytes.
 */
#include "workflow/folders/path_checks.h"

#include <algorithm>
#include <array>

#include "platform/cp932.h"
#include "platform/path.h"

namespace zelvor {
namespace {

using cp932::kWhiteSpace;
using platform::kDriveLength;

constexpr std::string_view kForbidden = "\"*,/;<>?|";

bool IsBlank(std::string_view text) { return text.find_first_not_of(kWhiteSpace) == text.npos; }

// Trims only when the last character is a plain space, but then takes all white space before it
// too. A name of nothing but white space becomes empty, because npos + 1 wraps to 0.
std::string_view ResolveName(std::string_view name) {
    return name.ends_with(' ') ? name.substr(0, name.find_last_not_of(kWhiteSpace) + 1) : name;
}

// Looks only from the first backslash on, so a drive or a leading relative name is not tested
// here.
bool HasBlankFolder(std::string_view path) {
    const std::size_t backslash = cp932::Find(path, '\\');
    return backslash != path.npos && std::ranges::any_of(platform::SplitPath(path.substr(backslash)), IsBlank);
}

PathFinding ScanCharacters(std::string_view text, PathKind kind) {
    // Steps by characters because the second byte of a two-byte character can equal a backslash or
    // "|" and would be refused by mistake.
    for (std::size_t i = 0; i < text.size(); i += cp932::CharLength(text, i)) {
        const char c = text[i];
        const bool is_separator = c == '\\' || c == ':';
        // A colon passes only as the second character of a folder path: "C:\WORK" is accepted,
        // "AB:\WORK" is not. A name may hold neither separator.
        if (kForbidden.find(c) != kForbidden.npos || (c == ':' && i != 1) || (is_separator && kind == PathKind::Name)) {
            return PathFinding::ForbiddenCharacter;
        }
        if (text.substr(i).starts_with(R"(\\)")) return PathFinding::DoubleBackslash;
    }
    return PathFinding::Acceptable;
}

// ". " and ".. " would make the path itself, or its parent, the folder that is emptied and written to.
bool EndsWithPeriod(std::string_view name) {
    return name.ends_with('.') || ResolveName(name) == "." || ResolveName(name) == "..";
}

std::optional<TextId> CheckTexts(std::string_view path, std::string_view name) {
    if (name.empty()) return TextId::NameMissing;
    // Only the part before the first period counts, so "con.txt" is refused like "con".
    if (!IsNotReservedName(name.substr(0, name.find('.')))) return TextId::NameReserved;
    switch (ValidateProjectPath(path, PathKind::Folder)) {
    case PathFinding::Acceptable: break;
    case PathFinding::ForbiddenCharacter: return TextId::PathForbiddenCharacter;
    case PathFinding::Blank: return TextId::PathBlankFolder;
    default: return TextId::PathDoubleBackslash;
    }
    switch (ValidateProjectPath(name, PathKind::Name)) {
    case PathFinding::Acceptable: return std::nullopt;
    case PathFinding::EndsWithPeriod: return TextId::NameEndsWithPeriod;
    // Also reached by a name of nothing but white space, which has no message of its own.
    default: return TextId::PathForbiddenCharacter;
    }
}

std::string MakeAbsolute(const platform::FileSystem& file_system, const std::string& path) {
    const std::string& current = file_system.CurrentFolder();
    // "\DATA" has no drive and takes that of the current folder.
    if (path.starts_with('\\')) return current.substr(0, kDriveLength) + path;
    if (path.find(':') != 1) return platform::JoinPath(current, path);
    if (path.size() == kDriveLength || path[kDriveLength] == '\\') return path;
    // "D:DATA" begins at the folder that is current on D:, which may be another by the time the files are written.
    return platform::JoinPath(file_system.FullPath(path.substr(0, kDriveLength)), path.substr(kDriveLength));
}

}  // namespace

bool IsNotReservedName(std::string_view name) {
    constexpr std::array kDevices{"AUX", "CON", "PRN", "NUL", "CLOCK$"};
    constexpr std::array kNumberedDevices{"COM", "LPT"};
    const auto is_one_of = [](const auto& devices, std::string_view text) {
        return std::ranges::any_of(devices, [&](const char* device) { return platform::IsSameName(text, device); });
    };
    // A final digit from 1 to 9 selects the list: "LPT1" is compared as "LPT", while "COM0" is
    // compared whole with the unnumbered devices and passes.
    const bool is_numbered = !name.empty() && name.back() >= '1' && name.back() <= '9';
    return !(is_numbered ? is_one_of(kNumberedDevices, name.substr(0, name.size() - 1)) : is_one_of(kDevices, name));
}

PathFinding ValidateProjectPath(std::string_view text, PathKind kind) {
    if (IsBlank(text) || (kind == PathKind::Folder && HasBlankFolder(text))) return PathFinding::Blank;
    if (const PathFinding finding = ScanCharacters(text, kind); finding != PathFinding::Acceptable) return finding;
    return kind == PathKind::Name && EndsWithPeriod(text) ? PathFinding::EndsWithPeriod : PathFinding::Acceptable;
}

std::string ResolvePathText(std::string_view text) {
    std::string resolved;
    // The step runs after the body has copied the name, so `end` still fits the text it is cut
    // from. The last name has no backslash after it and is added after the loop.
    for (std::size_t end = 0; (end = cp932::Find(text, '\\')) != text.npos; text.remove_prefix(end + 1)) {
        resolved.append(ResolveName(text.substr(0, end))).push_back('\\');
    }
    return resolved.append(ResolveName(text));
}

std::string BuildTargetPath(std::string_view path, std::string_view name) {
    return path.empty() ? std::string() : ResolvePathText(platform::JoinPath(path, name));
}

std::optional<TextId> CheckAndCompleteTarget(const platform::FileSystem& file_system, std::string& path,
                                             std::string& name) {
    // Comes before the checks, so the current folder is checked like a typed path, and the caller
    // sees it even if a check then fails.
    if (path.empty()) path = file_system.CurrentFolder();
    if (const auto message = CheckTexts(path, name)) return message;
    path = ResolvePathText(MakeAbsolute(file_system, path));
    name = ResolvePathText(name);
    // Measured on the absolute, trimmed texts, since a short relative path can grow past the
    // limit. Exactly kMaxTargetPathLength bytes still pass.
    if (BuildTargetPath(path, name).size() > kMaxTargetPathLength) return TextId::PathTooLong;
    return std::nullopt;
}

}  // namespace zelvor

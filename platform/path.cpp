/*
 * Takes drive paths apart, joins them and compares names, all as text in code page 932. There the
 * second byte of a character can equal a backslash or a letter, so the code asks the cp932
 * functions where that matters. NameFromHost and NameToHost form a pair: the second accepts an
 * escape only when the first would write exactly the same text.
 */
#include "platform/path.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/cp932.h"

namespace zelvor::platform {
namespace {

constexpr std::string_view kEscapeStart = "%{";

constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The text must not be empty, since its first byte is read. At least one byte is returned even for
// malformed UTF-8, so the loop in NameFromHost moves on.
std::string_view FirstUtf8Char(std::string_view utf8) {
    std::size_t length = 1;
    while ((utf8[0] & 0x80) != 0 && length < utf8.size() && (utf8[length] & 0xC0) == 0x80) ++length;
    return utf8.substr(0, length);
}

std::string Escape(std::string_view bytes) {
    std::string out(kEscapeStart);
    for (const char byte : bytes) out += fmt::format("{:02X}", static_cast<unsigned char>(byte));
    return out + '}';
}

// Lenient: NameToHost checks the result.
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t start = 0; (start = text.find(kEscapeStart)) != text.npos;) {
        out += text.substr(0, start);
        text.remove_prefix(start + kEscapeStart.size());
        for (unsigned char byte = 0; text.size() > 2 && text.front() != '}'; text.remove_prefix(2)) {
            std::from_chars(text.data(), text.data() + 2, byte, 16);
            out += static_cast<char>(byte);
        }
        if (text.starts_with('}')) text.remove_prefix(1);
    }
    return out += text;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
    const bool has_backslash = !folder.empty() && FileName(folder).empty();
    return fmt::format("{}{}{}", folder, has_backslash ? "" : "\\", name);
}

std::string_view FileName(std::string_view path) {
    const std::size_t backslash = cp932::FindLast(path, '\\');
    return backslash == path.npos ? path : path.substr(backslash + 1);
}

std::string_view ParentFolder(std::string_view path) {
    const std::size_t backslash = cp932::FindLast(path, '\\');
    if (backslash == path.npos) return {};
    // In "C:\a.cxt" the backslash is at 2, and 2 + 1 is kRootLength, so the root keeps its
    // backslash.
    return path.substr(0, DriveLetter(path) && backslash + 1 == kRootLength ? kRootLength : backslash);
}

std::string FileStem(std::string_view path) {
    const std::string_view name = FileName(path);
    // No trail byte of code page 932 is a period, so a plain search will do. Without a period the
    // whole name stays.
    return std::string(name.substr(0, name.rfind('.')));
}

// The names are views into `path`, whose text must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::string_view name = path.substr(0, cp932::Find(path, '\\'));
        if (!name.empty()) names.push_back(name);
        // An empty name means that a backslash comes first; dropping it keeps the loop moving.
        path.remove_prefix(name.empty() ? 1 : name.size());
    }
    return names;
}

char DriveLetter(std::string_view path) {
    const char letter = path.size() >= kDriveLength && path[1] == ':' ? ToUpper(path[0]) : '\0';
    return letter >= 'A' && letter <= 'Z' ? letter : '\0';
}

bool IsSameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes 83 41 and 83 61 are two different characters, although 41 and 61 are "A" and "a".
        if (a[i] != b[i] && (ToUpper(a[i]) != ToUpper(b[i]) || cp932::IsTrailByte(a, i))) return false;
    }
    return true;
}

std::string NameFromHost(std::string_view host_name) {
    std::string name;
    for (std::string_view rest = host_name; !rest.empty();) {
        const std::string_view character = FirstUtf8Char(rest);
        const std::string converted = cp932::FromUtf8(character);
        // Comparing `rest` with one blank catches only the last one. A host name that itself holds
        // "%{" has its percent sign escaped: "%{2F}" becomes "%{25}{2F}".
        const bool fits = cp932::ToUtf8(converted) == character && character != "\\" && rest != " " &&
                          !rest.starts_with(kEscapeStart);
        name += fits ? converted : Escape(character);
        rest.remove_prefix(character.size());
    }
    return name;
}

std::string NameToHost(std::string_view name) {
    const std::string literal = cp932::ToUtf8(name);
    const std::string unescaped = Unescape(literal);
    // Only what NameFromHost writes is an escape, so "%{2F}" cannot bring a slash into a name.
    return NameFromHost(unescaped) == name ? unescaped : literal;
}

}  // namespace zelvor::platform

// Cutting texts into lines and fields. None of the separators can be the second byte of a character.
#pragma once

#include <algorithm>
#include <string_view>

namespace zelvor {

inline constexpr std::string_view kCrLf = "\r\n";

[[nodiscard]] constexpr bool IsOneOf(std::string_view text, const auto&... candidates) {
    return ((text == candidates) || ...);
}

[[nodiscard]] constexpr bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

[[nodiscard]] constexpr std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    return text;
}

[[nodiscard]] constexpr std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    return text;
}

[[nodiscard]] constexpr std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

// Takes the first field and its separator off `text`, and gives the field. The last field needs no separator.
constexpr std::string_view TakeField(std::string_view& text, char separator) {
    const std::string_view field(text.begin(), std::ranges::find(text, separator));
    text.remove_prefix(std::min(field.size() + 1, text.size()));
    return field;
}

// The same for a line, which ends in CR LF, LF or CR.
[[nodiscard]] std::string_view TakeLine(std::string_view& text);

// The same for a line whose end has been found `length` bytes in.
[[nodiscard]] constexpr std::string_view TakeLine(std::string_view& text, std::size_t length) {
    const std::string_view line = text.substr(0, length);
    text.remove_prefix(line.size());
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
    return line;
}

}  // namespace zelvor

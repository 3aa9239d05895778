// Code page 932 (Shift JIS): a character is one byte, or a lead byte and a trail byte. A trail byte can look like
// ASCII ("表" is 95 5C, and 5C alone is a backslash), so searching and cutting go by characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvor::cp932 {

// Conversions never fail. What cannot be converted becomes "?" (into code page 932) or U+FFFD (out of it), and the
// text goes on with the next character. ASCII is unchanged, backslash and tilde included.
[[nodiscard]] std::string FromUtf8(std::string_view utf8);
[[nodiscard]] std::string ToUtf8(std::string_view text);
[[nodiscard]] std::u16string ToUtf16(std::string_view text);
// As the bytes of a file, in place of what `out` holds. A buffer that is used again for each piece of a file grows only
// where a piece needs more than any before it.
void ToUtf16Le(std::string_view text, std::string& out);

// None of these can be a trail byte.
inline constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

[[nodiscard]] constexpr bool IsLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

inline constexpr unsigned kFirstTrailByte = 0x40;
inline constexpr unsigned kLastTrailByte = 0xFC;

// The length, 1 or 2, of the character that begins at `pos`. A lead byte without a valid trail byte counts as one.
[[nodiscard]] constexpr std::size_t CharLength(std::string_view text, std::size_t pos) {
    if (pos + 1 >= text.size() || !IsLeadByte(text[pos])) return 1;
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    return trail >= kFirstTrailByte && trail <= kLastTrailByte && trail != 0x7F ? 2 : 1;
}

// Whether the byte at `pos` is the second half of a character.
[[nodiscard]] bool IsTrailByte(std::string_view text, std::size_t pos);

// The longest beginning of `text` that has at most `max_bytes` bytes and does not end in half a character.
[[nodiscard]] std::string_view Cut(std::string_view text, std::size_t max_bytes);

// The position of an ASCII character that is not a trail byte, or npos.
[[nodiscard]] std::size_t Find(std::string_view text, char ascii, std::size_t from = 0);
[[nodiscard]] std::size_t FindLast(std::string_view text, char ascii);

}  // namespace zelvor::cp932

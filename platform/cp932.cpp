#include "platform/cp932.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelvor::cp932 {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';

constexpr bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// A character's counterpart, 0 where there is none, for each of the 65,536. Most are 0, so the table keeps blocks of
// 256, and the high byte chooses one; block 0 is all zeros. Tables rather than iconv itself: they are several times
// faster, can be shared by threads, and leave the treatment of invalid bytes to us.
template <std::size_t Blocks>
struct CodeTable {
    std::array<std::uint8_t, 0x100> block_of;
    std::array<std::array<std::uint16_t, 0x100>, Blocks> blocks;

    constexpr std::uint16_t operator[](std::uint16_t code) const { return blocks[block_of[code >> 8]][code & 0xFF]; }
};

// kToUnicode, indexed by the code of one or two bytes, and kFromUnicode, indexed by the UTF-16 unit: made at build time
// by make_cp932_tables. Where a character has two codes, kFromUnicode gives the usual one; a character that host input
// methods produce in place of one of code page 932 (U+301C for U+FF5E) gets that one's code.
#include "cp932_tables.inc"

// Takes the first character off `text`.
char16_t TakeChar(std::string_view& text) {
    const char first = text.front();
    if (IsAscii(first)) {
        text.remove_prefix(1);
        return first;
    }
    const auto lead = static_cast<unsigned char>(first);
    const bool is_pair = CharLength(text, 0) == 2;
    const char16_t unit = kToUnicode[is_pair ? lead << 8 | static_cast<unsigned char>(text[1]) : lead];
    // In a pair that means nothing, a second byte that is ASCII is more likely a character of its own.
    text.remove_prefix(is_pair && !(unit == 0 && IsAscii(text[1])) ? 2 : 1);
    return unit != 0 ? unit : kReplacement;
}

// The same for UTF-8. What code page 932 cannot hold anyway (damaged, overlong, beyond U+FFFF) gives kReplacement.
char16_t TakeUtf8Char(std::string_view& utf8) {
    const auto first = static_cast<unsigned char>(utf8.front());
    const auto wanted = static_cast<std::size_t>(std::countl_one(first));
    unsigned value = first & (0xFFu >> wanted);
    std::size_t length = 1;
    for (; length < std::min(wanted, utf8.size()) && (utf8[length] & 0xC0) == 0x80; ++length) {
        value = value << 6 | (utf8[length] & 0x3F);
    }
    utf8.remove_prefix(length);
    const bool valid = length == wanted && ((length == 2 && value >= 0x80) || (length == 3 && value >= 0x800));
    return valid ? static_cast<char16_t>(value) : kReplacement;
}

void AppendUtf8(std::string& out, char16_t unit) {
    if (unit < 0x800) {
        out += static_cast<char>(0xC0 | unit >> 6);
    } else {
        out += static_cast<char>(0xE0 | unit >> 12);
        out += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
    }
    out += static_cast<char>(0x80 | (unit & 0x3F));
}

// Copies runs of ASCII as they are, and lets `convert_char` take each other character off the text.
template <typename String, typename ConvertChar>
String Convert(std::string_view text, ConvertChar convert_char) {
    String out;
    out.reserve(text.size());
    while (!text.empty()) {
        if (!IsAscii(text.front())) {
            convert_char(text, out);
            continue;
        }
        const auto run_end = std::ranges::find_if_not(text, IsAscii);
        out.append(text.begin(), run_end);
        text = {run_end, text.end()};
    }
    return out;
}

// Nearly all of a ladder CSV is ASCII. A block of it is widened whole, and only what comes before its first other
// character counts. There is always room for the whole block: no character takes more than two bytes.
constexpr std::size_t kBlockBytes = 32;

// How many of the block's bytes are ASCII before the first that is not.
#if defined(__SSE2__)
std::size_t WidenAsciiBlock(const char* text, char* out) {
    constexpr std::size_t kHalf = kBlockBytes / 2;
    const __m128i zeros = _mm_setzero_si128();
    unsigned high_bits = 0;
    for (std::size_t half = 0; half < 2; ++half) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + half * kHalf));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * half * kHalf), _mm_unpacklo_epi8(bytes, zeros));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * half * kHalf + kHalf), _mm_unpackhi_epi8(bytes, zeros));
        high_bits |= static_cast<unsigned>(_mm_movemask_epi8(bytes)) << (half * kHalf);
    }
    return high_bits == 0 ? kBlockBytes : static_cast<std::size_t>(std::countr_zero(high_bits));
}
#else
std::size_t WidenAsciiBlock(const char* text, char* out) {
    for (std::size_t i = 0; i < kBlockBytes; ++i) out[2 * i] = text[i], out[2 * i + 1] = 0;
    return static_cast<std::size_t>(std::find_if_not(text, text + kBlockBytes, IsAscii) - text);
}
#endif

void WidenChar(std::string_view& text, char*& out) {
    const char16_t unit = TakeChar(text);
    *out++ = static_cast<char>(unit);
    *out++ = static_cast<char>(unit >> 8);
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
    return Convert<std::string>(utf8, [](std::string_view& rest, std::string& out) {
        const std::uint16_t code = kFromUnicode[TakeUtf8Char(rest)];
        if (code > 0xFF) out += static_cast<char>(code >> 8);
        out += code != 0 ? static_cast<char>(code) : '?';
    });
}

std::string ToUtf8(std::string_view text) {
    return Convert<std::string>(text,
                                [](std::string_view& rest, std::string& out) { AppendUtf8(out, TakeChar(rest)); });
}

std::u16string ToUtf16(std::string_view text) {
    return Convert<std::u16string>(text, [](std::string_view& rest, std::u16string& out) { out += TakeChar(rest); });
}

void ToUtf16Le(std::string_view text, std::string& out) {
    out.resize(std::max(out.size(), 2 * text.size()));  // what ASCII takes, and nothing more; zeroes only what is new
    char* next = out.data();
    while (text.size() >= kBlockBytes) {
        const std::size_t ascii = WidenAsciiBlock(text.data(), next);
        next += 2 * ascii;
        text.remove_prefix(ascii);
        // The characters that are not ASCII go one at a time, and the next block begins past them. The last may end
        // beyond the block.
        if (ascii < kBlockBytes) {
            do {
                WidenChar(text, next);
            } while (!text.empty() && !IsAscii(text.front()));
        }
    }
    while (!text.empty()) WidenChar(text, next);
    out.resize(static_cast<std::size_t>(next - out.data()));
}

bool IsTrailByte(std::string_view text, std::size_t pos) {
    // Whatever cannot be a lead byte ends a character, and the possible lead bytes after it pair up.
    if (pos >= text.size()) return false;
    std::size_t start = pos;
    while (start > 0 && IsLeadByte(text[start - 1])) --start;
    return (pos - start) % 2 == 1 && CharLength(text, pos - 1) == 2;
}

std::string_view Cut(std::string_view text, std::size_t max_bytes) {
    return text.substr(0, IsTrailByte(text, max_bytes) ? max_bytes - 1 : max_bytes);
}

std::size_t Find(std::string_view text, char ascii, std::size_t from) {
    std::size_t pos = text.find(ascii, from);
    while (IsTrailByte(text, pos)) pos = text.find(ascii, pos + 1);
    return pos;
}

std::size_t FindLast(std::string_view text, char ascii) {
    std::size_t pos = text.rfind(ascii);
    while (IsTrailByte(text, pos)) pos = text.rfind(ascii, pos - 1);
    return pos;
}

}  // namespace zelvor::cp932

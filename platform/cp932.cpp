#include "platform/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace zelvor::cp932 {
namespace {

constexpr char16_t kReplacement = u'\uFFFD';
constexpr std::size_t kTableSize = 0x10000;

// Characters that host input methods produce, and the ones that code page 932 has in their place.
constexpr std::pair<char16_t, char16_t> kLookAlikes[] = {
    {u'\u301C', u'～'}, {u'\u2212', u'－'}, {u'\u2014', u'―'},  {u'\u2016', u'∥'},
    {u'\u00A2', u'￠'}, {u'\u00A3', u'￡'}, {u'\u00AC', u'￢'},
};

constexpr bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// One or two bytes as a big-endian number.
std::uint16_t CodeOf(std::string_view bytes) {
    unsigned code = 0;
    for (const char byte : bytes) code = code << 8 | static_cast<unsigned char>(byte);
    return static_cast<std::uint16_t>(code);
}

// Asks the C library about one character at a time.
class CharConverter {
public:
    CharConverter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    CharConverter(const CharConverter&) = delete;
    CharConverter& operator=(const CharConverter&) = delete;
    ~CharConverter() {
        if (IsOpen()) iconv_close(handle_);
    }

    // The converted character, or 0 when there is none. Both are big-endian numbers of one or two bytes.
    std::uint16_t operator()(std::uint16_t code, std::size_t length) const {
        std::array in{static_cast<char>(code >> 8), static_cast<char>(code)};
        std::array<char, 2> out{};
        char* in_next = in.data() + in.size() - length;
        char* out_next = out.data();
        std::size_t room = out.size();
        if (!IsOpen() || iconv(handle_, &in_next, &length, &out_next, &room) != 0) return 0;
        return CodeOf({out.data(), out.size() - room});
    }

private:
    [[nodiscard]] bool IsOpen() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }

    iconv_t handle_;
};

// Both directions, indexed by character, 0 where there is no counterpart. Tables rather than iconv itself: they are
// several times faster, can be shared by threads, and leave the treatment of invalid bytes to us.
struct Tables {
    std::vector<char16_t> to_unicode = std::vector<char16_t>(kTableSize);
    std::vector<std::uint16_t> from_unicode = std::vector<std::uint16_t>(kTableSize);
};

Tables BuildTables() {
    const CharConverter decode("UTF-16BE", "CP932");
    const CharConverter encode("CP932", "UTF-16BE");
    Tables tables;
    const auto add = [&](unsigned code, std::size_t length) {
        const char16_t unit = decode(static_cast<std::uint16_t>(code), length);
        if (unit == 0) return;
        tables.to_unicode[code] = unit;
        tables.from_unicode[unit] = encode(unit, 2);  // Some characters have two codes; this is the usual one.
    };
    for (unsigned first = 0x80; first <= 0xFF; ++first) {
        if (!IsLeadByte(static_cast<char>(first))) {
            add(first, 1);
            continue;
        }
        for (unsigned trail = kFirstTrailByte; trail <= kLastTrailByte; ++trail) add(first << 8 | trail, 2);
    }
    for (const auto& [missing, present] : kLookAlikes) tables.from_unicode[missing] = tables.from_unicode[present];
    return tables;
}

const Tables& GetTables() {
    static const Tables tables = BuildTables();
    return tables;
}

// Takes the first character off `text`.
char16_t TakeChar(std::string_view& text) {
    if (IsAscii(text.front())) return std::exchange(text, text.substr(1)).front();
    const std::string_view bytes = text.substr(0, CharLength(text, 0));
    const char16_t unit = GetTables().to_unicode[CodeOf(bytes)];
    // In a pair that means nothing, a second byte that is ASCII is more likely a character of its own.
    text.remove_prefix(unit == 0 && IsAscii(bytes.back()) ? 1 : bytes.size());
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

// Nearly all of a ladder CSV is ASCII, and on a block of fixed size both loops become a few vector instructions.
bool WidenAsciiBlock(std::string_view& text, char*& out) {
    std::array<char, 16> block;
    if (text.size() < block.size()) return false;
    std::copy_n(text.begin(), block.size(), block.begin());
    char all_bits = 0;
    for (char c : block) all_bits |= c;
    if (!IsAscii(all_bits)) return false;
    std::array<char, 2 * block.size()> wide;
    for (std::size_t i = 0; i < block.size(); ++i) wide[2 * i] = block[i], wide[2 * i + 1] = 0;
    out = std::copy(wide.begin(), wide.end(), out);
    text.remove_prefix(block.size());
    return true;
}

}  // namespace

std::string FromUtf8(std::string_view utf8) {
    return Convert<std::string>(utf8, [](std::string_view& rest, std::string& out) {
        const std::uint16_t code = GetTables().from_unicode[TakeUtf8Char(rest)];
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

void AppendUtf16Le(std::string_view text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size());  // what ASCII takes; nothing takes more
    char* next = out.data() + start;
    while (!text.empty()) {
        if (WidenAsciiBlock(text, next)) continue;
        const char16_t unit = TakeChar(text);
        *next++ = static_cast<char>(unit);
        *next++ = static_cast<char>(unit >> 8);
    }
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

// make_cp932_tables FILE
//
// Writes the tables with which platform/cp932.cpp converts, as the C library converts each character: asking it at
// start-up took longer than all else that the program does before its window opens. Fails where the C library has no
// code page 932, rather than build a program that turns every character into "?".
#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp932.h"

namespace zelvor::cp932 {
namespace {

constexpr std::size_t kTableSize = 0x10000;
constexpr std::size_t kBlockSize = 0x100;

// Characters that host input methods produce, and the ones that code page 932 has in their place.
constexpr std::pair<char16_t, char16_t> kLookAlikes[] = {
    {u'\u301C', u'～'}, {u'\u2212', u'－'}, {u'\u2014', u'―'},  {u'\u2016', u'∥'},
    {u'\u00A2', u'￠'}, {u'\u00A3', u'￡'}, {u'\u00AC', u'￢'},
};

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

    [[nodiscard]] bool IsOpen() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }

    // The converted character, or 0 when there is none. Both are big-endian numbers of one or two bytes.
    std::uint16_t operator()(std::uint16_t code, std::size_t length) const {
        std::array in{static_cast<char>(code >> 8), static_cast<char>(code)};
        std::array<char, 2> out{};
        char* in_next = in.data() + in.size() - length;
        char* out_next = out.data();
        std::size_t room = out.size();
        if (iconv(handle_, &in_next, &length, &out_next, &room) != 0) return 0;
        return CodeOf({out.data(), out.size() - room});
    }

private:
    iconv_t handle_;
};

// Both directions, indexed by character, 0 where there is no counterpart.
struct Tables {
    std::vector<std::uint16_t> to_unicode = std::vector<std::uint16_t>(kTableSize);
    std::vector<std::uint16_t> from_unicode = std::vector<std::uint16_t>(kTableSize);
};

std::optional<Tables> BuildTables() {
    const CharConverter decode("UTF-16BE", "CP932");
    const CharConverter encode("CP932", "UTF-16BE");
    if (!decode.IsOpen() || !encode.IsOpen()) return std::nullopt;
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

// The table as a CodeTable of cp932.cpp: block 0 is all zeros, and stands for every block that has nothing else.
std::string Definition(std::string_view name, const std::vector<std::uint16_t>& table) {
    std::string blocks;
    std::string block_of;
    std::size_t count = 1;
    for (std::size_t start = 0; start < table.size(); start += kBlockSize) {
        std::string block;
        bool is_empty = true;
        for (std::size_t at = start; at < start + kBlockSize; ++at) {
            is_empty &= table[at] == 0;
            char value[16];
            std::snprintf(value, sizeof value, "%s0x%04X,", at % 16 == 0 ? "\n     " : " ", table[at]);
            block += value;
        }
        block_of += (start % (16 * kBlockSize) == 0 ? "\n    " : " ") + std::to_string(is_empty ? 0 : count) + ',';
        if (is_empty) continue;
        blocks += "\n    {" + block + "\n    },";
        ++count;
    }
    return "inline constexpr CodeTable<" + std::to_string(count) + "> " + std::string(name) + " = {\n   {" + block_of +
           "\n    },\n   {{\n    {}," + blocks + "\n   }},\n};\n";
}

}  // namespace
}  // namespace zelvor::cp932

int main(int argc, char** argv) {
    using namespace zelvor::cp932;
    if (argc != 2) {
        std::fputs("usage: make_cp932_tables FILE\n", stderr);
        return 2;
    }
    const auto tables = BuildTables();
    if (!tables) {
        std::fputs("make_cp932_tables: the C library cannot convert code page 932\n", stderr);
        return 1;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << "// Made by make_cp932_tables, from the C library's converters.\n\n"
         << Definition("kToUnicode", tables->to_unicode) << '\n'
         << Definition("kFromUnicode", tables->from_unicode);
    if (!file.flush()) {
        std::fprintf(stderr, "make_cp932_tables: cannot write %s\n", argv[1]);
        return 1;
    }
}

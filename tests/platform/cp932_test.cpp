#include "platform/cp932.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <map>
#include <optional>
#include <utility>

namespace zelvor::cp932 {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

TEST(Cp932, ConvertsBothWays) {
    constexpr Pair kCases[] = {
        {"", ""},
        {"C:\\a~b", "C:\\a~b"},
        {"あ表x", "\x82\xA0\x95\x5Cx"},
        {"ｱﾟ", "\xB1\xDF"},
        {"①～°", "\x87\x40\x81\x60\x81\x8B"},
        {"≒", "\x81\xE0"},
    };
    for (const auto& [utf8, bytes] : kCases) {
        EXPECT_EQ(FromUtf8(utf8), bytes);
        EXPECT_EQ(ToUtf8(bytes), utf8);
    }
    EXPECT_EQ(ToUtf16("x\x82\xA0\xB1"), u"xあｱ");
    EXPECT_EQ(FromUtf8("\u301C"), "\x81\x60");
}

// A file's bytes are written in blocks where the text is ASCII, and a character at a time around the rest: one alone,
// or a run of them.
TEST(Cp932, WritesTheBytesOfAUtf16File) {
    std::string bytes = std::string(100, 'x');  // a buffer that held more than the next piece
    for (std::size_t before = 0; before < 70; ++before) {
        for (const std::string_view other : {"\x82\xA0", "\xB1", "\x82", "\x85Z", "\x82\xA0\x95\x5C\xB1"}) {
            const std::string text = std::string(before, 'a') + std::string(other) + std::string(40, 'b');
            std::string expected;
            for (const char16_t unit : ToUtf16(text))
                expected += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
            ToUtf16Le(text, bytes);
            ASSERT_EQ(bytes, expected) << before << testing::PrintToString(other);
        }
    }
    ToUtf16Le("", bytes);
    EXPECT_EQ(bytes, "");
}

TEST(Cp932, GoesOnAfterWhatItCannotConvert) {
    constexpr Pair kDecoded[] = {
        {"\x82\"x", "\uFFFD\"x"}, {"x\x82", "x\uFFFD"},     {"\xFF\x82\xA0", "\uFFFDあ"},
        {"\x85Z", "\uFFFDZ"},     {"\x85\xA0x", "\uFFFDx"},
    };
    for (const auto& [bytes, utf8] : kDecoded) EXPECT_EQ(ToUtf8(bytes), utf8);

    // Neither a yen sign nor an overlong form may turn into a path separator.
    for (const std::string odd : {"é", "😀", "¥", "\xE3\x81", "\x80", "\xFF", "\xC1\x9C"}) {
        EXPECT_EQ(FromUtf8("x" + odd + "あ"), "x?\x82\xA0");
        EXPECT_EQ(FromUtf8(odd), "?");
    }
}

TEST(Cp932, CutsBetweenCharacters) {
    const std::string text = FromUtf8("a亜亜ｱ表");  // Both bytes of 亜 could be lead bytes.
    constexpr std::size_t kLengths[] = {0, 1, 1, 3, 3, 5, 6, 6, 8, 8};
    for (std::size_t limit = 0; limit < std::size(kLengths); ++limit) {
        EXPECT_EQ(Cut(text, limit).size(), kLengths[limit]) << limit;
    }
    EXPECT_EQ(Cut("\x82,", 1), "\x82");
}

TEST(Cp932, ATrailByteIsNoBackslash) {
    const std::string text = FromUtf8("表\\亜\\ソ");
    EXPECT_EQ(Find(text, '\\'), 2u);
    EXPECT_EQ(Find(text, '\\', 3), 5u);
    EXPECT_EQ(Find(text, '\\', 6), text.npos);
    EXPECT_EQ(FindLast(text, '\\'), 5u);
    EXPECT_EQ(FindLast(FromUtf8("表"), '\\'), text.npos);
}

// What the C library makes of a whole text, or nothing where it cannot convert every character.
class Iconv {
public:
    Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    Iconv(const Iconv&) = delete;
    ~Iconv() { iconv_close(handle_); }

    std::optional<std::string> operator()(std::string in) const {
        std::string out(8, '\0');
        char* in_next = in.data();
        char* out_next = out.data();
        std::size_t in_left = in.size();
        std::size_t room = out.size();
        if (iconv(handle_, &in_next, &in_left, &out_next, &room) != 0) return std::nullopt;
        out.resize(out.size() - room);
        return out;
    }

private:
    iconv_t handle_;
};

std::string Utf8Of(char16_t unit) {
    if (unit < 0x800) return {static_cast<char>(0xC0 | unit >> 6), static_cast<char>(0x80 | (unit & 0x3F))};
    return {static_cast<char>(0xE0 | unit >> 12), static_cast<char>(0x80 | (unit >> 6 & 0x3F)),
            static_cast<char>(0x80 | (unit & 0x3F))};
}

// Every character that can be read, and every UTF-16 unit that can be written, as the C library converts it.
TEST(Cp932, ConvertsEveryCharacterAsTheCLibraryDoes) {
    const Iconv decode("UTF-16LE", "CP932");
    const Iconv encode("CP932", "UTF-16LE");
    std::map<char16_t, std::string> codes;  // of each character read, the usual one
    const auto check_read = [&](const std::string& bytes) {
        const auto unit = decode(bytes);
        if (unit && unit->size() == 2) {
            const auto byte = [&unit](std::size_t at) { return static_cast<unsigned char>((*unit)[at]); };
            const auto read = static_cast<char16_t>(byte(0) | byte(1) << 8);
            EXPECT_EQ(ToUtf16(bytes), std::u16string(1, read)) << testing::PrintToString(bytes);
            codes.emplace(read, encode(*unit).value_or("?"));
        } else {
            // A pair that means nothing is one character if its second byte cannot be read alone.
            const auto second = static_cast<char16_t>(bytes.back());
            const bool second_alone = bytes.size() == 2 && second < 0x80;
            const std::u16string read = second_alone ? std::u16string{u'\uFFFD', second} : u"\uFFFD";
            EXPECT_EQ(ToUtf16(bytes), read) << testing::PrintToString(bytes);
        }
    };
    for (unsigned first = 0x80; first <= 0xFF; ++first) {
        if (!IsLeadByte(static_cast<char>(first))) {
            check_read({static_cast<char>(first)});
            continue;
        }
        for (unsigned trail = kFirstTrailByte; trail <= kLastTrailByte; ++trail) {
            if (trail != 0x7F) check_read({static_cast<char>(first), static_cast<char>(trail)});
        }
    }
    EXPECT_GT(codes.size(), 9000u);

    // What host input methods produce in place of a character of code page 932.
    const std::map<char16_t, char16_t> look_alikes = {
        {u'\u301C', u'～'}, {u'\u2212', u'－'}, {u'\u2014', u'―'},  {u'\u2016', u'∥'},
        {u'\u00A2', u'￠'}, {u'\u00A3', u'￡'}, {u'\u00AC', u'￢'},
    };
    for (unsigned unit = 0x80; unit <= 0xFFFF; ++unit) {
        const auto look_alike = look_alikes.find(static_cast<char16_t>(unit));
        const auto code = codes.find(look_alike == look_alikes.end() ? unit : look_alike->second);
        EXPECT_EQ(FromUtf8(Utf8Of(static_cast<char16_t>(unit))), code == codes.end() ? "?" : code->second) << unit;
    }
}

}  // namespace
}  // namespace zelvor::cp932

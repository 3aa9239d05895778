#include "platform/cp932.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace zelvor::cp932

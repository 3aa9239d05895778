#include "resources/texts.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"

namespace zelvor {
namespace {

// Fails for a character that code page 932 lacks, and for a number used twice.
TEST(Texts, EveryWordingSurvivesCodePage932) {
    const std::pair<TextId, const char*> wordings[] = {
#define ZELVOR_TEXT(name, number, wording) {TextId::name, wording},
#include "resources/texts.def"
#undef ZELVOR_TEXT
    };
    const Texts texts;
    for (const auto& [id, wording] : wordings) EXPECT_EQ(cp932::ToUtf8(texts[id]), wording);
}

TEST(Texts, FormatFillsConversionsAndKeepsBytes) {
    const Texts texts;
    EXPECT_EQ(cp932::ToUtf8(texts.Format(TextId::ErrorLine, 1, uint16_t{8}, size_t{20}, 31, "MCMP")),
              "    1:エラーNo.  8 , 20 -> 31 ,MCMPは変換できませんでした。");
    EXPECT_EQ(cp932::ToUtf8(texts.Format(TextId::ReadingProgress, 50)), "プログラム読出し中 50%");
    EXPECT_TRUE(texts.Format(TextId::SubstituteErrorRelay, std::string_view("\x95\x5C\xFF\x81"))
                    .ends_with(" \x95\x5C\xFF\x81"));
}

// Each form of conversion that the texts have, as printf fills it: widths, zeros, signs, the hexadecimal of a negative
// number in the width of an int or of its own type, and arguments beyond the conversions.
TEST(Texts, FormatFillsEachFormAsPrintfDoes) {
    const Texts texts;
    EXPECT_EQ(cp932::ToUtf8(texts.Format(TextId::WarnTimerFormat, -12, 7, size_t{0}, int64_t{-3}, std::string("TIM"))),
              "  -12:警告2 No.007 , 0 -> -3 ,TIM命令の設定値と現在値のデータ形式を確認してください。");
    EXPECT_EQ(
        cp932::ToUtf8(texts.Format(TextId::WarnTimerFormat, 123456, -7, 1234, uint64_t{18446744073709551615u}, "")),
        "123456:警告2 No.-07 , 1234 -> 18446744073709551615 ,命令の設定値と現在値のデータ形式を確認してください。");
    EXPECT_EQ(cp932::ToUtf8(texts.Format(TextId::RangeXY, 0, 1, 2, 3, 0xABC, uint16_t{0x1F}, 16, "extra")),
              "入出力デバイス 0.1～2.3  →  X/Y0ABC～001F (16点)");
    EXPECT_EQ(cp932::ToUtf8(texts.Format(TextId::RangeXY, 0, 0, 0, 0, int16_t{-1}, int64_t{-2}, 0)),
              "入出力デバイス 0.0～0.0  →  X/YFFFFFFFF～FFFFFFFFFFFFFFFE (0点)");
    EXPECT_EQ(cp932::ToUtf8(texts.Format(TextId::ValidRangeB, 0x7FFF)), "有効なデバイス範囲はB0～B7FFFまでです。");
    EXPECT_EQ(cp932::ToUtf8(texts.Format(TextId::ConversionProgress, 100)), "プログラム変換中 100 % 完了");
}

TEST(Texts, ReplacementMustKeepTheConversions) {
    constexpr auto kNote = static_cast<uint16_t>(TextId::ErrorNote);
    Texts texts;
    ASSERT_TRUE(texts.Replace(kNote, "100%% #%d %s at %5d"));
    for (const char* damaged : {"", "%d %s", "%d %s %5d %d", "%s %d %5d", "%d %s %999999999d", "%d %s %*d", "%d %n %5d",
                                "%d %.9s %5d", "%d %s %5d%", "%d %s %5d%7", "%1$d %s %5d", "%%d %s %5d"}) {
        EXPECT_FALSE(texts.Replace(kNote, damaged)) << damaged;
    }
    EXPECT_FALSE(texts.Replace(1, "no such text"));
    EXPECT_EQ(texts.Format(TextId::ErrorNote, 2, "SFT", 7), "100% #2 SFT at     7");
}

}  // namespace
}  // namespace zelvor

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

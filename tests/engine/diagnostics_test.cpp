/*
 * Checks the lookups that turn a warning number, an error number or a file error into the text and
 * help topic shown to the user. Warnings and errors are looked up by number and family, and a
 * number that the family lacks gives an empty result. Texts come back in code page 932, so the
 * cases convert them to UTF-8 before comparing.
 */
#include "engine/diagnostics.h"

#include <gtest/gtest.h>

#include "platform/cp932.h"

namespace zelvor {
namespace {

TEST(Diagnostics, WarningsDependOnTheFamily) {
    const auto warning = LookupWarningText(1012, false);
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->message, TextId::WarnLongMessageTerminator);
    EXPECT_EQ(warning->help_topic, 1116);
    EXPECT_EQ(warning->level, 3);
    EXPECT_FALSE(LookupWarningText(1012, true));
    EXPECT_EQ(LookupWarningText(1000, true).value().help_topic, 1024);
    EXPECT_FALSE(LookupWarningText(1999, false));
}

// Number 17 has the same name in both families but a topic of its own in each, so the family flag
// must reach the lookup. An empty name, as for 64, is still a hit with a valid topic and differs
// from a number that is not found.
TEST(Diagnostics, ErrorsHaveANameAndATopic) {
    const struct {
        uint16_t number;
        bool series3;
        const char* name;
        uint16_t topic;
    } cases[] = {{1, false, "FAL00", 1136},  {17, false, "XFRB", 1029},       {17, true, "XFRB", 1048},
                 {61, true, "リレー", 1208}, {70, false, "不正な命令", 1000}, {64, false, "", 1143},
                 {499, true, "NSFL", 2133},  {604, true, "BXF2", 2032}};
    const Texts texts;
    for (const auto& c : cases) {
        const auto error = LookupErrorText(c.number, c.series3, texts);
        ASSERT_TRUE(error) << c.number;
        EXPECT_EQ(cp932::ToUtf8(error->name), c.name);
        EXPECT_EQ(error->help_topic, c.topic);
    }
    EXPECT_FALSE(LookupErrorText(7, true, texts));
    EXPECT_FALSE(LookupErrorText(301, false, texts));
    EXPECT_FALSE(LookupErrorText(999, false, texts));
}

TEST(Diagnostics, FileErrorsHaveTheirMessages) {
    const std::pair<int, const char*> cases[] = {{0, ""},
                                                 {1, "ファイルの読み出しに失敗しました。"},
                                                 {13, "ディスクの空き容量がありません。"},
                                                 {14, "ファイルの終わりに到達 。"},
                                                 {15, "このフォルダに書き込む権限がありません。"},
                                                 {18, "同じ名前のフォルダがあるため、ファイルを書き込めません。"},
                                                 {19, ""}};
    const Texts texts;
    // The numbers are cast to the enumeration, and both 0 and 19 must give an empty text instead
    // of failing.
    for (const auto& [cause, message] : cases) {
        EXPECT_EQ(cp932::ToUtf8(GetFileErrorText(static_cast<platform::FileError>(cause), texts)), message);
    }
}

// Where the folder refused the file, that folder is what the user must look at.
TEST(Diagnostics, AFileFailureNamesTheFolderThatRefusedIt) {
    const Texts texts;
    const auto text = [&](platform::FileError cause, const char* path) {
        return cp932::ToUtf8(FileFailureText(cause, path, cp932::FromUtf8("保存されませんでした。"), texts));
    };
    EXPECT_EQ(text(platform::FileError::FolderNotWritable, R"(C:\WORK\Old\Tarn.zbk)"),
              "このフォルダに書き込む権限がありません。\n\nフォルダ: C:\\WORK\\Old\n\n保存されませんでした。");
    EXPECT_EQ(text(platform::FileError::FolderNotWritable, R"(C:\Old)"),
              "このフォルダに書き込む権限がありません。\n\nフォルダ: C:\\\n\n保存されませんでした。");
    EXPECT_EQ(text(platform::FileError::FileWriteProtected, R"(C:\WORK\Old\Tarn.zbk)"),
              "ファイルが書込み禁止になっています。\n\nファイル: C:\\WORK\\Old\\Tarn.zbk\n\n保存されませんでした。");
}

}  // namespace
}  // namespace zelvor

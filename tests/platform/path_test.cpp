/*
 * Checks the functions that take paths apart, join them and translate names between the host's
 * UTF-8 and code page 932. The second byte of a two-byte character can equal a backslash or a
 * letter, so the tests choose characters where a search by single bytes goes wrong.
 */
#include "platform/path.h"

#include <gmock/gmock.h>

#include "platform/cp932.h"

namespace zelvor::platform {
namespace {

using cp932::FromUtf8;

TEST(Path, ATrailByteIsNeitherASeparatorNorALetter) {
    EXPECT_EQ(JoinPath("C:\\", "a"), "C:\\a");
    // 表 is 95 5C, so its last byte looks like a separator, yet one must still be added.
    EXPECT_EQ(JoinPath(FromUtf8("C:\\表"), "a"), FromUtf8("C:\\表\\a"));
    EXPECT_EQ(FileName(FromUtf8("C:\\a\\表.cxt")), FromUtf8("表.cxt"));
    EXPECT_THAT(SplitPath(FromUtf8("\\表\\\\a\\")), testing::ElementsAre(FromUtf8("表"), "a"));
    EXPECT_TRUE(IsSameName(FromUtf8("アa"), FromUtf8("アA")));
    EXPECT_FALSE(IsSameName(FromUtf8("ア"), FromUtf8("ヂ")));  // 83 41 and 83 61
}

TEST(Path, EveryHostNameHasASpellingOfItsOwn) {
    constexpr std::pair<std::string_view, std::string_view> kCases[] = {
        {"搬送 100%.cxt", "搬送 100%.cxt"},
        {"café.cxt", "caf%{C3A9}.cxt"},
        {"a\\b", "a%{5C}b"},
        {"a  ", "a %{20}"},
        {"a\xFF", "a%{FF}"},
        {"%{FF}", "%{25}{FF}"},
        {"\u301C", "%{E3809C}"},
    };
    for (const auto& [host_name, name] : kCases) {
        EXPECT_EQ(NameFromHost(host_name), FromUtf8(name));
        EXPECT_EQ(NameToHost(FromUtf8(name)), host_name);
    }
    // Decoding these could yield "..", a slash or a zero byte, or they are malformed; they stay
    // plain text.
    for (const char* no_escape : {"%{2E}%{2E}", "a%{2F}b", "%{00}", "%{", "%{C", "%{zz}"}) {
        EXPECT_EQ(NameToHost(no_escape), no_escape);
    }
}

TEST(Path, AStemLacksTheFolderAndTheLastExtension) {
    EXPECT_EQ(FileStem(cp932::FromUtf8("C:\\a.b\\表3.1.CXT")), cp932::FromUtf8("表3.1"));
    EXPECT_EQ(FileStem("C:\\a.b\\line3"), "line3");
}

}  // namespace
}  // namespace zelvor::platform

/*
 * Checks the finished help pages on disk against the numbers and topics that the diagnostics give
 * out. Page reads a whole file into a string, and the cases search that string for headings,
 * anchors, links and leftover markup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/diagnostics.h"

namespace zelvor {
namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// `name` starts from the help folder, unless it is absolute. A missing page is empty.
std::string Page(const fs::path& name) {
    // Joining with an absolute path drops the help folder, so the paths found by the directory
    // walk can be passed as they are.
    return (std::ostringstream() << std::ifstream(ZELVOR_HELP_DIR / name).rdbuf()).str();
}

TEST(Help, EveryWarningAndErrorIsOnItsPage) {
    const Texts texts;
    for (const bool series3 : {false, true}) {
        // The 16-bit counter ends the loop by wrapping from 65535 to 0, so each number but 0 is
        // tried in both families.
        for (uint16_t number = 1; number != 0; ++number) {
            const auto error = LookupErrorText(number, series3, texts);
            const auto warning = LookupWarningText(number, series3);
            if (!error && !warning) continue;
            const auto name = HelpPageName(error ? error->help_topic : warning->help_topic, series3);
            // The character after the number keeps No.31 from matching No.316.
            EXPECT_THAT(Page(name), ContainsRegex("No\\." + std::to_string(number) + "[ <]")) << name;
            EXPECT_THAT(Page(name), HasSubstr("name=\"no" + std::to_string(number) + '"')) << name;
        }
    }
}

TEST(Help, PagesHaveTheirFixedNames) {
    EXPECT_THAT(Page("1.html"), HasSubstr("<h1>目次</h1>"));
    EXPECT_THAT(Page("2.html"), HasSubstr("<h1>コンバートマニュアル</h1>"));
    EXPECT_THAT(Page("2/2-033.htm"), HasSubstr("No.316 <code>=,&lt;&gt;,&lt;,&lt;=,&gt;,&gt;=</code>"));
    EXPECT_THAT(Page("3/3-116.htm"), HasSubstr("警告2 No.1024"));
}

TEST(Help, LinksLeadSomewhereAndNoMarkupIsLeft) {
    const std::regex link("href=\"([^\"#]+)#?([^\"]*)\"");
    for (const auto& entry : fs::recursive_directory_iterator(ZELVOR_HELP_DIR)) {
        if (entry.is_directory()) continue;
        SCOPED_TRACE(entry.path());
        const auto page = Page(entry);
        for (const char* mark : {"`", "__", "](", "(#", "<p>@"}) EXPECT_THAT(page, Not(HasSubstr(mark)));
        for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it) {
            // A link with an anchor must find that name on its target. Without one, <body> is
            // enough to show that the page exists, since a missing page reads as empty. Links are
            // resolved from the folder of the page that holds them, and those with an anchor alone
            // do not match the pattern.
            const auto wanted = it->length(2) ? "name=\"" + it->str(2) + '"' : "<body>";
            EXPECT_NE(Page(entry.path().parent_path() / it->str(1)).find(wanted), page.npos) << it->str();
        }
    }
}

}  // namespace
}  // namespace zelvor

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "tests/end_to_end/installation.h"
#include "tests/support/cxt_text.h"

namespace zelvor::test {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

const std::string kSignature = "*** SYSMAC C/VARNIK J Program Converter ***";

class StatusFile : public Installation {
protected:
    void Load() {
        user.chosen_files = {kStatus};
        workflow.OnLoadStatus();
    }
};

// A file of 32 MiB of line feeds is a list of 32 million lines, for which the memory runs out under a limit. The load
// ends in a message, and the conversion's list stays on screen.
TEST_F(StatusFile, ALoadForWhichTheMemoryRunsOutEndsInAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own memory does not fit under a limit";
#endif
    Convert("lifter_cj1m.cxt");
    const Lines converted = user.conversion_status;
    ASSERT_FALSE(converted.empty());
    output.Write("status.log", kSignature + "\r\n" + std::string(32 << 20, '\n'));
    user.messages.clear();
    const pid_t child = fork();
    if (child == 0) {
        // Room for what the process holds now and the file, not for the list's lines.
        std::size_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = pages * sysconf(_SC_PAGESIZE) + (256 << 20);
        const rlimit memory{limit, limit};
        if (setrlimit(RLIMIT_AS, &memory) != 0) _exit(2);
        Load();
        const bool kept = user.conversion_status == converted && Messages() == Lines{texts[TextId::OutOfMemory]} &&
                          workflow.State().can_save_status;
        _exit(kept ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(StatusFile, ReadsBackAsItWasSaved) {
    workflow.OnSaveStatus();
    EXPECT_THAT(user.file_requests, IsEmpty());  // there is nothing to save yet

    Convert("lifter_cj1m.cxt");
    const Lines saved = user.conversion_status;
    user.remembered_folder = "C:\\WORK";
    user.chosen_files = {kStatus};
    workflow.OnSaveStatus();
    EXPECT_THAT(user.file_requests,
                ElementsAre(FieldsAre(FileRequest::Mode::Save, texts[TextId::SaveStatusTitle],
                                      texts[TextId::StatusFileFilter], "*.LOG", "C:\\WORK", "lifter_cj1m.log")));

    Convert("mixer_c200hx.cxt");
    workflow.DiscardConversion();
    Load();
    EXPECT_EQ(user.conversion_status, saved);
    EXPECT_TRUE(workflow.State().status_is_series3);
    EXPECT_TRUE(workflow.State().can_save_status);

    workflow.OnLoadStatus();  // cancelled
    EXPECT_EQ(user.conversion_status, saved);
}

TEST_F(StatusFile, LoadingReplacesTheList) {
    const std::string longest(255, 'x');
    const struct {
        std::optional<std::string> content;
        Lines lines;
        bool is_series3;
        Lines messages = {};
    } cases[] = {
        {kSignature + "\na\n\nPCTYPE=0\rb\r\nPCTYPE=1 ", {"a", "", "b", "PCTYPE=1 "}, false},
        // What follows a line that is too long is lost, and the user learns so.
        {kSignature + "\r\n" + longest + "\r\n" + longest + "x\r\nPCTYPE=0\r\nlost",
         {longest},
         true,
         {texts.Format(TextId::StatusFileLineTooLong, 3)}},
        {"", {}, true},
        {kSignature + " \r\nPCTYPE=0\r\na\r\n", {}, true, {texts[TextId::NotAStatusFile]}},
        {std::string(1000, '\xFF'), {}, true, {texts[TextId::NotAStatusFile]}},
        {std::nullopt, {}, true, {texts[TextId::FileNotFound]}},
    };
    for (const auto& [content, lines, is_series3, messages] : cases) {
        SCOPED_TRACE(content.value_or("no file"));
        Convert("lifter_cj1m.cxt");
        std::filesystem::remove(output / "status.log");
        if (content) output.Write("status.log", *content);
        Load();
        EXPECT_EQ(user.conversion_status, lines);
        EXPECT_EQ(workflow.State().status_is_series3, is_series3);
        EXPECT_EQ(Messages(), messages);
        // Saved again, a list that lacks the end of its file would replace it with less.
        EXPECT_EQ(workflow.State().can_save_status, !lines.empty() && messages.empty());
    }
}

// Warning 1025 names the source's address, which may have any number of leading zeros.
TEST_F(StatusFile, KeepsEveryLineWithinWhatItLoads) {
    const std::string address = "W" + std::string(300, '0') + "10";
    sources.Write("long.cxt", Cxt{.globals = {",W10,INT,,first;", "," + address + ",INT,,second;"},
                                  .programs = {Program({{{Rung("END(001)")}}})}}
                                  .Text());
    Convert("long.cxt");
    const auto warning = std::ranges::find_if(user.conversion_status, [](const std::string& line) {
        return cp932::ToUtf8(line).find("No.1025") != std::string::npos;
    });
    ASSERT_NE(warning, user.conversion_status.end());
    const auto line = [this](std::string_view shown) {
        return texts.Format(TextId::WarnDuplicateComment, 1, 1025, shown, "M160");
    };
    EXPECT_EQ(*warning, line(std::string_view(address).substr(0, 255 - line("").size())));

    const Lines saved = user.conversion_status;
    user.chosen_files = {kStatus};
    workflow.OnSaveStatus();
    workflow.DiscardConversion();
    Load();
    EXPECT_EQ(user.conversion_status, saved);
    EXPECT_THAT(Messages(), ElementsAre(texts[TextId::StatusSaved]));
}

}  // namespace
}  // namespace zelvor::test

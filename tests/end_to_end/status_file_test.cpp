#include "tests/end_to_end/installation.h"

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
        std::optional<TextId> message;
    } cases[] = {
        {kSignature + "\na\n\nPCTYPE=0\rb\r\nPCTYPE=1 ", {"a", "", "b", "PCTYPE=1 "}, false},
        {kSignature + "\r\n" + longest + "\r\n" + longest + "x\r\nPCTYPE=0\r\nlost", {longest}, true},
        {"", {}, true},
        {kSignature + " \r\nPCTYPE=0\r\na\r\n", {}, true, TextId::NotAStatusFile},
        {std::string(1000, '\xFF'), {}, true, TextId::NotAStatusFile},
        {std::nullopt, {}, true, TextId::FileNotFound},
    };
    for (const auto& [content, lines, is_series3, message] : cases) {
        SCOPED_TRACE(content.value_or("no file"));
        Convert("lifter_cj1m.cxt");
        std::filesystem::remove(output / "status.log");
        if (content) output.Write("status.log", *content);
        Load();
        EXPECT_EQ(user.conversion_status, lines);
        EXPECT_EQ(workflow.State().status_is_series3, is_series3);
        EXPECT_EQ(Messages(), message ? Lines{texts[*message]} : Lines{});
    }
}

}  // namespace
}  // namespace zelvor::test

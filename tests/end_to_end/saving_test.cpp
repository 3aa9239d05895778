#include <optional>

#include "tests/end_to_end/installation.h"
#include "tests/end_to_end/listing.h"
#include "workflow/folders/project_folder.h"
#include "workflow/save/csv_export.h"

namespace zelvor::test {
namespace {

// While one lives, the disk takes a number of files, and then only the first bytes of any other.
class FillingDisk {
public:
    explicit FillingDisk(std::size_t files) : files_left_(files + 1) {
        current_ = this;
        FileWritten();
    }
    FillingDisk(const FillingDisk&) = delete;
    ~FillingDisk() { current_ = nullptr; }

    static void FileWritten() {
        if (current_ && --current_->files_left_ == 0) current_->full_.emplace(10);
    }

private:
    static inline FillingDisk* current_ = nullptr;
    std::size_t files_left_;
    std::optional<FullDisk> full_;
};

}  // namespace

extern "C" int __real_fdatasync(int file);
extern "C" int __wrap_fdatasync(int file) {
    FillingDisk::FileWritten();
    return __real_fdatasync(file);
}

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

class Saving : public Installation {
protected:
    Saving() { Convert("lifter_cj1m.cxt"); }

    bool Save(bool project, bool csv) {
        if (project) user.project_targets = {kProject};
        if (csv) user.csv_targets = {kCsv};
        user.answers = {csv};
        return workflow.SaveProject();
    }
};

// The parameter is the place in kOutputFiles of the file that fails.
class FailedWrite : public Saving, public testing::WithParamInterface<std::size_t> {
protected:
    // Runs the one command that writes the file. Whether it claimed success.
    bool SaveFile() {
        if (name != "status.log") return Save(name.starts_with("project"), name.starts_with("csv"));
        user.chosen_files = {kStatus};
        workflow.OnSaveStatus();
        return false;  // it has no result, and claims success only by its message
    }

    // The files which that command writes first.
    [[nodiscard]] std::vector<std::string_view> EarlierFiles() const {
        const std::string_view folder = name.substr(0, name.find('/'));
        const auto* first = std::ranges::find_if(kOutputFiles, [&](auto file) { return file.starts_with(folder); });
        return {first, &kOutputFiles[GetParam()]};
    }

    void ExpectFailure(bool saved, TextId message, const std::vector<std::string_view>& files_left) {
        EXPECT_FALSE(saved);
        EXPECT_THAT(user.messages, ElementsAre(FieldsAre(texts[message], "", MessageIcon::Error)));
        EXPECT_THAT(user.remembered_folder, IsEmpty());
        EXPECT_THAT(output.Files(), UnorderedElementsAreArray(files_left));
    }

    bool SaveOnFillingDisk() {
        const FillingDisk disk(EarlierFiles().size());
        return SaveFile();
    }

    const std::string_view name = kOutputFiles[GetParam()];
};

TEST_P(FailedWrite, FolderInTheFilesPlace) {
    std::filesystem::create_directories(output / name);
    ExpectFailure(SaveFile(), TextId::FileAccessDenied, EarlierFiles());
}

TEST_P(FailedWrite, DiskFull) { ExpectFailure(SaveOnFillingDisk(), TextId::FileDiskFull, EarlierFiles()); }

TEST_P(FailedWrite, DiskFullKeepsTheFileOfAnEarlierSave) {
    output.Write(name, "saved last week");
    std::vector<std::string_view> files_left = EarlierFiles();
    files_left.push_back(name);
    ExpectFailure(SaveOnFillingDisk(), TextId::FileDiskFull, files_left);
    EXPECT_EQ(output.Read(name), "saved last week");
}

INSTANTIATE_TEST_SUITE_P(, FailedWrite, testing::Range<std::size_t>(0, kOutputFiles.size()));

TEST_F(Saving, SuggestsTheSourcesNamesAndRemembersTheFolder) {
    user.remembered_folder = "C:\\EARLIER";
    EXPECT_TRUE(Save(true, true));
    EXPECT_THAT(user.suggested_targets,
                ElementsAre(FieldsAre("C:\\EARLIER", "lifter_cj1m", cp932::FromUtf8("パレットリフタ")),
                            FieldsAre("C:\\", "lifter_cj1m", "")));
    EXPECT_TRUE(IsProjectFolder(files, "C:\\project"));
    EXPECT_EQ(files.CurrentFolder(), "P:\\");
}

TEST_F(Saving, TheCsvExportIsOfferedAndCountsAfterACancelledOrFailedProject) {
    EXPECT_FALSE(Save(false, false));
    EXPECT_THAT(user.questions, ElementsAre(texts[TextId::AskSaveCsv]));
    EXPECT_EQ(global.ProjectTitle, workflow.State().project_name);

    std::filesystem::create_directories(output / "project/Project.inf");
    EXPECT_TRUE(Save(true, true));
    EXPECT_THAT(Messages(), ElementsAre(texts[TextId::FileAccessDenied], texts[TextId::CsvSaved]));
    EXPECT_THAT(user.remembered_folder, IsEmpty());
}

TEST_F(Saving, TheStatusIsNotOfferedAfterAFailedSave) {
    std::filesystem::create_directories(output / "project/Tarn.zbk");
    std::filesystem::create_directories(output / "csv/LComment.CSV");
    ConvertAndSave();
    EXPECT_THAT(user.questions, ElementsAre(texts[TextId::AskSaveResult], texts[TextId::AskSaveCsv]));
    EXPECT_TRUE(workflow.State().can_save_project);
}

TEST_F(Saving, NothingIsSavedWithoutAConversionOrItsStatus) {
    output.Write("empty.log", "");
    user.chosen_files = {"C:\\empty.log"};
    workflow.OnLoadStatus();
    EXPECT_FALSE(Save(false, true));
    workflow.DiscardConversion();
    EXPECT_FALSE(Save(true, true));
    EXPECT_THAT(output.Files(), ElementsAre("empty.log"));
    EXPECT_THAT(user.messages, IsEmpty());
}

TEST_F(Saving, TakesTheTemplatesOfTheCpuClassAndSeries) {
    const struct {
        std::string source, target, system, parameters;
    } cases[] = {
        {"lifter_cj1m.cxt", "JB5VR", "JB6VR", "JB6VRCJCS"}, {"lifter_cj1m.cxt", "JA2", "JA1", "JA1CJCS"},
        {"lifter_cj1m.cxt", "JB6R", "JB3R", "JB3RCJCS"},    {"mixer_c200hx.cxt", "JB6VR", "JB6VR", "JB6VR"},
        {"mixer_c200hx.cxt", "JA1S", "JA1", "JA1"},         {"conveyor_c1000h.cxt", "JB4R", "JB3R", "JB3R"},
    };
    for (const std::string& file : program_folder.Files()) {
        if (file.starts_with("Prj")) program_folder.Write(file, std::string(64, ' ') + file);
    }
    for (const auto& [source, target, system, parameters] : cases) {
        ASSERT_TRUE(global.SetTargetCpu(target));
        Convert(source);
        ASSERT_TRUE(Save(true, false));
        EXPECT_THAT(output.Read("project/Tarn.zbt"), HasSubstr("/" + system + "/"));
        EXPECT_THAT(output.Read("project/Resource/param.zhm"), HasSubstr("/" + parameters + "/"));
    }
}

TEST_F(Saving, AMissingTemplateIsADamagedInstallation) {
    for (const char* name : {"Prj/JB3RCJCS", "SampleProjectDB.mdb", "Prj", "SampleTarn.zbk"}) {
        std::filesystem::remove_all(program_folder / name);
        user.messages.clear();
        EXPECT_FALSE(Save(true, false));
        EXPECT_THAT(Messages(), ElementsAre(texts[TextId::SystemFileDamaged])) << name;
    }
}

TEST_F(Saving, LongCsvTextsAndInvalidBytesComeOutWhole) {
    ConvertedProgram program;
    std::string expected;
    for (int row = 0; row < 20'000; ++row) {
        program.ladder_csv += fmt::format("\"{}\x95\x5C\xFD{}\x82\"\r\n", row, '\0');
        expected += fmt::format("\"{}表\uFFFD{}\uFFFD\"\r\n", row, '\0');
    }
    ASSERT_TRUE(files.CreateFolder("C:\\csv"));
    ASSERT_TRUE(WriteCsvFolder(context, kCsv, program));
    EXPECT_TRUE(Utf16ToUtf8(output.Read("csv/Ladder.CSV")).ends_with("ノート\"\r\n" + expected));
    EXPECT_EQ(Utf16ToUtf8(output.Read("csv/GComment.CSV")),
              "\"（プロジェクト未設定）\"\r\n\"デバイス名\"\t\"コメント\"\r\n");
}

}  // namespace
}  // namespace zelvor::test

/*
 * Runs whole saves against a temporary drive C: and checks what is left there, what the user is
 * told and what the command returns. Saving converts one example up front, and its Save() scripts
 * the dialogs for a project, CSV files or both. FailedWrite repeats three kinds of failure for
 * each output file, using FillingDisk to let the disk run full just before the file in question.
 * FillingDisk learns of finished files through the wrapped fdatasync(), so the count depends on
 * one such call for each file written.
 */
#include <fmt/format.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>

#include "tests/end_to_end/installation.h"
#include "tests/end_to_end/listing.h"
#include "tests/support/stored_project.h"
#include "workflow/folders/folder_listing.h"
#include "workflow/folders/project_folder.h"
#include "workflow/save/csv_export.h"

namespace zelvor::test {
namespace {

// While one lives, the disk takes a number of files, and then only the first bytes of any other.
class FillingDisk {
public:
    // One more than asked for, because the constructor counts once itself. With files = 2 the
    // count goes 3, 2 here, then 1 and 0 at the first two syncs, and the third file meets a full
    // disk. With files = 0 the disk is full before anything is written.
    explicit FillingDisk(std::size_t files) : files_left_(files + 1) {
        current_ = this;
        FileWritten();
    }
    // current_ holds the address of this object, so a copy would not be the one that is counted.
    FillingDisk(const FillingDisk&) = delete;
    ~FillingDisk() { current_ = nullptr; }

    static void FileWritten() {
        // Does nothing while no FillingDisk lives, so the other tests can sync freely. A count
        // that goes on below zero wraps to a huge number and does not fill the disk a second time.
        if (current_ && --current_->files_left_ == 0) current_->full_.emplace(10);
    }

private:
    static inline FillingDisk* current_ = nullptr;
    std::size_t files_left_;
    std::optional<FullDisk> full_;
};

}  // namespace

extern "C" int __real_fdatasync(int file);
// The linker's wrap option sends calls of fdatasync() here. The function stands outside the
// unnamed namespace, which would give its name internal linkage and hide it from the linker. It
// counts before the real sync, when the bytes of the file are already written, so a disk that
// fills now spares this file and fails the next.
extern "C" int __wrap_fdatasync(int file) {
    FillingDisk::FileWritten();
    return __real_fdatasync(file);
}

namespace {

using testing::_;
using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using testing::UnorderedElementsAreArray;

// Each test starts with a finished conversion whose offer to save was declined.
class Saving : public Installation {
protected:
    Saving() { Convert("lifter_cj1m.cxt"); }

    // A dialog without a target counts as cancelled. The only answer is the one to the question
    // about the CSV files, which is asked even if the project was cancelled.
    Saved Save(bool project, bool csv) {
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
        if (name != "status.log") return Save(name.starts_with("project"), name.starts_with("csv")) != Saved::Nothing;
        user.chosen_files = {kStatus};
        workflow.OnSaveStatus();
        return false;  // it has no result, and claims success only by its message
    }

    // How many files that command writes before this one.
    [[nodiscard]] std::size_t EarlierFiles() const {
        // The status file has no slash, so its folder is its whole name and it finds itself, which
        // gives 0. For csv/LComment.CSV, at place 11, the first file of the folder is at place 9,
        // which gives 2.
        const std::string_view folder = name.substr(0, name.find('/'));
        const auto* first = std::ranges::find_if(kOutputFiles, [&](auto file) { return file.starts_with(folder); });
        return &kOutputFiles[GetParam()] - first;
    }

    bool SaveOnFillingDisk() {
        // Needs a name: an unnamed object would be gone before SaveFile() runs.
        const FillingDisk disk(EarlierFiles());
        return SaveFile();
    }

    // What the command says that it did not save.
    [[nodiscard]] TextId Outcome(bool over_a_project) const {
        // A failed save over an earlier project says that the old one was kept; without one, that
        // nothing was saved.
        if (name.starts_with("project/")) return over_a_project ? TextId::ProjectKept : TextId::ProjectNotSaved;
        return name.starts_with("csv/") ? TextId::CsvNotSaved : TextId::StatusNotSaved;
    }

    // The command names the file, the cause and what it did not save, and leaves the drive with `left`.
    void ExpectFailure(bool saved, TextId cause, TextId outcome, const std::map<std::string, std::string>& left) {
        std::string path = "C:\\" + std::string(name);
        // kOutputFiles has forward slashes, but messages show paths in the form of the drive.
        std::ranges::replace(path, '/', '\\');
        EXPECT_FALSE(saved);
        // Exactly one message, with the cause first, the path within and the outcome last.
        EXPECT_THAT(Messages(),
                    ElementsAre(AllOf(StartsWith(texts[cause]), HasSubstr(path), EndsWith(texts[outcome]))));
        // A folder is remembered for the next dialog only after success, so callers must clear
        // what an earlier save left here.
        EXPECT_THAT(user.remembered_folder, IsEmpty());
        // Compares every file on the drive by name and content, so a temporary file or a
        // half-written one fails the test too.
        EXPECT_EQ(Contents(), left);
    }

    // Lists files only. Folders do not appear, so an empty folder left behind does not count as a
    // difference.
    [[nodiscard]] std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> contents;
        for (const std::string& file : output.Files()) contents[file] = output.Read(file);
        return contents;
    }

    const std::string_view name = kOutputFiles[GetParam()];
};

// A folder with the file's name stands in the way, and no file can be put there. Nothing else may
// remain of the files written before it.
TEST_P(FailedWrite, FolderInTheFilesPlace) {
    std::filesystem::create_directories(output / name);
    ExpectFailure(SaveFile(), TextId::FileFolderInPlace, Outcome(false), {});
}

TEST_P(FailedWrite, DiskFullLeavesNothing) {
    ExpectFailure(SaveOnFillingDisk(), TextId::FileDiskFull, Outcome(false), {});
}

TEST_P(FailedWrite, DiskFullLeavesAnEarlierSaveAsItWas) {
    ConvertAndSave();
    const auto earlier = Contents();
    // Without this, a file that was never written could not be missed in the comparison below.
    ASSERT_EQ(earlier.size(), kOutputFiles.size());
    Convert("mixer_c200hx.cxt");  // whose every file but the database differs
    // The first save succeeded and left its messages and folder behind, which ExpectFailure()
    // would take for those of the second.
    user.messages.clear();
    user.remembered_folder.clear();
    ExpectFailure(SaveOnFillingDisk(), TextId::FileDiskFull, Outcome(true), earlier);
}

// One instance for each place in kOutputFiles, so a file added there is tested without a change
// here.
INSTANTIATE_TEST_SUITE_P(, FailedWrite, testing::Range<std::size_t>(0, kOutputFiles.size()));

// An earlier project goes whole, with the user's consent; a plain folder keeps what it holds. Neither is written
// through a link.
TEST_F(Saving, ReplacesAProjectWholeAndWritesThroughNoLink) {
    // The plain folder comes first, then the same folder made into a project by
    // WriteStoredProject(). A save that followed the link POU would write
    // project/Resource/POU/Body/Main.zhk into elsewhere/Body/Main.zhk, which therefore has a text
    // of its own to be compared.
    for (const bool over_a_project : {false, true}) {
        std::filesystem::remove_all(output / "project");
        output.Write("elsewhere/Body/Main.zhk", "another project's");
        output.Write("project/notes.txt", "");
        if (over_a_project) WriteStoredProject(output, "project");
        std::filesystem::create_directories(output / "project/Resource");
        std::filesystem::create_directory_symlink(output / "elsewhere", output / "project/Resource/POU");

        EXPECT_EQ(Save(true, false), Saved::Project);
        EXPECT_EQ(output.Read("elsewhere/Body/Main.zhk"), "another project's");
        EXPECT_FALSE(std::filesystem::is_symlink(output / "project/Resource/POU"));
        // The first nine entries of kOutputFiles are the project's files.
        std::vector<std::string_view> left(kOutputFiles.begin(), kOutputFiles.begin() + 9);
        left.push_back("elsewhere/Body/Main.zhk");
        if (!over_a_project) left.push_back("project/notes.txt");
        EXPECT_THAT(output.Files(), UnorderedElementsAreArray(left)) << over_a_project;
    }
}

// What cannot be deleted of a replaced project stays, and the user is told where; the folder that holds it is no
// project to save over. The folder that refuses a project is the one named.
TEST_F(Saving, SaysWhereAReplacedProjectIsLeftAndWhichFolderRefusedOne) {
    // Only root may give a folder to another user, and only root can switch to an ordinary one for
    // the saves below.
    if (getuid() != 0) GTEST_SKIP() << "needs a folder of another user's";
    ASSERT_EQ(Save(true, false), Saved::Project);
    output.Write("project/Resource/foreign/file", "kept");
    AsOrdinaryUser::Own(output.Path());
    AsOrdinaryUser::Own(program_folder.Path());
    // Last, because Own() on the whole drive comes before it: this one folder goes back to root,
    // so an ordinary user cannot delete the file inside.
    ASSERT_EQ(lchown((output / "project/Resource/foreign").c_str(), 0, 0), 0);
    user.messages.clear();
    {
        // Root is not held back by owners or permission bits, so the save has to run as someone
        // who is. The braces end this before the checks.
        const AsOrdinaryUser ordinary;
        EXPECT_EQ(Save(true, false), Saved::Project);
    }
    ASSERT_EQ(user.messages.size(), 1);
    const std::string& said = user.messages[0].text;
    // The message formatted with an empty path is the part before the path, so cutting it off
    // leaves the place where the old project lies.
    const std::string intro = texts.Format(TextId::OldProjectLeft, "");
    ASSERT_THAT(said, StartsWith(intro));
    const std::string old_copy = said.substr(intro.size());
    EXPECT_THAT(old_copy, StartsWith("C:\\.zelvor-"));
    EXPECT_EQ(files.ReadFile(old_copy + "\\Resource\\foreign\\file").bytes, "kept");
    EXPECT_FALSE(std::filesystem::exists(output / "project/Resource/foreign"));
    files.SetCurrentFolder("C:\\");
    for (const ListedFolder& folder : ListFoldersAndProjects(files)) {
        // The leftover folder still holds files of a project, but only the new one may be listed
        // as such.
        EXPECT_EQ(folder.is_project, folder.name == "project") << folder.name;
    }

    user.messages.clear();
    std::filesystem::permissions(output.Path(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        const AsOrdinaryUser ordinary;
        EXPECT_EQ(Save(true, false), Saved::Nothing);
    }
    std::filesystem::permissions(output.Path(), std::filesystem::perms::owner_all);
    EXPECT_THAT(Messages(), ElementsAre(texts.Format(TextId::FolderFailed, texts[TextId::FileFolderNotWritable], "C:\\",
                                                     texts[TextId::ProjectKept])));
}

// Under a limit on the size of files the converter's writes fail as on a full disk. It goes on, says so, and leaves no
// temporary file; the process is not ended in the middle of a save.
TEST(FileSizeLimit, IsAFullDiskToTheConverter) {
    const TempFolder out;
    // The shell sets the limit for itself and the converter, not for this process. With exec the
    // converter takes the shell's place, so pclose() reports its own end, and a death by signal is
    // not turned into an exit code.
    const std::string command = fmt::format("ulimit -f 0 && exec '{}' '{}' '{}'", CONVERT_FILE,
                                            ZELVOR_SOURCE_DIR "/examples/lifter_cj1m.cxt", out.Path().string());
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string printed;
    // An int, since EOF must stay distinct from the byte FF.
    for (int c; (c = std::fgetc(pipe)) != EOF;) printed += static_cast<char>(c);
    const int status = pclose(pipe);
    // Writing beyond the limit raises SIGXFSZ, which ends a process unless it is ignored or
    // handled. A normal exit shows that the converter got past it.
    ASSERT_TRUE(WIFEXITED(status)) << printed;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The cause, then one outcome each for project, CSV files and status: the first failure does
    // not stop the other two.
    for (const char* said : {"ディスクの空き容量がありません。", "プロジェクトは保存されませんでした。",
                             "CSVファイルは保存されませんでした。", "変換ステータスは保存されませんでした。"}) {
        EXPECT_THAT(printed, HasSubstr(said));
    }
    EXPECT_THAT(out.Files(), IsEmpty());
}

// The CSV files are offered beside the project, under its name.
TEST_F(Saving, SuggestsTheSourcesNamesAndRemembersTheFolder) {
    user.remembered_folder = "C:\\EARLIER";
    EXPECT_EQ(Save(true, true), Saved::Project);
    EXPECT_THAT(user.suggested_targets,
                ElementsAre(FieldsAre("C:\\EARLIER", "lifter_cj1m", cp932::FromUtf8("パレットリフタ")),
                            FieldsAre("C:\\", "project", "")));
    EXPECT_THAT(Messages(), ElementsAre(texts[TextId::CsvSaved]));
    EXPECT_TRUE(IsProjectFolder(files, "C:\\project"));
    EXPECT_EQ(files.CurrentFolder(), "P:\\");
}

TEST_F(Saving, TheCsvExportIsOfferedAndCountsAfterACancelledOrFailedProject) {
    EXPECT_EQ(Save(false, false), Saved::Nothing);
    // Cancelling the project does not end the command; the question about the CSV files still
    // comes.
    EXPECT_THAT(user.questions, ElementsAre(texts[TextId::AskSaveCsv]));
    EXPECT_EQ(global.ProjectTitle, workflow.State().project_name);

    // The CSV files alone are no saved project, and the user is told so.
    std::filesystem::create_directories(output / "project/Project.inf");
    EXPECT_EQ(Save(true, true), Saved::CsvFiles);
    EXPECT_THAT(Messages(),
                ElementsAre(StartsWith(texts[TextId::FileFolderInPlace]), texts[TextId::CsvSavedWithoutProject]));
    EXPECT_THAT(user.remembered_folder, IsEmpty());
    user.messages.clear();
    user.suggested_targets.clear();
    EXPECT_EQ(Save(false, true), Saved::CsvFiles);
    EXPECT_THAT(Messages(), ElementsAre(texts[TextId::CsvSavedWithoutProject]));
    // With no project saved there is no folder or name to follow, so both dialogs suggest the
    // source's name.
    EXPECT_THAT(user.suggested_targets, ElementsAre(FieldsAre("", "lifter_cj1m", _), FieldsAre("", "lifter_cj1m", "")));
}

// Nor after the CSV files alone: the notice that follows says that the project was saved.
TEST_F(Saving, TheStatusIsNotOfferedAfterAFailedSave) {
    // A folder in the place of the first project file makes the project fail in both rounds, while
    // the CSV files fail only in the first.
    std::filesystem::create_directories(output / "project/Tarn.zbk");
    for (const bool csv_fails : {true, false}) {
        if (csv_fails) std::filesystem::create_directories(output / "csv/LComment.CSV");
        if (!csv_fails) std::filesystem::remove_all(output / "csv");
        user.questions.clear();
        ConvertAndSave();
        // ConvertAndSave() has three answers ready, but the third question, about the status, must
        // not come.
        EXPECT_THAT(user.questions, ElementsAre(texts[TextId::AskSaveResult], texts[TextId::AskSaveCsv]));
        // Ladder.CSV is written before LComment.CSV, so in the failing round it must have been
        // taken away again.
        EXPECT_EQ(std::filesystem::exists(output / "csv/Ladder.CSV"), !csv_fails);
        EXPECT_TRUE(workflow.State().can_save_project);
    }
}

TEST_F(Saving, NothingIsSavedWithoutAConversionOrItsStatus) {
    output.Write("empty.log", "");
    user.chosen_files = {"C:\\empty.log"};
    workflow.OnLoadStatus();
    // Loading an empty status replaces the list of the conversion, and that alone is enough to
    // refuse the save. Below, the conversion itself is discarded.
    EXPECT_EQ(Save(false, true), Saved::Nothing);
    workflow.DiscardConversion();
    EXPECT_EQ(Save(true, true), Saved::Nothing);
    EXPECT_THAT(output.Files(), ElementsAre("empty.log"));
    EXPECT_THAT(user.messages, IsEmpty());
}

// The target CPU picks the class, and the source picks the series: for JB5VR the system file comes
// from JB6VR, and the parameters come from JB6VRCJCS for the CJ1M source. C-series sources use the
// plain folder for both.
TEST_F(Saving, TakesTheTemplatesOfTheCpuClassAndSeries) {
    const struct {
        std::string source, target, system, parameters;
    } cases[] = {
        {"lifter_cj1m.cxt", "JB5VR", "JB6VR", "JB6VRCJCS"}, {"lifter_cj1m.cxt", "JA2", "JA1", "JA1CJCS"},
        {"lifter_cj1m.cxt", "JB6R", "JB3R", "JB3RCJCS"},    {"mixer_c200hx.cxt", "JB6VR", "JB6VR", "JB6VR"},
        {"mixer_c200hx.cxt", "JA1S", "JA1", "JA1"},         {"conveyor_c1000h.cxt", "JB4R", "JB3R", "JB3R"},
    };
    for (const std::string& file : program_folder.Files()) {
        // Every template now contains its own path, so the saved file tells which one it was made
        // from.
        if (file.starts_with("Prj")) program_folder.Write(file, std::string(64, ' ') + file);
    }
    for (const auto& [source, target, system, parameters] : cases) {
        ASSERT_TRUE(global.SetTargetCpu(target));
        Convert(source);
        ASSERT_EQ(Save(true, false), Saved::Project);
        // The slashes on both sides keep JB6VR from matching JB6VRCJCS.
        EXPECT_THAT(output.Read("project/Tarn.zbt"), HasSubstr("/" + system + "/"));
        EXPECT_THAT(output.Read("project/Resource/param.zhm"), HasSubstr("/" + parameters + "/"));
    }
}

// A unit changed in the parameter dialog after the conversion is for the next one: the program still addresses the
// units that it was converted with, so the project must describe those.
TEST_F(Saving, TheProjectHasTheUnitsThatTheProgramWasConvertedWith) {
    ASSERT_EQ(Save(true, false), Saved::Project);
    const std::string converted_with = output.Read("project/Resource/param.zhm");
    uint8_t& unit = global.Params.io.unit_codes[0][0];
    // Picks a value that differs from the present one, whatever that is.
    unit = unit == 0x11 ? 0x21 : 0x11;
    ASSERT_EQ(Save(true, false), Saved::Project);
    EXPECT_EQ(output.Read("project/Resource/param.zhm"), converted_with);
    // Declines the offer that follows the conversion, so the save below is the one under test.
    user.answers = {false};
    workflow.OnConvert();
    ASSERT_EQ(Save(true, false), Saved::Project);
    EXPECT_NE(output.Read("project/Resource/param.zhm"), converted_with);
}

TEST_F(Saving, AProjectFolderThatCannotBeMadeIsNamed) {
    // A file bears the folder's name. The save must name it and leave it as it is.
    output.Write("project", "a file");
    EXPECT_EQ(Save(true, false), Saved::Nothing);
    EXPECT_THAT(Messages(), ElementsAre(AllOf(StartsWith(texts[TextId::CreateFolderFailed]), HasSubstr("C:\\project"),
                                              EndsWith(texts[TextId::ProjectNotSaved]))));
    EXPECT_EQ(output.Read("project"), "a file");
}

TEST_F(Saving, AMissingTemplateIsADamagedInstallation) {
    // Nothing is put back between the rounds, so the order matters. The list runs backwards
    // through the order of writing: param.zhm, ProjectDB.mdb, Tarn.zbt, Tarn.zbk. Each file
    // removed is thus needed before those already gone, and is the one named.
    const std::pair<const char*, const char*> removed_and_missed[] = {
        {"Prj/JB3RCJCS", R"(P:\Prj\JB3RCJCS\param.zhm)"},
        {"SampleProjectDB.mdb", R"(P:\SampleProjectDB.mdb)"},
        {"Prj", R"(P:\Prj\JB3R\Tarn.zbt)"},
        {"SampleTarn.zbk", R"(P:\SampleTarn.zbk)"},
    };
    for (const auto& [removed, missed] : removed_and_missed) {
        std::filesystem::remove_all(program_folder / removed);
        user.messages.clear();
        EXPECT_EQ(Save(true, false), Saved::Nothing);
        EXPECT_THAT(Messages(), ElementsAre(AllOf(StartsWith(texts[TextId::SystemFileDamaged]), HasSubstr(missed),
                                                  EndsWith(texts[TextId::ProjectNotSaved]))));
        EXPECT_THAT(output.Files(), IsEmpty()) << removed;
    }
}

TEST_F(Saving, LongCsvTextsAndInvalidBytesComeOutWhole) {
    ConvertedProgram program;
    std::string expected;
    for (int row = 0; row < 20'000; ++row) {
        // The bytes 95 5C are one character whose second byte equals a backslash. FD is no
        // character, and 82 is a lead byte with a quotation mark behind it, which must survive. A
        // zero byte must not end the text.
        program.ladder_csv += fmt::format("\"{}\x95\x5C\xFD{}\x82\"\r\n", row, '\0');
        expected += fmt::format("\"{}表\uFFFD{}\uFFFD\"\r\n", row, '\0');
    }
    ASSERT_TRUE(files.CreateFolder("C:\\csv"));
    ASSERT_TRUE(WriteCsvFolder(context, kCsv, program));
    // Compared from the end, because a heading comes before the rows.
    EXPECT_TRUE(Utf16ToUtf8(output.Read("csv/Ladder.CSV")).ends_with("ノート\"\r\n" + expected));
    // The program has no comments, so only the heading lines are written.
    EXPECT_EQ(Utf16ToUtf8(output.Read("csv/GComment.CSV")),
              "\"（プロジェクト未設定）\"\r\n\"デバイス名\"\t\"コメント\"\r\n");
}

}  // namespace
}  // namespace zelvor::test

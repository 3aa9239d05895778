/*
 * Tests the folder work around projects on a temporary drive: checking and completing a typed
 * target, telling projects from plain folders, reading title, CPU type and save time for the list,
 * and creating a project's folders. Files are written below Path() with slashes, while the tested
 * functions see the same place as C:\, with C:\WORK as the current folder. Paths are handed over
 * in CP932, so lengths count its bytes.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/cp932.h"
#include "tests/support/stored_project.h"
#include "workflow/folders/folder_listing.h"
#include "workflow/folders/path_checks.h"
#include "workflow/folders/project_details.h"
#include "workflow/folders/project_folder.h"

namespace zelvor {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class Folders : public testing::Test, protected test::TempDrive {
protected:
    // Relative paths are completed from this folder, and ListFoldersAndProjects, which takes no
    // path, lists it.
    Folders() {
        fs::create_directory(Path() / "WORK");
        file_system.SetCurrentFolder(R"(C:\WORK)");
    }
};

TEST_F(Folders, TheFirstFailingCheckNamesItsMessage) {
    // Rows with two faults fix the order of the checks. A missing or reserved name comes before
    // any fault of the path, and a blank folder before the "*" ahead of it. Between a double
    // backslash and a forbidden character, the one further left is reported. A row without a
    // message expects the target to be accepted.
    const struct {
        std::string path, name;
        std::optional<TextId> message;
    } cases[] = {
        {"C:*", "", TextId::NameMissing},
        {"C:*", "con", TextId::NameReserved},
        {"", "Com1", TextId::NameReserved},
        {"", "LPT9.TXT", TextId::NameReserved},
        {"", "clock$", TextId::NameReserved},
        {"", "COM0"},
        {"", "LPT10"},
        {"", "CONSOLE"},
        {"", "AUX1"},
        {" \t", "P", TextId::PathBlankFolder},
        {R"(C:\*\  \B)", "P", TextId::PathBlankFolder},
        {R"(C:\A\\B*)", "P.", TextId::PathDoubleBackslash},
        {R"(C:\A;B\\)", "P", TextId::PathForbiddenCharacter},
        {R"(C:\A:)", "P", TextId::PathForbiddenCharacter},
        {"C:/A", "P", TextId::PathForbiddenCharacter},
        {"", "  ", TextId::PathForbiddenCharacter},
        {"", "D:", TextId::PathForbiddenCharacter},
        {"", R"(A\B)", TextId::PathForbiddenCharacter},
        {"", "A|B.", TextId::PathForbiddenCharacter},
        {R"(C:\表\ポ)", "ソポ"},  // their trail bytes are those of "\" and "|"
        {"", "P.", TextId::NameEndsWithPeriod},
        {"", "..", TextId::NameEndsWithPeriod},
        {"", ". ", TextId::NameEndsWithPeriod},
        {"", "..\t  ", TextId::NameEndsWithPeriod},
        {R"(C:\)", std::string(147, 'P')},
        {R"(C:\)", std::string(146, 'P') + "表", TextId::PathTooLong},
        {"", std::string(143, 'P'), TextId::PathTooLong},
    };
    // The limit is 150 bytes for the completed target. "C:\" and 147 letters reach it; with 146
    // letters and a two-byte character they make 151, as do "C:\WORK\" and 143 letters.
    for (const auto& c : cases) {
        std::string path = cp932::FromUtf8(c.path);
        std::string name = cp932::FromUtf8(c.name);
        EXPECT_EQ(CheckAndCompleteTarget(file_system, path, name), c.message) << c.path << " + " << c.name;
    }
}

TEST_F(Folders, AnAcceptedPathIsCompleted) {
    const struct {
        std::string typed, completed, target;
    } cases[] = {
        {"", R"(C:\WORK)", R"(C:\WORK\P1)"},
        {R"(\DATA)", R"(C:\DATA)", R"(C:\DATA\P1)"},
        {"DATA", R"(C:\WORK\DATA)", R"(C:\WORK\DATA\P1)"},
        {"c:DATA", R"(C:\WORK\DATA)", R"(C:\WORK\DATA\P1)"},
        {"D:", "D:", R"(D:\P1)"},
        {R"(C:\A\)", R"(C:\A\)", R"(C:\A\P1)"},
        {"C:\\A\t \\B ", R"(C:\A\B)", R"(C:\A\B\P1)"},
        {R"(C:\表)", R"(C:\表)", R"(C:\表\P1)"},
    };
    for (const auto& c : cases) {
        std::string path = cp932::FromUtf8(c.typed);
        std::string name = "P1 ";
        EXPECT_EQ(CheckAndCompleteTarget(file_system, path, name), std::nullopt) << c.typed;
        EXPECT_EQ(cp932::ToUtf8(path), c.completed);
        EXPECT_EQ(name, "P1");
        // A backslash is added unless the path ends in one, so "C:\A\" does not get a second.
        // After "C:\表" it must still be added, although the last byte looks like one.
        EXPECT_EQ(cp932::ToUtf8(BuildTargetPath(path, name)), c.target);
    }
}

TEST_F(Folders, AProjectIsKnownByItsHeader) {
    const std::string header = test::ProjectHeader();
    // The file name counts in any case, and what follows the header does not matter.
    Write("good/PROJECT.INF", header + "more");
    // One byte is taken out of the header. The next two files each have one byte changed, at the
    // start and at the end, and in the last case Project.inf is a folder.
    Write("short/Project.inf", header.substr(0, 4) + header.substr(5));
    Write("first/Project.inf", "\x41" + header.substr(1));
    Write("last/Project.inf", header.substr(0, 37) + "\x03");
    Write("folder/Project.inf/file", header);
    EXPECT_TRUE(IsProjectFolder(file_system, R"(C:\good)"));
    for (const std::string name : {"short", "first", "last", "folder", "WORK", "missing"}) {
        EXPECT_FALSE(IsProjectFolder(file_system, R"(C:\)" + name)) << name;
    }
}

TEST_F(Folders, AnyParentButTheRootCanBeTheSurroundingProject) {
    Write("Project.inf", test::ProjectHeader());
    Write("P/Project.inf", test::ProjectHeader());
    // Neither A nor B exists on the disk; the parents are taken from the path. C:\P has just the
    // root above it, which does not count although it holds a header. In the third path ".." is
    // resolved first, so P is no parent there.
    EXPECT_TRUE(IsInsideProject(file_system, R"(C:\P\A\B)"));
    EXPECT_FALSE(IsInsideProject(file_system, R"(C:\P)"));
    EXPECT_FALSE(IsInsideProject(file_system, R"(C:\P\..\WORK\A)"));
}

TEST_F(Folders, TitleAndCpuTypeAreReadAsFarAsTheFileIsSound) {
    const std::string start = "[App]\r\nProject:\r\n";
    // A title may run over a line break, but one whose quote is not closed on its line's own terms
    // stays empty, while the CPU type read before it is kept. The first CpuType holds, not the
    // late one. A line of 512 characters is passed over and one of 513 ends the reading.
    const struct {
        std::string file, title, cpu_type;
    } cases[] = {
        {start + "CpuType \"*LM7S\"\r\nOther\r\nProjectComment \"a\nb\" \"c\"", "a\nb", "LM7S(C)"},
        {start + "CpuType \"*LM2\"\r\nProjectComment \"\"\r\nCpuType \"late\"", "", "LM2"},
        {start + "CpuType \"*JA1\"\r\nProjectComment \"open\r\nProjectComment \"b\"", "", "*JA1"},
        {start + std::string(512, '-') + "\r\nProjectComment \"a\"\r\n", "a", ""},
        {start + std::string(513, '-') + "\r\nProjectComment \"a\"\r\n", "", ""},
        {"Project:\r\n[App]\r\nProjectComment \"a\"\r\n", "", ""},
    };
    for (const auto& c : cases) {
        Write("WORK/Tarn.zbk", c.file);
        const ProjectInfo info = ReadProjectInfo(file_system, R"(C:\WORK)");
        EXPECT_EQ(info.title, c.title) << c.file;
        EXPECT_EQ(info.cpu_type, c.cpu_type) << c.file;
    }
}

TEST_F(Folders, TheSaveTimeNeedsSixValuesInRange) {
    const std::string start =
        "[App]\r\nSaveTime:\r\nSecond TYPE_DWORD10\t5\r\nYear TYPE_DWORD10 2016\r\nDay TYPE_DWORD10 3\r\n"
        "Hour TYPE_DWORD10 23\r\nMinute TYPE_DWORD10 59\r\n";
    // The first Year holds, so 1999 is ignored. Month comes last in the file, and without a valid
    // one the other five values show nothing; a foreign line ahead of it ends the reading too.
    const struct {
        std::string rest, shown;
    } cases[] = {
        {"Year TYPE_DWORD10 1999\r\nMonth TYPE_DWORD10 12", "16/12/03 23:59:05"},
        {"Month TYPE_DWORD10 13", ""},
        {"Month TYPE_DWORD10 x", ""},
        {"Remark\r\nMonth TYPE_DWORD10 12", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        Write("WORK/Tarn.zbt", start + c.rest);
        const auto time = ReadSaveTime(file_system, R"(C:\WORK)");
        EXPECT_EQ(time ? FormatSaveTime(*time) : "", c.shown) << c.rest;
    }
}

// As is a folder that a save of a project left behind, whether it holds the new project or the one it replaced.
TEST_F(Folders, TheParentAnOverlongNameAndASavesFolderAreListedAsPlainFolders) {
    for (const std::string& folder : {std::string("."), "WORK/" + std::string(148, 'L'), std::string("WORK/P"),
                                      std::string("WORK/.zelvor-12-0.tmp"), std::string("WORK/.zelvor-1.tmp")}) {
        test::WriteStoredProject(*this, folder);
    }
    const auto is_project = [](bool value) { return testing::Field(&ListedFolder::is_project, value); };
    // In order: the parent, .zelvor-1.tmp, .zelvor-12-0.tmp, the long name and P. A save's folder
    // has two numbers in its name, so the one with a single number is listed as a project.
    EXPECT_THAT(ListFoldersAndProjects(file_system), ElementsAre(is_project(false), is_project(true), is_project(false),
                                                                 is_project(false), is_project(true)));
}

// The list reads only the beginning of a project's files, however large they are.
TEST_F(Folders, AHugeProjectFileIsReadOnlyAsFarAsTheListNeeds) {
    constexpr std::uintmax_t kHuge = std::uintmax_t{1} << 40;  // sparse: it takes no room on the disk
    test::WriteStoredProject(*this, "WORK/P");
    Write("WORK/P/TARN.ZBK", "");
    // The file grows by zero bytes, so no title is found in it, yet the folder still counts as a
    // project.
    fs::resize_file(Path() / "WORK/P/TARN.ZBK", kHuge);
    Write("WORK/P/Tarn.zbt",
          "[App]\r\nSaveTime:\r\nYear TYPE_DWORD10 2016\r\nMonth TYPE_DWORD10 12\r\nDay TYPE_DWORD10 31\r\n"
          "Hour TYPE_DWORD10 23\r\nMinute TYPE_DWORD10 59\r\nSecond TYPE_DWORD10 5\r\n");
    fs::resize_file(Path() / "WORK/P/Tarn.zbt", kHuge);
    const auto listed = ListFoldersAndProjects(file_system);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[1].is_project);
    EXPECT_EQ(listed[1].info.title, "");
    EXPECT_EQ(listed[1].save_time, "16/12/31 23:59:05");
}

// A line that the limit on the bytes read cuts is not taken for a shorter one: 59 is not 5.
TEST_F(Folders, ALineCutByTheLimitIsNotRead) {
    constexpr std::size_t kLimit = 64 << 10;
    const std::string values =
        "[App]\r\nSaveTime:\r\nYear TYPE_DWORD10 2016\r\nMonth TYPE_DWORD10 12\r\nDay TYPE_DWORD10 31\r\n"
        "Hour TYPE_DWORD10 23\r\nMinute TYPE_DWORD10 59\r\nSecond TYPE_DWORD10 5";
    // Gives exactly the wanted number of bytes as blank lines. It cuts off 400 at a time until 500
    // or fewer are left, and these make the last line. That line has at least 101 bytes after a
    // cut, so taking 2 for the line end cannot go below zero.
    const auto lines_of = [](std::size_t bytes) {
        std::string lines;
        for (std::size_t left = bytes; left > 0; left -= std::min(left, std::size_t{400})) {
            lines += std::string((left > 500 ? 400 : left) - 2, ' ') + "\r\n";
            if (left <= 500) break;
        }
        return lines;
    };
    using Case = std::pair<std::size_t, const char*>;
    // In the first case the limit falls between the 5 and the 9, so the line looks like a complete
    // 5 and must be refused. With two bytes less of filler, the 9 and the carriage return are
    // still read, which shows that the line is whole.
    for (const auto& [filler, shown] :
         {Case{kLimit - values.size(), ""}, Case{kLimit - values.size() - 2, "16/12/31 23:59:59"}}) {
        ASSERT_EQ(lines_of(filler).size(), filler);
        Write("WORK/Tarn.zbt", lines_of(filler) + values + "9\r\n");
        const auto time = ReadSaveTime(file_system, R"(C:\WORK)");
        EXPECT_EQ(time ? FormatSaveTime(*time) : "", shown) << filler;
    }
}

// The folder is the one that the user chose, a link to one too; what is below it is the project's own.
TEST_F(Folders, AProjectsFoldersAreItsOwn) {
    Write("WORK/precious.txt", "kept");
    Write("P/Own/old.txt", "kept");
    fs::create_directory_symlink(Path() / "WORK", Path() / "P/Resource");
    fs::create_directory_symlink(Path() / "P", Path() / "link");

    EXPECT_EQ(CreateProjectFolders(file_system, R"(C:\link)"), std::nullopt);
    // The link that was chosen is followed and stays, and old files in P are kept. P/Resource is
    // missing from this list because it is now a real folder; had its link been followed, POU
    // would stand in WORK.
    EXPECT_THAT(Files(), ElementsAre("P/Own/old.txt", "WORK/precious.txt", "link"));
    EXPECT_FALSE(fs::is_symlink(Path() / "P/Resource"));
    EXPECT_TRUE(fs::is_directory(Path() / "P/Resource/POU/Body"));
    EXPECT_FALSE(fs::exists(Path() / "WORK/POU"));
}

}  // namespace
}  // namespace zelvor

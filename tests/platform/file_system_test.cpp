#include "platform/file_system.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/cp932.h"
#include "tests/support/temp_drive.h"

namespace zelvor::platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class FileSystemTest : public testing::Test {
protected:
    test::TempDrive drive_;
    FileSystem& files_ = drive_.file_system;
};

TEST_F(FileSystemTest, FindsNamesInAnyCaseAndWithoutTrailingBlanks) {
    drive_.Write("Work/表.cxt", "text");
    for (const char* path :
         {R"(c:\WORK\表.CXT)", R"(C:\work  \表.cxt )", R"(C:\..\x\..\Work\.\表.cxt)", R"(Work\表.cxt)"}) {
        EXPECT_EQ(files_.ReadFile(cp932::FromUtf8(path)).bytes, "text") << path;
    }
    EXPECT_EQ(files_.ReadFile(cp932::FromUtf8(R"(C:\Work\表.cxt)"), 2).bytes, "te");

    drive_.Write("Work/a", "small");
    drive_.Write("Work/A", "capital");
    EXPECT_EQ(files_.ReadFile(R"(C:\Work\a)").bytes, "small");
    EXPECT_EQ(files_.ReadFile(R"(C:\Work\A)").bytes, "capital");
}

TEST_F(FileSystemTest, ReachesAnyHostFile) {
    const test::TempFolder on_no_drive;
    EXPECT_EQ(files_.WriteFile(files_.FromHost(on_no_drive / "선반 é\\.log"), "text"), FileError::None);
    EXPECT_EQ(on_no_drive.Read("선반 é\\.log"), "text");
    EXPECT_TRUE(files_.Exists(files_.ProgramFolder() + "platform_test"));
}

TEST_F(FileSystemTest, TellsWhyAFileCannotBeReadOrWritten) {
    drive_.Write("folder/file", "");
    ASSERT_EQ(mkfifo((drive_ / "pipe").c_str(), S_IRWXU), 0);
    EXPECT_EQ(files_.ReadFile(R"(C:\none\none)").error, FileError::FileNotFound);
    EXPECT_EQ(files_.WriteFile(R"(C:\none\none)", "x"), FileError::BadPath);
    constexpr std::pair<const char*, FileError> kCases[] = {
        {R"(C:\folder)", FileError::AccessDenied},
        {R"(C:\pipe)", FileError::AccessDenied},
        {R"(C:\folder\file\x)", FileError::BadPath},
        {R"(Q:\x)", FileError::BadPath},
        {R"(C:\folder/file)", FileError::BadPath},
        {R"(C:\folder\.. \x)", FileError::BadPath},
        {R"(C:\folder\ )", FileError::BadPath},
        {R"(\\server\x)", FileError::BadPath},
        {"", FileError::BadPath},
    };
    for (const auto& [path, error] : kCases) {
        EXPECT_EQ(files_.ReadFile(path).error, error) << path;
        EXPECT_EQ(files_.WriteFile(path, "x"), error) << path;
    }
    EXPECT_THAT(drive_.Files(), ElementsAre("folder/file", "pipe"));
}

TEST_F(FileSystemTest, ReplacesAFileWholeOrNotAtAll) {
    drive_.Write("Ladder.csv", "old");
    fs::permissions(drive_ / "Ladder.csv", fs::perms::owner_all);
    const auto write_to_full_disk = [&] {
        const test::FullDisk full(4);
        return files_.WriteFile(R"(C:\Ladder.CSV)", "too long");
    };
    EXPECT_EQ(write_to_full_disk(), FileError::DiskFull);
    EXPECT_EQ(drive_.Read("Ladder.csv"), "old");

    EXPECT_EQ(files_.WriteFile(R"(C:\Ladder.CSV)", "new"), FileError::None);
    EXPECT_EQ(drive_.Read("Ladder.csv"), "new");
    EXPECT_EQ(fs::status(drive_ / "Ladder.csv").permissions(), fs::perms::owner_all);
    EXPECT_THAT(drive_.Files(), ElementsAre("Ladder.csv"));
}

TEST_F(FileSystemTest, CreatesOnlyWhatIsNotThere) {
    drive_.Write("Marker", "kept");
    EXPECT_FALSE(files_.CanCreateFile(R"(C:\MARKER)"));
    EXPECT_TRUE(files_.CanCreateFile(R"(C:\other)"));
    EXPECT_TRUE(files_.CreateFolder(R"(C:\New )"));
    EXPECT_FALSE(files_.CreateFolder(R"(C:\NEW)"));
    EXPECT_FALSE(files_.CreateFolder(R"(C:\two\levels)"));
    EXPECT_THAT(files_.ListFolder(R"(C:\)"), ElementsAre(FolderEntry{"Marker", false}, FolderEntry{"New", true}));
}

TEST_F(FileSystemTest, EmptyingAFolderNeverLeavesIt) {
    drive_.Write("outside/precious", "");
    drive_.Write("project/sub/protected", "");
    fs::permissions(drive_ / "project/sub/protected", fs::perms::owner_read);
    fs::create_symlink(drive_ / "outside", drive_ / "project/sub/link");
    fs::create_symlink(drive_ / "gone", drive_ / "project/dangling");

    EXPECT_FALSE(files_.DeleteFilesBelow(R"(C:\project\.. )"));
    EXPECT_FALSE(files_.DeleteFilesBelow(R"(C:\none)"));
    EXPECT_TRUE(files_.DeleteFilesBelow(R"(C:\project)"));
    EXPECT_THAT(drive_.Files(), ElementsAre("outside/precious"));
    EXPECT_TRUE(files_.IsFolder(R"(C:\project\sub)"));
}

TEST_F(FileSystemTest, EachDriveKeepsItsCurrentFolder) {
    drive_.Write("a/b/file", "");
    FileSystem files(DriveMap::Parse("C=" + drive_.Path().string() + ";D=" + (drive_ / "a").string() + ";E=/no/disk"));
    const struct {
        const char* path;
        bool enters;
        const char* current;
    } steps[] = {
        {"..", true, R"(C:\)"},          {R"(a\b\)", true, R"(C:\a\b)"}, {"file", false, R"(C:\a\b)"},
        {"d:", true, R"(D:\)"},          {"b", true, R"(D:\b)"},         {"e:", false, R"(D:\b)"},
        {"c:", true, R"(C:\a\b)"},       {"..", true, R"(C:\a)"},        {R"(\)", true, R"(C:\)"},
        {R"(\\host\)", false, R"(C:\)"},
    };
    for (const auto& [path, enters, current] : steps) {
        EXPECT_EQ(files.SetCurrentFolder(path), enters) << path;
        EXPECT_EQ(files.CurrentFolder(), current) << path;
    }
}

}  // namespace
}  // namespace zelvor::platform

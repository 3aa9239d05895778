/*
 * Checks file access through drive paths against real files in a temporary folder. Most tests
 * prepare files on the host side, act through FileSystem, FileBatch or StagedFolder with a drive
 * path, and then look at the host side again. Listing the drive's files at the end is what reveals
 * a leftover temporary file or a lost old one. Batches and staged folders write first and take
 * effect on Commit, except for a batch that writes in place; dropping one without Commit must
 * leave the old state. Two wrapped system calls let the tests make renames fail, through variables
 * that the whole program shares, so a test must put them back.
 */
#include "platform/file_system.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "platform/cp932.h"
#include "platform/path.h"
#include "tests/support/temp_drive.h"

namespace zelvor::platform {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class FileSystemTest : public testing::Test {
protected:
    test::TempDrive drive_;
    // Refers into drive_, so drive_ must stay declared before it.
    FileSystem& files_ = drive_.file_system;
};

TEST_F(FileSystemTest, FindsNamesInAnyCaseAndWithoutTrailingBlanks) {
    drive_.Write("Work/表.cxt", "text");
    // In code page 932 the second byte of 表 is 5C, the same as a backslash, so a split by bytes
    // would break these paths. Going up from the root stays at the root, the folder x need not
    // exist, and the last path is relative to the current folder.
    for (const char* path : {R"(c:\WORK\表.CXT)", R"(C:\Work\表.CXT)", R"(C:\work  \表.cxt )",
                             R"(C:\..\x\..\Work\.\表.cxt)", R"(Work\表.cxt)"}) {
        EXPECT_EQ(files_.ReadFile(cp932::FromUtf8(path)).bytes, "text") << path;
    }
    // The second argument limits how many bytes are read: 2 of "text" gives "te".
    EXPECT_EQ(files_.ReadFile(cp932::FromUtf8(R"(C:\Work\表.cxt)"), 2).bytes, "te");

    // With both spellings present, the exact one must win over a match that ignores case.
    drive_.Write("Work/a", "small");
    drive_.Write("Work/A", "capital");
    EXPECT_EQ(files_.ReadFile(R"(C:\Work\a)").bytes, "small");
    EXPECT_EQ(files_.ReadFile(R"(C:\Work\A)").bytes, "capital");
}

TEST_F(FileSystemTest, ReachesAnyHostFile) {
    const test::TempFolder on_no_drive;
    // Code page 932 has neither the Korean letters nor é, and the backslash is an ordinary
    // character in a host name. FromHost has to escape them so that the path leads back to the
    // same file.
    EXPECT_EQ(files_.WriteFile(files_.FromHost(on_no_drive / "선반 é\\.log"), "text"), FileError::None);
    EXPECT_EQ(on_no_drive.Read("선반 é\\.log"), "text");
    // The name is appended directly, so ProgramFolder must end in a separator, and the test
    // program must be called platform_test.
    EXPECT_TRUE(files_.Exists(files_.ProgramFolder() + "platform_test"));
}

TEST_F(FileSystemTest, TellsWhyAFileCannotBeReadOrWritten) {
    drive_.Write("folder/file", "");
    // Opening a pipe with no process at its other end normally blocks, so reading and writing must
    // refuse it without waiting.
    ASSERT_EQ(mkfifo((drive_ / "pipe").c_str(), S_IRWXU), 0);
    // The same missing folder gives two answers: a read reports that the file is not found, a
    // write that the path is bad.
    EXPECT_EQ(files_.ReadFile(R"(C:\none\none)").error, FileError::FileNotFound);
    EXPECT_EQ(files_.WriteFile(R"(C:\none\none)", "x"), FileError::BadPath);
    struct Case {
        const char* path;
        // A case that gives one error expects it from reading and writing alike.
        FileError error, write_error = error;
    };
    // A slash does not separate names, ".." followed by a blank does not lead to the parent, and a
    // name made of blanks is refused.
    constexpr Case kCases[] = {
        {R"(C:\folder)", FileError::AccessDenied, FileError::FolderInPlace},
        {R"(C:\pipe)", FileError::AccessDenied},
        {R"(C:\folder\file\x)", FileError::BadPath},
        {R"(Q:\x)", FileError::BadPath},
        {R"(C:\folder/file)", FileError::BadPath},
        {R"(C:\folder\.. \x)", FileError::BadPath},
        {R"(C:\folder\ )", FileError::BadPath},
        {R"(\\server\x)", FileError::BadPath},
        {"", FileError::BadPath},
    };
    for (const auto& [path, error, write_error] : kCases) {
        EXPECT_EQ(files_.ReadFile(path).error, error) << path;
        EXPECT_EQ(files_.WriteFile(path, "x"), write_error) << path;
    }
    EXPECT_THAT(drive_.Files(), ElementsAre("folder/file", "pipe"));
}

TEST_F(FileSystemTest, ReplacesAFileWholeOrNotAtAll) {
    drive_.Write("Ladder.csv", "old");
    fs::permissions(drive_ / "Ladder.csv", fs::perms::owner_all);
    // The full disk lasts as long as the lambda runs, so the checks and the second write below are
    // not affected by it.
    const auto write_to_full_disk = [&] {
        const test::FullDisk full(4);
        return files_.WriteFile(R"(C:\Ladder.CSV)", "too long");
    };
    EXPECT_EQ(write_to_full_disk(), FileError::DiskFull);
    EXPECT_EQ(drive_.Read("Ladder.csv"), "old");

    EXPECT_EQ(files_.WriteFile(R"(C:\Ladder.CSV)", "new"), FileError::None);
    EXPECT_EQ(drive_.Read("Ladder.csv"), "new");
    // The new content takes over the permissions of the file it replaces; a newly created file
    // would not normally be executable.
    EXPECT_EQ(fs::status(drive_ / "Ladder.csv").permissions(), fs::perms::owner_all);
    EXPECT_THAT(drive_.Files(), ElementsAre("Ladder.csv"));
}

TEST_F(FileSystemTest, CreatesOnlyWhatIsNotThere) {
    drive_.Write("Marker", "kept");
    EXPECT_FALSE(files_.CanCreateFile(R"(C:\MARKER)"));
    EXPECT_TRUE(files_.CanCreateFile(R"(C:\other)"));
    // The trailing blank is dropped, so the folder is called "New", and the next line finds it
    // taken in another case.
    EXPECT_TRUE(files_.CreateFolder(R"(C:\New )"));
    EXPECT_FALSE(files_.CreateFolder(R"(C:\NEW)"));
    // One level is created at a time; a missing parent makes the call fail.
    EXPECT_FALSE(files_.CreateFolder(R"(C:\two\levels)"));
    // "other" is absent, so asking whether a file can be created leaves none behind.
    EXPECT_THAT(files_.ListFolder(R"(C:\)"), ElementsAre(FolderEntry{"Marker", false}, FolderEntry{"New", true}));
}

TEST_F(FileSystemTest, ABatchIsPutInPlaceWholeOrNotAtAll) {
    drive_.Write("outside", "precious");
    drive_.Write("a", "old a");
    drive_.Write("folder/kept", "");
    // A link at the target shows whether Commit replaces the name itself or writes through to the
    // file behind it.
    fs::create_symlink(drive_ / "outside", drive_ / "b");
    {
        // This batch ends with the block and without Commit, so the file it had already accepted
        // must vanish with it.
        FileBatch batch(files_);
        EXPECT_EQ(batch.Add(R"(C:\a)", "new a"), FileError::None);
        EXPECT_EQ(batch.Add(R"(C:\folder)", "x"), FileError::FolderInPlace);
        EXPECT_EQ(batch.LastPath(), R"(C:\folder)");
    }
    EXPECT_EQ(drive_.Read("a"), "old a");
    EXPECT_THAT(drive_.Files(), ElementsAre("a", "b", "folder/kept", "outside"));

    FileBatch batch(files_);
    EXPECT_EQ(batch.Add(R"(C:\a)", "new a"), FileError::None);
    EXPECT_EQ(batch.Add(R"(C:\b)", "new b"), FileError::None);
    // Add has written the content somewhere else by now; the target changes at Commit.
    EXPECT_EQ(drive_.Read("a"), "old a");
    EXPECT_EQ(batch.Commit(), FileError::None);
    EXPECT_EQ(drive_.Read("a"), "new a");
    EXPECT_EQ(drive_.Read("b"), "new b");
    EXPECT_FALSE(fs::is_symlink(drive_ / "b"));
    EXPECT_EQ(drive_.Read("outside"), "precious");
    EXPECT_THAT(drive_.Files(), ElementsAre("a", "b", "folder/kept", "outside"));
}

// In a folder that no one sees yet, each file goes in its place at once, and a name that is taken is refused.
TEST_F(FileSystemTest, ABatchInAFolderOfItsOwnWritesEachFileInItsPlace) {
    drive_.Write("folder/taken", "old");
    FileBatch batch(files_, FileBatch::Placing::InPlace);
    EXPECT_EQ(batch.Add(R"(C:\folder\new)", "new"), FileError::None);
    EXPECT_EQ(drive_.Read("folder/new"), "new");
    // A taken name reports FolderInPlace here even though a file holds it.
    EXPECT_EQ(batch.Add(R"(C:\folder\taken)", "x"), FileError::FolderInPlace);
    EXPECT_EQ(drive_.Read("folder/taken"), "old");
    EXPECT_EQ(batch.Commit(), FileError::None);
    EXPECT_THAT(drive_.Files(), ElementsAre("folder/new", "folder/taken"));
}

// A large file is given room ahead of its pieces, and ends where its last piece does.
TEST_F(FileSystemTest, AFileOfLargePiecesHoldsTheirBytesAndNoMore) {
    constexpr std::size_t kLarge = 256 * 1024;
    const std::vector<std::vector<std::size_t>> cases = {
        {3 * kLarge},                  // the room of its one piece
        {100, 2 * kLarge, kLarge, 5},  // a room that doubles, and is cut back
        {kLarge, kLarge, 2 * kLarge},  // the last piece ends where the room does
        {kLarge - 1, 1},               // no room is taken
    };
    for (const auto& sizes : cases) {
        std::string expected;
        std::vector<std::string> pieces;
        for (const std::size_t size : sizes) {
            // The letter comes from the number of pieces so far: the first is all "a", the second
            // all "b". Pieces in the wrong order would therefore fail the comparison.
            pieces.emplace_back(size, static_cast<char>('a' + pieces.size()));
            expected += pieces.back();
        }
        FileBatch batch(files_);
        std::size_t next = 0;
        // Add calls this until it returns an empty view. Both branches become a string_view, so
        // each call hands out a view into pieces, which must outlive Add.
        EXPECT_EQ(batch.Add(R"(C:\large)", [&] { return next < pieces.size() ? pieces[next++] : std::string_view(); }),
                  FileError::None);
        EXPECT_EQ(batch.Commit(), FileError::None);
        // Room that was taken ahead and not cut back would show here: the second case must end at
        // 100 + 524288 + 262144 + 5 = 786537 bytes.
        EXPECT_EQ(fs::file_size(drive_ / "large"), expected.size());
        // EXPECT_EQ would print both strings on a failure, up to a megabyte each.
        EXPECT_TRUE(drive_.Read("large") == expected) << sizes.size() << " pieces";
    }
}

TEST_F(FileSystemTest, AFailedCommitLeavesNoTemporaryFile) {
    FileBatch batch(files_);
    EXPECT_EQ(batch.Add(R"(C:\a)", "a"), FileError::None);
    EXPECT_EQ(batch.Add(R"(C:\b)", "b"), FileError::None);
    EXPECT_EQ(batch.Add(R"(C:\c)", "c"), FileError::None);
    // The folder appears after Add has accepted the file, so the conflict first shows in Commit.
    drive_.Write("b/in_the_way", "");
    EXPECT_EQ(batch.Commit(), FileError::FolderInPlace);
    EXPECT_EQ(batch.LastPath(), R"(C:\b)");
    // Files already in place are not taken back: a stays, b is refused, c is not placed, and the
    // temporary files of b and c are gone.
    EXPECT_THAT(drive_.Files(), ElementsAre("a", "b/in_the_way"));
}

TEST_F(FileSystemTest, EnsuresAFolderOfItsOwn) {
    drive_.Write("outside/precious", "");
    drive_.Write("file", "");
    fs::create_directory(drive_ / "folder");
    fs::create_directory_symlink(drive_ / "outside", drive_ / "link");
    for (const char* name : {"folder", "link", "new"}) {
        EXPECT_TRUE(files_.EnsureFolder(std::string(R"(C:\)") + name)) << name;
        // symlink_status does not follow a link, so this fails if "link" is still one. The link
        // must have given way to a real folder, while the file in the folder it led to survives.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(drive_ / name))) << name;
    }
    EXPECT_FALSE(files_.EnsureFolder(R"(C:\file)"));
    EXPECT_FALSE(files_.EnsureFolder(R"(C:\none\new)"));
    EXPECT_THAT(drive_.Files(), ElementsAre("file", "outside/precious"));
}

// Where the host cannot exchange two names in one step, the old folder steps aside first.
int renameat2_error = 0;
// How many renames succeed before all others fail; all succeed while it is negative.
int renames_before_failing = -1;

}  // namespace

extern "C" int __real_renameat2(int, const char*, int, const char*, unsigned);
// Takes effect when the program is linked with the linker's --wrap option for this function: calls
// to renameat2 then land here, and __real_renameat2 reaches the C library. C linkage keeps the
// names as the linker expects them.
extern "C" int __wrap_renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned flags) {
    if (renameat2_error == 0) return __real_renameat2(from_folder, from, to_folder, to, flags);
    errno = renameat2_error;
    return -1;
}

extern "C" int __real_rename(const char*, const char*);
extern "C" int __wrap_rename(const char* from, const char* to) {
    // Set to 1, the counter lets the first rename through and drops to 0; each later one then
    // fails with EIO until a test sets the variable again. A negative value is not counted down.
    if (renames_before_failing != 0) {
        if (renames_before_failing > 0) --renames_before_failing;
        return __real_rename(from, to);
    }
    errno = EIO;
    return -1;
}

namespace {

TEST_F(FileSystemTest, AStagedFolderTakesTheOthersPlaceOnlyWhenCommitted) {
    // Zero lets the exchange happen. EINVAL is what a file system without exchange reports and
    // ENOSYS a kernel without the call; both must lead to the same result by way of plain renames.
    for (const int error : {0, EINVAL, ENOSYS}) {
        test::TempDrive drive;
        FileSystem& files = drive.file_system;
        drive.Write("outside/precious", "");
        drive.Write("project/old/file", "");
        fs::create_directory_symlink(drive / "outside", drive / "project/link");
        fs::permissions(drive / "project", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
        renameat2_error = error;
        {
            // Dropped without Commit at the end of the block: the old folder must be untouched and
            // the staged one gone.
            StagedFolder staged(files, R"(C:\project)");
            ASSERT_EQ(staged.Error(), FileError::None);
            EXPECT_EQ(files.WriteFile(JoinPath(staged.Path(), "new"), "new"), FileError::None);
            EXPECT_THAT(drive.Files(), testing::Contains("project/old/file"));
        }
        EXPECT_THAT(drive.Files(), ElementsAre("outside/precious", "project/link", "project/old/file"));

        StagedFolder staged(files, R"(C:\project)");
        EXPECT_EQ(files.WriteFile(JoinPath(staged.Path(), "new"), "new"), FileError::None);
        EXPECT_EQ(staged.Commit(), FileError::None) << error;
        // Deleting the old folder must remove the link inside it without entering the folder it
        // leads to, so "outside/precious" is still there.
        EXPECT_THAT(drive.Files(), ElementsAre("outside/precious", "project/new")) << error;
        EXPECT_EQ(fs::status(drive / "project").permissions(),
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
    drive_.Write("project/old", "");
    {
        StagedFolder staged(files_, R"(C:\project)");
        EXPECT_EQ(files_.WriteFile(JoinPath(staged.Path(), "new"), "new"), FileError::None);
        // EBUSY does not mean that exchange is unsupported, so Commit fails here and the old
        // folder keeps its place.
        renameat2_error = EBUSY;
        EXPECT_EQ(staged.Commit(), FileError::SharingViolation);
        renameat2_error = 0;
    }
    EXPECT_THAT(drive_.Files(), ElementsAre("project/old"));
}

// As a project copied from a read-only disc is. The folder that does not stay goes whole, whether it is the new one or
// the old one: the user agreed to discard all that the old one holds.
TEST_F(FileSystemTest, AWriteProtectedFolderLeavesNoCopyBehind) {
    drive_.Write("project/Resource/POU/Main.zhk", "");
    using enum fs::perms;
    // Without write permission on a folder an ordinary user cannot delete what it holds, so the
    // clean-up has to restore that permission at each level.
    for (const char* folder : {"project/Resource/POU", "project/Resource", "project"}) {
        fs::permissions(drive_ / folder, owner_read | owner_exec);
    }
    test::AsOrdinaryUser::Own(drive_.Path());
    // Root is not held back by permission bits, so the test has to run as an ordinary user to mean
    // anything.
    const test::AsOrdinaryUser ordinary;
    // With EBUSY the commit fails and the new folder has to go; with 0 it succeeds and the
    // write-protected old one has to go.
    for (const int error : {EBUSY, 0}) {
        renameat2_error = error;
        StagedFolder staged(files_, R"(C:\project)");
        EXPECT_EQ(files_.WriteFile(JoinPath(staged.Path(), "new"), "new"), FileError::None);
        EXPECT_EQ(staged.Commit() == FileError::None, error == 0);
    }
    EXPECT_THAT(drive_.Files(), ElementsAre("project/new"));
    // The new folder has taken over the old one's read-only permissions, so it is opened again
    // before the drive is torn down.
    fs::permissions(drive_ / "project", owner_all);
}

// The old folder steps aside, the new one cannot take its place, and the old one cannot go back.
TEST_F(FileSystemTest, WhereTheOldFolderCannotGoBackItsPlaceIsNamed) {
    drive_.Write("project/old", "kept");
    {
        StagedFolder staged(files_, R"(C:\project)");
        EXPECT_EQ(files_.WriteFile(JoinPath(staged.Path(), "new"), "new"), FileError::None);
        renameat2_error = EINVAL;
        // The one rename that succeeds moves the old folder aside. Putting the new one in place
        // fails with EIO, and so does moving the old one back.
        renames_before_failing = 1;
        EXPECT_EQ(staged.Commit(), FileError::HardwareIo);
        // Both are put back before the ASSERT below, which leaves the test at once when it fails
        // and would otherwise carry the broken renames into later tests.
        renameat2_error = 0;
        renames_before_failing = -1;
        ASSERT_THAT(staged.OldCopy(), testing::StartsWith(R"(C:\.zelvor-)"));
        EXPECT_TRUE(IsTemporaryName(FileName(staged.OldCopy())));
        // OldCopy is a drive path like any other, so a caller can read the old files through it.
        EXPECT_EQ(files_.ReadFile(JoinPath(staged.OldCopy(), "old")).bytes, "kept");
    }
    EXPECT_FALSE(fs::exists(drive_ / "project"));
    // The old copy outlives the staged object, while the new folder that found no place is
    // deleted.
    EXPECT_THAT(drive_.Files(), testing::ElementsAre(testing::EndsWith(".tmp/old")));
}

// What the old folder holds of another user's stays, and so does the folder that holds it, under its new name; nothing
// on the volume of a mount point inside it is touched.
TEST_F(FileSystemTest, WhatCannotBeDeletedOfTheOldFolderIsNamed) {
    if (getuid() != 0) GTEST_SKIP() << "needs a folder of another user's";
    drive_.Write("project/Resource/foreign/file", "kept");
    drive_.Write("project/Resource/own", "");
    test::AsOrdinaryUser::Own(drive_.Path());
    // This comes after the whole drive has been given to the ordinary user, so that one folder
    // belongs to root again. lchown changes the name itself and would not follow a link.
    ASSERT_EQ(lchown((drive_ / "project/Resource/foreign").c_str(), 0, 0), 0);
    std::string old_copy;
    {
        // Declared before staged, so staged is destroyed first, while the ordinary user is still
        // in force.
        const test::AsOrdinaryUser ordinary;
        StagedFolder staged(files_, R"(C:\project)");
        EXPECT_EQ(files_.WriteFile(JoinPath(staged.Path(), "new"), "new"), FileError::None);
        EXPECT_EQ(staged.Commit(), FileError::None);
        old_copy = staged.OldCopy();
    }
    ASSERT_TRUE(IsTemporaryName(FileName(old_copy))) << old_copy;
    EXPECT_EQ(files_.ReadFile(JoinPath(old_copy, R"(Resource\foreign\file)")).bytes, "kept");
    // "Resource/own" is missing from the list: what can be deleted goes, even beside something
    // that cannot.
    EXPECT_THAT(drive_.Files(), ElementsAre(testing::EndsWith(".tmp/Resource/foreign/file"), "project/new"));

    StagedFolder staged(files_, R"(C:\project)");
    EXPECT_EQ(staged.Commit(), FileError::None);
    EXPECT_EQ(staged.OldCopy(), "");
}

// While it is written, no one else may look into the new folder; after it, nothing in it is more open than the folder
// whose place it took.
TEST_F(FileSystemTest, AStagedFolderIsPrivateAndEndsNoMoreOpenThanTheOld) {
    using enum fs::perms;
    // With a mask of zero the system takes no permission away, so any limit seen below comes from
    // the code under test.
    const mode_t earlier_mask = umask(0);
    fs::create_directory(drive_ / "project");
    fs::permissions(drive_ / "project", owner_all | group_read | group_exec);
    StagedFolder staged(files_, R"(C:\project)");
    EXPECT_EQ(fs::status(*files_.ToHost(staged.Path())).permissions(), owner_all);
    ASSERT_TRUE(files_.CreateFolder(JoinPath(staged.Path(), "Resource")));
    EXPECT_EQ(files_.WriteFile(JoinPath(staged.Path(), R"(Resource\file)"), "new"), FileError::None);
    EXPECT_EQ(staged.Commit(), FileError::None);
    // The mask belongs to the whole process, so it is restored for the tests that follow.
    umask(earlier_mask);
    EXPECT_EQ(fs::status(drive_ / "project").permissions(), owner_all | group_read | group_exec);
    EXPECT_EQ(fs::status(drive_ / "project/Resource").permissions(), owner_all | group_read | group_exec);
    // With no mask a new file may be as open as 0666; limited by the old folder's 0750 that leaves
    // 0640, readable by the group and closed to others.
    EXPECT_EQ(fs::status(drive_ / "project/Resource/file").permissions(), owner_read | owner_write | group_read);
}

TEST_F(FileSystemTest, AStagedFolderReplacesTheFolderThatALinkLeadsTo) {
    drive_.Write("elsewhere/old", "");
    fs::create_directory_symlink(drive_ / "elsewhere", drive_ / "project");
    StagedFolder staged(files_, R"(C:\project)");
    EXPECT_EQ(files_.WriteFile(JoinPath(staged.Path(), "new"), "new"), FileError::None);
    EXPECT_EQ(staged.Commit(), FileError::None);
    // The link itself stays; the folder it leads to is the one replaced.
    EXPECT_TRUE(fs::is_symlink(drive_ / "project"));
    EXPECT_THAT(drive_.Files(), ElementsAre("elsewhere/new", "project"));
}

TEST_F(FileSystemTest, EachDriveKeepsItsCurrentFolder) {
    drive_.Write("a/b/file", "");
    // D is a folder inside C, and E names a folder that does not exist, so changing to E must
    // fail.
    FileSystem files(DriveMap::Parse("C=" + drive_.Path().string() + ";D=" + (drive_ / "a").string() + ";E=/no/disk"));
    // The steps build on each other. C is left at C:\a\b when "d:" switches away, D moves to D:\b
    // in the meantime, and "c:" comes back to C:\a\b. A refused step leaves the current folder as
    // it was.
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

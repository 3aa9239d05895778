// The real program on a display of its own, seen from outside: through the window manager and the clipboard.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSettings>

#include "tests/support/desktop_test.h"
#include "tools/clipboard-sample/circuit_block.h"

namespace zelvor::clipboard_sample {
namespace {

namespace fs = std::filesystem;
using test::Eventually;

// Successful runs end in the window with this title and failures in the one titled kMessageBox, so
// waiting for a title also checks the outcome.
constexpr char kDialog[] = "プログラムコンバータ";
constexpr char kMessageBox[] = "Dravonelle";

class Dravonelle : public test::DesktopTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DesktopTest::SetUp());
        fs::copy(DRAVONELLE_FILE, folder_.Path());
        // The argument "A" selects this file: the name is put between "Sample" and ".DAT".
        folder_.Write("SampleA.DAT", sample_);
    }

    QProcess& StartTool(const QStringList& arguments) { return Start((folder_ / "Dravonelle").c_str(), arguments); }

    static std::string Paste(const char* format = kClipboardFormat) {
        return Output("xclip", {"-out", "-selection", "clipboard", "-target", format});
    }

    // With -quiet xclip stays in the foreground and serves the clipboard until another program
    // takes it. The start returns before xclip owns the selection, so the text is polled for;
    // otherwise a test could go on with the old content.
    void CopyText() {
        folder_.Write("text", "text");
        Start("xclip", {"-quiet", "-selection", "clipboard", (folder_ / "text").c_str()});
        ASSERT_TRUE(Eventually([] { return Paste("UTF8_STRING") == "text"; }));
    }

    // Counts by the executable behind each process, which also finds a holder that the test did
    // not start itself.
    [[nodiscard]] int RunningCopies() const {
        int count = 0;
        for (const QString& process : QDir("/proc").entryList(QDir::Dirs)) {
            // Entries without a readable link, such as a process that has just ended, yield an
            // empty path and count as nothing.
            std::error_code ignored;
            count += fs::read_symlink("/proc/" + process.toStdString() + "/exe", ignored) == folder_ / "Dravonelle";
        }
        return count;
    }

    // The longest sample that is accepted; one more byte makes it too long.
    const std::string sample_ = std::string(kMaxSampleSize, 'c');
};

TEST_F(Dravonelle, TheBlockStaysUntilAnotherProgramTakesTheClipboard) {
    // One minor version for each block layout, each run closed by a different key.
    constexpr std::pair<std::uint32_t, const char*> kRuns[] = {
        {68, "Return"}, {58, "Escape"}, {48, "alt+F4"}, {47, "space"}};
    for (const auto& [minor, closing_key] : kRuns) {
        folder_.Write("Ladrovik.ini",
                      "[SOFTWARE\\KELDORANTE\\RVnK3-TARN\\CurrentVersion]\nMajorVersion=8\nMinorVersion=" +
                          std::to_string(minor));
        QProcess& tool = StartTool({"1", "A"});
        ASSERT_TRUE(Press(closing_key, kDialog));
        ASSERT_EQ(ExitCode(tool), 0) << tool.readAllStandardError().toStdString();
        // The tool has exited by now, so the block comes from the copy left behind as holder. The
        // version word is "8" followed by the minor version: 68 gives 868.
        EXPECT_TRUE(Paste() == BuildCirClipBlock(sample_, true, {minor, static_cast<std::uint16_t>(800 + minor)}));
    }
    // Four runs leave one holder, because each new one takes the clipboard from the one before,
    // which then ends.
    EXPECT_TRUE(Eventually([&] { return RunningCopies() == 1; }));
    CopyText();
    EXPECT_TRUE(Eventually([&] { return RunningCopies() == 0; }));
}

TEST_F(Dravonelle, WithoutASoundSampleTheClipboardStaysAsItWas) {
    CopyText();
    // The file for an empty name exists, so a start without arguments does not leave the clipboard
    // alone merely for want of a sample.
    folder_.Write("Sample.DAT", sample_);
    EXPECT_EQ(ExitCode(StartTool({})), 0);

    folder_.Write("SampleLong.DAT", sample_ + 'c');
    QProcess& tool = StartTool({"1", "Long"});
    ASSERT_TRUE(Press("Return", kMessageBox));
    EXPECT_EQ(ExitCode(tool), 1);
    EXPECT_EQ(Paste("UTF8_STRING"), "text");
}

// The path after the script becomes $0, and exec puts the program in the shell's place, so the
// exit code is its own.
TEST_F(Dravonelle, UnderAFileSizeLimitTheCopyFailsAndSaysSo) {
    // Room for the notes, not for the block that the holder is handed.
    QProcess& tool = Start("sh", {"-c", "ulimit -f 8 && exec \"$0\" 1 A", (folder_ / "Dravonelle").c_str()});
    ASSERT_TRUE(Press("Return", kMessageBox));
    EXPECT_EQ(ExitCode(tool), 1);
}

TEST_F(Dravonelle, AFailedCopyIsNotCalledACopy) {
    // The block cannot be handed to its holder.
    QProcess& tool = Start("env", {"TMPDIR=/proc", (folder_ / "Dravonelle").c_str(), "1", "A"});
    ASSERT_TRUE(Press("Return", kMessageBox));
    EXPECT_EQ(ExitCode(tool), 1);
}

TEST_F(Dravonelle, ASecondStartOnlyRaisesTheFirstAndACrashBlocksNothing) {
    QProcess& first = StartTool({"1", "A"});
    ASSERT_TRUE(ComesToFront(kDialog));
    // Minimized first, or the window would be in front anyway and prove nothing about the second
    // start.
    Output("xdotool", {"getwindowfocus", "windowminimize"});
    ASSERT_TRUE(Eventually([] { return !IsInFront(kDialog); }));

    EXPECT_EQ(ExitCode(StartTool({"0", "A"})), 0);
    EXPECT_TRUE(ComesToFront(kDialog));
    // The flag is still that of the first start, so the "0" of the second was not carried out.
    EXPECT_TRUE(Paste() == BuildCirClipBlock(sample_, true, {}));

    // A killed program cannot tidy up after itself. The next start passes "0", so its block
    // differs from the one the first start made.
    first.kill();
    first.waitForFinished();
    StartTool({"0", "A"});
    EXPECT_TRUE(Eventually([&] { return Paste() == BuildCirClipBlock(sample_, false, {}); }));
}

TEST_F(Dravonelle, AnAutomationClientKeepsTheProgramUntilItLetsGo) {
    ASSERT_EQ(ExitCode(StartTool({})), 0);
    const QSettings registration((folder_ / "Dravonelle.ini").c_str(), QSettings::IniFormat);
    // The switch is part of the sample's name here: everything after "1 " counts.
    folder_.Write("SampleA -Embedding.DAT", sample_);
    const struct {
        QStringList arguments;
        const char* window;
        // The second start finds no sample and fails, yet it too must wait for its client before
        // it exits with 1.
        int exit_code;
    } starts[] = {{{"1", "A", "-Embedding"}, kDialog, 0}, {{"/Automation"}, kMessageBox, 1}};

    for (const auto& [arguments, window, exit_code] : starts) {
        QProcess& tool = Start(registration.value("Dravonelle.Application/Server").toString(), arguments);
        ASSERT_TRUE(ComesToFront(window));
        const QString socket = registration.value("Dravonelle.Application/Socket").toString();
        QLocalSocket client;
        client.connectToServer(socket);
        ASSERT_TRUE(client.waitForConnected());
        // A connection can succeed while it is still queued. The socket file disappearing shows
        // that the program has reacted to it.
        ASSERT_TRUE(Eventually([&] { return !QFile::exists(socket); }));

        ASSERT_TRUE(Press("Escape", window));
        // False means still connected after 300 ms, although the window is closed. Only dropping
        // the connection lets the program exit.
        EXPECT_FALSE(client.waitForDisconnected(300));
        client.abort();
        EXPECT_EQ(ExitCode(tool), exit_code);
    }
}

}  // namespace
}  // namespace zelvor::clipboard_sample

// The installed program on a display of its own, used by keyboard alone.
#include "tests/support/desktop_test.h"

namespace zelvor {
namespace {

namespace fs = std::filesystem;
using test::Eventually;

constexpr char kExample[] = ZELVOR_SOURCE_DIR "/examples/lifter_cj1m.cxt";
constexpr char kMain[] = "SYSMAC Cシリーズ/VARNIK-Jシリーズ プログラムコンバータ";
constexpr char kMessage[] = "SYSMAC Cｼﾘｰｽﾞ／VARNIK-Jｼﾘｰｽﾞ ﾌﾟﾛｸﾞﾗﾑｺﾝﾊﾞｰﾀ";
constexpr char kProjectDialog[] = "Ladrovikﾌﾟﾛｼﾞｪｸﾄﾌｧｲﾙの保存";

class Zelvor : public test::DesktopTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DesktopTest::SetUp());
        for (const char* part : {"/app", "/data", "/data/help"}) {
            const QStringList arguments{"--install", QString(ZELVOR_BINARY_DIR) + part, "--prefix",
                                        folder_.Path().c_str()};
            ASSERT_EQ(ExitCode(Start(CMAKE_FILE, arguments)), 0);
        }
        qputenv("ZELVOR_DRIVES", ("C=" + drive_.Path().string()).c_str());
    }

    QProcess& StartZelvor() { return Start((folder_ / "bin/Zelvor").c_str(), {}); }

    // Moves to a field with `keys`, and types in place of what it holds.
    static bool Type(const QStringList& keys, const QString& text, const std::string& title) {
        return ComesToFront(title) && QProcess::execute("xdotool", QStringList{"key"} + keys << "ctrl+a") == 0 &&
               QProcess::execute("xdotool", {"type", text}) == 0;
    }

    // Up to the project save dialog, with C:\ typed into it.
    static void ConvertTheExampleAndSaveItInC() {
        ASSERT_TRUE(Press("alt+b", kMain));
        ASSERT_TRUE(Type({}, kExample, "開く"));
        ASSERT_TRUE(Press("Return", "開く"));
        ASSERT_TRUE(Press("Return", kMessage));
        ASSERT_TRUE(Press("alt+e", kMain));
        ASSERT_TRUE(Press("alt+y", "変換結果の保存"));
        ASSERT_TRUE(Type({"shift+Tab"}, "C:\\", kProjectDialog));
    }

    test::TempFolder drive_;
};

TEST_F(Zelvor, OpensConvertsAndSavesAnExample) {
    QProcess& zelvor = StartZelvor();
    ASSERT_NO_FATAL_FAILURE(ConvertTheExampleAndSaveItInC());
    const std::pair<const char*, const char*> steps[] = {
        {"Return", kProjectDialog},
        {"alt+y", kMessage},  // Create the project?
        {"alt+y", "CSVファイルの保存"},
        {"Return", "ﾗﾀﾞｰCSV,ﾃﾞﾊﾞｲｽｺﾒﾝﾄCSVﾌｧｲﾙの保存"},
        {"Return", "CSVファイルの保存"},
        {"alt+y", "ﾌﾟﾛｼﾞｪｸﾄﾌｧｲﾙ保存完了"},  // Save the status too?
        {"Return", "変換ステータスの保存"},
        {"Return", "変換ステータスエリアの保存"},
        {"alt+x", kMain},
        {"alt+y", kMessage},
    };
    for (const auto& [key, window] : steps) ASSERT_TRUE(Press(key, window)) << key << " in " << window;
    EXPECT_EQ(ExitCode(zelvor), 0) << zelvor.readAllStandardError().toStdString();

    // The window must save what the workflow saves by itself, which tests/end_to_end checks byte for byte.
    const test::TempFolder expected;
    ASSERT_EQ(ExitCode(Start(ZELVOR_BINARY_DIR "/bench/convert_file", {kExample, expected.Path().c_str()})), 0);
    EXPECT_EQ(drive_.Files().size(), 13);  // nine of the project, three CSV files and the status
    for (const std::string& name : expected.Files()) {
        const std::string saved =
            drive_.Read(name == "status.log" ? "lifter_cj1m.log" : "lifter_cj1m" + name.substr(name.find('/')));
        const bool holds_name_or_time = name.starts_with("project/") && !name.starts_with("project/Resource/");
        EXPECT_TRUE(holds_name_or_time ? !saved.empty() : saved == expected.Read(name)) << name;
    }
}

TEST_F(Zelvor, UnderAFileSizeLimitASaveFailsAndTheWindowStays) {
    // The folder is there, so that no question comes between the dialog and the message of the failure, which has the
    // same title.
    std::filesystem::create_directory(drive_ / "lifter_cj1m");
    // Room for the profile, not for the parameter file of the project.
    QProcess& zelvor = Start("sh", {"-c", "ulimit -f 1 && exec \"$0\"", (folder_ / "bin/Zelvor").c_str()});
    ASSERT_NO_FATAL_FAILURE(ConvertTheExampleAndSaveItInC());
    const std::pair<const char*, const char*> steps[] = {
        {"Return", kProjectDialog},     {"Return", kMessage},  // It was not saved.
        {"alt+n", "CSVファイルの保存"}, {"alt+x", kMain},     {"alt+y", kMessage},
    };
    for (const auto& [key, window] : steps) ASSERT_TRUE(Press(key, window)) << key << " in " << window;
    EXPECT_EQ(ExitCode(zelvor), 0) << zelvor.readAllStandardError().toStdString();
    EXPECT_TRUE(drive_.Files().empty());  // neither a part of the project nor a temporary file
}

TEST_F(Zelvor, ASecondStartOnlyRaisesTheFirstAndACrashBlocksNothing) {
    QProcess& first = StartZelvor();
    ASSERT_TRUE(ComesToFront(kMain));
    Output("xdotool", {"getwindowfocus", "windowminimize"});
    ASSERT_TRUE(Eventually([] { return !IsInFront(kMain); }));
    EXPECT_EQ(ExitCode(StartZelvor()), 0);
    EXPECT_TRUE(ComesToFront(kMain));

    first.kill();
    first.waitForFinished();
    ASSERT_TRUE(Eventually([] { return !IsInFront(kMain); }));
    StartZelvor();
    EXPECT_TRUE(ComesToFront(kMain));
}

TEST_F(Zelvor, TakesTheBundleFromItsOwnFolder) {
    fs::copy(TEST_BUNDLE_FILE, folder_ / "bin");
    StartZelvor();
    EXPECT_TRUE(ComesToFront("Converter"));
}

}  // namespace
}  // namespace zelvor

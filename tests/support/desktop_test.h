// For tests of a real program: a display and a window manager of the test's own, seen and used from outside.
#pragma once

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <list>

#include "tests/support/temp_drive.h"

namespace zelvor::test {

inline constexpr int kPatienceMs = 30'000;

template <typename Condition>
bool Eventually(Condition condition) {
    for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired(); QThread::msleep(20)) {
        if (condition()) return true;
    }
    return false;
}

class DesktopTest : public testing::Test {
protected:
    void SetUp() override {
        QProcess& display = Start("Xvfb", {"-displayfd", "1", "-noreset"});
        ASSERT_TRUE(display.waitForReadyRead(kPatienceMs));
        qputenv("DISPLAY", ":" + display.readAll().trimmed());
        for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"}) {
            qputenv(name, folder_.Path().c_str());
        }
        qputenv("LC_ALL", "C.UTF-8");
        qunsetenv("QT_QPA_PLATFORM");
        Start("openbox", {"--startup", QString("touch ") + (folder_ / "ready").c_str()});
        ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(folder_ / "ready"); }));
    }

    void TearDown() override {
        for (; !processes_.empty(); processes_.pop_back()) {
            processes_.back().terminate();
            processes_.back().waitForFinished();
        }
    }

    QProcess& Start(const QString& program, const QStringList& arguments) {
        QProcess& process = processes_.emplace_back();
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted()) << qPrintable(program);
        return process;
    }

    static int ExitCode(QProcess& process) {
        process.waitForFinished(kPatienceMs);
        const bool ended = process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
        return ended ? process.exitCode() : -1;
    }

    static std::string Output(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(kPatienceMs);
        return process.readAllStandardOutput().toStdString();
    }

    static bool IsInFront(const std::string& title) {
        return Output("xdotool", {"getwindowfocus", "getwindowname"}) == title + '\n';
    }
    static bool ComesToFront(const std::string& title) {
        return Eventually([&] { return IsInFront(title); });
    }
    static bool Press(const char* key, const std::string& title) {
        return ComesToFront(title) && QProcess::execute("xdotool", {"key", key}) == 0 &&
               Eventually([&] { return !IsInFront(title); });
    }

    TempFolder folder_;

private:
    std::list<QProcess> processes_;
};

}  // namespace zelvor::test

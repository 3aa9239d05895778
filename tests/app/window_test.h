// What the window tests share.
#pragma once

#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "app/app_context.h"
#include "tests/support/temp_drive.h"

// In place of QTEST_MAIN: no display, the program's fonts, and a profile of the test's own.
#define ZELVOR_WINDOW_TEST(Class)                             \
    int main(int argc, char** argv) {                         \
        Class test;                                           \
        return zelvor::test::RunWindowTest(test, argc, argv); \
    }

namespace zelvor::test {

int RunWindowTest(QObject& test, int argc, char** argv);

// What the application would own, with a temporary folder as drive C:.
struct TestApp {
    TempDrive drive{ZELVOR_PROGRAM_DIR};
    Texts texts;
    CGlobalData global;
    ResourceBundle bundle;
    AppContext context{texts, global, drive.file_system, bundle};
};

// The child with this object name. Ends the test when there is none.
template <typename T = QWidget>
T& Find(const QObject& parent, const QString& name) {
    T* child = parent.findChild<T*>(name);
    if (!child) qFatal("No widget is named %s", qPrintable(name));
    return *child;
}

// While one lives, it is the user of every message box and file dialog:
//
//     User user;
//     user.WillAnswer(QMessageBox::Yes);
//     Find<QPushButton>(dialog, "save").click();
//     QCOMPARE(user.TakeMessages(), QStringList{app.context.Text(TextId::AskCreateProject)});
class User : private QObject {
public:
    User();

    // Each call serves one question, in order. A question without an answer gets No; other messages get OK.
    void WillAnswer(QMessageBox::StandardButton button) { answers_.push_back(button); }
    // Each call serves one file dialog. A file dialog without a file is cancelled.
    void WillChoose(const std::filesystem::path& host_path) { files_.push_back(host_path); }
    // Runs `action`, which must close the dialog, when the next modal dialog of this class is shown.
    template <typename Dialog>
    void WillUse(std::function<void(Dialog&)> action) {
        uses_.push_back({[](QDialog& dialog) { return dynamic_cast<Dialog*>(&dialog) != nullptr; },
                         [action](QDialog& dialog) { action(static_cast<Dialog&>(dialog)); }});
    }

    // The texts of the message boxes since the last call.
    [[nodiscard]] QStringList TakeMessages() { return std::exchange(messages_, {}); }

    QString last_caption;
    QMessageBox::Icon last_icon = QMessageBox::NoIcon;

private:
    struct Use {
        std::function<bool(QDialog&)> fits;
        std::function<void(QDialog&)> action;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void Serve(QDialog& dialog);
    void Answer(QMessageBox& box);

    std::deque<QMessageBox::StandardButton> answers_;
    std::deque<std::filesystem::path> files_;
    std::deque<Use> uses_;
    QStringList messages_;
};

}  // namespace zelvor::test

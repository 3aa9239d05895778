/*
 * Stands in for the display and the user. RunWindowTest() prepares the environment and runs the
 * tests, while a User watches the application for modal dialogs and closes them with what a test
 * has queued.
 */
#include "tests/app/window_test.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>

#include "app/look.h"

namespace zelvor::test {
namespace {

template <typename T>
T TakeFirst(std::deque<T>& queue) {
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

int RunWindowTest(QObject& test, int argc, char** argv) {
    const TempFolder profile;
    qputenv("XDG_CONFIG_HOME", profile.Path().c_str());
    qputenv("XDG_RUNTIME_DIR", profile.Path().c_str());
    // Read while QApplication is built, so it has to be set before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetJapaneseLook(application);
    return QTest::qExec(&test, argc, argv);
}

User::User() { qApp->installEventFilter(this); }

bool User::eventFilter(QObject* watched, QEvent* event) {
    auto* dialog = event->type() == QEvent::Show ? qobject_cast<QDialog*>(watched) : nullptr;
    // The zero timer lets the show event finish first, so the dialog is not closed in the middle
    // of being shown.
    if (dialog && dialog->isModal()) QTimer::singleShot(0, dialog, [this, dialog] { Serve(*dialog); });
    return false;
}

void User::Serve(QDialog& dialog) {
    // Just the oldest use is tried: one that does not fit stays and holds back those behind it.
    if (!uses_.empty() && uses_.front().fits(dialog)) return TakeFirst(uses_).action(dialog);
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) return Answer(*box);
    if (!qobject_cast<QFileDialog*>(&dialog)) return;
    if (files_.empty()) return dialog.reject();
    Find<QLineEdit>(dialog, "fileNameEdit").setText(QString::fromStdString(TakeFirst(files_)));
    dialog.accept();
}

void User::Answer(QMessageBox& box) {
    messages_ << box.text();
    last_caption = box.windowTitle();
    last_icon = box.icon();
    if (box.buttons().size() == 1) return box.buttons().front()->click();
    box.button(answers_.empty() ? QMessageBox::No : TakeFirst(answers_))->click();
}

}  // namespace zelvor::test

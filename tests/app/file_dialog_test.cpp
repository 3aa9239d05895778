/*
 * Checks the two file choosers against choices and answers queued beforehand: opening must yield a
 * path that can be read even when its name does not fit the code page, and saving must complete
 * the name.
 */
#include "app/file_dialog.h"

#include "tests/app/window_test.h"

using namespace zelvor;
using namespace zelvor::test;

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void OpensANameOutsideTheCodePage() {
        TestApp app;
        User user;
        app.drive.Write("café.cxt", "text");
        user.WillChoose(app.drive / "café.cxt");
        const auto path = ChooseFileToOpen(nullptr, app.context, {.extension = "CXT"});
        QCOMPARE(app.context.files.ReadFile(path.value()).bytes, "text");
        // The one queued choice is used up, so this call must return no path.
        QVERIFY(!ChooseFileToOpen(nullptr, app.context, {.extension = "CXT"}));
    }

    void SavingAddsTheExtensionAndAsksBeforeReplacing() {
        TestApp app;
        User user;
        // Must exist first: the chosen "a" becomes "a.LOG", and the one question comes from
        // finding that file.
        app.drive.Write("a.LOG", "");
        user.WillChoose(app.drive / "a");
        user.WillAnswer(QMessageBox::Yes);
        QCOMPARE(ChooseFileToSave(nullptr, app.context, {.extension = "LOG"}), "C:\\a.LOG");
        QCOMPARE(user.TakeMessages().size(), 1);
    }
};

ZELVOR_WINDOW_TEST(FileDialogTest)
#include "file_dialog_test.moc"

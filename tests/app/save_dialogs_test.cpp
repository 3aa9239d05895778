/*
 * Works the project and CSV save dialogs by mouse, keyboard and text fields, and checks what they
 * show, which messages they give and what they leave on the disk. A Scene lays out a temporary
 * drive before it builds the dialog, and its helpers then act as the user. Answers have to be
 * queued in `user` before the step that raises the question, and a question without one gets No.
 * Said() and TakeMessages() empty the record of messages, so each check covers the time since the
 * one before.
 */
#include <QPushButton>
#include <filesystem>

#include "app/save/csv_save_dlg.h"
#include "app/save/tarn_proj_save_dlg.h"
#include "tests/app/window_test.h"
#include "tests/support/stored_project.h"
#include "workflow/folders/path_checks.h"

using namespace zelvor;
using namespace zelvor::test;
namespace fs = std::filesystem;

namespace {

// A dialog on the screen. C:\WORK holds the plain folders "alpha" and "Zeta", the project "Old" and a file;
// D: is C:\WORK\Zeta again, and E: has no disk.
template <typename Dialog>
struct Scene {
    // Prepare() runs while `dialog` is being initialised, so the folders and the drive map exist
    // before the dialog can read them.
    explicit Scene(const SaveTarget& target = {R"(C:\WORK)", "New", "Title"}) : dialog(Prepare(), target) {
        dialog.show();
        if (!QTest::qWaitForWindowActive(&dialog)) qFatal("The dialog does not get the focus");
    }

    const AppContext& Prepare() {
        WriteStoredProject(app.drive, "WORK/Old");
        app.drive.Write("WORK/note.txt", "");
        fs::create_directories(app.drive / "WORK/alpha");
        fs::create_directories(app.drive / "WORK/Zeta/inner");
        const std::string root = app.drive.Path();
        app.context.files = platform::FileSystem(
            platform::DriveMap::Parse("C=" + root + ";D=" + root + "/WORK/Zeta;E=" + root + "/no"));
        return app.context;
    }

    QLineEdit& Field(const char* name) { return Find<QLineEdit>(dialog, name); }
    void Click(const char* name) { Find<QAbstractButton>(dialog, name).click(); }
    // Keys go to whatever has the focus at that moment, so a run of presses follows the focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(dialog.focusWidget(), key, modifiers);
    }

    QStringList Column(int column = 0) {
        const QAbstractItemModel& model = *Find<QAbstractItemView>(dialog, "list").model();
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row) texts << model.index(row, column).data().toString();
        return texts;
    }

    void Pick(const QString& entry) {
        auto& list = Find<QAbstractItemView>(dialog, "list");
        const QPoint place = list.visualRect(list.model()->index(Column().indexOf(entry), 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place);
        picked = place;
    }

    // The second click falls on the point that Pick() kept, so it hits the same place even if the
    // first click changes the list.
    void DoubleClick(const QString& entry) {
        Pick(entry);
        QTest::mouseDClick(Find<QAbstractItemView>(dialog, "list").viewport(), Qt::LeftButton, {}, picked);
    }

    // The path is put in as text, not browsed to, so Save has to resolve it: "alpha" becomes
    // C:\WORK\alpha when C:\WORK is shown.
    void Save(const QString& path, const QString& name) {
        Field("path").setText(path);
        Field("name").setText(name);
        Click("save");
    }

    // Whether these messages, and no others, were shown since the last call.
    bool Said(std::initializer_list<TextId> ids, const QStringList& then = {}) {
        QStringList texts;
        for (const TextId id : ids) texts << app.context.Text(id);
        // The order counts too, with `ids` before `then`. The record is emptied even when the
        // comparison fails.
        return user.TakeMessages() == texts + then;
    }

    // The message for a folder that could not be created.
    [[nodiscard]] QString NotCreated(const std::string& folder) const {
        return app.context.Format(TextId::FolderNamed, app.context.texts[TextId::CreateFolderFailed], folder);
    }

    // Escape hides the dialog as well, so being hidden is not enough.
    bool Accepted() const { return !dialog.isVisible() && dialog.result() == QDialog::Accepted; }

    // Built in this order: Prepare() needs `app`, and `user` has to listen before the dialog can
    // show a message. Destruction runs in reverse, so the dialog goes before the context it was
    // given.
    TestApp app;
    User user;
    Dialog dialog;
    QPoint picked;
};

using ProjectScene = Scene<TarnProjSaveDlg>;
using CsvScene = Scene<CSVSaveDlg>;

}  // namespace

class SaveDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void StartsBesideAProjectAndDescribesIt() {
        // The folder given is itself a project, so the dialog opens in its parent.
        ProjectScene scene({R"(C:\WORK\Old)", "New", "Title"});
        QCOMPARE(scene.Field("path").text(), "C:\\WORK");
        // The rows sort without regard to case; by byte values "Old" and "Zeta" would stand before
        // "alpha". The plain file is left out.
        QCOMPARE(scene.Column(0), (QStringList{"..", "alpha", "Old", "Zeta"}));
        QCOMPARE(scene.Column(1), (QStringList{"", "", "JB3(R)", ""}));
        QCOMPARE(scene.Column(2), (QStringList{"", "", "16/12/31 23:59:05", ""}));
        QCOMPARE(scene.Column(3), (QStringList{"ディレクトリ", "ディレクトリ", "Line", "ディレクトリ"}));
    }

    void BrowsesWithTheMouse() {
        ProjectScene scene;
        scene.Pick("Old");
        QCOMPARE(scene.Field("name").text(), "Old");
        scene.DoubleClick("Zeta");
        QCOMPARE(scene.Field("name").text(), "");
        QCOMPARE(scene.Field("path").text(), "C:\\WORK\\Zeta");

        scene.Field("name").setText("Typed");
        // Two steps lead from C:\WORK\Zeta to C:\, and the third must leave the path there. The
        // root has no ".." row.
        for (int i = 0; i < 3; ++i) scene.Click("up");
        QCOMPARE(scene.Field("path").text(), "C:\\");
        QCOMPARE(scene.Field("name").text(), "");
        QCOMPARE(scene.Column(), QStringList{"WORK"});
    }

    void BrowsesWithTheKeyboard() {
        ProjectScene scene;
        // Nine presses make one full round and end on the name field, where the focus began, so
        // the second round starts from the same place.
        const auto tab_round = [&] {
            QStringList names;
            for (int i = 0; i < 9; ++i) {
                scene.Press(Qt::Key_Tab);
                names << scene.dialog.focusWidget()->objectName();
            }
            return names.join(' ');
        };
        QCOMPARE(tab_round(), "title save cancel drives as_list as_report list path name");
        scene.Click("as_report");
        QCOMPARE(tab_round(), "title save cancel drives as_list as_report report path name");

        for (int i = 0; i < 2; ++i) scene.Press(Qt::Key_Tab, Qt::ShiftModifier);
        scene.Press(Qt::Key_Return);  // nothing is selected, and it is not Save
        // The first Down selects "..", the second "alpha", and Return enters it. Inside alpha one
        // Down reaches "..", which leads back.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) scene.Press(key);
        QCOMPARE(scene.Field("path").text(), "C:\\WORK\\alpha");
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) scene.Press(key);
        QCOMPARE(scene.Field("path").text(), "C:\\WORK");
        QVERIFY(scene.Said({}));

        scene.Field("title").setText("Edited");
        scene.Press(Qt::Key_Escape);
        QVERIFY(!scene.dialog.isVisible() && !scene.Accepted());
        QCOMPARE(scene.dialog.Target().title, "Title");
    }

    void ChangesTheDriveUnlessItIsNotReady() {
        ProjectScene scene;
        auto& drives = Find<QComboBox>(scene.dialog, "drives");
        drives.setFocus();
        // No drive answers to Q, so leaving the box must keep C: chosen.
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_Tab}) scene.Press(key);
        QCOMPARE(drives.currentText(), "[-c-]");

        drives.setFocus();
        scene.Press(Qt::Key_Down);
        QCOMPARE(scene.Field("path").text(), "D:\\");
        QCOMPARE(scene.Column(), QStringList{"inner"});
        QCOMPARE(scene.Field("title").text(), "");

        // Retry tries E: again and brings the same message a second time; Cancel then puts the box
        // back to D:.
        scene.user.WillAnswer(QMessageBox::Retry);
        scene.user.WillAnswer(QMessageBox::Cancel);
        scene.Press(Qt::Key_Down);
        QVERIFY(scene.Said({TextId::DriveNotReady, TextId::DriveNotReady}));
        QCOMPARE(drives.currentText(), "[-d-]");

        // C: comes back with the folder it had before, not with its root.
        scene.Press(Qt::Key_Up);
        QCOMPARE(scene.Field("path").text(), "C:\\WORK");
    }

    void DoesNotEnterAFolderBeyondTheLimit() {
        CsvScene scene;
        // Without the backslash between them, 7 + 143 = 150 characters fit and 7 + 144 = 151 do
        // not.
        const QString fits(143, 'a');  // with the seven characters of C:\WORK
        for (const QString& name : {fits, fits + 'a'}) {
            fs::create_directory(scene.app.drive / "WORK" / name.toStdString());
        }
        // The long folders were made after the dialog had read C:\WORK, so going into alpha and up
        // again has the list read anew.
        scene.DoubleClick("alpha");
        scene.Click("up");
        Find<QAbstractItemView>(scene.dialog, "list").setFocus();
        // The rows begin with "..", the 143 letters and the 144 letters, so three Downs stand on
        // the folder that is too long, and one Up on the one that fits.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) scene.Press(key);
        QVERIFY(scene.Said({TextId::FolderPathTooLong}));
        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Return}) scene.Press(key);
        QCOMPARE(scene.Field("path").text(), "C:\\WORK\\" + fits);
    }

    // The title holds 32 bytes. A text that the user types or pastes stays whole, and Save refuses it as it refuses
    // a wrong name, where the field used to drop what did not fit.
    void ATextTooLongForItsFieldIsRefusedWhole() {
        // In CP932 表 takes two bytes, so this title has 1 + 16 * 2 = 33. A title that the dialog
        // is given is cut at a whole character: 15 of them make 31 bytes, and the 32nd stays free.
        // Typing "bc" then makes 33 again.
        ProjectScene scene({"", "New", ToCp932("a" + QString(16, u'表'))});
        QCOMPARE(scene.Field("title").text(), "a" + QString(15, u'表'));
        QTest::keyClicks(&scene.Field("title"), "bc");
        const QString typed = "a" + QString(15, u'表') + "bc";
        QCOMPARE(scene.Field("title").text(), typed);
        scene.Click("save");
        QCOMPARE(scene.user.TakeMessages(),
                 QStringList{scene.app.context.Format(TextId::TextTooLongInBytes, ToCp932(typed), 32)});
        QVERIFY(scene.dialog.isVisible() && scene.dialog.focusWidget() == &scene.Field("title"));

        // With a title that fits, the name is the field left to refuse. Its letters take one byte
        // each, so it is one byte over.
        scene.Field("title").setText("fits");
        const QString name(kMaxTargetNameLength + 1, u'n');
        scene.Save("C:\\WORK", name);
        QCOMPARE(scene.user.TakeMessages(), QStringList{scene.app.context.Format(TextId::TextTooLongInBytes,
                                                                                 ToCp932(name), kMaxTargetNameLength)});
        QVERIFY(scene.dialog.isVisible() && scene.Field("name").text() == name);
    }

    void CreatesAProjectAfterAsking() {
        ProjectScene scene;
        scene.Save("alpha", "New");
        // No answer is queued, so the question gets No and nothing may be created yet.
        QVERIFY(scene.Said({TextId::AskCreateProject}));
        QCOMPARE(scene.Field("path").text(), "C:\\WORK\\alpha");
        QVERIFY(scene.dialog.isVisible() && fs::is_empty(scene.app.drive / "WORK/alpha"));

        scene.user.WillAnswer(QMessageBox::Yes);
        scene.Field("title").setText("見出し");
        scene.Press(Qt::Key_Return);
        QVERIFY(scene.Accepted());
        QCOMPARE(scene.dialog.Target().folder, "C:\\WORK\\alpha");
        QCOMPARE(scene.dialog.Target().name, "New");
        QCOMPARE(ToQString(scene.dialog.Target().title), "見出し");
        QVERIFY(fs::is_directory(scene.app.drive / "WORK/alpha/New/Resource/Others"));
    }

    void CompletesAPlainFolderGivenByItsHostPath() {
        ProjectScene scene;
        scene.app.drive.Write("café/Plain/kept.txt", "kept");
        // The folder on the disk is "Plain", the name typed "plain". It has to be found in spite
        // of the case, get the missing subfolders and keep its file, without a question.
        scene.Save(QString::fromStdString(scene.app.drive / "café"), "plain");
        QVERIFY(scene.Said({}) && scene.Accepted());
        QVERIFY(fs::is_directory(scene.app.drive / "café/Plain/Resource/POU/Body"));
        QCOMPARE(scene.app.drive.Read("café/Plain/kept.txt"), "kept");
    }

    void ReplacesAProjectOnlyWhenItIsFreeAndTheUserAgrees() {
        ProjectScene scene;
        // Taken before TarnDupFile is written, to show later that neither the refusals nor the
        // consent changed the project.
        const auto files = scene.app.drive.Files();
        scene.app.drive.Write("WORK/Old/TarnDupFile", "");
        scene.DoubleClick("Old");
        QVERIFY(scene.Said({TextId::ProjectInUse}));

        // The file has to go before a folder of the same name can be made. With the folder there
        // the project counts as not writable, no longer as in use.
        fs::remove(scene.app.drive / "WORK/Old/TarnDupFile");
        fs::create_directory(scene.app.drive / "WORK/Old/TarnDupFile");
        scene.Click("save");
        QVERIFY(scene.Said({TextId::ProjectNotWritable}));

        fs::remove(scene.app.drive / "WORK/Old/TarnDupFile");
        scene.Click("save");
        QVERIFY(scene.Said({TextId::AskReplaceProject}));
        QVERIFY(scene.dialog.isVisible() && scene.app.drive.Files() == files);

        // The project that replaces it is written beside it, after the dialog.
        scene.user.WillAnswer(QMessageBox::Yes);
        scene.Click("save");
        QVERIFY(scene.Accepted());
        QCOMPARE(scene.app.drive.Files(), files);
    }

    void TakesOnlyAFolderThatItCanEnter() {
        // A folder of another user's that this one may not enter is no place for the files, though it exists.
        const auto lock = [](const TempFolder& drive) {
            using enum fs::perms;
            // The ordinary user has to get through the drive's own folder, or the refusal would
            // come from there and prove nothing about "locked".
            fs::permissions(drive.Path(), owner_all | group_read | group_exec | others_read | others_exec);
            fs::create_directory(drive / "WORK/locked");
            // Without the execute right nobody but root can enter the folder.
            fs::permissions(drive / "WORK/locked", owner_read | owner_write);
        };
        {
            CsvScene scene;
            lock(scene.app.drive);
            // Comes after lock(), which needs the rights the test began with. Being declared after
            // `scene`, it also ends before it.
            const AsOrdinaryUser ordinary;
            scene.Save("C:\\WORK", "locked");
            QVERIFY(scene.Said({}, {scene.NotCreated("C:\\WORK\\locked")}) && scene.dialog.isVisible());
        }
        ProjectScene scene;
        lock(scene.app.drive);
        const AsOrdinaryUser ordinary;
        scene.user.WillAnswer(QMessageBox::Yes);
        scene.Save("C:\\WORK", "locked");
        // The folder "locked" exists, so here the first thing to fail is the subfolder, while the
        // CSV dialog names "locked" itself.
        QVERIFY(scene.Said({TextId::AskCreateProject}, {scene.NotCreated("C:\\WORK\\locked\\Resource")}) &&
                scene.dialog.isVisible());
    }

    void ARefusalKeepsTheDialogOpenAndTheDiskAsItWas() {
        ProjectScene scene;
        const auto files = scene.app.drive.Files();
        scene.Save("C:\\WORK", "con");
        QVERIFY(scene.Said({TextId::NameReserved}));
        QCOMPARE(scene.user.last_icon, QMessageBox::Warning);
        // This path lies inside a project too, but the name is judged first. The trailing space
        // does not hide the period before it.
        scene.Save("C:\\WORK\\Old", ". ");
        QVERIFY(scene.Said({TextId::NameEndsWithPeriod}));
        QCOMPARE(scene.user.last_icon, QMessageBox::Information);
        scene.Save("C:\\WORK\\Old", "New");
        QVERIFY(scene.Said({TextId::ProjectInsideProject}));
        scene.user.WillAnswer(QMessageBox::Yes);
        // C:\missing does not exist and is not created along the way, so the project folder fails
        // even after Yes.
        scene.Save("C:\\missing", "New");
        QVERIFY(scene.Said({TextId::AskCreateProject}, {scene.NotCreated("C:\\missing\\New")}));
        QVERIFY(scene.dialog.isVisible() && scene.app.drive.Files() == files);
    }

    void CsvCreatesOneLevelWithoutAsking() {
        CsvScene scene;
        // The click puts ".." in the name field, and Save refuses it for its last period.
        scene.Pick("..");
        scene.Click("save");
        QVERIFY(scene.Said({TextId::NameEndsWithPeriod}));
        scene.Save("C:\\missing", "New");
        QVERIFY(scene.Said({}, {scene.NotCreated("C:\\missing\\New")}) && scene.dialog.isVisible());
        // The project dialog refuses this same place with ProjectInsideProject, but CSV files may
        // go there.
        scene.Save("C:\\WORK\\Old", "New");
        QVERIFY(scene.Said({}) && scene.Accepted());
        QVERIFY(fs::is_empty(scene.app.drive / "WORK/Old/New"));
    }

    void CsvAsksBeforeReplacingAnyOfItsFiles() {
        // One existing file is enough for the question, even an empty one, and "gcomment.csv"
        // counts although it is in small letters.
        for (const std::string file : {"Ladder.CSV", "gcomment.csv", "LComment.CSV"}) {
            CsvScene scene;
            scene.app.drive.Write("WORK/alpha/" + file, "");
            scene.Pick("alpha");
            scene.Click("save");
            QVERIFY(scene.Said({TextId::AskOverwriteCsv}) && scene.dialog.isVisible());

            scene.Pick("Zeta");  // after No, the list still stands for the folder it shows
            QCOMPARE(scene.Field("path").text(), "C:\\WORK");
            scene.user.WillAnswer(QMessageBox::Yes);
            scene.Pick("alpha");
            scene.Click("save");
            QVERIFY(scene.Accepted());
        }
    }
};

ZELVOR_WINDOW_TEST(SaveDialogsTest)
#include "save_dialogs_test.moc"

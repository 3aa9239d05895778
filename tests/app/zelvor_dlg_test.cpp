/*
 * Runs the main dialog as a user would: opens sources, converts, saves, loads status logs, asks
 * for help and closes. MainWindow holds the application, the conversion engine, the dialog and the
 * `user` that serves the modal dialogs. A modal dialog runs inside the click that opens it, so
 * answers, files and uses are queued before that click. State() sums the window up in one string,
 * to be compared with kSourceRead or kResultPresent. The windows of one run share a profile, so a
 * window can read what an earlier one stored.
 */
#include "app/zelvor_dlg.h"

#include <QFileDialog>
#include <QScrollBar>
#include <ctime>

#include "app/parameters/param_dialog.h"
#include "app/save/csv_save_dlg.h"
#include "app/save/tarn_proj_save_dlg.h"
#include "converters/instructions/instruction_set.h"
#include "tests/app/window_test.h"

using namespace zelvor;
using namespace zelvor::test;

namespace {

const std::filesystem::path kLifter = ZELVOR_SOURCE_DIR "/examples/lifter_cj1m.cxt";
const std::filesystem::path kConveyor = ZELVOR_SOURCE_DIR "/examples/conveyor_c1000h.cxt";
const std::filesystem::path kMixer = ZELVOR_SOURCE_DIR "/examples/mixer_c200hx.cxt";

// The main dialog, shown, and what a user does with it.
struct MainWindow {
    explicit MainWindow(const std::filesystem::path& program_folder = ZELVOR_PROGRAM_DIR)
        : app{.drive = TempDrive(program_folder)} {
        dialog.show();
    }

    void Click(const char* button) { Find<QPushButton>(dialog, button).click(); }

    void Open(const char* button, const std::filesystem::path& file) {
        user.WillChoose(file);
        Click(button);
    }

    void LoadStatus(const std::string& lines) {
        // The log is CP932 with CRLF line ends, and a heading comes before the lines of the test.
        app.drive.Write("s.log", cp932::FromUtf8("*** SYSMAC C/VARNIK J Program Converter ***\r\n" + lines));
        Open("load_status", app.drive / "s.log");
    }

    void PressOnTarget(Qt::Key key) { QTest::keyClick(&Find(dialog, "target"), key); }

    // The address of the help page that a key opens on a line of the status list.
    QString HelpOf(int row, Qt::Key key = Qt::Key_Return) {
        QCoreApplication::processEvents();
        status.setFocus();
        status.setCurrentIndex(status.model()->index(row, 0));
        QTest::keyClick(&status, key);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!dynamic_cast<HelpViewer*>(window) || !window->isVisible()) continue;
            // Hidden again, or the next call would find this viewer and report the old page. An
            // address that ends in "/help/2/2-015.htm#no1000" gives "2/2-015.htm#no1000".
            window->hide();
            return window->findChild<QTextBrowser*>()->source().toString().section("/help/", -1);
        }
        return {};
    }

    // The enabled ones of the four commands that change, and the lists that have lines.
    QString State() {
        QCoreApplication::processEvents();
        QStringList names;
        // The names come out in this order, so kSourceRead and kResultPresent have to keep it.
        for (const char* name : {"parameters", "convert", "save_project", "save_status"}) {
            if (Find(dialog, name).isEnabled()) names << name;
        }
        for (const char* name : {"reading_status", "conversion_status"}) {
            if (Find<QListView>(dialog, name).model()->rowCount() > 0) names << name;
        }
        return names.join(' ');
    }

    QString Field(const char* name) { return Find<QLineEdit>(dialog, name).text(); }

    // Built in this order: the engine and the dialog take parts of `app`, `user` listens before
    // the dialog can ask, and `status` is looked up among the dialog's children.
    TestApp app;
    User user;
    CCtoJConv engine{app.global, app.texts, AllInstructions()};
    CZelvorDlg dialog{app.context, engine};
    QListView& status = Find<QListView>(dialog, "conversion_status");
};

constexpr char kSourceRead[] = "parameters convert reading_status";
constexpr char kResultPresent[] = "parameters convert save_project save_status reading_status conversion_status";

}  // namespace

class ZelvorDlgTest : public QObject {
    Q_OBJECT

private slots:
    void FitsALowScreen() {
        MainWindow window;
        for (const int height : {600, 480}) {
            QDialog dialog;
            // The controls have to bring an empty dialog to exactly the height given; `window` is
            // there for its context.
            MainControls(dialog, window.app.context).FitInto(dialog, height);
            QCOMPARE(dialog.height(), height);
        }
    }

    // Its size is fixed, so the window manager is offered no maximize button.
    void HasAFixedSizeAndNoMaximizeButton() {
        MainWindow window;
        QCOMPARE(window.dialog.minimumSize(), window.dialog.maximumSize());
        const Qt::WindowFlags flags = window.dialog.windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    }

    void ReadingAndConvertingEnableTheCommands() {
        MainWindow window;
        QCOMPARE(window.State(), "");
        window.Open("browse", kLifter);
        QCOMPARE(window.State(), kSourceRead);
        QCOMPARE(window.Field("source_model"), "CJ1M");
        QCOMPARE(window.Field("project_name"), "パレットリフタ");
        window.Click("convert");
        QCOMPARE(window.State(), kResultPresent);

        window.Click("browse");  // Both dialogs are cancelled.
        window.Click("load_status");
        QCOMPARE(window.State(), kResultPresent);

        // Another source drops the earlier result, though no Yes is queued.
        window.Open("browse", kConveyor);
        QCOMPARE(window.State(), kSourceRead);
        QVERIFY(!QApplication::overrideCursor());
    }

    void ASourceThatFailsDisablesEverything() {
        MainWindow window;
        window.app.drive.Write("other.cxt", "PLC:=\r\nConfig:=\"DEV:CQM1;\";\r\n");
        // The missing file leaves no line at all, while the second one exists and leaves lines in
        // the reading status.
        for (const auto& [name, state] : {std::pair{"missing.cxt", ""}, {"other.cxt", "reading_status"}}) {
            // Each round starts from a finished conversion, so that there is something to disable.
            window.Open("browse", kLifter);
            window.Click("convert");
            window.Open("browse", window.app.drive / name);
            QCOMPARE(window.State(), state);
            // The path of the failed file stays in its field, but the project name of the source
            // before it must go.
            QCOMPARE(window.Field("source_path"), QString("C:\\") + name);
            QCOMPARE(window.Field("project_name"), "");
        }
    }

    void AProgramThatDoesNotFitCannotBeSaved() {
        MainWindow window;
        std::string source = platform::ReadHostFile(kLifter).bytes;
        // Each pass puts one more instruction before the same place, 9,000 in the end. The target
        // chosen at the start has room for them.
        for (int i = 0; i < 9'000; ++i) source.insert(source.find("AND P_1s\n"), "AND 0.00\n");
        window.app.drive.Write("long.cxt", source);
        window.Open("browse", window.app.drive / "long.cxt");
        window.Click("convert");
        QCOMPARE(window.State(), kResultPresent);

        // The change of target drops the first result, which needs the Yes. 9,000 instructions are
        // more than 8,157 steps, so the new status can be saved but the project cannot.
        window.user.WillAnswer(QMessageBox::Yes);
        window.PressOnTarget(Qt::Key_Home);  // JA1S: 8,157 steps
        window.Click("convert");
        QCOMPARE(window.State(), "parameters convert save_status reading_status conversion_status");
    }

    void AnotherTargetDiscardsTheResultOnlyWithConsent() {
        MainWindow window;
        // There is no result to lose yet, so the target changes without a question.
        window.PressOnTarget(Qt::Key_Up);
        QCOMPARE(window.app.global.TargetCpu().name, "JA2");
        window.PressOnTarget(Qt::Key_Down);
        QCOMPARE(window.user.TakeMessages(), QStringList());

        window.Open("browse", kLifter);
        window.Click("convert");
        window.PressOnTarget(Qt::Key_Down);
        // Reading and converting leave messages too, so the last one is compared. It got No: the
        // box and the global target both have to return to JB3(R).
        QVERIFY(window.user.TakeMessages().endsWith(window.app.context.Text(TextId::ConfirmTargetChange)));
        QCOMPARE(Find<QComboBox>(window.dialog, "target").currentText(), "JB3(R)");
        QCOMPARE(window.app.global.TargetCpu().name, "JB3(R)");
        QCOMPARE(window.State(), kResultPresent);

        window.user.WillAnswer(QMessageBox::Yes);
        window.PressOnTarget(Qt::Key_Down);
        QCOMPARE(window.app.global.TargetCpu().name, "JB4R");
        QCOMPARE(window.State(), kSourceRead);
    }

    // A small CPU has no PSTOP, and writes OUT in its place; a target passed on the way to another changes nothing.
    void ASmallTargetWritesOutOnlyWhileItIsChosen() {
        MainWindow window;
        window.Open("browse", kMixer);
        const auto convert = [&] {
            window.Click("convert");
            QStringList lines;
            for (int row = 0; row < window.status.model()->rowCount(); ++row) {
                lines << window.status.model()->index(row, 0).data().toString();
            }
            return lines;
        };
        const auto modes = [&] {
            QString shown;
            // Notes how the two choices stand and rejects the dialog, so that looking changes no
            // parameter.
            window.user.WillUse<CParamDlg>([&](CParamDlg& dialog) {
                const auto& pstop = Find<QAbstractButton>(dialog, "pstop");
                shown = QString("%1%2 %3").arg(pstop.isEnabled() ? "" : "disabled ", pstop.isChecked() ? "pstop" : "",
                                               Find<QAbstractButton>(dialog, "out").isChecked() ? "out" : "");
                dialog.reject();
            });
            window.Click("parameters");
            // Empty parts leave spare spaces: "disabled ", "" and "out" give two spaces in the
            // middle, which shrink to "disabled out".
            return shown.simplified();
        };
        const QStringList with_pstop = convert();
        window.user.WillAnswer(QMessageBox::Yes);
        window.PressOnTarget(Qt::Key_Home);
        QCOMPARE(window.app.global.TargetCpu().name, "JA1S");
        QCOMPARE(modes(), "disabled out");
        const QStringList with_out = convert();
        QVERIFY(with_out != with_pstop);
        // One Yes is enough for six key presses: the first change drops the result, and after that
        // there is none to ask about.
        window.user.WillAnswer(QMessageBox::Yes);
        window.PressOnTarget(Qt::Key_End);
        window.PressOnTarget(Qt::Key_Up);
        window.PressOnTarget(Qt::Key_Up);
        window.PressOnTarget(Qt::Key_Up);
        window.PressOnTarget(Qt::Key_Up);
        window.PressOnTarget(Qt::Key_Up);
        QCOMPARE(window.app.global.TargetCpu().name, "JB3(R)");
        QCOMPARE(modes(), "pstop");
        QCOMPARE(convert(), with_pstop);
    }

    void NothingConvertsWhileASubstituteDoesNotFitTheTarget() {
        MainWindow window;
        window.Open("browse", kLifter);
        // Set directly, past the parameter dialog. Both lie beyond JA1S: L5000 is over L2038, and
        // W400 is over W3C0, as W counts in hexadecimal and 0x400 = 1024 against 0x3C0 = 960.
        window.app.global.Params.flag_substitute = {Device::L, 5000};
        window.app.global.Params.set_values = {Device::W, 0x400};
        QCOMPARE(window.user.TakeMessages().size(), 1);  // the source was read
        const QStringList no_room = {
            "変換先PCタイプ JA1S では以下の代替デバイスを使用できません。\n"
            "変換パラメータの設定で変更してから、変換を実行してください。\n\n"
            "フラグ代替デバイス L5000：有効なデバイス範囲はL0～L2038までです。\n"
            "TIM/CNT外部設定代替デバイス W400：有効なデバイス範囲はW0～W3C0までです。"};
        // The message does not hold the target back: JA1S is chosen all the same. The convert
        // command then repeats the message and converts nothing.
        window.PressOnTarget(Qt::Key_Home);
        QCOMPARE(window.app.global.TargetCpu().name, "JA1S");
        QCOMPARE(window.user.TakeMessages(), no_room);
        window.Click("convert");
        QCOMPARE(window.user.TakeMessages(), no_room);
        QCOMPARE(window.State(), kSourceRead);

        // The parameter dialog opens where the first is to be changed.
        QString opened_on;
        window.user.WillUse<CParamDlg>([&](CParamDlg& dialog) {
            // The focus widget of the current page shows both which tab was opened and which field
            // is to be changed.
            opened_on = Find<QTabWidget>(dialog, "tabs").currentWidget()->focusWidget()->objectName();
            dialog.reject();
        });
        window.Click("parameters");
        QCOMPARE(opened_on, "flags");

        // The last target has room for both devices, so no message comes and the conversion runs
        // with the same parameters.
        window.PressOnTarget(Qt::Key_End);
        QCOMPARE(window.user.TakeMessages(), QStringList());
        window.Click("convert");
        QCOMPARE(window.State(), kResultPresent);
    }

    void TheButtonsOpenTheirDialogs() {
        MainWindow window;
        window.Open("browse", kLifter);
        window.Click("convert");
        QStringList seen;
        window.user.WillUse<CParamDlg>([&](CParamDlg& dialog) {
            seen << "parameters";
            dialog.reject();
        });
        // Uses are served oldest first, so they are queued in the order in which the dialogs
        // appear. The name stays as the dialog proposes it, lifter_cj1m after the source file.
        window.user.WillUse<TarnProjSaveDlg>([](TarnProjSaveDlg& dialog) {
            Find<QLineEdit>(dialog, "path").setText("C:\\");
            dialog.accept();
        });
        // Answers the question about creating the project, which comes while accept() runs.
        window.user.WillAnswer(QMessageBox::Yes);
        window.user.WillUse<CMsgDlgOK>([&](CMsgDlgOK& dialog) {
            seen << "saved";
            dialog.reject();
        });
        window.Click("parameters");
        window.Click("save_project");
        QCOMPARE(seen, QStringList({"parameters", "saved"}));
        QVERIFY(window.app.context.files.Exists("C:\\lifter_cj1m\\Project.inf"));
        // A new window reads the folder back from the shared profile.
        QCOMPARE(MainWindow().dialog.RememberedFolder(), "C:\\");
    }

    // From the save button and from the convert command alike: a project that could not be written is not called
    // saved, also when the CSV files were.
    void OnlyAWholeProjectIsCalledSaved() {
        for (const bool by_convert : {false, true}) {
            MainWindow window;
            window.Open("browse", kLifter);
            window.Click("convert");
            // Makes a folder called Project.inf where the project's file has to go, so that
            // writing the project fails.
            window.app.drive.Write("lifter_cj1m/Project.inf/in_the_way", "");
            std::ignore = window.user.TakeMessages();
            QStringList seen;
            if (by_convert) window.user.WillAnswer(QMessageBox::Yes);
            window.user.WillUse<TarnProjSaveDlg>([&](TarnProjSaveDlg& dialog) {
                Find<QLineEdit>(dialog, "path").setText("C:\\");
                dialog.accept();
            });
            window.user.WillAnswer(QMessageBox::Yes);
            window.user.WillUse<CSVSaveDlg>([&](CSVSaveDlg& dialog) {
                seen << Find<QLineEdit>(dialog, "name").text();
                Find<QLineEdit>(dialog, "path").setText("C:\\");
                Find<QLineEdit>(dialog, "name").setText("csv");
                dialog.accept();
            });
            // The two commands report success through different dialogs, and neither may appear.
            // `seen` then holds the name that the CSV dialog proposed and nothing else.
            const auto saved = [&](QDialog& dialog) {
                seen << "saved";
                dialog.reject();
            };
            by_convert ? window.user.WillUse<CMsgDlg>(saved) : window.user.WillUse<CMsgDlgOK>(saved);
            window.Click(by_convert ? "convert" : "save_project");
            QCOMPARE(seen, QStringList({"lifter_cj1m"}));
            QVERIFY(window.app.drive.Read("csv/Ladder.CSV").size() > 2);
            const QStringList messages = window.user.TakeMessages();
            // The convert command has one message more, ahead of the others. Counting from the end
            // suits both: the failed project is third from last and the notice about the CSV files
            // last.
            QCOMPARE(messages.size(), by_convert ? 4 : 3);
            QVERIFY(messages.at(messages.size() - 3).startsWith(window.app.context.Text(TextId::FileFolderInPlace)));
            QCOMPARE(messages.back(), window.app.context.Text(TextId::CsvSavedWithoutProject));
        }
    }

    void ALoadedStatusCanBeSavedAndScrolledToItsWidestLine() {
        MainWindow window;
        // The PCTYPE line is not shown as a line of the status, so there is nothing to save.
        window.LoadStatus("PCTYPE=0\r\n");
        QCOMPARE(window.State(), "");
        window.LoadStatus("short\r\n" + std::string(250, 'x') + "\r\nshort\r\n");
        QCOMPARE(window.State(), "save_status conversion_status");
        const int width = window.status.fontMetrics().horizontalAdvance(QString(250, 'x'));
        // The scroll range may follow after the load, hence the wait. Range and visible part
        // together have to cover the 250 letters, and a shorter status has to bring the range back
        // to 0.
        QTRY_VERIFY(window.status.horizontalScrollBar()->maximum() + window.status.viewport()->width() > width);
        window.LoadStatus("short\r\n");
        QTRY_COMPARE(window.status.horizontalScrollBar()->maximum(), 0);
    }

    void EnterAndEscOpenTheHelpOfALine() {
        const std::string lines =
            "    1:エラーNo. 61 , 1 -> 2 ,\r\n    1:警告2 No.1000 , 3 -> 4 ,\r\n    2:エラーNo.999 , 5 -> 6 ,\r\n"
            "エラー合計 2\r\n\r\n";
        MainWindow window;
        QCOMPARE(window.HelpOf(0), "");
        window.LoadStatus("PCTYPE=1\r\n" + lines);
        // PCTYPE and the kind of message choose the manual together. For lines that begin with
        // "1:", PCTYPE=1 leads the error to 3/ and the warning to 2/, and PCTYPE=0 the other way
        // round. The number before the colon counts too: with "2:" and PCTYPE=0, warning 1000 is
        // in 2/2-015.htm.
        QVERIFY(window.HelpOf(0).startsWith("3/3-"));
        QCOMPARE(window.HelpOf(1, Qt::Key_Escape), "2/2-015.htm#no1000");
        // Error 999, the total and the empty line have no page, and asking for one must not bring
        // a message.
        for (const int row : {2, 3, 4}) QCOMPARE(window.HelpOf(row), "");
        QCOMPARE(window.user.TakeMessages(), QStringList());

        window.Open("browse", kLifter);
        window.LoadStatus("PCTYPE=0\r\n" + lines);
        QVERIFY(window.HelpOf(0).startsWith("2/2-"));
        QCOMPARE(window.HelpOf(1), "3/3-024.htm#no1000");
        // Escape closes a QDialog by default, but on the list it has to open the help and leave
        // the window open.
        QVERIFY(window.dialog.isVisible());
    }

    void MissingHelpNamesTheFileItLooksFor() {
        const TempFolder no_help;
        MainWindow window(no_help.Path());
        const auto message = [&](const char* file) {
            // The message names the file by its path on the program's drives, not by its host
            // path.
            const std::string path = window.app.drive.file_system.FromHost(no_help.Path() / "help" / file);
            return QString("ヘルプファイル(%1)を開くことができません。").arg(ToQString(path));
        };
        window.dialog.findChild<QMenu*>()->actions().front()->trigger();
        QCOMPARE(window.user.TakeMessages(), {message("1.html")});
        window.LoadStatus("PCTYPE=0\r\n    2:警告2 No.1000 , 3 -> 4 ,\r\n");
        QCOMPARE(window.HelpOf(0), "");
        // The page is named without its anchor: 2/2-015.htm, not 2/2-015.htm#no1000.
        QCOMPARE(window.user.TakeMessages(), {message("2/2-015.htm")});
    }

    void ClosingAsksAndKeepsAPositionThatIsOnTheScreen() {
        const QPoint centred = MainWindow().dialog.pos();
        // Each pair is where a window is closed and where the next one opens. (0, 20) is kept; (0,
        // 0) is not restored, nor is 9,000, which lies off the screen.
        const std::pair<QPoint, QPoint> cases[] = {{{0, 20}, {0, 20}}, {{0, 0}, centred}, {{9'000, 20}, centred}};
        for (const auto& [closed_at, opens_at] : cases) {
            {
                MainWindow window;
                window.dialog.move(closed_at);
                // The button and close() both ask and get No; the second close() gets Yes, which
                // makes three questions.
                window.Click("exit");
                QVERIFY(!window.dialog.close());
                QVERIFY(window.dialog.isVisible());
                window.user.WillAnswer(QMessageBox::Yes);
                QVERIFY(window.dialog.close());
                QCOMPARE(window.user.TakeMessages(), QStringList(3, window.app.context.Text(TextId::ConfirmExit)));
            }
            // The block above has destroyed the window before it, so this one starts from what the
            // profile holds.
            QCOMPARE(MainWindow().dialog.pos(), opens_at);
        }
    }

    void TheSplashStaysTwoSecondsWithoutSpinning() {
        const TestApp app;
        CSplashWnd splash(app.context);
        // Set 100 ms short of two seconds, so that a wait that ends slightly early still passes.
        const QDeadlineTimer nearly_two_seconds(1'900);
        // std::clock() counts processor time, which hardly moves while the program sleeps. A loop
        // that spun for two seconds would use more than the one second allowed.
        const std::clock_t processor_time = std::clock();
        splash.ShowSplashScreen();
        QVERIFY(nearly_two_seconds.hasExpired());
        QVERIFY(std::clock() - processor_time < CLOCKS_PER_SEC);
    }

    void TheSourceFilterMatchesInEitherCase() {
        MainWindow window;
        for (const char* name : {"a.cxt", "b.CXT", "c.txt"}) window.app.drive.Write(name, "");
        bool lists_both = false;
        window.user.WillUse<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setDirectory(window.app.drive.Path().c_str());
            const auto& list = Find<QListView>(dialog, "listView");
            // The file dialog fills its model in the background, so the test waits up to 30
            // seconds for two rows, a.cxt and b.CXT. With c.txt there would be three.
            lists_both = QTest::qWaitFor([&] { return list.model()->rowCount(list.rootIndex()) == 2; }, 30'000);
            dialog.reject();
        });
        window.Click("browse");
        QVERIFY(lists_both);
    }
};

ZELVOR_WINDOW_TEST(ZelvorDlgTest)
#include "zelvor_dlg_test.moc"

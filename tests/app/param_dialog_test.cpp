/*
 * Operates the conversion parameter dialog by keyboard and mouse and compares what it shows, what
 * it reports and what it puts in force. The Dialog fixture sets up an app, opens the window on a
 * chosen tab and offers the user's actions; after a key press or a click it waits until the window
 * is active again. Edits stay in the fields until OK, whereas saving and loading take effect at
 * once. A refused value keeps its text and the focus, which the tests check together with the
 * message.
 */
#include "app/parameters/param_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <functional>

#include "tests/app/window_test.h"

using namespace zelvor;
using namespace zelvor::test;

namespace {

// The first three are the tabs' indexes, used for tabRect and compared with currentIndex.
// kAsOpened is no tab: it leaves the dialog on the page that it chose itself.
enum Tab { kIoTab, kErrorTab, kSubstituteTab, kAsOpened };

using Change = std::function<void(ConversionParameters&)>;

// The open dialog, for a source with a 16-point input unit in its first slot.
struct Dialog {
    // Key presses go to the focus widget of an active window, so the constructor waits for
    // activation before it touches a tab.
    explicit Dialog(const char* source, Tab tab, int16_t mc_contacts = 10, const char* target = "JB3(R)",
                    const Change& change = {})
        : window(nullptr, Prepare(source, mc_contacts, target, change), in_force.io.unit_codes, "C:\\line3.cxt") {
        window.show();
        if (!QTest::qWaitForWindowActive(&window)) qFatal("The dialog is not active");
        if (tab != kAsOpened) ClickTab(tab);
    }

    // Called from the initialiser of `window`, so that source, target and parameters are in place
    // before the dialog is built. QVERIFY returns without a value and so cannot stand in a
    // function that returns one; qFatal ends the run instead.
    const AppContext& Prepare(const char* source, int16_t mc_contacts, const char* target, const Change& change) {
        app.global.SetSourceModel(source);
        if (!app.global.SetTargetCpu(target)) qFatal("Unknown target");
        in_force = app.global.DefaultParams();
        in_force.model_name = source;
        in_force.mc_contact_count = mc_contacts;
        in_force.io.unit_codes[0][0] = 0x11;
        // Last, so that a test can override any value set above, even with one that does not fit
        // the target.
        if (change) change(in_force);
        return app.context;
    }

    // Lets a message come and go, and gives the dialog the focus back as a window manager would.
    void Settle() {
        QCoreApplication::processEvents();
        // The key or click may have closed the dialog. Waiting for a hidden window to become
        // active would time out and end the run.
        if (!window.isVisible()) return;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) qFatal("The dialog is not active");
    }
    // The focus widget is looked up anew for each key, so a series of presses follows the focus as
    // it moves.
    void Press(Qt::Key key, Qt::KeyboardModifier modifier = Qt::NoModifier) {
        QTest::keyClick(window.focusWidget(), key, modifier);
        Settle();
    }
    // Replaces the whole text and leaves the focus in the field, so that the next Press or Click
    // is the attempt to leave it.
    void Type(const char* field, const char* text) {
        auto& edit = Find<QLineEdit>(window, field);
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, text);
    }
    // Check boxes and radio buttons react on their mark and label only. In a wide one the centre,
    // where mouseClick aims by default, can miss both; a point near the left edge does not depend
    // on the width.
    void Click(const char* button) {
        QTest::mouseClick(&Find(window, button), Qt::LeftButton, {}, QPoint(8, 8));
        Settle();
    }
    // tabRect is in the tab bar's coordinates, so the click goes to the bar and not to the tab
    // widget. The dialog may refuse the change; callers that care check currentIndex.
    void ClickTab(Tab tab) {
        QTest::mouseClick(Tabs().tabBar(), Qt::LeftButton, {}, Tabs().tabBar()->tabRect(tab).center());
        Settle();
    }

    [[nodiscard]] QTabWidget& Tabs() const { return Find<QTabWidget>(window, "tabs"); }
    // Reads the property by name, which serves line edits, labels and buttons alike without a
    // cast.
    [[nodiscard]] QString Text(const char* name) const { return Find(window, name).property("text").toString(); }
    [[nodiscard]] QString Focus() const { return window.focusWidget()->objectName(); }
    // For comparing with TakeMessages: a list of one, so that a second message fails the test too.
    [[nodiscard]] QStringList Only(TextId message) const { return {app.context.Text(message)}; }

    // The order of these members matters. They are built from top to bottom, and Prepare uses
    // `app` and `in_force` while `window` is being built, so `window` must stay last.
    TestApp app;
    User user;
    ConversionParameters& in_force = app.global.Params;
    CParamDlg window;
};

}  // namespace

class ParamDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The labels count from 0 and the flags from M5001: with four flags, flag_3 reads M5004 and
    // flag_4 does not exist.
    void TheSourceChoosesThePages() {
        for (const auto& [source, flags, toggles] :
             {std::tuple{"C1000H", 4, true}, {"C200H", 4, false}, {"C200HX", 7, false}, {"CJ2M", 10, true}}) {
            Dialog dialog(source, kIoTab);
            QCOMPARE(dialog.window.findChild<QLabel*>("flag_" + QString::number(flags)), nullptr);
            QCOMPARE(Find<QLabel>(dialog.window, "flag_" + QString::number(flags - 1)).text(),
                     "M" + QString::number(5000 + flags));
            // Tab goes from the tab bar into the tree, two Downs reach the first slot, Space
            // toggles it and Return accepts. Where the source has nothing to toggle, the same keys
            // must leave 0x11 as it was.
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space, Qt::Key_Return}) {
                dialog.Press(key);
            }
            QVERIFY(!dialog.window.isVisible());
            QCOMPARE(dialog.in_force.io.unit_codes[0][0], toggles ? 0x41 : 0x11);
        }
    }

    void ADoubleClickTogglesASlotUntilTheDefaultsAreRestored() {
        Dialog dialog("CS1H", kIoTab);
        auto& tree = Find<QTreeWidget>(dialog.window, "io_tree");
        // Read again after the defaults are restored, so the dialog has to update its items in
        // place; rebuilding the tree would leave this pointer dangling.
        const QTreeWidgetItem* slot = tree.topLevelItem(0)->child(0)->child(0);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(slot).center());
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(slot).center());
        QCOMPARE(slot->text(0), "スロット0 [000] 高機能16点入力");
        dialog.Click("restore_units");
        QCOMPARE(slot->text(0), "スロット0 [000] 16点入力");
    }

    void TabWalksThroughEveryControl() {
        Dialog dialog("CJ2M", kErrorTab);
        const auto walk = [&] {
            QStringList names;
            // Starts on the tab bar, which a tab widget has as its focus proxy, and ends when the
            // focus is back there. The loop relies on the Tab key leading round to the tabs.
            for (dialog.Press(Qt::Key_Tab); !dialog.Tabs().hasFocus(); dialog.Press(Qt::Key_Tab))
                names << dialog.Focus();
            return names.join(' ');
        };
        QCOMPARE(walk(), "error_contact pstop add_statement add_stop restore_errors save load ok cancel");
        // With the focus on the tab bar, Right moves to the next tab, so the second walk covers
        // the substitutes.
        dialog.Press(Qt::Key_Right);
        QCOMPARE(walk(), "flags mc_contacts set_values temporary_words restore_substitutes save load ok cancel");
    }

    void EditsComeIntoForceWithOk() {
        Dialog dialog("CJ2M", kErrorTab);
        // A copy from before the edits: it must still match after all of them, and the expected
        // changes are entered in it once Return is pressed.
        ConversionParameters expected = dialog.in_force;
        dialog.Type("error_contact", "b1f");
        dialog.Click("out");
        dialog.Click("add_stop");
        QCOMPARE(dialog.Text("out"), "OUT B01F に変換する(&O)");
        dialog.ClickTab(kSubstituteTab);
        dialog.Type("mc_contacts", "l20");
        dialog.Type("set_values", "w0");
        dialog.Type("temporary_words", "d10");
        // The last device is the first plus the count less one: L20 with 10 contacts ends at 20 +
        // 10 - 1 = L29.
        QCOMPARE(dialog.Text("last_of_mc_contacts") + dialog.Text("mc_count"), "L29(10点必要)");
        QCOMPARE(dialog.Text("last_of_set_values"), "W1FF");
        QCOMPARE(dialog.in_force, expected);

        dialog.Press(Qt::Key_Return);
        expected.error_substitute = {Device::B, 0x1F};
        expected.error_mode = ErrorMode::Out;
        // The box was ticked by default, so the one click on add_stop turned it off.
        expected.add_stop = false;
        expected.mc_contacts = {Device::L, 20};
        expected.set_values = {Device::W, 0};
        expected.temporary_words = {Device::D, 10};
        QCOMPARE(dialog.in_force, expected);
    }

    void ARefusedFieldCannotBeLeft() {
        const std::function<void(Dialog&)> attempts[] = {
            [](Dialog& dialog) { dialog.Press(Qt::Key_Tab); },
            [](Dialog& dialog) { dialog.Press(Qt::Key_Return); },
            [](Dialog& dialog) { dialog.ClickTab(kSubstituteTab); },
            [](Dialog& dialog) { dialog.Click("ok"); },
            [](Dialog& dialog) { dialog.Click("save"); },
            [](Dialog& dialog) { dialog.Click("load"); },
        };
        Dialog dialog("C200H", kErrorTab);
        // A C200H has four flags, M5001 to M5004 by default, so M5003 falls inside the block and
        // not on its first device.
        dialog.Type("error_contact", "m5003");
        // The attempts share one dialog. Each must leave field, focus and page as they were, or
        // the next would start from another state.
        for (const auto& attempt : attempts) {
            attempt(dialog);
            QCOMPARE(dialog.user.TakeMessages(), dialog.Only(TextId::OverlapsFlags));
            QCOMPARE(dialog.user.last_icon, QMessageBox::Critical);
            QCOMPARE(dialog.Focus(), "error_contact");
            QCOMPARE(dialog.Text("error_contact"), "M5003");
            QCOMPARE(dialog.Tabs().currentIndex(), kErrorTab);
            QVERIFY(dialog.window.isVisible());
        }
    }

    void CancelAndTheDefaultButtonAskForNoCorrection() {
        Dialog dialog("C200H", kSubstituteTab);
        const ConversionParameters before = dialog.in_force;
        dialog.Type("flags", "x");
        dialog.Click("restore_substitutes");
        QCOMPARE(dialog.Text("flags"), "M5001");
        // A valid edit beside the invalid one: Cancel has to drop both, which the comparison with
        // `before` shows.
        dialog.Type("set_values", "D0");
        dialog.Type("flags", "x");
        dialog.Click("cancel");
        QVERIFY(!dialog.window.isVisible());
        QCOMPARE(dialog.user.TakeMessages(), QStringList());
        QCOMPARE(dialog.in_force, before);
    }

    // Only a click is a way out; the Tab key passes by the default button, and Shift+Tab by the tabs.
    void TheTabKeyChecksAFieldWhereverItGoes() {
        // The same text fails for two reasons: as temporary words D7000 runs into the set values,
        // and as flags it is a word device where bits are needed.
        for (const auto& [field, key] : {std::pair{"temporary_words", Qt::Key_Tab}, {"flags", Qt::Key_Backtab}}) {
            Dialog dialog("C200H", kSubstituteTab);
            dialog.Type(field, "D7000");
            dialog.Press(key);
            QCOMPARE(dialog.user.TakeMessages(),
                     dialog.Only(key == Qt::Key_Tab ? TextId::OverlapsSetValues : TextId::BitDeviceExpected));
            QCOMPARE(dialog.Focus(), field);
        }
    }

    // A change of target may leave substitutes that do not fit. The dialog opens on the first, and OK refuses the
    // others, as converting would.
    void OpensOnASubstituteThatDoesNotFitAndOkRefusesIt() {
        // All three substitutes lie outside the ranges of JA1. They are put in force directly,
        // before the window is built, as a later change of target would leave them.
        Dialog dialog("C200H", kAsOpened, 10, "JA1", [](ConversionParameters& params) {
            params.error_substitute = {Device::F, 1500};
            params.flag_substitute = {Device::F, 2000};
            params.set_values = {Device::W, 0x400};
        });
        const ConversionParameters before = dialog.in_force;
        QCOMPARE(dialog.Tabs().currentIndex(), kErrorTab);
        QCOMPARE(dialog.Focus(), "error_contact");
        QCOMPARE(dialog.user.TakeMessages(), QStringList());
        dialog.Type("error_contact", "F0");
        dialog.Click("ok");
        // One message lists both remaining faults. The limit for the flags leaves room for the
        // whole block: four flags from F1020 end at F1023.
        QCOMPARE(dialog.user.TakeMessages(),
                 {"フラグ代替デバイス F2000：有効なデバイス範囲はF0～F1020までです。\n"
                  "TIM/CNT外部設定代替デバイス W400：有効なデバイス範囲はW0～W3C0までです。"});
        QCOMPARE(dialog.Tabs().currentIndex(), kSubstituteTab);
        QCOMPARE(dialog.Focus(), "flags");
        QVERIFY(dialog.window.isVisible());
        // A refused OK puts nothing in force, not even the error contact that has been corrected
        // by now.
        QCOMPARE(dialog.in_force, before);
        dialog.Type("flags", "F10");
        dialog.Type("set_values", "W0");
        dialog.Press(Qt::Key_Return);
        QCOMPARE(dialog.user.TakeMessages(), QStringList());
        QVERIFY(!dialog.window.isVisible());
        QCOMPARE(dialog.in_force.set_values.Text(), "W000");
    }

    void ARefusedDefaultPointsAtItsField() {
        Dialog dialog("C200H", kSubstituteTab);
        // The contacts move to M0 first, which frees M5105 for the error contact. The default
        // block covers M5105, so restoring it is what brings the clash, and the message leads to
        // mc_contacts although the default button was clicked.
        dialog.Type("mc_contacts", "M0");
        dialog.ClickTab(kErrorTab);
        dialog.Type("error_contact", "M5105");
        dialog.ClickTab(kSubstituteTab);
        dialog.Click("restore_substitutes");
        QCOMPARE(dialog.user.TakeMessages(), dialog.Only(TextId::DefaultMcOverlapsErrorRelay));
        QCOMPARE(dialog.Focus(), "mc_contacts");
    }

    // Nothing lets such a value in; were it there, it would not be cut to M3000 and so put in force.
    void AValueInForceIsShownWhole() {
        Dialog dialog("C200H", kErrorTab, 10, "JB3(R)",
                      [](ConversionParameters& params) { params.error_substitute.number = 30000; });
        QCOMPARE(dialog.Text("error_contact"), "M30000");
        // Nothing has been typed, yet leaving the page checks the field: "M30000" has six
        // characters where five are allowed.
        dialog.ClickTab(kSubstituteTab);
        const QStringList too_long = {"「M30000」は長すぎます。5文字以内で入力してください。"};
        QCOMPARE(dialog.user.TakeMessages(), too_long);
        QCOMPARE(dialog.Tabs().currentIndex(), kErrorTab);
        dialog.Press(Qt::Key_Return);
        QCOMPARE(dialog.user.TakeMessages(), too_long);
        QCOMPARE(dialog.in_force.error_substitute.number, 30000);
    }

    // A field takes five or six characters. A longer text, typed or pasted, is not cut into another device, but refused
    // as a whole: M40001 is not M4000.
    void ATextThatDoesNotFitIsRefusedWhole() {
        const struct {
            const char* field;
            const char* text;
            bool pasted;
            const char* message;
        } cases[] = {
            {"flags", "M40001", false, "「M40001」は長すぎます。5文字以内で入力してください。"},
            {"flags", "M50001", true, "「M50001」は長すぎます。5文字以内で入力してください。"},
            {"set_values", "D123456", true, "「D123456」は長すぎます。6文字以内で入力してください。"},
            {"flags", "M6000", true, ""},
            {"set_values", "D10000", false, ""},
        };
        for (const auto& [field, text, pasted, message] : cases) {
            Dialog dialog("C200H", kSubstituteTab);
            auto& edit = Find<QLineEdit>(dialog.window, field);
            edit.setFocus();
            edit.selectAll();
            pasted ? edit.insert(text) : QTest::keyClicks(&edit, text);  // as the clipboard's text is pasted
            dialog.Press(Qt::Key_Tab);
            QCOMPARE(dialog.user.TakeMessages(), message[0] ? QStringList{message} : QStringList());
            QCOMPARE(edit.text(), text);
            // The focus stays in the field exactly when a message came; an accepted text lets the
            // Tab key move on.
            QCOMPARE(dialog.Focus() == field, message[0] != 0);
        }
    }

    // With a count of 0 there are no contacts to place, so mc_contacts is disabled. The I/O page
    // can still be reached.
    void WhatDoesNotApplyIsDisabled() {
        Dialog dialog("C200H", kSubstituteTab, 0, "JA1");
        QVERIFY(!Find(dialog.window, "pstop").isEnabled());
        QVERIFY(!Find(dialog.window, "mc_contacts").isEnabled());
        dialog.ClickTab(kIoTab);
        QCOMPARE(dialog.Tabs().currentIndex(), kIoTab);
    }

    void SaveOutlastsCancel() {
        Dialog dialog("CJ2M", kSubstituteTab);
        dialog.Type("flags", "L100");
        dialog.user.WillChoose(dialog.app.drive / "line3.omp");
        dialog.Click("save");
        // Saving has already put the edit in force as well as in the file, so Escape has nothing
        // left to undo.
        dialog.Press(Qt::Key_Escape);
        QCOMPARE(dialog.in_force.flag_substitute.Text(), "L100");
        QCOMPARE(dialog.app.drive.Read("line3.omp"), dialog.in_force.ToImage());
    }

    void LoadReplacesEverythingOrNothing() {
        Dialog dialog("CJ2M", kSubstituteTab, 0);
        ConversionParameters stored = dialog.in_force;
        stored.mc_contact_count = 3;
        stored.error_substitute = {Device::F, 7};
        stored.error_mode = ErrorMode::Blank;
        const auto load = [&](const std::string& image) {
            dialog.app.drive.Write("a.omp", image);
            dialog.user.WillChoose(dialog.app.drive / "a.omp");
            dialog.Click("load");
        };

        // One byte too many: adding a char lengthens the std::string even when it is a NUL. The
        // next image has the right form but a number out of range, and both must leave the fields
        // at M5000.
        load(stored.ToImage() + '\0');
        QCOMPARE(dialog.user.TakeMessages(), dialog.Only(TextId::InvalidParamFile));
        QCOMPARE(dialog.Text("error_contact"), "M5000");
        ConversionParameters too_far = stored;
        too_far.error_substitute.number = 30000;
        load(too_far.ToImage());
        QCOMPARE(dialog.user.TakeMessages(),
                 {"不正なファイルです。\nエラー時代替デバイス F30000：有効なデバイス範囲はF0～F2047までです。"});
        QCOMPARE(dialog.Text("error_contact"), "M5000");

        load(stored.ToImage());
        QCOMPARE(dialog.Text("error_contact"), "F7");
        QVERIFY(!Find<QAbstractButton>(dialog.window, "pstop").isChecked());
        QVERIFY(!Find(dialog.window, "mc_contacts").isEnabled());  // The program read has no IL.
        dialog.Press(Qt::Key_Escape);
        // The count belongs to the program that was read, not to the file: the 3 stored there is
        // ignored and 0 stays. All else is in force in spite of Escape, since loading, like
        // saving, takes effect at once.
        stored.mc_contact_count = 0;
        QCOMPARE(dialog.in_force, stored);
    }
};

ZELVOR_WINDOW_TEST(ParamDialogTest)
#include "param_dialog_test.moc"

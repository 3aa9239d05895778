/*
 * Drives the device lookup window as a user does: a source model is set, an address is typed into
 * the relay field, the convert button is clicked, and the three result fields and the messages are
 * read back. Tables of cases cover addresses that convert, those that a target refuses, and
 * channels for which some results stay empty. Every case builds its own app and window, so no
 * setting or leftover text reaches the next one.
 */
#include "app/dev_conv_tool.h"

#include <QPushButton>

#include "tests/app/window_test.h"

using namespace zelvor;
using namespace zelvor::test;

namespace {

// Trimming drops empty fields at either end, so a lone "D100" reads the same whichever field holds
// it. OffersOnlyTheDevicesThatTheTargetHas, where the place matters, joins the fields with "|"
// instead.
QString Results(const CDevConvTool& tool) {
    QStringList texts;
    for (const char* name : {"result1", "result2", "result3"}) texts << Find<QLineEdit>(tool, name).text();
    return texts.join(' ').trimmed();
}

}  // namespace

// Qt Test finds the tests through the meta-object and runs each private slot, so a new test needs
// no registration beyond its declaration here.
class DevConvToolTest : public QObject {
    Q_OBJECT

private slots:
    // A channel has sixteen bits, so a device number is channel * 16 + bit: W10.01 is 10 * 16 + 1
    // = M161. 1.10 is 26, which X and Y write in hexadecimal as 001A and M in decimal. A whole
    // channel is K4 before its first bit, as W10 gives K4M160.
    void ShowsTheTargetDevices() {
        const struct {
            const char* model;
            const char* address;
            const char* devices;
            // For the cases that name no flags. A condition flag is counted on from this first
            // device: CF004 is the device itself, CF005 the next, so L100 gives L101. With B100,
            // CF007 is B067, since 100 is 0x64 and 0x64 + 3 = 0x67. CF113 becomes SM400 and uses
            // no substitute.
            DeviceSetting flags{Device::M, 5001};
        } cases[] = {
            {"C200H", "1", "K4X0010 K4Y0010 K4M16"},
            {"C200H", "1.10", "X001A Y001A M26"},
            {"C200H", "hr2", "K4L32"},
            {"C200H", "HR2.03", "L35"},
            {"C200H", "LR1", "K4B010"},
            {"C200H", "LR1.15", "B01F"},
            {"C200H", "DM100", "D100"},
            {"C200H", "255.04", "M5001"},
            {"CJ2M", "D12287", "D12287"},
            {"C200H", "W511.15", "M8191"},
            {"CJ2M", "T12", "T12"},
            {"", "HR2", "K4L32"},
            // A bare area is its first word, and a condition flag is one relay in either form.
            {"C200H", "HR", "K4L0"},
            {"CJ2M", "h", "K4L0"},
            {"CJ2M", "W", "K4M0"},
            {"C200H", "W10.01", "M161"},
            {"CJ2M", "W10", "K4M160"},
            {"CJ2M", "CF004", "M5001"},
            {"CJ2M", "CF004.0", "M5001"},
            {"CJ2M", "CF005", "L101", {Device::L, 100}},
            {"CJ2M", "CF005.0", "L101", {Device::L, 100}},
            {"CJ2M", "CF007", "B067", {Device::B, 100}},
            {"CJ2M", "CF113", "SM400", {Device::L, 100}},
        };
        for (const auto& [model, address, devices, flags] : cases) {
            TestApp app;
            User user;
            app.global.SetSourceModel(model);
            app.global.Params.flag_substitute = flags;
            CDevConvTool tool(app.context, nullptr);
            auto& relay = Find<QLineEdit>(tool, "relay");
            QTest::keyClicks(&relay, address);
            Find<QPushButton>(tool, "convert").click();
            QCOMPARE(Results(tool), devices);
            // The field itself turns letters into capitals: "hr2" was typed, and HR2 must be
            // shown.
            QCOMPARE(relay.text(), QString(address).toUpper());

            // One edit has to clear the results without another click, or a device would stand
            // beside an address that it does not belong to.
            QTest::keyClick(&relay, Qt::Key_Backspace);
            QCOMPARE(Results(tool), "");
        }
    }

    // The conversion refuses these, since the target has no such device.
    void RefusesADeviceThatTheTargetLacks() {
        // W512.00 would be 512 * 16 = M8192, one past the M8191 that W511.15 gives in
        // ShowsTheTargetDevices.
        const struct {
            const char* model;
            const char* target;
            const char* address;
        } cases[] = {
            {"CJ2M", "JB3(R)", "D12288"}, {"CJ2M", "JB3(R)", "D20000"}, {"CJ2M", "JB3(R)", "T2048"},
            {"CJ2M", "JA1", "D11136"},    {"CJ2M", "JA1S", "E0"},       {"C200H", "JB3(R)", "W512.00"},
        };
        for (const auto& [model, target, address] : cases) {
            TestApp app;
            User user;
            app.global.SetSourceModel(model);
            QVERIFY(app.global.SetTargetCpu(target));
            CDevConvTool tool(app.context, nullptr);
            QTest::keyClicks(&Find(tool, "relay"), address);
            Find<QPushButton>(tool, "convert").click();
            QCOMPARE(user.TakeMessages(), {app.context.Text(TextId::LookupFailed)});
            QCOMPARE(Results(tool), "");
        }
    }

    // A channel is offered as X, Y and M, but only as those that the target has: on a small CPU X and Y end at 7FF.
    void OffersOnlyTheDevicesThatTheTargetHas() {
        // Channel 127 starts at 127 * 16 = 2032 = 0x7F0 and its bit 15 is 0x7FF, so X and Y just
        // fit. Channel 128 starts at 0x800, which leaves M2048 alone.
        const struct {
            const char* target;
            const char* address;
            const char* fields;
        } cases[] = {
            {"JA1S", "127", "K4X07F0|K4Y07F0|K4M2032"},
            {"JA1S", "127.15", "X07FF|Y07FF|M2047"},
            {"JA1S", "128", "||K4M2048"},
            {"JA1S", "200.00", "||M3200"},
            {"JA1S", "511", "||K4M8176"},
            {"JB3(R)", "511", "K4X1FF0|K4Y1FF0|K4M8176"},
        };
        for (const auto& [target, address, fields] : cases) {
            TestApp app;
            User user;
            app.global.SetSourceModel("C1000H");
            QVERIFY(app.global.SetTargetCpu(target));
            CDevConvTool tool(app.context, nullptr);
            QTest::keyClicks(&Find(tool, "relay"), address);
            Find<QPushButton>(tool, "convert").click();
            QStringList shown;
            for (const char* name : {"result1", "result2", "result3"}) shown << Find<QLineEdit>(tool, name).text();
            QCOMPARE(shown.join('|'), fields);
            // Leaving out X and Y is no refusal: as long as M remains, no message may come.
            QCOMPARE(user.TakeMessages(), QStringList());
        }
    }

    void RefusesAnAddressWithoutADevice() {
        TestApp app;
        User user;
        CDevConvTool tool(app.context, nullptr);
        auto& relay = Find<QLineEdit>(tool, "relay");
        QTest::keyClicks(&relay, "DM9999");
        Find<QPushButton>(tool, "convert").click();
        QCOMPARE(user.TakeMessages(), {app.context.Text(TextId::LookupFailed)});
        QCOMPARE(user.last_caption, app.context.Text(TextId::ErrorCaption));
        QCOMPARE(Results(tool), "");
    }

    // Eight characters at most, typed or pasted; a longer text is not cut into another address: HR0010.01 would be
    // HR0010.0.
    void RefusesATextThatIsTooLong() {
        TestApp app;
        User user;
        CDevConvTool tool(app.context, nullptr);
        auto& relay = Find<QLineEdit>(tool, "relay");
        QTest::keyClicks(&relay, "hr0010.01");
        Find<QPushButton>(tool, "convert").click();
        // With the text selected, insert replaces it. Otherwise the field would hold both texts,
        // and the second message would differ from the first.
        relay.selectAll();
        relay.insert("HR0010.01");  // as the clipboard's text is pasted
        Find<QPushButton>(tool, "convert").click();
        QCOMPARE(user.TakeMessages(), QStringList(2, "「HR0010.01」は長すぎます。8文字以内で入力してください。"));
        QCOMPARE(user.last_caption, app.context.Text(TextId::ErrorCaption));
        QCOMPARE(relay.text(), "HR0010.01");
        QCOMPARE(Results(tool), "");
    }
};

// Q_OBJECT only declares the meta-object; the moc file included below defines it, and has to
// follow the class because the class is not in a header.
ZELVOR_WINDOW_TEST(DevConvToolTest)
#include "dev_conv_tool_test.moc"

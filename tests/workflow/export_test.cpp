/*
 * Calls the exporters of comments, memory data and the summary directly, with no ladder conversion
 * around them. Select comes first in each test, as it sets the source model, parameters and units
 * in the shared global. Comment tests fill the variables of source and compare the CSV and the
 * device tables in program; memory tests send their text through Values, which wraps it as a
 * project file and lists what arrives in the tables. What an exporter could not take is read from
 * Status.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "platform/cp932.h"
#include "platform/little_endian.h"
#include "tests/support/workbench.h"
#include "workflow/export/comments.h"
#include "workflow/export/memory_data.h"
#include "workflow/export/summary.h"

namespace zelvor {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

class Export : public testing::Test, protected test::Workbench {
protected:
    void Select(std::string_view model) {
        global.SetSourceModel(model);
        global.Params = global.DefaultParams();
        // Set after the defaults, which would overwrite it, and before Init.
        global.Params.io.unit_codes[0] = {0x11, 0x21};  // channel 0 is an input, channel 1 an output
        engine.Init();
    }

    [[nodiscard]] std::vector<std::string> Status() const {
        std::vector<std::string> lines;
        for (const std::string& line : user.conversion_status) lines.push_back(cp932::ToUtf8(line));
        return lines;
    }

    // The initial values that a file with this memory data gives: "T5=1F4 D0=2".
    std::string Values(std::string_view memory, std::string_view closing = "$?St$Bk?_#[1]") {
        std::string text = "PLC:=\nBEGIN\nMemory:=\nBEGIN\nData:=\n$?St$Bk?_#[1]\n";
        // The data is written as hex, 32 bytes to a line, in the form that a project file stores
        // it.
        for (int column = 0; char c : memory) text += fmt::format("{:02X}{}", c, ++column % 32 ? ' ' : '\n');
        CCXProjectList file;
        std::ignore = file.SplitLines(fmt::format("{}\n{}\nEND;\nEND;\n", text, closing));
        CTarnProj tables;
        // Cleared so that Status shows this call alone. The warnings count is not reset and runs
        // on from one call to the next.
        user.conversion_status.clear();
        if (global.IsCsCj()) {
            ConvertMemoryDataCSCJ(context, file.MemoryBytes(), tables, warnings);
        } else {
            ConvertMemoryDataC(context, file.MemoryBytes(), tables, warnings);
        }

        std::vector<std::string> values;
        for (const DeviceTable& table : tables.Values()) {
            for (int i = 0; !table.IsEmpty() && i < table.Count(); ++i) {
                // A record is two bytes, low byte first, and record i belongs to number First() +
                // i. A T table that begins at 5 with F4 01 gives "T5=1F4".
                const uint32_t value = ReadLittleEndian(table.Records().substr(2 * i, 2));
                const std::string_view device = Describe(table.GetDevice()).name;
                // A table has no gaps, so numbers that lie between two given ones appear in it as
                // 0. Zeros are left out here, which means that a result cannot tell a stored 0
                // from a missing value.
                if (value != 0) values.push_back(fmt::format("{}{}={:X}", device, table.First() + i, value));
            }
        }
        return fmt::to_string(fmt::join(values, " "));
    }

    SourceProject source;
    ConvertedProgram program;
    // The exporters count on from this value and number their status lines with it: set to 4, the
    // next line is 5.
    int warnings = 0;
};

TEST_F(Export, CommentsGoToTheirTargetDevices) {
    Select("C200HX");
    for (const VariableRecord& variable : std::initializer_list<VariableRecord>{
             {"", "1.05", "BOOL", "at \"HI\""},
             {"", "HR3.02", "BOOL", "first"},
             {"", "HR3.02", "BOOL", "second"},
             {"", "LR2", "CHANNEL", ""},
             {"", "AR1", "CHANNEL", "has no target"},
             {"Delay", "10", "NUMBER", "is no channel"},
         }) {
        source.global_variables.Add(variable);
    }
    ExportGlobalComments(context, source, program, warnings);

    // HR3.02 is L50, as 3 * 16 + 2 = 50, while B counts in hex: LR2 begins at 32, which is B020.
    // The CSV keeps both comments on L50, but the table holds just the second.
    EXPECT_EQ(program.global_comment_csv,
              "\"Y015\"\t\"at \"\"HI\"\"\"\r\n\"L50\"\t\"first\"\r\n\"L50\"\t\"second\"\r\n\"B020\"\t\"\"\r\n");
    EXPECT_EQ(program.tables.Comments(CommentSet::Global)[3].Records(), fmt::format("{:8}{:32}", "", "second"));
    EXPECT_EQ(warnings, 0);
}

TEST_F(Export, ASecondCommentOnAWordIsAWarningWithinItsOwnSetOnly) {
    Select("CJ1M");
    source.global_variables.Add({"", "W10.00", "BOOL", "bit"});
    source.global_variables.Add({"", "W10", "INT", "word"});
    source.local_variables.Add({"Count", "W10", "INT", "local"});
    warnings = 4;
    ExportGlobalComments(context, source, program, warnings);
    ExportLocalComments(context, source, program, warnings);

    EXPECT_EQ(warnings, 5);
    EXPECT_THAT(Status(),
                ElementsAre("    5:警告2 No.1025 , ひとつのリレーに複数のコメントが設定されています。[W10(M160)]"));
    // W10 begins at M160, the device that W10.00 already has, so the first comment stays and the
    // word's is reported. The local comment on M160 meets no other in its own set.
    EXPECT_EQ(program.global_comment_csv, "\"M160\"\t\"bit\"\r\n");
    EXPECT_EQ(program.local_comment_csv, "\"M160\"\t\"local\"\r\n");
    EXPECT_EQ(program.tables.Comments(CommentSet::Local)[2].Records(), fmt::format("{:8}{:32}", "Count", "local"));
}

// The areas and numbers of the memory data that the target does not take, as its status lines name them.
MATCHER_P(LeftOut, areas, "") {
    std::vector<std::string> named;
    // The text from the first bracket on is compared, so a status line without a bracket makes
    // substr throw.
    for (const std::string& line : arg) named.push_back(line.substr(line.find('[')));
    return testing::ExplainMatchResult(testing::ElementsAreArray(areas), named, result_listener);
}

TEST_F(Export, MemoryOfTheCSeriesFollowsHowEachNumberWasUsed) {
    Select("C200H");
    global.TimerUseMarks[5] = TimerUse::Timer;
    global.TimerUseMarks[6] = TimerUse::Counter;
    // JB3(R) has T0 to T2047 and C0 to C1023: a number that the program does not use goes where it fits.
    global.TimerUseMarks[2047] = global.TimerUseMarks[2048] = TimerUse::Timer;
    global.TimerUseMarks[1024] = TimerUse::Counter;
    // Number 5 goes to T and 6 to C by their marks; 7 and 9 have none and go to both. 1500 fits T
    // alone. 1024 is marked as a counter, so it is left out although T has that number, and 2048
    // is one past the end of T.
    EXPECT_EQ(Values("\nTC=5-7:1f4/1,4096:1/0,9:2/0,1500:3/0,1024:4/0,2047-2048:5/0\nDM=3:10,12288:1\nD=4:1\n"),
              "T5=1F4 T7=1F4 T9=2 T1500=3 T2047=5 C6=1F4 C7=1F4 C9=2 D3=10");
    EXPECT_THAT(Status(),
                LeftOut(std::vector<std::string>{"[TC1024, 2048, 4096 (3点、うち0以外は3点)]",
                                                 "[DM12288 (1点、うち0以外は1点)]", "[D4 (1点、うち0以外は1点)]"}));
}

TEST_F(Export, MemoryOfCsCj) {
    Select("CS1H");
    // A later entry for a number replaces an earlier one, so 1-3:7,2:8 gives D2=8, and a range
    // turned round, 9-8, gives nothing. 12288 to 40000 are 27713 numbers; with 65541 and the one
    // shown as 9999999 they make 27715. CIO appears on two lines but is reported in one.
    const struct {
        std::string_view memory, values;
        std::vector<std::string> left_out;
    } cases[] = {
        {"\nT=1:a/12:b/0\nC=3:c/0\nD=0:2,1-2:0,91:1000\nE0=5:6\nE1=7:8",
         "T1=A T2=B C3=C D0=2 D91=1000 R5=6",
         {"[E1_7 (1点、うち0以外は1点)]"}},
        {"\nT=4:1/0,\nC=5:2\nD=6:3,\nE0=7:4,", "T4=1 C5=2 D6=3 R7=4", {}},
        {"\nD=100:ff,101:FF,102:aB", "D100=FF D101=FF D102=AB", {}},
        {"\nD=1-3:7,2:8", "D1=7 D2=8 D3=7", {}},
        {"\nD=12287-40000:1,65541:2,99999999999999:3,9-8:4",
         "D12287=1",
         {"[D12288～40000, 65541, 9999999 (27715点、うち0以外は27715点)]"}},
        {"\nD=1:2,3:4\nE0=5", "D1=2 D3=4", {}},
        {"\nCIO=1:2,\nTC=1:2/0,\nH=0-511:0\nCIO=5:1",
         "",
         {"[CIO1, 5 (2点、うち0以外は2点)]", "[TC1 (1点、うち0以外は1点)]", "[H0～511 (512点、うち0以外は0点)]"}},
        {"\nD=1:2\nD=1:3,2:4", "D1=3 D2=4", {}},  // a second line of an area holds as well
    };
    for (const auto& [memory, values, left_out] : cases) {
        EXPECT_EQ(Values(memory), values) << memory;
        EXPECT_THAT(Status(), LeftOut(left_out)) << memory;
    }
    std::string block = "D100=FF";
    for (int number = 1000; number <= 1099; ++number) block += fmt::format(" D{}=12", number);
    EXPECT_EQ(Values("\nD=100:ff,1000-1099:12\n"), block);
    EXPECT_EQ(Values("\nD=1:2,\n", "never closed"), "");
}

TEST_F(Export, MemoryBeyondTheTargetIsLeftOutOnceForEachArea) {
    Select("CJ2M");
    warnings = 4;
    // Real exports list every number of every area.
    EXPECT_EQ(Values("\nT=0-4095:0/0\nC=0-4095:0/0\nD=0-32767:0,12288:1,12290-12291:1,13000:1,14000:1,15000:1"), "");
    EXPECT_THAT(
        Status(),
        ElementsAre(
            "    5:警告2 No.1074 , 変換先が持てない初期値を省きました。[T2048～4095 (2048点、うち0以外は0点)]",
            "    6:警告2 No.1074 , 変換先が持てない初期値を省きました。[C1024～4095 (3072点、うち0以外は0点)]",
            "    7:警告2 No.1074 , 変換先が持てない初期値を省きました。[D12288～32767 (20480点、うち0以外は6点)]"));
    EXPECT_EQ(warnings, 7);
    // The list names four ranges and then "...", while the count still covers all six numbers.
    EXPECT_EQ(Values("\nD=12288:1,12290-12291:1,13000:1,14000:1,15000:1"), "");
    EXPECT_THAT(Status(),
                LeftOut(std::vector<std::string>{"[D12288, 12290～12291, 13000, 14000, ... (6点、うち0以外は6点)]"}));

    ASSERT_TRUE(global.SetTargetCpu("JB6R"));
    EXPECT_EQ(Values("\nD=12287:3,12288:3"), "D12287=3");
    EXPECT_THAT(Status(), LeftOut(std::vector<std::string>{"[D12288 (1点、うち0以外は1点)]"}));
    ASSERT_TRUE(global.SetTargetCpu("JA1S"));  // no R, and D0 to D11135
    EXPECT_EQ(Values("\nD=11135-11136:1\nE0=9:3"), "D11135=1");
    EXPECT_THAT(Status(),
                LeftOut(std::vector<std::string>{"[D11136 (1点、うち0以外は1点)]", "[E0_9 (1点、うち0以外は1点)]"}));
}

TEST_F(Export, MemoryOfATotalizingTimerGoesToTOnceWithAWarning) {
    Select("CS1H");
    for (int number : {5, 7, 8, 3000}) global.RetentiveTimerMarks.set(number);
    warnings = 2;
    // Timer 7 holds 0, and 3000 is beyond JB3(R)'s T.
    EXPECT_EQ(Values("\nT=4-9:3/0,7:0/0,3000:1/0\nE1=1:1"), "T4=3 T5=3 T6=3 T8=3 T9=3");
    // Values left out are reported first, totalizing timers last. Timer 7 is not named because it
    // holds 0, and 3000 appears just among those left out, as it went to no T.
    EXPECT_THAT(
        Status(),
        ElementsAre("    3:警告2 No.1074 , 変換先が持てない初期値を省きました。[T3000 (1点、うち0以外は1点)]",
                    "    4:警告2 No.1074 , 変換先が持てない初期値を省きました。[E1_1 (1点、うち0以外は1点)]",
                    "    5:警告2 No.1060 , 積算タイマの初期値を、STではなく同じ番号のTに入れました。[T5, 8 (2点)]"));
    EXPECT_EQ(warnings, 5);
    EXPECT_EQ(Values("\nT=5:0/0,7:0/0"), "");
    EXPECT_THAT(Status(), ElementsAre());
}

TEST_F(Export, SummaryOfCsCjNamesTheSetValueWordsInUse) {
    Select("CJ2M");
    // One start serves both: T takes 100 hex words, W100 to W1FF, and C follows from W200.
    global.Params.set_values = {Device::W, 0x100};
    global.UpdateUsedRange(Device::R, 10, 5);
    WriteConversionSummary(context);
    EXPECT_THAT(Status(), IsSupersetOf({
                              "入出力デバイス X/Y 未使用",
                              "拡張データレジスタ EM10～14  →  R10 ～ 14 (5点)",
                              "T設定値 外部指定        W100～W1FF",
                              "C設定値 外部指定        W200～W2FF",
                          }));
    EXPECT_THAT(Status(), Not(Contains(HasSubstr("MC命令用"))));
}

TEST_F(Export, SummaryOfTheCSeriesPointsToTheFlagsInUse) {
    Select("C1000H");
    // The device kind alone changes and the numbers stay. B counts in hex, so B1389 is 5001 and
    // B138C is 5004.
    global.Params.flag_substitute.device = Device::B;
    global.CarryFlagUsed = true;
    WriteConversionSummary(context);
    EXPECT_THAT(Status(), Contains("＜フラグ    　　   255.07  →  B138C"));
    EXPECT_EQ(Status().back(),
              "・キャリーフラグB1389が使用されています。デバイス検索でB1389を検索し使用箇所を修正してください。");
}

}  // namespace
}  // namespace zelvor

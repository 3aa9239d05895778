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
        std::string text = "PLC:=\nMemory:=\nData:=\n$?St$Bk?_#[1]\n";
        for (int column = 0; char c : memory) text += fmt::format("{:02X}{}", c, ++column % 32 ? ' ' : '\n');
        CCXProjectList file;
        std::ignore = file.SplitLines(text + "\n" + std::string(closing));
        CTarnProj tables;
        global.IsCsCj() ? ConvertMemoryDataCSCJ(file, tables) : ConvertMemoryDataC(file, global, tables);

        std::vector<std::string> values;
        for (const DeviceTable& table : tables.Values()) {
            for (int i = 0; !table.IsEmpty() && i < table.Count(); ++i) {
                const uint32_t value = ReadLittleEndian(table.Records().substr(2 * i, 2));
                const std::string_view device = Describe(table.GetDevice()).name;
                if (value != 0) values.push_back(fmt::format("{}{}={:X}", device, table.First() + i, value));
            }
        }
        return fmt::to_string(fmt::join(values, " "));
    }

    SourceProject source;
    ConvertedProgram program;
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
    EXPECT_EQ(program.global_comment_csv, "\"M160\"\t\"bit\"\r\n");
    EXPECT_EQ(program.local_comment_csv, "\"M160\"\t\"local\"\r\n");
    EXPECT_EQ(program.tables.Comments(CommentSet::Local)[2].Records(), fmt::format("{:8}{:32}", "Count", "local"));
}

TEST_F(Export, MemoryOfTheCSeriesFollowsHowEachNumberWasUsed) {
    Select("C200H");
    global.TimerUseMarks[5] = TimerUse::Timer;
    global.TimerUseMarks[6] = TimerUse::Counter;
    EXPECT_EQ(Values("\nTC=5-7:1f4/1,4096:1/0,9:2/0\nDM=3:10\nD=4:1\n"), "T5=1F4 T7=1F4 T9=2 C6=1F4 C7=1F4 C9=2 D3=10");
}

TEST_F(Export, MemoryOfCsCj) {
    Select("CS1H");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\nT=1:a/12:b/0\nC=3:c/0\nD=0:2,1-2:0,91:1000\nE0=5:6\nE1=7:8", "T1=A T2=B C3=C D0=2 D91=1000 R5=6"},
        {"\nT=4:1/0,\nC=5:2\nD=6:3,\nE0=7:4,", "T4=1 C5=2 D6=3 R7=4"},
        {"\nD=100:ff,101:FF,102:aB", "D100=FF D101=FF D102=AB"},
        {"\nD=1-3:7,2:8", "D1=7 D2=8 D3=7"},
        {"\nD=32767-40000:1,65541:2,99999999999999:3,9-8:4", "D32767=1"},
        {"\nD=1:2,3:4\nE0=5", "D1=2 D3=4"},
        {"\nCIO=1:2,\nTC=1:2/0,", ""},
    };
    for (const auto& [memory, values] : cases) EXPECT_EQ(Values(memory), values) << memory;
    std::string block = "D100=FF";
    for (int number = 1000; number <= 1099; ++number) block += fmt::format(" D{}=12", number);
    EXPECT_EQ(Values("\nD=100:ff,1000-1099:12\n"), block);
    EXPECT_EQ(Values("\nD=1:2,\n", "never closed"), "");
}

TEST_F(Export, SummaryOfCsCjNamesTheSetValueWordsInUse) {
    Select("CJ2M");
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
    global.Params.flag_substitute.device = Device::B;
    global.CarryFlagUsed = true;
    WriteConversionSummary(context);
    EXPECT_THAT(Status(), Contains("＜フラグ    　　   255.07  →  B138C"));
    EXPECT_EQ(Status().back(),
              "・キャリーフラグB1389が使用されています。デバイス検索でB1389を検索し使用箇所を修正してください。");
}

}  // namespace
}  // namespace zelvor

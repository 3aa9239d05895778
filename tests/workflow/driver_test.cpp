/*
 * Runs whole conversions and compares what comes out: the ladder CSV, the code bytes and the
 * status lines. Read packs rungs into the text of a project file and has it browsed; a test may
 * then change global.Params or the target before OnConvert. The loaded file stays, so it can be
 * converted again under other settings until another Read replaces it. Rows, Code and Findings
 * need a conversion before them.
 */
#include <fmt/format.h>

#include <regex>

#include "tests/support/hex.h"
#include "tests/workflow/program_text.h"
#include "tests/workflow/workflow_fixture.h"

namespace zelvor::test {
namespace {

using cp932::FromUtf8;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

std::string Com(std::string_view text) { return fmt::format(" Com:=\"{}\";\r\n", text); }

// Gives one text item of the code: kind 80 hex is a statement, 82 a note at an output and 81 a
// note at a label.
std::string TextItem(char kind, std::string_view utf8) {
    const std::string text = FromUtf8(utf8);
    // The size counts the CP932 bytes of the text and the four around it, both size bytes among
    // them. "hold" gives 8, so the item is 08 80 01, the text, 08. It must fit one byte, so a text
    // has at most 251 bytes.
    const char size = static_cast<char>(text.size() + 4);
    return std::string{size, kind, 1} + text + size;
}

struct Driver : WorkflowFixture {
    // On the C1000H channel 0 is X0 to XF, channel 1 Y10 to Y1F.
    void Read(std::string model, std::vector<std::string> rungs, std::vector<std::string> globals = {}) {
        Cxt file{.model = std::move(model), .globals = std::move(globals), .programs = {Program({{std::move(rungs)}})}};
        // The model is read from file.model because the argument has been moved from.
        if (file.model == "C1000H") file.plc = IoTableBlock({{0, 0xC0}, {1, 0x80}}, file.model);
        if (file.model.starts_with("C200H")) file.plc = IoTableBlock({{0, 0x02}, {2, 0x50}}, file.model);
        ASSERT_TRUE(Browse(file.Text()));
    }

    // The ladder CSV without its quotes and empty cells: "LD X0|OUT Y10|".
    [[nodiscard]] std::string Rows() const {
        std::string rows = cp932::ToUtf8(workflow.Program().ladder_csv);
        std::erase(rows, '"');
        // Line ends go first, with the empty cells on both sides of them. If the tabs were joined
        // before that, empty cells at the end of a row would leave a blank ahead of "|".
        rows = std::regex_replace(rows, std::regex("\t*\r\n\t*"), "|");
        // The first row has no line end before it, so its leading tabs are cut here. On an empty
        // CSV the search finds nothing and substr throws.
        return std::regex_replace(rows.substr(rows.find_first_not_of('\t')), std::regex("\t+"), " ");
    }
    [[nodiscard]] std::string Code() const { return std::string(workflow.Program().code.Bytes()); }

    // The status lines between the start and the end of the conversion.
    [[nodiscard]] std::vector<std::string> Findings() const {
        std::vector<std::string> lines;
        // The line that announces the start is skipped unseen. At least one status line must
        // exist, or subspan(1) is out of bounds.
        for (const std::string& line : std::span(user.conversion_status).subspan(1)) {
            // Compared before the change to UTF-8, since texts holds CP932 too. The totals behind
            // this line are not findings.
            if (line == texts[TextId::ConversionDone]) break;
            lines.push_back(cp932::ToUtf8(line));
        }
        return lines;
    }
};

TEST_F(Driver, WritesStatementsAndInstructionsInBothForms) {
    Read("CJ1M", {Rung("'|LD Start|A  3|LD P_On|KEEP(011) 1.00|A  F0", Com("hold")), Rung("'|'|END(001)", Com("end"))},
         {"Start,0.01,BOOL,,;"});
    workflow.OnConvert();
    EXPECT_EQ(Rows(), "*hold|LD X001|SET Y010|LD SM400|RST Y010|END|");
    // Instructions and devices are framed like text items, with their length first and last. SM400
    // is 05 91 90 01 05, where 90 01 is 400, low byte first.
    EXPECT_EQ(Code(), TextItem('\x80', "hold") + FromHex("03 00 03 04 9C 01 04  03 23 03 04 9D 10 04"
                                                         " 03 00 03 05 91 90 01 05  03 24 03 04 9D 10 04  03 34 03"));
    // END is source step 3, after LD, LD and KEEP. In the result the statement, LD, SET, LD and
    // RST take steps 0 to 4, so END is 5 and the total 6. The statement of the END rung is left
    // out and is the one error.
    EXPECT_THAT(std::span(user.conversion_status).first(7),
                ElementsAre(FromUtf8("コンバート開始"),
                            FromUtf8("    1:エラーNo. 64 , 3 -> 5 ,END命令前の行コメントは変換できませんでした。"),
                            FromUtf8("コンバート完了"), FromUtf8("エラー合計 1"), FromUtf8("警告合計   0"),
                            FromUtf8("変換後ステップ数 6ステップ"), texts[TextId::RangesHeading]));
    EXPECT_TRUE(workflow.State().status_is_series3);
}

TEST_F(Driver, ReportsEachHalfThatFailsAndNotesAllButContacts) {
    Read("C1000H", {Rung("LD nowhere|LD 0.00|KEEP(11) nowhere")});
    global.Params.error_mode = ErrorMode::Out;
    workflow.OnConvert();
    // Notes carry the numbers of their status lines. The contact took number 1 without a note, so
    // the halves have 2 and 3. LD, OUT, note and LD are target steps 0 to 3, which puts the second
    // OUT at 4.
    EXPECT_EQ(Rows(), "LD M5000|OUT M5000|*2: ｴﾗｰ リレー (    1Step)|LD X000|OUT M5000|*3: ｴﾗｰ リレー (    2Step)|");
    EXPECT_THAT(Code(), EndsWith(TextItem('\x82', "3: ｴﾗｰ リレー (    2Step)")));
    EXPECT_THAT(Findings(),
                ElementsAre("    1:エラーNo. 60 , 0 -> 0 ,リレーは変換できませんでした。",
                            StartsWith("    2:エラーNo. 60 , 1 -> 1 ,"), StartsWith("    3:エラーNo. 60 , 2 -> 4 ,")));

    // Also when nothing is written in their place.
    global.Params.error_mode = ErrorMode::Blank;
    workflow.OnConvert();
    EXPECT_THAT(Findings(), ElementsAre(HasSubstr("60 , 0 ->"), HasSubstr("60 , 1 ->"), HasSubstr("60 , 2 ->")));
}

TEST_F(Driver, ACompareHasItsNoteBeforeItsMpp) {
    const std::string mpp = FromHex("03 1C 03");
    Read("C1000H", {Rung("LD 0.00|CMP(20) DM0 DM1|OUT 1.00")});
    workflow.OnConvert();
    EXPECT_THAT(Rows(), EndsWith("|OUT M5004|*1:警告1 CMP(20)(    1Step)|MPP|OUT Y010|"));
    EXPECT_THAT(Code(), EndsWith(FromHex("05 90 8C 13 05") + TextItem('\x82', "1:警告1 CMP(20)(    1Step)") + mpp +
                                 FromHex("03 20 03 04 9D 10 04")));
    EXPECT_THAT(Findings(), ElementsAre(StartsWith("    1:警告1 No.1003 , 1 -> 1 ,CMP(20)命令は")));
}

// The line's own warning comes first; each further one has its status line and its note, in the same place.
TEST_F(Driver, ALineCarriesFurtherWarningsBesideItsOwn) {
    // Bit 08 of channel 312 becomes M5000, since 312 * 16 + 8 = 5000, and so meets the device that
    // stands in for errors. DM7513 meets a work word in the same way.
    Read("C1000H", {Rung("LD 0.00|CMP(20) DM7513 DM1|OUT 1.00|LD 0.01|OUT 312.08")});
    workflow.OnConvert();
    EXPECT_THAT(Rows(), EndsWith("|OUT M5004|*1:警告1 CMP(20)(    1Step)|*2:警告2 CMP(20)(    1Step)|MPP|OUT Y010|"
                                 "LD X001|OUT M5000|*3:警告2 OUT(    4Step)|"));
    EXPECT_THAT(Code(), HasSubstr(TextItem('\x82', "1:警告1 CMP(20)(    1Step)") +
                                  TextItem('\x82', "2:警告2 CMP(20)(    1Step)") + FromHex("03 1C 03")));
    EXPECT_THAT(
        Findings(),
        ElementsAre(StartsWith("    1:警告1 No.1003 , 1 -> 1 ,CMP(20)命令は"),
                    "    2:警告2 No.1050 , 1 -> 1 ,変換元のデバイスが一時使用ワードデバイスD7513と同じデバイスに"
                    "なります。代替デバイスを移してください。",
                    "    3:警告2 No.1050 , 4 -> 35 ,変換元のデバイスがエラー時代替デバイスM5000と同じデバイスに"
                    "なります。代替デバイスを移してください。"));
}

// A note belongs to an output, so a contact's warning is in the status list alone.
TEST_F(Driver, AContactIsWarnedOfWithoutANote) {
    Read("C1000H", {Rung("LD 312.08|AND 313.00|OUT 1.00")});
    workflow.OnConvert();
    EXPECT_EQ(Rows(), "LD M5000|AND M5008|OUT Y010|");
    EXPECT_THAT(Findings(),
                ElementsAre(StartsWith("    1:警告2 No.1050 , 0 -> 0 ,変換元のデバイスがエラー時代替デバイスM5000")));
}

TEST_F(Driver, AnInterlockInsideAnotherIsWarnedOf) {
    Read("C1000H", {Rung("LD 0.00|IL(02)|LD 0.01|IL(02)|LD 0.02|OUT 1.00|ILC(03)|LD 0.03|IL(02)|ILC(03)")});
    workflow.OnConvert();
    // The IL at source step 3 comes while the one at step 1 is still open. The ILC at step 6
    // closes the interlock, so the IL after it brings no warning.
    EXPECT_THAT(Findings(), ElementsAre(StartsWith("    1:警告2 No.1051 , 3 -> 4 ,IL(02)命令の前のIL命令が")));
}

TEST_F(Driver, ALabelFollowsTheStatementsOfTheNextRung) {
    Read("C1000H",
         {Rung("JME(05) #1"), Rung("'|LD 0.00|OUT 1.00", Com("a")), Rung("SBN(92) 5"), Rung("'|RET(93)", Com("b"))});
    workflow.OnConvert();
    EXPECT_EQ(Rows(), "*a|P1|LD X000|OUT Y010|*b|FEND|P205|RET|");

    global.Params.io.unit_codes[0][2] = 0x71;  // with an interrupt unit the label gets a note of its own kind
    workflow.OnConvert();
    // CD hex is 205, the number of the label. The 3 in the note is the source step of SBN, behind
    // JME, LD and OUT.
    EXPECT_THAT(Code(), HasSubstr(FromHex("04 D0 CD 04") + TextItem('\x81', "1:警告2 SBN(92)(    3Step)")));
}

TEST_F(Driver, StopsBeforeARungThatUsesASpecialUnit) {
    Read("C1000H", {Rung("LD 1.00|OUT 1.01"), Rung("'", Com("alone")), Rung("LD 0.00|OUT 1.00")});
    global.Params.io.unit_codes[0][0] = 0x41;
    workflow.OnConvert();
    EXPECT_EQ(Rows(),
              "LD Y010|OUT Y011|*alone|*以下の回路ﾌﾞﾛｯｸに高機能I/Oﾕﾆｯﾄのﾘﾚｰが使用されています|LD SM400|STOP|LD "
              "X000|OUT Y010|");
    EXPECT_THAT(Code(), HasSubstr(FromHex("03 00 03 05 91 90 01 05 03 2D 03")));
    // Target step 5 is the STOP: LD, OUT and the statement take 0 to 2, the caution 3 and LD SM400
    // 4. With both options off, the finding names step 3, where the rung itself begins.
    EXPECT_THAT(Findings(), ElementsAre("    1:警告2 No.1024 , 2 -> 5 ,高機能I/Oユニットのリレーが使用されています。"));

    global.Params.add_statement = global.Params.add_stop = false;
    workflow.OnConvert();
    EXPECT_EQ(Rows(), "LD Y010|OUT Y011|*alone|LD X000|OUT Y010|");
    EXPECT_THAT(Findings(), ElementsAre(HasSubstr("No.1024 , 2 -> 3 ,")));
}

// Both inputs are read before either half writes: the toggle turns M161 on, and the counter stays up for a scan.
TEST_F(Driver, AResetInputReadsWhatTheSourceReads) {
    Read("C200H", {Rung("LD 10.00|ANDNOT 10.01|LD 10.00|AND 10.01|KEEP(11) 10.01")});
    workflow.OnConvert();
    // Without the two bits of D7543, SET M161 would run before the reset input reads M161, and RST
    // would turn it off again in the same scan.
    EXPECT_EQ(Rows(),
              "LD M160|ANI M161|OUT D7543.0|LD M160|AND M161|OUT D7543.1|LD D7543.0|SET M161|LD D7543.1|RST M161|");
    EXPECT_THAT(Findings(), IsEmpty());

    Read("CJ1M", {Rung("LD W0.00|LD C0001|CNT 0001 #3"), Rung("LD C0001|OUT 1.00"),
                  Rung("LD W0.01|LD W0.02|OUT W0.03|AND C0002|CNT 0002 #3")});
    workflow.OnConvert();
    // The first counter is reset by its own contact, so its inputs go through bits of D9031. The
    // reset input of the second holds an OUT; there OUT C2 stays ahead of the contact C2, and a
    // warning says so.
    EXPECT_EQ(Rows(),
              "LD M0|OUT D9031.0|LD C1|OUT D9031.1|LD D9031.0|OUT C1|K3|LD D9031.1|RST C1|*1:警告2 CNT(    2Step)|"
              "LD C1|OUT Y010|"
              "LD M1|OUT C2|K3|LD M2|OUT M3|AND C2|RST C2|*2:警告2 CNT(    9Step)|*3:警告2 CNT(    9Step)|");
    // The counter's own warning stays, and the one of its reset input stands beside it.
    EXPECT_THAT(Findings(), ElementsAre(HasSubstr("No.1001 , 2 -> 3 ,"), HasSubstr("    2:警告2 No.1001 , 9 -> 25 ,"),
                                        "    3:警告2 No.1045 , 9 -> 25 ,CNT命令のリセット条件が読むデバイスを、"
                                        "変換後は先に実行されるセット側の出力が書き換えます。"));
}

// Ahead of the label, the stop would end the main program, or stand behind the RET of the subroutine before.
TEST_F(Driver, StopsInsideTheRungThatALabelBegins) {
    const std::string caution = "*以下の回路ﾌﾞﾛｯｸに高機能I/Oﾕﾆｯﾄのﾘﾚｰが使用されています|LD SM400|STOP|";
    Read("C1000H", {Rung("LD 1.00|SBS(91) 5"), Rung("SBN(92) 5"), Rung("'|LD 0.00|OUT 1.00", Com("inside")),
                    Rung("RET(93)"), Rung("JME(05) #1"), Rung("LD 0.01|OUT 1.01"), Rung("END(01)")});
    global.Params.io.unit_codes[0][0] = 0x41;
    workflow.OnConvert();
    // The rung's own statement goes ahead of FEND and the label, while the caution and the STOP go
    // behind the label.
    EXPECT_EQ(Rows(), "LD Y010|CALL P205|*inside|FEND|P205|" + caution + "LD X000|OUT Y010|RET|P1|" + caution +
                          "LD X001|OUT Y011|END|");
    EXPECT_THAT(Findings(), ElementsAre(HasSubstr("No.1024 , 3 ->"), HasSubstr("No.1024 , 7 ->")));

    // A label that begins the rung it belongs to.
    Read("CJ1M", {Rung("LD 1.00|SBS(091) 5"), Rung("SBN(092) 5|LD 100.00|OUT 1.00"), Rung("RET(093)|END(001)")});
    global.Params.io.unit_codes[0][3] = 0x41;  // unit 0, with one input word at channel 100
    global.Params.io.input_words[0][3] = 1;
    workflow.OnConvert();
    // Channel 100 begins at 100 * 16 = 1600, which is 640 hex, hence X640. Label and load share a
    // rung here, and the stop still goes between them.
    EXPECT_EQ(Rows(), "LD Y010|CALL P205|FEND|P205|" + caution + "LD X640|OUT Y010|RET|END|");
    EXPECT_THAT(Findings(), ElementsAre(HasSubstr("No.1024 , 3 ->")));
}

TEST_F(Driver, AStatementEndsAlikeInBothFormsWhereItsCodeBlockIsFull) {
    // Fourteen items of 68 bytes fill 952 of the 999; a fifteenth does not fit.
    const std::string line(64, 'a');
    Read("C1000H", {Rung("'|LD 0.00|OUT 1.00", HereText("Com", Repeat(line + "\n", 15))),
                    Rung("'|LD 0.01|OUT 1.01", HereText("Com", Repeat(line + "\n", 13) + std::string(43, 'b') + "\n" +
                                                                   std::string(65, 'c')))});
    workflow.OnConvert();
    // In the second rung 13 items take 884 bytes and the one of 43 letters 47 more, 931 in all.
    // The last item, 63 letters and 4 bytes, brings this to 998 of the 999.
    EXPECT_EQ(Rows(), Repeat("*" + line + "|", 14) + "LD X000|OUT Y010|" + Repeat("*" + line + "|", 13) + "*" +
                          std::string(43, 'b') + "|*" + std::string(63, 'c') + "|LD X001|OUT Y011|");
    EXPECT_THAT(Code(), StartsWith(Repeat(TextItem('\x80', line), 14) + FromHex("03 00 03 04 9C 00 04")));
    // A statement item counts as one step, so the first rung takes 14 + 2 and the second begins at
    // target step 16, as its finding says.
    EXPECT_EQ(workflow.Program().code.Steps(), 14 + 2 + 15 + 2);
    EXPECT_THAT(
        Findings(),
        ElementsAre(
            "    1:警告2 No.1073 , 0 -> 0 ,ステートメントは999バイトまでのため、15行目の1バイト目から後を省きました。",
            "    2:警告2 No.1073 , 2 -> 16 "
            ",ステートメントは999バイトまでのため、15行目の64バイト目から後を省きました。"));
}

TEST_F(Driver, InitialValuesThatTheTargetHasNoDeviceForAreWarningsOfTheConversion) {
    Cxt file{.programs = {Program({{{Rung("LD 0.00|OUT 1.00")}}})}};
    std::string data;
    // Memory data stands in the file as hex text: the D becomes "44 " and a line break "0A ".
    for (const char c : std::string_view("\nD=12287-12288:3\n")) data += fmt::format("{:02X} ", c);
    file.plc += Block("Memory", HereText("Data", data + "\n"));
    ASSERT_TRUE(Browse(file.Text()));
    workflow.ChangeTarget("JB6R");
    workflow.OnConvert();
    EXPECT_THAT(
        Findings(),
        ElementsAre("    1:警告2 No.1074 , 変換先が持てない初期値を省きました。[D12288 (1点、うち0以外は1点)]"));
    EXPECT_THAT(user.conversion_status, Contains(texts.Format(TextId::WarningTotal, 1)));
    const DeviceTable& data_registers = workflow.Program().tables.Values()[2];
    EXPECT_EQ(std::pair(data_registers.First(), data_registers.Count()), std::pair(12287, 1));
}

TEST_F(Driver, ARetentiveTimerIsRetentiveFromTheFirstLineButNotInTheNextFile) {
    const std::string contacts = Rung("LD T0003|AND T0004|AND T0005|OUT 1.00");
    // Timers 3 and 4 are totalizing, one named through the variable Total, the other by its bare
    // number; 5 is just a set value in both, so T5 stays ordinary. The contacts come ahead of
    // these instructions, so the timers must be known before the first line is written.
    Read("CJ1M", {contacts, Rung("LD 0.00|LD 0.01|TTIM(087) Total #5"), Rung("LD 0.00|LD 0.01|TTIMX(555) 4 &5")},
         {"Total,T0003,TIMER,,;"});
    workflow.OnConvert();
    EXPECT_THAT(Rows(), StartsWith("LD ST3|AND ST4|AND T5|"));
    // The same contacts give T3 and T4 here, so the marks of the file before must be gone.
    Read("CJ1M", {contacts});
    workflow.OnConvert();
    EXPECT_THAT(Rows(), StartsWith("LD T3|AND T4|"));
}

TEST_F(Driver, SaysWhatItLeavesOut) {
    const std::string program = Program({{{Rung("LD 0.00|BPRG(96) 1|END(01)")}}});
    ASSERT_TRUE(Browse(
        Cxt{.model = "C1000H", .plc = IoTableBlock({{0, 0x02}, {2, 0x50}}, "C1000H"), .programs = {program, program}}
            .Text()));
    workflow.OnConvert();
    EXPECT_THAT(Findings(), ElementsAre("先頭のプログラムのみ変換します。2番目以降のプログラムは変換されません。",
                                        "BPRG命令以降にBEND<01>命令がありません。BPRG命令以降はすべてNOPになります。",
                                        HasSubstr("No. 43")));
}

TEST_F(Driver, OffersNoProgramThatTheTargetCannotHold) {
    const auto fits = [this](std::string_view target) {
        EXPECT_TRUE(global.SetTargetCpu(target));
        // Both lists go on growing from run to run, so they are emptied before their sizes are
        // checked.
        user.questions.clear();
        user.messages.clear();
        workflow.OnConvert();
        const bool can_save = workflow.State().can_save_project;
        // can_save counts as 1 or 0: a program that fits brings one question and no message, one
        // that does not fit brings one message and no question.
        EXPECT_EQ(user.questions.size(), can_save);
        EXPECT_EQ(user.messages.size(), !can_save);
        EXPECT_THAT(user.conversion_status, Contains(texts[TextId::CautionsHeading]));
        EXPECT_TRUE(workflow.State().can_save_status);
        return can_save;
    };
    const auto count = [this](const std::string& line) { return std::ranges::count(user.conversion_status, line); };
    Read("CJ1M", {Rung(Repeat("NOP(000)|", 8'157))});
    EXPECT_TRUE(fits("JA1"));
    EXPECT_EQ(count(texts[TextId::OverCapacity]), 0);
    Read("CJ1M", {Rung(Repeat("NOP(000)|", 8'158))});
    EXPECT_TRUE(fits("JA2"));
    EXPECT_FALSE(fits("JA1"));
    EXPECT_EQ(count(texts[TextId::OverCapacity]), 1);
    EXPECT_EQ(LastMessage(), texts[TextId::ChooseLargerCpu]);

    // 23,000 steps of 68 bytes each are few enough steps, but too many bytes: a larger CPU would not help.
    Read("CJ1M", {Rung(Repeat("'|", 23'000) + "NOP(000)", Com(std::string(64, 'x')))});
    // 23,000 * 68 = 1,564,000 bytes, more than the 1,536,000 of the code area, while the 23,001
    // steps are within the target's capacity.
    EXPECT_FALSE(fits("JB6R"));
    const std::string code_area_full =
        FromUtf8("プログラム領域オーバーです。変換後のコードが1536000バイトに収まりません。");
    EXPECT_EQ(count(code_area_full), 1);
    EXPECT_EQ(count(texts[TextId::OverCapacity]), 0);
    EXPECT_EQ(LastMessage(), code_area_full);
}

TEST_F(Driver, NamesALargerCpuOnlyWhereOneHoldsTheProgram) {
    ASSERT_TRUE(global.SetTargetCpu("JA1"));
    // ReportTotals takes the totals directly, so no program of this length has to be built. Target
    // means that another CPU would hold the program, EveryTarget that none would.
    EXPECT_EQ(ReportTotals(context, {.steps = 8'157}), Overflow::None);
    EXPECT_EQ(ReportTotals(context, {.steps = 258'013}), Overflow::Target);
    EXPECT_EQ(ReportTotals(context, {.steps = 258'014}), Overflow::EveryTarget);
    ASSERT_TRUE(global.SetTargetCpu("JB6VR"));
    EXPECT_EQ(ReportTotals(context, {.steps = 258'013}), Overflow::None);
    EXPECT_EQ(ReportTotals(context, {.steps = 258'014}), Overflow::EveryTarget);
    EXPECT_EQ(std::ranges::count(user.conversion_status, texts[TextId::OverCapacity]), 3);
    EXPECT_EQ(OverflowMessage(Overflow::EveryTarget, texts),
              FromUtf8("プログラム容量オーバーです。容量の最も大きいJCPUにも収まりません。"));
}

TEST_F(Driver, OffersTheStatusFileOnlyAfterASave) {
    Read("CJ1M", {Rung(Repeat("NOP(000)|", 999))});
    user.progress.clear();
    // Answers are used in the order of the questions: yes to the result, no to the CSV files. An
    // offer of the status file would show as a third question.
    user.answers = {true, false};
    workflow.OnConvert();
    EXPECT_THAT(user.questions, ElementsAre(texts[TextId::AskSaveResult], texts[TextId::AskSaveCsv]));
    EXPECT_EQ(user.progress.size(), 1 + 100);
    EXPECT_EQ(user.progress.back().text, FromUtf8("プログラム変換中 90 % 完了"));
    EXPECT_FALSE(user.progress_is_open);

    // The CSV files alone are not the project. (The examples show the offer after one.)
    user.questions.clear();
    // The third yes and line1.log lie ready for an offer that must not come. If it came, the list
    // of questions would be longer.
    user.answers = {true, true, true};
    user.csv_targets = {{"C:\\"}};
    user.chosen_files = {"C:\\line1.log"};
    workflow.OnConvert();
    EXPECT_THAT(user.questions, ElementsAre(texts[TextId::AskSaveResult], texts[TextId::AskSaveCsv]));
    EXPECT_TRUE(output.Read("line1/Ladder.CSV").starts_with("\xFF\xFE"));
    EXPECT_EQ(output.Read("line1.log"), "");

    // Another file, even one that is refused, takes the conversion away.
    EXPECT_FALSE(Browse("nothing"));
    EXPECT_FALSE(workflow.State().can_save_project || workflow.State().can_save_status);
    // With no file loaded, OnConvert leaves the status list empty, without even the line that
    // announces the start.
    workflow.OnConvert();
    EXPECT_THAT(user.conversion_status, IsEmpty());
}

}  // namespace
}  // namespace zelvor::test

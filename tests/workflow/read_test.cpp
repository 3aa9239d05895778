#include "tests/workflow/program_text.h"
#include "tests/workflow/workflow_fixture.h"
#include "workflow/passes/working_program.h"
#include "workflow/read/program_reader.h"
#include "workflow/read/variable_reader.h"

namespace zelvor::test {
namespace {

using cp932::FromUtf8;
using testing::Contains;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

std::string Replaced(std::string text, std::string_view old_part, std::string_view new_part) {
    return text.replace(text.find(old_part), old_part.size(), new_part);
}

TEST(ProjectList, SplitsAtEveryKindOfLineEnd) {
    CCXProjectList file;
    ASSERT_TRUE(file.SplitLines("a\r\nb\nc\rd\r\n\r\ne\n"));
    EXPECT_THAT(file.Lines(), ElementsAre("a", "b", "c", "d", "", "e"));
    EXPECT_TRUE(file.SplitLines(std::string(500, 'x')));
    EXPECT_FALSE(file.SplitLines("a\n" + std::string(501, 'x')));
}

TEST(ProjectList, FindsKeysInOrderAndNeverInsideAHereText) {
    CCXProjectList file;
    ASSERT_TRUE(
        file.SplitLines("Config:=0;\nPLC:=\nconfig:=2;\n" + HereText("Com", "Config:=5;\nBEGIN\n") + "\t Config:=8;"));
    EXPECT_EQ(file.FindKey("Config:="), 0);
    EXPECT_EQ(file.FindKey2("PLC:=", "Config:="), 8);
    EXPECT_EQ(file.FindKey3("PLC:=", "Config:=", "Config:="), std::nullopt);
    EXPECT_TRUE(file.IsComplete());
}

// The phases on their own.
struct ReadPhase : testing::Test, Workbench {
    const IoTable& io = global.Params.io;
    std::unique_ptr<SourceProject> source;

    void Load(std::string text, std::string_view model = "CJ1M") {
        source = std::make_unique<SourceProject>();
        context.reading_status.Clear();
        global.SetSourceModel(model);
        ASSERT_TRUE(source->file.SplitLines(std::move(text)));
    }
    IoTableStatus ReadUnits(std::string_view model, const std::map<std::size_t, uint8_t>& bytes) {
        Load(Block("PLC", IoTableBlock(bytes)), model);
        return ReadIOTable(context, source->file);
    }
    bool ReadPrograms(std::vector<std::string> programs) {
        Load(Cxt{.programs = std::move(programs)}.Text());
        ProgressWindow progress(user, "");
        return ReadProgram(context, *source, progress);
    }
    [[nodiscard]] std::pair<int, int> Slot(int rack, int slot) const {
        return {io.unit_codes[rack][slot], io.head_addresses[rack][slot]};
    }
};

TEST_F(ReadPhase, C1000HUnitsAndSlaveRacksTakeConsecutiveAddresses) {
    EXPECT_EQ(ReadUnits("C1000H", {{0, 0x11},
                                   {1, 0x05},
                                   {2, 0x68},
                                   {3, 0x50},
                                   {8, 0x01},  // the slots
                                   {64, 0xC0},
                                   {65, 0x01},
                                   {95, 0xAA}}),  // two slave racks
              IoTableStatus::RemoteMaster);
    EXPECT_THAT(Slot(0, 0), FieldsAre(0x02, 0));
    EXPECT_THAT(Slot(0, 1), FieldsAre(0, 0));
    EXPECT_THAT(Slot(0, 2), FieldsAre(0x82, -1));
    EXPECT_THAT(Slot(0, 3), FieldsAre(0, -1));
    EXPECT_THAT(Slot(1, 0), FieldsAre(0x71, 32 + 16 + 64));
    EXPECT_EQ(io.slave_unit_codes[0], (std::array<uint8_t, 16>{0x11}));
    EXPECT_EQ(io.slave_unit_codes[1][15], 0x23);
    EXPECT_THAT(user.reading_status,
                ElementsAre(texts.Format(TextId::RemoteMasterFound, 0, 2),
                            texts.Format(TextId::RemoteMasterFound, 0, 3), texts[TextId::IoTableRead]));

    // The third master's slave racks would be the ninth to twelfth.
    EXPECT_EQ(ReadUnits("C1000H", {{0, 0x7F}, {1, 0x7F}, {2, 0x7F}, {64 + 8 * 16, 0xC0}}), IoTableStatus::RemoteMaster);
    EXPECT_EQ(io.slave_unit_numbers, IoTable::PerSlaveSlot{});
}

TEST_F(ReadPhase, C200HUnitsHaveTheirOwnAddresses) {
    EXPECT_EQ(ReadUnits("C200HX", {{0, 0x4B}, {1, 0x89}, {2, 0xE5}, {29, 0x07}, {44, 2}}), IoTableStatus::Read);
    EXPECT_THAT(Slot(0, 0), FieldsAre(0x12, 480));
    EXPECT_THAT(Slot(0, 1), FieldsAre('R', 1920));
    EXPECT_THAT(Slot(0, 2), FieldsAre(0, 0));
    EXPECT_THAT(Slot(1, 3), FieldsAre(0x01, 208));
    EXPECT_THAT(Slot(2, 9), FieldsAre(0x31, 464));
    EXPECT_EQ(io.unit_numbers[0][1], 2);
    EXPECT_EQ(io.remote_or_special, 0);

    ReadUnits("C200HX", {{0, 0xA7}, {58, 2}, {59, 1}});
    EXPECT_THAT(Slot(0, 0), FieldsAre('b', 3040));
    EXPECT_EQ(io.remote_or_special, 1);
}

TEST_F(ReadPhase, C200HSlaveRacksAreReadWhereTheMaskSaysSo) {
    EXPECT_EQ(ReadUnits("C200H", {{0, 0x01}, {1, 0xC4}, {226, 0b10}, {228, 0x05}, {238, 0xC5}, {239, 0xF0}, {375, 2}}),
              IoTableStatus::RemoteMaster);
    EXPECT_THAT(Slot(0, 1), FieldsAre(0x01, 16));
    EXPECT_EQ(io.remote_masters[0][1], 1);
    EXPECT_EQ(io.slave_unit_codes[0][0], 0);
    EXPECT_EQ(io.slave_unit_codes[1], (std::array<uint8_t, 16>{'B', 0x92, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(io.slave_unit_numbers[1][0], 1);
    EXPECT_EQ(io.slave_input_words[1], 2);
}

TEST_F(ReadPhase, CjAndCsKnowDifferentUnits) {
    const std::map<std::size_t, uint8_t> bytes = {{0, 0x92}, {2, 0x02}, {3, 0x80}, {4, 0x70}, {20, 0x50}, {80, 0x02}};
    ReadUnits("CJ1M", bytes);
    EXPECT_THAT(
        (std::array{Slot(0, 0), Slot(0, 1), Slot(0, 2), Slot(1, 0), Slot(4, 0)}),
        ElementsAre(FieldsAre(0x32, 0), FieldsAre(0, 32), FieldsAre(0, 0), FieldsAre(0x21, 32), FieldsAre(0, 0)));
    ReadUnits("CS1H", bytes);
    EXPECT_THAT((std::array{Slot(0, 0), Slot(0, 2), Slot(1, 0), Slot(4, 0)}),
                ElementsAre(FieldsAre(0x31, 0), FieldsAre(0x24, 32), FieldsAre(0x21, 128), FieldsAre(0x11, 144)));
}

TEST_F(ReadPhase, ReportsAnEmptyOrMissingIoTable) {
    for (std::string_view model : {"C1000H", "C200H", "CJ1M"}) {
        EXPECT_EQ(ReadUnits(model, {}), IoTableStatus::NoUnits) << model;
        EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::IoTableEmpty], texts[TextId::IoTableRead]));
    }
    ReadUnits("CJ1M", {{0, 0x02}});
    Load(Block("PLC", Block("IOTable", "") + Replaced(IoTableBlock({{0, 0x02}}), "IOTable", "Memory")));
    EXPECT_EQ(ReadIOTable(context, source->file), IoTableStatus::Read);
    EXPECT_EQ(io, IoTable{});
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::IoTableMissing]));
}

TEST_F(ReadPhase, VariablesStayInStepWhateverTheirComments) {
    Load(Variables("LocalVariables", {
                                         "Start,0.00,BOOL,,start button;",
                                         ",0.01,BOOL,,\"stop, normally closed\";",
                                         fmt::format(",0.02,BOOL,,\r\n{0}\r\nat \"HI\"{0};", kDelimiter),
                                         fmt::format(",0.03,BOOL,, \r\n{0}\r\n\nfirst\n\na,b,c,d,e\n{0};", kDelimiter),
                                         "Count,12,NUMBER,,;",
                                         "Start,0.04,BOOL,,;",
                                     }));
    ASSERT_TRUE(ReadLocalVariables(context, *source));
    const CVariableList& variables = source->local_variables;
    EXPECT_THAT(variables.Records(),
                ElementsAre(FieldsAre("Start", "0.00", "BOOL", "start button"),
                            FieldsAre("", "0.01", "BOOL", "stop, normally closed"),
                            FieldsAre("", "0.02", "BOOL", "at \"HI\""), FieldsAre("", "0.03", "BOOL", "first"),
                            FieldsAre("Count", "12", "NUMBER", ""), FieldsAre("Start", "0.04", "BOOL", "")));
    EXPECT_EQ(variables.Lookup("Start"), "0.00");
    EXPECT_EQ(variables.Lookup("Count"), "&12");
    EXPECT_EQ(variables.Lookup("start"), std::nullopt);
    EXPECT_EQ(variables.Lookup(""), std::nullopt);

    Load(Variables("LocalVariables", {"Level,D5,INT,,0,1,tank;"}), "CJ2M");
    ASSERT_TRUE(ReadLocalVariables(context, *source));
    EXPECT_THAT(source->local_variables.Records(), ElementsAre(FieldsAre("Level", "D5", "INT", "tank")));
}

TEST_F(ReadPhase, ReadsLinesStatementsAndRungs) {
    ASSERT_TRUE(
        ReadPrograms({Program({{{Rung("'  R0|LD a|//  0|A  3||AND b|A  F0|OUT c", HereText("Com", "SL:=\"\";\n two")),
                                 Rung(""), Rung("LD d|'|XFER 1 2 3 4 5", " Com:=\"one\";\r\n")},
                                " SecName:=\"Drive\";\r\n" + HereText("Comment", "kept\n\nlost\n")},
                               {{Rung("END(001)")}}},
                              " Name:=\"Main\";\r\n Comment:=\"all\";\r\n")}));
    EXPECT_EQ(PrintProgram(WorkingProgram(source->program, Series::CsCj).lines),
              "LD a|AND b|OUT c|LD d|XFER 1 2 3 4|NOP2|END(001)|NOP2");
    EXPECT_THAT(source->rungs, ElementsAre(0, 3, 6, 8));
    EXPECT_THAT(source->statements,
                ElementsAre(FieldsAre(0, ElementsAre("all")), FieldsAre(0, ElementsAre("Drive")),
                            FieldsAre(0, ElementsAre("kept")), FieldsAre(0, ElementsAre("SL:=\"\";", " two")),
                            FieldsAre(4, ElementsAre("one"))));
    EXPECT_EQ(source->file.GetProgramName(), "Main");
    EXPECT_THAT(user.progress.back(),
                FieldsAre(FromUtf8("変換元ファイル読出(セクション2)"), FromUtf8("プログラム読出し中 0%"), 1, 1));
}

TEST_F(ReadPhase, TakesNothingFromASecondProgram) {
    const std::string second = Program({{{Rung("LD a|OUT b")}}}) + Variables("LocalVariables", {"a,0.00,BOOL,,;"});
    ASSERT_TRUE(ReadPrograms({" Name:=\"Text\";\r\n", second}));
    ASSERT_TRUE(ReadLocalVariables(context, *source));
    EXPECT_THAT(source->program, IsEmpty());
    EXPECT_THAT(source->rungs, ElementsAre(0));
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::OnlyFirstProgram], texts[TextId::ProgramRead],
                                                 texts[TextId::NoLocalVariables]));
}

TEST_F(ReadPhase, RefusesAProgramThatNoCpuHolds) {
    const auto with_lines = [](int count) { return Program({{{Rung(Repeat("NOP(000)|", count))}}}); };
    EXPECT_TRUE(ReadPrograms({with_lines(65'535)}));  // and the end of the section
    EXPECT_FALSE(ReadPrograms({with_lines(65'536)}));
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::OverCapacity]));

    EXPECT_FALSE(ReadPrograms({Program({{{Rung(Repeat("'|", 2'000), HereText("Com", Repeat("x\n", 2'000)))}}})}));
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::OverCapacity]));
}

// Without its delimiters a text takes its first line for one, and would run on to where that line comes again.
TEST_F(ReadPhase, RefusesATextThatRunsIntoALaterRung) {
    const std::string later = Rung("LD 0.00|OUT 1.01");
    const Section cases[] = {
        {{Block("R[0]", " SL:=\r\nLD 0.00\nOUT 1.00\n"), later}},
        {{Rung("OUT 1.00", " Com:=\r\nLD 0.00\n"), later}},
        {{Rung("OUT 1.00")}, " Comment:=\r\nLD 0.00\n"},
    };
    for (const Section& damaged : cases) {
        EXPECT_FALSE(ReadPrograms({Program({damaged, {{later}}})})) << damaged.head << damaged.rungs[0];
        EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::InvalidSourceFile]));
    }
}

TEST_F(ReadPhase, CountsInterlocksAndJumpEnds) {
    const std::string text = Repeat("IL(02)|IL(002)|", 175) + "JME(05) #00|JME(05) #0|JME(05) #1|JME0(516)";
    CountJumpsAndInterlocks(context, ParseProgram(text));
    EXPECT_EQ(global.Params.mc_contact_count, 300);
    EXPECT_THAT(user.reading_status, ElementsAre(texts.Format(TextId::InterlockCount, 350),
                                                 texts.Format(TextId::JumpCount, 3), texts[TextId::AnalysisDone]));
}

struct Browsing : WorkflowFixture {
    const std::string file =
        Cxt{.globals = {"Start,0.00,BOOL,,;"},
            .programs = {Program({{{Rung("LD Start|IL(002)"), Rung("ILC(003)")}}, {{Rung("END(001)")}}}) +
                         Variables("LocalVariables", {})}}
            .Text();
};

TEST_F(Browsing, ReadsTheFileAndResetsTheParameters) {
    global.Params.add_stop = false;
    ASSERT_TRUE(Browse(file));
    EXPECT_THAT(user.reading_status,
                ElementsAre(texts[TextId::IoTableRead], texts.Format(TextId::GlobalVariablesRead, 2),
                            texts.Format(TextId::LocalVariablesRead, 0), texts[TextId::ProgramRead],
                            texts.Format(TextId::InterlockCount, 1), texts.Format(TextId::JumpCount, 0),
                            texts[TextId::AnalysisDone]));
    EXPECT_THAT(user.messages, ElementsAre(FieldsAre(texts[TextId::SourceRead], texts[TextId::MessageCaption],
                                                     MessageIcon::Information)));
    EXPECT_THAT(workflow.State(), FieldsAre("D:\\line1.cxt", "CJ1M", "Plant", true, false, false, false,
                                            IoTable::PerSlot<uint8_t>{{{0x11, 0x21}}}));
    EXPECT_TRUE(global.Params.add_stop);
    EXPECT_EQ(global.Params.model_name, "CJ1M");
    EXPECT_EQ(files.CurrentFolder(), "P:\\");

    workflow.OnBrowse();  // cancelled
    EXPECT_TRUE(workflow.State().can_convert);

    ASSERT_TRUE(Browse(Cxt{.model = "C200HX-Z", .plc = IoTableBlock({})}.Text()));
    EXPECT_EQ(global.SourceModel(), "C200HX");
    EXPECT_EQ(LastMessage(), texts[TextId::SourceReadWithoutUnits]);
}

TEST_F(Browsing, RefusesWhatCannotBeTrue) {
    constexpr TextId kInvalid = TextId::InvalidSourceFile;
    const std::tuple<std::string, std::string, TextId> cases[] = {
        {"Plant", std::string(500, 'x'), kInvalid},
        {"Config:=", "Konfig:=", kInvalid},
        {"DEV:CJ1M", "DEV:CP1L", TextId::UnsupportedModel},
        {"DEV:CJ1M", "CJ1M", TextId::UnsupportedModel},
        {"VariableCount:=1", "VariableCount:=2", kInvalid},
        {"VariableCount:=1", "VariableCount:=-1", kInvalid},
        {"VariableCount:=0", "VariableCount:=99999999999", kInvalid},
        {"SC:=2", "SC:=3", kInvalid},
        {"SC:=2", "SC:=1", kInvalid},
        {"Sec[1]", "Sec[0]", kInvalid},
        {"RC:=2", "RC:=3", kInvalid},
        {"RC:=2", "RC:=1", kInvalid},
        {"RC:=2", "RC:=2147483647", kInvalid},
    };
    for (const auto& [good, bad, reason] : cases) {
        ASSERT_TRUE(Browse(file));
        EXPECT_FALSE(Browse(Replaced(file, good, bad))) << bad;
        EXPECT_EQ(user.reading_status.back(), texts[reason]) << bad;
        EXPECT_THAT(user.messages, IsEmpty());
        EXPECT_FALSE(user.progress_is_open);
    }
}

// Exports hold much that we do not know, and it may use the keys that we do.
TEST_F(Browsing, ReadsTheSameWhateverElseTheFileHolds) {
    const std::string one = " Com:=\"one\";\r\n", rung = Rung("'|LD Start|OUT Lamp", one);
    const std::string locals = Variables("LocalVariables", {"Lamp,1.00,BOOL,,lamp;"});
    const std::string plain =
        Cxt{.globals = {"Start,0.00,BOOL,,start;"},
            .programs = {locals + Program({{{rung, Rung("'|LD P_On|OUT 1.01")}, " SecName:=\"Drive\";\r\n"},
                                           {{Rung("END(001)")}}})}}
            .Text();
    const auto outcome = [this](const std::string& text) {
        EXPECT_TRUE(Browse(text));
        workflow.OnConvert();
        const ConvertedProgram& program = workflow.Program();
        return workflow.State().project_name + program.ladder_csv + program.global_comment_csv +
               program.local_comment_csv;
    };
    const std::string expected = outcome(plain);
    ASSERT_THAT(expected, testing::HasSubstr("\"Y010\"\t\"lamp\""));

    const std::string foreign = Variables("LocalVariables", {"Lamp,H5.00,BOOL,,;"}) + Program({{{Rung("LD a|OUT b")}}});
    const std::string attached = Block("Attached", " SC:=9;\r\n RC:=9;\r\n SL:=\"x\";\r\n" + HereText("Com", "END;\n"));
    const std::string list = HereText("SL", "'\nLD Start\nOUT Lamp\n");
    const auto ahead_of = [&](std::string_view key, const std::string& text) {
        return Replaced(plain, key, text + std::string(key));
    };
    const std::pair<std::string_view, std::string> cases[] = {
        {"a function block", ahead_of(" Programs:=", Block("Blocks", Block("Block[0]", foreign)))},
        {"a task that names a program", ahead_of(" Programs:=", Block("Tasks", Block("Task[0]", " Program[0]:=1;\n")))},
        {"a second controller", plain + Block("Resource[1]", Block("Programs", Block("Program[0]", foreign)))},
        {"a block ahead of the section count", ahead_of(" SC:=2", attached)},
        {"a block ahead of the rung count", ahead_of(" RC:=2", Block("Layout", attached))},
        {"blocks in a rung", Replaced(plain, rung, Block("R[0]", attached + one + list + attached))},
        {"the comment behind the list", Replaced(plain, rung, Block("R[0]", list + one))},
        {"a rung one block deeper", Replaced(plain, rung, Block("Group", rung))},
        {"a rung without a list", Replaced(plain, " RC:=2;\r\n", " RC:=3;\r\n" + Block("R[0]", one))},
        {"the locals beside the program", Replaced(Replaced(plain, locals, ""), " Programs:=", locals + " Programs:=")},
        {"a here-text as a name", Replaced(plain, " SecName:=\"Drive\";\r\n", HereText("SecName", "Drive"))},
        {"a delimiter that closes the data's last line", Replaced(plain, "50\n", "50")},
        {"a CJ2 without its further fields", Replaced(plain, "DEV:CJ1M", "DEV:CJ2M")},
        {"a mark at the end of the file", plain.substr(0, plain.size() - 2) + '\x1A'},
    };
    for (const auto& [what, text] : cases) EXPECT_EQ(outcome(text), expected) << what;
}

TEST_F(Browsing, TakesNoProgramFromAFunctionBlockOrAnotherController) {
    const std::string foreign = Variables("LocalVariables", {"a,H5.00,BOOL,,;"}) + Program({{{Rung("LD a|OUT a")}}});
    const std::string second = Block("Resource[1]", Block("Programs", Block("Program[0]", foreign)));
    ASSERT_TRUE(Browse(Replaced(Cxt{}.Text(), " Programs:=", Block("Block[0]", foreign) + " Programs:=") + second));
    EXPECT_THAT(user.reading_status, Contains(texts[TextId::NoLocalVariables]));
    EXPECT_THAT(user.reading_status, Contains(texts[TextId::OnlyFirstProgram]));
    workflow.OnConvert();
    EXPECT_THAT(workflow.Program().ladder_csv, IsEmpty());
}

TEST_F(Browsing, RefusesAFileCutAnywhere) {
    for (std::size_t size = 0; size < file.rfind("END;"); size += 3) {
        EXPECT_FALSE(Browse(file.substr(0, size))) << size;
    }
}

TEST_F(Browsing, ShowsWhyAFileCannotBeUsed) {
    global.Params.add_stop = false;
    EXPECT_FALSE(Browse(Replaced(file, "RC:=1;", "TotEl:=4;")));
    EXPECT_EQ(LastMessage(), texts[TextId::SourceHasErrors]);
    EXPECT_THAT(user.progress, IsEmpty());
    EXPECT_FALSE(global.Params.add_stop);

    EXPECT_FALSE(Browse(Replaced(file, "CJ1M", "C200HS")));  // its system table is not installed
    EXPECT_EQ(LastMessage(), texts[TextId::SystemFileDamaged]);
    EXPECT_THAT(user.reading_status, Contains(texts[TextId::SystemFileDamaged]));

    user.chosen_files = {"C:\\none.cxt"};
    workflow.OnBrowse();
    EXPECT_EQ(LastMessage(), texts[TextId::FileNotFound]);
    EXPECT_THAT(user.reading_status, IsEmpty());
    EXPECT_EQ(workflow.State().source_model, "");
}

}  // namespace
}  // namespace zelvor::test

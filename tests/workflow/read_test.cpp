/*
 * Checks how an exported project is read into memory, and how a damaged one is refused with the
 * line and the reason. The text is first split into lines that are searched by key; the phases for
 * units, variables, programs and jumps then fill a SourceProject and the parameters, and leave
 * their messages in one reading status. The first tests take the line splitter alone, those on
 * ReadPhase call single phases behind Load, and those on Browsing go through the whole workflow.
 * Damage records count lines from 0 and messages from 1, so expectations shift by one between
 * them.
 */
#include <fmt/format.h>

#include "tests/support/hex.h"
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

// Changes the first place where the old part stands, so a case has to name text that is unique or
// comes first. If it does not occur, find gives npos and replace throws std::out_of_range: a case
// that has drifted from its file fails aloud instead of testing an undamaged text.
std::string Replaced(std::string text, std::string_view old_part, std::string_view new_part) {
    return text.replace(text.find(old_part), old_part.size(), new_part);
}

// The number of the line in which the byte `at` stands, from 1.
int LineAt(std::string_view text, std::size_t at) {
    // Counts the line feeds ahead of the place, so a line feed belongs to the line that it ends.
    // The place must lie within the text: npos from a failed find is no valid argument.
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

TEST(ProjectList, SplitsAtEveryKindOfLineEnd) {
    CCXProjectList file;
    ASSERT_TRUE(file.SplitLines("a:=1;\r\nb:=2;\nc:=3;\rd:=4;\r\n\r\ne:=5;\n"));
    // An empty line is no key, and the lines end with it.
    EXPECT_THAT(file.Lines(), ElementsAre("a:=1;", "b:=2;", "c:=3;", "d:=4;", ""));
    // A line that is no key does not make the split fail: SplitLines still returns true, and
    // Damage holds the reason. Index 4 is the empty fifth line, so "e:=5;" behind it is not among
    // the lines.
    EXPECT_THAT(file.Damage(), testing::Optional(FieldsAre(TextId::DamageNotAKey, 4, 0, 0)));
    // Tabs and other control characters are part of a line, wherever they stand.
    ASSERT_TRUE(file.SplitLines("Name:=\t\"a\x01\x0b\";\rComment:=\"\x0c\";\r\nLongerName:=\"\tb\";"));
    EXPECT_THAT(file.Lines(), ElementsAre("Name:=\t\"a\x01\x0b\";", "Comment:=\"\x0c\";", "LongerName:=\"\tb\";"));
    EXPECT_FALSE(file.Damage().has_value());
    // 3 bytes of key and 497 of value make 500, the longest line that is taken.
    EXPECT_TRUE(file.SplitLines("x:=" + std::string(497, 'x')));
    EXPECT_FALSE(file.Damage().has_value());
    // One byte more fails the split itself. It returns false, keeps the lines ahead of the long
    // one and records index 1 with the length 501.
    EXPECT_FALSE(file.SplitLines("a:=1;\n" + std::string(501, 'x') + "\nb:=2;"));
    EXPECT_THAT(file.Lines(), ElementsAre("a:=1;"));
    EXPECT_THAT(file.Damage(), testing::Optional(FieldsAre(TextId::DamageLineTooLong, 1, 501, 0)));
    // The count is a size, whatever its width.
    const SourceDamage huge{TextId::DamageLineTooLong, 0, int64_t{1} << 31};
    EXPECT_EQ(huge.Text(Texts()),
              FromUtf8("1行目: この行は2147483648バイトあります。読み出せるのは500バイトまでです。"));
}

TEST(ProjectList, FindsKeysInOrderAndNeverInsideAHereText) {
    CCXProjectList file;
    ASSERT_TRUE(file.SplitLines("Config:=0;\nPLC:=\nBEGIN\nconfig:=2;\n" + HereText("Com", "Config:=5;\nBEGIN\n") +
                                "\t Config:=8;\nEND;"));
    EXPECT_EQ(file.FindKey("Config:="), 0);
    EXPECT_EQ(file.FindKey2("PLC:=", "Config:="), 9);
    EXPECT_EQ(file.FindKey3("PLC:=", "Config:=", "Config:="), std::nullopt);
    // The BEGIN in the here-text opens no block; if it did, the one END would leave a block open.
    EXPECT_FALSE(file.Damage().has_value());
    // However deep a key lies, and whatever white space indents it.
    ASSERT_TRUE(
        file.SplitLines("a:=\nBEGIN\n" + std::string(17, ' ') + "\t  b:=1;\n\t" + std::string(8, ' ') + "b:=2;\nEND;"));
    EXPECT_EQ(file.FindKey("b:="), 2);
    // The line at which the search starts is itself searched.
    EXPECT_EQ(file.FindKeyFrom(3, {"b:="}), 3);
    EXPECT_FALSE(file.Damage().has_value());
}

TEST(ProjectList, TakesAValueBehindTheFirstAssign) {
    // Colons before the first ":=", in the first eight bytes of a line or behind them; the last line is no key.
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"a:=1;", "1;"},
        {"Config:=\"[DEV]DEV:CJ1M;\";", "\"[DEV]DEV:CJ1M;\";"},
        {"LongerName:= x ;", "x ;"},
        {"a:b:c:d:=2;", "2;"},
        {"abcdefg:x:=3;", "3;"},
        {"abcdefgh:=4:=5;", "4:=5;"},
        {"abcdefgh:x", ""},
    };
    std::string text;
    for (const auto& [line, value] : cases) text += std::string(line) + "\n";
    CCXProjectList file;
    ASSERT_TRUE(file.SplitLines(text));
    // A colon without "=" belongs to the key: in "abcdefg:x:=3;" the one at offset 7 is passed
    // over for the assign at 9. In "abcdefgh:=4:=5;" the assign is at offset 8, and the later one
    // stays in the value. The last line has no assign and gives an empty value.
    for (std::size_t line = 0; line < cases.size(); ++line) EXPECT_EQ(file.Value(line), cases[line].second) << line;
}

TEST(ProjectList, EndsABlockAtItsEndHoweverLong) {
    // Lines 0-3 open two blocks; the inner one ends at line 104, the outer one at line 205.
    const std::string text = "Outer:=\nBEGIN\n Inner:=\n BEGIN\n" + Repeat("  a:=1;\n", 100) + " END;\n" +
                             Repeat(" b:=2;\n", 100) + "END;\nc:=3;\n";
    CCXProjectList file;
    ASSERT_TRUE(file.SplitLines(text));
    EXPECT_FALSE(file.Damage().has_value());
    using Lines = std::pair<std::size_t, std::size_t>;  // the first and the one behind the last
    const auto block_of = [&](std::size_t key_line, std::size_t limit) {
        const CCXProjectList::Range block = file.BlockOf(key_line, limit);
        return Lines(block.begin, block.end);
    };
    EXPECT_EQ(block_of(0, CCXProjectList::kNoLimit), Lines(1, 205));
    EXPECT_EQ(block_of(2, CCXProjectList::kNoLimit), Lines(3, 104));
    // A limit inside the block shortens the range and is no failure.
    EXPECT_EQ(block_of(2, 90), Lines(3, 90));
    // The first "b:=" stands right behind the inner END, at 104 + 1. "c:=" is at 206, outside the
    // range.
    EXPECT_EQ(file.FindOuterKey({1, 205}, "b:="), 105);
    EXPECT_EQ(file.FindOwnKey({1, 205}, "c:="), std::nullopt);
}

TEST(SourceProject, SplitsAnInstructionAtEachBlank) {
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> cases = {
        {"MOV(021) D0 D1", {"MOV(021)", "D0", "D1"}},
        {"LD  a", {"LD", "", "a"}},  // two blanks hold an empty operand
        {"OUT a ", {"OUT", "a"}},
        {"X 1 2 3 4 5 6", {"X", "1", "2", "3", "4"}},  // no more than four operands
        {"", {}},
    };
    for (const auto& [line, fields] : cases) {
        // Fields that a line does not fill stay empty strings. So the blank at the end of "OUT a "
        // leaves nothing to see, while the second blank in "LD  a" moves "a" to the third field.
        ProgLine expected;
        std::ranges::copy(fields, expected.begin());
        EXPECT_EQ(SplitInstruction(line), expected) << line;
    }
}

// The phases on their own.
struct ReadPhase : testing::Test, Workbench {
    // Bound to the parameters in Workbench, a base and so built ahead of the members. It shows
    // what the latest read has left: units land here, while programs, rungs, statements and local
    // variables land in the source below.
    const IoTable& io = global.Params.io;
    std::unique_ptr<SourceProject> source;

    void Load(std::string loaded, std::string_view model = "CJ1M") {
        // A new project for each load, so no lines, rungs or variables of the last text remain.
        // The context and the parameters carry over, which is why the status is cleared next.
        source = std::make_unique<SourceProject>();
        context.reading_status.Clear();
        global.SetSourceModel(model);
        // The copy has to come ahead of the move below, which gives the text away. Tests use it to
        // work out the line that a message should name.
        source_text = loaded;
        // A fatal assertion leaves Load but not its caller, which would go on with what was split
        // so far.
        ASSERT_TRUE(source->file.SplitLines(std::move(loaded)));
    }
    std::string source_text;  // of the last Load

    IoTableStatus ReadUnits(std::string_view model, const std::map<std::size_t, uint8_t>& bytes) {
        // The keys of the map are places in the table's bytes. The model goes both to the block
        // that is built and to the source that reads it.
        Load(Block("PLC", IoTableBlock(bytes, model)), model);
        return ReadIOTable(context, source->file);
    }
    bool ReadPrograms(std::vector<std::string> programs) {
        Load(Cxt{.programs = std::move(programs)}.Text());
        ProgressWindow progress(user, "");
        return ReadProgram(context, *source, progress);
    }
    // The code, widened to int, beside the head address, which can be -1.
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
    // Slots 2 and 3 are the two that the status below reports as remote masters. They have no
    // address, which is -1, while the empty slot 1 has 0.
    EXPECT_THAT(Slot(0, 2), FieldsAre(0x82, -1));
    EXPECT_THAT(Slot(0, 3), FieldsAre(0, -1));
    EXPECT_THAT(Slot(1, 0), FieldsAre(0x71, 32 + 16 + 64));
    EXPECT_EQ(io.slave_unit_codes[0], (std::array<uint8_t, 16>{0x11}));
    // The slave racks have 16 bytes each from byte 64 on, so byte 95 = 64 + 16 + 15 is the last
    // slot of the second.
    EXPECT_EQ(io.slave_unit_codes[1][15], 0x23);
    EXPECT_THAT(user.reading_status,
                ElementsAre(texts.Format(TextId::RemoteMasterFound, 0, 2),
                            texts.Format(TextId::RemoteMasterFound, 0, 3), texts[TextId::IoTableRead]));

    // The third master's slave racks would be the ninth to twelfth.
    EXPECT_EQ(ReadUnits("C1000H", {{0, 0x7F}, {1, 0x7F}, {2, 0x7F}, {64 + 8 * 16, 0xC0}}), IoTableStatus::RemoteMaster);
    // Byte 64 + 8 * 16 = 192 is the first slot of that ninth rack. It leaves no mark here: the
    // numbers keep their initial values.
    EXPECT_EQ(io.slave_unit_numbers, IoTable::PerSlaveSlot{});
}

TEST_F(ReadPhase, C200HUnitsHaveTheirOwnAddresses) {
    EXPECT_EQ(ReadUnits("C200HX", {{0, 0x4B}, {1, 0x89}, {2, 0xE5}, {29, 0x07}, {44, 2}}), IoTableStatus::Read);
    EXPECT_THAT(Slot(0, 0), FieldsAre(0x12, 480));
    // Codes are bytes, and some are written as letters: 'R' is 82.
    EXPECT_THAT(Slot(0, 1), FieldsAre('R', 1920));
    EXPECT_THAT(Slot(0, 2), FieldsAre(0, 0));
    // This slot and the next have the address of their place, 16 to a slot: rack 1, slot 3 is slot
    // 13 and has 13 * 16 = 208, rack 2, slot 9 is slot 29 and has 464. The 480 and 1920 of the
    // first two slots do not follow from their places.
    EXPECT_THAT(Slot(1, 3), FieldsAre(0x01, 208));
    EXPECT_THAT(Slot(2, 9), FieldsAre(0x31, 464));
    EXPECT_EQ(io.unit_numbers[0][1], 2);
    EXPECT_EQ(io.remote_or_special, 0);

    ReadUnits("C200HX", {{0, 0xA7}, {58, 2}, {59, 1}});
    // The second table takes the place of the first: the slot has another code and address, and
    // the flag goes from 0 to 1.
    EXPECT_THAT(Slot(0, 0), FieldsAre('b', 3040));
    EXPECT_EQ(io.remote_or_special, 1);
}

TEST_F(ReadPhase, C200HSlaveRacksAreReadWhereTheMaskSaysSo) {
    EXPECT_EQ(ReadUnits("C200H", {{0, 0x01}, {1, 0xC4}, {226, 0b10}, {228, 0x05}, {238, 0xC5}, {239, 0xF0}, {375, 2}}),
              IoTableStatus::RemoteMaster);
    EXPECT_THAT(Slot(0, 1), FieldsAre(0x01, 16));
    EXPECT_EQ(io.remote_masters[0][1], 1);
    // Byte 226 is a mask with bit 1 set and bit 0 clear, so rack 0 stays empty although byte 228
    // holds a value for it. The racks have ten bytes each from 228 on: rack 1 starts at 238 and
    // fills ten of its sixteen places.
    EXPECT_EQ(io.slave_unit_codes[0][0], 0);
    EXPECT_EQ(io.slave_unit_codes[1], (std::array<uint8_t, 16>{'B', 0x92, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(io.slave_unit_numbers[1][0], 1);
    EXPECT_EQ(io.slave_input_words[1], 2);
}

TEST_F(ReadPhase, CjAndCsKnowDifferentUnits) {
    // Two bytes make a slot and ten slots a rack: byte 2 is in slot 1, byte 4 in slot 2, byte 20
    // opens rack 1 and byte 80 rack 4. Both series read the same bytes, so what differs below
    // comes from the series.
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
    // Puts a unit into the table first, so that the comparison with an empty one below shows that
    // the next read has cleared it.
    ReadUnits("CJ1M", {{0, 0x02}});
    // The I/O table's own block is empty, and the one behind it, renamed to Memory, has data of
    // the same form. A search that ran past the end of the first block would take the units of the
    // second.
    Load(Block("PLC", Block("IOTable", "") + Replaced(IoTableBlock({{0, 0x02}}), "IOTable", "Memory")));
    EXPECT_EQ(ReadIOTable(context, source->file), IoTableStatus::Read);
    EXPECT_EQ(io, IoTable{});
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::IoTableMissing]));
}

TEST_F(ReadPhase, VariablesStayInStepWhateverTheirComments) {
    // Comments between delimiters hold line feeds and commas, one of them even a line with five
    // fields. A reader that took each line for a record would make a variable of "a,b,c,d,e" and
    // misread those behind it. Of such a comment the first line that is not empty is kept.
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
    // The name stands twice in the table, and the first record counts.
    EXPECT_EQ(variables.Lookup("Start"), "0.00");
    // A NUMBER comes back as a constant with & ahead of it, not as an address.
    EXPECT_EQ(variables.Lookup("Count"), "&12");
    EXPECT_EQ(variables.Lookup("start"), std::nullopt);
    EXPECT_EQ(variables.Lookup("Stop"), std::nullopt);
    // Three records have no name, but an empty name finds none of them.
    EXPECT_EQ(variables.Lookup(""), std::nullopt);

    // Here two more fields stand ahead of the comment, which is taken from behind them: "tank" and
    // not "0".
    Load(Variables("LocalVariables", {"Level,D5,INT,,0,1,tank;"}), "CJ2M");
    ASSERT_TRUE(ReadLocalVariables(context, *source));
    EXPECT_THAT(source->local_variables.Records(), ElementsAre(FieldsAre("Level", "D5", "INT", "tank")));
}

// A table that has lost its count or its list is refused, whether another table follows it or not.
TEST_F(ReadPhase, RefusesAVariableTableWithoutItsCountOrList) {
    const std::string table = Variables("LocalVariables", {"Level,D5,INT,,tank;"});
    const std::string later = Variables("LocalVariables", {"Other,D6,INT,,;"});
    // Has to match what Variables writes, byte for byte, or Replaced throws below.
    const std::string list = " VariableList:=\r\n BEGIN_LIST_$#[2]\r\n  Level,D5,INT,,tank;\r\n END_LIST_$#[2];\r\n";
    const std::string without_count = Replaced(table, " VariableCount:=1;\r\n", "");
    const std::string without_list = Replaced(table, list, "");
    // In the second round a good table follows, from which the damaged one could borrow the count
    // or the list that it lacks. The expected messages are the same in both rounds.
    for (const std::string& following : {std::string(), later}) {
        // With no count, the first record is the line named. With no list, it is the count, which
        // says 1 where 0 are found.
        Load(without_count + following);
        EXPECT_FALSE(ReadLocalVariables(context, *source));
        EXPECT_EQ(user.reading_status.back(),
                  texts.Format(TextId::DamageCountMissing, LineAt(source_text, source_text.find("Level,"))));
        Load(without_list + following);
        EXPECT_FALSE(ReadLocalVariables(context, *source));
        EXPECT_EQ(
            user.reading_status.back(),
            texts.Format(TextId::DamageCountDisagrees, LineAt(source_text, source_text.find("VariableCount")), 1, 0));
    }
    // An empty table may have neither.
    Load(Block("LocalVariables", "") + later);
    // Reads as zero variables. If the table behind it were taken instead, the message would say 1.
    EXPECT_TRUE(ReadLocalVariables(context, *source));
    EXPECT_THAT(user.reading_status, ElementsAre(texts.Format(TextId::LocalVariablesRead, 0)));
}

TEST_F(ReadPhase, ReadsLinesStatementsAndRungs) {
    ASSERT_TRUE(
        ReadPrograms({Program({{{Rung("'  R0|LD a|//  0|A  3||AND b|A  F0|OUT c", HereText("Com", "SL:=\"\";\n two")),
                                 Rung(""), Rung("LD d|'|XFER 1 2 3 4 5", " Com:=\"one\";\r\n")},
                                " SecName:=\"Drive\";\r\n" + HereText("Comment", "kept\n\nlost\n")},
                               {{Rung("END(001)")}}},
                              " Name:=\"Main\";\r\n Comment:=\"all\";\r\n")}));
    // Lines that start with ', with // or with a lone A drop out, as does the empty one, and the
    // rung without text leaves no line. XFER loses its fifth operand, and each of the two sections
    // ends in a NOP2 of its own.
    EXPECT_EQ(PrintProgram(MakeWorkingProgram(source->program, Series::CsCj).lines),
              "LD a|AND b|OUT c|LD d|XFER 1 2 3 4|NOP2|END(001)|NOP2");
    // The first line of each rung, then the length of the program. The empty rung is not listed.
    // The section's end at 5 belongs to the rung that starts at 3, so the next one starts at 6.
    EXPECT_THAT(source->rungs, ElementsAre(0, 3, 6, 8));
    EXPECT_THAT(source->statements,
                ElementsAre(FieldsAre(0, ElementsAre("all")), FieldsAre(0, ElementsAre("Drive")),
                            FieldsAre(0, ElementsAre("kept")), FieldsAre(0, ElementsAre("SL:=\"\";", " two")),
                            FieldsAre(4, ElementsAre("one"))));
    EXPECT_EQ(source->file.GetProgramName(), "Main");
    EXPECT_THAT(user.reading_status,
                ElementsAre(texts.Format(TextId::AttachedCommentsLeftOut, 3), texts[TextId::ProgramRead]));
    EXPECT_THAT(user.progress.back(),
                FieldsAre(FromUtf8("変換元ファイル読出(セクション2)"), FromUtf8("プログラム読出し中 0%"), 1, 1));
}

TEST_F(ReadPhase, TakesNothingFromASecondProgram) {
    const std::string second = Program({{{Rung("LD a|OUT b")}}}) + Variables("LocalVariables", {"a,0.00,BOOL,,;"});
    ASSERT_TRUE(ReadPrograms({Program({{{Rung("LD c")}}}), second}));
    // Runs on the text that ReadPrograms has loaded. The file's one table of local variables
    // belongs to the second program, so the status says that there are none.
    ASSERT_TRUE(ReadLocalVariables(context, *source));
    EXPECT_THAT(source->program, ElementsAre("LD c", kSectionEnd));
    EXPECT_THAT(source->rungs, ElementsAre(0, 2));
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::OnlyFirstProgram], texts[TextId::ProgramRead],
                                                 texts[TextId::NoLocalVariables]));
}

// The reader's limits, which no CPU has.
TEST_F(ReadPhase, RefusesAProgramThatTheReaderCannotHold) {
    // Shares the lines between two rungs, so that neither here-text comes near its own limit and
    // the sum alone is tested. With the section's end, 65,535 instructions make 65,536 lines, the
    // most that are read.
    const auto with_lines = [](int count) {
        return Program({{{Rung(Repeat("NOP(000)|", count / 2)), Rung(Repeat("NOP(000)|", count - count / 2))}}});
    };
    EXPECT_TRUE(ReadPrograms({with_lines(65'535)}));  // and the end of the section
    EXPECT_FALSE(ReadPrograms({with_lines(65'536)}));
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::SourceLinesOver]));

    // A here-text that is longer than any program ends the reading of the file where it passes that length.
    const auto in_one_rung = [this](int count) {
        // Splitting alone finds this damage, so no phase is called.
        Load(Cxt{.programs = {Program({{{Rung(Repeat("NOP(000)|", count))}}})}}.Text());
        return source->file.Damage();
    };
    EXPECT_EQ(in_one_rung(65'535), std::nullopt);  // with the empty line behind the last
    const auto damage = in_one_rung(65'536);
    const int opening = LineAt(source_text, source_text.find(kDelimiter, source_text.find(" SL:=")));
    EXPECT_THAT(damage, testing::Optional(FieldsAre(TextId::DamageTextTooLong, opening - 1, 65'536, 0)));
    // The number of the opening delimiter, from 1, is also the count of lines up to and with it;
    // the text adds its 65,537.
    EXPECT_EQ(source->file.Lines().size(), opening + 65'537);  // it stops at the 65,537th of the text

    // 2,000 marks and a comment of 2,000 lines are each far below the limits above. It is the two
    // together that go over the capacity.
    EXPECT_FALSE(ReadPrograms({Program({{{Rung(Repeat("'|", 2'000), HereText("Com", Repeat("x\n", 2'000)))}}})}));
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::OverCapacity]));
}

TEST_F(ReadPhase, SaysHowManyStatementsItLeavesOut) {
    // An apostrophe makes a statement even where the rung's comment is empty. With the section's
    // name that is 1 + 32,766 = 32,767, the most that are kept.
    ASSERT_TRUE(ReadPrograms({Program({{{Rung(Repeat("'|", 32'766) + "LD 0.00")}, " SecName:=\"Drive\";\r\n"}})}));
    EXPECT_EQ(source->statements.size(), 32'767);
    EXPECT_THAT(user.reading_status, ElementsAre(texts[TextId::ProgramRead]));

    // 1 + 32,769 = 32,770 statements are 3 too many. The section's name is still the first of
    // those kept.
    ASSERT_TRUE(ReadPrograms({Program({{{Rung(Repeat("'|", 32'769) + "LD 0.00")}, " SecName:=\"Drive\";\r\n"}})}));
    EXPECT_EQ(source->statements.size(), 32'767);
    EXPECT_THAT(source->statements.front().texts, ElementsAre("Drive"));
    EXPECT_THAT(user.reading_status,
                ElementsAre(texts.Format(TextId::StatementsLeftOut, 32'767, 3), texts[TextId::ProgramRead]));
}

// Without its delimiters a text would take its first line for one, and run on to where that line comes again. Its key
// is refused for the line behind it.
TEST_F(ReadPhase, RefusesATextThatRunsIntoALaterRung) {
    // Starts with the same line as the damaged texts, so a reader that took "LD 0.00" for a
    // delimiter would find its closing line here.
    const std::string later = Rung("LD 0.00|OUT 1.01");
    const Section cases[] = {
        {{Block("R[0]", " SL:=\r\nLD 0.00\nOUT 1.00\n"), later}},
        {{Rung("OUT 1.00", " Com:=\r\nLD 0.00\n"), later}},
        {{Rung("OUT 1.00")}, " Comment:=\r\nLD 0.00\n"},
    };
    for (const Section& damaged : cases) {
        Load(Cxt{.programs = {Program({damaged, {{later}}})}}.Text());
        // LineAt gives the line behind the key, from 1: one less is the key, and one less again
        // its index from 0. The damaged section stands first in the program, so the first "LD
        // 0.00" is its own.
        const std::size_t key = LineAt(source_text, source_text.find("LD 0.00")) - 2;  // from 0
        EXPECT_THAT(source->file.Damage(), testing::Optional(FieldsAre(TextId::DamageKeyWithoutValue, key, 0, 0)))
            << damaged.head << damaged.rungs[0];
    }
}

// The jump ends counted are those that get a pointer of their own: of jump 0 in either form of the function code, and
// on CS/CJ every JME0.
TEST_F(ReadPhase, CountsInterlocksAndJumpEnds) {
    // 175 pairs, one of each spelling of the function code, make 350 interlocks. The lines of each
    // project point into this string, so it has to outlive them.
    const std::string text = Repeat("IL(02)|IL(002)|", 175) +
                             "JME(05) #00|JME(005) #0|JME(05) #1|JME(005) #2|JME0(516) #1|JME0(516) &0|JME0(516) &3";
    // On the C200 models the 2 are the ends of jump 0, written #00 and #0, while #1 and #2 do not
    // count. On CJ1M the 3 are as many as the JME0 lines, whatever their operand.
    const std::pair<std::string_view, int> cases[] = {{"C200H", 2}, {"C200HX", 2}, {"CJ1M", 3}};
    for (const auto& [model, jump_ends] : cases) {
        global.SetSourceModel(model);
        // No Load clears the status here. Without this, the messages of the model before would
        // still stand ahead of the new ones.
        context.reading_status.Clear();
        SourceProject project;
        project.program = ParseProgram(text);
        CountJumpsAndInterlocks(context, project);
        // The parameter stops at 300, while the message gives the full 350.
        EXPECT_EQ(global.Params.mc_contact_count, 300);
        EXPECT_THAT(user.reading_status,
                    ElementsAre(texts.Format(TextId::InterlockCount, 350), texts.Format(TextId::JumpCount, jump_ends),
                                texts[TextId::AnalysisDone]))
            << model;
    }
}

TEST_F(ReadPhase, CountsWhatTheRowsOfSeries2ConvertWhateverItsFunctionCode) {
    global.SetSourceModel("C200HX");
    SourceProject project;
    project.program = ParseProgram("IL|IL(2)|ILC|JMP #0|JME(5) #0|JME #1");
    CountJumpsAndInterlocks(context, project);
    // IL and IL(2) count, ILC does not. Of the jumps it is JME(5) #0 alone: JMP is no jump end,
    // and JME #1 does not end jump 0.
    EXPECT_EQ(global.Params.mc_contact_count, 2);
    EXPECT_THAT(user.reading_status, ElementsAre(texts.Format(TextId::InterlockCount, 2),
                                                 texts.Format(TextId::JumpCount, 1), texts[TextId::AnalysisDone]));
}

// The good file that most tests below damage by replacing a part of it. The first section has two
// rungs and the second has one, so "RC:=2" hits the first and "RC:=1" the second; likewise
// "VariableCount:=1" is the table of globals and "VariableCount:=0" that of locals. A change to
// this text shifts what those cases name and expect.
struct Browsing : WorkflowFixture {
    const std::string file =
        Cxt{.globals = {"Start,0.00,BOOL,,;"},
            .programs = {Program({{{Rung("LD Start|IL(002)"), Rung("ILC(003)")}}, {{Rung("END(001)")}}}) +
                         Variables("LocalVariables", {})}}
            .Text();
};

TEST_F(Browsing, ReadsTheFileAndResetsTheParameters) {
    // Set to the opposite of what a reset gives, so that the check for true below proves the
    // reset.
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
    // The source came from D:, yet the current folder is not there.
    EXPECT_EQ(files.CurrentFolder(), "P:\\");

    // No file is chosen this time, and the source read before stays ready for conversion.
    workflow.OnBrowse();  // cancelled
    EXPECT_TRUE(workflow.State().can_convert);

    // The model loses its suffix, and a table without units is no failure: Browse succeeds and the
    // message box says so.
    ASSERT_TRUE(Browse(
        Cxt{.model = "C200HX-Z", .plc = IoTableBlock({}, "C200HX-Z"), .programs = {Program({{{Rung("LD 0.00")}}})}}
            .Text()));
    EXPECT_EQ(global.SourceModel(), "C200HX");
    EXPECT_EQ(LastMessage(), texts[TextId::SourceReadWithoutUnits]);
}

// After 23588, the reading status names the line at which the file fails, and why.
TEST_F(Browsing, RefusesWhatCannotBeTrueAndSaysWhere) {
    constexpr TextId kInvalid = TextId::InvalidSourceFile;
    // One change to the good file, and what the status has to say of it: the reason, then the
    // detail, if there is one, with its line and two numbers. The first case expects 9 + 500 bytes
    // because Name:=" takes seven ahead of the 500 and "; takes two behind them.
    const struct Case {
        std::string good, bad;
        TextId reason = kInvalid;
        std::optional<TextId> detail;
        // The line that the detail names holds this, or else `bad`: the first behind the change, or else the first.
        std::string_view at = "";
        // For a count, the number that the file states and the number found. A stated number too
        // large for 32 bits is given as INT32_MAX, a negative one as it stands.
        int first = 0, second = 0;
    } cases[] = {
        {"Plant", std::string(500, 'x'), kInvalid, TextId::DamageLineTooLong, "", 9 + 500},
        {"ILC(003)", "ILC(003)\n" + std::string(516, 'x'), kInvalid, TextId::DamageLineTooLong, "xxx", 516},
        {"Config:=", "Konfig:="},
        {"DEV:CJ1M", "DEV:CP1L", TextId::UnsupportedModel},
        {"DEV:CJ1M", "CJ1M", TextId::UnsupportedModel},
        // Blocks and here-texts that no key leads to
        {" SL:=\r\n", "", kInvalid, TextId::DamageTextWithoutKey, kDelimiter},
        {" SL:=\r\n", " SL:=\"\";\r\n", kInvalid, TextId::DamageTextWithoutKey, kDelimiter},
        {" Com:=\"\";\r\n", fmt::format("{0}\r\nrun-up\n{0}\r\n", kDelimiter), kInvalid, TextId::DamageTextWithoutKey},
        {" SL:=\r\n", " SL:=SL:=\r\n", kInvalid, TextId::DamageTextWithoutKey, kDelimiter},
        {" SL:=\r\n" + std::string(kDelimiter) + "\r\n", " SL:=\r\n", kInvalid, TextId::DamageKeyWithoutValue},
        {" Com:=\"\";", " Com:=run-up;", kInvalid, TextId::DamageValueNotQuoted},
        {" Sections:=\r\n", "", kInvalid, TextId::DamageBlockWithoutKey, " BEGIN"},
        {" Sections:=\r\n", Rung("LD Start|OUT 1.00") + " Sections:=\r\n", kInvalid, TextId::DamageRungOutsideSection,
         " SL:="},
        {" Com:=\"\";\r\n", " Com:=\"\";\r\n" + Block("Layout", HereText("SL", "OUT 1.00\n")), kInvalid,
         TextId::DamageRungOutsideSection, " SL:="},
        {"Name:=\"Plant\";\r\n", "Name:=\"Plant\";\r\nEND;\r\n", kInvalid, TextId::DamageEndWithoutBlock, "END;"},
        // Lines that are no key, BEGIN or END: a statement behind the close of its list, an instruction among the
        // keys, a comment in two lines, what stands behind the close of a list of variables
        {fmt::format("IL(002)\n{}\r\n", kDelimiter), fmt::format("{}\r\nIL(002)\n", kDelimiter), kInvalid,
         TextId::DamageNotAKey, "IL(002)"},
        {" Com:=\"\";\r\n", " Com:=\"\";\r\nLD Start\r\n", kInvalid, TextId::DamageNotAKey, "LD Start"},
        {" Com:=\"\";", " Com:=\"run\r\nup\";", kInvalid, TextId::DamageNotAKey, "up"},
        {" END_LIST_$#[2];\r\n VariableCount:=1;", " END_LIST_$#[2];\r\n Stop,0.01,BOOL,,;\r\n VariableCount:=1;",
         kInvalid, TextId::DamageNotAKey, "Stop"},
        {" END_LIST_$#[2];\r\n VariableCount:=1;", " VariableCount:=1;", kInvalid, TextId::DamageListNotClosed, " END;",
         LineAt(file, file.find(" BEGIN_LIST"))},
        // Rungs: each has its statement list, once, and they are numbered in their order
        {HereText("SL", "ILC(003)\n"), "", kInvalid, TextId::DamageRungWithoutList, " R[1]"},
        {" SL:=\r\n", " SL:=\"\";\r\n SL:=\r\n", kInvalid, TextId::DamageKeyRepeated, " SL:=\r\n"},
        {" R[0]:=", " R[1]:=", kInvalid, TextId::DamageBadNumber},
        {" R[1]:=", " R[2]:=", kInvalid, TextId::DamageBadNumber},
        {" R[1]:=", " R[0]:=", kInvalid, TextId::DamageBadNumber},
        {"Sec[0]", "Sec[1]", kInvalid, TextId::DamageBadNumber},
        // Counts and the blocks that they count
        {" SC:=2;\r\n", "", kInvalid, TextId::DamageCountMissing, " Sec[0]"},
        {"SC:=2", "SC:=3", kInvalid, TextId::DamageCountDisagrees, "", 3, 2},
        {"SC:=2", "SC:=1", kInvalid, TextId::DamageCountDisagrees, "", 1, 2},
        {"Sec[1]", "Sec[0]", kInvalid, TextId::DamageBadNumber},
        {" RC:=2;\r\n", "", kInvalid, TextId::DamageCountMissing, " R[0]"},
        {"RC:=2", "RC:=3", kInvalid, TextId::DamageCountDisagrees, "", 3, 2},
        {"RC:=2", "RC:=1", kInvalid, TextId::DamageCountDisagrees, "", 1, 2},
        {"RC:=2", "RC:=2147483647", kInvalid, TextId::DamageCountDisagrees, "", INT32_MAX, 2},
        {" VariableCount:=1;\r\n", "", kInvalid, TextId::DamageCountMissing, "Start,"},
        {"Start,0.00,BOOL,,;", "Start,0.00,BOOL,,;\r\n Stop,0.01,BOOL,,;", kInvalid, TextId::DamageCountDisagrees,
         "VariableCount:=1", 1, 2},
        {"VariableCount:=1", "VariableCount:=0", kInvalid, TextId::DamageCountDisagrees, "", 0, 1},
        {"VariableCount:=1", "VariableCount:=2", kInvalid, TextId::DamageCountDisagrees, "", 2, 1},
        {"VariableCount:=1", "VariableCount:=-1", kInvalid, TextId::DamageCountDisagrees, "", -1, 1},
        {"VariableCount:=0", "VariableCount:=99999999999", kInvalid, TextId::DamageCountDisagrees, "", INT32_MAX, 0},
        {"Start,0.00,BOOL,,;", "Start,0.00;", kInvalid, TextId::DamageBadVariable},
    };
    for (const Case& damaged : cases) {
        // Taken in the good text, but just as good in the damaged one, since nothing ahead of the
        // change differs.
        const std::size_t change = file.find(damaged.good);
        const std::string text = Replaced(file, damaged.good, damaged.bad);
        // Reading the good file leaves a message and a full status behind. What is checked below
        // must therefore come from the refusal, which has to clear them.
        ASSERT_TRUE(Browse(file));
        EXPECT_FALSE(Browse(text)) << damaged.bad;
        std::vector<std::string> expected = {texts[damaged.reason]};
        if (damaged.detail) {
            const std::string_view at = damaged.at.empty() ? damaged.bad : damaged.at;
            const std::size_t behind = text.find(at, change);
            // Looks behind the change first. When the list of R[1] is taken out, its key stands
            // ahead of the change and does not come again, so the second search, from the start,
            // finds it.
            const int line = LineAt(text, behind != std::string::npos ? behind : text.find(at));
            expected.push_back(texts.Format(*damaged.detail, line, damaged.first, damaged.second));
        }
        // Phases that went well may have reported already, so the last entries are compared. The
        // smaller of the two sizes keeps last() within the span, where a larger count is
        // undefined; a missing entry then shows as a failed match.
        EXPECT_THAT(std::span(user.reading_status).last(std::min(user.reading_status.size(), expected.size())),
                    testing::ElementsAreArray(expected))
            << damaged.bad;
        // A refusal is told in the status list alone, and the progress window must not stay open
        // behind it.
        EXPECT_THAT(user.messages, IsEmpty());
        EXPECT_FALSE(user.progress_is_open);
    }
}

// With the keys of the program and its sections damaged, the rungs stand in the list of programs.
TEST_F(Browsing, RefusesRungsThatNoSectionHolds) {
    // The new words are still keys with a block behind them, so the blocks stay in order. What is
    // lost is their meaning: no section is known around the rungs.
    const std::string text = Replaced(Replaced(file, " Program[0]:=", " Progrom:="), " Sections:=", " Sektions:=");
    EXPECT_FALSE(Browse(text));
    EXPECT_EQ(user.reading_status.back(),
              texts.Format(TextId::DamageRungOutsideSection, LineAt(text, text.find(" SL:="))));
}

// A program of its own holds its sections: those that stand beside it are not taken for its own.
TEST_F(Browsing, RefusesSectionsBesideTheProgram) {
    // Ends with the END of the program's own block, so the sections put in behind it are in the
    // list of programs but in no program.
    const std::string program = " Name:=\"Main\";\r\n END;\r\n";
    const std::string empty = Cxt{.programs = {" Name:=\"Main\";\r\n"}}.Text();
    const std::string text = Replaced(empty, program, program + Program({{{Rung("LD 0.00|OUT 1.00")}}}, ""));
    EXPECT_FALSE(Browse(text));
    EXPECT_EQ(user.reading_status.back(),
              texts.Format(TextId::DamageSectionsOutsideProgram, LineAt(text, text.find(" Sections:="))));
}

// A cut file ends inside a block, or inside a here-text.
TEST_F(Browsing, SaysWhereACutFileEnds) {
    // Cut right behind the rung count of the second section. The message names two lines: the last
    // one left, and the BEGIN of the innermost block still open.
    const std::string in_block = file.substr(0, file.find(" RC:=1;") + std::string_view(" RC:=1;\r\n").size());
    EXPECT_FALSE(Browse(in_block));
    EXPECT_THAT(user.reading_status,
                ElementsAre(texts[TextId::InvalidSourceFile],
                            texts.Format(TextId::DamageFileEndsInBlock, LineAt(in_block, in_block.rfind(" RC:=1")),
                                         LineAt(in_block, in_block.rfind(" BEGIN")))));

    // Cut inside the list of the second rung. The last delimiter in the text is then the opening
    // one, and its line is the one to name.
    const std::string in_text = file.substr(0, file.find("ILC(003)"));
    EXPECT_FALSE(Browse(in_text));
    EXPECT_THAT(user.reading_status.back(),
                texts.Format(TextId::DamageTextNotClosed, LineAt(in_text, in_text.rfind(kDelimiter))));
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
    // Joins the project's name, the ladder and both comment lists, so that one comparison covers
    // them. OnConvert works on what Browse has just read, so the order matters.
    const auto outcome = [this](const std::string& text) {
        EXPECT_TRUE(Browse(text));
        workflow.OnConvert();
        const ConvertedProgram& program = workflow.Program();
        return workflow.State().project_name + program.ladder_csv + program.global_comment_csv +
               program.local_comment_csv;
    };
    const std::string expected = outcome(plain);
    // Without this, two conversions that both came out empty would pass as equal. The lamp at 1.00
    // has become Y010 here.
    ASSERT_THAT(expected, testing::HasSubstr("\"Y010\"\t\"lamp\""));

    // Has a Lamp of its own at H5.00, so that the outcome would differ if this table were taken
    // for the program's.
    const std::string foreign = Variables("LocalVariables", {"Lamp,H5.00,BOOL,,;"}) + Program({{{Rung("LD a|OUT b")}}});
    // Known keys with misleading values: counts of 9, a list in quotes and a text that reads
    // "END;". Taken for the program's own, they would upset its counts or its blocks.
    const std::string attached = Block("Attached", " SC:=9;\r\n RC:=9;\r\n SL:=\"x\";\r\n" + HereText("Com", "END;\n"));
    const std::string list = HereText("SL", "'\nLD Start\nOUT Lamp\n");
    // Puts the key back behind the new text, so that nothing of the plain file is lost.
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
        {"the locals beside the program", Replaced(Replaced(plain, locals, ""), " Programs:=", locals + " Programs:=")},
        {"a here-text as a name", Replaced(plain, " SecName:=\"Drive\";\r\n", HereText("SecName", "Drive"))},
        {"a delimiter that closes the data's last line",
         Replaced(plain, fmt::format("00\n{}", kDelimiter), fmt::format("00{}", kDelimiter))},
        {"a CJ2 without its further fields", Replaced(plain, "DEV:CJ1M", "DEV:CJ2M")},
        {"a mark at the end of the file", plain.substr(0, plain.size() - 2) + '\x1A'},
        {"lines that begin as a controller's key does",
         Replaced(Replaced(plain, " Config:=", " Resource[1]:=1;\r\n Config:="),
                  "Resource[0]:=", "Resource[:=0;\r\nResource[0]:=")},
    };
    for (const auto& [what, text] : cases) EXPECT_EQ(outcome(text), expected) << what;
}

TEST_F(Browsing, TakesNoProgramFromAFunctionBlockOrAnotherController) {
    const std::string foreign = Variables("LocalVariables", {"a,H5.00,BOOL,,;"}) + Program({{{Rung("LD a|OUT a")}}});
    const std::string second = Block("Resource[1]", Block("Programs", Block("Program[0]", foreign)));
    // The main controller has no program of its own. One stands ahead of its list, in a function
    // block, and one behind it, in the second controller, so a search that left the list on either
    // side would find rungs.
    EXPECT_FALSE(Browse(Replaced(Cxt{}.Text(), " Programs:=", Block("Block[0]", foreign) + " Programs:=") + second));
    EXPECT_THAT(user.reading_status, Contains(texts[TextId::NoLocalVariables]));
    EXPECT_EQ(user.reading_status.back(), texts[TextId::NoProgram]);
}

// Only a ladder program is converted, and only one that has an instruction; the status list says why another is not.
TEST_F(Browsing, RefusesAFirstProgramThatIsNoLadderOrHasNoRung) {
    const std::string ladder = Program({{{Rung("LD Start|OUT 1.00")}}});
    // Sections whose rungs look like ladder, for programs of another kind. A reader that judged by
    // the rungs alone would accept them.
    const std::string actions =
        Program({{{Rung("LD Start|OUT 1.00")}, " SecName:=\"Fill\";\r\n IEC1131Type:=5;\r\n"}}, "");
    const std::string subcharts = Block("Subcharts", " SCC:=1;\r\n" + Block("Subchart[0]", " Name:=\"Step1\";\r\n"));
    const auto head = [](std::string_view keys) { return fmt::format(" Name:=\"Tank\";\r\n{}", keys); };
    const auto not_ladder = texts.Format(TextId::NotLadder, "Tank");
    // An empty refusal stands for a program that is accepted. In the second case a good ladder
    // follows and the file is refused all the same: the first program decides, and the reader does
    // not go on to the next.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{head(" FileType:=2;\r\n") + ladder.substr(ladder.find(" Sections"))}, ""},
        {{head(" IEC1131Type:=2;\r\n FileType:=4;\r\n") + subcharts + actions, ladder}, not_ladder},
        {{head(" IEC1131Type:=2;\r\n FileType:=4;\r\n") + Block("Subcharts", "") + actions}, not_ladder},
        {{head(" IEC1131Type:=2;\r\n FileType:=4;\r\n") + actions}, not_ladder},
        {{head(" FileType:=4;\r\n") + actions}, not_ladder},
        {{head(subcharts) + actions}, not_ladder},
        {{head(" IEC1131Type:=1;\r\n FileType:=6;\r\n") + HereText("Source", "x := 1;\n")}, not_ladder},
        {{head(" FileType:=2;\r\n"), ladder}, texts.Format(TextId::NoRung, "Tank")},
        {{head(Program({{{Rung(""), Rung("")}}}, ""))}, texts.Format(TextId::NoRung, "Tank")},
        {{}, texts[TextId::NoProgram]},
    };
    for (const auto& [programs, refusal] : cases) {
        EXPECT_EQ(Browse(Cxt{.programs = programs}.Text()), refusal.empty()) << refusal;
        if (refusal.empty()) continue;
        EXPECT_EQ(user.reading_status.back(), refusal);
        // The refusal has to come ahead of the message that the program was read, or the list
        // would say both.
        EXPECT_THAT(user.reading_status, testing::Not(Contains(texts[TextId::ProgramRead])));
        EXPECT_THAT(user.messages, IsEmpty());
    }
}

// The lines of the I/O table and of the memory data are 32 bytes each but the last. A lost one takes the header of the
// table or the length of its layout, or breaks the memory's lines "AREA=entries", the order of their numbers or the
// end of the last, which a line cut short or split breaks as well.
TEST_F(Browsing, RefusesDataThatLostOrBrokeALine) {
    const std::string example = platform::ReadHostFile(ZELVOR_SOURCE_DIR "/examples/lifter_cj1m.cxt").bytes;
    const auto first_data = [&](std::string_view key) {
        // From the line of the key, one for the opening delimiter and one for the first line of
        // data.
        return LineAt(example, example.find("Data:=", example.find(key))) + 2;
    };
    // The table has 38 + 80 = 118 bytes in lines of 32, 32, 32 and 22. Without the third, 86 are
    // left, and less the header that is 48 = 80 - 32. Without the fourth, it is 96 - 38 = 58.
    const int table = first_data("IOTable:="), memory = first_data("Memory:=");
    // Line `line` (from 1) with its line feed, and the text with it replaced.
    const auto line_at = [&example](int line) {
        std::size_t begin = 0;
        for (int count = 1; count < line; ++count) begin = example.find('\n', begin) + 1;
        return std::pair(begin, example.find('\n', begin) + 1);
    };
    // An empty replacement takes the line out with its line feed, and those behind it move up by
    // one.
    const auto with_line = [&](int line, std::string_view replacement) {
        const auto [begin, end] = line_at(line);
        return example.substr(0, begin) + std::string(replacement) + example.substr(end);
    };
    // The memory lines given in clear text have 32 bytes, like the line they replace. What gets
    // refused is then their content and not their length.
    const auto codes = [](std::string_view text) { return ToHex(text) + '\n'; };
    const auto [last_begin, last_end] = line_at(table + 3);
    // A full line of 32 zeros with the table's last line put back behind it. The slots then have
    // 80 + 32 bytes, and the data ends one line later, at table + 4.
    const std::string added = Repeat("00 ", 31) + "00\n" + example.substr(last_begin, last_end - last_begin);
    const struct Case {
        int line;
        std::string replacement;
        TextId reason;
        int named;
        int first = 0, second = 0;
    } cases[] = {
        {table, "", TextId::DamageBadIoTable, table},
        {table + 1, "", TextId::DamageBadIoTable, table},  // it held the slots: Y10 would be X10
        // 4 racks of 10 slots, 2 bytes each, are 80 bytes behind the 38 of the header.
        {table + 2, "", TextId::DamageIoTableLayout, table + 2, 80 - 32},
        {table + 3, "", TextId::DamageIoTableLayout, table + 2, 96 - 38},
        {table + 3, added, TextId::DamageIoTableLayout, table + 4, 80 + 32},
        {memory, "", TextId::DamageBadMemoryLine, memory},
        {memory + 1, "", TextId::DamageBadMemoryLine, memory},
        {memory + 2, "", TextId::DamageMemoryCut, memory + 1},
        {table + 1, "43 50 55 31 31 20 02 00 50 00 02 00\n", TextId::DamageBadData, table + 1},
        {table + 1, "43 50 55 31 31 20 02 00 50 00 02\n00 00\n", TextId::DamageBadData, table + 1},
        {memory, "0A 54 3D 33 3A 31 65 2F 30 2C 0A 43 3D 30 3A 33 65 38 2F 30 2C 0A 44 3D 30 3A 32 2C 31 2D 32 3G\n",
         TextId::DamageBadData, memory},
        // In place of "0,91:1000,100:1e,101:320,102:2d,"
        {memory + 1, codes("0,91:1000,100:1e,101:320,101:2d,"), TextId::DamageMemoryOrder, memory + 1, 101, 101},
        {memory + 1, codes("0,91:1000,100:1e,105-101:3,2:2d,"), TextId::DamageMemoryOrder, memory + 1, 105, 101},
        {memory + 1, codes("0,91:1000,100:1e,101:32000,1:2d,"), TextId::DamageBadMemoryLine, memory + 1},
        {memory + 1, codes("0,91:1000,100:1e,70000:320,1:2d,"), TextId::DamageBadMemoryLine, memory + 1},
    };
    // The example has to pass undamaged, or the refusals below would prove nothing.
    ASSERT_TRUE(Browse(example));
    for (const Case& damaged : cases) {
        EXPECT_FALSE(Browse(with_line(damaged.line, damaged.replacement))) << damaged.line << damaged.replacement;
        EXPECT_EQ(user.reading_status.back(),
                  texts.Format(damaged.reason, damaged.named, damaged.first, damaged.second))
            << damaged.line << damaged.replacement;
    }

    // The layout is that of the model which the header names, as the fuzzers' first inputs for other models have it,
    // or else the source's.
    const std::string conveyor = platform::ReadHostFile(ZELVOR_SOURCE_DIR "/examples/conveyor_c1000h.cxt").bytes;
    EXPECT_TRUE(Browse(Replaced(example, "DEV:CJ1M", "DEV:CS1G")));
    EXPECT_TRUE(Browse(Replaced(conveyor, "DEV:C1000H", "DEV:C200H")));
    const std::string unnamed = Cxt{.model = "C200HS"}.Text();  // 4 racks of CJ slots behind the header "MODEL"
    // This delimiter opens the data and the next one closes it. The line above the closing one is
    // the last of the data, which the message names.
    const std::size_t opening = unnamed.find(kDelimiter, unnamed.find("Data:="));
    EXPECT_FALSE(Browse(unnamed));
    EXPECT_EQ(user.reading_status.back(), texts.Format(TextId::DamageIoTableLayout,
                                                       LineAt(unnamed, unnamed.find(kDelimiter, opening + 1)) - 1, 80));
}

// Each example without one of the lines of its hexadecimal texts is refused: its I/O table is shorter than its layout
// or its memory breaks. The line named lies in the same text, and in the memory at the place of the lost one.
TEST_F(Browsing, RefusesEachExampleThatLostALineOfItsData) {
    int refused = 0;
    for (const char* name : {"conveyor_c1000h.cxt", "lifter_cj1m.cxt", "mixer_c200hx.cxt"}) {
        const std::string example = platform::ReadHostFile(std::string(ZELVOR_SOURCE_DIR "/examples/") + name).bytes;
        std::vector<std::size_t> starts = {0};  // of each line, and the end
        // Each start is one past a line feed, so line n runs from starts[n - 1] up to starts[n].
        for (std::size_t at = 0; (at = example.find('\n', at)) != std::string::npos;) starts.push_back(++at);
        const auto line = [&](int number) {  // from 1
            // Trimmed, so that two delimiters compare equal whatever their indent or line end.
            return Trim(std::string_view(example).substr(starts[number - 1], starts[number] - starts[number - 1]));
        };
        for (const bool is_memory : {false, true}) {
            const int key = LineAt(example, example.find("Data:=", example.find(is_memory ? "Memory:=" : "IOTable:=")));
            const int first = key + 2;
            // The line behind the key is this text's delimiter, and the next line equal to it
            // closes the data.
            int closing = first;
            while (line(closing) != line(key + 1)) ++closing;
            for (int lost = first; lost < closing; ++lost) {
                const bool is_refused = !Browse(example.substr(0, starts[lost - 1]) + example.substr(starts[lost]));
                refused += is_refused;
                // The message begins with the line's number, and atoi stops at the first character
                // that is no digit.
                const int named = std::atoi(user.reading_status.back().c_str());
                // With one line gone, the data ends at closing - 2. A table betrays the loss
                // through its length, so any of its lines may be named. In the memory it has to be
                // the place of the loss or the line ahead of it, but not one ahead of the data.
                const int low = is_memory ? std::max(lost - 1, first) : first, high = is_memory ? lost : closing - 2;
                EXPECT_TRUE(is_refused && named >= low && named <= high)
                    << name << " without line " << lost << ": " << cp932::ToUtf8(user.reading_status.back());
            }
        }
    }
    // 26 lines of the tables and 8 of the memory. The sum also fails if the loops above find no
    // lines and so test nothing.
    EXPECT_EQ(refused, (8 + 4 + 14) + (2 + 3 + 3));  // every line of the tables and of the memory
}

// In an export, each line is indented by the blocks around it: that tells where an END was lost or added.
TEST_F(Browsing, SaysWhereAnEndIsLostOrAdded) {
    const std::string example = platform::ReadHostFile(ZELVOR_SOURCE_DIR "/examples/lifter_cj1m.cxt").bytes;
    ASSERT_TRUE(Browse(example));
    const std::size_t end = example.find("  END;\r\n", example.find("Memory:="));
    const std::size_t next = end + std::string_view("  END;\r\n").size();
    // The number of the END. Once that is gone, the line behind it has this number, and it is
    // there that the indent no longer fits.
    const int line = LineAt(example, end);
    const int opening = LineAt(example, example.find("BEGIN", example.find("Memory:=")));

    EXPECT_FALSE(Browse(example.substr(0, end) + example.substr(next)));
    EXPECT_EQ(user.reading_status.back(), texts.Format(TextId::DamageEndMissing, line, opening));
    // Goes up to behind the END and on from its beginning, so the END stands twice. The second, at
    // line + 1, is the one named.
    EXPECT_FALSE(Browse(example.substr(0, next) + example.substr(end)));
    EXPECT_EQ(user.reading_status.back(), texts.Format(TextId::DamageEndWithoutBlock, line + 1));
}

TEST_F(Browsing, RefusesAFileCutAnywhere) {
    // Tries one length in three, from the empty file on, and stops ahead of the last END, behind
    // which the file may count as whole.
    for (std::size_t size = 0; size < file.rfind("END;"); size += 3) {
        EXPECT_FALSE(Browse(file.substr(0, size))) << size;
    }
}

TEST_F(Browsing, ShowsWhyAFileCannotBeUsed) {
    global.Params.add_stop = false;
    // The rung count of the second section turns into another key. The refusal comes before any
    // progress is shown and before the parameters are reset, so the false set above is still
    // there.
    EXPECT_FALSE(Browse(Replaced(file, "RC:=1;", "TotEl:=4;")));
    EXPECT_EQ(LastMessage(), texts[TextId::SourceHasErrors]);
    EXPECT_THAT(user.progress, IsEmpty());
    EXPECT_FALSE(global.Params.add_stop);

    // Its system table is not installed.
    EXPECT_FALSE(Browse(Replaced(Replaced(file, "CJ1M", "C200HS"), Cxt{}.plc, IoTableBlock({}, "C200HS"))));
    // The table was exchanged together with the model, since a C200HS with the default one is
    // refused for its layout. The same text goes to the message box and to the status list.
    EXPECT_EQ(LastMessage(), texts[TextId::SystemFileDamaged]);
    EXPECT_THAT(user.reading_status, Contains(texts[TextId::SystemFileDamaged]));

    user.chosen_files = {"C:\\none.cxt"};
    // A file that is not there still clears what the last read left: the status is empty, and no
    // source model is shown.
    workflow.OnBrowse();
    EXPECT_EQ(LastMessage(), texts[TextId::FileNotFound]);
    EXPECT_THAT(user.reading_status, IsEmpty());
    EXPECT_EQ(workflow.State().source_model, "");
}

}  // namespace
}  // namespace zelvor::test

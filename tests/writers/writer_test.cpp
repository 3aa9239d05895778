// One sequence through the writer, into both outputs.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "converters/code/code_items.h"
#include "converters/csv/csv_rows.h"
#include "converters/instructions/contacts.h"
#include "converters/instructions/idioms.h"
#include "platform/cp932.h"
#include "tests/support/controllers.h"
#include "tests/support/hex.h"

namespace zelvor {
namespace {

using test::PackedC200HX;
using test::ToHex;
using test::WiredCJ2H;

// What a sequence wrote into both outputs, and what it left in the global data.
struct Written {
    // Runs one sequence from start to end on its own copy of the global data, so a test can change
    // or reuse its controllers without affecting another run. The source strings are read by the
    // rules of the source series in that data, which is why the same operand can convert for one
    // controller and fail for another.
    Written(CGlobalData controllers, const InstructionStrings& strings, const Sequence& sequence)
        : global(std::move(controllers)) {
        static const Texts texts;
        const ChannelMap channels(global);
        const WriterContext context{global,
                                    channels,
                                    texts,
                                    {EncodeLine, CodeLineSize, CodeLineSize},
                                    {CsvAppendInstruction, CsvLineSize, CsvLineBound}};
        const SourceInstruction source(strings, global.GetSourceSeries());
        Writer writer(context, source, conversion);
        result = sequence(writer);
        // Runs whatever the result was: the tests of refused sequences read the placeholder from
        // the encoded outputs.
        Encode(context, conversion);
    }

    std::string Code() const { return ToHex(conversion.own.code.Bytes()); }
    int Steps() const { return conversion.own.code.Steps(); }
    std::string Rows() const { return std::string(conversion.own.rows.Bytes()); }
    // The instruction and device cells: "MOV D0 D1 OUT M0".
    std::string Cells() const {
        // Quotes, tabs and line ends between two texts shrink to one space, so empty cells vanish
        // and a quote inside a cell is lost as well. Rows begin with a quote and end with a line
        // break, which leaves one space at each end for substr to drop. Without the check for
        // empty, substr(1) would throw when no row was written.
        static const std::regex between_cells("[\"\t\r\n]+");
        const std::string cells = std::regex_replace(Rows(), between_cells, " ");
        return cells.empty() ? cells : cells.substr(1, cells.size() - 2);
    }

    CGlobalData global;
    Conversion conversion;
    Result result;
};

// Pointers are loaded before the operands are used, because an indirect operand is addressed
// through its index register. No call is checked on the way: an operand that fails shows in what
// finish() returns.
Result Move(Writer& w) {
    w.loadPointers({1, 2});
    w.instruction(op::MOV, {w.word(1), w.word(2)});
    return w.finish();
}

Result Load(Writer& w) {
    w.instruction(op::LD, {w.bit(1)});
    return w.finish();
}

Result Stage(Writer& w) {
    StageOperandsToTemp(w);
    return w.finish();
}

Result Refuse(Writer& w) { return w.refuse(kInvalidInstruction); }

std::string Row(const std::string& instruction, const std::string& device) {
    return "\"\"\t\"\"\t\"" + instruction + "\"\t\"" + device + "\"\t\"\"\t\"\"\t\"\"\r\n";
}

// The first operand shares the row of its instruction, and the next one has a row with an empty
// instruction cell. An instruction without operands still takes one row. In the code, the
// instruction and its operands are separate items, each with its size at both ends.
TEST(Writer, AnInstructionTakesARowForEachOperand) {
    const Written move(WiredCJ2H(), {"@MOV(021)", "#1", "D2"}, Move);
    EXPECT_EQ(move.Code(), "06 4C 02 00 02 06 04 EA 01 04 04 A8 02 04");
    EXPECT_EQ(move.Rows(), Row("MOVP", "H1") + Row("", "D2"));
    const Written pop(WiredCJ2H(), {"@X"}, Fixed(op::MPP));
    EXPECT_EQ(pop.Code(), "03 1C 03");
    EXPECT_EQ(pop.Rows(), Row("MPP", ""));
}

// The operand in position n goes to Z(n-1), whatever stands before it: in the first case DM1 is
// direct and needs no load, yet the pointer in position 2 still goes to Z1. An operand with an
// asterisk is loaded by BIN, one with an at sign by MOV. An at sign on the mnemonic is another
// matter and selects the P form.
TEST(Writer, APointerIsLoadedIntoTheRegisterOfItsPosition) {
    const struct {
        CGlobalData global;
        InstructionStrings source;
        const char *cells, *code;
    } cases[] = {
        {PackedC200HX(), {"@X", "DM1", "*DM0100"}, "BINP D100 Z1", "06 4B 03 02 02 06 04 A8 64 04 04 CC 01 04"},
        {PackedC200HX(), {"X", "*EM0100"}, "BIN R100 Z0", "05 4B 03 02 05 04 AF 64 04 04 CC 00 04"},
        {WiredCJ2H(), {"X", "@D100"}, "MOV D100 Z0", "05 4C 03 00 05 04 A8 64 04 04 CC 00 04"},
        {WiredCJ2H(), {"X", "", "", "*E100"}, "BIN R100 Z2", "05 4B 03 02 05 04 AF 64 04 04 CC 02 04"},
        {WiredCJ2H(), {"@X", "", "", "", "@E100"}, "MOVP R100 Z3", "06 4C 03 00 02 06 04 AF 64 04 04 CC 03 04"},
    };
    for (const auto& c : cases) {
        const Written written(c.global, c.source, [](Writer& w) {
            w.loadPointers({1, 2, 3, 4});
            return w.finish();
        });
        EXPECT_EQ(written.Cells(), c.cells);
        EXPECT_EQ(written.Code(), c.code);
        EXPECT_EQ(written.Steps(), 3);
    }
    EXPECT_EQ(Written(WiredCJ2H(), {"X", "*D12288", "D0"}, Move).result, kOperandError);
}

// Each operand gets two temporary words: D7512 and D7513 for the first, D7514 and D7515 for the
// second. A constant is moved into the low word and K0 into the high one, which keeps the value
// unsigned. HR05 is word 5 of its area, so its bits start at L80, 5 times 16. The steps are 2 + 2
// + 3.
TEST(Writer, OperandsAreStagedAsUnsignedDoubleWords) {
    const Written staged(PackedC200HX(), {"ADB(050)", "#0010", "HR05"}, Stage);
    EXPECT_EQ(staged.Cells(), "MOV H10 D7512 MOV K0 D7513 DMOV K4L80 D7514");
    EXPECT_EQ(staged.Code(),
              "05 4C 02 00 05 04 EA 10 04 05 A8 58 1D 05 "
              "05 4C 02 00 05 04 E8 00 04 05 A8 59 1D 05 "
              "05 4C 03 01 05 04 F1 04 04 04 92 50 04 05 A8 5A 1D 05");
    EXPECT_EQ(staged.Steps(), 7);
    // Staging does not load pointers itself. The indirect second operand is read as R0Z1, and no
    // row fills Z1, so a sequence has to call loadPointers first.
    EXPECT_EQ(Written(PackedC200HX(), {"@X", "2", "*EM1"}, Stage).Cells(),
              "DMOVP K4Y40 D7512 MOVP R0Z1 D7514 MOVP K0 D7515");

    CGlobalData cj = WiredCJ2H();
    cj.Params.temporary_words = {Device::W, 0x1E};
    // 65535 has all 16 bits set, which is K-1 as a signed word; K0 above it keeps the double word
    // at 65535. W addresses are hexadecimal, so the four words run from 1E to 21.
    EXPECT_EQ(Written(cj, {"X", "&65535", "T7"}, Stage).Cells(), "MOV K-1 W1E MOV K0 W1F MOV ST7 W20 MOV K0 W21");
    EXPECT_EQ(Written(cj, {"X", "W1", "5"}, Stage).Cells(), "DMOV K4M16 W1E DMOV K4Y50 W20");
    for (const char* operand : {"@D100", "+1", "1000", "A262", "E0_100", "D12288", "W512"}) {
        EXPECT_EQ(Written(cj, {"X", "D0", operand}, Stage).result, kOperandError) << operand;
    }
    for (const char* operand : {"&1", "AR1", "253"}) {
        EXPECT_EQ(Written(PackedC200HX(), {"X", operand, "DM0"}, Stage).result, kOperandError) << operand;
    }
}

TEST(Writer, RecordsTheDevicesThatTheSourceUses) {
    const Sequence double_word = [](Writer& w) {
        w.instruction(op::DINC, {w.doubleWord(1)});
        return w.finish();
    };
    const Sequence block = [](Writer& w) {
        w.useBlock(1, 3);
        return w.finish();
    };
    // A word in a bit device marks sixteen devices and a double word thirty-two: LR01 gives B16 to
    // B47. Channel 0 starts at X32 here, so 1.15 is 32 + 16 + 15 = 63, and a block of three
    // channels from 0 ends at 79. An empty range means that nothing was recorded for that device.
    const struct {
        CGlobalData global;
        Sequence sequence;
        const char* operand;
        Device device;
        DeviceRange range;
    } cases[] = {
        {PackedC200HX(), Load, "1.15", Device::X, {63, 63}},
        {PackedC200HX(), Load, "255.04", Device::M, {}},
        {PackedC200HX(), Move, "HR10", Device::L, {160, 175}},
        {PackedC200HX(), Move, "*DM0100", Device::D, {100, 100}},  // the pointer, not D0
        {PackedC200HX(), double_word, "LR01", Device::B, {16, 47}},
        {PackedC200HX(), double_word, "EM5", Device::R, {5, 6}},
        {PackedC200HX(), Stage, "DM5", Device::D, {5, 6}},  // and not the temporary words
        {PackedC200HX(), block, "0", Device::X, {32, 79}},
        {PackedC200HX(), block, "CNT5", Device::C, {5, 7}},
        {WiredCJ2H(), Stage, "D5", Device::D, {5, 5}},
        {WiredCJ2H(), Load, "D5.15", Device::D, {5, 5}},
        {WiredCJ2H(), Load, "T7", Device::ST, {7, 7}},
        {WiredCJ2H(), Load, "T7", Device::T, {}},
    };
    for (const auto& c : cases) {
        // The constant is the second operand that Move and Stage need, and it adds no device to
        // the ranges.
        const Written written(c.global, {"X", c.operand, "#0"}, c.sequence);
        EXPECT_EQ(written.result, kConverted) << c.operand;
        EXPECT_EQ(written.global.UsedRange(c.device), c.range) << c.operand;
    }
}

// CNT5 and TIM5 share the mark at index 5. Where one move names both, Timer is what remains.
TEST(Writer, MarksTheTimersAndFlagsOfTheCSeries) {
    EXPECT_EQ(Written(PackedC200HX(), {"X", "CNT5", "TIM5"}, Move).global.TimerUseMarks[5], TimerUse::Timer);
    EXPECT_EQ(Written(PackedC200HX(), {"X", "CNT5"}, Load).global.TimerUseMarks[5], TimerUse::Counter);
    EXPECT_EQ(Written(WiredCJ2H(), {"X", "C5"}, Load).global.TimerUseMarks[5], TimerUse::Unused);

    const auto notes = [](const CGlobalData& global, const char* bit) {
        const Written written(global, {"LD", bit}, Load);
        return std::string(written.global.CarryFlagUsed ? "carry" : "") + (written.global.EqualFlagUsed ? "equal" : "");
    };
    EXPECT_EQ(notes(PackedC200HX(), "255.04"), "carry");
    EXPECT_EQ(notes(PackedC200HX(), "255.06"), "equal");
    // The three notes are joined, so the result is empty only if none of them set a flag.
    EXPECT_EQ(notes(PackedC200HX(), "255.05") + notes(WiredCJ2H(), "255.04") + notes(WiredCJ2H(), "CF006"), "");
}

// The load from EmitAlwaysOn is kept although the sequence fails after it. Of the move that
// follows, nothing stays, neither a pointer load nor a part of the instruction.
TEST(Placeholder, ReplacesAllThatWasNotKept) {
    const Written written(WiredCJ2H("JA2"), {"MOV(021)", "*D2161", "DR1"}, [](Writer& w) {
        EmitAlwaysOn(w);
        return Move(w);
    });
    EXPECT_EQ(written.Cells(), "LD SM400 OUT M5000");
    EXPECT_EQ(written.Code(), "03 00 03 05 91 90 01 05 03 20 03 05 90 88 13 05");
    EXPECT_EQ(written.Steps(), 2);
    EXPECT_EQ(written.result, kOperandError);
}

TEST(Placeholder, ReplacesWhatDoesNotFit) {
    const auto moves = [](int count, bool after_kept_load = false) {
        return Written(WiredCJ2H("JA2"), {"X", "D0", "D1"}, [=](Writer& w) {
            if (after_kept_load) EmitAlwaysOn(w);
            for (int i = 0; i < count; ++i) w.instruction(op::MOV, {w.word(1), w.word(2)});
            return w.finish();
        });
    };
    // A move is 13 of 256 bytes in the code, and 51 of 2,560 in the rows: the code is full first, and both outputs
    // hold the placeholder in place of what was not kept.
    EXPECT_EQ(moves(19).result, kConverted);
    // Nineteen moves take 247 bytes and a twentieth would make 260. The nineteen that had room are
    // dropped too, so the output never ends in a part of the sequence.
    const Written full = moves(20);
    EXPECT_EQ(full.result, kOperandError);
    EXPECT_EQ(full.Code(), "03 20 03 05 90 88 13 05");
    EXPECT_EQ(full.Cells(), "OUT M5000");
    // The load takes 8 bytes, and 19 moves fit beside it.
    EXPECT_EQ(moves(19, true).result, kConverted);
    // 8 + 19 * 13 is 255, one byte below the limit; the twentieth move makes 268.
    const Written full_after_load = moves(20, true);
    EXPECT_EQ(full_after_load.result, kOperandError);
    EXPECT_EQ(full_after_load.Code(), "03 00 03 05 91 90 01 05 03 20 03 05 90 88 13 05");
    EXPECT_EQ(full_after_load.Cells(), "LD SM400 OUT M5000");
}

TEST(Placeholder, ReplacesWhatDoesNotFitEitherForm) {
    const auto nops = [](int count, const std::vector<MaybeOperand>& operands) {
        return Written(WiredCJ2H("JA2"), {"X"}, [=](Writer& w) {
            for (int i = 0; i < count; ++i) w.instructionOf(op::NOP, operands);
            return w.finish();
        });
    };
    // A NOP is 2 of 256 bytes in the code and 25 of 2,560 in the rows: the rows are full first.
    EXPECT_EQ(nops(102, {}).result, kConverted);
    // 102 rows take 2,550 bytes and 103 take 2,575, while the code has only reached 206.
    const Written full = nops(103, {});
    EXPECT_EQ(full.result, kOperandError);
    EXPECT_EQ(full.Code(), "03 20 03 05 90 88 13 05");
    EXPECT_EQ(full.Cells(), "OUT M5000");
    // With four constants it is 18 bytes in the code and 99 in the rows, though a row's bound would be more: 14 fit.
    EXPECT_EQ(nops(14, {K(1), K(1), K(1), K(1)}).result, kConverted);
    EXPECT_EQ(nops(14, {K(1), K(1), K(1), K(1)}).Steps(), 14);
    // Here the code is full first: 14 * 18 is 252 and 15 * 18 is 270, with the rows still at
    // 1,485.
    EXPECT_EQ(nops(15, {K(1), K(1), K(1), K(1)}).result, kOperandError);
}

// PSTOP is written only for the JB3(R) target; for JA2 the same mode falls back to an OUT of the
// substitute device. Blank leaves both outputs empty. The substitute is held as a plain number and
// shown in the notation of its device, so B 31 becomes B1F.
TEST(Placeholder, FollowsTheModeAndTheTarget) {
    const struct {
        const char* target;
        ErrorMode mode;
        DeviceSetting substitute;
        const char *cells, *code;
        int steps;
    } cases[] = {
        {"JB3(R)", ErrorMode::Pstop, {Device::M, 5000}, "PSTOP ABC", "05 60 04 00 05 06 EE 41 42 43 06", 4},
        {"JA2", ErrorMode::Pstop, {Device::M, 5000}, "OUT M5000", "03 20 03 05 90 88 13 05", 1},
        {"JB3(R)", ErrorMode::Out, {Device::F, 100}, "OUT F100", "04 20 02 04 04 93 64 04", 2},
        {"JB3(R)", ErrorMode::Out, {Device::B, 31}, "OUT B1F", "03 20 03 04 A0 1F 04", 1},
        {"JA2", ErrorMode::Blank, {Device::M, 5000}, "", "", 0},
    };
    for (const auto& c : cases) {
        CGlobalData global = PackedC200HX(c.target);
        global.Params.error_mode = c.mode;
        global.Params.error_substitute = c.substitute;
        const Written written(global, {"ABC"}, Refuse);
        EXPECT_EQ(written.Cells(), c.cells);
        EXPECT_EQ(written.Code(), c.code);
        EXPECT_EQ(written.Steps(), c.steps);
    }
}

// The text is the mnemonic and its operands, joined by spaces and limited to 32 bytes. It takes at
// most three operands, or two for SET, CNT, CNTX and the CJ2H form of TTIM, and stops early at an
// empty operand or at an LD behind the first one. PSTOP counts two steps and one more for every
// two bytes begun: 17 bytes give 2 + 9 = 11.
TEST(Placeholder, CarriesTheSourceText) {
    const std::string name(29, 'a'), kanji = cp932::FromUtf8("表");
    const std::string long_name = name + "bcd", name_with_kanji = name + kanji;
    const struct {
        const char* model;
        InstructionStrings source;
        std::string text;
        int steps;
    } cases[] = {
        {"C200H", {"CMP(20)", "100", "#0000"}, "CMP(20) 100 #0000", 11},
        {"C200H", {"@X", "1", "2", "3", "4"}, "@X 1 2 3", 6},
        {"C200H", {"X", "1", "", "3"}, "X 1", 4},
        {"C200H", {"X", "1", "LD", "3"}, "X 1", 4},
        {"C200H", {"SET", "LD", "2", "3"}, "SET LD 2", 6},
        {"C200H", {"CNT", "1", "2", "3"}, "CNT 1 2", 6},
        {"CJ2H", {"CNTX(546)", "1", "2", "3"}, "CNTX(546) 1 2", 9},
        {"CJ2H", {"TTIM(087)", "1", "2", "3"}, "TTIM(087) 1 2", 9},
        {"C200HS", {"TTIM(087)", "1", "2", "3"}, "TTIM(087) 1 2 3", 10},
        {"C200H", {"X", long_name}, "X " + name + "b", 18},
        {"C200H", {"X", name_with_kanji}, "X " + name, 18},  // not half of a character
    };
    for (const auto& c : cases) {
        const Written written(test::Controllers(c.model), c.source, Refuse);
        // The size of the text item is the text plus three: its two size bytes and the EE.
        EXPECT_EQ(written.Code(),
                  fmt::format("05 60 {0:02X} 00 05 {1:02X} EE {2} {1:02X}", c.steps, c.text.size() + 3, ToHex(c.text)));
        EXPECT_EQ(written.Steps(), c.steps);
        EXPECT_EQ(written.Rows(), Row("PSTOP", "\"\"" + c.text + "\"\""));
    }
}

// The code holds the quote once, as 22, so the text item counts 4 + 3 = 7 bytes. In the cell it is
// doubled, like the quotes around the text.
TEST(Placeholder, DoublesAQuoteOnlyInTheCell) {
    const Written written(WiredCJ2H(), {"X", "\"A"}, Refuse);
    EXPECT_EQ(written.Code(), "05 60 04 00 05 07 EE 58 20 22 41 07");
    EXPECT_EQ(written.Rows(), Row("PSTOP", "\"\"X \"\"A\"\""));
}

// The substitute keeps the place of the contact in the circuit: LD, OR or AND, with AND for a
// comparison that has no such prefix, as in =(300).
TEST(ContactSubstitute, IsOfTheSameKind) {
    const std::pair<const char*, std::string> cases[] = {
        {"@LDNOT", "LDI"},   {"!%ORNOT", "ORI"},  {"%ANDNOT", "ANI"}, {"!LDNOT", "LD"},
        {"LD>=(325)", "LD"}, {"OR<>(305)", "OR"}, {"!%OR", "OR"},     {"=(300)", "AND"},
    };
    for (const auto& [mnemonic, contact] : cases) {
        EXPECT_EQ(Written(WiredCJ2H(), {mnemonic}, WriteContactSubstitute).Rows(), Row(contact, "M5000")) << mnemonic;
    }
    CGlobalData blank = WiredCJ2H();
    blank.Params.error_mode = ErrorMode::Blank;
    // Blank mode does not apply to a contact: the row is written all the same.
    EXPECT_EQ(Written(blank, {"LD"}, WriteContactSubstitute).Rows(), Row("LD", "M5000"));
}

}  // namespace
}  // namespace zelvor

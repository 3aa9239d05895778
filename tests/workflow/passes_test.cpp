/*
 * Runs the conversion passes on small programs written as text, with a bar between lines and a
 * blank between elements. The text is parsed into a working program for one series, a pass
 * rewrites it in place, and the printed result is compared. Passes leave marks in elements behind
 * the operands, such as HOLD, ERR or LD, so the expected texts show these marks and the empty
 * elements before them. The series matters because the same instruction can be treated differently
 * in each.
 */
#include "workflow/passes/passes.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "tests/workflow/program_text.h"

namespace zelvor::test {
namespace {

// One program before and after a pass. CS/CJ is the default, so rows name a series only where
// another is meant.
struct Case {
    std::string_view before;
    std::string_view after;  // empty: unchanged
    Series series = Series::CsCj;
};

// Takes any callable that accepts a working program, so a pass can be handed over directly and one
// with more arguments through a lambda. Each case gets a new program, and nothing carries over
// from the one before.
void Expect(auto pass, std::initializer_list<Case> cases) {
    for (const auto& [before, after, series] : cases) {
        WorkingProgram program = MakeWorkingProgram(ParseProgram(before), series);
        pass(program);
        EXPECT_EQ(PrintProgram(program.lines), after.empty() ? before : after);
    }
}

// A line stays a view into its text until a pass writes into it, in any order of elements and however long it is.
TEST(WorkingLines, KeepWhatThePassesWriteBesideTheText) {
    const std::string long_operand(300, 'A');
    const std::string long_line = "MOV(021) " + long_operand + " D1";
    WorkingLines lines(SourceLines{"LD  a", "MOV(021) b c", long_line});
    // Writing element 6 of a line with three elements leaves 3 to 5 empty, which print as the
    // extra blanks before HELD. Element 2 is written twice and the later value wins; element 1 is
    // never written and still reads as b.
    lines.Set(1, 6, "HELD");
    lines.Set(1, 2, "x");
    lines.Set(1, 0, "MOVL(498)");
    lines.Set(1, 2, "y");
    lines.Set(2, 3, "LD");
    // An empty element written at the end adds nothing to the printed line.
    lines.Set(0, 3, "");
    EXPECT_EQ(PrintProgram(lines), "LD  a|MOVL(498) b y    HELD|" + long_line + " LD");
    EXPECT_EQ(lines.Field(1, 1), "b");
    EXPECT_EQ(lines.Field(1, 6), "HELD");
    EXPECT_EQ(lines.Field(2, 1), long_operand);
}

// Lines between BPRG and BEND become NOPs, but only the instruction element is replaced, so the
// operand a remains. The result is false when a block is left open: a BEND that comes before the
// BPRG does not close it, and the NOPs run on through END.
TEST(Passes, BlockProgramsBecomeNops) {
    Expect([](WorkingProgram& program) { EXPECT_TRUE(CheckBprgBend(program)); },
           {{"BPRG(96) 1|LD a|IF<02>|BEND<01>|LD b", "BPRG(96) 1|NOP(00) a|NOP(00)|BEND<01>|LD b"}});
    Expect([](WorkingProgram& program) { EXPECT_FALSE(CheckBprgBend(program)); },
           {{"BEND<01>|@BPRG(96) 1|END(01)", "BEND<01>|@BPRG(96) 1|NOP(00)"}});
}

TEST(Passes, SymbolsAreLookedUpWhateverTheyBeginWith) {
    CVariableList globals;
    for (std::string_view name : {"ARM_UP", "TIMER_OK", "CNT_RESET", "DMX", "1ST", "L1", "TIM5", "HR01", "#1", "5"}) {
        globals.Add({name, "1.00"});
    }
    globals.Add({"Table", "DM100"});
    CVariableList locals;
    locals.Add({"Table", "DM200"});
    locals.Add({"Own", "7", "NUMBER"});
    // A global wins over a local of the same name: Table gives DM100. A leading asterisk is kept,
    // and a NUMBER gets an ampersand, so 7 becomes &7. Names that read as addresses or constants
    // of the series are left alone, which is why TIM5 is replaced for CS/CJ and not for C. A name
    // behind an empty element stays too.
    Expect([&](WorkingProgram& program) { ResolveSymbolOperands(program, globals, locals); },
           {
               {"X ARM_UP TIMER_OK CNT_RESET 1ST", "X 1.00 1.00 1.00 1.00", Series::C},
               {"X *Table *DMX Own Unknown", "X *DM100 *1.00 &7 Unknown", Series::C},
               {"X HR01 TIM5 #1 5|X  Table", "", Series::C},
               {"X L1 TIM5 #1 5", "X 1.00 1.00 #1 5"},
           });
}

TEST(Passes, TheLastInputOfKeepAndCountersCarriesTheirFirstHalf) {
    // The last input is found by walking back over block instructions: in the first row ORLD joins
    // LD d to the block of LD b, so the mark goes on LD b. If no start can be found, as with the
    // leading ORLD in the last row, nothing is written.
    Expect(PassKeepCounter,
           {
               {"LD a|LD b|AND c|LD d|ORLD|KEEP(11) r", "LD a|LD b SET r|AND c|LD d|ORLD|KEEP(11) r", Series::C},
               {"LD a|!@LD b|!KEEP(011) r", "LD a|!@LD b !SET r|!KEEP(011) r"},
               {"LD a|LD>=S(327) b c|CNTX(546) 1 &5", "LD a|LD>=S(327) b c CNTX(546) 1 &5|CNTX(546) 1 &5"},
               {"LD a|LDTSTN(351) b c|TTIM(087) 1 #5", "LD a|LDTSTN(351) b c TTIM(087) 1 #5|TTIM(087) 1 #5"},
               {"LD a|LD b|TTIM(087) 1 #5", "", Series::C200HS},
               {"ORLD|LD a|ORLD|CNT 1 #5", ""},
           });
}

// What the reset input reads is held from before the earlier half writes it. Empty elements print as blanks.
TEST(Passes, AResetInputThatReadsTheEarlierHalfHoldsBothInputs) {
    // HOLD goes on the first line of the reset input and HELD into element 6 of the instruction.
    // The choice depends on the words read: LD=SL on 9 reads 9 and 10 and so touches 10.05, while
    // on 11 it reads 11 and 12 and needs no hold.
    Expect(PassKeepCounter,
           {
               {"LD 10.00|ANDNOT 10.01|LD 10.00|AND 10.01|KEEP(11) 10.01",
                "LD 10.00|ANDNOT 10.01|LD 10.00 HOLD KEEP(11)|AND 10.01|KEEP(11) 10.01     HELD", Series::C},
               {"LD W0.00|LD C0001|CNT 0001 #3", "LD W0.00|LD C0001 HOLD CNT|CNT 0001 #3    HELD"},
               {"LD W0.00|LD T0002|OR 0.01|TTIMX(555) 2 &5",
                "LD W0.00|LD T0002 HOLD TTIMX(555)|OR 0.01|TTIMX(555) 2 &5    HELD"},
               {"LD a|LD<=S(317) C0005 &2|CNTX(546) 5 &3",
                "LD a|LD<=S(317) C0005 &2 HOLD CNTX(546)|CNTX(546) 5 &3    HELD"},
               {"LD a|LD b|LD 0.00|ANDTST(350) HR1 #0003|ORLD|KEEP(11) HR1.03",
                "LD a|LD b HOLD KEEP(11)|LD 0.00|ANDTST(350) HR1 #0003|ORLD|KEEP(11) HR1.03     HELD", Series::C},
               // A compare reads from its word on, a double word the next one as well.
               {"LD a|LD=S(302) 10 &2|KEEP 10.05", "LD a|LD=S(302) 10 &2 HOLD KEEP|KEEP 10.05     HELD"},
               {"LD a|LD=SL(303) 9 &2|KEEP 10.05", "LD a|LD=SL(303) 9 &2 HOLD KEEP|KEEP 10.05     HELD"},
               {"LD a|LD=$(670) 5 D0|KEEP 10.05", "LD a|LD=$(670) 5 D0 HOLD KEEP|KEEP 10.05     HELD"},
               {"LD a|LD=SL(303) 11 &2|KEEP 10.05", "LD a|LD=SL(303) 11 &2 SET 10.05|KEEP 10.05"},
               // What the set input reads, another bit, and a timer of the number of a C-series counter are no
               // reason.
               {"LD 10.01|LD 0.00|KEEP(11) 10.01", "LD 10.01|LD 0.00 SET 10.01|KEEP(11) 10.01", Series::C},
               {"LD 0.00|LD 10.02|KEEP(11) 10.01", "LD 0.00|LD 10.02 SET 10.01|KEEP(11) 10.01", Series::C},
               {"LD 0.00|LD TIM001|CNT 001 #3", "LD 0.00|LD TIM001 CNT 001 #3|CNT 001 #3", Series::C},
               // Where the input cannot be held, the instruction says so.
               {"LD W0.00|LD W0.01|OUT W0.02|AND C0001|CNT 0001 #3",
                "LD W0.00|LD W0.01 CNT 0001 #3|OUT W0.02|AND C0001|CNT 0001 #3    UNHELD"},
               {"LD W0.00|OUT TR0|LD TR0|AND C0006|CNT 0006 #3",
                "LD W0.00|OUT TR0|LD TR0 CNT 0006 #3|AND C0006|CNT 0006 #3    UNHELD"},
           });
}

TEST(Passes, TheLaterInputsOfShiftsAreMarked) {
    // Inputs are counted back from the instruction: the last gets ERR2 and the one before it ERR1.
    // LD c belongs to the block of LD b because of ANDLD, so it gets no mark. CNTR with a single
    // input has just the ERR2.
    Expect(PassShiftCounter, {
                                 {"LD a|LD b|LD c|ANDLD|LD=(300) d e|SFT(010) 1 2",
                                  "LD a|LD b SFT ERR1|LD c|ANDLD|LD=(300) d e SFT ERR2|SFT(010) 1 2"},
                                 {"LD a|CNTR(12) 1 #5", "LD a CNTR ERR2|CNTR(12) 1 #5", Series::C},
                             });
}

TEST(Passes, AnOutputKeepsItsFrameWhileItsConditionIsStillNeeded) {
    // What decides is whether the code behind the output still uses the condition of LD c. SFT
    // takes three inputs, so after two loads it still needs the earlier one, while CNT takes two
    // and is served by its own. ANDLD likewise uses up one more block than the loads before it
    // supply.
    const std::pair<std::string_view, bool> followers[] = {
        {"OUT x", true},
        {"AND a|!%ORNOT b|AND<S(312) c d|ORW(035) e f g", true},
        {"=S(302) a b|TST(350) c d|LD e|ANDLD|OUT x", true},
        {"LD a|OR b|ANDLD|OUT x", true},
        {"LD a|UP(521)|ANDLD|OUT x", true},
        {"LD a|NOT(520)|KEEP(011) x", true},
        {"LD a|LD b|SFT(010) 1 2", true},
        {"LD a|OUT x", false},
        {"LDTST(350) a b|DOWN(522)|OUT x", false},
        {"LD TR0|AND a|OUT x", false},
        {"LD a|LD b|CNT 1 #5", false},
        {"LD a|LD b|LD c|CNTR(12) 1 #5", false},
        {"END(001)", false},
        {"NOP2|LD a", false},
    };
    for (const auto& [follower, is_needed] : followers) {
        // Kept in a named variable because unchanged lines are views into their text.
        const std::string text = fmt::format("LD c|OUTNOT y|{}", follower);
        WorkingProgram program = MakeWorkingProgram(ParseProgram(text), Series::CsCj);
        PassCompareJump(program);
        // An empty element 3 means that the frame is kept; LD there means that the condition ends
        // with this output.
        EXPECT_EQ(program.lines[1][3], is_needed ? "" : "LD") << follower;
    }
}

// Its conversion inverts the condition, which would otherwise reach the outputs behind it.
TEST(Passes, OutbIsFramedOnlyBeforeFurtherOutputs) {
    // The first OUTB is followed by another output on the same condition and stays unmarked; the
    // last one before END gets the LD in element 3.
    Expect(PassCompareJump,
           {{"LD a|OUTB(534) D0 &1|OUTB(534) D0 &2|END(001)", "LD a|OUTB(534) D0 &1|OUTB(534) D0 &2 LD|END(001)"}});
}

// A C200H-family line has the facts of the row that converts it, whatever function code it spells, or none.
TEST(Passes, ASeries2LineIsFramedAsItsRowConvertsIt) {
    Expect(PassCompareJump, {{"LD a|@FAL 1|END(001)", "LD a|@FAL 1  LD|END(001)", Series::C200HS},
                             {"LD a|@FAL(6) 1|END(001)", "LD a|@FAL(6) 1  LD|END(001)", Series::C200HS},
                             {"LD a|FAL 1|END(001)", "", Series::C200HS}});
}

TEST(Passes, TemporaryRelaysBecomeTheStack) {
    // A read becomes MPP when it is the last of its relay before that relay is stored again,
    // otherwise MRD. In the fourth row TR1 is on top when TR0 is read, so that LD stays. TRIGGER
    // only begins like a relay name and is left alone.
    Expect(
        [](WorkingProgram& program) {
            PassOutputStack(program, {0, program.lines.size()});
        },
        {
            {"OUT TR0|LD TR0|OUT TR1|LD TR1|LD TR0", "MPS TR0|MRD TR0|MPS TR1|MPP TR1|MPP TR0"},
            {"OUT TR0|LD TR0|OUT TR0|LD TR0", "MPS TR0|MPP TR0|MPS TR0|MPP TR0"},
            // What the stack cannot do stays, to be reported.
            {"OUT TR0|OUT TR1|LD TR0|LD TR1", "MPS TR0|MPS TR1|LD TR0|MPP TR1"},
            {"LD TR0|OUT TRIGGER", ""},
        });
    Expect(
        [](WorkingProgram& program) {
            PassOutputStack(program, {0, 2, 3});
        },
        {{"OUT TR0|LD TR0|LD TR0", "MPS TR0|MPP TR0|LD TR0"}});
}

TEST(Passes, InterlocksAndJumpsZeroAreNumbered) {
    // Interlocks count up from 0 and jumps numbered zero from 100, with #00 equal to #0. The jumps
    // before a JME share its number, and the next group gets 101. One ILC closes all open
    // interlocks, so the fourth IL is not marked as nested.
    Expect(PassNumberJumps,
           {
               {"IL(02)|JMP(04) #00|JMP(04) #0|JME(05) #00|JMP(04) #1|ILC(03)|IL(02)|JME(05) #0",
                "IL(02) #0|JMP(04) #100 numbered jump|JMP(04) #100 numbered jump|JME(05) #100 numbered jump|"
                "JMP(04) #1|ILC(03)|IL(02) #1|JME(05) #101 numbered jump",
                Series::C},
               // An IL that another still open stands before is marked, however many come or close.
               {"IL(002)|IL(002)|IL(002)|ILC(003)|IL(002)|ILC(003)|ILC(003)|IL(002)|END(001)|IL(002)",
                "IL(002) #0|IL(002) #1 nested interlock|IL(002) #2 nested interlock|ILC(003)|IL(002) #3|ILC(003)|"
                "ILC(003)|IL(002) #4|END(001)|IL(002) #5 nested interlock",
                Series::C200HS},
               {"JMP(004) #0|JME(005) #00", "JMP(004) #100 numbered jump|JME(005) #100 numbered jump", Series::C200HS},
               {"JMP(004) #0|JMP0(515)|JME0(516)",
                "JMP(004) #0|JMP0(515) &100 numbered jump|JME0(516) &100 numbered jump"},
           });

    const std::string text = Repeat("IL(002)|ILC(003)|", 301) + Repeat("JME0(516)|", 101);
    WorkingProgram program = MakeWorkingProgram(ParseProgram(text), Series::CsCj);
    PassNumberJumps(program);
    const CCProgList& lines = program.lines;
    EXPECT_EQ(PrintProgram({lines[598], lines[600], lines[701], lines[702]}),
              "IL(002) #299|IL(002) ERR|JME0(516) &199 numbered jump|JME0(516) ERR");
}

TEST(Passes, OnlyTheFirstSubroutineEndsTheMainProgram) {
    Expect(PassSubroutineEnd, {{"SBN(092) 1|RET(093)|SBN(092) 2", "SBN(092) 1 FEND|RET(093)|SBN(092) 2"}});
}

TEST(Passes, RungCheckTellsChannelsFromNumbers) {
    CGlobalData global;
    global.SetSourceModel("C1000H");
    global.Params.io.unit_codes[0] = {0x11, 0x41};  // channel 1 is a special unit's
    // Address 16 is the first point of channel 1, at 16 points a channel, so the special unit in
    // slot 1 owns that channel.
    global.Params.io.head_addresses[0] = {0, 16};
    const ChannelMap channels(global);
    // The operand's role decides: 001 in MOV is channel 1, but in TIM it is a timer number or a
    // set value, and #1 is a constant. Marks added by passes count as well, so SET 1.00 behind an
    // LD is found.
    const std::pair<std::string_view, bool> rungs[] = {
        {"LD 0.00|OUT 1.05", true},  {"MOV(21) DM0 001", true},    {"LD 0.00 SET 1.00", true},
        {"TIMX(550) 0 1", true},     {"LD 0.01|OUT 10.01", false}, {"MOV(21) #1 DM1", false},
        {"TIM 001 001", false},      {"TIMX(550) 1 &5", false},    {"LD 0.00 CNT 1 #5", false},
        {"LD 0.00 HOLD CNT", false},
    };
    for (const auto& [rung, uses_unit] : rungs) {
        const WorkingProgram program = MakeWorkingProgram(ParseProgram(rung), Series::C);
        EXPECT_EQ(CheckRung(program, 0, program.lines.size(), channels), uses_unit) << rung;
    }
}

}  // namespace
}  // namespace zelvor::test

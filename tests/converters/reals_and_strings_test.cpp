/*
 * Checks the real-number and character-string instructions of CS/CJ. Real constants must survive
 * the trip through seven decimal digits, and reals and strings must lie in word devices, not in
 * channels of relays. The refusals separate a wrong kind of device, which has result numbers of
 * its own, from an operand out of range, which gives 60. The last test turns to a small CPU, where
 * some instructions are missing altogether.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Reals, Conversions) {
    LineConverter cs(kSeries3);
    // A real constant is stored as a single-precision number, low byte first: 1.5 is 3FC00000,
    // written 00 00 C0 3F, and 1500 is 44BB8000. Warning 1059 depends on the stored number, not on
    // the digits dropped: 3.14159265 and 3.141593 differ as singles, while 0.100000001 and 0.1 are
    // the same one.
    cs.Converts({
        {"FIX(450) D0 W1",         "INT D0 K4M16",         3},
        {"FIX(450) +1.5 W1",       "INT E1.5 K4M16",       4, 0,
         "05 4B 04 04 05 07 EC 00 00 C0 3F 07 04 F1 04 04 04 90 10 04"},
        {"FIXL(451) D0 W1",        "DINT D0 K8M16",        3},
        {"FIXL(451) -2.5 W1",      "DINT E-2.5 K8M16",     4},
        {"FLT(452) W1 D0",         "FLT K4M16 D0",         3},
        {"FLT(452) &5 D0",         "FLT K5 D0",            3},
        {"FLTL(453) W1 D0",        "DFLT K8M16 D0",        3},
        {"FLTL(453) &100000 D0",   "DFLT k100000 D0",      4},
        {"FSTR(448) +1.5 D2 D10",  "ESTR E1.5 D2 D10",     5, 1055},
        {"FVAL(449) D10 D0",       "EVAL D10 D0",          3},
        {"MOVF(469) +1.5E3 D0",    "EMOV E1.5+3 D0",       3, 0, "05 4C 03 02 05 07 ED 00 80 BB 44 07 04 A8 00 04"},
        // "#" gives the bits of a real, and a constant in any place of these instructions is a real
        {"MOVF(469) #3F800000 D0", "EMOV E1 D0",           3, 0, "05 4C 03 02 05 07 EC 00 00 80 3F 07 04 A8 00 04"},
        {"FIX(450) D0 &3",         "INT D0 E3",            3},
        {"FIXL(451) D0 +1.5",      "DINT D0 E1.5",         3},
        {"FSTR(448) D0 D2 #40400000", "ESTR D0 D2 E3",     4, 1055},
        {"FLT(452) &5 #0",         "FLT K5 E0",            3},
        // seven digits, as the CSV holds them, which read back as another number than the source's
        {"MOVF(469) +3.14159265 D0", "EMOV E3.141593 D0",  3, 0, "", "1059 +3.14159265"},
        {"MOVF(469) +0.100000001 D0", "EMOV E0.1 D0",      3},
        // every digit of the seven, in the exponent form where ten decimals would drop some
        {"MOVF(469) +0.000000000149 D0", "EMOV E1.49-10 D0", 3, 0,
         "05 4C 03 02 05 07 ED C6 D3 23 2F 07 04 A8 00 04"},
        {"MOVF(469) +0.0000000125 D0", "EMOV E0.0000000125 D0", 3},
        {"FVAL(449) D10 +2.5",     "EVAL D10 E2.5",        3},
        // a real takes two words, which must both be the target's; an integer of FIX takes one
        {"FIX(450) D12286 D12287", "INT D12286 D12287",    3},
    });
    // #3F800001 is about 1.00000012, which seven digits would turn into 1. Bits given by "#" are
    // refused in that case, where a decimal constant is only warned of. #7F800000 is infinity, and
    // #100000000 needs more than 32 bits. D12287 fails as a real because no second word follows
    // it.
    cs.Refuses({
        {"FIX(450) W1 D0", 482}, {"FIXL(451) 10 D0", 482}, {"FLT(452) D0 W1", 483}, {"FLTL(453) D0 H1", 483},
        {"FSTR(448) D0 W1 D10", 484}, {"FVAL(449) D10 A1", 484}, {"MOVF(469) D0 W1", 484},
        {"MOVF(469) #3F800001 D0", 60}, {"MOVF(469) #7F800000 D0", 60}, {"MOVF(469) #100000000 D0", 60},
        // CS/CJ has no L area, so such an operand is no channel but unknown.
        {"FIX(450) L1 D0", 60}, {"FLT(452) D0 L1", 60}, {"MOVF(469) L1 D0", 60},
        {"MOVF(469) D0 D12287", 60}, {"FIX(450) D12287 D0", 60}, {"FLT(452) D0 D12287", 60},
        {"FVAL(449) D10 D12287", 60}, {"FSTR(448) E32767 D2 D10", 60},
    });
}

TEST(Reals, ArithmeticAndFunctions) {
    LineConverter cs(kSeries3);
    // A real constant as a source adds a step: SIN takes 3 steps with D0 and 4 with +1.5, and -F
    // with two constants takes 6 against 5 with one. The names "E/" and "E/P" do not split the
    // listing, since only a word that is "/" alone separates instructions. #10 stands for 16 times
    // the smallest single, about 2.242078E-44.
    cs.Converts({
        {"+F(454) D0 +1.5 D4",     "E+ D0 E1.5 D4",                 5, 1037},
        {"+F(454) D0 +1.23456789 D4", "E+ D0 E1.234568 D4",         5, 1037, "", "1059 +1.23456789"},
        {"-F(455) +1.5 &2.5 D4",   "E- E1.5 E2.5 D4",               6, 1038},
        {"*F(456) +1.5 D2 D4",     "E* E1.5 D2 D4",                 5, 1039},
        {"@/F(457) D0 +1.5 @D4",   "MOVP D4 Z2 / E/P D0 E1.5 D0Z2", 8, 1040},
        {"SIN(460) D0 D2",         "SIN D0 D2",                     3},
        {"SINQ(475) +1.5 D2",      "SIN E1.5 D2",                   4},
        {"COS(461) +1.5 D2",       "COS E1.5 D2",                   4},
        {"TAN(462) +1.5 D2",       "TAN E1.5 D2",                   4},
        {"ASIN(463) +0.5 D2",      "ASIN E0.5 D2",                  4},
        {"ACOS(464) +0.5 D2",      "ACOS E0.5 D2",                  4},
        {"ATAN(465) +1.5 D2",      "ATAN E1.5 D2",                  4},
        {"RAD(458) +1.5 D2",       "RAD E1.5 D2",                   4},
        {"DEG(459) +1.5 D2",       "DEG E1.5 D2",                   4},
        {"SQRT(466) +1.5 D2",      "SQR E1.5 D2",                   4},
        {"EXP(467) +1.5 D2",       "EXP E1.5 D2",                   4},
        {"LOG(468) +1.5 D2",       "LOG E1.5 D2",                   4},
        {"SIN(460) &1.5 #10",      "SIN E1.5 E2.242078-44",         5},
        {"+F(454) D0 D2 #3F800000", "E+ D0 D2 E1",                  4, 1037},
        {"/F(457) #40400000 -1 D4", "E/ E3 E-1 D4",                 6, 1040},
    });
    // The relay channel is refused in each of the three places, as destination and as source. A
    // device of the right kind whose pair runs out of range gives 60 instead.
    cs.Refuses({{"+F(454) D0 D2 W4", 484}, {"-F(455) D0 W2 D4", 484}, {"SIN(460) W0 D2", 484},
                {"+F(454) D0 D2 D12287", 60}, {"SIN(460) D0 E32767", 60}});
}

TEST(Strings, AreKeptInWordDevices) {
    LineConverter cs(kSeries3);
    // The operands change places: LEFT and RIGHT take the count last, and INSTR takes the text
    // searched for before the text searched, then the start K1. MIDR reads two numbers from
    // neighbouring words, so the second and third operands are first moved to D9000 and D9001.
    // Under "@" the loads are pulsed along with the instruction, and the index registers are
    // filled before anything uses them.
    cs.Converts({
        {"MOV$(664) D0 D10",          "$MOV D0 D10",            3},
        {"LEN$(650) D0 W1",           "LEN D0 K4M16",           3},
        {"+$(656) D0 D10 D20",        "$+ D0 D10 D20",          4},
        {"LEFT$(652) D0 W1 D20",      "LEFT D0 D20 K4M16",      4},
        {"RGHT$(653) D0 *D1 @D2",     "BIN D1 Z1 / MOV D2 Z2 / RIGHT D0 D0Z2 D0Z1",   10},
        {"FIND$(660) D0 D10 W1",      "INSTR D10 D0 K4M16 K1",  5},
        {"MID$(654) D0 W1 H2 D20",    "MOV K4M16 D9000 / MOV K4L32 D9001 / MIDR D0 D20 D9000", 8, 1054},
        {"@MID$(654) D0 &3 @D1 *D2",
         "MOVP D1 Z2 / BINP D2 Z3 / MOVP K3 D9000 / MOVP D0Z2 D9001 / MIDRP D0 D0Z3 D9000", 14, 1054},
    });
    // Only the strings are bound to word devices. A count may be a relay channel, as W1 is in the
    // LEFT$ line above.
    cs.Refuses({
        {"MOV$(664) D0 W1", 486}, {"LEN$(650) W0 D1", 486}, {"+$(656) D0 D10 W1", 486}, {"LEFT$(652) D0 &1 W1", 486},
        {"RGHT$(653) W0 &1 D1", 486}, {"FIND$(660) D0 W1 D20", 486}, {"MID$(654) D0 &1 &2 W1", 486},
    });
}

TEST(RealsAndStrings, ASmallCpuLacksSomeWhateverTheOperands) {
    LineConverter small(kSeries3, kSmallCpu);
    small.Converts({{"SIN(460) D0 D2", "SIN D0 D2", 3}, {"MOV$(664) D0 D10", "$MOV D0 D10", 3}});
    // A missing instruction is reported before its operands are looked at: ASIN and MID$ with W0
    // give 510 and 519, not the numbers for a wrong kind of device. SIN and MOV$ exist on this CPU
    // and convert as usual.
    small.Refuses({
        {"ASIN(463) W0 D2", 510}, {"ACOS(464) D0 D2", 511}, {"ATAN(465) D0 D2", 512}, {"LEN$(650) D0 D1", 515},
        {"+$(656) D0 D1 D2", 516}, {"LEFT$(652) D0 &1 D2", 517}, {"RGHT$(653) D0 &1 D2", 518},
        {"MID$(654) W0 &1 &1 D2", 519}, {"FIND$(660) D0 D1 D2", 520},
    });
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

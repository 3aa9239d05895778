/*
 * Runs single instructions for arithmetic, carry and limits through a LineConverter and compares
 * the result with tables. A row holds the source line, the expected instructions separated by " /
 * ", their total of steps and, where one is expected, the number of a warning; a few rows add the
 * encoded bytes. Refuses lists lines that must not convert, with the number reported. The
 * converter is made for a series and optionally for the small CPU, and the same operation can
 * differ in steps, warnings and accepted operands between them.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(BcdArithmetic, OfTheCSeries) {
    // A "*" operand is first loaded into an index register with BIN, and the register follows the
    // operand's place: the first uses Z0, the third Z2. "@" adds P to every instruction of the
    // result, the loading included. Words of bit devices are numbered by bit, so HR3 starts at
    // L48. Steps add up: INC takes 3, and DEC with a BIN in front takes 6.
    LineConverter(kSeries1).Converts({
        {"ADD(30) *DM10 #0001 HR3",  "BIN D10 Z0 / B+ D0Z0 H1 K4L48", 7, 1008},
        {"@SUB(31) HR1 HR2 *DM3",    "BINP D3 Z2 / B-P K4L16 K4L32 D0Z2", 7, 1009},
        {"MUL(32) HR1 HR2 HR3",      "B* K4L16 K4L32 K8L48",   4},
        {"DIV(33) HR1 HR2 HR3",      "B/ K4L16 K4L32 K8L48",   4, 1010},
        {"DIV(33) DM0 DM1 DM2",      "B/ D0 D1 D2",            4},
        {"DIV(33) DM0 DM1 EM2",      "B/ D0 D1 R2",            4, 1010},
        {"ADDL(54) HR1 HR2 HR3",     "DB+ K8L16 K8L32 K8L48",  4, 1016},
        {"SUBL(55) HR1 HR2 HR3",     "DB- K8L16 K8L32 K8L48",  4, 1017},
        {"MULL(56) HR1 HR2 DM3",     "DB* K8L16 K8L32 D3",     4},
        {"DIVL(57) HR1 HR2 HR3",     "DB/ K8L16 K8L32 K8L48",  4, 1018},
        {"DIVL(57) DM0 DM2 DM4",     "DB/ D0 D2 D4",           4},
        {"INC(38) HR5",              "B+ K1 K4L80",            3, 0,
         "05 49 03 10 05 04 E8 01 04 04 F1 04 04 04 92 50 04"},
        {"DEC(39) *DM5",             "BIN D5 Z0 / B- K1 D0Z0", 6},
    });
}

// A "#" constant of the C series is a double word as it is on CS/CJ, and takes its step. "&" is no double word there.
TEST(BcdArithmetic, OfTheCSeriesTakesAHexadecimalDoubleWord) {
    // Each double word constant adds one step to the four of the DB instructions: one gives 5, two
    // give 6. A lower-case h marks the double word, while an upper-case H is a single word.
    LineConverter c(kSeries1);
    c.Converts({
        {"ADDL(54) DM0000 #00000010 DM0010", "DB+ D0 h10 D10",         5, 1016},
        {"ADDL(54) #00000010 DM0000 DM0010", "DB+ h10 D0 D10",         5, 1016},
        {"ADDL(54) #00000010 #12345678 DM0", "DB+ h10 h12345678 D0",   6, 1016},
        {"@SUBL(55) DM0 #99999999 HR2",      "DB-P D0 h99999999 K8L32", 5, 1017},
        {"MULL(56) #00000002 DM0 DM10",      "DB* h2 D0 D10",          5},
        {"DIVL(57) DM0 #00000003 DM10",      "DB/ D0 h3 D10",          5},
        {"BINL(58) #00001234 DM0",           "DBIN h1234 D0",          3},
        {"BCDL(59) #0000FFFF DM0",           "DBCD hFFFF D0",          3},
    });
    // The second line has a constant where the result should go.
    c.Refuses({{"ADDL(54) DM0 &10 DM10", 60}, {"MULL(56) DM0 DM2 #00000010", 60}});
    LineConverter(kSeries2).Converts({
        {"+BL(405) DM0 #00000010 DM10", "DB+ D0 h10 D10", 5},
        {"ADBL(017) #1 DM2 DM4",        "D+ h1 D2 D4",    6, 1041},
        {"NEGL(161) #00000001 DM2",     "DMOV h1 D2 / DNEG D2", 5},
    });
}

// Word constants are free, as "+B" with #2 still takes 4 steps. The increments start from 3 steps,
// and their k1 makes 4.
TEST(BcdArithmetic, OfCsCjTakesAStepForEachLongConstant) {
    LineConverter(kSeries3).Converts({
        {"+B(404) W1 #2 W3",    "B+ K4M16 H2 K4M48",      4},
        {"-B(414) W1 W2 W3",    "B- K4M16 K4M32 K4M48",   4},
        {"+BL(405) #1 #2 W3",   "DB+ h1 h2 K8M48",        6},
        {"-BL(415) W1 #2 W3",   "DB- K8M16 h2 K8M48",     5},
        {"*BL(425) #1 D2 D4",   "DB* h1 D2 D4",           5},
        {"/BL(435) D0 #2 D4",   "DB/ D0 h2 D4",           5, 1018},
        {"/B(434) D0 D1 D2",    "B/ D0 D1 D2",            4, 1010},
        {"++BL(595) W1",        "DB+ k1 K8M16",           4},
        {"--BL(597) W1",        "DB- k1 K8M16",           4},
    });
}

// D+ and D- take 6 steps here with or without constants, while D* and D/ start at 4 and grow with
// each constant. An "@" operand is loaded with MOV, since its address is binary, where "*" needs
// BIN. In the row for @E4 the first slash separates and the second is the division itself. D12284
// is the highest target for four words, because they end at D12287.
TEST(SignedArithmetic, OfCsCj) {
    LineConverter(kSeries3).Converts({
        {"+(400) W1 -2 W3",     "+ K4M16 K-2 K4M48",      4},
        {"-(410) W1 W2 W3",     "- K4M16 K4M32 K4M48",    4},
        {"+L(401) W1 W2 W3",    "D+ K8M16 K8M32 K8M48",   6},
        {"-L(411) &1 -2 W3",    "D- k1 k-2 K8M48",        6},
        {"+CL(403) W1 W2 W3",   "D+ K8M16 K8M32 K8M48",   6, 1013},
        {"-CL(413) W1 W2 W3",   "D- K8M16 K8M32 K8M48",   6, 1014},
        {"*(420) W1 W2 W3",     "* K4M16 K4M32 K8M48",    4},
        {"*L(421) W1 &2 D3",    "D* K8M16 k2 D3",         5},
        {"/(430) W1 W2 W3",     "/ K4M16 K4M32 K8M48",    4, 1010},
        {"/(430) D0 &2 @E4",    "MOV R4 Z2 / / D0 K2 R0Z2", 7},
        {"/L(431) W1 &2 W3",    "D/ K8M16 k2 K8M48",      5, 1018},
        {"/L(431) D0 D2 D4",    "D/ D0 D2 D4",            4},
        {"++(590) W1",          "INC K4M16",              2},
        {"--(592) W1",          "DEC K4M16",              2},
        {"++L(591) W1",         "DINC K8M16",             3},
        {"--L(593) W1",         "DDEC K8M16",             3},
        {"@NEG(160) W1 *D2",    "BINP D2 Z1 / MOVP K4M16 D0Z1 / NEGP D0Z1", 7},
        {"NEGL(161) W1 W3",     "DMOV K8M16 K8M48 / DNEG K8M48", 5},
        {"*L(421) D0 D2 D12284", "D* D0 D2 D12284",       4},
    });
    // A product of 32 bits, and a quotient with its remainder, take four words, which must all be the target's.
    // Bit devices cannot take a product: K8 holds two words.
    LineConverter(kSeries3).Refuses({
        {"*L(421) D0 D2 D12286", 60}, {"/L(431) D0 D2 D12285", 60}, {"*BL(425) D0 D2 E32766", 60},
        {"/BL(435) D0 D2 D12286", 60}, {"*L(421) W1 &2 W3", 60}, {"*BL(425) D0 D2 H0", 60},
    });
    // On the small CPU D+ and D- do depend on their operands: 4 steps, and one more for each
    // constant. The double word increments take 2 steps instead of 3.
    LineConverter(kSeries3, kSmallCpu).Converts({
        {"+L(401) D0 D2 D4",    "D+ D0 D2 D4",            4},
        {"-L(411) D0 #10 D4",   "D- D0 h10 D4",           5},
        {"+L(401) +1 &2 D4",    "D+ k1 k2 D4",            6},
        {"++L(591) D0",         "DINC D0",                2},
        {"--L(593) D0",         "DDEC D0",                2},
        {"NEGL(161) D0 D2",     "DMOV D0 D2 / DNEG D2",   4},
        {"NEGL(161) -1 D2",     "DMOV k-1 D2 / DNEG D2",  5},
    });
}

// The warning depends on the instruction and on the target together: T4 brings one for DBSL but
// none for DIVL, although both divide double words.
TEST(SignedArithmetic, Series2HasWarningsOfItsOwn) {
    LineConverter(kSeries2).Converts({
        {"ADBL(017) DM0 DM2 DM4",   "D+ D0 D2 D4",     6, 1041},
        {"SBBL(018) DM0 DM2 DM4",   "D- D0 D2 D4",     6, 1042},
        {"DBS(019) DM0 DM1 HR1",    "/ D0 D1 K8L16",   4, 1043},
        {"DBSL(047) DM0 DM2 TIM4",  "D/ D0 D2 T4",     4, 1044},
        {"DBSL(047) DM0 DM2 EM4",   "D/ D0 D2 R4",     4},
        {"DIVL(057) DM0 DM2 TIM4",  "DB/ D0 D2 T4",    4},
        {"DIVL(057) DM0 DM2 HR1",   "DB/ D0 D2 K8L16", 4, 1018},
    });
}

// A word with its top bit set is negative to signed instructions: FFFF would count as -1. Widened
// to 32 bits with a zero upper half it stays 65535. The operands go to D7512 and D7514 and the
// result to D7516, from where the part that is wanted is moved to the target.
TEST(UnsignedArithmetic, IsDoneIn32BitsInTheTemporaryWords) {
    LineConverter c(kSeries1);
    // A constant or a word device needs a second move of K0 for the upper half. Sixteen bits of a
    // bit device need only one DMOV, which fills the rest with zeros. D/ leaves the quotient in
    // D7516 and the remainder in D7518, 32 bits each; their low words go to two adjacent target
    // words, so HR9 gets L144 and L160.
    c.Converts({
        {"ADB(50) #0010 HR05 DM0100",
         "MOV H10 D7512 / MOV K0 D7513 / DMOV K4L80 D7514 / D+ D7512 D7514 D7516 / MOV D7516 D100", 15, 1013},
        {"@SBB(51) 0 *DM1 *DM2",
         "BINP D1 Z1 / BINP D2 Z2 / DMOVP K4X0 D7512 / MOVP D0Z1 D7514 / MOVP K0 D7515 / "
         "D-P D7512 D7514 D7516 / MOVP D7516 D0Z2", 21, 1014},
        {"MLB(52) 0 1 HR1", "DMOV K4X0 D7512 / DMOV K4Y10 D7514 / D* D7512 D7514 D7516 / DMOV D7516 K8L16", 13, 1022},
        {"DVB(53) 0 1 HR9",
         "DMOV K4X0 D7512 / DMOV K4Y10 D7514 / D/ D7512 D7514 D7516 / MOV D7516 K4L144 / MOV D7518 K4L160", 14, 1023},
        {"DVB(53) 0 1 *DM9",
         "BIN D9 Z2 / DMOV K4X0 D7512 / DMOV K4Y10 D7514 / D/ D7512 D7514 D7516 / MOV D7516 D0Z2 / MOV D7518 D1Z2",
         17, 1015},
    });
    c.Refuses({{"ADB(50) AR0 DM1 DM2", 60}, {"MLB(52) DM0 DM1 AR2", 60}, {"DVB(53) DM0 DM1 TIM2", 60}});

    // The same scheme works from D9000 on. A division fills all eight words up to D9007, so
    // nothing else may rely on them.
    LineConverter small(kSeries3, kSmallCpu);
    small.Converts({
        {"+C(402) &1 W1 D2",
         "MOV K1 D9000 / MOV K0 D9001 / DMOV K4M16 D9002 / D+ D9000 D9002 D9004 / MOV D9004 D2", 13, 1013},
        {"*U(422) W1 #2 D2",
         "DMOV K4M16 D9000 / MOV H2 D9002 / MOV K0 D9003 / D* D9000 D9002 D9004 / DMOV D9004 D2", 13, 1022},
        {"/U(432) W1 H1 E2",
         "DMOV K4M16 D9000 / DMOV K4L16 D9002 / D/ D9000 D9002 D9004 / MOV D9004 R2 / MOV D9006 R3", 14, 1015},
    });
    // Indirect operands and a bit device as the target of a division, both accepted for kSeries1
    // above, are refused on the small CPU.
    small.Refuses({{"/U(432) D0 D1 W10", 60}, {"/U(432) D0 D1 @D10", 60}, {"-C(412) @D0 D1 D2", 60}});
}

// Both flags must change together, or programs that read the substitute would see an old carry.
TEST(Carry, IsSetInTheTargetAndInItsSubstitute) {
    LineConverter c(kSeries1);
    // For "@" MEP turns the condition into a pulse. MPS and MPP around it keep the original
    // condition for whatever follows on the rung.
    c.Converts({
        {"STC(40)",         "SET SM700 / SET M5001",                   2, 1026,
         "03 23 03 05 91 BC 02 05 03 23 03 05 90 89 13 05"},
        {"@CLC(41)",        "MPS / MEP / RST SM700 / RST M5001 / MPP", 5, 1027},
        {"@STC(40) . . LD", "MEP / SET SM700 / SET M5001",             3, 1026},
    });
    // The setting stays with this converter, so it has to come before the lines that should use
    // it. F10 takes a step more than M5001, which makes 3 instead of 2.
    c.global.Params.flag_substitute = {Device::F, 10};
    c.Converts({{"CLC(41)", "RST SM700 / RST F10", 3, 1027}});
}

// One source operand names both limits: D10 stands for D10 and D11, and word 0 for the words 0 and
// 1, hence X0 and Y10. The limits come first in the result, before the value, but the index
// registers still follow the order of the source: the value uses Z0, the limits Z1 and the target
// Z2.
TEST(Limits, TakeTwoConsecutiveWords) {
    LineConverter cs(kSeries3);
    cs.Converts({
        {"LMT(680) D0 D10 D20",    "LIMIT D10 D11 D0 D20",                            5},
        {"BAND(681) *D0 W5 @D20",  "BIN D0 Z0 / MOV D20 Z2 / BAND K4M80 K4M96 D0Z0 D0Z2", 11},
        {"@ZONE(682) -1 0 D20",    "ZONEP K4X0 K4Y10 K-1 D20",                        5},
        // An indirect pair of limits is read through one register.
        {"LMT(680) D0 *D10 D20",   "BIN D10 Z1 / LIMIT D0Z1 D1Z1 D0 D20",             8, 0,
         "05 4B 03 02 05 04 A8 0A 04 04 CC 01 04 "
         "05 5B 05 00 05 04 F0 01 04 04 A8 00 04 04 F0 01 04 04 A8 01 04 04 A8 00 04 04 A8 14 04"},
        {"BAND(681) D0 @D10 D20",  "MOV D10 Z1 / BAND D0Z1 D1Z1 D0 D20",              8},
        {"@ZONE(682) *D0 *E10 *D20", "BINP D0 Z0 / BINP R10 Z1 / BINP D20 Z2 / ZONEP R0Z1 R1Z1 D0Z0 D0Z2", 14},
    });
    // A constant has no word after it to hold the upper limit, and neither has D12287, the last of
    // its device.
    cs.Refuses({{"LMT(680) D0 #10 D20", 60}, {"LMT(680) D0 D12287 D20", 60}, {"LMT(680) D0 *D12288 D20", 60}});
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

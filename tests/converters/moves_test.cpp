/*
 * Checks moves, exchanges and conversions between number formats, with the operand rules they
 * bring out: how constants are spelled, where the device areas end, and how indirect operands are
 * loaded into index registers. The MOVD test adds moves of single digits and a mixed unit, which
 * is placed midway and stays for the lines after it. Accepted lines are paired with refused ones
 * just beyond the same limit.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Moves, OfTheCSeries) {
    LineConverter c(kSeries1);
    // The index register follows the place of the operand, counted from 0, not the number of
    // indirect operands. In "@MOV(21) HR1 *DM0100" the destination takes Z1 although Z0 is unused,
    // and in MVN the two operands take Z0 and Z1. BIN loads the register because the pointer word
    // holds BCD.
    c.Converts({
        {"MOV(21) #0010 DM0100",   "MOV H10 D100",                             2, 0,
         "05 4C 02 00 05 04 EA 10 04 04 A8 64 04"},
        {"@MOV(21) HR1 *DM0100",   "BINP D100 Z1 / MOVP K4L16 D0Z1",           5, 0,
         "06 4B 03 02 02 06 04 A8 64 04 04 CC 01 04 "
         "06 4C 02 00 02 06 04 F1 04 04 04 92 10 04 04 F0 01 04 04 A8 00 04"},
        {"MVN(22) *EM5 *DM6",      "BIN R5 Z0 / BIN D6 Z1 / CML R0Z0 D0Z1",    8},
        {"XCHG(73) 0 1",           "XCH K4X0 K4Y10",                           3},
        {"BIN(23) HR1 HR2",        "BIN K4L16 K4L32",                          3},
        {"BCD(24) HR1 HR2",        "BCD K4L16 K4L32",                          3},
        {"BINL(58) HR1 HR3",       "DBIN K8L16 K8L48",                         3},
        {"BCDL(59) HR1 HR3",       "DBCD K8L16 K8L48",                         3},
    });
    // The second line lacks its destination, which is refused just as an unusable operand is.
    c.Refuses({{"MOV(21) *DM0 AR1", 60}, {"MOV(21) DM0", 60}, {"BINL(58) &10 DM0", 60}});
}

// A constant keeps the low 16 bits of a word, and one that has more is refused, never cut.
TEST(Moves, AConstantFitsItsWordOrIsRefused) {
    LineConverter c(kSeries1);
    // K is signed, so 65535 is written as 65535 - 65536 = -1, with the bytes FF FF. The
    // hexadecimal spelling keeps its digits.
    c.Converts({
        {"MOV(21) &65535 DM0",  "MOV K-1 D0",    2, 0, "05 4C 02 00 05 05 E8 FF FF 05 04 A8 00 04"},
        {"MOV(21) #FFFF DM0",   "MOV HFFFF D0",  2},
    });
    // Cut to 16 bits, 65536 would become 0 and 70000 would become 4464, both valid but wrong
    // constants.
    c.Refuses({{"MOV(21) &65536 DM0", 60}, {"MOV(21) &70000 DM0", 60}, {"MOV(21) #10000 DM0", 60}});

    LineConverter cs(kSeries3);
    // Signed and unsigned spellings of the same bits give one constant: -1 and +65535 are both
    // K-1, and +40000 is 40000 - 65536 = -25536. MOVL does the same with 32 bits.
    cs.Converts({
        {"MOV(021) -1 D0",      "MOV K-1 D0",      2, 0, "05 4C 02 00 05 05 E8 FF FF 05 04 A8 00 04"},
        {"MOV(021) +65535 D0",  "MOV K-1 D0",      2},
        {"MOV(021) +40000 D0",  "MOV K-25536 D0",  2},
        {"MOV(021) -32768 D0",  "MOV K-32768 D0",  2},
        {"MOV(021) #FFFF D0",   "MOV HFFFF D0",    2},
        {"MOVL(498) &4294967295 D0", "DMOV k-1 D0", 3},
        {"MOVL(498) -2147483648 D0", "DMOV k-2147483648 D0", 3},
    });
    // The lower limit is tested as well, one below -32768 and one below -2147483648. The lines of
    // + and CMP show that the rule is not limited to moves.
    cs.Refuses({
        {"MOV(021) &65536 D0", 60}, {"MOV(021) &70000 D0", 60}, {"MOV(021) #10000 D0", 60},
        {"MOV(021) +70000 D0", 60}, {"MOV(021) -32769 D0", 60}, {"+(400) D0 &65536 D1", 60},
        {"CMP(020) D0 #10000", 60}, {"MOVL(498) -2147483649 D0", 60}, {"MOVL(498) &4294967296 D0", 60},
    });
}

// Every device lies inside the target's ranges, to the last word of a double word.
TEST(Moves, EveryDeviceIsOneOfTheTarget) {
    LineConverter c(kSeries1);
    // D12287 is the last word. BINL writes two, so DM12286 still fits and DM12287 does not.
    c.Converts({{"MOV(21) TIM2047 DM0", "MOV T2047 D0", 2}, {"BINL(58) DM0 DM12286", "DBIN D0 D12286", 3}});
    c.Refuses({{"MOV(21) TIM2048 DM0", 60}, {"MOV(21) DM0 DM12288", 60}, {"BINL(58) DM0 DM12287", 60}});
    // The limits depend on the target CPU: DM11136 is refused here but lies inside the range of
    // the default one.
    LineConverter small(kSeries1, "JA1S");
    small.Refuses({{"MOV(21) EM0 DM0", 60}, {"MOV(21) DM0 DM11136", 60}, {"MOV(21) CNT512 DM0", 60}});

    LineConverter cs(kSeries3);
    // W510 starts at 510 * 16 = 8160, and its 32 relays end at M8191.
    cs.Converts({{"MOVL(498) D12286 W510", "DMOV D12286 K8M8160", 3}});
    cs.Refuses({{"MOVL(498) D12287 D0", 60}, {"MOVL(498) D0 W511", 60}, {"MOV(021) D0 W512", 60}});
}

TEST(Moves, OfCsCj) {
    LineConverter cs(kSeries3);
    // "@" before an operand marks a binary pointer, loaded by MOV, and "*" a BCD one, loaded by
    // BIN. The constant 100000 is hexadecimal 186A0, stored low byte first as A0 86 01.
    cs.Converts({
        {"MOV(021) &30000 @D5",     "MOV D5 Z1 / MOV K30000 D0Z1", 5},
        {"MOVL(498) &100000 W1",    "DMOV k100000 K8M16",         3, 0,
         "05 4C 03 01 05 06 E9 A0 86 01 06 04 F1 08 04 04 90 10 04"},
        {"MVNL(499) D0 W1",         "DCML D0 K8M16",              3},
        {"XCGL(562) W1 W3",         "DXCH K8M16 K8M48",           3},
        {"SIGN(600) W1 W3",         "DBL K4M16 K8M48",            3},
        {"GRAY_BIN(478) &5 W3",     "GBIN K5 K4M48",              3},
        {"BIN_GRAY(480) &5 W3",     "GRY K5 K4M48",               3},
        {"GRAY_BINL(479) &5 W3",    "DGBIN k5 K8M48",             4},
        {"BIN_GRAYL(481) W1 W3",    "DGRY K8M16 K8M48",           3},
        {"BIN_GRAYL(481) #5 W3",    "DGRY h5 K8M48",              4},
        {"@DATE(735) *D0",          "BINP D0 Z0 / DATEWRP D0Z0",  5, 1056},
    });
    // A262 and A264, the cycle times, are refused as every other A word is.
    cs.Refuses({{"DATE(735) W0", 60}, {"MOV(021) *D12288 D0", 60}, {"MOV(021) A262 D0", 60}, {"+(400) A264 &1 D0", 60}});
    // On the small CPU the step count depends on the value of the constant: k1 costs one step more
    // than a device, k-1 does not.
    LineConverter(kSeries3, kSmallCpu).Converts({
        {"MOVL(498) D10 D0",  "DMOV D10 D0", 2},
        {"MOVL(498) &1 D0",   "DMOV k1 D0",  3},
        {"MOVL(498) -1 D0",   "DMOV k-1 D0", 2},
        {"MVNL(499) #1 D0",   "DCML h1 D0",  3},
    });
}

TEST(Movd, MovesDigitsBetweenChannels) {
    LineConverter c(kSeries1);
    // The control word is read from its lowest digit: first source digit, number of digits less
    // one, first destination digit. #0210 moves two digits from digit 0 to digit 2, which is bit
    // 8, hence Y18. #0003 takes digit 3 of HR1, L16 + 12 = L28.
    c.Converts({
        {"MOVD(83) 0 #0210 1",      "MOV K2X0 K2Y18",    3, 0,
         "05 4C 03 00 05 04 F1 02 04 04 9C 00 04 04 F1 02 04 04 9D 18 04"},
        {"@MOVD(83) HR1 #0003 LR1", "MOVP K1L28 K1B10",  3},
        {"MOVD(83) 10 #0030 HR2",   "MOV K4M160 K4L32",  2},
    });
    // B is numbered in hexadecimal, so B10 is relay 16, and one digit ends at 19.
    EXPECT_EQ(c.global.UsedRange(Device::B), (DeviceRange{16, 19}));
    // #0031 would read four digits from digit 1 and #0130 would write four from digit 1, both past
    // digit 3.
    c.Refuses({
        {"MOVD(83) 0 #0031 1", 33}, {"MOVD(83) 0 #0130 1", 33}, {"MOVD(83) DM0 #0 1", 33}, {"MOVD(83) 0 &0 1", 33},
        {"MOVD(83) 0 DM0 1", 33}, {"MOVD(83) 0 #0 DM0", 33}, {"MOVD(83) 0 #0 EM0", 33}, {"MOVD(83) 0 #0 Digits", 33},
        {"MOVD(83) 0 #10030 1", 33}, {"MOVD(83) AR0 #0 1", 60}, {"MOVD(83) 253 #0 1", 60}, {"MOVD(83) 0 #0 1000", 60},
    });

    // The digits of a mixed unit are outputs from bit 0, though its bits 8 to 15 are inputs.
    c.PlaceUnit(2, UnitCode(UnitClass::Mixed, UnitSize::Points16));
    // Warning 1058 comes when a move touches bits 8 to 15 of channel 2. Two digits from digit 1
    // cover Y24 to Y2B and are warned of, one digit ends at Y27 and is not. K8Y10 runs on through
    // channel 2. The steps of CMPL are three comparisons of 5, each with its OUT, plus MPS, MRD
    // and MPP.
    c.Converts({
        {"MOVD(83) 2 #0010 1",      "MOV K2Y20 K2Y10",   3},
        {"MOVD(83) 2 #0002 1",      "MOV K1Y28 K1Y10",   3, 0, "", "1058"},
        {"MOVD(83) 1 #0100 2",      "MOV K1Y10 K1Y24",   3},
        {"MOVD(83) 1 #0110 2",      "MOV K2Y10 K2Y24",   3, 0, "", "1058"},
        {"CMPL(60) DM0 1 LD",
         "MPS / ANDD> D0 K8Y10 / OUT M5002 / MRD / ANDD= D0 K8Y10 / OUT M5003 / MPP / ANDD< D0 K8Y10 / OUT M5004",
         3 * (5 + 1) + 3, 1019, "", "1058"},
    });
    // Channel 3 is an internal relay, so the mixed channel 2 and it are no run of one device.
    c.Refuses({{"CMPL(60) 2 DM0", 60}});
    c.Refuses({{"MOV(21) 2 DM0", 60}});

    LineConverter cs(kSeries3);
    // &16 is hexadecimal 10: two digits from digit 0 to digit 0. A decimal control word is taken
    // here but refused for the C series above.
    cs.Converts({{"MOVD(083) W5 &16 H6", "MOV K2M80 K2L96", 3}});
    cs.Refuses({
        {"MOVD(083) W5 #0 &6", 33}, {"MOVD(083) W5 #0 *D6", 33}, {"MOVD(083) A5 #0 W6", 60},
        {"MOVD(083) 1000 #0 W6", 60}, {"MOVD(083) W5 #0 W512", 60}, {"MOVD(083) L5 #0 W6", 33},
        {"MOVD(083) W5 #0 L6", 33},
    });
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

/*
 * Tables of source lines pin down how block moves, fills, word shifts, indexed moves and bit
 * resets become target instructions, and when they are turned down instead. A row for Converts
 * holds the source line, the expected target text, its step count and, where they matter, a result
 * number, the code bytes and messages; a row for Refuses holds the source line and the result
 * number. A converter kept in a variable carries its used device ranges from row to row, which the
 * UsedRange checks rely on. Many rows stand in pairs on both sides of an area's end, so a changed
 * limit breaks one of the two.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Blocks, Transfer) {
    // A BCD count goes through BIN into Z3: #0010 is written H10, and BIN makes 10 of it. A word
    // of bits is named by its first bit, so HR1 becomes K4L16 (1 * 16). An operand marked * gets
    // an index register loaded from its pointer word, and the @ form puts P on the whole sequence,
    // so that the indexes are loaded in the same scan as the move.
    LineConverter(kSeries2).Converts({
        {"XFER(070) #0010 HR1 DM20",     "BIN H10 Z3 / BMOV K4L16 D20 Z3",                             7},
        {"@XFER(070) *DM0 DM10 *DM20",   "BINP D0 Z0 / BINP D20 Z2 / BINP D0Z0 Z3 / BMOVP D10 D0Z2 Z3", 13},
        {"XFR2(017) #0010 #0100 DM20",   "BIN H10 Z3 / BMOV R100 D20 Z3",                              7},
        {"XFR2(017) DM0 *DM10 #0020",    "BIN D10 Z1 / BIN D0 Z3 / BMOV D0Z1 R20 Z3",                  10},
    });
    // A constant as the source of XFR2 names a word of R, here R100, and JA1S has no R.
    LineConverter(kSeries2, "JA1S").Refuses({{"XFR2(017) #0010 #0100 DM20", 60}});
    // The count of XFER is binary here and that of XFERC is BCD, so #10 is 16 words in the one and
    // 10 in the other. A known binary count goes straight into BMOV and saves the three steps of
    // BIN. 16 words from W496 end at W511, whose last bit is M8191, and 8 words from D12280 end at
    // D12287.
    LineConverter(kSeries3).Converts({
        {"XFERC(565) #10 D0 D100",  "BIN H10 Z3 / BMOV D0 D100 Z3",  7},
        {"XFER(070) &10 D0 D100",   "BMOV D0 D100 K10",              4},
        {"XFER(070) *D5 D0 D100",   "BIN D5 Z0 / BMOV D0 D100 D0Z0", 7},
        {"XFER(070) &8 D12280 D0",  "BMOV D12280 D0 K8",             4},
        {"XFER(070) #10 W496 D0",   "BMOV K4M7936 D0 H10",           4},
    });
    // A block that the count makes known ends inside the target; a BCD count is read as decimal.
    LineConverter(kSeries3).Refuses({{"XFER(070) &9 D12280 D0", 60}, {"XFER(070) #11 D0 W496", 60},
                                     {"XFERC(565) #10 D12280 D0", 60}});
    // D ends earlier on this CPU: 36 words from DM11100 end at D11135, and a 37th would need
    // D11136. The 129 words from HR0 would run to L2063.
    LineConverter small(kSeries1, kSmallCpu);
    small.Converts({{"XFER(70) #0036 DM11100 HR0", "BIN H36 Z3 / BMOV D11100 K4L0 Z3", 7}});
    small.Refuses({{"XFER(70) #0037 DM11100 DM0", 60}, {"XFER(70) #0100 DM0 DM11100", 60},
                   {"XFER(70) #0129 HR0 DM0", 60}, {"XFER(70) #0200 400 DM0", 60}});
    LineConverter c2(kSeries2);
    // 8 words from #32760 end at R32767; a ninth would need R32768.
    c2.Converts({{"XFR2(017) #0008 #32760 DM0", "BIN H8 Z3 / BMOV R32760 D0 Z3", 7}});
    c2.Refuses({{"XFR2(017) #0009 #32760 DM0", 60}, {"XFER(070) #0009 DM0 DM12280", 60}});
}

TEST(Blocks, Fill) {
    LineConverter c(kSeries1);
    // Both ends belong to the block, so the count is 199 - 100 + 1 = 100.
    c.Converts({{"BSET(71) #0000 DM100 DM199", "FMOV H0 D100 K100", 4}});
    // The whole block counts as used, not just the first word, which is all that FMOV names.
    EXPECT_EQ(c.global.UsedRange(Device::D), (DeviceRange{100, 199}));
    // With a pointer at one end the count is known only at run time, so Z3 is worked out as end -
    // start + 1. If D0 holds BCD 10, Z1 is 10, Z2 is 19, the difference is 9 and INC makes it 10
    // words from D10. Without INC the last word would be left out.
    c.Converts({
        {"BSET(71) #0000 *DM0 DM19",   "BIN D0 Z1 / MOV K19 Z2 / - Z2 Z1 Z3 / INC Z3 / FMOV H0 D0Z1 Z3",    16},
        {"@BSET(71) HR1 DM10 *DM0",    "BINP D0 Z2 / MOVP K10 Z1 / -P Z2 Z1 Z3 / INCP Z3 / FMOVP K4L16 D10 Z3", 16},
    });
    // DM19 to DM10 would give a count of 10 - 19 + 1 = -8.
    c.Refuses({
        {"BSET(71) #0000 EM0 EM9", 70}, {"BSET(71) #0000 *DM0 Last", 70}, {"BSET(71) #0000 AR0 AR9", 60},
        {"BSET(71) #0000 DM19 DM10", 60}, {"BSET(71) #0000 DM12280 DM12288", 60},
        // both ends lie in one area
        {"BSET(71) #0000 DM0 HR5", 60}, {"BSET(71) #0000 *DM0 HR5", 60},
    });
    LineConverter(kSeries1, kSmallCpu).Refuses({{"BSET(71) #0000 DM11000 DM11136", 60}});
    // @D0 is a binary pointer and is loaded by MOV; *D1 is a BCD pointer and needs BIN. Both may
    // stand in one line.
    LineConverter(kSeries3).Converts({
        {"BSET(071) &0 E0 E9",    "FMOV K0 R0 K10",                                                 4},
        {"BSET(071) &0 D12280 D12287", "FMOV K0 D12280 K8",                                         4},
        {"BSET(071) &0 @D0 *D1",  "MOV D0 Z1 / BIN D1 Z2 / - Z2 Z1 Z3 / INC Z3 / FMOV K0 D0Z1 Z3",  16},
    });
    LineConverter(kSeries3).Refuses({{"BSET(071) &0 D0 E5", 60}, {"BSET(071) &0 W0 H5", 60}, {"BSET(071) &0 *D0 E9", 60}});
}

TEST(Blocks, WordShift) {
    LineConverter c(kSeries1);
    // DSFL works on word devices, so the HR words, which are bits of L, are copied to D7512,
    // shifted there and copied back. With a pointer the count is formed in Z1. When the pointer is
    // the end instead of the start, Z0 and Z1 change roles, so that "- Z0 Z1" still takes the
    // start from the end.
    c.Converts({
        {"WSFT(16) DM100 DM109",  "DSFL D100 K10",                                                    3},
        {"WSFT(16) HR0 HR31",     "BMOV K4L0 D7512 K32 / DSFL D7512 K32 / BMOV D7512 K4L0 K32",       11},
        {"WSFT(16) *DM0 DM10",    "BIN D0 Z0 / MOV K10 Z1 / - Z0 Z1 / INC Z1 / DSFL D0Z0 Z1",         14},
        {"@WSFT(16) DM10 *DM0",   "BINP D0 Z1 / MOVP K10 Z0 / -P Z0 Z1 / INCP Z1 / DSFLP D10 Z1",     14},
    });
    // 32 words of 16 bits are 512 bits, L0 to L511.
    EXPECT_EQ(c.global.UsedRange(Device::L), (DeviceRange{0, 511}));
    c.Refuses({{"WSFT(16) EM0 EM9", 70}, {"WSFT(16) HR0 HR32", 60}, {"WSFT(16) DM9 DM0", 60},
               {"WSFT(16) DM12280 DM12288", 60}});

    LineConverter cs(kSeries3);
    // This series also names a value for the word that the shift frees. MOV has to follow DSFL,
    // since a value written first would be shifted on into the next word.
    cs.Converts({
        {"WSFT(016) #0 E100 E109",  "DSFL R100 K10 / MOV H0 R100", 5},
        {"WSFT(016) D0 W10 W12",    "BMOV K4M160 D9000 K3 / DSFL D9000 K3 / BMOV D9000 K4M160 K3 / MOV D0 K4M160", 13},
        {"WSFT(016) D0 *D10 D20",   "BIN D10 Z1 / MOV K20 Z2 / - Z1 Z2 / INC Z2 / DSFL D0Z1 Z2 / MOV D0 D0Z1", 16},
        {"WSFT(016) @D0 D10 D11",   "MOV D0 Z0 / DSFL D10 K2 / MOV D0Z0 D10", 8},
    });
    cs.Refuses({{"WSFT(016) D0 D10 Last", 70}, {"WSFT(016) D0 W10 D12", 60}});
}

TEST(Blocks, DistributeAndCollect) {
    LineConverter c(kSeries1);
    // On bit devices the index counts bits, so SFL Z3 K4 multiplies the word offset by 16: an
    // offset of 5 gives 80, and K4L16Z3 is then L96, the start of HR6. A base given by a pointer
    // is added to the offset, which leaves a single index for the operand. In these rows message
    // 1053 comes with an offset read from a word, not with a constant one.
    c.Converts({
        // An offset in a word may be one of the stack, from #9000 on, which the target lacks.
        {"DIST(80) DM0 DM100 DM1",    "BIN D1 Z3 / MOV D0 D100Z3",                        5, 0, "", "1053"},
        {"DIST(80) DM0 HR1 DM1",      "BIN D1 Z3 / SFL Z3 K4 / MOV D0 K4L16Z3",           9, 0,
         "05 4B 03 02 05 04 A8 01 04 04 CC 03 04 05 51 03 01 05 04 CC 03 04 04 E8 04 04 "
         "05 4C 03 00 05 04 A8 00 04 04 F1 04 04 04 F0 03 04 04 92 10 04", "1053"},
        {"DIST(80) DM0 *DM9 #0005",   "BIN D9 Z1 / BIN H5 Z3 / + Z1 Z3 / MOV D0 D0Z3",    11},
        {"DIST(80) DM0 DM0 #8999",    "BIN H8999 Z3 / MOV D0 D0Z3",                       5},
        {"COLL(81) TIM5 DM1 HR1",     "BIN D1 Z3 / MOV T5Z3 K4L16",                       5, 0, "", "1053"},
        {"COLL(81) 0 DM1 DM2",        "BIN D1 Z3 / SFL Z3 K4 / MOV K4X0Z3 D2",            9, 0, "", "1053"},
        {"@COLL(81) *DM9 DM1 DM2",    "BINP D9 Z0 / BINP D1 Z3 / +P Z0 Z3 / MOVP D0Z3 D2", 11, 0, "", "1053"},
    });
    c.Refuses({{"COLL(81) DM0 #9000 DM10", 60}, {"DIST(80) DM0 DM0 #9999", 60}});
    LineConverter c200hs(kSeries2);
    c200hs.Converts({{"DIST(080) #0001 DM0 DM5", "BIN D5 Z3 / MOV H1 D0Z3", 5, 0, "", "1053"}});
    c200hs.Refuses({{"DIST(080) #0001 DM0 #9000", 60}, {"COLL(081) DM0 #9000 DM10", 60}});
    // The C series offers no EM base.
    c.Refuses({
        {"COLL(81) AR0 DM1 DM2", 60}, {"COLL(81) *EM9 DM1 DM2", 60}, {"DIST(80) DM0 EM5 DM1", 60},
        {"@DIST(80) DM0 *EM5 DM1", 60},
    });
    LineConverter(kSeries2).Refuses({{"DIST(080) DM0 EM5 DM1", 60}, {"COLL(081) *EM9 DM1 DM2", 60}});

    LineConverter cs(kSeries3);
    // DIST and COLL take a binary offset, loaded by MOV, DISTC and COLLC a BCD one, loaded by BIN.
    // For W10 and &5 the index is 80, and M160 + 80 = M240 is the start of W15. In the last row D1
    // points to the offset, so BIN runs twice, first on the pointer and then on the value found
    // there.
    cs.Converts({
        {"DIST(080) D0 E100 D1",     "MOV D1 Z3 / MOV D0 R100Z3",                       5},
        {"DISTC(566) D0 @E9 D1",     "MOV R9 Z1 / BIN D1 Z3 / + Z1 Z3 / MOV D0 R0Z3",   11},
        {"COLL(081) W10 &5 D2",      "MOV K5 Z3 / SFL Z3 K4 / MOV K4M160Z3 D2",         9},
        {"COLLC(567) D100 *D1 D2",   "BIN D1 Z1 / BIN D0Z1 Z3 / MOV D100Z3 D2",         8},
    });
    // The base of the words must be the target's, whatever the offset will be.
    cs.Refuses({
        {"COLL(081) D12288 D1 D2", 60}, {"DIST(080) D0 999 D1", 60}, {"COLL(081) W512 D1 D2", 60},
        {"DISTC(566) D0 E32768 D1", 60},
    });
    c.Refuses({{"DIST(80) DM0 TIM2048 DM1", 60}});

    // A constant offset names the word, which must be the target's too.
    LineConverter small(kSeries1, kSmallCpu);
    // DM11100 plus 35 is D11135, and HR10 plus 117 is HR127, whose last bit is L2047. One more
    // leaves the area in either case.
    small.Converts({
        {"DIST(80) DM0 DM11100 #0035",  "BIN H35 Z3 / MOV D0 D11100Z3",               5},
        {"COLL(81) HR10 #0117 DM0",     "BIN H117 Z3 / SFL Z3 K4 / MOV K4L160Z3 D0",  9},
    });
    small.Refuses({{"DIST(80) DM0 DM11100 #0036", 60}, {"COLL(81) HR10 #0118 DM0", 60}});
    cs.Converts({{"COLL(081) D12280 #7 D0", "MOV H7 Z3 / MOV D12280Z3 D0", 5}});
    cs.Refuses({{"DIST(080) D0 D12280 &8", 60}, {"DISTC(566) D0 D12280 #8", 60}});
}

TEST(Blocks, ResetBits) {
    LineConverter cs(kSeries3);
    // The start bit is added to the word's first bit: W10 and #5 give M165 (10 * 16 + 5).
    cs.Converts({
        {"RSTA(531) D100 &3 &5",   "BKRST D100.3 K5",              3, 0,
         "05 52 03 04 05 04 F2 03 04 04 A8 64 04 04 E8 05 04"},
        {"RSTA(531) 1 #A #3",      "BKRST Y01A H3",                3},
        {"@RSTA(531) W10 #5 *D10", "BINP D10 Z2 / BKRSTP M165 D0Z2", 6},
    });
    // A bit number must lie in 0 to 15, so &16 is refused and not carried into the next word. W511
    // #F is M8191, so a second bit would lie past the end of M.
    cs.Refuses({
        {"RSTA(531) D100 D1 &5", 329}, {"RSTA(531) T1 &0 &5", 329}, {"RSTA(531) *D0 &0 &5", 329},
        {"RSTA(531) A1 &0 &5", 60}, {"RSTA(531) W10 &16 &5", 60}, {"RSTA(531) W10 &260 &5", 60},
        {"RSTA(531) W511 #F &2", 60},
    });
    cs.Converts({{"RSTA(531) W511 #E &2", "BKRST M8190 K2", 3}});
}

// Words of known number become one run of target devices, or nothing: each word's channel decides. Channel 0 is an
// input and 1 an output, the C series has internal relays from 2 and its system channels from 236, and CS/CJ outputs
// from 1, the data link area B from 1000, and nothing from 1200.
TEST(Blocks, EveryWordIsOfOneRunOfTargetDevices) {
    LineConverter c(kSeries1);
    // Channels 2 and 3 are M32 to M63, hence K8M32. Channels 234 and 235 are the last two before
    // the system channels.
    c.Converts({
        {"BINL(58) 2 DM0",             "DBIN K8M32 D0",                                  3},
        {"XFER(70) #0002 234 DM0",     "BIN H2 Z3 / BMOV K4M3744 D0 Z3",                 7},
        {"DIST(80) #0001 2 #0003",     "BIN H3 Z3 / SFL Z3 K4 / MOV H1 K4M32Z3",         9},
        {"MCMP(19) 2 DM0 DM20",        "BMOV K4M32 D7512 K16 / BKCMP<> D7512 D0 D20.0 K16", 9},
    });
    // The pair 1 and 2 would need an output and an internal relay in one K8 operand. Channel 230
    // fails for MCMP because a table is 16 words long and would run to 245.
    c.Refuses({
        // double words
        {"BINL(58) 1 DM0", 60}, {"BINL(58) 235 DM0", 60}, {"BCDL(59) DM0 0", 60}, {"DIVL(57) DM0 DM2 1", 60},
        {"ADDL(54) 1 DM0 DM10", 60},
        // a product into channels, which K8 cannot hold
        {"MULL(56) DM0 DM2 HR3", 60}, {"MULL(56) DM0 DM2 2", 60},
        // blocks and counts
        {"XFER(70) #0002 0 DM0", 60}, {"XFER(70) #0002 DM0 1", 60}, {"XFER(70) #0002 235 DM0", 60},
        {"BSET(71) #0000 1 2", 60}, {"WSFT(16) 0 1", 60}, {"MCMP(19) 0 DM0 DM20", 60}, {"MCMP(19) DM0 230 DM20", 60},
        {"DIST(80) #0001 0 #0001", 60}, {"COLL(81) 1 #0001 DM0", 60}, {"IORF(97) 0 1", 60}, {"CMPL(60) 1 DM0", 60},
    });
    LineConverter(kSeries2).Converts({{"<SL(313) 235 DM0", "AND M5000", 1, 61}});

    LineConverter cs(kSeries3);
    // Channel 1198 is word 198 of B, and 198 * 16 = 3168 is C60 in the hexadecimal numbering of B.
    // 16 bits from bit 8 of channel 1 reach into channel 2, which is allowed as both are outputs.
    cs.Converts({
        {"MOVL(498) 1198 D0",      "DMOV K8BC60 D0",      3},
        {"MOVL(498) 1 D0",         "DMOV K8Y10 D0",       3},
        {"XFER(070) &2 1198 D0",   "BMOV K4BC60 D0 K2",   4},
        {"RSTA(531) 1 #8 &16",     "BKRST Y018 K16",      3},
        {"IORF(097) 1 2",          "RFS Y10 K32",         3, 1021},
        {"LD>SL(323) 0 D0",        "LD M5000",            1, 61},
    });
    cs.Refuses({
        {"MOVL(498) 1199 D0", 60}, {"MOVL(498) 0 D0", 60}, {"MOVL(498) 999 D0", 60}, {"MOVL(498) D0 0", 60},
        {"XFER(070) &2 1199 D0", 60}, {"XFER(070) &2 D0 999", 60}, {"BSET(071) &0 999 1000", 60},
        {"FLTL(453) 0 D0", 60}, {"*L(421) D0 D2 W0", 60}, {"/L(431) D0 D2 0", 60}, {"CMPL(060) 0 D0", 60},
        {"MCMP(019) 990 D0 D10", 60}, {"DIST(080) D0 0 &1", 60}, {"RSTA(531) 0 #8 &16", 60}, {"ASLL(570) 0", 60},
        {"IORF(097) 0 1", 60},
    });
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

/*
 * Comparisons come in three shapes here: instructions that drive result flags, contacts that sit
 * inside a circuit, and MCMP, which compares two tables of 16 words. The flag instructions save
 * the circuit's condition, branch once for each flag and, for CMP, first widen both words into
 * temporary ones. A contact that cannot be converted turns into a contact on the error substitute
 * with result 61, whereas the other instructions are refused as a whole. Step counts are often
 * written as sums that follow the order of the generated parts.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Cmp, OfTheCSeriesDrivesThreeFlags) {
    LineConverter c(kSeries1);
    // ANDD compares signed double words, so CMP puts each word below a high word of zero, and
    // values from H8000 on stay positive. MPS, MRD and MPP hand the same condition to each flag.
    // The flags are M5002 for >, M5003 for = and M5004 for <. An LD at the end of a row is the
    // next instruction: the condition is then no longer needed, so the last branch takes MPP
    // itself, which makes 3 stack steps and not 4.
    c.Converts({
        {"CMP(20) DM100 HR5",
         "MOV D100 D7512 / MOV K0 D7513 / DMOV K4L80 D7514 / MPS / ANDD> D7512 D7514 / OUT M5002 / "
         "MRD / ANDD= D7512 D7514 / OUT M5003 / MRD / ANDD< D7512 D7514 / OUT M5004 / MPP", 7 + 18 + 4, 1003},
        {"@CMP(20) #0010 *DM9 LD",
         "BIN D9 Z1 / MOVP H10 D7512 / MOVP K0 D7513 / MOVP D0Z1 D7514 / MOVP K0 D7515 / "
         "MPS / ANDD> D7512 D7514 / OUT M5002 / MRD / ANDD= D7512 D7514 / OUT M5003 / "
         "MPP / ANDD< D7512 D7514 / OUT M5004", 3 + 8 + 18 + 3, 1003},
        {"@CMPL(60) *DM9 HR5 LD",
         "BIN D9 Z0 / MPS / ANDD> D0Z0 K8L80 / OUT M5002 / MRD / ANDD= D0Z0 K8L80 / OUT M5003 / "
         "MPP / ANDD< D0Z0 K8L80 / OUT M5004", 3 + 18 + 3, 1019, "", "1052"},
        {"FUN60 DM0 #0001 LD",
         "MPS / ANDD> D0 h1 / OUT M5002 / MRD / ANDD= D0 h1 / OUT M5003 / MPP / ANDD< D0 h1 / OUT M5004", 18 + 3, 1019},
    });
    c.Refuses({{"CMP(20) DM0 AR1", 60}, {"CMP(20) &1 DM0", 60}, {"FUN60 DM0 &1", 60}});

    // The flags follow the parameter: from base F0 they are F1, F2 and F3, as the default ones
    // follow M5001. The sum 9 + 6 + 3 is three comparisons of 3 steps on this CPU, three OUTs to F
    // of 2 steps, and the stack instructions. The @ form of CMPL compares the operands themselves,
    // not copies taken on the edge as @CMP does, and carries message 1052.
    LineConverter small(kSeries2, kSmallCpu);
    small.global.Params.flag_substitute = {Device::F, 0};
    small.Converts({
        {"CMPL(060) DM0 DM2 LD", "MPS / ANDD> D0 D2 / OUT F1 / MRD / ANDD= D0 D2 / OUT F2 / MPP / ANDD< D0 D2 / OUT F3",
         9 + 6 + 3, 1019,
         "03 1A 03 06 40 03 08 11 06 04 A8 00 04 04 A8 02 04 04 20 02 04 04 93 01 04 "
         "03 1B 03 06 40 03 06 11 06 04 A8 00 04 04 A8 02 04 04 20 02 04 04 93 02 04 "
         "03 1C 03 06 40 03 0A 11 06 04 A8 00 04 04 A8 02 04 04 20 02 04 04 93 03 04"},
        {"@CMPL(060) DM0 DM2 LD", "MPS / ANDD> D0 D2 / OUT F1 / MRD / ANDD= D0 D2 / OUT F2 / MPP / ANDD< D0 D2 / OUT F3",
         9 + 6 + 3, 1019, "", "1052"},
    });
}

TEST(Cmp, OfCsCjDrivesSixFlags) {
    LineConverter cs(kSeries3);
    // &65535 is written as the word K-1 with zero above it, which read as a double word is 65535
    // again. The further flags are M5008 for >=, M5009 for <> and M5010 for <=. The steps are 7
    // for widening, 6 * (5 + 1) for the comparisons with their OUTs, and 6 for the stack.
    cs.Converts({
        {"CMP(020) &65535 W1 LD",
         "MOV K-1 D9000 / MOV K0 D9001 / DMOV K4M16 D9002 / "
         "MPS / ANDD> D9000 D9002 / OUT M5002 / MRD / ANDD= D9000 D9002 / OUT M5003 / "
         "MRD / ANDD< D9000 D9002 / OUT M5004 / MRD / ANDD>= D9000 D9002 / OUT M5008 / "
         "MRD / ANDD<> D9000 D9002 / OUT M5009 / MPP / ANDD<= D9000 D9002 / OUT M5010", 7 + 36 + 6, 1003},
    });
    cs.Refuses({{"CMP(020) @D0 D1", 60}, {"CMP(020) D0 -1", 60}, {"CMP(020) 1000 D1", 60}});

    // No LD follows here, so MPP stands alone at the end and the stack takes 7 steps.
    constexpr std::string_view kWithConstant =
        "MPS / ANDD> D0 k70000 / OUT M5002 / MRD / ANDD= D0 k70000 / OUT M5003 / MRD / ANDD< D0 k70000 / OUT M5004 / "
        "MRD / ANDD>= D0 k70000 / OUT M5008 / MRD / ANDD<> D0 k70000 / OUT M5009 / "
        "MRD / ANDD<= D0 k70000 / OUT M5010 / MPP";
    cs.Converts({{"CMPL(060) D0 &70000", kWithConstant, 6 * (5 + 1) + 7, 1019}});
    // The text is the same on the smaller CPU, but each comparison takes 4 steps instead of 5.
    LineConverter(kSeries3, kSmallCpu).Converts({{"CMPL(060) D0 &70000", kWithConstant, 6 * (4 + 1) + 7, 1019}});
}

// In both outputs, though only the code does not fit.
TEST(Cmp, ThatOverflowsTheCodeAreaIsRefused) {
    LineConverter cs(kSeries3);
    // The sum counts bytes, not steps: two pointer loads of 13, two widenings of 32, six
    // comparisons with their OUTs of 27 each, and 3 more. These 255 bytes still fit, whereas the
    // six further bytes below do not.
    EXPECT_EQ(cs.Convert("CMP(020) *D255 *D255").own.code.Bytes().size(), 2 * 13 + 2 * 32 + 6 * 27 + 3);  // 255
    cs.global.Params.flag_substitute = {Device::F, 1000};  // a byte more in each of the six OUTs
    // The rows are checked along with the code so that both outputs show the same placeholder;
    // rows left as they were would describe instructions that the code no longer holds.
    const Conversion& conversion = cs.Convert("CMP(020) *D255 *D255");
    EXPECT_EQ(ToText(CodeOf(conversion.own)), R"(PSTOP "CMP(020) *D255 *D255")");
    EXPECT_EQ(ToText(RowsOf(conversion.own)), R"(PSTOP "CMP(020) *D255 *D255")");
    EXPECT_EQ(conversion.result, 60);
}

TEST(CompareContacts, OfSeries2AreAndContacts) {
    // In this series a comparison is joined to the circuit by AND. The bit number of TST is read
    // as BCD, so #0012 is bit C and #0010 bit A, yet #000C is accepted as bit C too; #0016 is past
    // bit 15. A substituted TSTN keeps its inverse as ANI. The bit of a word, as D9.C, is given
    // for D and R, while HR9 ends on the substitute.
    LineConverter(kSeries2).Converts({
        {"=S(302) DM0 #0001",  "AND= D0 H1",       3, 0, "06 40 03 00 11 06 04 A8 00 04 04 EA 01 04"},
        {"<>S(307) DM0 DM1",   "AND<> D0 D1",      3},
        {"<S(312) DM0 DM1",    "AND< D0 D1",       3},
        {"<=S(317) DM0 DM1",   "AND<= D0 D1",      3},
        {">S(322) DM0 DM1",    "AND> D0 D1",       3},
        {">=S(327) DM0 DM1",   "AND>= D0 D1",      3},
        {">=SL(328) DM0 HR1",  "ANDD>= D0 K8L16",  5},
        {"=S(302) *DM0 DM1",   "AND M5000",        1, 61},
        {"=SL(303) DM0 #0001", "ANDD= D0 h1",      5},
        {"=SL(303) DM0 &1",    "AND M5000",        1, 61},
        {"TST(350) DM9 #0012", "AND D9.C",         1, 0, "03 0C 03 04 F2 0C 04 04 A8 09 04"},
        {"TSTN(351) EM9 #0",   "ANI R9.0",         1},
        {"TSTN(351) DM100 #000C", "ANI D100.C",    1, 0, "03 0D 03 04 F2 0C 04 04 A8 64 04"},
        {"TST(350) DM9 #0010", "AND D9.A",         1},
        {"TST(350) DM9 #0016", "AND M5000",        1, 61},
        {"TST(350) DM9 #0010A", "AND M5000",       1, 61},
        {"TST(350) DM9 &1",    "AND M5000",        1, 61},
        {"TSTN(351) HR9 #1",   "ANI M5000",        1, 61},
    });
    LineConverter(kSeries2, "JA1S").Converts({{"TST(350) EM5 #0001", "AND M5000", 1, 61}});  // has no R
}

TEST(CompareContacts, OfCsCj) {
    // The prefix LD, AND or OR picks the form of the target contact, and a substituted contact
    // keeps it. #3FC00000 is the bit pattern of 1.5 as a single precision real, hence E1.5. Reals
    // are written with seven significant digits: 2.71828183 becomes 2.718282 and is reported by
    // message 1059 with the source text.
    LineConverter(kSeries3).Converts({
        {"LD<=S(317) W1 -5",       "LD<= K4M16 K-5",       3},
        {"OR>SL(323) D0 -70000",   "ORD> D0 k-70000",      5},
        {"AND=SL(303) D0 #12345",  "ANDD= D0 h12345",      5},
        {"LD<>F(330) D0 D2",       "LDE<> D0 D2",          3, 0, "06 40 03 0D 10 06 04 A8 00 04 04 A8 02 04"},
        {"AND<F(331) +1.5 D2",     "ANDE< E1.5 D2",        4},
        {"AND<F(331) +0.000001234567 D2", "ANDE< E1.234567-6 D2", 4},
        {"AND<F(331) +2.71828183 D2", "ANDE< E2.718282 D2", 4, 0, "", "1059 +2.71828183"},
        {"OR>=F(334) +1.5 #3FC00000", "ORE>= E1.5 E1.5",   5},
        {"OR>=$(675) D0 D10",      "OR$>= D0 D10",         3, 0, "06 40 03 15 12 06 04 A8 00 04 04 A8 0A 04"},
        {"LD=S(302) D0 @D1",       "LD M5000",             1, 61},
        {"OR=SL(303) A1 D0",       "OR M5000",             1, 61},
        {"AND<F(331) 10 D0",       "AND M5000",            1, 61},
        {"LD=F(329) D12287 D0",    "LD M5000",             1, 61},  // a real takes two words
        {"LD=$(670) D0 H1",        "LD M5000",             1, 61},
        {"LDTST(350) D100 #000A",  "LD D100.A",            1},
        {"ANDTST(350) D100 &12",   "AND D100.C",           1},
        {"ORTST(350) E100 &0",     "OR R100.0",            1},
        {"ANDTSTN(351) D100 &1",   "ANI D100.1",           1},
        {"ORTSTN(351) D100 &1",    "ORI D100.1",           1},
        {"ORTSTN(351) D100 &16",   "ORI M5000",            1, 61},
        {"LDTSTN(351) *D100 &1",   "LDI M5000",            1, 61},
        {"ANDTST(350) D100 D1",    "AND M5000",            1, 61},
        {"ANDTST(350) D100 &260",  "AND M5000",            1, 61},
        {"ORTST(350) E32768 &0",   "OR M5000",             1, 61},
    });
    LineConverter(kSeries2, "JA1S").Converts({{"TST(350) EM5 #0001", "AND M5000", 1, 61}});
    LineConverter(kSeries3, kSmallCpu).Converts({{"OR>SL(323) D0 &1", "ORD> D0 k1", 3}});
}

TEST(Mcmp, CopiesTablesOfChannelsToTheTemporaryWords) {
    LineConverter c(kSeries1);
    // Each table is 16 words. A table of bits is copied to D7512 first, and a second one goes
    // behind it to D7528 (7512 + 16), so the two never overlap. The result is 16 single bits: word
    // DM40 is therefore written D40.0, channel 10 is M160, and LR1 is B10 in hexadecimal.
    c.Converts({
        {"MCMP(19) DM0 DM20 DM40",  "BKCMP<> D0 D20 D40.0 K16", 5, 0,
         "05 48 05 01 05 04 A8 00 04 04 A8 14 04 04 F2 00 04 04 A8 28 04 04 E8 10 04"},
        {"@FUN19 *DM0 HR1 10",      "BINP D0 Z0 / BMOVP K4L16 D7512 K16 / BKCMP<>P D0Z0 D7512 M160 K16", 12},
        {"MCMP(19) HR1 TIM5 LR1",   "BMOV K4L16 D7512 K16 / BKCMP<> D7512 T5 B10 K16", 9},
        {"MCMP(19) HR1 10 1",       "BMOV K4L16 D7512 K16 / BMOV K4M160 D7528 K16 / BKCMP<> D7512 D7528 Y10 K16", 13},
    });
    // The table from HR1 is 16 * 16 = 256 bits, so it is marked as used from L16 to L271.
    EXPECT_EQ(c.global.UsedRange(Device::L), (DeviceRange{16, 16 + 255}));
    // A timer or a pointer as the result gives 8, a different number from the 60 for a word that
    // the target lacks.
    c.Refuses({{"MCMP(19) DM0 DM20 TIM5", 8}, {"MCMP(19) DM0 DM20 *DM5", 8}, {"MCMP(19) AR0 DM20 DM40", 60}});
    // The tables are checked to their last word: D12280 would run to D12295 and W500 to W515.
    LineConverter(kSeries3).Refuses({
        {"MCMP(019) D0 D20 C5", 8}, {"MCMP(019) D0 D20 @E5", 8}, {"MCMP(019) D12280 D20 W0", 60},
        {"MCMP(019) D0 W500 W0", 60},
    });
}

// On the error substitute, the sixteen result bits would cover the flag substitutes.
TEST(Mcmp, WhoseResultWordTheTargetLacksIsRefused) {
    LineConverter(kSeries1).Refuses({{"MCMP(19) DM0 DM20 AR5", 60}, {"MCMP(19) DM0 DM20 #0005", 60}});
    LineConverter(kSeries2).Refuses({{"MCMP(019) DM0 DM20 253", 60}, {"MCMP(019) DM0 DM20 EM5", 60}});
    LineConverter(kSeries3).Refuses({{"MCMP(019) D0 D20 A5", 60}, {"MCMP(019) D0 D20 #0005", 60}});
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

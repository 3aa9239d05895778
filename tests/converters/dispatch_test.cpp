/*
 * The rules that hold across instructions are tested here: which mnemonics a series knows, what
 * takes the place of a line without a conversion, and which warnings are added to one that has a
 * conversion. A line is looked up by its mnemonic, checked for operands that cannot be used, and
 * then converted or replaced by a placeholder that the error mode selects. Contacts are the
 * exception, as they get a substitute contact in every mode. The parameters in the converter's
 * global state decide both the placeholder and the ranges that are warned of.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Dispatch, OnlySeries2IgnoresTheFunctionCode) {
    // A short code and a missing code are both accepted here, while the two other series report 70
    // for a function code that does not match their own spelling.
    LineConverter(kSeries2).Converts({
        {"MOV(21) DM0 DM1",  "MOV D0 D1",  2},
        {"MOV DM0 DM1",      "MOV D0 D1",  2},
        {"@MOV(21) DM0 DM1", "MOVP D0 D1", 2},
    });
    LineConverter(kSeries1).Refuses({{"MOV(021) DM0 DM1", 70}, {"MOV DM0 DM1", 70}});
    LineConverter(kSeries3).Refuses({{"MOV(21) D0 D1", 70}, {"mov(021) D0 D1", 70}});
}

// Each substitute is as long as the parameters and the series make it; the line converts all the same.
TEST(Dispatch, ASourceDeviceOnASubstituteIsWarnedOfWithTheSubstitute) {
    LineConverter cs(kSeries3);
    cs.global.Params.mc_contact_count = 2;
    // W312.08 is M5000 (312 * 16 + 8), and the bits behind it walk through the ranges: flags from
    // M5001 to M5010, then the MC contacts, of which M5101 is the last because the count is set to
    // 2. Rows just outside a range expect no message. BMOV of 10 words from D6991 ends on D7000
    // and is reported, one of 9 words is not. IL itself writes M5101 without a warning.
    cs.Converts({
        {"OUT W312.08",             "OUT M5000",            1, 0, "", "1050 エラー時代替デバイスM5000"},
        {"SET W312.09",             "SET M5001",            1, 0, "", "1050 フラグ代替デバイスM5001"},
        {"SET W313.02",             "SET M5010",            1, 0, "", "1050 フラグ代替デバイスM5010"},
        {"SET W313.03",             "SET M5011",            1},
        {"OUT W318.13",             "OUT M5101",            1, 0, "", "1050 MC命令用デバイスM5101"},
        {"OUT W318.14",             "OUT M5102",            1},
        {"IL(002) #1",              "MC N0 M5101",          2},
        {"MOV(021) D6999 D7000",    "MOV D6999 D7000",      2, 0, "", "1050 TIM/CNT外部設定代替デバイスD7000"},
        {"MOV(021) D7511 D7512",    "MOV D7511 D7512",      2, 0, "", "1050 TIM/CNT外部設定代替デバイスD7511"},
        {"MOV(021) D9031 D9032",    "MOV D9031 D9032",      2, 0, "", "1050 一時使用ワードデバイスD9031"},
        {"LDTST(350) D9000 &3",     "LD D9000.3",           1, 0, "", "1050 一時使用ワードデバイスD9000"},
        // a word of bits names each substitute that it overlaps, a block of known size each up to its end
        {"MOV(021) W312 D0",        "MOV K4M4992 D0",       2, 0, "",
         "1050 エラー時代替デバイスM5000 / 1050 フラグ代替デバイスM5001"},
        {"XFER(070) &10 D6991 D0",  "BMOV D6991 D0 K10",    4, 0, "", "1050 TIM/CNT外部設定代替デバイスD7000"},
        {"XFER(070) &9 D6991 D0",   "BMOV D6991 D0 K9",     4},
        {"BSET(071) &0 D0 D9031",   "FMOV K0 D0 K9032",     4, 0, "",
         "1050 TIM/CNT外部設定代替デバイスD7000 / 1050 一時使用ワードデバイスD9000"},
        // beside the line's own warning
        {"CMPL(060) D7000 D0 LD",
         "MPS / ANDD> D7000 D0 / OUT M5002 / MRD / ANDD= D7000 D0 / OUT M5003 / MRD / ANDD< D7000 D0 / OUT M5004 / "
         "MRD / ANDD>= D7000 D0 / OUT M5008 / MRD / ANDD<> D7000 D0 / OUT M5009 / MPP / ANDD<= D7000 D0 / OUT M5010",
         6 * (5 + 1) + 6, 1019, "", "1050 TIM/CNT外部設定代替デバイスD7000"},
    });
    // What the conversion writes to its own substitutes is not warned of, nor is a line that is refused.
    cs.Refuses({{"MOV(021) W312 A262", 60}});

    LineConverter c(kSeries2);
    // The flags end at M5007 in this series, so M5008 is free. The temporary words are D7512 to
    // D7543. A line gets one message for each operand in such a range, so the same kind may be
    // named twice.
    c.Converts({
        {"OUT 312.08",              "OUT M5000",            1, 0, "", "1050 エラー時代替デバイスM5000"},
        {"OUT 313.00",              "OUT M5008",            1},
        {"OUT 312.15",              "OUT M5007",            1, 0, "", "1050 フラグ代替デバイスM5007"},
        {"MOV(021) DM7512 DM7543",  "MOV D7512 D7543",      2, 0, "",
         "1050 一時使用ワードデバイスD7512 / 1050 一時使用ワードデバイスD7543"},
        {"MOV(021) DM7544 DM6999",  "MOV D7544 D6999",      2},
        {"STC(40)",                 "SET SM700 / SET M5001", 2, 1026},
    });
    // This series has three comparison flags, and its range ends at M5004.
    LineConverter(kSeries1).Converts({
        {"OUT 312.05",              "OUT M4997",            1},
        {"OUT 312.04",              "OUT M4996",            1},
        {"OUT 312.12",              "OUT M5004",            1, 0, "", "1050 フラグ代替デバイスM5004"},
        {"OUT 312.13",              "OUT M5005",            1},
    });
}

TEST(Dispatch, AMnemonicOfNoTableIsReported) {
    for (std::string_view series : {kSeries1, kSeries2, kSeries3}) LineConverter(series).Refuses({{"WHAT(999) 1", 70}});
}

TEST(Dispatch, InstructionsWithoutACounterpartHaveTheirOwnErrors) {
    // APR picks its number by the first operand: 53 for #0000, 54 for #0001, and 24 for another
    // constant or a word.
    LineConverter(kSeries1).Refuses({
        {"SNXT(09) HR0.00", 3}, {"SFT(10) HR0 HR1", 4}, {"CNTR(12) 5 #0010", 5}, {"@FUN17", 6}, {"SET<07> 1.00", 43},
        {"TTIM(87) 5 #0010", 39}, {"APR(69) #0000 DM0 DM1", 53}, {"@FUN69 #0001 DM0 DM1", 54},
        {"APR(69) #0002 DM0 DM1", 24}, {"APR(69) DM0 DM0 DM1", 24},
    });
    LineConverter(kSeries2).Refuses({
        {"STEP(008)", 2}, {"TTIM(087) 5 #0010", 39}, {"BXF2(017) DM0 DM1 DM2", 604}, {"APR(069) #0001 DM0 DM1", 54},
    });
    // The marks are looked at as well: MOV converts on its own, but !@MOV gives 338 and !CMP 513.
    // PWR keeps its 485 even when an operand names a bank.
    LineConverter(kSeries3).Refuses({
        {"CNTRX(548) 5 &10", 5}, {"TCMP(085) D0 D1 D2", 35}, {"APR(069) #0000 D0 D1", 24}, {"PWR(840) D0 D2 D4", 485},
        {"!@MOV(021) D0 D1", 338}, {"!CMP(020) D0 D1", 513}, {"PWR(840) E0_1 D2 D4", 485},
    });
    // The expected text contains )" itself, which would end a plain raw string early; hence the
    // delimiter x. The 7 steps are 1 for LD, 2 for PSTOP and 4 for its eight characters.
    LineConverter(kSeries1).Converts({{"STEP(08)", R"x(LD SM400 / PSTOP "STEP(08)")x", 7, 2}});
}

TEST(Dispatch, APlaceholderCarriesTheSourceLineWithoutItsMarks) {
    // The text is the line up to its third operand, without the mark for the next instruction, and
    // is cut after 32 characters, as the FILR row shows. PSTOP takes 2 steps and one more for
    // every two bytes begun: 17 characters give 2 + 9 = 11.
    LineConverter(kSeries1).Converts({
        {"OUT AR1.00",                 R"(PSTOP "OUT AR1.00")",                  7,  60,
         "05 60 07 00 05 0D EE 4F 55 54 20 41 52 31 2E 30 30 0D"},
        {"CMP(20) AR1 #0000 LD",       R"(PSTOP "CMP(20) AR1 #0000")",           11, 60},
        {"FUN49 1 2 3 4",              R"(PSTOP "FUN49 1 2 3")",                 8,  16},
        {"CNT 9999 LD 3",              R"(PSTOP "CNT 9999 LD")",                 8,  60},
        {"@FILR(42) *DM1000 *DM2000 *DM3000", R"(PSTOP "@FILR(42) *DM1000 *DM2000 *DM300")", 18, 9},
        {R"(MSG(46) "a")",             R"(PSTOP "MSG(46) "a"")",                 8,  13},
    });
}

TEST(Dispatch, TheErrorModeChoosesThePlaceholder) {
    LineConverter c(kSeries1);
    // In this mode the placeholder is a coil on the error substitute: one step for M5000, two for
    // F100. Each change of the parameters applies from the next line on.
    c.global.Params.error_mode = ErrorMode::Out;
    c.Converts({{"FUN49", "OUT M5000", 1, 16, "03 20 03 05 90 88 13 05"}});
    c.global.Params.error_substitute = {Device::F, 100};
    c.Converts({{"FUN49", "OUT F100", 2, 16, "04 20 02 04 04 93 64 04"}});
    // Blank leaves nothing of a refused instruction, but the parts that keep the circuit whole
    // stay: LD SM400 for STEP, the substitute for a contact, and the LD X000 that stands before a
    // refused SET.
    c.global.Params.error_mode = ErrorMode::Blank;
    c.Converts({
        {"FUN49",             "",         0, 16},
        {"MOV(21) *DM0 AR1",  "",         0, 60},
        {"STEP(08)",          "LD SM400", 1, 2},
        {"AND AR1.00",        "AND F100", 1, 61},
        {"LD 0.00 SET AR1.00", "LD X000", 1, 62},
    });

    // On this CPU the placeholder is OUT even when Pstop is asked for.
    LineConverter small(kSeries1, kSmallCpu);
    small.global.Params.error_mode = ErrorMode::Pstop;
    small.Converts({{"FUN49", "OUT M5000", 1, 16}});
}

// Without it, the coil that follows would lose its condition.
TEST(Dispatch, AContactIsSubstitutedInEveryErrorMode) {
    const std::pair<std::string_view, Case> contacts[] = {
        {kSeries2, {"=S(302) *DM0 DM1",  "AND M5000", 1, 61}},
        {kSeries3, {"AND D[1].00",       "AND M5000", 1, 61}},
        {kSeries3, {"LD=(300) D0 D1",    "LD M5000",  1, 316}},
        {kSeries3, {"AND<F(331) 10 D0",  "AND M5000", 1, 61}},
        {kSeries3, {"ORTST(350) W0 &1",  "OR M5000",  1, 61}},
    };
    // A fresh converter for each contact keeps the series and the mode of one row from reaching
    // the next.
    for (const auto& [series, contact] : contacts) {
        LineConverter blank(series);
        blank.global.Params.error_mode = ErrorMode::Blank;
        blank.Converts({contact});
    }
}

TEST(Dispatch, AContactWithoutACounterpartIsSubstituted) {
    LineConverter(kSeries2).Converts({
        {"=(300) DM0 DM1",    "AND M5000", 1, 316, "03 0C 03 05 90 88 13 05"},
        {">=L(326) DM0 DM2",  "AND M5000", 1, 317},
    });
    LineConverter cs(kSeries3);
    // The result number tells why there is no counterpart: the mark in front for 301 to 303, the
    // data type of the comparison for the others. The substitute keeps both the connection and the
    // NOT of the contact.
    cs.Converts({
        {"@LDNOT 0.00",       "LDI M5000", 1, 301},
        {"%ANDNOT 0.00",      "ANI M5000", 1, 302},
        {"!%ORNOT 0.00",      "ORI M5000", 1, 303},
        {"LD=(300) D0 D1",    "LD M5000",  1, 316},
        {"OR<>L(306) D0 D2",  "OR M5000",  1, 317},
        {"AND<DT(343) D0 D2", "AND M5000", 1, 318},
        {"LD>D(339) D0 D4",   "LD M5000",  1, 480},
    });
}

TEST(Dispatch, BanksArraysAndIndexRegistersAreRefusedBeforeTheConverter) {
    LineConverter cs(kSeries3);
    // The second bytes of ダ and ー are those of "_" and "[", but a "[" behind 表 is one.
    cs.Refuses({{"MOV(021) ダ D0", 60}, {"MOV(021) データ D0", 60}, {"MOV(021) D0 表[", 61}});
    // The check runs over all operands of the instruction, up to the fourth one of MID$, and gives
    // 61. It comes before the converter, so TCMP gives 61 here and not the 35 that it has with
    // plain words.
    cs.Refuses({
        {"MOV(021) D0 DR0,IR0", 61}, {"MOV(021) Table[2] D0", 61}, {"OUT E0_1.00", 61}, {"TCMP(085) E0_1 D0 D1", 61},
        {"ANDW(034) E0_1 D0 D1", 61}, {"@ANDL(610) E0_1 D0 D2", 61}, {"ORWL(611) E0_1 D0 D2", 61},
        {"MID$(654) D0 &1 &2 E0_1", 61},
    });
    // The bank in the MOV row stands behind the places that MOV uses, so the line converts as if
    // it were not there.
    cs.Converts({
        {"AND E0_1.00",           "AND M5000", 1, 61},
        {"!%OR E0_1.00",          "OR M5000",  1, 61},
        {"LDNOT E0_1.00",         "LDI M5000", 1, 61},
        {"!LDNOT E0_1.00",        "LD M5000",  1, 61},
        {"OR=S(302) D0 E0_1",     "OR M5000",  1, 61},
        {"MOV(021) D0 D1 . . E0_1", "MOV D0 D1", 2},
    });
}

TEST(Dispatch, EachFurtherOperandHasARowOfItsOwn) {
    LineConverter c(kSeries1);
    // A row has seven quoted columns, split by tabs and ended by CR and LF. The instruction shares
    // its row with the first operand, and the row of a further operand leaves the instruction
    // empty.
    EXPECT_EQ(c.Convert("@MOV(21) DM100 DM200").own.rows.Bytes(),
              "\"\"\t\"\"\t\"MOVP\"\t\"D100\"\t\"\"\t\"\"\t\"\"\r\n"
              "\"\"\t\"\"\t\"\"\t\"D200\"\t\"\"\t\"\"\t\"\"\r\n");
    // A pointer label stands in the instruction column.
    EXPECT_EQ(c.Convert("JME(05) #05").own.rows.Bytes(), "\"\"\t\"\"\t\"P5\"\t\"\"\t\"\"\t\"\"\t\"\"\r\n");
    // Quotes inside a column are doubled, so the quoted text of PSTOP begins and ends with three
    // of them.
    EXPECT_EQ(c.Convert("FUN49 1").own.rows.Bytes(),
              "\"\"\t\"\"\t\"PSTOP\"\t\"\"\"FUN49 1\"\"\"\t\"\"\t\"\"\t\"\"\r\n");
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

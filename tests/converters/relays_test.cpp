/*
 * Checks contacts, coils, bit operations on words, and instructions such as KEEP and CNT whose
 * inputs are spread over several source lines. For the latter, the words after a contact say what
 * the finished input has to drive, and the engine returns that as the pending half, ahead of the
 * contact's own code. Several tests depend on state that lasts from line to line: the last writer
 * of a flag, the units in the rack, or parameters changed midway. Contacts that cannot be
 * converted are replaced by the error substitute rather than dropped, which keeps the ladder's
 * structure whole.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Contacts, OfEverySeries) {
    for (std::string_view series : {kSeries1, kSeries2, kSeries3}) {
        // Bits are numbered in hexadecimal in the target, so 1.15 becomes Y01F. Bit 16 does not
        // exist: the contact falls back to M5000 with result 61 but stays an LDI or OR, so the
        // blocks around it still join up. The stack instructions drop their TR number.
        LineConverter(series).Converts({
            {"LD 0.05",     "LD X005",   1, 0, "03 00 03 04 9C 05 04"},
            {"LDNOT 1.15",  "LDI Y01F",  1},
            {"AND 0.05",    "AND X005",  1},
            {"ANDNOT 0.05", "ANI X005",  1},
            {"OR 0.05",     "OR X005",   1},
            {"ORNOT 0.05",  "ORI X005",  1},
            {"ANDLD",       "ANB",       1, 0, "03 19 03"},
            {"ORLD",        "ORB",       1},
            {"MPS TR0",     "MPS",       1},
            {"MRD TR0",     "MRD",       1},
            {"MPP TR0",     "MPP",       1},
            {"LDNOT 0.16",  "LDI M5000", 1, 61},
            {"OR Unknown",  "OR M5000",  1, 61},
        });
    }
}

// The warning of a flag that the source wrote last with an instruction that does not write its substitute.
std::string StaleFlagWarning(std::string_view model, std::initializer_list<std::string_view> lines) {
    // A new converter for each call keeps the flag writer of one case out of the next.
    LineConverter c(model);
    // Only the warnings of the final line are examined. The list must not be empty, or the null
    // pointer would be used below.
    const Conversion* last = nullptr;
    for (std::string_view line : lines) last = &c.Convert(line);
    const auto stale = std::ranges::find(last->warnings, kStaleFlagWarning, &LineWarning::number);
    // The text names the writing instruction. An empty string therefore means that no such warning
    // was given.
    return stale == last->warnings.end() ? "" : stale->text;
}

TEST(Contacts, OfAConditionFlagThatTheSubstituteDoesNotFollow) {
    const struct {
        // In the third case CMP sets flag and substitute together, then @MOV changes the flag
        // alone, and OUT and TIM leave it as it is, so the later contact is warned of with
        // "@MOV(21)". A comparison after the MOV brings the two together again, whether written
        // CMPL(60) or FUN60. A JME or SBN in between also ends the tracking, so no warning
        // follows.
        std::string_view model;
        std::initializer_list<std::string_view> lines;
        std::string_view writer;
    } cases[] = {
        {kSeries1, {"LD 255.06"}, ""},
        {kSeries1, {"CMP(20) DM0 DM1", "LD 255.06"}, ""},
        {kSeries1, {"CMP(20) DM0 DM1", "@MOV(21) DM2 DM3", "OUT 10.00", "TIM 000 #0010", "LDNOT 255.06"}, "@MOV(21)"},
        {kSeries1, {"CMP(20) DM0 DM1", "MOV(21) DM2 DM3", "AND 255.05"}, ""},  // MOV writes only the equal flag
        {kSeries1, {"MOV(21) DM2 DM3", "CMPL(60) DM0 DM2", "OR 255.06"}, ""},
        {kSeries1, {"MOV(21) DM2 DM3", "FUN60 DM0 DM2", "OR 255.06"}, ""},
        {kSeries1, {"CMP(20) DM0 DM1", "XFER(70) #0002 DM0 DM10", "LD 255.06"}, ""},
        {kSeries1, {"ADD(30) DM0 DM1 DM2", "LD 255.04"}, ""},  // the carry is warned of on the line of ADD
        {kSeries1, {"MOV(21) DM2 DM3", "JME(05) #10", "LD 255.06"}, ""},
        {kSeries2, {"CMP(020) DM0 DM1", "ADB(050) DM0 DM1 DM2", "LD 255.06"}, "ADB(050)"},
        {kSeries3, {"CMP(020) D0 D1", "+(400) D0 D1 D2", "LD CF006"}, "+(400)"},
        {kSeries3, {"CMP(020) D0 D1", "MOV(021) D2 D3", "LD CF008"}, "MOV(021)"},
        {kSeries3, {"CMP(020) D0 D1", "MOV(021) D2 D3", "LD CF000"}, ""},
        {kSeries3, {"!CMP(020) D0 D1", "LD CF005"}, "!CMP(020)"},  // refused, so it writes no substitute
        {kSeries3, {"MOV(021) D2 D3", "SBN(092) 1", "LD CF006"}, ""},
    };
    for (const auto& [model, lines, writer] : cases) {
        EXPECT_EQ(StaleFlagWarning(model, lines), writer) << model << " " << *std::prev(lines.end());
    }
}

TEST(Contacts, EdgesAndImmediateRefresh) {
    // "@" becomes the rising form P, "%" the falling form F, and "!" a direct input DX, which
    // costs a second step. Direct access needs an input channel, so "!" on output channel 1 or on
    // W1 falls back to M5000, while the edge or the inversion of the contact is kept.
    LineConverter(kSeries3).Converts({
        {"@LD W1.00",    "LDP M16",    1},
        {"%LD W1.00",    "LDF M16",    1},
        {"@AND W1.00",   "ANDP M16",   1},
        {"%AND W1.00",   "ANDF M16",   1},
        {"@OR W1.00",    "ORP M16",    1},
        {"%OR W1.00",    "ORF M16",    1},
        {"!LD 0.08",     "LD DX008",   2, 0, "04 00 02 04 04 A2 08 04"},
        {"!@LD 0.08",    "LDP DX008",  2},
        {"!%AND 0.08",   "ANDF DX008", 2},
        {"!ORNOT 0.08",  "ORI DX008",  2},
        {"!@LD 1.08",    "LDP M5000",  1, 61},
        {"!LDNOT W1.00", "LDI M5000",  1, 61},
        {"NOT(520)",     "INV",        1},
        {"UP(521)",      "MEP",        1},
        {"DOWN(522)",    "MEF",        1},
    });
}

TEST(Coils, OfTheCSeries) {
    LineConverter c(kSeries1);
    // OUTNOT has to invert the result of the rung. MPS and MPP restore it for whatever follows,
    // but when the next instruction, given as the last word, is LD, nothing reads it any more and
    // two steps are saved. KEEP yields only RST here, because its set half is written earlier,
    // with the line that opens the reset input.
    c.Converts({
        {"OUT 1.05",          "OUT Y015",                   1, 0, "03 20 03 04 9D 15 04"},
        {"OUTNOT 10.00",      "MPS / INV / OUT M160 / MPP", 4},
        {"OUTNOT 10.00 . LD", "INV / OUT M160",             2},
        {"KEEP(11) HR1.00",   "RST L16",                    1},
        {"DIFU(13) 10.00",    "PLS M160",                   2, 0, "04 25 02 04 04 90 A0 04"},
        {"DIFD(14) 10.00",    "PLF M160",                   2},
    });
    c.Refuses({{"OUTNOT AR1.00", 60}, {"KEEP(11) AR1.00", 60}, {"DIFU(13) DM0", 60}});
    // SET and RSET do not end in a PSTOP on a bad operand. They keep their form and act on the
    // error substitute.
    LineConverter(kSeries2).Converts({
        {"SET 1.05",    "SET Y015",  1},
        {"RSET 1.05",   "RST Y015",  1},
        {"RSET AR1.00", "RST M5000", 1, 60},
    });
}

TEST(Coils, EdgesAndImmediateRefresh) {
    LineConverter cs(kSeries3);
    // MEP and MEF change the result of the rung just as INV does, so an edge on SET or RSET needs
    // the same saving, and the same LD makes it unnecessary. A direct output DY adds a step:
    // "!OUTNOT 1.05" takes 5 steps where the plain form takes 4.
    cs.Converts({
        {"!OUT 1.05",         "OUT DY015",                   2, 0, "04 20 02 04 04 A3 15 04"},
        {"!OUTNOT 1.05",      "MPS / INV / OUT DY015 / MPP", 5},
        {"KEEP W1.00",        "RST M16",                     1},
        {"!KEEP(011) 1.05",   "RST DY015",                   2},
        {"!DIFD(014) 1.05",   "PLF DY015",                   2},
        {"@SET W1.00",        "MPS / MEP / SET M16 / MPP",   4},
        {"@SET W1.00 . LD",   "MEP / SET M16",               2},
        {"%RSET W1.00",       "MPS / MEF / RST M16 / MPP",   4},
        {"!%SET 1.05 . LD",   "MEF / SET DY015",             3},
        {"!SET 0.05",         "SET M5000",                   1, 61},
        {"!@RSET W1.00",      "MPS / MEP / RST M5000 / MPP", 4, 61},
    });
    // The same bit 0.05 that "!SET" replaces by M5000 makes "!OUT" a placeholder.
    cs.Refuses({{"!OUT 0.05", 60}, {"!DIFU(013) W1.00", 60}});
    // An annunciator takes the form of two steps, as a coil on it does anywhere.
    cs.global.Params.error_substitute = {Device::F, 100};
    // The changed substitute applies from the next line on, without a new Init. SET F100 takes 2
    // steps where SET M5000 takes 1, and MEF brings the second line to 3.
    cs.Converts({
        {"!SET 0.05",         "SET F100",                    2, 61, "04 23 02 04 04 93 64 04"},
        {"%RSET A1.00 . LD",  "MEF / RST F100",              3, 61},
    });
    // SET and RSET keep their instruction on the error substitute whatever the placeholder of the others.
    cs.global.Params.error_mode = ErrorMode::Out;
    cs.Converts({{"!SET 0.05", "SET F100", 2, 61}});
}

// With the I/O numbers packed, a 32-point input unit in slot 0 takes 0 and 1 for its extension channels 30 and 31,
// and each of the 29 empty slots behind it the next number: channel 0 becomes 2, and channel 27 becomes 29, the
// number that internal relay channel 29 keeps.
TEST(Coils, AnEmptySlotThatBecomesTheMOfAnInternalRelay) {
    LineConverter c(kSeries1);
    c.global.Params.io.fixed_address = 1;
    // Slot 1 has to be emptied because the constructor put an output unit there. PlaceUnit runs
    // Init again, after the packing was switched on above.
    c.PlaceUnit(1, UnitCode(UnitClass::Empty, UnitSize::None));
    c.PlaceUnit(0, UnitCode(UnitClass::Input, UnitSize::Points32));
    // Channel 0 becomes 2, so 0.05 is M37, 2 * 16 + 5. Channels 27 and 29 both land on 29, which
    // starts at M464, and each is warned of, as a bit or as a word. Channel 28 becomes 30 and
    // shares nothing, and HR29 lies in L, so neither has a warning.
    c.Converts({
        {"OUT 0.05",       "OUT M37",       1},
        {"OUT 27.05",      "OUT M469",      1, 0, "", "1061 M464～479"},
        {"OUT 29.05",      "OUT M469",      1, 0, "", "1061 M464～479"},
        {"MOV(21) DM0 29", "MOV D0 K4M464", 2, 0, "", "1061 M464～479"},
        {"MOV(21) DM0 28", "MOV D0 K4M480", 2},
        {"OUT HR29.05",    "OUT L469",      1},
    });
}

TEST(Coils, ABitOfAWordGoesThroughAMask) {
    LineConverter cs(kSeries3);
    // To set bit 3, K1 is shifted left to 8 and combined by WOR. To clear it, HFFFE is rotated to
    // HFFF7 and combined by WAND; a shift would bring in zeros and clear the lower bits as well.
    // The mask uses Z2 because Z0 and Z1 may hold the indirect operands. OUTB writes both forms
    // with INV between them, so that one of the two runs in any scan.
    cs.Converts({
        {"@SETB(532) D100 &3",   "MOVP K1 Z2 / SFLP Z2 K3 / WORP Z2 D100", 9, 0,
         "06 4C 03 00 02 06 04 E8 01 04 04 CC 02 04 06 51 03 01 02 06 04 CC 02 04 04 E8 03 04 "
         "06 4F 03 02 02 06 04 CC 02 04 04 A8 64 04"},
        {"RSTB(533) W1 D5",      "MOV HFFFE Z2 / ROL Z2 D5 / WAND Z2 K4M16", 9, 1057},
        {"SETB(532) *D1 @D2",    "BIN D1 Z0 / MOV D2 Z1 / MOV K1 Z2 / SFL Z2 D0Z1 / WOR Z2 D0Z0", 15},
        {"OUTB(534) D9 &3 LD",   "MOV K1 Z2 / SFL Z2 K3 / WOR Z2 D9 / INV / MOV HFFFE Z2 / ROL Z2 K3 / WAND Z2 D9", 19},
        // a bit number of 16 or more in a word is rotated onto bit n % 16; shifted it sets none, as the source does
        {"OUTB(534) D9 D3 LD",   "MOV K1 Z2 / SFL Z2 D3 / WOR Z2 D9 / INV / MOV HFFFE Z2 / ROL Z2 D3 / WAND Z2 D9", 19,
         1057},
        {"SETB(532) D9 D3",      "MOV K1 Z2 / SFL Z2 D3 / WOR Z2 D9", 9},
        {"OUTB(534) D9 &3",      "MPS / MOV K1 Z2 / SFL Z2 K3 / WOR Z2 D9 / "
                                 "INV / MOV HFFFE Z2 / ROL Z2 K3 / WAND Z2 D9 / MPP", 21},
        // The first load does not run while the condition is off.
        {"OUTB(534) *D9 &3 LD",  "BIN D9 Z0 / MOV K1 Z2 / SFL Z2 K3 / WOR Z2 D0Z0 / "
                                 "INV / BIN D9 Z0 / MOV HFFFE Z2 / ROL Z2 K3 / WAND Z2 D0Z0", 25},
    });
    // A constant bit number must lie in 0 to 15, and #10 is already 16. The immediate forms have a
    // result number for each instruction.
    cs.Refuses({
        {"!SETB(532) 1 &3", 330}, {"!@RSTB(533) 1 &3", 331}, {"!OUTB(534) 1 &3", 332}, {"OUTB(534) A1 &3", 60},
        {"SETB(532) D0 &16", 60}, {"RSTB(533) D0 #10", 60}, {"OUTB(534) D0 -1", 60},
    });
}

TEST(PendingHalf, OfKeepComesBeforeTheLineThatOpensTheResetInput) {
    // "LD 0.01 SET HR1.00" is the contact that opens the reset input of a KEEP. The set input is
    // complete at that point, so SET L16 must come first, before LD starts a new result. AND opens
    // nothing and so has no pending half. In this table 61 means a bad contact, 62 a bad pending
    // half and 63 both.
    LineConverter(kSeries1).Converts({
        {"LD 0.01 SET HR1.00",     "SET L16 | LD X001",  2, 0, "03 23 03 04 92 10 04 03 00 03 04 9C 01 04"},
        {"LDNOT 0.01 SET HR1.00",  "SET L16 | LDI X001", 2},
        {"MRD TR0 SET HR1.00",     "SET L16 | MRD",      2},
        {"MPP TR0 SET HR1.00",     "SET L16 | MPP",      2},
        {"AND 0.01 SET HR1.00",    "AND X001",           1},
        {"LD AR1.00 SET HR1.00",   "SET L16 | LD M5000", 2, 61},
        {"LD 0.01 SET AR1.00",     R"(PSTOP "KEEP(11) SET AR1.00" | LD X001)",  13, 62},
        {"LDNOT 0.01 SET AR1.00",  R"(PSTOP "KEEP(11) AR1.00" | LDI X001)",     11, 62},
        {"MPP TR0 SET AR1.00",     R"(PSTOP "KEEP(11) AR1.00" | MPP)",          11, 62},
        {"LD AR2.00 SET AR1.00",   R"(PSTOP "KEEP(11) SET AR1.00" | LD M5000)", 13, 63},
    });
    // The opener can also be a direct contact, a comparison or a bit test, and the steps of both
    // halves are added: SET DY015 and LDP DX001 take 2 each. "!SET W1.00" fails because W1 is no
    // output channel.
    LineConverter(kSeries3).Converts({
        {"!@LD 0.01 !SET 1.05",          "SET DY015 | LDP DX001", 4},
        {"LD=S(302) D0 D1 SET H1.00",    "SET L16 | LD= D0 D1",   4},
        {"LDTSTN(351) D0 &1 SET H1.00",  "SET L16 | LDI D0.1",    2},
        {"LDNOT 0.01 !SET W1.00",        R"(PSTOP "!KEEP(011) SET W1.00" | LDI X001)", 13, 62},
        {"LD=S(302) D0 D1 SET A1.00",    R"(PSTOP "KEEP(11) SET A1.00" | LD= D0 D1)",  14, 62},
        {"LDTST(350) D0 &1 SET A1.00",   R"(PSTOP "KEEP(11) SET A1.00" | LD D0.1)",    12, 62},
    });
}

TEST(PendingHalf, SurvivesTheSubstitutionOfItsContact) {
    // However the contact fails, the set or count half is still written, since no later line would
    // supply it. The inversion survives as LDI M5000, the edge does not. In the last line both
    // halves fail, and the result is that of the contact, 61.
    LineConverter(kSeries3).Converts({
        {"LD E0_1.00 SET H1.00",          "SET L16 | LD M5000",    2, 61},
        {"!@LD E0_1.00 SET H1.00",        "SET L16 | LD M5000",    2, 61},
        {"LDNOT E0_1.00 SET H1.00",       "SET L16 | LDI M5000",   2, 61},
        {"%LDNOT 0.01 SET H1.00",         "SET L16 | LDI M5000",   2, 301},
        {"LD=(300) D0 D1 CNT 5 #0010",    "OUT C5 K10 | LD M5000", 5, 316},
        {"LD=S(302) E0_1 D1 SET H1.00",   "SET L16 | LD M5000",    2, 61},
        {"LD=S(302) *D0 D1 SET H1.00",    "SET L16 | LD M5000",    2, 61},
        {"LD=F(329) W0 D1 SET H1.00",     "SET L16 | LD M5000",    2, 61},
        {"LDTST(350) W0 &1 SET H1.00",    "SET L16 | LD M5000",    2, 61},
        {"LD E0_1.00 CNT 5 #0010",        "OUT C5 K10 | LD M5000", 5, 61},
        {"LD E0_1.00 TTIM(087) 5 #0010",  "OUT ST5 K10 | LD M5000", 5, 61},
        {"LD=S(302) *D0 D1 SET A1.00",    R"(PSTOP "KEEP(11) SET A1.00" | LD M5000)", 12, 61},
    });
}

// Where the reset input reads what the earlier half writes, the opener holds the earlier input in bit 0 of the last
// temporary word, and the instruction its reset input in bit 1 before it writes the earlier half.
TEST(PendingHalf, WaitsForTheResetInputThatReadsIt) {
    // The word D7543 is the last of 32 temporary words, 7512 + 31. HELD first stores the reset
    // input, still the current result, in bit 1, then replays the set input from bit 0 and finally
    // the reset from bit 1. RST comes last, so it wins when both inputs are on. UNHELD writes only
    // the reset and gives warning 1045.
    LineConverter(kSeries1).Converts({
        {"LD 0.01 HOLD KEEP(11)",          "OUT D7543.0 | LD X001",  2},
        {"MPP TR0 HOLD KEEP(11)",          "OUT D7543.0 | MPP",      2},
        {"LD AR1.00 HOLD CNT",             "OUT D7543.0 | LD M5000", 2, 61},
        {"KEEP(11) HR1.00 . . . . HELD",   "OUT D7543.1 / LD D7543.0 / SET L16 / LD D7543.1 / RST L16", 5},
        {"KEEP(11) HR1.00 . . . . UNHELD", "RST L16",                1, 0, "", "1045"},
        {"KEEP(11) AR1.00 . . . . HELD",   R"(PSTOP "KEEP(11) AR1.00")", 10, 60},
    });
    LineConverter(kSeries2).Converts({
        {"CNT 005 #0100 . . . HELD",       "OUT D7543.1 / LD D7543.0 / OUT C5 K100 / LD D7543.1 / RST C5", 11, 1001},
        {"CNT 005 #0100 . . . UNHELD",     "RST C5",                 4, 1001, "", "1045"},
    });
    LineConverter cs(kSeries3);
    // Marks timer 7 as retentive before its lines are converted; its coil and its reset below both
    // use ST7.
    cs.global.RetentiveTimerMarks.set(7);
    // A set value in a channel is copied to a D word first: D7007 for timer 7, 7000 + 7, and D7261
    // for counter 5, 7000 + 256 + 5. CNT reads it as BCD and loads it with BIN, while TTIMX reads
    // binary and uses MOV. For the same reason #0100 is K100 for CNT above and K256 for CNTX.
    cs.Converts({
        {"LD=S(302) D0 D1 HOLD KEEP",      "OUT D9031.0 | LD= D0 D1", 4},
        {"%LDNOT 0.01 HOLD CNT",           "OUT D9031.0 | LDI M5000", 2, 301},
        {"!KEEP(011) 1.05 . . . . HELD",   "OUT D9031.1 / LD D9031.0 / SET DY015 / LD D9031.1 / RST DY015", 7},
        {"CNT 5 W1 . . . HELD",
         "OUT D9031.1 / LD D9031.0 / BIN K4M16 D7261 / OUT C5 D7261 / LD D9031.1 / RST C5", 14, 1001},
        {"CNTX(546) 5 #0100 . . . HELD",   "OUT D9031.1 / LD D9031.0 / OUT C5 K256 / LD D9031.1 / RST C5", 11, 1001},
        {"TTIM(087) 7 #1000 . . . HELD",   "OUT D9031.1 / LD D9031.0 / OUT ST7 K1000 / LD D9031.1 / RST ST7", 11},
        {"TTIMX(555) 7 W1 . . . HELD",
         "OUT D9031.1 / LD D9031.0 / MOV K4M16 D7007 / OUT ST7 D7007 / LD D9031.1 / RST ST7", 13, 1000},
        {"TTIM(087) 7 D100 . . . UNHELD",  "RST ST7",                4, 1000, "", "1045"},
        // Whatever is refused takes the whole line, which holds both halves.
        {"CNT 256 W1 . . . HELD",          R"(PSTOP "CNT 256 W1")",  7, 60},
    });
}

// The instruction's own line reports the error.
TEST(PendingHalf, AnInputOfSftOrCntrEndsInAPlaceholder) {
    // The placeholder stands before a "/", not a "|", so it belongs to the contact's own half. It
    // names the input that failed, and the line still counts as converted unless the contact
    // itself is bad.
    LineConverter(kSeries1).Converts({
        {"LD 0.01 SFT ERR1",     R"(PSTOP "SFT(10) IN" / LD X001)",    8},
        {"MRD TR0 SFT ERR2",     R"(PSTOP "SFT(10) SP" / MRD)",        8},
        {"LDNOT 0.01 CNTR ERR1", R"(PSTOP "CNTR(12) ACP" / LDI X001)", 9},
        {"LD AR1.00 CNTR ERR2",  R"(PSTOP "CNTR(12) SCP" / LD M5000)", 9, 61},
    });
    // A comparison or bit test that cannot be converted becomes LD M5000 after the placeholder,
    // and here its own result, 316 or 61, is reported.
    LineConverter(kSeries3).Converts({
        {"LD=(300) D0 D1 SFT ERR1",   R"(PSTOP "SFT(10) IN" / LD M5000)", 8, 316},
        {"LD=$(670) W0 D1 SFT ERR1",  R"(PSTOP "SFT(10) IN" / LD M5000)", 8, 61},
        {"LDTST(350) W0 &1 SFT ERR1", R"(PSTOP "SFT(10) IN" / LD M5000)", 8, 61},
    });
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

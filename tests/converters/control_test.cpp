/*
 * Program control is covered here: alarms, interlocks, jumps, subroutines, loops and refresh of
 * inputs and outputs. Their numbers become F, M, N and P devices, partly with a fixed offset, and
 * the tests hold on to those offsets and to the ends of the ranges. Words behind the operands,
 * such as LD, nested, numbered or FEND, tell the converter about the line's surroundings and
 * change the output.
 */
#include <fmt/format.h>

#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Control, InstructionsWithoutOperands) {
    LineConverter(kSeries1).Converts({
        {"NOP(00)",     "NOP",    1, 0, "02 02"},
        {"NOP2",        "",       0},
        {"END(01)",     "END",    1},
        {"RET(93)",     "RET",    1, 0, "05 6A 01 02 05"},
        {"WDT(94) #10", "WDT",    1},
        {"@WDT(94) #10", "WDTP",  1, 0, "06 61 01 00 02 06"},
    });
    LineConverter(kSeries3).Converts({{"NEXT(513)", "NEXT", 1}, {"EI(694)", "EI", 1}});
}

TEST(Control, Alarms) {
    LineConverter c(kSeries1);
    // The @ form sets the alarm on the rising edge by way of MEP. MPS and MPP around it keep the
    // plain condition for what follows in the circuit, and they fall away when an LD comes next.
    // Number 0 is an alarm for FALS but not for FAL.
    c.Converts({
        {"FAL(06) 05",        "SET F5",                   2, 0, "04 23 02 04 04 93 05 04"},
        {"@FAL(06) #05",      "MPS / MEP / SET F5 / MPP", 5},
        {"@FAL(06) 05 . LD",  "MEP / SET F5",             3},
        {"FALS(07) 00",       "SET F0 / STOP",            3},
    });
    c.Refuses({{"FAL(06) 00", 1}, {"@FAL(06) #00", 1}, {"FAL(06) #FF", 70}, {"FALS(07) Alarm", 70}});
    LineConverter(kSeries3).Converts({{"FAL(006) 300 #0000", "SET F300", 2}});
    LineConverter small(kSeries3, kSmallCpu);
    small.Converts({{"FALS(007) 1023", "SET F1023 / STOP", 3}});
    small.Refuses({{"FALS(007) 1024", 60}, {"FAL(006) 1024", 60}});

    // With the flags placed from F0, alarm 3 lands on F3, the last flag of this series, and is
    // reported by message 1050. F4 is free again.
    LineConverter flags_in_f(kSeries1);
    flags_in_f.global.Params.flag_substitute = {Device::F, 0};
    flags_in_f.Converts({
        {"FAL(06) 03", "SET F3", 2, 0, "", "1050 フラグ代替デバイスF3"},
        {"FAL(06) 04", "SET F4", 2},
    });
}

TEST(Control, Interlocks) {
    LineConverter c(kSeries1);
    // The contact of an interlock is M5100 plus its number. A nested one converts as usual, still
    // on N0, and only its result 1051 tells of it.
    c.Converts({
        {"IL(02) #9",   "MC N0 M5109", 2, 0, "04 2C 02 04 04 D2 00 04 05 90 F5 13 05"},
        {"IL(02) #10 nested", "MC N0 M5110", 2, 1051},
        {"ILC(03)",     "MCR N0",      1, 0, "03 30 03 04 D2 00 04"},
        {"IL(02) ERR",  R"(PSTOP "IL(02)が301個以上使用")", 13, 50},
    });
    EXPECT_EQ(c.global.UsedRange(Device::M), (DeviceRange{5109, 5110}));

    LineConverter cs(kSeries3);
    // MILH keeps its own level, and 14 is the highest that is accepted. A refused MILC gets LD
    // SM400, the relay that is always on, in front of PSTOP, because an MCR line has no condition
    // that the placeholder could use.
    cs.Converts({
        {"IL(002) #10",         "MC N0 M5110", 2},
        {"IL(002) #11 nested",  "MC N0 M5111", 2, 1051},
        {"MILH(517) 14 W1.00",  "MC N14 M16",  2},
        {"MILH(517) &3 W1.00",  "MC N3 M16",   2},
        {"MILC(519) &3",        "MCR N3",      1},
        {"MILC(519) 15",        R"(LD SM400 / PSTOP "MILC(519) 15")", 9, 498},
    });
    cs.Refuses({{"MILH(517) 15 W1.00", 497}, {"MILH(517) Level W1.00", 497}, {"MILH(517) 0 A1.00", 60}});
}

TEST(Control, JumpsOfTheCSeries) {
    LineConverter c(kSeries1);
    // JMP skips when its condition is off and CJ jumps when it is on, so INV comes between. MPS
    // and MPP keep the uninverted condition for the rest of the circuit, unless an LD follows. JME
    // turns into a bare pointer, and its placeholder brings an LD of its own.
    c.Converts({
        {"JMP(04) #10",       "MPS / INV / CJ P10 / MPP", 5},
        {"JMP(04) &99 . LD",  "INV / CJ P99",             3, 0, "03 14 03 05 4D 02 00 05 04 D0 63 04"},
        {"JME(05) #10",       "P10",                      1, 0, "03 3C 03 04 D0 0A 04"},
        {"JMP(04) ERR",       R"(PSTOP "JMP(04) #00 が101個以上使用")",            16, 51},
        {"JME(05) ERR",       R"(LD SM400 / PSTOP "JME(05) #00 が101個以上使用")", 17, 52},
        {"JMP(04) 10",        R"(PSTOP "JMP(04) 命令が不正です。")",               14, 51},
        {"JME(05) &10",       R"(LD SM400 / PSTOP "JME(05) 命令が不正です。")",    15, 52},
    });
}

TEST(Control, JumpsOfCsCj) {
    LineConverter cs(kSeries3);
    // #10 is hexadecimal here, giving P16, while &10 gives P10. CJP jumps when its condition is on
    // and needs no INV, unlike CJPN.
    cs.Converts({
        {"JMP(004) #10 . LD",  "INV / CJ P16",             3},
        {"JME(005) #10",       "P16",                      1},
        {"JME(005) &10",       "P10",                      1},
        {"CJP(510) #0A",       "CJ P10",                   2},
        {"CJPN(511) &5",       "MPS / INV / CJ P5 / MPP",  5},
        {"CJP(510) 10",        R"(PSTOP "JMP(04) 命令が不正です。")", 14, 322},
        {"CJPN(511) D0",       R"(PSTOP "JMP(04) 命令が不正です。")", 14, 323},
    });
    // #64 is 100, the first number past P99.
    cs.Refuses({{"JMP(004) #64", 51}, {"CJP(510) &100", 322}, {"CJPN(511) &100", 323}});
}

TEST(Control, PointersFrom100AreForNumberedJumpsOnly) {
    // The first element spells out the array type, and the bare braces of the other two take it
    // over.
    for (auto [series, jump, end] : {std::array<std::string_view, 3>{kSeries1, "JMP(04) #", "JME(05) #"},
                                     {kSeries2, "JMP(004) #", "JME(005) #"},
                                     {kSeries3, "JMP0(515) &", "JME0(516) &"}}) {
        LineConverter c(series);
        c.Converts({
            {fmt::format("{}100 numbered LD", jump), "INV / CJ P100", 3},
            {fmt::format("{}199 numbered", end),     "P199",          1},
        });
        // The mode is changed between two conversions of one converter, and the next line already
        // follows it.
        c.global.Params.error_mode = ErrorMode::Out;
        c.Converts({
            {fmt::format("{}100", jump), "OUT M5000",            1, 51},
            {fmt::format("{}100", end),  "LD SM400 / OUT M5000", 2, 52},
        });
    }
}

TEST(Control, Subroutines) {
    LineConverter cs(kSeries3);
    // Subroutine n gets pointer P200 + n. The mark FEND puts the end of the main program in front
    // of the label.
    cs.Converts({
        {"SBS(091) 5",       "CALL P205",   2, 0, "05 54 02 01 05 04 D0 CD 04"},
        {"@SBS(091) &120",   "CALLP P320",  2},
        {"SBN(092) &3",      "P203",        1},
        {"SBN(092) 5 FEND",  "FEND / P205", 2},
    });
    cs.Refuses({{"SBS(091) Fill", 56}});

    LineConverter small(kSeries1, kSmallCpu);
    small.Converts({
        {"SBS(91) 99",  "CALL P299",            2},
        {"SBS(91) 100", "OUT M5000",            1, 56},
        {"SBN(92) 100", "LD SM400 / OUT M5000", 2, 57},
        {"SBN(92) 100 FEND", "FEND / LD SM400 / OUT M5000", 3, 57},  // the main program ends here all the same
    });
}

TEST(Control, ASubroutineThatMayServeAnInterruptIsWarnedOf) {
    LineConverter c("C1000H");
    // The order matters: the same line converts silently until a unit code is set, then with
    // result 1028 for 31 and 99 but not for 32. Changing the model to C200H silences it again,
    // although the unit code stays set.
    c.Converts({{"SBN(92) 31", "P231", 1}});
    c.global.Params.io.unit_codes[7][7] = 0x71;
    c.Converts({{"SBN(92) 31", "P231", 1, 1028}, {"SBN(92) 32", "P232", 1}, {"SBN(92) 99", "P299", 1, 1028}});
    c.global.SetSourceModel("C200H");
    c.Converts({{"SBN(92) 31", "P231", 1}});
}

TEST(Control, LoopsAndRefresh) {
    LineConverter c(kSeries1);
    c.Converts({{"IORF(97) 0 0", "RFS X0 K16", 3, 1021}});
    EXPECT_EQ(c.global.UsedRange(Device::X), (DeviceRange{0, 15}));
    c.Refuses({{"IORF(97) 0 41", 44}, {"IORF(97) 10 10", 44}, {"IORF(97) 0 Last", 44}});

    LineConverter cs(kSeries3);
    // Channels 41 to 43 are three words: 41 * 16 = 656 is 290 in hexadecimal, and the length is 48
    // bits.
    cs.Converts({
        {"@IORF(097) 41 43", "RFSP Y290 K48", 3, 1021},
        {"FOR(512) &10",     "FOR K10",       2},
        {"FOR(512) W1",      "FOR K4M16",     2},
    });
    cs.Refuses({{"IORF(097) 0 1000", 44}, {"FOR(512) A1", 60}, {"FOR(512) *D0", 60}});
    // Refreshing ends at the target's last output, and never before it starts.
    cs.Converts({{"IORF(097) 511 511", "RFS Y1FF0 K16", 3, 1021}});
    cs.Refuses({{"IORF(097) 511 512", 60}, {"IORF(097) 43 41", 60}});
    LineConverter(kSeries3, "JB6R").Refuses({{"IORF(097) 999 999", 60}});
    c.Refuses({{"IORF(97) 1 0", 60}});
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

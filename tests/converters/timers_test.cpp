/*
 * Checks what single timer and counter lines become: an accepted line is paired with its rows,
 * step count and, where given, result and code bytes, a refused one with its result. A counter or
 * totalizing timer is spread over two source lines: the load of its reset input carries the coil,
 * and its own line gives the reset. A converter's global state outlives a line, so marks set
 * beforehand can choose the device, and earlier conversions leave marks that the last test reads.
 */
#include "tests/converters/line_converter.h"

namespace zelvor::test {
namespace {

// clang-format off
TEST(Timers, OfTheCSeries) {
    LineConverter c(kSeries1);
    // A set value in a word is BCD, so BIN first puts it into a register of the timer's own, D7000
    // plus its number: timer 300 gets D7300. Word 10 starts at bit 10 * 16, hence K4L160.
    c.Converts({
        {"TIM 010 #0150",     "OUT T10 K150",                     4, 1000, "04 21 04 04 04 C2 0A 04 04 E8 96 04"},
        {"TIM 010 &32767",    "OUT T10 K32767",                   4, 1000},
        {"TIM 010 DM0100",    "OUT T10 D100",                     4, 1000},
        {"TIM 010 *DM0100",   "BIN D100 Z0 / OUT T10 D0Z0",       7, 1000},
        {"TIM 300 HR10",      "BIN K4L160 D7300 / OUT T300 D7300", 7, 1000},
        {"TIMH(15) 003 0",    "BIN K4X0 D7003 / OUTH T3 D7003",   7, 1002},
        {"TIM TIM003 #0010",  "OUT T3 K10",                       4, 1000},
    });
    // K ends at 32767, #00A0 has a digit that is not BCD, and the number must be a literal up to
    // 2047.
    c.Refuses({
        {"TIM 010 #40000", 60}, {"TIM 010 &32768", 60}, {"TIM 010 #00A0", 60}, {"TIM 010 AR1", 60},
        {"TIM 2048 #0010", 60}, {"TIM Delay #0010", 60},
    });
}

TEST(Timers, OfCsCj) {
    LineConverter cs(kSeries3);
    // TIM reads #0150 as the digits 150, TIMX as hexadecimal, 0x150 = 336. In the same way a word
    // goes through BIN for TIM but MOV for TIMX. The closing LD mark drops the MPS and MPP around
    // a pulsed reset, 7 steps becoming 5.
    cs.Converts({
        {"TIM 0010 #0150",        "OUT T10 K150",                      4, 1000},
        {"TIMX(550) 0010 #0150",  "OUT T10 K336",                      4, 1000},
        {"TIMHX(551) 0010 #0150", "OUTH T10 K336",                     4, 1002},
        {"TIMH(015) 0010 @E100",  "MOV R100 Z0 / OUTH T10 R0Z0",       7, 1002},
        {"TIM 0255 W1",           "BIN K4M16 D7255 / OUT T255 D7255",  7, 1000},
        {"TIMX(550) 0003 C0001",  "MOV C1 D7003 / OUT T3 D7003",       6, 1000},
        {"TIM 2047 #0010",        "OUT T2047 K10",                     4, 1000},
        {"TIM T0003 #0010",       "OUT T3 K10",                        4, 1000},
        {"TIMX(550) &3 &100",     "OUT T3 K100",                       4, 1000},
        {"TRSET(549) T0003",      "RST T3",                            4, 0, "04 24 04 04 04 C2 03 04"},
        {"@TRSET(549) 3",         "MPS / MEP / RST T3 / MPP",          7},
        {"@TRSET(549) 3 . LD",    "MEP / RST T3",                      5},
    });
    // Timer registers end at D7255 here, so timer 256 is refused with a word although TIM 2047
    // passes with a constant.
    cs.Refuses({{"TIM 0256 W1", 60}, {"TIMX(550) 0 #8000", 60}, {"@TRSET(549) 2048", 60}, {"TRSET(549) Delay", 60},
                {"TIMX(550) 0 +40000", 60}, {"TIMHX(551) 0 -1", 60}});
}

TEST(Counters, AreACoilAndAReset) {
    // The bar parts the coil from the load that follows it, and the steps count both: 4 + 1 = 5. A
    // coil that fails gives 62 and leaves the load intact.
    LineConverter(kSeries2).Converts({
        {"LD 0.01 CNT 005 #0100",    "OUT C5 K100 | LD X001",                     5},
        {"LD 0.01 CNT 300 10",       "BIN K4M160 D7300 / OUT C300 D7300 | LD X001", 8},
        {"LD 0.01 CNT CNT003 *DM9",  "BIN D9 Z0 / OUT C3 D0Z0 | LD X001",         8},
        {"LD 0.01 CNT 005 AR1",      R"(PSTOP "CNT 005 AR1" | LD X001)",          9, 62},
        {"CNT 005 #0100",            "RST C5",                                    4, 1001},
    });
    LineConverter cs(kSeries3);
    // Counter registers start at D7256, clear of the timers' registers: counter 5 gets D7261. A
    // PSTOP takes 2 steps and one for every two characters, so the 10 of "CNT 256 W1" make 7, and
    // the load makes 8.
    cs.Converts({
        {"LD 0.01 CNT 5 W1",          "BIN K4M16 D7261 / OUT C5 D7261 | LD X001",   8},
        {"LD 0.01 CNT 5 &16",         "BIN K16 D7261 / OUT C5 D7261 | LD X001",     8},
        {"LD 0.01 CNTX(546) 10 W5",   "MOV K4M80 D7266 / OUT C10 D7266 | LD X001",  7},
        {"LD 0.01 CNTX(546) 5 #0100", "OUT C5 K256 | LD X001",                      5},
        {"LD 0.01 CNTX(546) C0003 &100", "OUT C3 K100 | LD X001",                   5},
        {"LD 0.01 CNT 256 W1",        R"(PSTOP "CNT 256 W1" | LD X001)",            8,  62},
        {"LD 0.01 CNTX(546) 5 #8000", R"(PSTOP "CNTX(546) 5 #8000" | LD X001)",     12, 62},
        {"LD 0.01 CNTX(546) 5 +100",  "MOV K100 D7261 / OUT C5 D7261 | LD X001",    7},
        {"LD 0.01 CNTX(546) 5 -1",    R"(PSTOP "CNTX(546) 5 -1" | LD X001)",        10, 62},
        {"LD 0.01 CNT 5 E0_100",      R"(PSTOP "CNT 5 E0_100" | LD X001)",          9,  62},
        {"CNTX(546) C0003 &100",      "RST C3",                                     4,  1001},
    });
    cs.Refuses({{"CNT 1024 #0100", 60}, {"CNT Pieces #0100", 60}});
}

TEST(TotalizingTimers, AreRetentive) {
    LineConverter cs(kSeries3);
    // Must come before the conversions: TRSET and COLL name only a number, and this mark turns
    // their T7 into ST7.
    cs.global.RetentiveTimerMarks.set(7);
    cs.Converts({
        {"LD 0.01 TTIM(087) 7 #1000",    "OUT ST7 K1000 | LD X001",                   5},
        {"LD 0.01 TTIM(087) T0007 W1",   "BIN K4M16 D7007 / OUT ST7 D7007 | LD X001", 8},
        {"LD 0.01 TTIMX(555) 7 W1",      "MOV K4M16 D7007 / OUT ST7 D7007 | LD X001", 7},
        {"LD 0.01 TTIMX(555) 7 #1000",   "OUT ST7 K4096 | LD X001",                   5},
        {"LD 0.01 TTIMX(555) 7 &32768",  R"(PSTOP "TTIMX(555) 7 &32768" | LD X001)",  13, 62},
        {"LD 0.01 TTIMX(555) 7 +32768",  R"(PSTOP "TTIMX(555) 7 +32768" | LD X001)",  13, 62},
        {"LD 0.01 TTIM(087) 7 #32767",   "OUT ST7 K32767 | LD X001",                  5},
        {"LD 0.01 TTIM(087) 7 #40000",   R"(PSTOP "TTIM(087) 7 #40000" | LD X001)",   12, 62},
        {"TTIM(087) 7 #1000",            "RST ST7",                                   4, 0, "04 24 04 04 04 C8 07 04"},
        {"TTIMX(555) 7 #1000",           "RST ST7",                                   4},
        // The coil takes a set value in a word as binary, so the reset's line asks to check it, as TIM does.
        {"TTIM(087) 7 D100",             "RST ST7",                                   4, 1000},
        {"TTIM(087) 7 *D100",            "RST ST7",                                   4, 1000},
        {"TTIMX(555) 7 W1",              "RST ST7",                                   4, 1000},
        {"TTIM(087) 7 &100",             "RST ST7",                                   4, 1000},
        {"TTIMX(555) 7 &100",            "RST ST7",                                   4},
        {"TRSET(549) 7",                 "RST ST7",                                   4},
        {"COLL(081) T0007 D1 D2",        "MOV D1 Z3 / MOV ST7Z3 D2",                  5},
    });
    cs.Refuses({{"TTIM(087) 1024 #1000", 60}});
}

TEST(Timers, ASmallCpuHas512OfEachKind) {
    LineConverter small(kSeries3, kSmallCpu);
    // The failed coil leaves the one-step placeholder M5000 here, not a PSTOP with the text.
    small.Converts({
        {"TIM 511 #0010",         "OUT T511 K10",        4, 1000},
        {"LD 0.01 CNT 512 #0010", "OUT M5000 | LD X001", 2, 62},
    });
    small.Refuses({{"TIM 512 #0010", 60}, {"CNT 512 #0010", 60}, {"TTIM(087) 512 #0010", 60}, {"TRSET(549) 512", 60}});
}

TEST(Timers, RecordHowTheirNumbersAreUsed) {
    LineConverter c(kSeries1);
    // Two set values are too large on purpose of the check below: number 11 is still marked as a
    // timer, while 12 stays unused.
    for (auto line : {"TIM 10 #1", "TIM 11 #40000", "TIMH(15) 12 #40000", "LD 0.01 CNT 20 #1", "CNT 21 #1"}) {
        c.Convert(line);
    }
    using enum TimerUse;
    for (auto [number, use] : {std::pair{10, Timer}, {11, Timer}, {12, Unused}, {20, Counter}, {21, Counter}}) {
        EXPECT_EQ(c.global.TimerUseMarks[number], use) << number;
    }
    // The ranges are narrower than the marks: 11 was refused and 21 had only its reset line, so
    // neither counts.
    EXPECT_EQ(c.global.UsedRange(Device::T), (DeviceRange{10, 10}));
    EXPECT_EQ(c.global.UsedRange(Device::C), (DeviceRange{20, 20}));
}
// clang-format on

}  // namespace
}  // namespace zelvor::test

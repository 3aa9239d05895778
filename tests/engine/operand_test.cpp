/*
 * Checks how the text of an operand is read. ParseOperand splits it according to the series and
 * keeps several readings of one constant side by side: its bits, its digits as decimal, a real and
 * an instruction number. Other functions then pick or derive what a caller needs, and an empty
 * optional stands for a reading that the text does not allow.
 */
#include "engine/operand.h"

#include <gtest/gtest.h>

#include <bit>

namespace zelvor {
namespace {

using Number = std::optional<int>;
constexpr Number kNone;

Operand CsCj(std::string_view text) { return ParseOperand(text, Series::CsCj); }

TEST(Operand, PlainNumbersAreDecimal) {
    const struct {
        const char* text;
        Number c_series, cs_cj;
    } cases[] = {
        {"010", 10, 10},        {"#0015", 15, 15},       {"&100", kNone, 100},    {"AR05", 5, kNone},
        {"DM0100", 100, kNone}, {"EM5", kNone, kNone},   {"E5", kNone, 5},        {"A7", kNone, 7},
        {"*DM1", kNone, kNone}, {"@D1", kNone, kNone},   {"#FF", kNone, kNone},   {"+1", kNone, kNone},
        {"1.05", kNone, kNone}, {"65535", 65535, 65535}, {"65536", kNone, kNone},
    };
    // The same text is parsed and asked once for each series, since the prefixes differ: & and E
    // count for CS and CJ, AR and DM for C. Leading zeros do not mean octal, "#0015" gives 15 here
    // and not 21, and 65535 is the highest number.
    for (const auto& c : cases) {
        EXPECT_EQ(GetOperandNumber(ParseOperand(c.text, Series::C), Series::C), c.c_series) << c.text;
        EXPECT_EQ(GetOperandNumber(CsCj(c.text), Series::CsCj), c.cs_cj) << c.text;
    }
}

TEST(Operand, ADesignatorIsReadWhole) {
    const std::pair<const char*, Number> cases[] = {{"#0010", 16},   {"#0310", 0x310}, {"&5", 5},   {"&300", 300},
                                                    {"D100", kNone}, {"+5", kNone},    {"#", kNone}};
    // Unlike the plain number above, # is read as hexadecimal here, so "#0010" gives 16. A sign or
    // a lone # gives nothing.
    for (const auto& [text, number] : cases) EXPECT_EQ(ParseConstantOperand(CsCj(text)), number) << text;
}

TEST(Operand, AConstantKeepsItsBitsAndKnowsWhetherAWordHoldsThem) {
    const struct {
        const char* text;
        Number bits;
        bool fits_word;
    } cases[] = {
        {"&65535", 65535, true},       {"&65536", 65536, false},      {"#FFFF", 0xFFFF, true},
        {"#10000", 0x10000, false},    {"+65535", 65535, true},       {"+65536", 65536, false},
        {"-32768", -32768, true},      {"-32769", -32769, false},     {"-1", -1, true},
        {"&4294967295", -1, false},    {"#FFFFFFFF", -1, false},      {"-2147483648", INT32_MIN, false},
        {"&4294967296", kNone, false}, {"-2147483649", kNone, false}, {"+1.5", kNone, false},
    };
    // The bits are a signed 32-bit number, so "&4294967295" wraps to -1 just as "-1" does. Only
    // fits_word tells them apart, so it must be judged from the value before it wraps. A word
    // takes -32768 to 65535.
    for (const auto& c : cases) {
        EXPECT_EQ(CsCj(c.text).number, c.bits) << c.text;
        EXPECT_EQ(CsCj(c.text).fits_word, c.fits_word) << c.text;
    }
}

TEST(Operand, AnUnsignedConstantKnowsItsDigitsReadAsDecimal) {
    using Digits = std::optional<uint32_t>;
    const std::pair<const char*, Digits> cases[] = {
        {"#0100", 100},
        {"#9999", 9999},
        {"#00FF", std::nullopt},
        {"&100", 100},
        {"#4294967295", 4294967295U},
        {"#4294967296", std::nullopt},
        {"+100", std::nullopt},
        {"D100", std::nullopt},
    };
    // The decimal reading stands beside the number: "#0100" has the bits 0x100 but the digits 100.
    // A hexadecimal letter, a sign or a value past 32 bits leaves it empty, in either series.
    for (const auto& [text, digits] : cases) {
        EXPECT_EQ(CsCj(text).bcd, digits) << text;
        EXPECT_EQ(ParseOperand(text, Series::C).bcd, digits) << text;
    }
}

// Digits alone read as the whole number that they give, anything else as a decimal real, and "#" as the bits of one.
TEST(Operand, AConstantKnowsItsRealAndItsInstructionNumber) {
    using Real = std::optional<float>;
    const struct {
        const char* text;
        Series series;
        Real real;
        Number instruction_number;
    } cases[] = {
        {"&30", Series::CsCj, 30.0F, 30},
        {"+30", Series::CsCj, 30.0F, kNone},
        {"-7", Series::CsCj, -7.0F, kNone},
        {"&0100", Series::C, 100.0F, 100},
        {"&4294967295", Series::CsCj, 4294967296.0F, kNone},    // the nearest single-precision number
        {"&99999999999", Series::CsCj, 99999997952.0F, kNone},  // past 32 bits: read as a real alone
        {"&1.5", Series::CsCj, 1.5F, kNone},
        {"+2.5E3", Series::CsCj, 2500.0F, kNone},
        {"-0.25", Series::CsCj, -0.25F, kNone},
        {"&1.5.0", Series::CsCj, std::nullopt, kNone},
        {"+-5", Series::CsCj, std::nullopt, kNone},
        {"#3F800000", Series::CsCj, 1.0F, kNone},
        {"#0100", Series::CsCj, std::bit_cast<float>(0x100), 0x100},
        {"#0100", Series::C, std::bit_cast<float>(0x100), 100},
        {"#00FF", Series::C, std::bit_cast<float>(0xFF), kNone},
        {"#7F800000", Series::CsCj, std::nullopt, kNone},  // infinity
    };
    // The reals are compared exactly, with no tolerance. "#0100" has the same real in both series,
    // but its instruction number is 0x100 for CS and CJ and 100 for C. A sign rules out an
    // instruction number, and so does a fraction.
    for (const auto& c : cases) {
        const Operand constant = ParseOperand(c.text, c.series);
        EXPECT_EQ(constant.real, c.real) << c.text;
        EXPECT_EQ(constant.instruction_number, c.instruction_number) << c.text;
        // Read from the digits already read, as the reading of the text alone gives it.
        EXPECT_EQ(constant.instruction_number, ParseInstructionNumber(c.text, c.series)) << c.text;
    }
}

// The next word keeps its area and adds the offset to its number. Constants, indirect addresses,
// single bits and the areas A and DR give no number, so a caller must test for one before using
// the result.
TEST(Operand, OnlyADirectWordHasANextWord) {
    for (const char* text : {"0100", "W100", "H100", "T100", "C100", "D100", "E100"}) {
        const Operand next = OffsetSourceAddress(CsCj(text), 1);
        EXPECT_EQ(next.area, CsCj(text).area) << text;
        EXPECT_EQ(next.number, 101) << text;
    }
    for (const char* text : {"#0010", "A261", "*D100", "@E100", "D100.01", "DR1"}) {
        EXPECT_FALSE(OffsetSourceAddress(CsCj(text), 1).number) << text;
    }
}

}  // namespace
}  // namespace zelvor

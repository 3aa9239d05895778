/*
 * Checks the three texts made from a float: plain decimal, exponent marked by its sign alone, and
 * exponent with the letter E. All three round to seven significant digits, as 16777216 shows by
 * becoming 16777220. The decimal form can be refused, while the two exponent forms always give a
 * text for the values here.
 */
#include "engine/real_text.h"

#include <gtest/gtest.h>

namespace zelvor {
namespace {

TEST(RealText, KeepsSevenDigitsInEachForm) {
    const struct {
        float value;
        const char *decimal, *in_cell, *with_letter;
    } cases[] = {
        {0.0F, "0", "0.0", "0.0"},
        {-0.0F, "none", "0.0", "0.0"},
        {-1.0F, "-1", "-1.0", "-1.0"},
        {-1.234567F, "-1.234567", "-1.234567", "-1.234567"},
        {100.0F, "100", "1.0+2", "1.0E+2"},
        {123456.7F, "123456.7", "1.234567+5", "1.234567E+5"},
        {1234560.0F, "1234560", "1.23456+6", "1.23456E+6"},
        {16777216.0F, "16777220", "1.677722+7", "1.677722E+7"},
        {9.5E11F, "950000000000", "9.5+11", "9.5E+11"},
        {1.0E12F, "none", "1.0+12", "1.0E+12"},  // the float is 999999995904, which rounds up
        {0.25F, "0.25", "2.5-1", "2.5E-1"},
        {-0.0125F, "-0.0125", "-1.25-2", "-1.25E-2"},
        {0.0001234567F, "0.0001234567", "1.234567-4", "1.234567E-4"},
        // Ten decimals at most: a value whose digits go further has only the exponent form.
        {0.00001234567F, "none", "1.234567-5", "1.234567E-5"},
        {0.000001234567F, "none", "1.234567-6", "1.234567E-6"},
        {1.49E-10F, "none", "1.49-10", "1.49E-10"},
        {9.5E-10F, "none", "9.5-10", "9.5E-10"},
        {1.25E-8F, "0.0000000125", "1.25-8", "1.25E-8"},
        {-1.234E-7F, "-0.0000001234", "-1.234-7", "-1.234E-7"},
        {-2.0E-6F, "-0.000002", "-2.0-6", "-2.0E-6"},
        {1.0E-10F, "0.0000000001", "1.0-10", "1.0E-10"},
        {9.0E-11F, "none", "9.0-11", "9.0E-11"},
    };
    for (const auto& c : cases) {
        // The word none stands for an empty result. 1.25E-8 needs exactly ten decimals and passes,
        // while 9.5E-10 would need eleven. Negative zero has no decimal form either, yet its
        // exponent forms drop the sign.
        EXPECT_EQ(FormatFloatDecimal(c.value).value_or("none"), c.decimal);
        EXPECT_EQ(FormatFloatExp(c.value), c.in_cell);
        EXPECT_EQ(FormatFloatExpE(c.value), c.with_letter);
    }
}

}  // namespace
}  // namespace zelvor

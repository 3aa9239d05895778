/*
 * Splits a float into a sign, seven rounded digits and a decimal exponent, then lays the digits
 * out with or without an exponent. The decimal form gives nothing where it cannot hold the value.
 * PrintedValue parses the text made here, so a stored value and its printed text agree.
 */
#include "engine/real_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zelvor {
namespace {

constexpr int kSignificantDigits = 7;

// -1500 is {"-", "1500000", 3}.
struct Scientific {
    std::string sign;
    std::string digits;
    int exponent;

    // -0 is not below 0, so it gets no sign and the exponent forms print it as 0.0.
    explicit Scientific(float value) : sign(value < 0 ? "-" : "") {
        const std::string text = fmt::format("{:.6E}", std::fabs(double{value}));
        digits = text.front() + text.substr(2, kSignificantDigits - 1);
        exponent = std::stoi(text.substr(text.find('E') + 1));
    }
};

// 12.000 gives 12, or 12.0 with `keep_one_zero`.
std::string TrimDecimalZeros(std::string text, bool keep_one_zero) {
    if (text.find('.') == std::string::npos) return text;
    // The search stops at the point at the latest, so zeros of the whole part stay.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() != '.') return text;
    return keep_one_zero ? text + '0' : text.substr(0, text.size() - 1);
}

std::string FormatExponent(float value, std::string_view letter) {
    auto [sign, digits, exponent] = Scientific(value);
    const std::string mantissa = sign + TrimDecimalZeros(digits.insert(1, "."), true);
    return exponent == 0 ? mantissa : fmt::format("{}{}{:+}", mantissa, letter, exponent);
}

}  // namespace

std::string FormatFloatExp(float value) { return FormatExponent(value, ""); }
std::string FormatFloatExpE(float value) { return FormatExponent(value, "E"); }

std::optional<std::string> FormatFloatDecimal(float value) {
    auto [sign, digits, exponent] = Scientific(value);
    if ((value == 0 && std::signbit(value)) || exponent > 11 || exponent < -10) return std::nullopt;
    if (exponent < -4) {
        // Ten decimals hold the digits down to the tenth: 1.234567E-6 needs twelve, and takes the exponent form.
        constexpr int kDecimals = 10;
        const int digits_needed = static_cast<int>(digits.find_last_not_of('0')) + 1;
        if (-exponent + digits_needed - 1 > kDecimals) return std::nullopt;
        return TrimDecimalZeros(fmt::format("{:.{}f}", double{value}, kDecimals), false);
    }
    // 0.015 has the exponent -2: 1500000 becomes 001500000, and a point after the first digit
    // gives 0.015.
    if (exponent < 0) digits.insert(0, -exponent, '0');
    const std::size_t whole_digits = std::max(exponent, 0) + 1;
    // Taking the larger size pads 1E+11 to twelve digits and never cuts the seven of 1.5.
    digits.resize(std::max(digits.size(), whole_digits), '0');
    return sign + TrimDecimalZeros(digits.insert(whole_digits, "."), false);
}

// Without `exponent_form`, a value that has no decimal text makes value() throw. The E is needed
// here: from_chars would read 1.5+3 as 1.5.
float PrintedValue(float value, bool exponent_form) {
    const std::string text = exponent_form ? FormatFloatExpE(value) : FormatFloatDecimal(value).value();
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace zelvor

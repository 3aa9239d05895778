// The texts of real constants, to seven significant digits. The program stores the value that the text reads back as.
#pragma once

#include <optional>
#include <string>

namespace zelvor {

// 1500 is "1.5+3" in a CSV cell and "1.5E+3" for reading back; 1 is "1.0" in both.
[[nodiscard]] std::string FormatFloatExp(float value);
[[nodiscard]] std::string FormatFloatExpE(float value);

// 1500 is "1500" and 2.0E-6 "0.000002". There is none for -0, for an exponent outside -10 to 11, nor where ten
// decimals would drop a digit of the seven (1.234567E-6).
[[nodiscard]] std::optional<std::string> FormatFloatDecimal(float value);

// What the text of a real constant reads back as, in the form that has one: 1.23456789 gives 1.234568.
[[nodiscard]] float PrintedValue(float value, bool exponent_form);

}  // namespace zelvor

// Target instructions as read back from either output, and their short written form:
//
//     BIN D100 Z1 / MOV H10 D0Z1 / PSTOP "SFT(10) IN"
//
// Free of any test framework.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zelvor::test {

struct Listed {
    std::string name;  // of a label: its pointer
    std::vector<std::string> operands;
    int steps = 0;  // known to the code only
};

using Listing = std::vector<Listed>;

inline std::string ToText(const Listing& listing) {
    std::string text;
    for (const Listed& line : listing) {
        text += (text.empty() ? "" : " / ") + line.name;
        for (const std::string& operand : line.operands) text += ' ' + operand;
    }
    return text;
}

inline int CountSteps(const Listing& listing) {
    int steps = 0;
    for (const Listed& line : listing) steps += line.steps;
    return steps;
}

// Every PSTOP, and every instruction on the error substitute, which is given as "M5000".
inline int CountPlaceholders(const Listing& listing, std::string_view error_substitute = {}) {
    return static_cast<int>(std::ranges::count_if(listing, [&](const Listed& line) {
        return line.name == "PSTOP" || std::ranges::count(line.operands, error_substitute);
    }));
}

// An operand in the one spelling that the decoder has for it: X01F is X1F, and E1.5+3 is E1500.
inline std::string PlainSpelling(std::string operand) {
    if (operand.starts_with('E')) {
        const std::size_t exponent = operand.find_last_of("+-");
        if (exponent != operand.npos && exponent > 1 && operand[exponent - 1] != 'e') operand.insert(exponent, "e");
        return fmt::format("E{}", std::strtof(operand.c_str() + 1, nullptr));
    }
    const std::size_t digits = operand.starts_with("DX") || operand.starts_with("DY") ? 2 : 1;
    if (operand.find_first_of("XYB") != digits - 1) return operand;
    while (operand.size() > digits + 1 && operand[digits] == '0') operand.erase(digits, 1);
    return operand;
}

// The decoder spells the constants of a 32-bit operation k and h; a CSV cell does not show the width.
inline std::string WithoutWidth(std::string operand) {
    if (operand.starts_with('k') || operand.starts_with('h')) operand[0] = static_cast<char>(std::toupper(operand[0]));
    return operand;
}

inline Listing Respelled(Listing listing, std::string (*respell)(std::string)) {
    for (Listed& line : listing) std::ranges::transform(line.operands, line.operands.begin(), respell);
    return listing;
}

// The same text for code and rows that hold the same instructions and operands.
inline std::string Meaning(const Listing& listing) {
    return ToText(Respelled(Respelled(listing, WithoutWidth), PlainSpelling));
}

}  // namespace zelvor::test

// Converts source lines one at a time, and compares both outputs with a listing.
#pragma once

#include <gtest/gtest.h>

#include "engine/conversion_engine.h"
#include "tests/support/listing.h"

namespace zelvor::test {

inline constexpr std::string_view kSeries1 = "C200H";
inline constexpr std::string_view kSeries2 = "C200HX";
inline constexpr std::string_view kSeries3 = "CJ2M";
inline constexpr std::string_view kSmallCpu = "JA1";

// In a line, "." is an empty element, "numbered" the mark of a numbered jump and "nested" that of a nested IL. In a
// listing, "|" ends the pending half, and the constants of a 32-bit operation are spelled k and h.
struct Case {
    std::string_view line;
    std::string_view listing;  // the rows as they are spelled, and what the code must decode to
    int steps;
    Result result = kConverted;
    std::string_view bytes;  // given once for each layout of items
    std::string_view warnings;  // beside the result, each its number and text:  "1050 フラグ代替デバイスM5001 / 1058"
};

// A line that leaves nothing but its placeholder.
struct Refusal {
    std::string_view line;
    Result error;
};

// A line of which the two outputs hold different things.
struct Difference {
    std::string_view line;
    std::string_view code;
    std::string_view rows;
    Result result;
};

// Channel 0 is an input and channel 1 an output; the others are internal relays, or on CS/CJ outputs. The parameters
// are the defaults: errors M5000, flags M5001, MC contacts M5100, set values D7000, temporary words D7512 or D9000.
class LineConverter {
public:
    explicit LineConverter(std::string_view source_model, std::string_view target_cpu = "JB3(R)");

    // Puts a unit in a slot of the CPU rack.
    void PlaceUnit(int slot, uint8_t unit_code);
    const Conversion& Convert(std::string_view line);

    void Converts(std::initializer_list<Case> cases);
    void Refuses(std::initializer_list<Refusal> refusals);
    void Differs(std::initializer_list<Difference> differences);

    CGlobalData global;

private:
    Texts texts_;
    CCtoJConv engine_;
};

// What an output holds; one that cannot be read gives the instruction "(malformed)".
[[nodiscard]] Listing CodeOf(const Output& output);
[[nodiscard]] Listing RowsOf(const Output& output);

}  // namespace zelvor::test

// Most source instructions become one target instruction. Such a converter is a row of data:
//
//     Frame{MUL, {W1, W2, D3}}      * a b c  ->  (the pointers of indirect operands)  * word-a word-b double-word-c
#pragma once

#include <array>

#include "engine/writer.h"

namespace zelvor {

// A result, where need be with another number for the CSV.
struct Results {
    constexpr Results(Result both = kConverted) : code(both), csv(both) {}
    constexpr Results(Result of_code, Result of_csv) : code(of_code), csv(of_csv) {}

    [[nodiscard]] Result For(const Writer& w) const { return w.reported(code, csv); }

    Result code;
    Result csv;
};

// A target operand: the source operand at a position in one of its forms, or a constant.
struct Slot {
    // A word among reals holds none (the integer of FIX, the control words and text of FSTR), but a constant there is
    // a real all the same.
    enum Kind { Unused, Word, DoubleWord, QuadWord, Quotient, Real, WordAmongReals, Constant, DoubleConstant };

    Kind kind = Unused;
    int value = 0;
};

inline constexpr Slot W1{Slot::Word, 1}, W2{Slot::Word, 2}, W3{Slot::Word, 3};
inline constexpr Slot D1{Slot::DoubleWord, 1}, D2{Slot::DoubleWord, 2}, D3{Slot::DoubleWord, 3};
inline constexpr Slot Q3{Slot::QuadWord, 3}, QR3{Slot::Quotient, 3};  // a product; a quotient and its remainder
inline constexpr Slot E1{Slot::Real, 1}, E2{Slot::Real, 2}, E3{Slot::Real, 3};
inline constexpr Slot EW2{Slot::WordAmongReals, 2}, EW3{Slot::WordAmongReals, 3};
inline constexpr Slot K1{Slot::Constant, 1}, DK1{Slot::DoubleConstant, 1};

// Whether the operand at `position` names sixteen bit devices. CS/CJ has no L area: such an operand is refused by its
// form, as one of no area is.
[[nodiscard]] bool IsChannelOperand(const Writer& w, int position);

// What an instruction is refused for before anything is written.
struct Checks {
    std::array<int, 3> no_channel_at{};  // positions that hold a real or a string, which bit devices cannot
    Results channel_error;
    Result small_cpu_error = kConverted;  // of an instruction that the small CPUs lack

    // The error, or kConverted.
    [[nodiscard]] Result Run(const Writer& w) const;
};

struct Frame {
    TargetInstruction instruction;
    std::array<Slot, 4> slots;
    Results result;
    Checks checks;

    Result operator()(Writer& w) const;
};

}  // namespace zelvor

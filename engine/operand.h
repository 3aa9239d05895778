// A source operand, read once from its text. Both notations come to the same values:
//
//     C series   12.05   HR10   LR3   AR1   TIM005   CNT005   DM0100   *DM0100          EM5   #00FF   &100
//     CS/CJ      12.05   H10    W3    A1    T0005    C0005    D100     *D100   @D100    E5    #00FF   &100   -5   CF113
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/global_data.h"
#include "platform/cp932.h"

namespace zelvor {

enum class Area : uint8_t {
    Unknown,
    Channel,
    Work,
    Holding,
    Link,
    Auxiliary,
    Timer,
    Counter,
    Data,
    Extended,
    ConditionFlag,
    Hexadecimal,  // #
    Decimal,      // &
    Signed,       // + or -
};

enum class Indirection : uint8_t { None, Bcd, Binary };

// The prefix alone decides the area, so `DR1` is Data without a number, and nothing will accept it.
struct Operand {
    std::string_view text;
    Area area = Area::Unknown;
    Indirection indirection = Indirection::None;
    std::optional<int32_t> number;  // the word, or the 32 bits of an integer constant
    std::optional<int> bit;
    bool fits_word = false;  // an integer constant whose value one word holds: -32768 to 65535
    // The digits of a "#" or "&" constant read as decimal, as BCD reads them: #0100 is 100. None where one is no
    // decimal digit, #00FF, or where the value passes 32 bits.
    std::optional<uint32_t> bcd;
    // A constant read as a real, if it is a finite one: +1.5, -2.5E3, &1.5, or the bits of #3F800000.
    std::optional<float> real;
    // The operand read as a timer, counter, subroutine, jump or nesting number (see ParseInstructionNumber).
    std::optional<int> instruction_number;

    [[nodiscard]] bool Is(std::same_as<Area> auto... areas) const { return ((area == areas) || ...); }
    [[nodiscard]] bool IsConstant() const { return Is(Area::Hexadecimal, Area::Decimal, Area::Signed); }
    [[nodiscard]] bool IsUnsignedConstant() const { return Is(Area::Hexadecimal, Area::Decimal); }
    [[nodiscard]] bool IsIndirect() const { return indirection != Indirection::None; }
    [[nodiscard]] bool IsMemory() const { return Is(Area::Data, Area::Extended); }
    // Becomes a word device of the target ...
    [[nodiscard]] bool IsWordArea() const { return IsMemory() || Is(Area::Timer, Area::Counter); }
    // ... or sixteen of its bit devices.
    [[nodiscard]] bool IsChannelArea() const {
        return Is(Area::Channel, Area::Work, Area::Holding, Area::Link, Area::Auxiliary);
    }
    // Names a whole word or an integer.
    [[nodiscard]] bool IsWhole() const { return number && !bit; }
};

[[nodiscard]] Operand ParseOperand(std::string_view text, Series series);
// An address as a user or a symbol table may write it, which is read more freely than an operand of the program: an
// area without a word number is its word 0 (HR is HR0, H.05 is H0.05), and a condition flag is named by the digits
// that lead its number (CF004.0 is CF004).
[[nodiscard]] Operand ParseAddress(std::string_view text, Series series);

// A timer, counter, subroutine, jump or nesting number, bare or as a symbol's address gives it: 0003, T0003, CNT003,
// &3, #3. A "#" number is hexadecimal on CS/CJ and BCD on the C series.
[[nodiscard]] std::optional<int> ParseInstructionNumber(std::string_view text, Series series);

// The digits behind the prefix of a direct word or a constant, always read as decimal. The C series takes neither an
// EM word nor "&" here.
[[nodiscard]] std::optional<int> GetOperandNumber(const Operand& operand, Series series);

// A bit number or offset: "#" hexadecimal or "&" decimal, whole, so that &260 is no bit 4.
[[nodiscard]] std::optional<int> ParseConstantOperand(const Operand& operand);

// The word that lies `offset` words behind a direct one.
[[nodiscard]] Operand OffsetSourceAddress(Operand operand, int offset);

// The bytes that HasUnsupportedOperandSyntax looks for.
inline constexpr auto kUnsupportedSyntaxBytes = [] {
    std::array<bool, 256> bytes{};
    for (const char c : std::string_view("[_,")) bytes[static_cast<uint8_t>(c)] = true;
    return bytes;
}();

// Index registers, banks and arrays of CS/CJ: DR0,IR0  E0_100  Table[2]. Only characters count: the second byte
// of ダ is that of "_".
[[nodiscard]] constexpr bool HasUnsupportedOperandSyntax(std::string_view text) {
    // Most operands hold none of these bytes, and need not be read a character at a time. Every operand of every
    // line is looked at, so each byte is looked up in a table rather than compared three times.
    if (std::ranges::none_of(text, [](char c) { return kUnsupportedSyntaxBytes[static_cast<uint8_t>(c)]; })) {
        return false;
    }
    for (std::size_t at = 0; at < text.size(); at += cp932::CharLength(text, at)) {
        if (text[at] == '[' || text[at] == '_' || text[at] == ',') return true;
    }
    return false;
}

// The value of a text that is nothing but digits and fits 32 bits. The base is 10 or 16; a hexadecimal digit may be
// written in either case. Every operand passes here, so it is written out for the two bases that it takes, where the
// compiler can make one loop of each.
[[nodiscard]] constexpr std::optional<uint32_t> ParseDigits(std::string_view digits, int base = 10) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : digits) {
        auto digit = static_cast<unsigned>(c - '0');
        if (digit > 9 && base == 16) {
            const auto letter = static_cast<unsigned>((c | 0x20) - 'a');  // either case
            digit = letter < 6 ? letter + 10 : base;
        }
        if (digit >= static_cast<unsigned>(base)) return std::nullopt;
        value = value * base + digit;
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<uint32_t>(value);
}

}  // namespace zelvor

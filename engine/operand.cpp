#include "engine/operand.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <span>

namespace zelvor {
namespace {

struct Prefix {
    std::string_view text;
    Area area;
    Indirection indirection = Indirection::None;
};

constexpr Prefix kCSeriesPrefixes[] = {
    {"DM", Area::Data},
    {"HR", Area::Holding},
    {"LR", Area::Link},
    {"AR", Area::Auxiliary},
    {"TIM", Area::Timer},
    {"CNT", Area::Counter},
    {"EM", Area::Extended},
    {"*DM", Area::Data, Indirection::Bcd},
    {"*EM", Area::Extended, Indirection::Bcd},
    {"#", Area::Hexadecimal},
    {"&", Area::Decimal},
};

constexpr Prefix kCsCjPrefixes[] = {
    {"D", Area::Data},
    {"W", Area::Work},
    {"H", Area::Holding},
    {"L", Area::Link},
    {"A", Area::Auxiliary},
    {"T", Area::Timer},
    {"CF", Area::ConditionFlag},
    {"C", Area::Counter},
    {"E", Area::Extended},
    {"*D", Area::Data, Indirection::Bcd},
    {"@D", Area::Data, Indirection::Binary},
    {"*E", Area::Extended, Indirection::Bcd},
    {"@E", Area::Extended, Indirection::Binary},
    {"#", Area::Hexadecimal},
    {"&", Area::Decimal},
    {"+", Area::Signed},
    {"-", Area::Signed},
};

// No source area is larger, and target bit numbers made from it stay far inside 32 bits.
constexpr uint32_t kMaxWordNumber = 0xFFFF;

Prefix FindPrefix(std::string_view text, Series series) {
    if (text.empty()) return {};
    if (text.front() >= '0' && text.front() <= '9') return {"", Area::Channel};
    using Prefixes = std::span<const Prefix>;
    for (const Prefix& prefix : series == Series::CsCj ? Prefixes(kCsCjPrefixes) : Prefixes(kCSeriesPrefixes)) {
        if (text.front() != prefix.text.front()) continue;
        if (prefix.text.size() == 1 || text.starts_with(prefix.text)) return prefix;
    }
    return {};
}

std::optional<int> AsWordNumber(std::optional<uint32_t> number) {
    if (!number || *number > kMaxWordNumber) return std::nullopt;
    return *number;
}

// Called for the word and the bit of nearly every operand. Inlined, each call's loop knows its base.
[[gnu::always_inline]] inline std::optional<int> ParseWordNumber(std::string_view digits, int base = 10) {
    return AsWordNumber(ParseDigits(digits, base));
}

// Reads "word" or "word.bit". An address may leave the word out, for word 0.
void SplitChannelBit(std::string_view text, Operand& operand, bool is_address = false) {
    // An operand is a few bytes long, too short for the call of memchr that find() makes to pay.
    const auto point = std::ranges::find(text, '.');
    if (point != text.end()) {
        operand.bit = ParseWordNumber(std::string_view(point + 1, text.end()));
        if (!operand.bit || *operand.bit >= kBitsPerWord) return;
    }
    const std::string_view word(text.begin(), point);
    operand.number = is_address && word.empty() ? 0 : ParseWordNumber(word);
}

// The number that the leading digits form, 0 when there are none.
int LeadingValue(std::string_view text) {
    uint32_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return static_cast<int>(error == std::errc::result_out_of_range ? kMaxWordNumber : std::min(value, kMaxWordNumber));
}

// +1.5, -2.5E3 or &1.5. Digits alone, which most constants are, read as the whole number that they already gave.
std::optional<float> DecimalReal(std::string_view text, std::optional<uint32_t> whole) {
    const std::string_view digits = text.substr(1);
    double value = whole.value_or(0);
    if (!whole) {
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc{} || stop != digits.data() + digits.size() || digits.starts_with('-')) {
            return std::nullopt;
        }
    }
    return static_cast<float>(text.starts_with('-') ? -value : value);
}

// "#" gives the bits of a single-precision number: #3F800000 is 1.
std::optional<float> ReadReal(const Operand& constant, std::optional<uint32_t> digits) {
    std::optional<float> real;
    if (!constant.Is(Area::Hexadecimal)) {
        real = DecimalReal(constant.text, digits);
    } else if (constant.number) {
        real = std::bit_cast<float>(*constant.number);
    }
    return real && std::isfinite(*real) ? real : std::nullopt;
}

// Each of the constant's readings from its digits, each digit read once for each base: "&" and the signed ones are
// decimal, which is also the reading of BCD, and "#" hexadecimal.
void ReadConstant(std::string_view digits_text, bool is_negative, Series series, Operand& constant) {
    const bool is_hexadecimal = constant.Is(Area::Hexadecimal);
    const auto digits = ParseDigits(digits_text, is_hexadecimal ? 16 : 10);
    // A constant keeps the bits of its value, and holds none that 32 bits cannot: from -2^31 to FFFFFFFF.
    const int64_t value = is_negative ? -int64_t{digits.value_or(0)} : digits.value_or(0);
    if (digits && value >= INT32_MIN) {
        constant.number = static_cast<int32_t>(value);
        constant.fits_word = value >= INT16_MIN && value <= UINT16_MAX;
    }
    if (constant.IsUnsignedConstant()) constant.bcd = is_hexadecimal ? ParseDigits(digits_text) : digits;
    constant.real = ReadReal(constant, digits);
    // As ParseInstructionNumber reads it: a "#" number is hexadecimal on CS/CJ and BCD on the C series. A signed
    // constant is none.
    if (constant.IsUnsignedConstant()) {
        constant.instruction_number = AsWordNumber(is_hexadecimal && series != Series::CsCj ? constant.bcd : digits);
    }
}

Operand Parse(std::string_view text, Series series, bool is_address) {
    const Prefix prefix = FindPrefix(text, series);
    Operand operand{text, prefix.area, prefix.indirection};
    const std::string_view rest = text.substr(prefix.text.size());
    if (operand.IsConstant()) {
        ReadConstant(rest, prefix.text == "-", series, operand);
        return operand;
    }
    if (is_address && operand.Is(Area::ConditionFlag)) {
        operand.number = LeadingValue(rest);
    } else if (!operand.Is(Area::Unknown)) {
        SplitChannelBit(rest, operand, is_address);
    }
    if (operand.Is(Area::Channel)) {
        // A channel's digits are the whole text, and have been read already.
        if (!operand.bit) operand.instruction_number = operand.number;
    } else if (text.starts_with('T') || text.starts_with('C')) {
        // Of the texts that no constant or channel begins, only those of timers and counters hold a number.
        operand.instruction_number = ParseInstructionNumber(text, series);
    }
    return operand;
}

}  // namespace

Operand ParseOperand(std::string_view text, Series series) { return Parse(text, series, false); }

Operand ParseAddress(std::string_view text, Series series) { return Parse(text, series, true); }

std::optional<int> ParseInstructionNumber(std::string_view text, Series series) {
    if (text.empty()) return std::nullopt;
    switch (text.front()) {
    case '#': return ParseWordNumber(text.substr(1), series == Series::CsCj ? 16 : 10);
    case 'T': return ParseWordNumber(text.substr(text.starts_with("TIM") ? 3 : 1));
    case 'C': return ParseWordNumber(text.substr(text.starts_with("CNT") ? 3 : 1));
    case '&': return ParseWordNumber(text.substr(1));
    default: return text.front() >= '0' && text.front() <= '9' ? ParseWordNumber(text) : std::nullopt;
    }
}

std::optional<int> GetOperandNumber(const Operand& operand, Series series) {
    if (operand.IsIndirect() || operand.Is(Area::Signed, Area::ConditionFlag)) return std::nullopt;
    if (series != Series::CsCj && operand.Is(Area::Extended, Area::Decimal)) return std::nullopt;
    if (operand.IsConstant()) {
        return operand.bcd && *operand.bcd <= kMaxWordNumber ? std::optional<int>(*operand.bcd) : std::nullopt;
    }
    return operand.IsWhole() ? operand.number : std::nullopt;
}

std::optional<int> ParseConstantOperand(const Operand& operand) {
    if (!operand.number || !operand.IsUnsignedConstant()) return std::nullopt;
    return *operand.number;
}

Operand OffsetSourceAddress(Operand operand, int offset) {
    if (!operand.IsWhole() || operand.IsIndirect() || operand.IsConstant() || operand.Is(Area::Auxiliary)) return {};
    *operand.number += offset;
    return operand;
}

}  // namespace zelvor

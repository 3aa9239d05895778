/*
 * Maps system relays and condition flags of the source to target devices through one table. Both
 * lookups scan it for an exact match of area, number and bit. One returns the device to write, the
 * other only tells which condition flag is meant, and so ignores rows that lead to an SM.
 */
#include "engine/special_relays.h"

#include <variant>

namespace zelvor {
namespace {

struct SpecialRelay {
    Area area;
    int number;
    // Empty for condition flags, which are named by number alone. An empty bit equals only another
    // empty one, so an operand of the Channel area without a bit matches no row.
    std::optional<int> bit;
    // A plain 0 is SM0, while Flag::Carry, also 0 underneath, is a substitute device. The variant
    // keeps the two apart.
    std::variant<int, Flag> target;  // the number of an SM, or a flag substitute
};

// Each source relay has one row, so the order of rows does not matter. Several may share a target:
// CF113 and 253.13 both give SM400.
constexpr SpecialRelay kSpecialRelays[] = {
    {Area::ConditionFlag, 113, {}, 400},  // always on
    {Area::ConditionFlag, 114, {}, 401},  // always off
    {Area::ConditionFlag, 100, {}, 410},  // 0.1 s clock
    {Area::ConditionFlag, 101, {}, 411},  // 0.2 s clock
    {Area::ConditionFlag, 102, {}, 412},  // 1 s clock
    {Area::ConditionFlag, 104, {}, 414},  // 1 min clock
    {Area::ConditionFlag, 0, {}, Flag::GreaterOrEqual},
    {Area::ConditionFlag, 1, {}, Flag::NotEqual},
    {Area::ConditionFlag, 2, {}, Flag::LessOrEqual},
    {Area::ConditionFlag, 3, {}, 0},  // instruction error
    {Area::ConditionFlag, 4, {}, Flag::Carry},
    {Area::ConditionFlag, 5, {}, Flag::Greater},
    {Area::ConditionFlag, 6, {}, Flag::Equal},
    {Area::ConditionFlag, 7, {}, Flag::Less},
    {Area::ConditionFlag, 8, {}, Flag::Negative},
    {Area::ConditionFlag, 9, {}, Flag::Overflow},
    {Area::ConditionFlag, 10, {}, Flag::Underflow},
    {Area::Auxiliary, 200, 11, 402},  // first cycle
    {Area::Auxiliary, 402, 4, 51},    // battery low
    {Area::Auxiliary, 402, 9, 61},    // I/O verification error
    {Area::Channel, 253, 8, 51},      // battery low
    {Area::Channel, 253, 10, 61},     // I/O verification error
    {Area::Channel, 253, 13, 400},    // always on
    {Area::Channel, 253, 14, 401},    // always off
    {Area::Channel, 253, 15, 402},    // first cycle
    {Area::Channel, 254, 2, Flag::Negative},
    {Area::Channel, 254, 4, Flag::Overflow},
    {Area::Channel, 254, 5, Flag::Underflow},
    {Area::Channel, 255, 0, 410},  // 0.1 s clock
    {Area::Channel, 255, 1, 411},  // 0.2 s clock
    {Area::Channel, 255, 2, 412},  // 1 s clock
    {Area::Channel, 255, 3, 0},    // instruction error
    {Area::Channel, 255, 4, Flag::Carry},
    {Area::Channel, 255, 5, Flag::Greater},
    {Area::Channel, 255, 6, Flag::Equal},
    {Area::Channel, 255, 7, Flag::Less},
};

}  // namespace

std::optional<Flag> ConditionFlagOf(const Operand& operand, bool cs_cj) {
    // The same flag sits in another area in each family, so 255.06 is no condition flag when
    // `cs_cj` is set.
    if (!operand.Is(cs_cj ? Area::ConditionFlag : Area::Channel)) return std::nullopt;
    for (const SpecialRelay& relay : kSpecialRelays) {
        if (relay.area != operand.area || relay.number != operand.number || relay.bit != operand.bit) continue;
        if (const Flag* flag = std::get_if<Flag>(&relay.target)) return *flag;
    }
    return std::nullopt;
}

MaybeOperand ResolveSpecialRelay(const Operand& operand, const ConversionParameters& params) {
    for (const SpecialRelay& relay : kSpecialRelays) {
        if (relay.area != operand.area || relay.number != operand.number || relay.bit != operand.bit) continue;
        // With the default setting M5001, Flag::Equal is at place 2 and gives M5003.
        if (const Flag* flag = std::get_if<Flag>(&relay.target)) return params.FlagDevice(*flag);
        return TargetOperand{Device::SM, std::get<int>(relay.target)};
    }
    return std::nullopt;
}

}  // namespace zelvor

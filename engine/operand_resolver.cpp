/*
 * Translates parsed source operands into target devices, giving an empty result for whatever has
 * no equivalent. DeviceOf maps an area and number, and Locate puts the rules for timers and for
 * CS/CJ in front of it. The public forms then add what their use needs, such as digits, extent or
 * an index, and pass the result through WithinLimit. Where several words are meant, IsRun and
 * Reaches also confirm that neighbours in the source stay neighbours in the target. The resolver
 * holds only references, so the global data and the channel map must outlive it.
 */
#include "engine/operand_resolver.h"

#include <algorithm>
#include <bit>

#include "engine/real_text.h"
#include "engine/special_relays.h"

namespace zelvor {
namespace {

constexpr int kLinkChannels = 200;
// Its flags (negative, overflow, underflow) are set by no converted instruction.
constexpr int kUnmaintainedFlagChannel = 254;
// A mixed unit of the C200H family has its outputs in bits 0 to 7 and its inputs in bits 8 to 15.
constexpr int kFirstInputBitOfMixedChannel = 8;

// The device number stays 0 because the index register supplies the whole address at run time. An
// area other than Data is taken to be extended memory, so callers pass only operands with an
// indirection.
TargetOperand Indirect(const Operand& operand, int index) {
    return {.device = operand.Is(Area::Data) ? Device::D : Device::R, .number = 0, .index = static_cast<int8_t>(index)};
}

// What LocateDevice gives, inlined into the resolver, which asks it for nearly every operand that a line writes.
[[gnu::always_inline]] inline MaybeOperand DeviceOf(const Operand& operand, const ChannelMap& channels) {
    if (!operand.number || operand.IsIndirect()) return std::nullopt;
    // A whole channel is located by its first bit: HR10 gives 10 * 16 + 0, which is L160, and
    // HR10.05 gives L165.
    const int bit = operand.bit.value_or(0);
    const auto bit_of = [bit](Device device, int word) { return TargetOperand{device, word * kBitsPerWord + bit}; };
    switch (operand.area) {
    case Area::Channel: {
        const Channel channel = channels[*operand.number];
        // The device is asked for by bit, since one channel of a mixed unit holds both outputs and
        // inputs.
        const auto device = channel.DeviceOf(bit);
        return device ? MaybeOperand(bit_of(*device, channel.number)) : std::nullopt;
    }
    case Area::Work: return bit_of(Device::M, *operand.number);
    case Area::Holding: return bit_of(Device::L, *operand.number);
    case Area::Link: return bit_of(Device::B, *operand.number);
    case Area::Timer: return TargetOperand{Device::T, *operand.number};
    case Area::Counter: return TargetOperand{Device::C, *operand.number};
    // A bit of a memory word does not enter the number here; Bit and BitOfWord store it separately
    // in the target.
    case Area::Data: return TargetOperand{Device::D, *operand.number};
    case Area::Extended: return TargetOperand{Device::R, *operand.number};
    default: return std::nullopt;
    }
}

}  // namespace

// Expects a channel that has a number of at least kFirstLinkChannel, and checks neither. Channel
// 1005 becomes link word 5, which DeviceOf then places at B80.
Operand AsLinkWord(Operand channel) {
    channel.area = Area::Link;
    *channel.number -= kFirstLinkChannel;
    return channel;
}

MaybeOperand LocateDevice(const Operand& operand, const ChannelMap& channels) { return DeviceOf(operand, channels); }

MaybeOperand OperandResolver::Locate(const Operand& operand) const {
    if (!operand.number) return std::nullopt;
    const int number = *operand.number;
    // This test must come before the lookup in RetentiveTimerMarks, which the number indexes. It
    // also refuses a timer or counter written with a bit, which DeviceOf would silently drop.
    if (operand.Is(Area::Timer, Area::Counter) && (operand.bit || number >= CGlobalData::kTimerNumbers)) {
        return std::nullopt;
    }
    if (!global_.IsCsCj()) return DeviceOf(operand, channels_);
    if (operand.Is(Area::Timer) && global_.RetentiveTimerMarks[number]) return TargetOperand{Device::ST, number};
    // Channels 1000 to 1199 of CS/CJ bypass the channel map and become B.
    if (operand.Is(Area::Channel) && number >= kFirstLinkChannel && number < kFirstLinkChannel + kLinkChannels) {
        return DeviceOf(AsLinkWord(operand), channels_);
    }
    // A directly written L word is refused on CS/CJ; IndexedWord avoids this by calling DeviceOf
    // itself.
    return operand.Is(Area::Link) ? std::nullopt : DeviceOf(operand, channels_);
}

MaybeOperand OperandResolver::WithinLimit(const MaybeOperand& target) const {
    // The last device is what gets checked: L160 with an extent of 32 asks for L191. An extent
    // below 1 counts as a single device, so a target whose extent was never set can be checked
    // too.
    if (target && !global_.CheckDeviceLimit(target->device, target->number + std::max(target->extent, 1) - 1)) {
        return std::nullopt;
    }
    return target;
}

bool OperandResolver::IsMixedChannel(const Operand& operand, int words) const {
    if (!operand.Is(Area::Channel) || !operand.number) return false;
    for (int channel = *operand.number; channel < *operand.number + words; ++channel) {
        if (channels_[channel].kind == ChannelKind::Mixed) return true;
    }
    return false;
}

MaybeOperand OperandResolver::SystemBit(const Operand& operand) const {
    // The C series keeps its system flags in ordinary channels, while CS/CJ has separate areas for
    // them.
    const bool has_system_bits = global_.IsCsCj()
                                     ? operand.Is(Area::Auxiliary, Area::ConditionFlag)
                                     : operand.Is(Area::Channel) && operand.number != kUnmaintainedFlagChannel;
    return has_system_bits ? ResolveSpecialRelay(operand, global_.Params) : std::nullopt;
}

MaybeOperand OperandResolver::Bit(const Operand& operand) const {
    // Channels and memory need a bit number here. Timers, counters and condition flags pass
    // without one, as their name alone stands for a bit.
    if (!operand.bit && (operand.IsChannelArea() || operand.IsMemory())) return std::nullopt;
    if (operand.IsMemory() && !global_.IsCsCj()) return std::nullopt;
    // An ordinary device takes precedence. The system bits are tried only when the operand has no
    // device or lies beyond the model's limit.
    MaybeOperand target = WithinLimit(Locate(operand));
    if (target) {
        target->extent = target->used = 1;
        if (operand.IsMemory()) target->bit = static_cast<int8_t>(*operand.bit);
    } else {
        target = SystemBit(operand);
    }
    if (target) target->padded = true;
    return target;
}

MaybeOperand OperandResolver::DirectBit(const Operand& operand, Device direct) const {
    MaybeOperand target = Bit(operand);
    // An input can be refreshed only as DX and an output only as DY, so a bit that landed on
    // another device is refused.
    if (!target || target->device != (direct == Device::DX ? Device::X : Device::Y)) return std::nullopt;
    target->device = direct;
    // The number was checked for X or Y, and is checked again because the limit is asked for by
    // device.
    return global_.CheckDeviceLimit(direct, target->number) ? target : std::nullopt;
}

MaybeOperand OperandResolver::Words(const Operand& operand, int index, int count) const {
    // Where the pointer leads is unknown here, so `count` plays no part and only the base device
    // is checked.
    if (operand.IsIndirect()) return WithinLimit(Indirect(operand, index));
    MaybeOperand target = Locate(operand);
    if (!target || !IsRun(operand, count)) return std::nullopt;
    // Two words from HR10 give 8 digits and an extent of 32 bits, K8L160, while two words from
    // D100 have an extent of 2. The limit is checked last because it depends on this extent.
    if (operand.IsChannelArea()) target->digits = static_cast<int8_t>(count * kDigitsPerWord);
    target->extent = target->used = operand.IsChannelArea() ? count * kBitsPerWord : count;
    target->mixed = IsMixedChannel(operand, count);
    return WithinLimit(target);
}

MaybeOperand OperandResolver::Word(const Operand& operand, int index) const {
    if (!operand.IsWhole() || IsMixedChannel(operand)) return std::nullopt;
    // Refusing the constant here keeps the casts below from cutting off significant bits, as in
    // #12345.
    if (operand.IsConstant() && !operand.fits_word) return std::nullopt;
    // Of a constant a word keeps the low 16 bits:  -1  ->  FFFF
    if (operand.Is(Area::Hexadecimal)) return TargetOperand{Device::H, *operand.number};
    // Values above 32767 turn negative but keep their bits: &65535 becomes K-1.
    if (operand.IsConstant()) return TargetOperand{Device::K, static_cast<int16_t>(*operand.number)};
    return Words(operand, index, 1);
}

MaybeOperand OperandResolver::DoubleWord(const Operand& operand, int index) const {
    if (!operand.IsWhole()) return std::nullopt;
    if (!operand.IsConstant()) return Words(operand, index, 2);
    // The C series writes a double word constant in hexadecimal only:  ADDL DM0 #00000010 DM10  ->  DB+ D0 H10 D10
    if (!global_.IsCsCj() && !operand.Is(Area::Hexadecimal)) return std::nullopt;
    // No range check is needed, since a constant has a number only if 32 bits hold it.
    return TargetOperand{operand.Is(Area::Hexadecimal) ? Device::H32 : Device::K32, *operand.number};
}

MaybeOperand OperandResolver::QuadWord(const Operand& operand, int index) const {
    if (operand.IsChannelArea()) return std::nullopt;
    return QuotientAndRemainder(operand, index);
}

MaybeOperand OperandResolver::QuotientAndRemainder(const Operand& operand, int index) const {
    if (!operand.IsWhole() || operand.IsConstant()) return std::nullopt;
    return operand.IsChannelArea() ? DoubleWord(operand, index) : Words(operand, index, 4);
}

MaybeOperand OperandResolver::IndexedWord(const Operand& operand, int index) const {
    if (!operand.IsWhole() || IsMixedChannel(operand)) return std::nullopt;
    // The other constants, signed ones and "&" on the C series, go on to Locate, which finds no
    // device for them.
    if (operand.Is(Area::Hexadecimal) || (operand.Is(Area::Decimal) && global_.IsCsCj())) return Word(operand, index);
    if (operand.IsIndirect()) return WithinLimit(Indirect(operand, index));
    // This is the one form in which CS/CJ has an L area.
    MaybeOperand target = WithinLimit(operand.Is(Area::Link) ? DeviceOf(operand, channels_) : Locate(operand));
    if (!target) return std::nullopt;
    // The register is added at run time, so the limit above could cover only the base address.
    target->index = static_cast<int8_t>(index);
    if (operand.IsChannelArea()) target->digits = kDigitsPerWord;
    return target;
}

MaybeOperand OperandResolver::BitOfWord(const Operand& operand, int bit) const {
    if (!operand.IsWhole() || operand.Is(Area::Timer, Area::Counter)) return std::nullopt;
    MaybeOperand target = WithinLimit(Locate(operand));
    if (!target || bit < 0 || bit >= kBitsPerWord) return std::nullopt;
    if (operand.IsMemory()) {
        target->bit = static_cast<int8_t>(bit);
        target->extent = target->used = 1;
    } else {
        // The model was asked for the word's first bit, not this one, so the extent is not known.
        target->number += bit;
        target->used = kBitsPerWord;
        // The device was chosen by bit 0, an output on a mixed unit, so a bit from 8 on would be
        // an input and is marked.
        target->mixed = IsMixedChannel(operand) && bit >= kFirstInputBitOfMixedChannel;
    }
    return target;
}

MaybeOperand OperandResolver::Block(const Operand& operand, int index, int words) const {
    const MaybeOperand first = Word(operand, index);
    // An indexed first word is returned as it is, because the end of its block depends on the
    // pointer.
    if (!first || first->index != TargetOperand::kNone || words <= 1) return first;
    // Three words from HR10 span 48 bits, L160 to L207. The limit alone is not enough: IsRun also
    // refuses a block whose later channels map elsewhere.
    const MaybeOperand whole = Spanning(first, operand.IsChannelArea() ? words * kBitsPerWord : words);
    return whole && IsRun(operand, words) ? whole : std::nullopt;
}

MaybeOperand OperandResolver::Spanning(const MaybeOperand& first, int extent) const {
    if (!first) return first;
    TargetOperand whole = *first;
    whole.extent = extent;
    return WithinLimit(whole);
}

bool OperandResolver::Reaches(const Operand& operand, int offset) const {
    // L is a word area of CS/CJ only where it is indexed, and there, as everywhere, its words follow those of B.
    if (operand.IsIndirect() || operand.IsConstant() || operand.Is(Area::Link) || offset == 0) return true;
    const MaybeOperand first = Locate(operand);
    // OffsetSourceAddress returns an empty operand for what it cannot move, such as an auxiliary
    // word, and Locate then finds nothing, so the answer is false.
    const MaybeOperand word = Locate(OffsetSourceAddress(operand, offset));
    const int size = operand.IsChannelArea() ? kBitsPerWord : 1;
    // HR12 must lie at 160 + 2 * 16 = L192 to be reached from HR10. The device can change too: on
    // CS/CJ a retentive timer after an ordinary one is ST, not T.
    return first && word && word->device == first->device && word->number == first->number + offset * size;
}

bool OperandResolver::IsRun(const Operand& operand, int words) const {
    // Each word is compared with the first one, and a run of one word or fewer holds without any
    // lookup.
    for (int offset = 1; offset < words; ++offset) {
        if (!Reaches(operand, offset)) return false;
    }
    return true;
}

MaybeOperand OperandResolver::Digits(const Operand& operand, int first, int count) const {
    if (!operand.IsChannelArea() || (operand.Is(Area::Channel) && operand.number >= ChannelMap::kChannels)) {
        return std::nullopt;
    }
    // Digit 1 of HR10 begins at bit 4, so two digits from there are K2L164.
    MaybeOperand target = BitOfWord(operand, first * kBitsPerDigit);
    if (!target) return std::nullopt;
    target->digits = static_cast<int8_t>(count);
    target->used = count * kBitsPerDigit;
    // BitOfWord looked only at the starting bit. Digits 1 and 2 start at bit 4 but end before bit
    // 12, so they run into the inputs; digits 0 and 1 end before bit 8 and do not.
    target->mixed |= IsMixedChannel(operand) && (first + count) * kBitsPerDigit > kFirstInputBitOfMixedChannel;
    return target;
}

MaybeOperand OperandResolver::RealConstant(const Operand& operand) {
    const std::optional<float> value = operand.real;
    if (!value) return std::nullopt;
    const bool exponent_form = operand.text.find('E') != std::string_view::npos || !FormatFloatDecimal(*value);
    // These are the bits that the printed text reads back as, which can differ from the value's
    // own after rounding. A decimal constant accepts that difference; a "#" constant is refused
    // below.
    const auto printed = std::bit_cast<int32_t>(PrintedValue(*value, exponent_form));
    // Bits that no text of seven digits gives back cannot be written as they are: #3F800001 is not 1.
    if (operand.Is(Area::Hexadecimal) && printed != *operand.number) return std::nullopt;
    return TargetOperand{.device = exponent_form ? Device::RealExp : Device::Real,
                         .number = std::bit_cast<int32_t>(*value),
                         .printed = printed};
}

}  // namespace zelvor

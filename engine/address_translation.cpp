/*
 * Turns the text of a source address into one target device and number, or into nothing. The text
 * is parsed, checked against the areas of its series and located through the channel map; flags
 * and other special relays are resolved separately. The last step expresses the device as an area
 * code. The comment functions choose the rules by the current series and add limits of their own.
 */
#include "engine/address_translation.h"

#include <algorithm>
#include <span>

#include "engine/operand.h"
#include "engine/operand_resolver.h"
#include "engine/special_relays.h"

namespace zelvor {
namespace {

using Code = TargetAreaCode;
using Translated = AddressTranslator::Translated;

// In the order of the codes.
constexpr Device kAreaDevices[] = {Device::X, Device::Y, Device::M, Device::L,  Device::F,  Device::B,
                                   Device::T, Device::C, Device::D, Device::SM, Device::SD, Device::R};

struct AreaSize {
    Area area;
    int words;
};

constexpr int kCommentedChannels = 237;
// Numbers run from 0 to one below the size, so timer 511 is accepted and timer 512 is not.
constexpr AreaSize kCSeriesAreas[] = {
    {Area::Channel, ChannelMap::kCSeriesChannels},
    {Area::Holding, 100},
    {Area::Link, 64},
    {Area::Timer, 512},
    {Area::Counter, 512},
    {Area::Data, 6656},
    {Area::Extended, 6656},
};
// Only the word areas are listed. The other areas are held to the target's own device limits in
// LocateCsCj.
constexpr AreaSize kCsCjWordAreas[] = {
    {Area::Timer, 4096}, {Area::Counter, 4096}, {Area::Data, 32768}, {Area::Extended, 32768}};

// False for an area that is not in the table, an address without a number and an indirect one. A
// true result therefore also allows the number to be read.
bool LiesIn(std::span<const AreaSize> areas, const Operand& operand) {
    const auto found = std::ranges::find(areas, operand.area, &AreaSize::area);
    return found != areas.end() && operand.number && *operand.number < found->words && !operand.IsIndirect();
}

// `code_of_m` tells apart the three things that become M.
Translated Translate(const MaybeOperand& target, Code code_of_m = Code::M) {
    if (!target) return std::nullopt;
    // M must be caught before the table lookup, which could give only the plain code. An empty
    // target passes straight through, so calls can be nested.
    if (target->device == Device::M) return TargetAddress{code_of_m, target->number};
    // The position in the table is the code: D stands at index 8, which is Code::D. The table and
    // the enumeration must change together.
    return TargetAddress{static_cast<Code>(std::ranges::find(kAreaDevices, target->device) - kAreaDevices),
                         target->number};
}

}  // namespace

Device DeviceOf(TargetAreaCode code) { return code > Code::R ? Device::M : kAreaDevices[static_cast<int>(code)]; }

Translated AddressTranslator::ConvertChannelC(std::string_view text) const {
    const Operand operand = ParseAddress(text, Series::C);
    // The range check also protects the channel lookup below. The extended area is refused by name
    // because the table, shared with ConvertCommentBit, contains it.
    if (!operand.IsWhole() || !LiesIn(kCSeriesAreas, operand) || operand.Is(Area::Extended)) return std::nullopt;
    // Channel::DeviceOf has no device for a system channel, so its X number is worked out here
    // from the channel number.
    if (operand.Is(Area::Channel) && channels_[*operand.number].kind == ChannelKind::System) {
        return TargetAddress{Code::X, *operand.number * kBitsPerWord};
    }
    return Translate(LocateDevice(operand, channels_));
}

Translated AddressTranslator::ConvertBitC(std::string_view text) const {
    Operand operand = ParseAddress(text, Series::C);
    if (operand.Is(Area::Unknown) && !text.starts_with('L')) operand = ParseAddress(text, Series::CsCj);  // H and W
    if (!operand.bit || !operand.IsChannelArea() || operand.Is(Area::Auxiliary)) return std::nullopt;
    // An ordinary device is tried first; only an address without one is looked up as a special
    // relay.
    if (const auto target = LocateDevice(operand, channels_)) {
        return Translate(target, operand.Is(Area::Work) ? Code::WorkChannel : Code::M);
    }
    return Translate(ResolveSpecialRelay(operand, global_.Params), Code::FlagRelay);
}

Translated AddressTranslator::ConvertChannelCJ(std::string_view text) const {
    const Operand operand = ParseAddress(text, Series::CsCj);
    if (operand.bit) return std::nullopt;
    // A condition flag is no channel, but it is accepted here and marked as a flag relay.
    // ConvertBitCJ gives the same flag the plain M code.
    if (operand.Is(Area::ConditionFlag)) {
        return Translate(ResolveSpecialRelay(operand, global_.Params), Code::FlagRelay);
    }
    return Translate(LocateCsCj(operand), operand.Is(Area::Work) ? Code::WorkChannel : Code::M);
}

Translated AddressTranslator::ConvertBitCJ(std::string_view text) const {
    const Operand operand = ParseAddress(text, Series::CsCj);
    // In a channel area the bit is required; an address in another area passes without one.
    if (operand.IsChannelArea() && !operand.bit) return std::nullopt;
    if (operand.Is(Area::ConditionFlag, Area::Auxiliary)) {
        return Translate(ResolveSpecialRelay(operand, global_.Params));
    }
    return Translate(LocateCsCj(operand));
}

MaybeOperand AddressTranslator::LocateCsCj(const Operand& operand) const {
    if (operand.IsWordArea()) return LiesIn(kCsCjWordAreas, operand) ? LocateDevice(operand, channels_) : std::nullopt;
    if (!operand.number || operand.Is(Area::Link)) return std::nullopt;
    // Link words are reached only as high channel numbers, which are rewritten before they are
    // located. An address written in the link area itself is refused above.
    const bool is_link = operand.Is(Area::Channel) && *operand.number >= kFirstLinkChannel;
    const MaybeOperand target = LocateDevice(is_link ? AsLinkWord(operand) : operand, channels_);
    return target && global_.CheckDeviceLimit(target->device, target->number) ? target : std::nullopt;
}

Translated AddressTranslator::ConvertCommentChannel(std::string_view text) const {
    if (global_.IsCsCj()) return ConvertChannelCJ(text);
    const Operand operand = ParseAddress(text, Series::C);
    // An address without a number compares as smaller and passes this test; ConvertChannelC then
    // refuses it.
    if (operand.Is(Area::Channel) && operand.number >= kCommentedChannels) return std::nullopt;
    return ConvertChannelC(text);
}

Translated AddressTranslator::ConvertCommentBit(std::string_view text) const {
    if (global_.IsCsCj()) return ConvertBitCJ(text);
    const Operand operand = ParseAddress(text, Series::C);
    if (!LiesIn(kCSeriesAreas, operand) || (operand.IsChannelArea() && !operand.bit)) return std::nullopt;
    const bool series1 = global_.GetSourceSeries() == Series::C;
    // The first series has fewer channels than the table allows, so it needs this tighter limit.
    if (series1 && operand.Is(Area::Channel) && operand.number >= ChannelMap::kSeries1Channels) return std::nullopt;
    const MaybeOperand target = LocateDevice(operand, channels_);
    return Translate(target ? target : ResolveSpecialRelay(operand, global_.Params));
}

}  // namespace zelvor

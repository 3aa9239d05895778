// A source address as one target device, for the device comments and the lookup tool. (An instruction's operands go
// through OperandResolver, which knows their width.)
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/channel_map.h"
#include "engine/global_data.h"
#include "engine/operand.h"

namespace zelvor {

// clang-format off
enum class TargetAreaCode : int16_t {
    X, Y, M, L, F, B, T, C, D, SM, SD, R,
    WorkChannel = 20,  // the sixteen M that stand for a work channel
    FlagRelay = 21,    // the M that stands for a condition flag
};
// clang-format on

[[nodiscard]] Device DeviceOf(TargetAreaCode code);

struct TargetAddress {
    TargetAreaCode code;
    int number;  // of a channel: its first bit

    bool operator==(const TargetAddress&) const = default;
};

// Each gives nothing for an address without a target device. The channel map must be that of the current source.
class AddressTranslator {
public:
    using Translated = std::optional<TargetAddress>;

    AddressTranslator(const CGlobalData& global, const ChannelMap& channels) : global_(global), channels_(channels) {}

    [[nodiscard]] Translated ConvertChannelC(std::string_view text) const;
    [[nodiscard]] Translated ConvertBitC(std::string_view text) const;
    [[nodiscard]] Translated ConvertChannelCJ(std::string_view text) const;
    [[nodiscard]] Translated ConvertBitCJ(std::string_view text) const;
    // These two serve every series.
    [[nodiscard]] Translated ConvertCommentChannel(std::string_view text) const;
    [[nodiscard]] Translated ConvertCommentBit(std::string_view text) const;

private:
    [[nodiscard]] MaybeOperand LocateCsCj(const Operand& operand) const;

    const CGlobalData& global_;
    const ChannelMap& channels_;
};

}  // namespace zelvor

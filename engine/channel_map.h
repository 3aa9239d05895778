// What each source channel becomes on the target, as the source model and its I/O table decide.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>

#include "engine/global_data.h"

namespace zelvor {

enum class ChannelKind : uint8_t {
    Input = 0,
    Output = 1,
    SpecialInput = 2,  // of a special I/O unit
    SpecialOutput = 3,
    Internal = 4,
    System = 5,  // the source's special area
    Mixed = 7,   // bits 0 to 7 are outputs, 8 to 15 inputs
    None = 0xFF,
};

struct Channel {
    ChannelKind kind = ChannelKind::None;
    uint16_t number = 0;  // the target channel; its first bit is number * 16

    [[nodiscard]] bool IsSpecialUnit() const {
        return kind == ChannelKind::SpecialInput || kind == ChannelKind::SpecialOutput;
    }
    // X, Y or M for one of its bits; a mixed channel as a whole counts as its bit 0.
    [[nodiscard]] std::optional<Device> DeviceOf(int bit = 0) const;

    bool operator==(const Channel&) const = default;
};

class ChannelMap {
public:
    static constexpr int kChannels = 1000;
    static constexpr int kCSeriesChannels = 512;
    static constexpr int kSeries1Channels = 256;

    ChannelMap() = default;
    explicit ChannelMap(const CGlobalData& global);

    // A channel that the source does not have is of kind None.
    [[nodiscard]] Channel operator[](int channel) const {
        return channel >= 0 && channel < kChannels ? channels_[channel] : Channel{};
    }
    // Whether two source channels become this word of M. With the I/O numbers packed in slot order, the C200H gives
    // an empty slot's channel the number that an internal relay's channel has as well.
    [[nodiscard]] bool IsSharedInternalWord(int word) const {
        return word >= 0 && word < kChannels && shared_internal_[word];
    }
    // Whether any word is, as in few programs.
    [[nodiscard]] bool HasSharedInternalWords() const { return has_shared_internal_words_; }
    // Whether any channel is a special I/O unit's.
    [[nodiscard]] bool HasSpecialUnits() const { return has_special_units_; }

private:
    void MarkSharedInternalWords();

    std::array<Channel, kChannels> channels_;
    std::bitset<kChannels> shared_internal_;
    bool has_special_units_ = false;
    bool has_shared_internal_words_ = false;
};

}  // namespace zelvor

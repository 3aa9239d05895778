/*
 * Works out, for each source channel, what it is used for and which target channel it becomes. The
 * constructor first gives ranges of channels a default kind, then walks the I/O table in slot
 * order and lets the units overwrite the channels they take. Later writes win, so the order of
 * these steps decides the result. For the C series it finally marks the target words that several
 * internal channels share.
 */
#include "engine/channel_map.h"

#include <algorithm>
#include <span>

namespace zelvor {
namespace {

using Channels = std::array<Channel, ChannelMap::kChannels>;

// The channels that a unit takes: outputs first, then inputs. A dummy only reserves them.
struct Unit {
    uint8_t code;
    int outputs;
    int inputs;
    int reserved = 0;
};
using Units = std::span<const Unit>;

// clang-format off
constexpr Unit kCsCjUnits[] = {
    {0x01, 0, 0, 1}, {0x02, 0, 0, 2}, {0x03, 0, 0, 4},
    {0x11, 0, 1}, {0x12, 0, 2}, {0x13, 0, 4}, {0x14, 0, 6}, {0x15, 0, 8}, {0x16, 0, 3},
    {0x21, 1, 0}, {0x22, 2, 0}, {0x23, 4, 0}, {0x24, 6, 0}, {0x25, 8, 0},
    {0x31, 1, 1}, {0x32, 2, 2}, {0x33, 2, 2}, {0x36, 3, 3},
    {0x43, 0, 4}, {0x44, 0, 6}, {0x45, 0, 8}, {0x46, 0, 3}, {0x53, 4, 0}, {0x63, 2, 2},
};
// Kept apart from the special units because slave racks are searched in this table only. No code
// is in both, so a slot is placed once at most.
constexpr Unit kC1000HBasicUnits[] = {
    {0x01, 0, 0, 1}, {0x02, 0, 0, 2}, {0x03, 0, 0, 4},
    {0x11, 0, 1}, {0x12, 0, 2}, {0x13, 0, 4}, {0x21, 1, 0}, {0x22, 2, 0}, {0x23, 4, 0}, {0x32, 1, 1}, {0x33, 2, 2},
};
constexpr Unit kC1000HSpecialUnits[] = {
    {0x41, 0, 1}, {0x42, 0, 2}, {0x43, 0, 4}, {0x51, 1, 0}, {0x52, 2, 0}, {0x53, 4, 0}, {0x62, 1, 1}, {0x63, 2, 2},
    {0x71, 0, 1},
};
constexpr Unit kC200HExtensionUnits[] = {
    {0x12, 0, 2}, {0x13, 0, 4}, {0x22, 2, 0}, {0x23, 4, 0}, {0x32, 1, 1}, {0x33, 2, 2},
};
constexpr Unit kC200HSlaveUnits[] = {
    {0x91, 0, 1}, {0x92, 0, 2}, {0x93, 0, 4}, {0xA1, 1, 0}, {0xA2, 2, 0}, {0xA3, 4, 0}, {0xB2, 1, 1}, {0xB3, 2, 2},
};
// The units whose channels lie in the special-unit area. The word counts here are those of the packed numbering;
// otherwise the I/O table gives them.
constexpr Unit kSpecialAreaUnits[] = {
    {0x41, 0, 1}, {0x42, 0, 2}, {0x51, 1, 0}, {0x52, 2, 0}, {0x61, 1, 0}, {0x62, 1, 1},
};
// clang-format on

constexpr int kC1000HFirstSystemChannel = 237;
constexpr int kC200HFirstSystemChannel = 236;
constexpr int kSeries2SystemChannelsEnd = 300;
constexpr int kC200HFirstExtensionChannel = 30;
constexpr int kC200HFirstSlaveChannel = 50;

// Null means that the table does not know the code. Place then takes no channels and the walk goes
// on.
const Unit* Find(Units units, uint8_t code) {
    const auto found = std::ranges::find(units, code, &Unit::code);
    return found == units.end() ? nullptr : &*found;
}

// The kind of a C200H unit that takes the channel of its slot.
std::optional<ChannelKind> SlotChannelKind(uint8_t code) {
    if (code == UnitCode(UnitClass::Input, UnitSize::Points16)) return ChannelKind::Input;
    if (code == UnitCode(UnitClass::Output, UnitSize::Points16)) return ChannelKind::Output;
    if (code == UnitCode(UnitClass::Mixed, UnitSize::Points16)) return ChannelKind::Mixed;
    return std::nullopt;
}

// Writes into the channel array of the map under construction, one method for each way of
// numbering. The defaults must be filled in first, since slots without a known unit leave them
// standing.
class Walk {
public:
    Walk(Channels& channels, const IoTable& io) : channels_(channels), io_(io) {}

    void Fill(int first, int end, ChannelKind kind) {
        for (int i = first; i < end; ++i) channels_[i] = {kind, static_cast<uint16_t>(i)};
    }

    // Channels are handed out without gaps across all racks. A 0x12 unit followed by a 0x21 unit
    // makes channels 0 and 1 inputs and channel 2 an output.
    void CsCj() {
        int channel = 0;
        ForEachSlot(IoTable::kRacks, kSlotsPerRack, [&](uint8_t code, int rack, int slot) {
            Place(kCsCjUnits, code, channel);
            PlaceInSpecialArea(code, rack, slot);
        });
    }

    void C1000H() {
        int channel = 0;
        int slave_rack = 0;
        ForEachSlot(IoTable::kRacks, kC1000HSlotsPerRack, [&](uint8_t code, int, int) {
            Place(kC1000HBasicUnits, code, channel);
            Place(kC1000HSpecialUnits, code, channel);
            const int slaves = static_cast<int>(SizeOf(code));
            if (ClassOf(code) != UnitClass::RemoteMaster || slaves > kC1000HMaxSlaveRacks) return;
            // The slave racks take their channels at the point where their master stands. The rack
            // counter runs on between masters: after one with two racks the next begins at rack 2.
            // The minimum keeps it inside the table.
            for (const int end = std::min(slave_rack + slaves, IoTable::kRacks); slave_rack < end; ++slave_rack) {
                for (uint8_t slave : io_.slave_unit_codes[slave_rack]) Place(kC1000HBasicUnits, slave, channel);
            }
        });
    }

    void C200H() {
        // With fixed addresses, one counter gives out the target numbers in slot order, whichever
        // area the source channel lies in. Otherwise a channel keeps its own number.
        if (io_.fixed_address) packed_number_ = 0;
        int channel = 0;
        int extension = kC200HFirstExtensionChannel;
        ForEachSlot(kC200HRacks, kSlotsPerRack, [&](uint8_t code, int rack, int slot) {
            if (const auto kind = SlotChannelKind(code)) {
                Assign(channel, 1, *kind);
            } else if (code <= UnitCode(UnitClass::Empty, UnitSize::Points16)) {
                // An empty slot keeps the kind its channel had, but still uses up the channel and,
                // in packed numbering, a target number.
                Assign(channel, 1, channels_[channel].kind);
            } else if (Place(kC200HExtensionUnits, code, extension)) {
                if (!packed_number_) ++channel;
            } else if (PlaceInSpecialArea(code, rack, slot)) {
                ++channel;
            }
        });
        if (packed_number_) return;
        for (int rack = 0; rack < kC200HSlaveRacks; ++rack) C200HSlaveRack(rack);
    }

private:
    void C200HSlaveRack(int rack) {
        // Every rack starts at its own fixed channel, so what one rack holds never shifts the
        // next.
        const int first = kC200HFirstSlaveChannel + kSlotsPerRack * rack;
        int running = first;
        for (int slot = 0; slot < kSlotsPerRack; ++slot) {
            const uint8_t code = io_.slave_unit_codes[rack][slot];
            const int unit = io_.slave_unit_numbers[rack][slot];
            // Only the kind changes. The number is already the channel's own, because slave racks
            // are walked only without packed numbering.
            if (const auto kind = SlotChannelKind(code)) channels_[first + slot].kind = *kind;
            Place(kC200HSlaveUnits, code, running);
            // Guards the two word tables, which are indexed by unit number.
            if (unit < IoTable::kSpecialUnits) {
                PlaceInSpecialArea({code, io_.slave_output_words[unit], io_.slave_input_words[unit]}, unit);
            }
        }
    }

    void ForEachSlot(int racks, int slots, auto visit) {
        // The order is essential: the visitors hand out running channels, so another order would
        // give the units other addresses.
        for (int rack = 0; rack < racks; ++rack) {
            for (int slot = 0; slot < slots; ++slot) visit(io_.unit_codes[rack][slot], rack, slot);
        }
    }

    // Gives the next `count` channels from `channel` on their kind, and advances it.
    void Assign(int& channel, int count, ChannelKind kind) {
        for (const int end = channel + count; channel < end; ++channel) {
            // With the packed counter at 5, two channels from 30 on get the numbers 5 and 6.
            // Channels past the end of the map are not stored, but both counters still advance.
            const auto number = static_cast<uint16_t>(packed_number_ ? (*packed_number_)++ : channel);
            if (channel < ChannelMap::kChannels) channels_[channel] = {kind, number};
        }
    }

    void Place(const Unit& unit, int& channel) {
        // A range test on the unit class, so it depends on the order of that enumeration.
        const bool special =
            ClassOf(unit.code) >= UnitClass::SpecialInput && ClassOf(unit.code) <= UnitClass::Interrupt;
        Assign(channel, unit.outputs, special ? ChannelKind::SpecialOutput : ChannelKind::Output);
        Assign(channel, unit.inputs, special ? ChannelKind::SpecialInput : ChannelKind::Input);
        // Reserved channels are skipped and keep their kind and number.
        channel += unit.reserved;
    }

    bool Place(Units units, uint8_t code, int& channel) {
        const Unit* unit = Find(units, code);
        if (unit) Place(*unit, channel);
        return unit;
    }

    bool PlaceInSpecialArea(uint8_t code, int rack, int slot) {
        return PlaceInSpecialArea({code, io_.output_words[rack][slot], io_.input_words[rack][slot]},
                                  io_.unit_numbers[rack][slot]);
    }

    bool PlaceInSpecialArea(Unit unit, int unit_number) {
        // The table decides whether the unit belongs to this area at all. Its word counts are used
        // only in packed numbering; otherwise those passed in from the I/O table hold.
        const Unit* packed = Find(kSpecialAreaUnits, unit.code);
        if (!packed) return false;
        // A pure input or output unit gets no channels in the other direction, whatever the I/O
        // table says. The unit is a copy, so the table is not changed.
        if (ClassOf(unit.code) == UnitClass::SpecialInput) unit.outputs = 0;
        if (ClassOf(unit.code) == UnitClass::SpecialOutput) unit.inputs = 0;
        int channel = FirstChannelOfSpecialUnit(unit_number);
        Place(packed_number_ ? *packed : unit, channel);
        return true;
    }

    Channels& channels_;
    const IoTable& io_;
    std::optional<int> packed_number_;  // the next target channel, when they are packed in slot order
};

}  // namespace

std::optional<Device> Channel::DeviceOf(int bit) const {
    switch (kind) {
    case ChannelKind::Input:
    case ChannelKind::SpecialInput: return Device::X;
    case ChannelKind::Output:
    case ChannelKind::SpecialOutput: return Device::Y;
    case ChannelKind::Internal: return Device::M;
    // The lower half of a mixed channel is output and the upper half input: of sixteen bits, 0 to
    // 7 are Y and 8 to 15 are X.
    case ChannelKind::Mixed: return bit < kBitsPerWord / 2 ? Device::Y : Device::X;
    default: return std::nullopt;
    }
}

ChannelMap::ChannelMap(const CGlobalData& global) {
    Walk walk(channels_, global.Params.io);
    if (global.IsCsCj()) {
        // A channel that no unit takes stays an output, so it still has a device.
        walk.Fill(0, kChannels, ChannelKind::Output);
        walk.CsCj();
    } else {
        walk.Fill(0, kCSeriesChannels, ChannelKind::Internal);
        const int system_end = global.GetSourceSeries() == Series::C ? kSeries1Channels : kSeries2SystemChannelsEnd;
        if (global.GetSourceGroup() == Group::C1000H) {
            walk.Fill(kC1000HFirstSystemChannel, system_end, ChannelKind::System);
            walk.C1000H();
        } else if (global.GetSourceGroup() == Group::C200H) {
            walk.Fill(kC200HFirstSystemChannel, system_end, ChannelKind::System);
            walk.C200H();
        }
        // Comes after the walk on purpose: it also clears whatever units were placed beyond the
        // last channel of the C series.
        walk.Fill(kCSeriesChannels, kChannels, ChannelKind::None);
        MarkSharedInternalWords();
    }
    has_special_units_ = std::ranges::any_of(channels_, &Channel::IsSpecialUnit);
}

// If channels 2 and 9 are both internal and both have the number 9, word 9 is marked. This can
// come about only in packed numbering, since otherwise each channel has its own number. It needs
// the final numbers and so runs last.
void ChannelMap::MarkSharedInternalWords() {
    std::bitset<kChannels> seen;
    for (const Channel& channel : channels_) {
        // The number is checked before it indexes the bit sets, which do not check it themselves.
        if (channel.kind != ChannelKind::Internal || channel.number >= kChannels) continue;
        if (seen[channel.number]) shared_internal_.set(channel.number);
        seen.set(channel.number);
    }
    has_shared_internal_words_ = shared_internal_.any();
}

}  // namespace zelvor

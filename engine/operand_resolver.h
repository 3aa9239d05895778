// Source operands as target operands. The same word becomes a different operand by how the instruction uses it:
//
//     HR10 as a word  K4L160     as a double word  K8L160     indexed  K4L160Z3     as its first bit  L160
#pragma once

#include "engine/channel_map.h"
#include "engine/device.h"
#include "engine/global_data.h"
#include "engine/operand.h"

namespace zelvor {

// CS/CJ channels from here on are its data link area, which becomes B.
inline constexpr int kFirstLinkChannel = 1000;
[[nodiscard]] Operand AsLinkWord(Operand channel);

// The device and number of a direct address, whatever the target's limits.
[[nodiscard]] MaybeOperand LocateDevice(const Operand& operand, const ChannelMap& channels);

// Each form gives nothing for an operand that it refuses. An indirect operand becomes D0 or R0 indexed by register
// `index`, into which the pointer must have been loaded. Addresses are checked against the target's limits.
class OperandResolver {
public:
    OperandResolver(const CGlobalData& global, const ChannelMap& channels) : global_(global), channels_(channels) {}

    [[nodiscard]] MaybeOperand Bit(const Operand& operand) const;
    // An I/O bit refreshed at once; `direct` is DX or DY.
    [[nodiscard]] MaybeOperand DirectBit(const Operand& operand, Device direct) const;
    [[nodiscard]] MaybeOperand Word(const Operand& operand, int index) const;
    [[nodiscard]] MaybeOperand DoubleWord(const Operand& operand, int index) const;
    // The four words of a 32-bit product. Bit devices cannot take them: K8 holds two.
    [[nodiscard]] MaybeOperand QuadWord(const Operand& operand, int index) const;
    // A 32-bit quotient and its remainder. Bit devices keep only the quotient, as the division's warning says.
    [[nodiscard]] MaybeOperand QuotientAndRemainder(const Operand& operand, int index) const;
    // A word to whose address register `index` is added.
    [[nodiscard]] MaybeOperand IndexedWord(const Operand& operand, int index) const;
    // The first word of a block of `words` words, which must end inside the target's range too.
    [[nodiscard]] MaybeOperand Block(const Operand& operand, int index, int words) const;
    // One bit of a word: D100.5, or M165 for bit 5 of W10.
    [[nodiscard]] MaybeOperand BitOfWord(const Operand& operand, int bit) const;
    // Digits `first` to `first + count - 1` of a channel.
    [[nodiscard]] MaybeOperand Digits(const Operand& operand, int first, int count) const;
    [[nodiscard]] static MaybeOperand RealConstant(const Operand& operand);
    // The target, if the chosen model has each of the devices from its number to the end of its extent.
    [[nodiscard]] MaybeOperand WithinLimit(const MaybeOperand& target) const;
    // `first` over the `extent` devices that begin at it, if the chosen model has each of them; it counts as used no
    // further than `first` did.
    [[nodiscard]] MaybeOperand Spanning(const MaybeOperand& first, int extent) const;
    // Whether the word `offset` words behind a direct operand becomes the device that lies as far behind the operand's
    // own, so that an index register or a count reaches it. Channel 0 an input and 1 an output: 1 is Y10, not X10.
    [[nodiscard]] bool Reaches(const Operand& operand, int offset) const;
    // Whether the `words` words from a direct operand on become one run of target devices.
    [[nodiscard]] bool IsRun(const Operand& operand, int words) const;
    [[nodiscard]] const ChannelMap& Channels() const { return channels_; }

private:
    [[nodiscard]] MaybeOperand Locate(const Operand& operand) const;
    [[nodiscard]] MaybeOperand Words(const Operand& operand, int index, int count) const;
    [[nodiscard]] MaybeOperand SystemBit(const Operand& operand) const;
    // Whether one of the `words` channels from the operand's on belongs to a mixed unit.
    [[nodiscard]] bool IsMixedChannel(const Operand& operand, int words = 1) const;

    const CGlobalData& global_;
    const ChannelMap& channels_;
};

}  // namespace zelvor

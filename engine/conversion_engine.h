// Converts one source instruction at a time: looks it up, runs its sequence once into one list of target
// instructions, and has both encoders turn that list into their bytes.
#pragma once

#include <array>
#include <bitset>

#include "engine/channel_map.h"
#include "engine/global_data.h"
#include "engine/instruction.h"
#include "engine/instruction_table.h"
#include "engine/writer.h"

namespace zelvor {

// What the engine is constructed with.
struct InstructionSet {
    std::array<InstructionTable, 3> tables{InstructionTable(Series::C), InstructionTable(Series::C200HS),
                                           InstructionTable(Series::CsCj)};
    LineEncoder code;
    LineEncoder csv;
    Sequence invalid_instruction;
    Sequence contact_substitute;
    // The first letters, behind any prefix, of the mnemonics that the reading status counts, interlocks and jump ends.
    // The line of any other mnemonic needs no lookup to be passed over.
    std::bitset<256> counted_initials;

    [[nodiscard]] const InstructionTable& TableOf(Series series) const {
        return tables.at(static_cast<std::size_t>(series) - 1);
    }
    // The row that converts the mnemonic in the series, and its facts. A mnemonic that the series does not know is
    // refused as an unknown instruction; the passes treat it as the series that spells it does, or else by its form.
    [[nodiscard]] LineKind KindOf(std::string_view mnemonic, Series series) const;
    [[nodiscard]] InstructionFacts FactsOf(std::string_view mnemonic, Series series) const {
        return KindOf(mnemonic, series).facts;
    }
    // What writes the earlier half of the instruction that the mark of a pending half names, in whichever series
    // spells it.
    [[nodiscard]] SourceInstruction::EarlierHalf EarlierHalfOf(std::string_view mnemonic, Series series) const;
    // The row of another series that spells the mnemonic as it stands, series 2 first.
    [[nodiscard]] const InstructionTableEntry* SpelledElsewhere(std::string_view mnemonic, Series series) const;
    // Asked for every line of a program: its prefixes are passed over in a loop, which is quicker than a search.
    [[nodiscard]] bool MayBeCounted(std::string_view mnemonic) const {
        const auto is_prefix = [](char c) { return c == '!' || c == '@' || c == '%'; };
        std::size_t name = 0;
        while (name < mnemonic.size() && is_prefix(mnemonic[name])) ++name;
        return name < mnemonic.size() && counted_initials[static_cast<uint8_t>(mnemonic[name])];
    }
};

class CCtoJConv {
public:
    CCtoJConv(CGlobalData& global, const Texts& texts, const InstructionSet& instructions)
        : context_{global, channels_, texts, instructions.code, instructions.csv}, instructions_(instructions) {}
    CCtoJConv(const CCtoJConv&) = delete;

    // Builds the channel map anew for the current source and its I/O table.
    void Init() { channels_ = ChannelMap(context_.global); }
    [[nodiscard]] const ChannelMap& Channels() const { return channels_; }
    [[nodiscard]] const InstructionSet& Instructions() const { return instructions_; }

    // Converts a line of the current source series. The answer holds until the next call.
    [[nodiscard]] const Conversion& Dispatch(const InstructionStrings& strings);
    // The same, with the row that the mnemonic finds in that series' table, and what the passes knew of the line.
    [[nodiscard]] const Conversion& Dispatch(const InstructionStrings& strings, const InstructionTableEntry* row,
                                             const InstructionFacts& facts);
    // Target instructions that no source line stands for, in both forms.
    [[nodiscard]] Output Assemble(const Sequence& sequence);

private:
    [[nodiscard]] Result Route(const SourceInstruction& source, const InstructionTableEntry* entry);
    [[nodiscard]] Result Run(const Sequence& sequence, const SourceInstruction& source);
    [[nodiscard]] Result Substitute(const SourceInstruction& source, bool is_contact, Result error);
    [[nodiscard]] SourceInstruction::EarlierHalf EarlierHalfAt(const InstructionStrings& strings,
                                                               const InstructionFacts& facts) const;

    ChannelMap channels_;
    WriterContext context_;
    const InstructionSet& instructions_;
    Conversion conversion_;
};

}  // namespace zelvor

// Converts one source instruction at a time: looks it up, runs its sequence once into one list of target
// instructions, and has both encoders turn that list into their bytes.
#pragma once

#include <array>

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

    [[nodiscard]] const InstructionTable& TableOf(Series series) const {
        return tables.at(static_cast<std::size_t>(series) - 1);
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

    // Converts a line of the current source series. The answer holds until the next call.
    [[nodiscard]] const Conversion& Dispatch(const InstructionStrings& strings);
    // Target instructions that no source line stands for, in both forms.
    [[nodiscard]] Output Assemble(const Sequence& sequence);

private:
    [[nodiscard]] Result Route(const SourceInstruction& source);
    [[nodiscard]] Result Run(const Sequence& sequence, const SourceInstruction& source);
    [[nodiscard]] Result Substitute(const SourceInstruction& source, bool is_contact, Result error);

    ChannelMap channels_;
    WriterContext context_;
    const InstructionSet& instructions_;
    Conversion conversion_;
};

}  // namespace zelvor

// The source mnemonics of one series, each with what it becomes.
#pragma once

#include <string>
#include <string_view>

#include "engine/instruction_facts.h"
#include "engine/text_map.h"
#include "engine/writer.h"

namespace zelvor {

struct InstructionTableEntry {
    Result entry_code = kConverted;  // the error of an instruction that the target has no counterpart for ...
    Sequence sequence;               // ... or else its converter
    InstructionFacts facts;
    SourceInstruction::EarlierHalf earlier_half = nullptr;  // of an instruction with two inputs
};

// A source line's mnemonic as its series reads it.
struct LineKind {
    const InstructionTableEntry* row = nullptr;  // that converts it; none for an unknown instruction
    InstructionFacts facts;
};

class InstructionTable {
public:
    // Series 2 lets the user renumber instructions, so its table ignores the function code: MOV(21) finds MOV(021).
    explicit InstructionTable(Series series) : ignores_function_code_(series == Series::C200HS) {}

    void Add(std::string_view mnemonic, const InstructionTableEntry& entry) {
        rows_.Add(Key(mnemonic), entry);
        if (ignores_function_code_) spelled_.Add(mnemonic, entry);
    }
    // A spelling of series 2 that the passes tell apart from the others of its row: "SBN(92)" is held, "SBN(092)" is
    // not.
    void AddSpelling(std::string_view mnemonic, const InstructionTableEntry& entry) { spelled_.Add(mnemonic, entry); }

    [[nodiscard]] const InstructionTableEntry* Find(std::string_view mnemonic) const {
        if (const InstructionTableEntry* spelled = FindSpelled(mnemonic)) return spelled;
        return ignores_function_code_ ? rows_.Find(Key(mnemonic)) : nullptr;
    }
    // The row that spells the mnemonic as it stands.
    [[nodiscard]] const InstructionTableEntry* FindSpelled(std::string_view mnemonic) const {
        return (ignores_function_code_ ? spelled_ : rows_).Find(mnemonic);
    }

    [[nodiscard]] const auto& Rows() const { return rows_.Entries(); }

private:
    [[nodiscard]] std::string_view Key(std::string_view mnemonic) const {
        return ignores_function_code_ ? mnemonic.substr(0, mnemonic.find('(')) : mnemonic;
    }

    bool ignores_function_code_;
    TextMap<std::string, InstructionTableEntry> rows_;
    TextMap<std::string, InstructionTableEntry> spelled_;  // of series 2, as each row spells its mnemonics
};

}  // namespace zelvor

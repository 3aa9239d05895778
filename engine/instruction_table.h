// The source mnemonics of one series, each with what it becomes.
#pragma once

#include <string>
#include <string_view>

#include "engine/text_map.h"
#include "engine/writer.h"

namespace zelvor {

struct InstructionTableEntry {
    Result entry_code = kConverted;  // the error of an instruction that the target has no counterpart for ...
    Sequence sequence;               // ... or else its converter
};

class InstructionTable {
public:
    // Series 2 lets the user renumber instructions, so its table ignores the function code: MOV(21) finds MOV(021).
    explicit InstructionTable(Series series) : ignores_function_code_(series == Series::C200HS) {}

    void Add(std::string_view mnemonic, const InstructionTableEntry& entry) { rows_.Add(Key(mnemonic), entry); }

    [[nodiscard]] const InstructionTableEntry* Find(std::string_view mnemonic) const {
        return rows_.Find(Key(mnemonic));
    }

    [[nodiscard]] const auto& Rows() const { return rows_.Entries(); }

private:
    [[nodiscard]] std::string_view Key(std::string_view mnemonic) const {
        return ignores_function_code_ ? mnemonic.substr(0, mnemonic.find('(')) : mnemonic;
    }

    bool ignores_function_code_;
    TextMap<std::string, InstructionTableEntry> rows_;
};

}  // namespace zelvor

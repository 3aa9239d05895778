// The source mnemonics of one series, each with what it becomes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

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

    void Add(std::string_view mnemonic, const InstructionTableEntry& entry) { rows_.emplace(Key(mnemonic), entry); }

    [[nodiscard]] const InstructionTableEntry* Find(std::string_view mnemonic) const {
        const auto found = rows_.find(Key(mnemonic));
        return found == rows_.end() ? nullptr : &found->second;
    }

    [[nodiscard]] const auto& Rows() const { return rows_; }

private:
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    [[nodiscard]] std::string_view Key(std::string_view mnemonic) const {
        return ignores_function_code_ ? mnemonic.substr(0, mnemonic.find('(')) : mnemonic;
    }

    bool ignores_function_code_;
    std::unordered_map<std::string, InstructionTableEntry, Hash, std::equal_to<>> rows_;
};

}  // namespace zelvor

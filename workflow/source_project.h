// A source project as it was read. Its texts are views into the file's text, so it stays where it is built.
#pragma once

#include <bitset>
#include <climits>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/instruction.h"
#include "engine/text_map.h"
#include "workflow/read/project_list.h"
#include "workflow/text.h"

namespace zelvor {

// The mnemonic, then the operands. Reading fills four of them; the others are for the marks of the passes.
using ProgLine = InstructionStrings;
using CCProgList = std::vector<ProgLine>;

// The instruction lines as the file has them: a seventh of the memory that their ProgLines take.
using SourceLines = std::vector<std::string_view>;

// "MOV(021) D0 D1" as its mnemonic and up to four operands.
[[nodiscard]] ProgLine SplitInstruction(std::string_view line);

inline constexpr std::size_t kMaxProgramLines = 65'536;
// Those behind the last are left out.
inline constexpr std::size_t kMaxStatements = 32'767;
// Closes every section, and converts to nothing.
inline constexpr std::string_view kSectionEnd = "NOP2";

// The comment lines that stand before a program line.
struct StatementEntry {
    std::size_t line_index = 0;
    std::vector<std::string_view> texts;
};
using CStatementList = std::vector<StatementEntry>;  // in line order

// The first line of each rung, then the line count.
using RungTable = std::vector<std::size_t>;

// Keeps the texts that are no part of a file. Their views last as long as it does.
class TextPool {
public:
    [[nodiscard]] std::string_view Keep(std::string text) { return texts_.emplace_back(std::move(text)); }

private:
    std::deque<std::string> texts_;
};

struct VariableRecord {
    std::string_view name;  // most have none
    std::string_view address;
    std::string_view data_type;
    std::string_view comment;  // one line, without the quotes that wrapped it

    [[nodiscard]] bool IsBit() const { return data_type == "BOOL"; }
    // Its "address" is a value.
    [[nodiscard]] bool IsNumber() const { return data_type == "NUMBER"; }
};

class CVariableList {
public:
    void Add(const VariableRecord& record);
    [[nodiscard]] const std::vector<VariableRecord>& Records() const { return records_; }

    // The operand that the first variable of this name stands for: its address, or "&" and its value for a NUMBER.
    [[nodiscard]] std::optional<std::string_view> Lookup(std::string_view name) const;

private:
    std::vector<VariableRecord> records_;
    TextMap<std::string_view, std::string_view> operands_;
    std::bitset<UCHAR_MAX + 1> initials_;  // the first bytes of the names
    TextPool numbers_;
};

struct SourceProject {
    CCXProjectList file;            // once read, only its text, which all below points into
    std::string_view program_name;  // of the first program
    bool has_further_programs = false;
    std::string memory;              // the memory data, decoded
    std::string system_table;        // the text that the system variables point into
    CVariableList global_variables;  // the file's, then the system's
    CVariableList local_variables;
    SourceLines program;  // the first of the file
    CStatementList statements;
    std::size_t statements_left_out = 0;
    std::size_t attached_comments_left_out = 0;  // to instructions
    RungTable rungs;
};

}  // namespace zelvor

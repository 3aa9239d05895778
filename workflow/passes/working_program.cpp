#include "workflow/passes/working_program.h"

namespace zelvor {

WorkingProgram::WorkingProgram(const SourceLines& source_lines, Series source_series,
                               const InstructionSet& instruction_set)
    : series(source_series), instructions(instruction_set) {
    lines.reserve(source_lines.size());
    facts.reserve(source_lines.size());
    rows.reserve(source_lines.size());
    for (std::string_view text : source_lines) {
        lines.push_back(SplitInstruction(text));
        const LineKind kind = instructions.KindOf(lines.back()[0], series);
        facts.push_back(kind.facts);
        rows.push_back(kind.row);
    }
}

void WorkingProgram::Rename(std::size_t index, std::string_view mnemonic) {
    lines[index][0] = mnemonic;
    rows[index] = instructions.KindOf(mnemonic, series).row;
}

}  // namespace zelvor

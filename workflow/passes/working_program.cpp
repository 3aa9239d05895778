#include "workflow/passes/working_program.h"

namespace zelvor {

WorkingProgram::WorkingProgram(const SourceLines& source_lines, Series source_series,
                               const InstructionSet& instruction_set, std::span<const LineKind> kinds)
    : series(source_series), instructions(instruction_set) {
    lines.reserve(source_lines.size());
    facts.reserve(source_lines.size());
    rows.reserve(source_lines.size());
    for (std::size_t index = 0; index < source_lines.size(); ++index) {
        lines.push_back(SplitInstruction(source_lines[index]));
        const LineKind kind =
            kinds.size() == source_lines.size() ? kinds[index] : instructions.KindOf(lines.back()[0], series);
        facts.push_back(kind.facts);
        rows.push_back(kind.row);
    }
}

void WorkingProgram::Rename(std::size_t index, std::string_view mnemonic) {
    lines[index][0] = mnemonic;
    rows[index] = instructions.KindOf(mnemonic, series).row;
}

}  // namespace zelvor

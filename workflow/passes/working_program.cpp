#include "workflow/passes/working_program.h"

namespace zelvor {

WorkingProgram::WorkingProgram(const SourceLines& source_lines, Series source_series,
                               const InstructionSet& instruction_set)
    : series(source_series), instructions(instruction_set) {
    lines.reserve(source_lines.size());
    facts.reserve(source_lines.size());
    for (std::string_view text : source_lines) {
        lines.push_back(SplitInstruction(text));
        facts.push_back(instructions.FactsOf(lines.back()[0], series));
    }
}

}  // namespace zelvor

#pragma once

#include <vector>

#include "engine/conversion_engine.h"
#include "engine/global_data.h"
#include "workflow/source_project.h"

namespace zelvor {

// The copy of the source program that the passes rewrite.
struct WorkingProgram {
    WorkingProgram(const SourceLines& source_lines, Series source_series, const InstructionSet& instruction_set);

    // Gives a line another mnemonic, and the row that converts that.
    void Rename(std::size_t index, std::string_view mnemonic);

    CCProgList lines;
    std::vector<InstructionFacts> facts;             // of each line, as the source wrote it
    std::vector<const InstructionTableEntry*> rows;  // that convert each line as it now stands
    Series series;
    const InstructionSet& instructions;
    TextPool texts;  // the operands that the passes make up
};

}  // namespace zelvor

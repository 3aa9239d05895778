#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/global_data.h"
#include "workflow/source_project.h"

namespace zelvor {

// What an instruction does to the conditions of its rung.
enum class Role : uint8_t {
    Output,         // uses the condition and leaves it as it is
    FramedOutput,   // its conversion changes the condition, unless MPS and MPP frame it
    TwoInputs,      // KEEP, CNT, TTIM
    ThreeInputs,    // SFT, CNTR
    Unconditional,  // END, JME, ...: a rung of its own
    Load,           // opens a block
    CompareLoad,    // likewise, with two operands
    Contact,        // changes the condition of the open block
    Join,           // makes one block of two
};

[[nodiscard]] Role RoleOf(std::string_view mnemonic, Series series);

// The copy of the source program that the passes rewrite.
struct WorkingProgram {
    WorkingProgram(const SourceLines& source_lines, Series source_series);

    CCProgList lines;
    std::vector<Role> roles;  // of each line, as the source wrote it
    Series series;
    TextPool texts;  // the operands that the passes make up
};

}  // namespace zelvor

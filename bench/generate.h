#pragma once

#include <string>

namespace zelvor::bench {

struct Shape {
    int lines;  // as the program counts them, with the line that closes each section
    int sections;
    int symbols;
    bool one_rung = false;  // in each section
};

// A CJ1M project: three quarters contacts and coils, the rest timers, moves, compares and arithmetic. Half of its bit
// operands are symbols, and every symbol has a comment.
[[nodiscard]] std::string GenerateProject(const Shape& shape);

// As many one-line instructions for the host's assembler.
[[nodiscard]] std::string GenerateAssembly(int lines);

}  // namespace zelvor::bench

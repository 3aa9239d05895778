#pragma once

#include "workflow/context.h"
#include "workflow/converted_program.h"
#include "workflow/progress_window.h"
#include "workflow/source_project.h"

namespace zelvor {

struct ConversionTotals {
    int errors = 0;
    int warnings = 0;
    int steps = 0;
    bool code_is_complete = true;  // false when it outgrew the program area
};

// Runs the passes over a copy of the source program and converts it line by line into `program`, with its statements,
// cautions and notes. Every error and warning gets a line in the conversion status list.
[[nodiscard]] ConversionTotals ConvertLines(Context& context, const SourceProject& source, ConvertedProgram& program,
                                            ProgressWindow& progress);

// What keeps a converted program from being saved.
enum class Overflow {
    None,
    Target,       // a larger CPU would hold it
    EveryTarget,  // no CPU holds it
    CodeArea,     // its code is larger than the program area, and was cut
};

// Adds the totals to the status list and, when the program cannot be saved, a last line that says why.
[[nodiscard]] Overflow ReportTotals(Context& context, const ConversionTotals& totals);

// What tells the user that the program cannot be saved. A larger CPU is named only when one would hold it.
[[nodiscard]] std::string OverflowMessage(Overflow overflow, const Texts& texts);

}  // namespace zelvor

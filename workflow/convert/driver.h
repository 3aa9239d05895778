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

// Adds the totals to the status list. False, after a last line that says so, when the target cannot hold the program.
[[nodiscard]] bool ReportTotals(Context& context, const ConversionTotals& totals);

}  // namespace zelvor

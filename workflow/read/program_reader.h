#pragma once

#include "workflow/context.h"
#include "workflow/progress_window.h"
#include "workflow/source_project.h"

namespace zelvor {

// Phase 4: the lines, statements and rungs of the first program. False ends the reading; the status list then says why.
[[nodiscard]] bool ReadProgram(Context& context, SourceProject& source, ProgressWindow& progress);

// What of the file a conversion leaves out: the programs behind the first, the statements past their limit.
void ReportLeftOut(const Texts& texts, const SourceProject& source, StatusList& status);

// Phase 5: reports both counts, and reserves an MC contact for each interlock.
void CountJumpsAndInterlocks(Context& context, const SourceProject& source);

}  // namespace zelvor

// Carries the variables' comments over to their target devices, into the project's tables and into CSV rows:
//
//     Start,0.00,BOOL,,start button;   ->   "X000"<TAB>"start button"
#pragma once

#include "workflow/context.h"
#include "workflow/converted_program.h"
#include "workflow/source_project.h"

namespace zelvor {

// A word's comment whose device has one already is left out and listed as a warning, numbered on from `warnings`.
void ExportGlobalComments(Context& context, const SourceProject& source, ConvertedProgram& program, int& warnings);
void ExportLocalComments(Context& context, const SourceProject& source, ConvertedProgram& program, int& warnings);

}  // namespace zelvor

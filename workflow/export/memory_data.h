// Carries the source's memory contents over as initial values. The file holds them as hexadecimal text, which decodes
// to a line for each area: word numbers in decimal, values in hexadecimal.
//
//     D=0:2,1-2:0,91:1000,      data words
//     T=0:64/0,5-7:1f4/1,       timers and counters, each with its completion flag
#pragma once

#include "workflow/context.h"
#include "workflow/project/tarn_project.h"

namespace zelvor {

// Of the memory data as CCXProjectList::MemoryBytes decodes it; none changes nothing. The C series needs the
// program's TimerUseMarks. What the target CPU has no device for, and every area that it does not take over, is left
// out; each area that loses numbers gets a warning line that names them, counted in `warnings`.
void ConvertMemoryDataC(Context& context, std::string_view memory, CTarnProj& tables, int& warnings);
void ConvertMemoryDataCSCJ(Context& context, std::string_view memory, CTarnProj& tables, int& warnings);

}  // namespace zelvor

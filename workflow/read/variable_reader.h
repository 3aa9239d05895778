#pragma once

#include "workflow/context.h"
#include "workflow/source_project.h"

namespace zelvor {

// Phases 2 and 3. False ends the reading; the status list then says why.
[[nodiscard]] bool ReadGlobalVariables(Context& context, SourceProject& source);
[[nodiscard]] bool ReadLocalVariables(Context& context, SourceProject& source);

}  // namespace zelvor

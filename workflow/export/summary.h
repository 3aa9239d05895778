#pragma once

#include "workflow/context.h"

namespace zelvor {

// Adds to the conversion status list: the device ranges used, the substitute devices, and the cautions.
void WriteConversionSummary(Context& context);

}  // namespace zelvor

#pragma once

#include "engine/conversion_engine.h"

namespace zelvor {

// Runs a sequence into the code areas, and records the devices that it uses.
[[nodiscard]] Result ConvertToCode(const Sequence& sequence, const WriterContext& context,
                                   const SourceInstruction& source, Conversion& conversion);

}  // namespace zelvor

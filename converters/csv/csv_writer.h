#pragma once

#include "engine/conversion_engine.h"

namespace zelvor {

// Runs a sequence into the row buffers.
[[nodiscard]] Result ConvertToCsv(const Sequence& sequence, const WriterContext& context,
                                  const SourceInstruction& source, Conversion& conversion);

}  // namespace zelvor

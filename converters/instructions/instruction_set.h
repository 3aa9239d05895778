#pragma once

#include "engine/conversion_engine.h"

namespace zelvor {

// The instructions of all three source series, for constructing the engine. Built at the first call.
[[nodiscard]] const InstructionSet& AllInstructions();

}  // namespace zelvor

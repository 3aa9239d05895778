#pragma once

#include "engine/writer.h"

namespace zelvor {

// Writes a plain contact of the line's kind on the error substitute, so that the rung keeps its shape. It is written
// in every error mode: without it the next coil would lose its condition.
[[nodiscard]] Result WriteContactSubstitute(Writer& w);

// The same with the pending half that the line carries.
[[nodiscard]] Result ConvertUnsupportedContact(Writer& w);

// Writes the contact on `device`, or on the error substitute when that was refused.
[[nodiscard]] Result WriteContact(Writer& w, const TargetInstruction& contact, const MaybeOperand& device);

}  // namespace zelvor

// The source's system relays and condition flags that the target has a counterpart for.
#pragma once

#include "engine/operand.h"

namespace zelvor {

inline constexpr TargetOperand kAlwaysOn{Device::SM, 400};

// A bit of the C series' special area (253.13), a CS/CJ auxiliary bit (A200.11) or a condition flag (CF113), as a
// special relay SM or one of the flag substitute devices.
[[nodiscard]] MaybeOperand ResolveSpecialRelay(const Operand& operand, const ConversionParameters& params);

// The condition flag that an operand names: 255.06 of the C series, CF006 of CS/CJ.
[[nodiscard]] std::optional<Flag> ConditionFlagOf(const Operand& operand, bool cs_cj);

}  // namespace zelvor

// The I/O table as the user sees it and may change it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/global_data.h"
#include "resources/texts.h"

namespace zelvor {

struct RackLabels {
    std::string name;
    std::vector<std::string> slot_labels;  // "スロット2 [020] 16点入力"
};

// Every rack and slot that a source of this group has.
[[nodiscard]] std::vector<RackLabels> DescribeRacks(const IoTable& io, Group group, const Texts& texts);

// An input, output or mixed unit becomes the special I/O unit of its size, and back. Any other stays what it is.
[[nodiscard]] uint8_t ToggleSpecialUnit(uint8_t unit_code);

}  // namespace zelvor

// The conversion status list as a file (.log): a signature line, "PCTYPE=1" or "PCTYPE=0", then the list's lines.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/texts.h"

namespace zelvor {

struct StatusFile {
    std::vector<std::string_view> lines;  // views into the file's text
    std::optional<bool> is_series3;       // nothing when the file does not say
};

[[nodiscard]] std::string FormatStatusFile(std::span<const std::string> lines, bool is_series3, const Texts& texts);

// Nothing when the first line is not the signature. An overlong line ends the reading.
[[nodiscard]] std::optional<StatusFile> ParseStatusFile(std::string_view text, const Texts& texts);

}  // namespace zelvor

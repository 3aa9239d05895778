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
    std::vector<std::string_view> lines;   // views into the file's text
    std::optional<bool> is_series3;        // nothing when the file does not say
    std::optional<std::size_t> long_line;  // the first that is too long, from 1: the lines before it are all there is
};

[[nodiscard]] std::string FormatStatusFile(std::span<const std::string> lines, bool is_series3, const Texts& texts);

// Nothing when the first line is not the signature. A line that is too long ends the reading.
[[nodiscard]] std::optional<StatusFile> ParseStatusFile(std::string_view text, const Texts& texts);

}  // namespace zelvor

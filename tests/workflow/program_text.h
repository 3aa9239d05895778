// Programs in one line: "LD 0.00|OUT 1.00".
#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

#include "converters/instructions/instruction_set.h"
#include "workflow/passes/working_program.h"
#include "workflow/source_project.h"

namespace zelvor::test {

// The lines point into `text`.
inline SourceLines ParseProgram(std::string_view text) {
    SourceLines lines;
    while (!text.empty()) lines.push_back(TakeField(text, '|'));
    return lines;
}

// With the facts that the series' rows give each line.
inline WorkingProgram MakeWorkingProgram(const SourceLines& lines, Series series) {
    return WorkingProgram(lines, series, AllInstructions());
}

// An empty element before a filled one shows as a second blank.
inline std::string PrintProgram(const CCProgList& lines) {
    std::vector<std::string> texts;
    for (const ProgLine& line : lines) {
        const std::string text = fmt::format("{}", fmt::join(line, " "));
        texts.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    return fmt::format("{}", fmt::join(texts, "|"));
}

inline std::string Repeat(std::string_view text, int count) {
    std::string all;
    while (count-- > 0) all += text;
    return all;
}

}  // namespace zelvor::test

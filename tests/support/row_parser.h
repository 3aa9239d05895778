// Reads the rows of a ladder CSV back. Free of any test framework.
#pragma once

#include <array>
#include <optional>

#include "tests/support/listing.h"

namespace zelvor::test {
namespace parsing {

enum Column { kStep, kStatement, kInstruction, kDevice, kBlank, kPiStatement, kNote, kColumns };
using Cells = std::array<std::string, kColumns>;

inline bool Skip(std::string_view& text, std::string_view start) {
    if (!text.starts_with(start)) return false;
    text.remove_prefix(start.size());
    return true;
}

inline bool TakeCell(std::string_view& text, std::string& cell) {
    if (!Skip(text, "\"")) return false;
    for (std::size_t end; (end = text.find_first_of("\"\n")) != text.npos && text[end] == '"'; cell += '"') {
        cell += text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!Skip(text, "\"")) return true;
    }
    return false;
}

// A statement row has one more tab at its end.
inline bool TakeRow(std::string_view& text, Cells& cells) {
    for (std::string& cell : cells) {
        if ((&cell != &cells.front() && !Skip(text, "\t")) || !TakeCell(text, cell)) return false;
    }
    return Skip(text, cells[kStatement].empty() ? "\r\n" : "\t\r\n");
}

}  // namespace parsing

struct ParsedRows {
    Listing instructions;
    std::vector<std::string> texts;  // statements and notes, without their asterisk
};

// Nothing unless every row has seven quoted cells and is an instruction, a further operand, a statement or a note.
inline std::optional<ParsedRows> ParseRows(std::string_view text) {
    using namespace parsing;
    ParsedRows parsed;
    while (!text.empty()) {
        Cells cells;
        if (!TakeRow(text, cells)) return std::nullopt;
        const auto filled = kColumns - std::ranges::count(cells, "");
        if (const std::string remark = cells[kStatement] + cells[kNote]; filled == 1 && remark.starts_with('*')) {
            parsed.texts.push_back(remark.substr(1));
            continue;
        }
        const bool begins = !cells[kInstruction].empty();
        const bool has_operand = !cells[kDevice].empty();
        if (begins) parsed.instructions.push_back({cells[kInstruction]});
        if (filled == 0 || filled != begins + has_operand || parsed.instructions.empty()) return std::nullopt;
        if (has_operand) parsed.instructions.back().operands.push_back(cells[kDevice]);
    }
    return parsed;
}

}  // namespace zelvor::test

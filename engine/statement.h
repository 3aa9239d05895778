#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/cp932.h"

namespace zelvor {

// Hands a statement line to `visit` in pieces that the target can show: 63 bytes, or 64 where that keeps a character
// whole or ends the line. An empty line is one empty piece.
void ForEachStatementPiece(std::string_view line, auto visit) {
    constexpr std::size_t kMaxPiece = 64;
    while (line.size() > kMaxPiece) {
        const std::size_t size = cp932::IsTrailByte(line, kMaxPiece - 1) ? kMaxPiece : kMaxPiece - 1;
        visit(line.substr(0, size));
        line.remove_prefix(size);
    }
    visit(line);
}

// Where the pieces of a statement stop being kept: the line and the byte in it where the first piece left out begins,
// each counted from 0. Nothing when the lines have no more than `kept` pieces.
struct StatementCut {
    std::size_t line;
    std::size_t byte;
};
[[nodiscard]] inline std::optional<StatementCut> FindStatementCut(std::span<const std::string_view> lines,
                                                                  std::size_t kept) {
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::optional<StatementCut> cut;
        ForEachStatementPiece(lines[index], [&](std::string_view piece) {
            if (cut || kept-- > 0) return;
            cut = StatementCut{index, static_cast<std::size_t>(piece.data() - lines[index].data())};
        });
        if (cut) return cut;
    }
    return std::nullopt;
}

}  // namespace zelvor

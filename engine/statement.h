#pragma once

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

}  // namespace zelvor

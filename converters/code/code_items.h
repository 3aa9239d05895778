// The target's instruction code: a run of items, each with its whole length in its first and its last byte.
//
//     MOV K4M16 D100   ->   05 4C 02 00 05   04 F1 04 04   04 90 10 04   04 A8 64 04
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/buffer.h"
#include "engine/writer.h"

namespace zelvor {

// Both append to `out`.
void EncodeDevice(const TargetOperand& operand, std::string& out);
void EncodeLine(const TargetLine& line, std::string& out);
// How many bytes EncodeLine appends. It is quickly found, and serves as its own bound.
[[nodiscard]] std::size_t CodeLineSize(const TargetLine& line);

// A note, which takes one step. The second kind is for a note at a label. Appended to `out`, or as a string.
void EncodeTextRecord(std::string_view text, std::string& out);
void EncodeTextRecordAlt(std::string_view text, std::string& out);
[[nodiscard]] std::string EncodeTextRecord(std::string_view text);
[[nodiscard]] std::string EncodeTextRecordAlt(std::string_view text);

// A statement, one item and one step for each piece of its lines. The pieces that would go beyond 999 bytes are
// dropped, and with them all that follows.
[[nodiscard]] Buffer EncodeTextLines(std::span<const std::string_view> lines);

}  // namespace zelvor

#include "converters/code/code_items.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "engine/statement.h"

namespace zelvor {
namespace {

enum Code : uint8_t {
    kPulseForm = 0x02,
    kStatement = 0x80,
    kLabelNote = 0x81,
    kNote = 0x82,
    kString = 0xEE,
    kIndex = 0xF0,
    kDigits = 0xF1,
    kBitNumber = 0xF2,
};

constexpr std::size_t kMaxStatementBytes = 999;
constexpr std::size_t kMaxStatementItem = 68;
constexpr std::size_t kMaxTextBytes = 251;  // with it an item is 255 bytes long

constexpr std::size_t kMaxItemBytes = UINT8_MAX;  // with its two lengths

// Items are written at a cursor, into room that was made for all of them: a line's items and the notes and statements
// take at most a few hundred bytes, so the room is a local array that goes to `out` in one append. The cursor is a
// local pointer rather than a member, which the compiler could not keep in a register while bytes are stored.
//
// The longest line: the instruction's item, four devices with their three prefixes, and a text that fills its item.
constexpr std::size_t kMaxLineBytes = 7 + TargetLine::kMaxOperands * (3 * 4 + 7) + kMaxItemBytes;
using Room = std::array<char, kMaxLineBytes>;

void AppendRoom(const Room& room, const char* end, std::string& out) {
    out.append(room.data(), static_cast<std::size_t>(end - room.data()));
}

// An item is opened by leaving its first byte for its length, and closed by writing that length at both ends.
char* CloseItem(char* start, char* end) {
    const auto length = static_cast<char>(end - start + 1);
    *start = length;
    *end = length;
    return end + 1;
}

// An item of one code and one value: the digits, index or bit number ahead of a device.
char* PutPrefix(Code code, int value, char* at) {
    constexpr char kLength = 4;
    at[0] = kLength;
    at[1] = static_cast<char>(code);
    at[2] = static_cast<char>(value);
    at[3] = kLength;
    return at + kLength;
}

// An item of a kind, a byte of its own and as much of `text` as the item has room for.
char* PutText(Code kind, std::optional<char> second, std::string_view text, char* at) {
    char* const start = at++;
    *at++ = static_cast<char>(kind);
    if (second) *at++ = *second;
    const std::size_t room = kMaxItemBytes - static_cast<std::size_t>(at - start + 1);
    at = std::copy_n(text.begin(), std::min(text.size(), room), at);
    return CloseItem(start, at);
}

char* PutInstruction(const TargetLine& line, char* at) {
    const TargetInstruction& instruction = line.instruction;
    char* const start = at++;
    if (instruction.opcode) *at++ = static_cast<char>(*instruction.opcode);
    if (instruction.variant || line.steps > 1) *at++ = static_cast<char>(line.steps);
    if (instruction.variant) *at++ = static_cast<char>(*instruction.variant);
    if (instruction.connection) *at++ = static_cast<char>(*instruction.connection);
    if (line.pulse) *at++ = static_cast<char>(kPulseForm);
    return CloseItem(start, at);
}

// The number of a device item, and how many bytes it takes: a real its four, any other number as few as it needs.
struct DeviceNumber {
    uint32_t value;
    int bytes;
};

// Asked twice for each device, for its size and for its item, and small enough to be inlined rather than called.
[[gnu::always_inline]] inline DeviceNumber NumberOf(const TargetOperand& operand) {
    const bool is_real = operand.device == Device::Real || operand.device == Device::RealExp;
    // The program holds the value that a real's text stands for, so that both outputs mean the same.
    auto value = static_cast<uint32_t>(is_real ? operand.printed : operand.number);
    if (operand.device == Device::K && operand.number < 0) value &= UINT16_MAX;
    return {value, std::max(is_real ? 4 : 1, static_cast<int>(std::bit_width(value) + 7) / 8)};
}

// The length of an item of `bytes` bytes between its two lengths.
constexpr std::size_t ItemSize(std::size_t bytes) { return std::min(bytes, kMaxItemBytes - 2) + 2; }

// The items of digits, index and bit number that go ahead of a device's own.
std::size_t PrefixesSize(const TargetOperand& operand) {
    const std::size_t prefixes =
        (operand.digits != 0) + (operand.index != TargetOperand::kNone) + (operand.bit != TargetOperand::kNone);
    return prefixes * ItemSize(2);
}

void EncodeText(Code kind, std::string_view text, std::string& out) {
    Room room;
    AppendRoom(room, PutText(kind, char{1}, cp932::Cut(text, kMaxTextBytes), room.data()), out);
}

std::string EncodeText(Code kind, std::string_view text) {
    std::string out;
    EncodeText(kind, text, out);
    return out;
}

char* PutDevice(const TargetOperand& operand, char* at) {
    if (operand.digits) at = PutPrefix(kDigits, operand.digits, at);
    if (operand.index != TargetOperand::kNone) at = PutPrefix(kIndex, operand.index, at);
    if (operand.bit != TargetOperand::kNone) at = PutPrefix(kBitNumber, operand.bit, at);

    auto [number, bytes] = NumberOf(operand);
    char* const start = at++;
    *at++ = static_cast<char>(Describe(operand.device).code);
    for (; bytes > 0; --bytes, number >>= 8) *at++ = static_cast<char>(number);
    return CloseItem(start, at);
}

}  // namespace

void EncodeDevice(const TargetOperand& operand, std::string& out) {
    Room room;
    AppendRoom(room, PutDevice(operand, room.data()), out);
}

void EncodeLine(const TargetLine& line, std::string& out) {
    Room room;
    char* at = PutInstruction(line, room.data());
    for (const TargetOperand& operand : line.Operands()) at = PutDevice(operand, at);
    if (line.text) at = PutText(kString, std::nullopt, *line.text, at);
    AppendRoom(room, at, out);
}

std::size_t CodeLineSize(const TargetLine& line) {
    const TargetInstruction& instruction = line.instruction;
    // The instruction's item and a device's hold a few bytes each; only a text may fill an item.
    std::size_t size = 2 + instruction.opcode.has_value() + (instruction.variant || line.steps > 1) +
                       instruction.variant.has_value() + instruction.connection.has_value() + line.pulse;
    for (const TargetOperand& operand : line.Operands()) size += PrefixesSize(operand) + 3 + NumberOf(operand).bytes;
    if (line.text) size += ItemSize(1 + line.text->size());
    return size;
}

void EncodeTextRecord(std::string_view text, std::string& out) { EncodeText(kNote, text, out); }
void EncodeTextRecordAlt(std::string_view text, std::string& out) { EncodeText(kLabelNote, text, out); }
std::string EncodeTextRecord(std::string_view text) { return EncodeText(kNote, text); }
std::string EncodeTextRecordAlt(std::string_view text) { return EncodeText(kLabelNote, text); }

Buffer EncodeTextLines(std::span<const std::string_view> lines) {
    Buffer block(kMaxStatementBytes);
    bool fits = true;
    for (std::string_view line : lines) {
        ForEachStatementPiece(line, [&](std::string_view piece) {
            // A line that has to be cut goes on only where the longest item would fit.
            const bool is_cut = piece.end() != line.end();
            if (is_cut && block.Bytes().size() + kMaxStatementItem > kMaxStatementBytes) fits = false;
            fits = fits && block.Append(EncodeText(kStatement, piece), 1);
        });
    }
    return block;
}

}  // namespace zelvor

#include "converters/code/code_items.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>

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

constexpr std::size_t kMaxItemBytes = UINT8_MAX - 2;  // between its two lengths

// Collects an item's bytes, and at its end appends them to `out` between their two lengths.
class Item {
public:
    explicit Item(std::string& out) : out_(out) {}
    ~Item() {
        bytes_[0] = bytes_[size_] = static_cast<char>(size_ + 1);
        out_.append(bytes_.data(), size_ + 1);
    }

    Item& operator<<(uint32_t byte) {
        if (size_ + 1 < bytes_.size()) bytes_[size_++] = static_cast<char>(byte);
        return *this;
    }
    Item& operator<<(std::string_view text) {
        for (char c : text) *this << c;
        return *this;
    }

private:
    std::string& out_;
    std::array<char, UINT8_MAX> bytes_;
    std::size_t size_ = 1;
};

void EncodeInstruction(const TargetLine& line, std::string& out) {
    const TargetInstruction& instruction = line.instruction;
    Item item(out);
    if (instruction.opcode) item << *instruction.opcode;
    if (instruction.variant || line.steps > 1) item << line.steps;
    if (instruction.variant) item << *instruction.variant;
    if (instruction.connection) item << *instruction.connection;
    if (line.pulse) item << kPulseForm;
}

// The number of a device item, and how many bytes it takes: a real its four, any other number as few as it needs.
struct DeviceNumber {
    uint32_t value;
    int bytes;
};

DeviceNumber NumberOf(const TargetOperand& operand) {
    const bool is_real = operand.device == Device::Real || operand.device == Device::RealExp;
    // The program holds the value that a real's text stands for, so that both outputs mean the same.
    auto value = static_cast<uint32_t>(is_real ? operand.printed : operand.number);
    if (operand.device == Device::K && operand.number < 0) value &= UINT16_MAX;
    return {value, std::max(is_real ? 4 : 1, static_cast<int>(std::bit_width(value) + 7) / 8)};
}

// The length of an item of `bytes` bytes between its two lengths.
constexpr std::size_t ItemSize(std::size_t bytes) { return std::min(bytes, kMaxItemBytes) + 2; }

// The items of digits, index and bit number that go ahead of a device's own.
std::size_t PrefixesSize(const TargetOperand& operand) {
    const std::size_t prefixes =
        (operand.digits != 0) + (operand.index != TargetOperand::kNone) + (operand.bit != TargetOperand::kNone);
    return prefixes * ItemSize(2);
}

std::string EncodeText(Code kind, std::string_view text) {
    std::string out;
    Item{out} << kind << 1 << cp932::Cut(text, kMaxTextBytes);
    return out;
}

}  // namespace

void EncodeDevice(const TargetOperand& operand, std::string& out) {
    if (operand.digits) Item{out} << kDigits << operand.digits;
    if (operand.index != TargetOperand::kNone) Item{out} << kIndex << operand.index;
    if (operand.bit != TargetOperand::kNone) Item{out} << kBitNumber << operand.bit;

    auto [number, bytes] = NumberOf(operand);
    Item item(out);
    item << Describe(operand.device).code;
    for (; bytes > 0; --bytes, number >>= 8) item << number;
}

void EncodeLine(const TargetLine& line, std::string& out) {
    EncodeInstruction(line, out);
    for (const TargetOperand& operand : line.Operands()) EncodeDevice(operand, out);
    if (line.text) Item{out} << kString << *line.text;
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

#include "converters/code/code_items.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <utility>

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

// Collects the items of a line, and hands them to `out` in one append: each append to a std::string checks its room
// and calls memcpy, and a line has a few items. There is always room for the item being written.
class Items {
public:
    explicit Items(std::string& out) : out_(out) {}
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;
    ~Items() { Flush(); }

    // Gives where the item begins, at its first length.
    std::size_t Open() {
        if (bytes_.size() - size_ < kMaxItemBytes) Flush();
        return size_++;
    }
    void Put(std::size_t start, char byte) {
        if (size_ - start + 1 < kMaxItemBytes) bytes_[size_++] = byte;
    }
    // As many of the bytes as the item has room for.
    void Put(std::size_t start, std::string_view bytes) {
        const std::size_t room = kMaxItemBytes - (size_ - start + 1);
        const std::size_t count = std::min(bytes.size(), room);
        std::copy_n(bytes.begin(), count, bytes_.begin() + size_);
        size_ += count;
    }
    void Close(std::size_t start) {
        const auto length = static_cast<char>(size_ - start + 1);
        bytes_[start] = length;
        bytes_[size_++] = length;
    }

private:
    // Apart, so that the functions that write items stay small.
    [[gnu::noinline]] void Flush() { out_.append(bytes_.data(), std::exchange(size_, 0)); }

    std::string& out_;
    std::array<char, 2 * kMaxItemBytes> bytes_;
    std::size_t size_ = 0;
};

// One item: its bytes, between their two lengths.
class Item {
public:
    explicit Item(Items& items) : items_(items), start_(items.Open()) {}
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
    ~Item() { items_.Close(start_); }

    Item& operator<<(uint32_t byte) {
        items_.Put(start_, static_cast<char>(byte));
        return *this;
    }
    Item& operator<<(std::string_view bytes) {
        items_.Put(start_, bytes);
        return *this;
    }

private:
    Items& items_;
    std::size_t start_;
};

void EncodeInstruction(const TargetLine& line, Items& out) {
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
constexpr std::size_t ItemSize(std::size_t bytes) { return std::min(bytes, kMaxItemBytes - 2) + 2; }

// The items of digits, index and bit number that go ahead of a device's own.
std::size_t PrefixesSize(const TargetOperand& operand) {
    const std::size_t prefixes =
        (operand.digits != 0) + (operand.index != TargetOperand::kNone) + (operand.bit != TargetOperand::kNone);
    return prefixes * ItemSize(2);
}

std::string EncodeText(Code kind, std::string_view text) {
    std::string out;
    {
        Items items(out);  // hands its bytes on when it ends
        Item{items} << kind << 1 << cp932::Cut(text, kMaxTextBytes);
    }
    return out;
}

void EncodeDevice(const TargetOperand& operand, Items& out) {
    if (operand.digits) Item{out} << kDigits << operand.digits;
    if (operand.index != TargetOperand::kNone) Item{out} << kIndex << operand.index;
    if (operand.bit != TargetOperand::kNone) Item{out} << kBitNumber << operand.bit;

    auto [number, bytes] = NumberOf(operand);
    Item item(out);
    item << Describe(operand.device).code;
    for (; bytes > 0; --bytes, number >>= 8) item << number;
}

}  // namespace

void EncodeDevice(const TargetOperand& operand, std::string& out) {
    Items items(out);
    EncodeDevice(operand, items);
}

void EncodeLine(const TargetLine& line, std::string& out) {
    Items items(out);
    EncodeInstruction(line, items);
    for (const TargetOperand& operand : line.Operands()) EncodeDevice(operand, items);
    if (line.text) Item{items} << kString << *line.text;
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

#include "converters/csv/csv_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstring>
#include <span>

#include "engine/real_text.h"
#include "engine/statement.h"

namespace zelvor {
namespace {

// The pieces of a row, named by the cell whose text follows them.
constexpr std::string_view kToStatement = "\"\"\t\"";
constexpr std::string_view kToInstruction = "\"\"\t\"\"\t\"";
constexpr std::string_view kToNextCell = "\"\t\"";
constexpr std::string_view kToNote = "\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"";
constexpr std::string_view kAfterStatement = "\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\r\n";
constexpr std::string_view kAfterDevice = "\"\t\"\"\t\"\"\t\"\"\r\n";
constexpr std::string_view kAfterNote = "\"\r\n";

// A cell takes at most K4, a device of two letters, a number of thirteen characters (as a real's -123456700000 does; an
// integer's takes eleven), Z1 and .F
constexpr std::size_t kMostCellSize = 2 + 2 + 13 + 2 + 2;
// A row of a device, without its cell's text.
constexpr std::size_t kRowBytes = kToInstruction.size() + kToNextCell.size() + kAfterDevice.size();

// A line's rows are written at a cursor, into room for the line's bound, and handed to `out` in one append. The cursor
// is a local pointer rather than a member, which the compiler could not keep in a register while bytes are stored; a
// piece of known size is copied without a call.
char* Put(std::string_view piece, char* at) {
    std::memcpy(at, piece.data(), piece.size());
    return at + piece.size();
}

char* Put(char c, char* at) {
    *at = c;
    return at + 1;
}

char Digit(int value) { return "0123456789ABCDEF"[value]; }

// At least `least_digits` digits, with leading zeros.
char* PutHexadecimal(uint32_t number, int least_digits, char* at) {
    const int digits = std::max(least_digits, static_cast<int>(std::bit_width(number) + 3) / 4);
    for (int digit = digits - 1; digit >= 0; --digit, number >>= 4) at[digit] = Digit(static_cast<int>(number & 0xF));
    return at + digits;
}

// Apart, so that the other numbers are written without the room that a real's text takes.
[[gnu::noinline]] char* PutReal(const TargetOperand& operand, char* at) {
    const auto value = std::bit_cast<float>(operand.number);
    return Put(operand.device == Device::Real ? *FormatFloatDecimal(value) : FormatFloatExp(value), at);
}

// The digits of each number below 100, two by two.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t number = 0; number < 100; ++number) {
        pairs[2 * number] = static_cast<char>('0' + number / 10);
        pairs[2 * number + 1] = static_cast<char>('0' + number % 10);
    }
    return pairs;
}();

char* PutDigitPair(int number, char* at) {
    std::memcpy(at, &kDigitPairs[2 * static_cast<std::size_t>(number)], 2);
    return at + 2;
}

// Nearly every device's number has at most four digits: these are written by their count, in pairs, without the
// search for the count that to_chars makes. Other numbers are left to it.
char* PutDecimal(int32_t number, char* at) {
    if (number < 0 || number > 9999) {
        constexpr std::size_t kMostDigits = 11;  // -2147483648
        return std::to_chars(at, at + kMostDigits, number).ptr;
    }
    if (number < 10) return Put(static_cast<char>('0' + number), at);
    if (number < 100) return PutDigitPair(number, at);
    if (number < 1000) return PutDigitPair(number % 100, Put(static_cast<char>('0' + number / 100), at));
    return PutDigitPair(number % 100, PutDigitPair(number / 100, at));
}

char* PutNumber(const TargetOperand& operand, char* at) {
    if (operand.device == Device::Real || operand.device == Device::RealExp) return PutReal(operand, at);
    if (Describe(operand.device).hexadecimal) {
        return PutHexadecimal(static_cast<uint32_t>(operand.number), operand.padded ? 3 : 1, at);
    }
    return PutDecimal(operand.number, at);
}

// Each device's name in two bytes, so that it is copied without a loop: the cursor then moves by the name's own length,
// and the number overwrites a second byte that the name does not have.
constexpr auto kNameBytes = [] {
    std::array<std::array<char, 2>, kDevices.size()> names{};
    for (std::size_t device = 0; device < kDevices.size(); ++device) {
        const std::string_view name = kDevices[device].name;
        names[device] = {name[0], name.size() > 1 ? name[1] : '\0'};
    }
    return names;
}();
static_assert(std::ranges::all_of(kDevices,
                                  [](const DeviceInfo& info) { return !info.name.empty() && info.name.size() <= 2; }),
              "a device's name has one or two letters");

char* PutDevice(const TargetOperand& operand, char* at) {
    if (operand.digits) at = Put(Digit(operand.digits), Put('K', at));
    const auto device = static_cast<std::size_t>(operand.device);
    std::memcpy(at, kNameBytes[device].data(), 2);
    at += kDevices[device].name.size();
    at = PutNumber(operand, at);
    if (operand.index != TargetOperand::kNone) at = Put(Digit(operand.index), Put('Z', at));
    if (operand.bit != TargetOperand::kNone) at = Put(Digit(operand.bit), Put('.', at));
    return at;
}

// The text between doubled quotes, with each of its own quotes doubled.
char* PutQuotedText(std::string_view text, char* at) {
    at = Put("\"\"", at);
    for (const char c : text) {
        *at++ = c;
        if (c == '"') *at++ = c;
    }
    return Put("\"\"", at);
}

std::size_t NumberSize(const TargetOperand& operand) {
    if (operand.device == Device::Real) return FormatFloatDecimal(std::bit_cast<float>(operand.number))->size();
    if (operand.device == Device::RealExp) return FormatFloatExp(std::bit_cast<float>(operand.number)).size();
    auto value = static_cast<uint32_t>(operand.number);
    const bool hexadecimal = Describe(operand.device).hexadecimal;
    const bool negative = !hexadecimal && operand.number < 0;
    if (negative) value = 0 - value;
    std::size_t digits = 1;
    for (const uint32_t base = hexadecimal ? 16 : 10; value >= base; value /= base) ++digits;
    return hexadecimal && operand.padded ? std::max<std::size_t>(digits, 3) : digits + negative;
}

// The cell of an operand: K4, the device, its number, Z1 and .F
std::size_t DeviceSize(const TargetOperand& operand) {
    return (operand.digits ? 2 : 0) + Describe(operand.device).name.size() + NumberSize(operand) +
           (operand.index != TargetOperand::kNone ? 2 : 0) + (operand.bit != TargetOperand::kNone ? 2 : 0);
}

// The rows of a line, at the cursor `start`, in room for the line's bound. Inlined into the usual path.
[[gnu::always_inline]] inline char* PutRows(const TargetLine& line, char* const start) {
    char* at = start;
    std::span operands = line.Operands();
    const auto put_operand = [&] {
        at = PutDevice(operands.front(), at);
        operands = operands.subspan(1);
    };
    at = Put(line.instruction.name, Put(kToInstruction, at));
    if (line.instruction.name.empty()) put_operand();  // a label stands in the instruction cell
    if (line.pulse) at = Put('P', at);
    at = Put(kToNextCell, at);
    if (line.text) at = PutQuotedText(*line.text, at);
    if (!operands.empty()) put_operand();
    at = Put(kAfterDevice, at);
    while (!operands.empty()) {
        at = Put(kToNextCell, Put(kToInstruction, at));
        put_operand();
        at = Put(kAfterDevice, at);
    }
    assert(static_cast<std::size_t>(at - start) <= CsvLineBound(line));
    return at;
}

[[gnu::noinline]] void AppendLargeLine(const TargetLine& line, std::size_t bound, std::string& out) {
    std::string room(bound, '\0');
    out.append(room.data(), static_cast<std::size_t>(PutRows(line, room.data()) - room.data()));
}

}  // namespace

void CsvQuoteCopy(std::string_view text, std::string& out) {
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        (out += text.substr(0, quote + 1)) += '"';
    }
    out += text;
}

void CsvAppendDevice(const TargetOperand& operand, std::string& out) {
    std::array<char, kMostCellSize> cell;
    out.append(cell.data(), static_cast<std::size_t>(PutDevice(operand, cell.data()) - cell.data()));
}

std::string CsvDeviceText(const TargetOperand& operand) {
    std::string text;
    CsvAppendDevice(operand, text);
    return text;
}

void CsvAppendInstruction(const TargetLine& line, std::string& out) {
    // Nearly every line fits a small array; one with a long text is given room of its own, apart. Without a text, all
    // four operands behind a short name fit, so that only a line with a text or a long name needs its bound.
    constexpr std::size_t kUsualRoom = 512;
    constexpr std::size_t kShortName = 32;
    static_assert(kRowBytes + kShortName + 1 + TargetLine::kMaxOperands * (kRowBytes + kMostCellSize) <= kUsualRoom);
    if (line.text || line.instruction.name.size() > kShortName) {
        if (const std::size_t bound = CsvLineBound(line); bound > kUsualRoom) return AppendLargeLine(line, bound, out);
    }
    std::array<char, kUsualRoom> room;
    out.append(room.data(), static_cast<std::size_t>(PutRows(line, room.data()) - room.data()));
}

std::size_t CsvLineSize(const TargetLine& line) {
    std::span operands = line.Operands();
    std::size_t size = kToInstruction.size() + line.instruction.name.size() + line.pulse + kToNextCell.size();
    if (line.instruction.name.empty()) {
        size += DeviceSize(operands.front());
        operands = operands.subspan(1);
    }
    if (line.text) size += line.text->size() + std::ranges::count(*line.text, '"') + 4;  // in doubled quotes
    if (!operands.empty()) {
        size += DeviceSize(operands.front());
        operands = operands.subspan(1);
    }
    size += kAfterDevice.size();
    for (const TargetOperand& operand : operands) {
        size += kToInstruction.size() + kToNextCell.size() + DeviceSize(operand) + kAfterDevice.size();
    }
    return size;
}

std::size_t CsvLineBound(const TargetLine& line) {
    std::size_t size =
        kRowBytes + line.instruction.name.size() + line.pulse + line.operand_count * (kRowBytes + kMostCellSize);
    if (line.text) size += 2 * line.text->size() + 4;
    return size;
}

void CsvWriteLineStatementRows(std::span<const std::string_view> lines, std::size_t pieces, std::string& out) {
    for (std::string_view line : lines) {
        ForEachStatementPiece(line, [&](std::string_view piece) {
            if (pieces == 0) return;
            --pieces;
            (out += kToStatement) += '*';
            CsvQuoteCopy(piece, out);
            out += kAfterStatement;
        });
    }
}

void CsvWriteNoteRow(std::string_view note, std::string& out) {
    (out += kToNote) += '*';
    CsvQuoteCopy(note, out);
    out += kAfterNote;
}

}  // namespace zelvor

#include "converters/csv/csv_rows.h"

#include <fmt/compile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <span>
#include <utility>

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

// Collects the short pieces of a row, and hands them to `out` in one append: each append to a std::string checks its
// room and calls memcpy, and a row has some ten pieces. A piece that does not fit is handed on at once, after those
// before it.
class Pieces {
public:
    explicit Pieces(std::string& out) : out_(out) {}
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
    ~Pieces() { Flush(); }

    Pieces& operator<<(std::string_view piece) {
        if (piece.size() > bytes_.size() - size_) return AppendLong(piece);
        std::memcpy(bytes_.data() + size_, piece.data(), piece.size());
        size_ += piece.size();
        return *this;
    }
    Pieces& operator<<(char c) { return *this << std::string_view(&c, 1); }

    // Room for a piece of at most `size` bytes, written in place and then counted by Grow.
    [[nodiscard]] std::span<char> Room(std::size_t size) {
        if (size > bytes_.size() - size_) Flush();
        return std::span(bytes_).subspan(size_, size);
    }
    void Grow(std::size_t count) { size_ += count; }

private:
    void Flush() { out_.append(bytes_.data(), std::exchange(size_, 0)); }
    // Apart, so that operator<< is small enough to be inlined, and copies a piece of known size without a call.
    [[gnu::noinline]] Pieces& AppendLong(std::string_view piece) {
        Flush();
        out_ += piece;
        return *this;
    }

    std::string& out_;
    std::array<char, 256> bytes_;
    std::size_t size_ = 0;
};

char Digit(int value) { return "0123456789ABCDEF"[value]; }

void AppendNumber(const TargetOperand& operand, Pieces& out) {
    if (operand.device == Device::Real) {
        out << *FormatFloatDecimal(std::bit_cast<float>(operand.number));
        return;
    }
    if (operand.device == Device::RealExp) {
        out << FormatFloatExp(std::bit_cast<float>(operand.number));
        return;
    }
    constexpr std::size_t kMostDigits = 11;  // -2147483648, or eight hexadecimal digits
    const std::span<char> digits = out.Room(kMostDigits);
    const char* end = nullptr;
    if (Describe(operand.device).hexadecimal) {
        const auto number = static_cast<uint32_t>(operand.number);
        end = fmt::format_to(digits.data(), FMT_COMPILE("{:0{}X}"), number, operand.padded ? 3 : 1);
    } else {
        end = std::to_chars(digits.data(), digits.data() + digits.size(), operand.number).ptr;
    }
    out.Grow(static_cast<std::size_t>(end - digits.data()));
}

void AppendDevice(const TargetOperand& operand, Pieces& out) {
    if (operand.digits) out << 'K' << Digit(operand.digits);
    out << Describe(operand.device).name;
    AppendNumber(operand, out);
    if (operand.index != TargetOperand::kNone) out << 'Z' << Digit(operand.index);
    if (operand.bit != TargetOperand::kNone) out << '.' << Digit(operand.bit);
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

}  // namespace

void CsvQuoteCopy(std::string_view text, std::string& out) {
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        (out += text.substr(0, quote + 1)) += '"';
    }
    out += text;
}

void CsvAppendDevice(const TargetOperand& operand, std::string& out) {
    Pieces pieces(out);
    AppendDevice(operand, pieces);
}

std::string CsvDeviceText(const TargetOperand& operand) {
    std::string text;
    CsvAppendDevice(operand, text);
    return text;
}

void CsvAppendInstruction(const TargetLine& line, std::string& out) {
    Pieces pieces(out);
    std::span operands = line.Operands();
    const auto append_operand = [&] {
        AppendDevice(operands.front(), pieces);
        operands = operands.subspan(1);
    };
    pieces << kToInstruction << line.instruction.name;
    if (line.instruction.name.empty()) append_operand();  // a label stands in the instruction cell
    if (line.pulse) pieces << 'P';
    pieces << kToNextCell;
    if (line.text) {
        std::string quoted;
        CsvQuoteCopy('"' + std::string(*line.text) + '"', quoted);
        pieces << quoted;
    }
    if (!operands.empty()) append_operand();
    pieces << kAfterDevice;
    while (!operands.empty()) {
        pieces << kToInstruction << kToNextCell;
        append_operand();
        pieces << kAfterDevice;
    }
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
    // A cell takes at most K4, a device of two letters, a number of thirteen characters (as a real's -123456700000
    // does; an integer's takes eleven), Z1 and .F
    constexpr std::size_t kMostCellSize = 2 + 2 + 13 + 2 + 2;
    constexpr std::size_t kRow = kToInstruction.size() + kToNextCell.size() + kAfterDevice.size();
    std::size_t size = kRow + line.instruction.name.size() + line.pulse + line.operand_count * (kRow + kMostCellSize);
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

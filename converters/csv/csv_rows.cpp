#include "converters/csv/csv_rows.h"

#include <fmt/compile.h>

#include <bit>
#include <iterator>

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

void AppendNumber(const TargetOperand& operand, std::string& out) {
    if (operand.device == Device::Real) {
        out += *FormatFloatDecimal(std::bit_cast<float>(operand.number));
    } else if (operand.device == Device::RealExp) {
        out += FormatFloatExp(std::bit_cast<float>(operand.number));
    } else if (Describe(operand.device).hexadecimal) {
        const auto number = static_cast<uint32_t>(operand.number);
        fmt::format_to(std::back_inserter(out), FMT_COMPILE("{:0{}X}"), number, operand.padded ? 3 : 1);
    } else {
        const fmt::format_int digits(operand.number);
        out.append(digits.data(), digits.size());
    }
}

char Digit(int value) { return "0123456789ABCDEF"[value]; }

}  // namespace

void CsvQuoteCopy(std::string_view text, std::string& out) {
    for (std::size_t quote; (quote = text.find('"')) != std::string_view::npos; text.remove_prefix(quote + 1)) {
        (out += text.substr(0, quote + 1)) += '"';
    }
    out += text;
}

void CsvAppendDevice(const TargetOperand& operand, std::string& out) {
    if (operand.digits) out += {'K', Digit(operand.digits)};
    out += Describe(operand.device).name;
    AppendNumber(operand, out);
    if (operand.index != TargetOperand::kNone) out += {'Z', Digit(operand.index)};
    if (operand.bit != TargetOperand::kNone) out += {'.', Digit(operand.bit)};
}

std::string CsvDeviceText(const TargetOperand& operand) {
    std::string text;
    CsvAppendDevice(operand, text);
    return text;
}

void CsvAppendInstruction(const TargetLine& line, std::string& out) {
    std::span operands = line.operands;
    const auto append_operand = [&] {
        CsvAppendDevice(operands.front(), out);
        operands = operands.subspan(1);
    };
    (out += kToInstruction) += line.instruction.name;
    if (line.instruction.name.empty()) append_operand();  // a label stands in the instruction cell
    if (line.pulse) out += 'P';
    out += kToNextCell;
    if (line.text) CsvQuoteCopy('"' + std::string(*line.text) + '"', out);
    if (!operands.empty()) append_operand();
    out += kAfterDevice;
    while (!operands.empty()) {
        (out += kToInstruction) += kToNextCell;
        append_operand();
        out += kAfterDevice;
    }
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

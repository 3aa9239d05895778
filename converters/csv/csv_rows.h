// The ladder CSV: rows of seven quoted cells with tabs between them. Each further operand has a row of its own.
//
//     step  statement  instruction  device  blank  PI statement  note
//     ""    ""         "MOV"        "K4M16" ""     ""            ""
//     ""    ""         ""           "D100"  ""     ""            ""
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/writer.h"

namespace zelvor {

[[nodiscard]] std::string CsvDeviceText(const TargetOperand& operand);

// All append to `out`.
void CsvQuoteCopy(std::string_view text, std::string& out);            // with every double quote doubled
void CsvAppendDevice(const TargetOperand& operand, std::string& out);  // the cell's text: K4M16
void CsvAppendInstruction(const TargetLine& line, std::string& out);
// How many bytes CsvAppendInstruction appends, and a bound of it that takes less to find.
[[nodiscard]] std::size_t CsvLineSize(const TargetLine& line);
[[nodiscard]] std::size_t CsvLineBound(const TargetLine& line);
// A row for each of the first `pieces` pieces of the lines, which is where the code of the statement ends.
void CsvWriteLineStatementRows(std::span<const std::string_view> lines, std::size_t pieces, std::string& out);
void CsvWriteNoteRow(std::string_view note, std::string& out);

}  // namespace zelvor

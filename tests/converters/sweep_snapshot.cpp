// sweep_snapshot FOLDER
//
// Converts every row of the three tables with every operand list of the sweep, in its three settings, and writes what
// each conversion gives into FOLDER/MODEL/SETTING/MNEMONIC.txt: the line, the result, and both outputs, the code in
// hexadecimal and the rows as text. scripts/snapshot runs it; the same tree always writes the same bytes.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "converters/instructions/instruction_set.h"
#include "tests/converters/sweep.h"
#include "tests/support/hex.h"

namespace zelvor::test {
namespace {

namespace fs = std::filesystem;

// The rows a line each, indented. No two outputs give the same text: a CR LF ends a line, a backslash and every control
// character but the tab are escaped, and rows that do not end in CR LF say so.
std::string RowsText(std::string_view rows) {
    std::string text;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (text.empty() || text.ends_with('\n')) text += "    ";
        const auto byte = static_cast<unsigned char>(rows[at]);
        if (rows.substr(at, 2) == "\r\n") {
            text += '\n';
            ++at;
        } else if (byte == '\\') {
            text += "\\\\";
        } else if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            text += fmt::format("\\x{:02X}", byte);
        } else {
            text += rows[at];
        }
    }
    return rows.empty() || rows.ends_with("\r\n") ? text : text + "\n(no CR LF at the end)\n";
}

std::string OutputText(std::string_view name, const Output& output) {
    const std::string_view code = output.code.Bytes();
    return fmt::format("  {}: {} steps, code{}{}\n{}", name, output.code.Steps(), code.empty() ? "" : " ", ToHex(code),
                       RowsText(output.rows.Bytes()));
}

// The mnemonic as a file name: "/" is "%2F", and so "%" is "%25".
std::string FileName(std::string_view mnemonic) {
    std::string name;
    for (char c : mnemonic) name += c == '/' ? "%2F" : c == '%' ? "%25" : std::string(1, c);
    return name + ".txt";
}

// Returns the number of conversions written.
std::size_t WriteRow(const fs::path& file, LineConverter& converter, const std::string& mnemonic,
                     std::span<const std::string> operand_lists) {
    std::string text;
    for (const std::string& operands : operand_lists) {
        const std::string line = mnemonic + operands;
        const Conversion& conversion = converter.Convert(line);
        text += fmt::format("{}\n  result {}\n", line, conversion.result);
        text += OutputText("pending", conversion.pending);
        text += OutputText("own", conversion.own);
    }
    std::ofstream stream(file, std::ios::binary);
    if (!(stream << text).flush()) throw std::runtime_error("cannot write " + file.string());
    return operand_lists.size();
}

std::size_t WriteSnapshot(const fs::path& folder) {
    std::size_t conversions = 0;
    for (const Sweep& sweep : kSweeps) {
        SweepSettings settings(sweep.model);
        const OperandLists lists(sweep);
        // Sorted, so that the order of the tables' rows does not matter.
        std::vector<const std::pair<std::string, InstructionTableEntry>*> rows;
        for (const auto& row : AllInstructions().TableOf(settings.standard.global.GetSourceSeries()).Rows()) {
            rows.push_back(&row);
        }
        std::ranges::sort(rows, {}, [](const auto* row) { return row->first; });
        const std::pair<std::string_view, LineConverter*> named[] = {
            {"JB3(R)", &settings.standard}, {"JA1S", &settings.smallest}, {"blank", &settings.blank}};
        for (const auto& [name, converter] : named) {
            const fs::path setting = folder / sweep.model / name;
            fs::create_directories(setting);
            for (const auto* row : rows) {
                const auto& [mnemonic, entry] = *row;
                conversions +=
                    WriteRow(setting / FileName(mnemonic), *converter, mnemonic, lists.For(entry, *converter));
            }
        }
    }
    return conversions;
}

}  // namespace
}  // namespace zelvor::test

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: sweep_snapshot FOLDER\n");
        return 2;
    }
    fmt::print("{} conversions of single lines\n", zelvor::test::WriteSnapshot(argv[1]));
}

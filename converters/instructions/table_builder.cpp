#include "converters/instructions/table_builder.h"

#include <algorithm>
#include <string>

namespace zelvor {
namespace {

void ForEachField(std::string_view text, char separator, auto visit) {
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find(separator, start), text.size());
        visit(std::string(text.substr(start, end - start)));
    }
}

void Expand(const std::string& pattern, const InstructionTableEntry& entry, InstructionTable& table) {
    const std::size_t open = pattern.find('{');
    if (open == std::string::npos) return table.Add(pattern, entry);
    const std::size_t close = pattern.find('}', open);
    ForEachField(pattern.substr(open + 1, close - open - 1), ',', [&](const std::string& choice) {
        Expand(pattern.substr(0, open) + choice + pattern.substr(close + 1), entry, table);
    });
}

}  // namespace

void TableBuilder::Add(std::initializer_list<Row> rows, std::string_view prefix) {
    for (const Row& row : rows) Add(row.mnemonics, prefix, {.sequence = row.sequence});
}

void TableBuilder::Add(const Mnemonics& mnemonics, std::string_view prefix, const InstructionTableEntry& entry) {
    auto table = instructions_.tables.begin();
    for (std::string_view patterns : {mnemonics.series1, mnemonics.series2, mnemonics.series3}) {
        ForEachField(patterns, ' ', [&](const std::string& pattern) {
            if (!pattern.empty()) Expand(std::string(prefix) + pattern, entry, *table);
        });
        ++table;
    }
}

}  // namespace zelvor

// How a family of instructions enters its rows into the three tables.
#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/conversion_engine.h"

namespace zelvor {

// An instruction's mnemonics in each series, with blanks between them. Braces expand as in a shell:
// "{,@}SET" is SET and @SET.
struct Mnemonics {
    std::string_view series1;
    std::string_view series2;
    std::string_view series3;
};

struct Row {
    Row(std::string_view series1, std::string_view series2, std::string_view series3, Sequence converter)
        : mnemonics{series1, series2, series3}, sequence(std::move(converter)) {}
    Row(std::string_view series3, Sequence converter) : Row("", "", series3, std::move(converter)) {}

    Mnemonics mnemonics;
    Sequence sequence;
};

class TableBuilder {
public:
    explicit TableBuilder(InstructionSet& instructions) : instructions_(instructions) {}

    void Add(std::initializer_list<Row> rows) { Add(rows, ""); }
    // Every mnemonic also with "@".
    void AddWithPulse(std::initializer_list<Row> rows) { Add(rows, "{,@}"); }
    void AddUnsupported(Result error, const Mnemonics& mnemonics) { Add(mnemonics, "", {error}); }

private:
    void Add(std::initializer_list<Row> rows, std::string_view prefix);
    void Add(const Mnemonics& mnemonics, std::string_view prefix, const InstructionTableEntry& entry);

    InstructionSet& instructions_;
};

// The families, a file each.
void AddArithmetic(TableBuilder& tables);
void AddBlocks(TableBuilder& tables);
void AddCoils(TableBuilder& tables);
void AddCompares(TableBuilder& tables);
void AddContacts(TableBuilder& tables);
void AddControl(TableBuilder& tables);
void AddLogic(TableBuilder& tables);
void AddMoves(TableBuilder& tables);
void AddReals(TableBuilder& tables);
void AddStrings(TableBuilder& tables);
void AddTimers(TableBuilder& tables);
void AddUnsupported(TableBuilder& tables);

}  // namespace zelvor

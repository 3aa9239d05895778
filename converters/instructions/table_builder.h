// How a family of instructions enters its rows into the three tables.
#pragma once

#include <initializer_list>
#include <optional>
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

// What a row tells the passes of its spellings. Without a role, each spelling has the role of its form.
struct RowFacts {
    std::optional<Role> role;
    bool framed_when_pulsed = false;  // "@SET" changes the condition, "SET" does not
    Flow flow = Flow::None;
    Label label = Label::None;
    MultiInput multi_input = MultiInput::None;
    bool notes_before_frame_end = false;
    bool skips_unit_check = false;
    bool numbers_first = false;
    bool totalizes = false;
    FlagWrites flags = FlagWrites::EqualAndNegative;
    // Of an instruction with two inputs: what writes its earlier half, which the line that opens its last input
    // writes, or, where the inputs are held, the instruction's own line ahead of its sequence.
    SourceInstruction::EarlierHalf earlier_half = nullptr;
    // MRD and MPP were LD TR, so they can open an input as well.
    bool opens_input_as_load = false;
};

inline constexpr RowFacts kUnconditional{.role = Role::Unconditional};
inline constexpr RowFacts kWritesNoFlags{.flags = FlagWrites::None};

struct Row {
    Row(std::string_view series1, std::string_view series2, std::string_view series3, Sequence converter)
        : Row(series1, series2, series3, {}, std::move(converter)) {}
    Row(std::string_view series1, std::string_view series2, std::string_view series3, const RowFacts& row_facts,
        Sequence converter)
        : mnemonics{series1, series2, series3}, facts(row_facts), sequence(std::move(converter)) {}
    Row(std::string_view series3, Sequence converter) : Row("", "", series3, std::move(converter)) {}

    Mnemonics mnemonics;
    RowFacts facts;
    Sequence sequence;
};

class TableBuilder {
public:
    explicit TableBuilder(InstructionSet& instructions) : instructions_(instructions) {}

    void Add(std::initializer_list<Row> rows) { Add(rows, ""); }
    // Every mnemonic also with "@".
    void AddWithPulse(std::initializer_list<Row> rows) { Add(rows, "{,@}"); }
    void AddUnsupported(Result error, const Mnemonics& mnemonics, const RowFacts& facts = {}) {
        Add(mnemonics, "", {error}, facts);
    }
    // Spellings of series 2 that the passes tell apart from the other spellings of their row, with the converter of
    // that row: a C200H-family program may write a mnemonic as the C series does.
    void AddSeries2Spellings(std::initializer_list<std::pair<std::string_view, RowFacts>> spellings);

private:
    void Add(std::initializer_list<Row> rows, std::string_view prefix);
    void Add(const Mnemonics& mnemonics, std::string_view prefix, const InstructionTableEntry& entry,
             const RowFacts& facts);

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

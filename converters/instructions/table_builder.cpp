/*
 * Expands compact rows into the instruction tables of the three series. A row's text is split at
 * spaces into patterns, the brace groups of each pattern are multiplied out, and every resulting
 * spelling is stored with the row's converter and with facts worked out for that spelling.
 */
#include "converters/instructions/table_builder.h"

#include <algorithm>
#include <string>

#include "converters/instructions/pending.h"

namespace zelvor {
namespace {

// Empty fields are visited too: ",@" gives "" and "@", and an empty text gives one empty field.
void ForEachField(std::string_view text, char separator, auto visit) {
    for (std::size_t start = 0, end; start <= text.size(); start = end + 1) {
        end = std::min(text.find(separator, start), text.size());
        visit(std::string(text.substr(start, end - start)));
    }
}

InstructionFacts FactsOfSpelling(std::string_view mnemonic, const RowFacts& row) {
    // Only an "@" or "%" within the leading prefixes counts: "!@A" is pulsed, "A@" is not.
    const bool pulsed = mnemonic.find_first_of("@%") < mnemonic.find_first_not_of("!@%");
    const InstructionFacts form = FactsOfForm(mnemonic);
    // A framed pulse outranks the role set in the row, which outranks the one read from the
    // spelling.
    const Role role = row.framed_when_pulsed && pulsed ? Role::FramedOutput : row.role.value_or(form.role);
    return {
        .role = role,
        .flow = row.flow,
        .label = row.label,
        .multi_input = row.multi_input,
        .flags = row.flags,
        .pending_mark = row.opens_input_as_load ? PendingMarkOf(Role::Load) : PendingMarkOf(role),
        .is_contact = form.is_contact,
        .notes_before_frame_end = row.notes_before_frame_end,
        .skips_unit_check = row.skips_unit_check,
        .numbers_first = row.numbers_first,
        .totalizes = row.totalizes,
    };
}

// The entry, which holds the converter, is copied only for each spelling that the pattern expands to.
void Expand(const std::string& pattern, const InstructionTableEntry& entry, const RowFacts& facts,
            InstructionTable& table) {
    // Resolves the first group and leaves the rest to the recursion: "{,@}A{B,C}" gives AB, AC,
    // @AB, @AC. Groups cannot nest, since the first closing brace ends the group.
    const std::size_t open = pattern.find('{');
    if (open == std::string::npos) {
        InstructionTableEntry spelled = entry;
        // Has to wait until no group is left, because the prefixes decide the role.
        spelled.facts = FactsOfSpelling(pattern, facts);
        return table.Add(pattern, spelled);
    }
    const std::size_t close = pattern.find('}', open);
    ForEachField(pattern.substr(open + 1, close - open - 1), ',', [&](const std::string& choice) {
        Expand(pattern.substr(0, open) + choice + pattern.substr(close + 1), entry, facts, table);
    });
}

}  // namespace

void TableBuilder::Add(std::initializer_list<Row> rows, std::string_view prefix) {
    for (const Row& row : rows) {
        const SourceInstruction::EarlierHalf half = row.facts.earlier_half;
        // With an earlier half, the row's own sequence serves as the reset that follows it.
        const InstructionTableEntry entry{.sequence = half ? AfterEarlierHalf(half, row.sequence) : row.sequence,
                                          .earlier_half = half};
        Add(row.mnemonics, prefix, entry, row.facts);
    }
}

void TableBuilder::Add(const Mnemonics& mnemonics, std::string_view prefix, const InstructionTableEntry& entry,
                       const RowFacts& facts) {
    // Relies on the tables standing in series order, in step with the list below.
    auto table = instructions_.tables.begin();
    for (std::string_view patterns : {mnemonics.series1, mnemonics.series2, mnemonics.series3}) {
        ForEachField(patterns, ' ', [&](const std::string& pattern) {
            // An empty pattern means that the series lacks the instruction. It is dropped before
            // the prefix is joined on, or the bare prefix would become a mnemonic.
            if (!pattern.empty()) Expand(std::string(prefix) + pattern, entry, facts, *table);
        });
        ++table;
    }
}

void TableBuilder::AddSeries2Spellings(std::initializer_list<std::pair<std::string_view, RowFacts>> spellings) {
    InstructionTable& table = instructions_.tables.at(static_cast<std::size_t>(Series::C200HS) - 1);
    for (const auto& [mnemonic, facts] : spellings) {
        // The mnemonic must already be found in this table, as the result is dereferenced at once.
        // The copy keeps the converter and only its facts are replaced.
        InstructionTableEntry entry = *table.Find(mnemonic);
        entry.facts = FactsOfSpelling(mnemonic, facts);
        table.AddSpelling(mnemonic, entry);
    }
}

}  // namespace zelvor

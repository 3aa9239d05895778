#include "engine/conversion_engine.h"

#include <algorithm>
#include <array>

namespace zelvor {
namespace {

// A load that carries a pending counter is let through: the counter's set value is refused by itself.
bool UsesUnsupportedSyntax(const SourceInstruction& source) {
    const auto operands = std::span(source.Strings()).subspan(1, SourceInstruction::kMaxOperands);
    return std::ranges::any_of(operands, HasUnsupportedOperandSyntax) &&
           !source.Strings()[mark::kPendingOfLoad].starts_with("CNT");
}

// Nearly every instruction that works on data writes the equal flag, and on CS/CJ the negative flag, of the source;
// of these the conversion writes no substitute:
//
//     CMP(20) DM0 DM1 / MOV(21) DM2 DM3 / LD 255.06    reads what MOV wrote; M5003 holds what CMP wrote
void NoteFlagWrites(const SourceInstruction& source, const InstructionFacts& facts, Result result,
                    CGlobalData& global) {
    // The C series has the first three.
    constexpr auto kCompareFlags = std::to_array(
        {Flag::Greater, Flag::Equal, Flag::Less, Flag::GreaterOrEqual, Flag::NotEqual, Flag::LessOrEqual});
    const auto wrote = [&](Flag flag, std::string_view writer) {
        global.FlagWrittenBy[static_cast<std::size_t>(flag)] = writer;
    };
    if (facts.is_contact) return;
    switch (facts.flags) {
    case FlagWrites::None: return;
    case FlagWrites::Unknown: global.FlagWrittenBy = {}; return;
    case FlagWrites::Compare:
    case FlagWrites::OtherCompare: {
        // A compare that is refused writes no substitute either.
        const bool substitute = facts.flags == FlagWrites::Compare && !IsError(result);
        for (Flag flag : std::span(kCompareFlags).first(global.IsCsCj() ? kCompareFlags.size() : 3)) {
            wrote(flag, substitute ? "" : source.Mnemonic());
        }
        return;
    }
    case FlagWrites::EqualAndNegative:
        wrote(Flag::Equal, source.Mnemonic());
        if (global.IsCsCj()) wrote(Flag::Negative, source.Mnemonic());
        return;
    }
}

}  // namespace

const InstructionTableEntry* InstructionSet::SpelledElsewhere(std::string_view mnemonic, Series series) const {
    for (const Series other : {Series::C200HS, Series::C, Series::CsCj}) {
        if (other == series) continue;
        if (const InstructionTableEntry* row = TableOf(other).FindSpelled(mnemonic)) return row;
    }
    return nullptr;
}

LineKind InstructionSet::KindOf(std::string_view mnemonic, Series series) const {
    if (series == Series::Unknown) return {.facts = FactsOfForm(mnemonic)};
    if (const InstructionTableEntry* row = TableOf(series).Find(mnemonic)) return {row, row->facts};
    const InstructionTableEntry* elsewhere = SpelledElsewhere(mnemonic, series);
    return {.facts = elsewhere ? elsewhere->facts : FactsOfForm(mnemonic)};
}

SourceInstruction::EarlierHalf InstructionSet::EarlierHalfOf(std::string_view mnemonic, Series series) const {
    if (series == Series::Unknown) return nullptr;
    const InstructionTableEntry* row = TableOf(series).Find(mnemonic);
    if (!row) row = SpelledElsewhere(mnemonic, series);
    return row ? row->earlier_half : nullptr;
}

const Conversion& CCtoJConv::Dispatch(const InstructionStrings& strings) {
    const LineKind kind = instructions_.KindOf(strings[0], context_.global.GetSourceSeries());
    return Dispatch(strings, kind.row, kind.facts);
}

const Conversion& CCtoJConv::Dispatch(const InstructionStrings& strings, const InstructionTableEntry* row,
                                      const InstructionFacts& facts) {
    const Series source_series = context_.global.GetSourceSeries();
    const SourceInstruction source(strings, source_series, facts, EarlierHalfAt(strings, facts));
    conversion_.result = Route(source, row);
    // The line as it now stands writes the flags, and an unknown instruction those that it writes in the series that
    // spells it.
    const InstructionFacts as_it_stands = row ? row->facts : instructions_.FactsOf(source.Mnemonic(), source_series);
    NoteFlagWrites(source, as_it_stands, conversion_.result, context_.global);
    return conversion_;
}

Output CCtoJConv::Assemble(const Sequence& sequence) {
    conversion_.result = Run(sequence, SourceInstruction({}, Series::Unknown));
    return conversion_.own;
}

Result CCtoJConv::Route(const SourceInstruction& source, const InstructionTableEntry* entry) {
    if (!entry) return Substitute(source, false, kInvalidInstruction);
    if (entry->entry_code) return Substitute(source, IsUnsupportedContact(entry->entry_code), entry->entry_code);
    if (context_.global.IsCsCj() && UsesUnsupportedSyntax(source)) {
        return Substitute(source, entry->facts.is_contact, kContactError);
    }
    return Run(entry->sequence, source);
}

// The pass marks the line that opens the last input of a counter or totalizing timer with the instruction's mnemonic,
// behind the line's own operands.
SourceInstruction::EarlierHalf CCtoJConv::EarlierHalfAt(const InstructionStrings& strings,
                                                        const InstructionFacts& facts) const {
    const std::string_view mark = facts.pending_mark ? strings[facts.pending_mark] : "";
    return mark.empty() ? nullptr : instructions_.EarlierHalfOf(mark, context_.global.GetSourceSeries());
}

Result CCtoJConv::Substitute(const SourceInstruction& source, bool is_contact, Result error) {
    std::ignore = Run(is_contact ? instructions_.contact_substitute : instructions_.invalid_instruction, source);
    return error;
}

Result CCtoJConv::Run(const Sequence& sequence, const SourceInstruction& source) {
    conversion_.pending.Clear();
    conversion_.own.Clear();
    conversion_.warnings.clear();
    Writer writer(context_, source, conversion_);
    const Result result = sequence(writer);
    if (IsError(result)) conversion_.warnings.clear();
    // Only the finished list is encoded: nothing that the sequence decided is taken back from bytes.
    Encode(context_, conversion_);
    return result;
}

}  // namespace zelvor

#include "engine/conversion_engine.h"

#include <algorithm>

namespace zelvor {
namespace {

// A load that carries a pending counter is let through: the counter's set value is refused by itself.
bool UsesUnsupportedSyntax(const SourceInstruction& source) {
    const auto operands = std::span(source.Strings()).subspan(1, SourceInstruction::kMaxOperands);
    return std::ranges::any_of(operands, HasUnsupportedOperandSyntax) &&
           !source.Strings()[mark::kPendingOfLoad].starts_with("CNT");
}

}  // namespace

const Conversion& CCtoJConv::Dispatch(const InstructionStrings& strings) {
    conversion_.result = Route(SourceInstruction(strings, context_.global.GetSourceSeries()));
    return conversion_;
}

Output CCtoJConv::Assemble(const Sequence& sequence) {
    conversion_.result = Run(sequence, SourceInstruction({}, Series::Unknown));
    return conversion_.own;
}

Result CCtoJConv::Route(const SourceInstruction& source) {
    const Series series = context_.global.GetSourceSeries();
    const auto* entry = series == Series::Unknown ? nullptr : instructions_.TableOf(series).Find(source.Mnemonic());
    if (!entry) return Substitute(source, false, kInvalidInstruction);
    if (entry->entry_code) return Substitute(source, IsUnsupportedContact(entry->entry_code), entry->entry_code);
    if (series == Series::CsCj && UsesUnsupportedSyntax(source)) {
        return Substitute(source, IsContact(source.Name()), kContactError);
    }
    return Run(entry->sequence, source);
}

Result CCtoJConv::Substitute(const SourceInstruction& source, bool is_contact, Result error) {
    std::ignore = Run(is_contact ? instructions_.contact_substitute : instructions_.invalid_instruction, source);
    return error;
}

// Series 2 reports the code's result, the others the CSV's. Both outputs hold one program: where only one of them is
// refused, because the line does not fit its code area, both get the placeholder.
Result CCtoJConv::Run(const Sequence& sequence, const SourceInstruction& source) {
    for (Output* output : {&conversion_.pending, &conversion_.own}) {
        output->code.Clear();
        output->rows.Clear();
    }
    conversion_.warnings.clear();
    const Result code = instructions_.to_code(sequence, context_, source, conversion_);
    const Result csv = instructions_.to_csv(sequence, context_, source, conversion_);
    if (IsError(code) == IsError(csv)) {
        const Result result = context_.global.GetSourceSeries() == Series::C200HS ? code : csv;
        if (IsError(result)) conversion_.warnings.clear();
        return result;
    }
    conversion_.warnings.clear();
    const Result error = IsError(code) ? code : csv;
    const Sequence refusal = [error](Writer& w) { return w.refuse(error); };
    std::ignore = instructions_.to_code(refusal, context_, source, conversion_);
    std::ignore = instructions_.to_csv(refusal, context_, source, conversion_);
    return error;
}

}  // namespace zelvor

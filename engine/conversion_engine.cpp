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

// Of the condition flags, the conversion writes only the substitutes of the compare flags, with CMP and CMPL, and
// that of the carry, with STC and CLC; the lines that write the carry in the source warn of it themselves. Nearly every
// other instruction that works on data writes the equal flag, and on CS/CJ the negative flag, of the source:
//
//     CMP(20) DM0 DM1 / MOV(21) DM2 DM3 / LD 255.06    reads what MOV wrote; M5003 holds what CMP wrote
constexpr std::string_view kCompares[] = {"CMP", "CMPL", "FUN60"};  // FUN60 is CMPL on the C series
// The C series has the first three.
constexpr auto kCompareFlags =
    std::to_array({Flag::Greater, Flag::Equal, Flag::Less, Flag::GreaterOrEqual, Flag::NotEqual, Flag::LessOrEqual});
constexpr std::string_view kOtherCompares[] = {"CPS", "CPSL", "ZCP", "ZCPL"};
constexpr std::string_view kCarryOnly[] = {"STC", "CLC"};
// Where the program may also come from a jump or a call, only run time tells which instruction wrote a flag last.
constexpr std::string_view kJoins[] = {"JME", "JME0", "SBN"};
// Bits, timers, counters and the flow of the program; and the block moves, which write only the error flag.
constexpr std::string_view kNoFlags[] = {
    "OUT",   "OUTNOT", "SET",  "RSET",  "KEEP", "DIFU", "DIFD",  "UP",    "DOWN",  "NOT",  "SETA",
    "RSTA",  "SETB",   "RSTB", "OUTB",  "SFT",  "TIM",  "TIMH",  "TMHH",  "TIML",  "TIMX", "TIMHX",
    "TMHHX", "TIMLX",  "TTIM", "TTIMX", "CNT",  "CNTR", "CNTX",  "CNTRX", "TRSET", "CNR",  "CNRX",
    "IL",    "ILC",    "MILH", "MILR",  "MILC", "JMP",  "JMP0",  "CJP",   "CJPN",  "END",  "NOP",
    "SBS",   "RET",    "MCRO", "FAL",   "FALS", "XFER", "XFERC", "BSET",  "MOVB",  "MOVD",
};

void NoteFlagWrites(const SourceInstruction& source, Result result, CGlobalData& global) {
    const std::string_view name = source.Name().substr(0, source.Name().find('('));
    const auto is_one_of = [name](std::span<const std::string_view> names) {
        return std::ranges::find(names, name) != names.end();
    };
    const auto wrote = [&](Flag flag, std::string_view writer) {
        global.FlagWrittenBy[static_cast<std::size_t>(flag)] = writer;
    };
    if (IsContact(source.Name()) || is_one_of(kCarryOnly) || is_one_of(kNoFlags)) return;
    if (is_one_of(kJoins)) {
        global.FlagWrittenBy = {};
    } else if (is_one_of(kCompares) || is_one_of(kOtherCompares)) {
        // A compare that is refused writes no substitute either.
        const bool substitute = is_one_of(kCompares) && !IsError(result);
        for (Flag flag : std::span(kCompareFlags).first(global.IsCsCj() ? kCompareFlags.size() : 3)) {
            wrote(flag, substitute ? "" : source.Mnemonic());
        }
    } else {
        wrote(Flag::Equal, source.Mnemonic());
        if (global.IsCsCj()) wrote(Flag::Negative, source.Mnemonic());
    }
}

}  // namespace

const Conversion& CCtoJConv::Dispatch(const InstructionStrings& strings) {
    const SourceInstruction source(strings, context_.global.GetSourceSeries());
    conversion_.result = Route(source);
    NoteFlagWrites(source, conversion_.result, context_.global);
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

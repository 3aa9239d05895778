// Contacts and the instructions that connect them.
//
//     LD 0.05  ->  LD X5        @AND W1.00  ->  ANDP M16        !OR 0.05  ->  OR DX5
#include "converters/instructions/contacts.h"

#include "converters/instructions/idioms.h"
#include "converters/instructions/pending.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

// The references bind to the shared op constants, so a row costs no copy, but whatever is passed
// here must outlive the table. `plain` has to stay the first member, because the defaults of the
// other two read it.
struct Contact {
    const TargetInstruction& plain;
    // A row that names one contact, such as LDNOT with LDI, gets that contact for all three; its
    // pattern accepts only the ! prefix, so no pulse is lost.
    const TargetInstruction& rising = plain;
    const TargetInstruction& falling = plain;

    Result operator()(Writer& w) const {
        // The pending half belongs to the condition built so far, so it is written before this
        // contact changes that condition.
        const Result pending = EmitPendingMultiInput(w);
        const SourceInstruction& source = w.source();
        const TargetInstruction& contact = source.IsRising() ? rising : source.IsFalling() ? falling : plain;
        const MaybeOperand device = source.IsImmediate() ? w.resolver().DirectBit(source[1], Device::DX) : w.bit(1);
        // The two-step rule goes with a direct device only. A refused bit lands on the error
        // substitute, an ordinary device, and keeps the usual steps.
        const Result own = WriteContact(w, device && source.IsImmediate() ? contact.Taking({2}) : contact, device);
        // Neither result may hide the other: a good contact passes on the pending result, and two
        // failures get an error of their own.
        if (own == kConverted) return pending;
        return pending == kConverted ? own : kPendingAndContactError;
    }
};

// MRD and MPP were LD TR, so they can open an input as well: their rows say so.
Sequence Branch(const TargetInstruction& instruction) {
    return [&instruction](Writer& w) {
        const Result pending = EmitPendingMultiInput(w);
        w.instruction(instruction);
        return w.finish(pending);
    };
}

const TargetInstruction& SubstituteFor(const SourceInstruction& source) {
    const std::string_view name = source.Name();
    // !LDNOT falls back to LD, while LDNOT falls back to LDI.
    const bool only_immediate = source.IsImmediate() && !source.IsRising() && !source.IsFalling();
    const bool inverted = name.ends_with("NOT") && !only_immediate;
    if (name.starts_with("LD")) return inverted ? op::LDI : op::LD;
    if (name.starts_with("OR")) return inverted ? op::ORI : op::OR;
    // Names with neither prefix also count as series contacts, such as the compares spelled
    // without AND.
    return inverted ? op::ANI : op::AND;
}

}  // namespace

Result WriteContact(Writer& w, const TargetInstruction& contact, const MaybeOperand& device) {
    // An empty device still yields an instruction, so callers learn of the refusal from the result
    // alone.
    w.instruction(contact, {device.value_or(w.errorSubstitute())});
    return device ? kConverted : kContactError;
}

Result WriteContactSubstitute(Writer& w) {
    w.discard();
    return WriteContact(w, SubstituteFor(w.source()), std::nullopt);
}

Result ConvertUnsupportedContact(Writer& w) {
    std::ignore = EmitPendingMultiInput(w);  // the contact's own error is the one reported
    return WriteContactSubstitute(w);
}

void AddContacts(TableBuilder& tables) {
    using namespace op;
    // They change the condition as a contact does, and write no flag.
    constexpr RowFacts kCondition{.role = Role::Contact, .flags = FlagWrites::None};
    // MRD and MPP read back a saved condition, which can start an input; MPS only saves one, so
    // its row goes without this.
    constexpr RowFacts kBranch{.opens_input_as_load = true};
    // clang-format off
    tables.Add({
        {"LD",     "LD",     "{,!}{,@,%}LD",  Contact{LD, LDP, LDF}},
        {"AND",    "AND",    "{,!}{,@,%}AND", Contact{AND, ANDP, ANDF}},
        {"OR",     "OR",     "{,!}{,@,%}OR",  Contact{OR, ORP, ORF}},
        {"LDNOT",  "LDNOT",  "{,!}LDNOT",     Contact{LDI}},
        {"ANDNOT", "ANDNOT", "{,!}ANDNOT",    Contact{ANI}},
        {"ORNOT",  "ORNOT",  "{,!}ORNOT",     Contact{ORI}},
        {"ANDLD",  "ANDLD",  "ANDLD",         Fixed(ANB)},
        {"ORLD",   "ORLD",   "ORLD",          Fixed(ORB)},
        {"MPS",    "MPS",    "MPS",           Fixed(MPS)},
        {"MRD",    "MRD",    "MRD",           kBranch,         Branch(MRD)},
        {"MPP",    "MPP",    "MPP",           kBranch,         Branch(MPP)},
        {"",       "",       "NOT(520)",      kCondition,      Fixed(INV)},
        {"",       "",       "UP(521)",       kCondition,      Fixed(MEP)},
        {"",       "",       "DOWN(522)",     kCondition,      Fixed(MEF)},
    });
    // clang-format on
}

}  // namespace zelvor

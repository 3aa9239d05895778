// Instructions that write one bit.
//
//     OUT 1.05  ->  OUT Y15        OUTNOT W0.00  ->  MPS / INV / OUT M0 / MPP        DIFU W0.00  ->  PLS M0
#include "converters/instructions/idioms.h"
#include "converters/instructions/pending.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

void WriteCoil(Writer& w, const TargetInstruction& coil) {
    if (!w.source().IsImmediate()) return w.instruction(coil, {w.bit(1)});
    w.instruction(coil.Taking({2}), {w.resolver().DirectBit(w.source()[1], Device::DY)});
}

Sequence Coil(const TargetInstruction& coil) {
    return [&coil](Writer& w) {
        WriteCoil(w, coil);
        return w.finish();
    };
}

Result ConvertOUTNOT(Writer& w) {
    KeepingCondition(w, [&] {
        w.instruction(op::INV);
        WriteCoil(w, op::OUT);
    });
    return w.finish();
}

// A bit that is refused leaves the instruction in place, on the error substitute.
Result ConvertSetReset(Writer& w) {
    const TargetInstruction& coil = w.source().Name().starts_with("SET") ? op::SET : op::RST;
    OnEdge(w, [&] { WriteCoil(w, coil); });
    if (!w.failed()) return kConverted;
    w.discard();
    OnEdge(w, [&] { w.coil(coil, w.errorSubstitute()); });
    return w.reported(kOperandError, kContactError);
}

// The bit of a word is chosen at run time, so a mask is built in Z2:
// SETB D100 D5  ->  MOV K1 Z2 / SFL Z2 D5 / WOR Z2 D100
void SetBitOfWord(Writer& w) {
    w.instruction(op::MOV_LONG, {K(1), Z(2)});
    w.instruction(op::SFL, {Z(2), w.word(2)});
    w.instruction(op::WOR_TO, {Z(2), w.word(1)});
}

void ResetBitOfWord(Writer& w) {
    w.instruction(op::MOV_LONG, {TargetOperand{Device::H, 0xFFFE}, Z(2)});
    w.instruction(op::ROL, {Z(2), w.word(2)});
    w.instruction(op::WAND_TO, {Z(2), w.word(1)});
}

void OutputBitOfWord(Writer& w) {
    KeepingCondition(w, [&] {
        SetBitOfWord(w);
        w.instruction(op::INV);
        w.loadPointers({1, 2});  // the first load did not run while the condition is off
        ResetBitOfWord(w);
    });
}

// A bit number is 0 to 15. Shifted by a constant past that, the mask would be empty or, rotated, name another bit:
// RSTB D0 &16 would reset bit 0.
bool IsBitNumber(const Operand& operand) {
    return !operand.IsConstant() || (operand.number >= 0 && operand.number < kBitsPerWord);
}

// A mask shifted by 16 or more is empty, but one rotated names bit n % 16:  RSTB D0 D5 with 16 in D5 resets bit 0,
// where the source resets none.
Sequence BitOfWord(void (*write)(Writer&), Result immediate_error, bool rotates) {
    return [=](Writer& w) {
        if (w.source().IsImmediate()) return w.refuse(immediate_error);
        if (!IsBitNumber(w.source()[2])) return w.refuse(kOperandError);
        w.loadPointers({1, 2});
        write(w);
        return w.finish(rotates && !w.source()[2].IsConstant() ? kBitNumberInWordWarning : kConverted);
    };
}

}  // namespace

void EmitPendingKEEP(Writer& w) { WriteCoil(w, op::SET); }

void AddCoils(TableBuilder& tables) {
    using namespace op;
    // A bit writes no condition flag.
    constexpr RowFacts kFramed{.role = Role::FramedOutput, .flags = FlagWrites::None};
    constexpr RowFacts kKeep{.role = Role::TwoInputs,
                             .multi_input = MultiInput::Keep,
                             .flags = FlagWrites::None,
                             .earlier_half = EmitPendingKEEP};
    constexpr RowFacts kFramedWhenPulsed{.framed_when_pulsed = true, .flags = FlagWrites::None};
    // clang-format off
    tables.Add({
        {"OUT",      "OUT",       "{,!}OUT",              kWritesNoFlags,      Coil(OUT)},
        {"OUTNOT",   "OUTNOT",    "{,!}OUTNOT",           kFramed,             ConvertOUTNOT},
        {"KEEP(11)", "KEEP(011)", "{,!}KEEP(011) KEEP",   kKeep,               Coil(RST)},
        {"DIFU(13)", "DIFU(013)", "{,!}DIFU(013)",        kWritesNoFlags,      Coil(PLS)},
        {"DIFD(14)", "DIFD(014)", "{,!}DIFD(014)",        kWritesNoFlags,      Coil(PLF)},
        {"",         "SET RSET",  "{,!}{,@,%}{SET,RSET}", kFramedWhenPulsed,   ConvertSetReset},
        {"",         "",          "{,!}{,@}SETB(532)",    kWritesNoFlags,      BitOfWord(SetBitOfWord, kImmediateSetbError, false)},
        {"",         "",          "{,!}{,@}RSTB(533)",    kWritesNoFlags,      BitOfWord(ResetBitOfWord, kImmediateRstbError, true)},
        {"",         "",          "{,!}OUTB(534)",        kFramed,             BitOfWord(OutputBitOfWord, kImmediateOutbError, true)},
    });
    // clang-format on
}

}  // namespace zelvor

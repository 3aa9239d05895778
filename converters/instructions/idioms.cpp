/*
 * Writes instruction runs that converters share: a lone instruction, a load of the always-on
 * relay, and the widening of two operands into pairs of temporary words.
 */
#include "converters/instructions/idioms.h"

#include "engine/special_relays.h"

namespace zelvor {
namespace {

void StageOperand(Writer& w, int position) {
    const Operand& operand = w.source()[position];
    const bool cs_cj = w.global().IsCsCj();
    const TargetOperand pair = w.temporary(2 * (position - 1));
    const bool is_word = operand.IsWordArea() && operand.indirection != Indirection::Binary;
    if (!is_word && !operand.Is(Area::Hexadecimal) && !(operand.Is(Area::Decimal) && cs_cj)) {
        // Four digits read as 32 bits get a zero upper half, so one DMOV fills the pair.
        return w.instruction(op::DMOV.Taking({3}), {w.resolver().Digits(operand, 0, kDigitsPerWord), pair});
    }
    MaybeOperand word = w.word(position);
    if (word && !cs_cj) word->used *= 2;  // the C series' summary counts the pair
    w.instruction(op::MOV, {word, pair});
    // The zero upper word keeps the value unsigned: HFFFF counts as 65535, not -1.
    w.instruction(op::MOV, {K(0), pair + 1});
}

}  // namespace

Sequence Fixed(const TargetInstruction& instruction) {
    // Holds a reference, so the instruction must outlive the Sequence.
    return [&instruction](Writer& w) {
        w.instruction(instruction);
        return w.finish();
    };
}

void EmitAlwaysOn(Writer& w) {
    w.instruction(op::LD, {kAlwaysOn});
    w.keep();
}

void StageOperandsToTemp(Writer& w) {
    StageOperand(w, 1);
    StageOperand(w, 2);
}

}  // namespace zelvor

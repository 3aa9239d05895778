/*
 * Turns a table row of slots into one target instruction. The checks come first and can refuse the
 * line before anything is written; then the slots are filled from the source operands, pointers
 * are loaded, and the instruction goes out with its result for code and CSV.
 */
#include "converters/instructions/frame.h"

#include <algorithm>

namespace zelvor {
namespace {

bool IsSourceOperand(const Slot& slot) { return slot.kind >= Slot::Word && slot.kind <= Slot::WordAmongReals; }

MaybeOperand Fill(const Writer& w, const Slot& slot) {
    switch (slot.kind) {
    case Slot::Word: return w.word(slot.value);
    case Slot::DoubleWord: return w.doubleWord(slot.value);
    case Slot::QuadWord: return w.quadWord(slot.value);
    case Slot::Quotient: return w.quotientAndRemainder(slot.value);
    case Slot::Real: return w.real(slot.value);
    case Slot::WordAmongReals: return w.source()[slot.value].IsConstant() ? w.real(slot.value) : w.word(slot.value);
    case Slot::Constant: return K(slot.value);
    case Slot::DoubleConstant: return TargetOperand{Device::K32, slot.value};
    case Slot::Unused: break;
    }
    return std::nullopt;
}

}  // namespace

bool IsChannelOperand(const Writer& w, int position) {
    const Operand& operand = w.source()[position];
    return operand.IsChannelArea() && !(operand.Is(Area::Link) && w.global().IsCsCj());
}

Result Checks::Run(const Writer& w) const {
    if (small_cpu_error && w.global().IsSmallCpu()) return small_cpu_error;
    // Position 0 fills up a shorter list, so it is skipped: {1, 2} is held as {1, 2, 0}.
    const auto is_channel = [&](int position) { return position && IsChannelOperand(w, position); };
    return std::ranges::any_of(no_channel_at, is_channel) ? channel_error.For(w) : kConverted;
}

Result Frame::operator()(Writer& w) const {
    if (const Result error = checks.Run(w)) return w.refuse(error);
    std::array<MaybeOperand, std::tuple_size_v<decltype(slots)>> operands;
    std::size_t count = 0;
    int last_position = 0;
    for (const Slot& slot : slots) {
        // An operand that Fill cannot form still takes its place, passed on as empty.
        if (slot.kind != Slot::Unused) operands[count++] = Fill(w, slot);
        // The value of a constant is a number, not a position, so {W1, K1} stops at 1 because of
        // W1 alone.
        if (IsSourceOperand(slot)) last_position = std::max(last_position, slot.value);
    }
    // Goes by source position, not by slot order: {W2, W1, W3, K1} loads 1, 2, 3.
    for (int position = 1; position <= last_position; ++position) w.loadPointers({position});
    w.instructionOf(instruction, std::span(operands).first(count));
    return w.finish(result.For(w));
}

}  // namespace zelvor

// The text strings of CS/CJ. The target keeps a string in word devices only, and its small CPUs can only move one.
//
//     LEFT$(652) D100 &3 D200  ->  LEFT D100 D200 K3
#include "converters/instructions/frame.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

Checks StringsAt(std::array<int, 3> positions, Result small_cpu_error = kConverted) {
    return {positions, kStringError, small_cpu_error};
}

// MIDR takes its two numbers from consecutive words.
Result ConvertMIDStr(Writer& w) {
    if (const Result error = StringsAt({1, 4}, kMidOnSmallCpuError).Run(w)) return w.refuse(error);
    w.loadPointers({1, 2, 3, 4});
    w.instruction(op::MOV, {w.word(2), w.temporary(0)});
    w.instruction(op::MOV, {w.word(3), w.temporary(1)});
    w.instruction(op::MIDR, {w.word(1), w.word(4), w.temporary(0)});
    return w.finish(kMidOperandsWarning);
}

}  // namespace

void AddStrings(TableBuilder& tables) {
    using namespace op;
    // clang-format off
    tables.AddWithPulse({
        // series 3          target      operands              strings at, error on a small CPU
        {"MOV$(664)",  Frame{STRING_MOV, {W1, W2},         {}, StringsAt({1, 2})}},
        {"LEN$(650)",  Frame{LEN,        {W1, W2},         {}, StringsAt({1}, kLenOnSmallCpuError)}},
        {"+$(656)",    Frame{STRING_ADD, {W1, W2, W3},     {}, StringsAt({1, 2, 3}, kStringAddOnSmallCpuError)}},
        {"LEFT$(652)", Frame{LEFT,       {W1, W3, W2},     {}, StringsAt({1, 3}, kLeftOnSmallCpuError)}},
        {"RGHT$(653)", Frame{RIGHT,      {W1, W3, W2},     {}, StringsAt({1, 3}, kRightOnSmallCpuError)}},
        {"MID$(654)",  ConvertMIDStr},
        {"FIND$(660)", Frame{INSTR,      {W2, W1, W3, K1}, {}, StringsAt({1, 2}, kFindOnSmallCpuError)}},
    });
    // clang-format on
}

}  // namespace zelvor

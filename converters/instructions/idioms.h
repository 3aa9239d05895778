// Short runs of target instructions that several families write.
#pragma once

#include "engine/writer.h"

namespace zelvor {

// An instruction without operands.
[[nodiscard]] Sequence Fixed(const TargetInstruction& instruction);

// For a `body` that changes the condition. Outputs that follow on the same condition get it back:  MPS / body / MPP
void KeepingCondition(Writer& w, auto body) {
    if (w.source().KeepsCondition()) w.instruction(op::MPS);
    body();
    if (w.source().KeepsCondition()) w.instruction(op::MPP);
}

// For a `body` that has no pulse form:  @SET w  ->  MPS / MEP / SET w / MPP
void OnEdge(Writer& w, auto body) {
    if (!w.source().IsRising() && !w.source().IsFalling()) return body();
    KeepingCondition(w, [&] {
        w.instruction(w.source().IsRising() ? op::MEP : op::MEF);
        body();
    });
}

// Gives a condition to the placeholder of an instruction that stands on the bus bar by itself.
void EmitAlwaysOn(Writer& w);

// The source computes on unsigned words, the target on signed ones. So operands 1 and 2 are widened to 32 bits, in
// temporary words 0 and 1, and 2 and 3:  MOV D10 t0 / MOV K0 t1 / DMOV K4M16 t2
void StageOperandsToTemp(Writer& w);

}  // namespace zelvor

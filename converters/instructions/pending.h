// The target has no instruction with two inputs, so each is split:
//
//     LD a / LD b / KEEP w     ->   LD a / SET w / LD b / RST w
//     LD a / LD b / CNT 5 #10  ->   LD a / OUT C5 K10 / LD b / RST C5
//
// A pass marks the line that opens the last input, here LD b. Its converter writes the earlier half, the pending one.
#pragma once

#include "engine/writer.h"

namespace zelvor {

// Comes before anything else that the line writes. Answers kConverted or kPendingError.
[[nodiscard]] Result EmitPendingMultiInput(Writer& w);

// These get the pending instruction as their source line.
void EmitPendingKEEP(Writer& w);
void EmitPendingCNT(Writer& w);
void EmitPendingCNTX(Writer& w);
void EmitPendingTTIM(Writer& w);
void EmitPendingTTIMX(Writer& w);

}  // namespace zelvor

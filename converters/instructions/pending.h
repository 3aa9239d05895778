// The target has no instruction with two inputs, so each is split:
//
//     LD a / LD b / KEEP w     ->   LD a / SET w / LD b / RST w
//     LD a / LD b / CNT 5 #10  ->   LD a / OUT C5 K10 / LD b / RST C5
//
// A pass marks the line that opens the last input, here LD b. Its converter writes the earlier half, the pending one.
// Where the last input reads what the earlier half writes, both inputs are held in bits of the last temporary word,
// so that it reads what it reads in the source, the value from before the instruction:
//
//     LD a / LD w / KEEP w     ->   LD a / OUT t.0 / LD w / OUT t.1 / LD t.0 / SET w / LD t.1 / RST w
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

// The instruction's own line: the reset, and where the inputs were held, the earlier half ahead of it.
[[nodiscard]] Sequence AfterEarlierHalf(void (*earlier_half)(Writer&), Sequence reset);

}  // namespace zelvor

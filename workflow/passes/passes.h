// The converters see one instruction at a time. These passes, run in this order, write into each line what only the
// program around it can tell; the marks are in engine/instruction.h. Each takes time in proportion to the program.
#pragma once

#include <span>

#include "engine/channel_map.h"
#include "workflow/passes/working_program.h"

namespace zelvor {

// Turns the inside of each block program into NOP. False when one has no end, and took the rest of the program.
[[nodiscard]] bool CheckBprgBend(WorkingProgram& program);

// LD Start  ->  LD 0.00          MOV(21) *Table DM0  ->  MOV(21) *DM100 DM0
void ResolveSymbolOperands(WorkingProgram& program, const CVariableList& globals, const CVariableList& locals);

// LD a / LD b / KEEP(11) w  ->  LD a / LD b SET w / KEEP(11) w
void PassKeepCounter(WorkingProgram& program);

// LD a / LD b / LD c / SFT(10)  ->  LD a / LD b SFT ERR1 / LD c SFT ERR2 / SFT(10)
void PassShiftCounter(WorkingProgram& program);

// Marks each framed output whose condition nothing needs after it, so that it can do without its frame.
void PassCompareJump(WorkingProgram& program);

// OUT TR0 ... LD TR0 ... LD TR0  ->  MPS ... MRD ... MPP
void PassOutputStack(WorkingProgram& program, const RungTable& rungs);

// Gives each interlock its MC contact, and each jump 0 and its jump end a pointer of their own.
void PassNumberJumps(WorkingProgram& program);

// The jumps and jump ends that PassNumberJumps gives a pointer: on CS/CJ every JMP0 and JME0, on the others each JMP
// and JME with jump number 0.
enum class NumberedJump : uint8_t { None, Jump, End };
[[nodiscard]] NumberedJump NumberedJumpOf(const ProgLine& line, const InstructionFacts& facts, Series series);

// Ends the main program before the first subroutine.
void PassSubroutineEnd(WorkingProgram& program);

// Notes the timers that a totalizing timer uses: they are ST wherever the program names them.
void MarkRetentiveTimers(const WorkingProgram& program, CGlobalData& global);

// Whether a line of the rung, the lines from `begin` to `end`, names a channel of a special I/O unit.
[[nodiscard]] bool CheckRung(const WorkingProgram& program, std::size_t begin, std::size_t end,
                             const ChannelMap& channels);

}  // namespace zelvor

// What the passes, the driver and the reading status know of a source mnemonic, beside what it converts to. The row of
// the instruction tables that spells a mnemonic holds its facts.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/instruction.h"

namespace zelvor {

// What an instruction does to the conditions of its rung.
enum class Role : uint8_t {
    Output,         // uses the condition and leaves it as it is
    FramedOutput,   // its conversion changes the condition, unless MPS and MPP frame it
    TwoInputs,      // KEEP, CNT, TTIM
    ThreeInputs,    // SFT, CNTR
    Unconditional,  // END, JME, ...: a rung of its own
    Load,           // opens a block
    CompareLoad,    // likewise, with two operands
    Contact,        // changes the condition of the open block
    Join,           // makes one block of two
};

// The lines that the passes number, pair or take out.
enum class Flow : uint8_t {
    None,
    Interlock,        // IL: takes an MC contact of its own
    InterlockEnd,     // ILC
    Jump,             // JMP: outside CS/CJ it takes a pointer of its own when its jump number is 0 ...
    JumpEnd,          // JME
    NumberedJump,     // JMP0: ... and on CS/CJ these always do
    NumberedJumpEnd,  // JME0
    Subroutine,       // SBN
    End,              // END
    BlockProgram,     // BPRG: what follows it up to its end becomes NOP
    BlockProgramEnd,  // BEND
};

// What an instruction of two or three inputs writes with its earlier half, which the pass puts at the line that opens
// its last input: LD a / LD b / KEEP w  ->  LD a / LD b SET w / KEEP w
enum class MultiInput : uint8_t { None, Keep, Counter, Timer, Shift, ReversibleCounter };

// Where the caution and the stop of a rung that uses a special unit go: behind a label, inside the rung it begins.
enum class Label : uint8_t {
    None,
    Plain,
    Held,  // also, its code is written where the next line begins, after that line's statements
};

// Which condition flags of the source an instruction writes, as far as a later read of one tells them apart. The
// conversion writes only the substitutes of the compare flags, with CMP and CMPL, and that of the carry, with STC and
// CLC; the lines that write the carry in the source warn of it themselves.
enum class FlagWrites : uint8_t {
    EqualAndNegative,  // nearly every instruction that works on data: the equal flag, and on CS/CJ the negative one
    None,              // bits, timers, counters, the flow of the program, block moves (only the error flag), STC, CLC
    Compare,           // the compare flags, of which the conversion writes the substitutes: CMP, CMPL
    OtherCompare,      // the compare flags, which the conversion does not write: CPS, ZCP
    Unknown,           // where the program may also come from a jump or a call, only run time tells: JME, SBN
};

struct InstructionFacts {
    Role role = Role::Output;
    Flow flow = Flow::None;
    Label label = Label::None;
    MultiInput multi_input = MultiInput::None;
    FlagWrites flags = FlagWrites::EqualAndNegative;
    // Where a line that may open the last input of a KEEP or counter holds the mark of its earlier half, behind its
    // own operands: mark::kPendingOfLoad or mark::kPendingOfCompare; 0 for a line that opens none.
    uint8_t pending_mark = 0;
    // A contact takes its place where it cannot be converted: LD, ORNOT, AND>=S(327), TST(350).
    bool is_contact : 1 = false;
    // Its notes go ahead of the closing MPP in the code too, as for a compare.
    bool notes_before_frame_end : 1 = false;
    // No operand of it is looked at for a special unit's channel.
    bool skips_unit_check : 1 = false;
    // Its first operand is a number, though it looks like a channel.
    bool numbers_first : 1 = false;
    // A totalizing timer: the timers it names keep their value.
    bool totalizes : 1 = false;
};

// What the form of a mnemonic tells: LD and its kin open a block, AND and OR and the comparisons are contacts.
[[nodiscard]] InstructionFacts FactsOfForm(std::string_view mnemonic);
// A load holds the mark behind its one operand, a compare behind its two.
[[nodiscard]] uint8_t PendingMarkOf(Role role);

}  // namespace zelvor

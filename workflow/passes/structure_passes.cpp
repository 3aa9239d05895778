// The passes that follow the shape of the ladder: its blocks, branches, block programs and subroutines.
#include <algorithm>
#include <bitset>
#include <limits>

#include "engine/operand.h"
#include "engine/writer.h"
#include "workflow/passes/passes.h"

namespace zelvor {
namespace {

// Calls `visit(index, openers)` for each line of the role. The openers are the lines at which the blocks before it
// begin, the nearest last; a joined block begins where its first part does.
void ForEachWithInputs(const WorkingProgram& program, Role role, auto visit) {
    std::vector<std::size_t> openers;
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        const Role current = program.facts[index].role;
        if (current == Role::Load || current == Role::CompareLoad) openers.push_back(index);
        if (current == Role::Join && !openers.empty()) openers.pop_back();
        if (current == role && !openers.empty()) visit(index, openers);
    }
}

void MarkPending(WorkingProgram& program, std::size_t opener, std::initializer_list<std::string_view> pending) {
    std::size_t element = program.facts[opener].pending_mark;
    for (std::string_view text : pending) program.lines.Set(opener, element++, text);
}

// Whether the next output, directly or through contacts, hangs on the condition that stands before these lines.
bool UsesEarlierCondition(std::span<const InstructionFacts> following) {
    int new_blocks = 0;
    for (const InstructionFacts& facts : following) {
        switch (facts.role) {
        case Role::Load:
        case Role::CompareLoad: ++new_blocks; break;
        case Role::Join: --new_blocks; break;
        case Role::Contact: break;
        case Role::Unconditional: return new_blocks == -1;
        case Role::Output:
        case Role::FramedOutput: return new_blocks == 0;
        case Role::TwoInputs: return new_blocks == 1;
        case Role::ThreeInputs: return new_blocks == 2;
        }
    }
    return new_blocks == 0;
}

constexpr uint32_t kTemporaryRelays = 16;

// The 3 of TR3, the first operand of a line.
std::optional<uint32_t> TemporaryRelay(std::string_view operand) {
    const auto number = operand.starts_with("TR") ? ParseDigits(operand.substr(2)) : std::nullopt;
    return number && *number < kTemporaryRelays ? number : std::nullopt;
}

// KEEP writes its bit before its reset input is read, a counter or a totalizing timer its coil: where that input
// reads the same device, it reads the new value, where the source reads the old one:
//
//     LD 10.00 / AND 10.01 / KEEP(11) 10.01        LD W0.00 / LD C0001 / CNT 0001 #3
//
// The first resets the bit in the scan that sets it, the second the counter in the scan that counts it up.
Operand WrittenByEarlierHalf(std::string_view operand, MultiInput half, Series series) {
    if (half == MultiInput::Keep) return ParseOperand(operand, series);
    Operand coil{.area = half == MultiInput::Timer ? Area::Timer : Area::Counter};
    if (const auto number = ParseInstructionNumber(operand, series)) coil.number = *number;
    return coil;
}

// How many words from its operand on a contact compares; a text runs on to its end.
int ComparedWords(std::string_view mnemonic) {
    const std::string_view type = mnemonic.substr(0, mnemonic.find('('));
    if (type.ends_with('$')) return std::numeric_limits<int>::max();
    if (type.ends_with("DT")) return 3;
    return type.ends_with('L') || type.ends_with('F') ? 2 : 1;
}

// Whether `read`, of a line that compares `words` words, names the device or a word that holds it. A timer or counter
// is read as a contact and as its present value alike.
bool Reads(const Operand& read, const Operand& written, int words) {
    if (!read.number || !written.number || read.area != written.area || read.IsIndirect()) return false;
    const int64_t offset = int64_t{*written.number} - *read.number;
    if (!written.bit || read.bit) return offset == 0 && read.bit == written.bit;
    return offset >= 0 && offset < words;
}

// Looks at the operands of the lines from the opener of the reset input up to the instruction, and not at the marks
// behind those of an opener.
bool ResetReadsEarlierHalf(const WorkingProgram& program, std::size_t opener, std::size_t instruction) {
    const Operand written = WrittenByEarlierHalf(program.lines.Field(instruction, 1),
                                                 program.facts[instruction].multi_input, program.series);
    for (std::size_t index = opener; index < instruction; ++index) {
        const Role role = program.facts[index].role;
        const std::size_t operands = role == Role::Load          ? 1
                                     : role == Role::CompareLoad ? 2
                                                                 : SourceInstruction::kMaxOperands;
        const int words = ComparedWords(program.lines.Field(index, 0));
        for (std::size_t element = 1; element <= operands; ++element) {
            const std::string_view text = program.lines.Field(index, element);
            if (text.empty()) break;
            if (Reads(ParseOperand(text, program.series), written, words)) return true;
        }
    }
    return false;
}

// Both inputs are held in the temporary word, from the opener of the reset input to the instruction, so the lines
// between may do nothing but test contacts: an output there could write that word, and a branch of the stack would
// have to end before the instruction's first half, which opens a block of its own.
bool CanHoldInputs(const WorkingProgram& program, std::size_t opener, std::size_t instruction) {
    for (std::size_t index = opener; index < instruction; ++index) {
        const Role role = program.facts[index].role;
        const bool tests =
            role == Role::Load || role == Role::CompareLoad || role == Role::Contact || role == Role::Join;
        if (!tests || TemporaryRelay(program.lines.Field(index, 1))) return false;
    }
    return true;
}

// Backwards, so that the last read of each stored condition is the first one met. False when there was nothing to do.
bool ReplaceTemporaryRelays(WorkingProgram& program, std::size_t begin, std::size_t end) {
    std::bitset<kTemporaryRelays> is_read_later;
    bool replaced = false;
    for (std::size_t index = end; index-- > begin;) {
        const auto relay = TemporaryRelay(program.lines.Field(index, 1));
        if (!relay) continue;
        const std::string_view mnemonic = program.lines.Field(index, 0);
        if (!IsOneOf(mnemonic, "OUT", "LD")) continue;
        const bool reads = mnemonic == "LD";
        program.Rename(index, !reads ? "MPS" : is_read_later[*relay] ? "MRD" : "MPP");
        is_read_later[*relay] = reads;
        replaced = true;
    }
    return replaced;
}

// The target's stack gives only its top. A read of any other relay becomes an LD again, which is reported as an error.
void RestoreMisplacedReads(WorkingProgram& program, std::size_t begin, std::size_t end) {
    std::vector<uint32_t> stack;
    for (std::size_t index = begin; index < end; ++index) {
        const auto relay = TemporaryRelay(program.lines.Field(index, 1));
        if (!relay) continue;
        // As the line stands at each step: a read that becomes LD takes nothing off the stack.
        const auto mnemonic = [&] { return program.lines.Field(index, 0); };
        if (mnemonic() == "MPS") stack.push_back(*relay);
        if (IsOneOf(mnemonic(), "MRD", "MPP") && (stack.empty() || stack.back() != *relay)) program.Rename(index, "LD");
        if (mnemonic() == "MPP") stack.pop_back();
    }
}

}  // namespace

bool CheckBprgBend(WorkingProgram& program) {
    bool is_inside = false;
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        InstructionFacts& facts = program.facts[index];
        if (!is_inside || facts.flow == Flow::BlockProgramEnd) {
            is_inside = facts.flow == Flow::BlockProgram;
            continue;
        }
        program.Rename(index, "NOP(00)");
        facts = {.role = Role::Unconditional};
    }
    return !is_inside;
}

void PassKeepCounter(WorkingProgram& program) {
    ForEachWithInputs(program, Role::TwoInputs, [&program](std::size_t index, const auto& openers) {
        const ProgLine line = program.lines[index];
        if (ResetReadsEarlierHalf(program, openers.back(), index)) {
            const bool holds = CanHoldInputs(program, openers.back(), index);
            program.lines.Set(index, mark::kHeldElement, holds ? mark::kHeldInputs : mark::kUnheldInputs);
            if (holds) return MarkPending(program, openers.back(), {mark::kPendingHold, line[0]});
        }
        if (program.facts[index].multi_input != MultiInput::Keep) {
            return MarkPending(program, openers.back(), {line[0], line[1], line[2]});
        }
        const bool immediate = line[0].starts_with('!');
        MarkPending(program, openers.back(), {immediate ? mark::kPendingImmediateKeep : mark::kPendingKeep, line[1]});
    });
}

void PassShiftCounter(WorkingProgram& program) {
    ForEachWithInputs(program, Role::ThreeInputs, [&program](std::size_t index, const auto& openers) {
        const bool shifts = program.facts[index].multi_input == MultiInput::Shift;
        const auto name = shifts ? mark::kPendingShift : mark::kPendingReversibleCounter;
        MarkPending(program, openers.back(), {name, mark::kThirdInput});
        if (openers.size() > 1) MarkPending(program, openers[openers.size() - 2], {name, mark::kSecondInput});
    });
}

void PassCompareJump(WorkingProgram& program) {
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        if (program.facts[index].role != Role::FramedOutput) continue;
        const bool is_needed = UsesEarlierCondition(std::span(program.facts).subspan(index + 1));
        program.lines.Set(index, mark::kNewBlockElement, is_needed ? "" : mark::kNewBlock);
    }
}

void PassOutputStack(WorkingProgram& program, const RungTable& rungs) {
    for (std::size_t index = 0; index + 1 < rungs.size(); ++index) {
        if (ReplaceTemporaryRelays(program, rungs[index], rungs[index + 1])) {
            RestoreMisplacedReads(program, rungs[index], rungs[index + 1]);
        }
    }
}

void PassSubroutineEnd(WorkingProgram& program) {
    const auto first = std::ranges::find(program.facts, Flow::Subroutine, &InstructionFacts::flow);
    if (first != program.facts.end()) program.lines.Set(first - program.facts.begin(), 2, mark::kFirstSubroutine);
}

}  // namespace zelvor

// The passes that follow the shape of the ladder: its blocks, branches, block programs and subroutines.
#include <algorithm>
#include <bitset>

#include "engine/operand.h"
#include "workflow/passes/passes.h"

namespace zelvor {
namespace {

// Calls `visit(line, openers)` for each line of the role. The openers are the lines at which the blocks before it
// begin, the nearest last; a joined block begins where its first part does.
void ForEachWithInputs(const WorkingProgram& program, Role role, auto visit) {
    std::vector<std::size_t> openers;
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        const Role current = program.roles[index];
        if (current == Role::Load || current == Role::CompareLoad) openers.push_back(index);
        if (current == Role::Join && !openers.empty()) openers.pop_back();
        if (current == role && !openers.empty()) visit(program.lines[index], openers);
    }
}

void MarkPending(WorkingProgram& program, std::size_t opener, std::initializer_list<std::string_view> pending) {
    const std::size_t element = program.roles[opener] == Role::Load ? mark::kPendingOfLoad : mark::kPendingOfCompare;
    std::ranges::copy(pending, program.lines[opener].begin() + element);
}

// Whether the next output, directly or through contacts, hangs on the condition that stands before these lines.
bool UsesEarlierCondition(std::span<const Role> following) {
    int new_blocks = 0;
    for (const Role role : following) {
        switch (role) {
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

// The 3 of TR3.
std::optional<uint32_t> TemporaryRelay(const ProgLine& line) {
    const auto number = line[1].starts_with("TR") ? ParseDigits(line[1].substr(2)) : std::nullopt;
    return number && *number < kTemporaryRelays ? number : std::nullopt;
}

// Backwards, so that the last read of each stored condition is the first one met. False when there was nothing to do.
bool ReplaceTemporaryRelays(std::span<ProgLine> rung) {
    std::bitset<kTemporaryRelays> is_read_later;
    bool replaced = false;
    for (auto line = rung.rbegin(); line != rung.rend(); ++line) {
        const auto relay = TemporaryRelay(*line);
        std::string_view& mnemonic = line->front();
        if (!relay || !IsOneOf(mnemonic, "OUT", "LD")) continue;
        const bool reads = mnemonic == "LD";
        mnemonic = !reads ? "MPS" : is_read_later[*relay] ? "MRD" : "MPP";
        is_read_later[*relay] = reads;
        replaced = true;
    }
    return replaced;
}

// The target's stack gives only its top. A read of any other relay becomes an LD again, which is reported as an error.
void RestoreMisplacedReads(std::span<ProgLine> rung) {
    std::vector<uint32_t> stack;
    for (ProgLine& line : rung) {
        const auto relay = TemporaryRelay(line);
        if (!relay) continue;
        if (line[0] == "MPS") stack.push_back(*relay);
        if (IsOneOf(line[0], "MRD", "MPP") && (stack.empty() || stack.back() != *relay)) line[0] = "LD";
        if (line[0] == "MPP") stack.pop_back();
    }
}

}  // namespace

bool CheckBprgBend(WorkingProgram& program) {
    bool is_inside = false;
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        std::string_view& mnemonic = program.lines[index][0];
        if (!is_inside || mnemonic == "BEND<01>") {
            is_inside = IsOneOf(mnemonic, "BPRG(96)", "@BPRG(96)");
            continue;
        }
        mnemonic = "NOP(00)";
        program.roles[index] = Role::Unconditional;
    }
    return !is_inside;
}

void PassKeepCounter(WorkingProgram& program) {
    ForEachWithInputs(program, Role::TwoInputs, [&program](const ProgLine& line, const auto& openers) {
        if (line[0].starts_with("KEEP")) return MarkPending(program, openers.back(), {mark::kPendingKeep, line[1]});
        if (line[0].starts_with("!KEEP")) {
            return MarkPending(program, openers.back(), {mark::kPendingImmediateKeep, line[1]});
        }
        MarkPending(program, openers.back(), {line[0], line[1], line[2]});
    });
}

void PassShiftCounter(WorkingProgram& program) {
    ForEachWithInputs(program, Role::ThreeInputs, [&program](const ProgLine& line, const auto& openers) {
        const auto name = line[0].starts_with("SFT") ? mark::kPendingShift : mark::kPendingReversibleCounter;
        MarkPending(program, openers.back(), {name, mark::kThirdInput});
        if (openers.size() > 1) MarkPending(program, openers[openers.size() - 2], {name, mark::kSecondInput});
    });
}

void PassCompareJump(WorkingProgram& program) {
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        if (program.roles[index] != Role::FramedOutput) continue;
        const bool is_needed = UsesEarlierCondition(std::span(program.roles).subspan(index + 1));
        program.lines[index][mark::kNewBlockElement] = is_needed ? "" : mark::kNewBlock;
    }
}

void PassOutputStack(WorkingProgram& program, const RungTable& rungs) {
    for (std::size_t index = 0; index + 1 < rungs.size(); ++index) {
        const auto rung = std::span(program.lines).subspan(rungs[index], rungs[index + 1] - rungs[index]);
        if (ReplaceTemporaryRelays(rung)) RestoreMisplacedReads(rung);
    }
}

void PassSubroutineEnd(WorkingProgram& program) {
    const auto first = std::ranges::find_if(
        program.lines, [](const ProgLine& line) { return IsOneOf(line[0], "SBN(92)", "SBN(092)"); });
    if (first != program.lines.end()) (*first)[2] = mark::kFirstSubroutine;
}

}  // namespace zelvor

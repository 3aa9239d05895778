// The passes that look at operands: symbols, the numbers of interlocks, jumps and timers, and special units.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/operand.h"
#include "engine/writer.h"
#include "workflow/passes/passes.h"

namespace zelvor {
namespace {

// The operands as far as the first empty one.
auto OperandsOf(auto& line) {
    const auto all = std::span(line).subspan(1, SourceInstruction::kMaxOperands);
    return std::span(all.begin(), std::ranges::find_if(all, &std::string_view::empty));
}

// On CS/CJ an area is one letter, and not every model has every area: a declared L1 or E1 is a symbol.
bool IsNeverSymbol(std::string_view text, Series series) {
    // Those of CS/CJ begin with a digit or with the prefix of a constant, which is where most symbols are told apart.
    const bool may_be_channel_or_constant = !text.empty() && (std::isdigit(static_cast<unsigned char>(text.front())) ||
                                                              IsOneOf(text.substr(0, 1), "#", "&", "+", "-"));
    if (series == Series::CsCj && !may_be_channel_or_constant) return false;
    const Operand operand = ParseOperand(text, series);
    return operand.number && (series != Series::CsCj || operand.Is(Area::Channel) || operand.IsConstant());
}

// Writes the prefix and the number into a line's first operand, unless the numbers have run out.
bool WriteNumber(WorkingProgram& program, std::size_t index, char prefix, int number, int limit) {
    program.lines.Set(index, 1,
                      number < limit ? program.texts.Keep(prefix + std::to_string(number)) : mark::kOutOfNumbers);
    return number < limit;
}

bool HasJumpNumberZero(const ProgLine& line, Series series) {
    return line[1].find_first_of("#&") == 0 && ParseInstructionNumber(line[1], series) == 0;
}

bool IsSpecialUnitChannel(std::string_view operand, const ChannelMap& channels) {
    constexpr unsigned kCheckedChannels = 256;
    unsigned channel = kCheckedChannels;
    std::from_chars(operand.data(), operand.data() + operand.size(), channel);
    return channel < kCheckedChannels && channels[static_cast<int>(channel)].IsSpecialUnit();
}

// What follows the mark of a pending counter or timer is looked at in that instruction's own line. Where the inputs are
// held, the instruction's mnemonic stands behind the mark. `line` is the line at `index`.
std::span<const std::string_view> CheckedOperands(const WorkingProgram& program, std::size_t index,
                                                  const ProgLine& line) {
    const auto operands = OperandsOf(line);
    std::size_t mark = program.facts[index].pending_mark;
    if (mark == 0) return operands;
    if (line[mark] == mark::kPendingHold) ++mark;
    if (line[mark].empty() || mark > operands.size()) return operands;
    const MultiInput half = program.instructions.FactsOf(line[mark], program.series).multi_input;
    return half == MultiInput::Counter || half == MultiInput::Timer ? operands.first(mark - 1) : operands;
}

bool UsesSpecialUnit(const WorkingProgram& program, std::size_t index, const ChannelMap& channels) {
    const ProgLine line = program.lines[index];
    const InstructionFacts& facts = program.facts[index];
    for (const std::string_view& operand : CheckedOperands(program, index, line)) {
        if (!IsSpecialUnitChannel(operand, channels) || (&operand == &line[1] && facts.numbers_first)) continue;
        return !facts.skips_unit_check;
    }
    return false;
}

}  // namespace

void ResolveSymbolOperands(WorkingProgram& program, const CVariableList& globals, const CVariableList& locals) {
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        // The operands as far as the first empty one.
        for (std::size_t element = 1; element <= SourceInstruction::kMaxOperands; ++element) {
            const std::string_view operand = program.lines.Field(index, element);
            if (operand.empty()) break;
            const bool is_indirect = operand.starts_with('*');
            const std::string_view name = operand.substr(is_indirect ? 1 : 0);
            auto address = globals.Lookup(name);
            if (!address) address = locals.Lookup(name);
            if (!address || IsNeverSymbol(operand, program.series)) continue;
            program.lines.Set(index, element, is_indirect ? program.texts.Keep('*' + std::string(*address)) : *address);
        }
    }
}

void PassNumberJumps(WorkingProgram& program) {
    const bool is_cs_cj = program.series == Series::CsCj;
    int interlock = 0;
    bool interlocked = false;
    int jump = kFirstNumberedJump;
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        const InstructionFacts& facts = program.facts[index];
        if (facts.flow == Flow::None) continue;
        if (facts.flow == Flow::Interlock) {
            WriteNumber(program, index, '#', interlock++, ConversionParameters::kMaxMcContacts);
            if (std::exchange(interlocked, true)) program.lines.Set(index, 2, mark::kNestedInterlock);
        }
        if (facts.flow == Flow::InterlockEnd) interlocked = false;

        const NumberedJump numbered = NumberedJumpOf(program.lines[index], facts, program.series);
        if (numbered == NumberedJump::None) continue;
        if (WriteNumber(program, index, is_cs_cj ? '&' : '#', jump, kFirstSubroutinePointer)) {
            program.lines.Set(index, 2, mark::kNumberedJump);
        }
        if (numbered == NumberedJump::End) ++jump;
    }
}

NumberedJump NumberedJumpOf(const ProgLine& line, const InstructionFacts& facts, Series series) {
    const bool always = facts.flow == Flow::NumberedJump || facts.flow == Flow::NumberedJumpEnd;
    const bool with_zero = facts.flow == Flow::Jump || facts.flow == Flow::JumpEnd;
    if (series == Series::CsCj ? !always : !(with_zero && HasJumpNumberZero(line, series))) return NumberedJump::None;
    return facts.flow == Flow::Jump || facts.flow == Flow::NumberedJump ? NumberedJump::Jump : NumberedJump::End;
}

void MarkRetentiveTimers(const WorkingProgram& program, CGlobalData& global) {
    if (program.series != Series::CsCj) return;
    for (std::size_t index = 0; index < program.lines.size(); ++index) {
        if (!program.facts[index].totalizes) continue;
        const auto number = ParseInstructionNumber(program.lines.Field(index, 1), program.series);
        if (number && *number < CGlobalData::kTimerNumbers) global.RetentiveTimerMarks.set(*number);
    }
}

bool CheckRung(const WorkingProgram& program, std::size_t begin, std::size_t end, const ChannelMap& channels) {
    if (!channels.HasSpecialUnits()) return false;
    for (std::size_t index = begin; index < end; ++index) {
        if (UsesSpecialUnit(program, index, channels)) return true;
    }
    return false;
}

}  // namespace zelvor

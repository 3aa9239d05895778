// The passes that look at operands: symbols, the numbers of interlocks, jumps and timers, and special units.
#include <algorithm>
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
    const Operand operand = ParseOperand(text, series);
    return operand.number && (series != Series::CsCj || operand.Is(Area::Channel) || operand.IsConstant());
}

// Writes the prefix and the number into a line's first operand, unless the numbers have run out.
bool WriteNumber(WorkingProgram& program, ProgLine& line, char prefix, int number, int limit) {
    line[1] = number < limit ? program.texts.Keep(prefix + std::to_string(number)) : mark::kOutOfNumbers;
    return number < limit;
}

bool HasJumpNumberZero(const ProgLine& line, Series series) {
    return line[1].find_first_of("#&") == 0 && ParseInstructionNumber(line[1], series) == 0;
}

// Of these no operand is looked at, ...
bool IsExemptFromRungCheck(std::string_view mnemonic) {
    return IsOneOf(mnemonic, "TIM", "CNT", "CNTX(546)", "TIMH(15)", "TIMH(015)", "CNTR(12)", "CNTR(012)", "SBS(91)",
                   "@SBS(91)", "SBS(091)", "@SBS(091)", "SBN(92)", "SBN(092)", "FAL(06)", "@FAL(06)", "FAL(006)",
                   "@FAL(006)", "FALS(07)", "FALS(007)", "FUN49", "@FUN49");
}

// ... and of these the first is a number, though it looks like a channel.
bool BeginsWithNumber(std::string_view mnemonic) {
    return IsOneOf(mnemonic, "TIMX(550)", "TIMHX(551)", "TTIM(87)", "TTIM(087)", "TTIMX(555)", "CNTRX(548)",
                   "TRSET(549)", "@TRSET(549)", "MILH(517)", "MILC(519)");
}

bool IsSpecialUnitChannel(std::string_view operand, const ChannelMap& channels) {
    constexpr unsigned kCheckedChannels = 256;
    unsigned channel = kCheckedChannels;
    std::from_chars(operand.data(), operand.data() + operand.size(), channel);
    return channel < kCheckedChannels && channels[static_cast<int>(channel)].IsSpecialUnit();
}

bool UsesSpecialUnit(const ProgLine& line, const ChannelMap& channels) {
    for (const std::string_view& operand : OperandsOf(line)) {
        // What follows the mark of a pending counter or timer is looked at in that instruction's own line.
        if (IsOneOf(operand, "CNT", "CNTX(546)", "TTIM(087)", "TTIMX(555)")) return false;
        if (!IsSpecialUnitChannel(operand, channels) || (&operand == &line[1] && BeginsWithNumber(line[0]))) continue;
        return !IsExemptFromRungCheck(line[0]);
    }
    return false;
}

}  // namespace

void ResolveSymbolOperands(WorkingProgram& program, const CVariableList& globals, const CVariableList& locals) {
    for (ProgLine& line : program.lines) {
        for (std::string_view& operand : OperandsOf(line)) {
            const bool is_indirect = operand.starts_with('*');
            const std::string_view name = operand.substr(is_indirect ? 1 : 0);
            auto address = globals.Lookup(name);
            if (!address) address = locals.Lookup(name);
            if (!address || IsNeverSymbol(operand, program.series)) continue;
            operand = is_indirect ? program.texts.Keep('*' + std::string(*address)) : *address;
        }
    }
}

void PassNumberJumps(WorkingProgram& program) {
    const bool is_cs_cj = program.series == Series::CsCj;
    int interlock = 0;
    bool interlocked = false;
    int jump = kFirstNumberedJump;
    for (ProgLine& line : program.lines) {
        if (IsInterlock(line)) {
            WriteNumber(program, line, '#', interlock++, ConversionParameters::kMaxMcContacts);
            if (std::exchange(interlocked, true)) line[2] = mark::kNestedInterlock;
        }
        if (IsOneOf(line[0], "ILC(03)", "ILC(003)")) interlocked = false;

        const NumberedJump numbered = NumberedJumpOf(line, program.series);
        if (numbered == NumberedJump::None) continue;
        if (WriteNumber(program, line, is_cs_cj ? '&' : '#', jump, kFirstSubroutinePointer)) {
            line[2] = mark::kNumberedJump;
        }
        if (numbered == NumberedJump::End) ++jump;
    }
}

NumberedJump NumberedJumpOf(const ProgLine& line, Series series) {
    const bool is_cs_cj = series == Series::CsCj;
    const bool is_jump = is_cs_cj ? line[0] == "JMP0(515)" : IsOneOf(line[0], "JMP(04)", "JMP(004)");
    const bool is_jump_end = is_cs_cj ? line[0] == "JME0(516)" : IsOneOf(line[0], "JME(05)", "JME(005)");
    if (!(is_jump || is_jump_end) || !(is_cs_cj || HasJumpNumberZero(line, series))) return NumberedJump::None;
    return is_jump ? NumberedJump::Jump : NumberedJump::End;
}

void MarkRetentiveTimers(const WorkingProgram& program, CGlobalData& global) {
    if (program.series != Series::CsCj) return;
    for (const ProgLine& line : program.lines) {
        if (!IsOneOf(line[0], "TTIM(087)", "TTIMX(555)")) continue;
        const auto number = ParseInstructionNumber(line[1], program.series);
        if (number && *number < CGlobalData::kTimerNumbers) global.RetentiveTimerMarks.set(*number);
    }
}

bool CheckRung(std::span<const ProgLine> rung, const ChannelMap& channels) {
    return std::ranges::any_of(rung, [&channels](const ProgLine& line) { return UsesSpecialUnit(line, channels); });
}

}  // namespace zelvor

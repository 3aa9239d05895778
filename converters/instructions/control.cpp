// Instructions that steer the program.
//
//     IL  ->  MC N0 M5100        JMP 5  ->  INV / CJ P5        SBS 5  ->  CALL P205        FAL 5  ->  SET F5
#include <algorithm>

#include "converters/instructions/idioms.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

constexpr int kNestingLevels = 15;
constexpr int kSmallCpuSubroutines = 100;
constexpr int kLastCSeriesIoChannel = 40;

constexpr TargetOperand N(int level) { return {Device::N, level}; }

std::optional<int> OperandNumber(const Writer& w, int position) {
    return GetOperandNumber(w.source()[position], w.global().GetSourceSeries());
}

bool IsOutOfNumbers(const Writer& w) { return w.source()[1].text == mark::kOutOfNumbers; }

// The placeholder carries a message in place of the source line.
Result RefuseSaying(Writer& w, Result error, TextId message) { return w.refuse(error, {w.texts()[message]}); }

// An annunciator that lands on a substitute is warned of by its extent.
MaybeOperand Annunciator(const Writer& w, int number) {
    return w.resolver().WithinLimit(TargetOperand{.device = Device::F, .number = number, .extent = 1});
}

Result ConvertFAL(Writer& w) {
    const auto number = OperandNumber(w, 1);
    if (!number) return w.refuse(kInvalidInstruction);
    if (*number == 0) return w.refuse(kFal00Error);  // clears the alarms
    OnEdge(w, [&] { w.coil(op::SET, Annunciator(w, *number)); });
    return w.finish();
}

Result ConvertFALS(Writer& w) {
    const auto number = OperandNumber(w, 1);
    if (!number) return w.refuse(kInvalidInstruction);
    w.coil(op::SET, Annunciator(w, *number));
    w.instruction(op::STOP);
    return w.finish();
}

// The pass has numbered each IL, which gives it an MC contact of its own.
Result ConvertIL(Writer& w) {
    const auto ordinal = OperandNumber(w, 1);
    if (!ordinal) return RefuseSaying(w, kIlError, TextId::TooManyInterlocks);
    TargetOperand contact = w.params().mc_contacts + *ordinal;
    contact.used = 1;
    contact.substitute = true;
    w.instruction(op::MC, {N(0), contact});
    // The source ends every open interlock at one ILC; the target nests them all at N0.
    return w.finish(w.source()[2].text == mark::kNestedInterlock ? kNestedInterlockWarning : kConverted);
}

Result ConvertILC(Writer& w) {
    w.instruction(op::MCR, {N(0)});
    return w.finish();
}

Result ConvertMILH(Writer& w) {
    const int level = w.number(1).value_or(kNestingLevels);
    if (level >= kNestingLevels) return w.refuse(kMilhError);
    w.instruction(op::MC, {N(level), w.bit(2)});
    return w.finish();
}

Result ConvertMILC(Writer& w) {
    const int level = w.number(1).value_or(kNestingLevels);
    if (level >= kNestingLevels) {
        EmitAlwaysOn(w);
        return w.refuse(kMilcError);
    }
    w.instruction(op::MCR, {N(level)});
    return w.finish();
}

MaybeOperand JumpPointer(const Writer& w) {
    const auto number = w.number(1);
    const bool numbered = w.source()[2].text == mark::kNumberedJump;
    if (!number || *number >= (numbered ? kFirstSubroutinePointer : kFirstNumberedJump)) return std::nullopt;
    return TargetOperand{Device::P, *number};
}

enum class JumpsWhen { On, Off };

Sequence Jump(JumpsWhen when, Result error) {
    return [=](Writer& w) {
        if (IsOutOfNumbers(w)) return RefuseSaying(w, error, TextId::TooManyJumps);
        if (!w.source()[1].IsUnsignedConstant()) return RefuseSaying(w, error, TextId::InvalidJump);
        const MaybeOperand pointer = JumpPointer(w);
        if (!pointer) return w.refuse(error);
        if (when == JumpsWhen::On) {
            w.instruction(op::CJ, {pointer});
        } else {
            KeepingCondition(w, [&] {
                w.instruction(op::INV);
                w.instruction(op::CJ, {pointer});
            });
        }
        return w.finish();
    };
}

Result ConvertJME(Writer& w) {
    const Operand& number = w.source()[1];
    const bool is_constant = number.Is(Area::Hexadecimal) || (number.Is(Area::Decimal) && w.global().IsCsCj());
    if (const MaybeOperand pointer = JumpPointer(w); pointer && is_constant) {
        w.instruction(op::LABEL, {pointer});
        return w.finish();
    }
    EmitAlwaysOn(w);
    if (IsOutOfNumbers(w)) return RefuseSaying(w, kJmeError, TextId::TooManyJumpEnds);
    if (!is_constant) return RefuseSaying(w, kJmeError, TextId::InvalidJumpEnd);
    return w.refuse(kJmeError);
}

MaybeOperand SubroutinePointer(const Writer& w) {
    const auto number = w.number(1);
    if (!number || (w.global().IsSmallCpu() && *number >= kSmallCpuSubroutines)) return std::nullopt;
    return TargetOperand{Device::P, kFirstSubroutinePointer + *number};
}

Result ConvertSBS(Writer& w) {
    w.instruction(op::CALL, {SubroutinePointer(w)});
    return w.failed() ? w.refuse(kSbsError) : kConverted;
}

// With an interrupt input unit, a C1000H calls subroutines 0 to 31 for its inputs and 99 by the clock.
bool MayServeInterrupt(const Writer& w, int subroutine) {
    const auto has_interrupt_unit = [](const auto& rack) {
        return std::ranges::count(std::span(rack).first(kC1000HSlotsPerRack), kInterruptUnit);
    };
    return w.global().GetSourceGroup() == Group::C1000H && (subroutine <= 31 || subroutine == 99) &&
           std::ranges::any_of(w.params().io.unit_codes, has_interrupt_unit);
}

Result ConvertSBN(Writer& w) {
    const MaybeOperand pointer = SubroutinePointer(w);
    if (w.source()[2].text == mark::kFirstSubroutine) w.instruction(op::FEND);
    if (!pointer) {
        EmitAlwaysOn(w);
        return w.refuse(kSbnError);
    }
    w.instruction(op::LABEL, {pointer});
    return w.finish(MayServeInterrupt(w, *w.number(1)) ? kInterruptLabelWarning : kConverted);
}

// FOR stands on the bus bar, where no pointer can be loaded.
Result ConvertFOR(Writer& w) {
    w.instruction(op::FOR, {w.source()[1].IsIndirect() ? std::nullopt : w.word(1)});
    return w.finish();
}

// IORF 5 6  ->  RFS X50 K32
Result ConvertIORF(Writer& w) {
    const auto first = OperandNumber(w, 1);
    const auto last = OperandNumber(w, 2);
    const int limit = w.global().IsCsCj() ? ChannelMap::kChannels - 1 : kLastCSeriesIoChannel;
    if (!first || !last || *first > limit || *last > limit) return w.refuse(kIorfError);
    if (*last < *first) return w.refuse(kOperandError);
    const Channel channel = w.channels()[*first];
    if (channel.kind > ChannelKind::SpecialOutput) return w.refuse(kIorfError);
    const int channels = *last - *first + 1;
    const int points = channels * kBitsPerWord;
    const TargetOperand start{
        .device = *channel.DeviceOf(), .number = channel.number * kBitsPerWord, .extent = points, .used = points};
    // Inputs and outputs in one range are no one run of X or Y:  IORF 0 1  would refresh X0 to X1F.
    const bool is_run = w.resolver().IsRun({.area = Area::Channel, .number = *first}, channels);
    w.instruction(op::RFS, {is_run ? w.resolver().WithinLimit(start) : std::nullopt, K(points)});
    return w.finish(kIorfWarning);
}

// Ends each section of the source program.
Result ConvertNOP2(Writer&) { return kConverted; }

}  // namespace

void AddControl(TableBuilder& tables) {
    using namespace op;
    constexpr Role Unconditional = Role::Unconditional;
    // The flow of the program writes no condition flag, but where a jump or a call may lead to a label, the flags
    // behind it are those of whatever ran before.
    constexpr FlagWrites kNone = FlagWrites::None;
    constexpr FlagWrites kUnknown = FlagWrites::Unknown;
    constexpr RowFacts kNop{.role = Unconditional, .flags = kNone};
    constexpr RowFacts kEnd{.role = Unconditional, .flow = Flow::End, .flags = kNone};
    constexpr RowFacts kInterlock{.flow = Flow::Interlock, .flags = kNone};
    constexpr RowFacts kInterlockEnd{.role = Unconditional, .flow = Flow::InterlockEnd, .flags = kNone};
    constexpr RowFacts kJump{.role = Role::FramedOutput, .flow = Flow::Jump, .flags = kNone};
    constexpr RowFacts kNumberedJump{.role = Role::FramedOutput, .flow = Flow::NumberedJump, .flags = kNone};
    constexpr RowFacts kConditionalJump{.role = Role::FramedOutput, .flags = kNone};
    // The C series writes the label of a subroutine or a jump end where the next line begins.
    constexpr RowFacts kHeldJumpEnd{
        .role = Unconditional, .flow = Flow::JumpEnd, .label = Label::Held, .flags = kUnknown};
    constexpr RowFacts kJumpEnd{.role = Unconditional, .flow = Flow::JumpEnd, .label = Label::Plain, .flags = kUnknown};
    constexpr RowFacts kNumberedJumpEnd{
        .role = Unconditional, .flow = Flow::NumberedJumpEnd, .label = Label::Plain, .flags = kUnknown};
    constexpr RowFacts kHeldSubroutine{.role = Unconditional,
                                       .flow = Flow::Subroutine,
                                       .label = Label::Held,
                                       .skips_unit_check = true,
                                       .flags = kUnknown};
    constexpr RowFacts kSubroutine{.role = Unconditional,
                                   .flow = Flow::Subroutine,
                                   .label = Label::Plain,
                                   .skips_unit_check = true,
                                   .flags = kUnknown};
    constexpr RowFacts kReturn{.role = Unconditional, .flags = kNone};
    constexpr RowFacts kUnitCheckSkipped{.skips_unit_check = true, .flags = kNone};
    constexpr RowFacts kNumbersFirst{.numbers_first = true, .flags = kNone};
    constexpr RowFacts kAlarm{.framed_when_pulsed = true, .skips_unit_check = true, .flags = kNone};
    // clang-format off
    tables.Add({
        {"NOP(00)",  "NOP(000)",  "NOP(000)",  kNop,              Fixed(NOP)},
        {"NOP2",     "NOP2",      "NOP2",      kUnconditional,    ConvertNOP2},
        {"END(01)",  "END(001)",  "END(001)",  kEnd,              Fixed(END)},
        {"IL(02)",   "IL(002)",   "IL(002)",   kInterlock,        ConvertIL},
        {"ILC(03)",  "ILC(003)",  "ILC(003)",  kInterlockEnd,     ConvertILC},
        {"",         "",          "MILH(517)", kNumbersFirst,     ConvertMILH},
        {"",         "",          "MILC(519)", kNumbersFirst,     ConvertMILC},
        {"JMP(04)",  "JMP(004)",  "JMP(004)",  kJump,             Jump(JumpsWhen::Off, kJmpError)},
        {"",         "",          "JMP0(515)", kNumberedJump,     Jump(JumpsWhen::Off, kJmpError)},
        {"",         "",          "CJP(510)",  kWritesNoFlags,    Jump(JumpsWhen::On, kCjpError)},
        {"",         "",          "CJPN(511)", kConditionalJump,  Jump(JumpsWhen::Off, kCjpnError)},
        {"JME(05)",  "",          "",          kHeldJumpEnd,      ConvertJME},
        {"",         "JME(005)",  "JME(005)",  kJumpEnd,          ConvertJME},
        {"",         "",          "JME0(516)", kNumberedJumpEnd,  ConvertJME},
        {"FALS(07)", "FALS(007)", "FALS(007)", kUnitCheckSkipped, ConvertFALS},
        {"SBN(92)",  "",          "",          kHeldSubroutine,   ConvertSBN},
        {"",         "SBN(092)",  "SBN(092)",  kSubroutine,       ConvertSBN},
        {"RET(93)",  "RET(093)",  "RET(093)",  kReturn,           Fixed(RET)},
        {"",         "",          "FOR(512)",  kUnconditional,    ConvertFOR},
        {"",         "",          "NEXT(513)", kUnconditional,    Fixed(NEXT)},
        {"",         "",          "EI(694)",                      Fixed(EI)},
    });
    // A C200H-family program may spell them as the C series does, and they are held there too.
    tables.AddSeries2Spellings({{"SBN(92)", kHeldSubroutine}, {"JME(05)", kHeldJumpEnd}});
    tables.AddWithPulse({
        {"FAL(06)",  "FAL(006)",  "FAL(006)",  kAlarm,            ConvertFAL},
        {"SBS(91)",  "SBS(091)",  "SBS(091)",  kUnitCheckSkipped, ConvertSBS},
        {"WDT(94)",  "WDT(094)",  "WDT(094)",                     Fixed(WDT)},
        {"IORF(97)", "IORF(097)", "IORF(097)",                    ConvertIORF},
    });
    // clang-format on
}

}  // namespace zelvor

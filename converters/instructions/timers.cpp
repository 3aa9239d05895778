// Timers and counters. A set value in a channel is first copied to a word of the set-value device:
//
//     TIM 5 #0150  ->  OUT T5 K150        TIM 5 HR10  ->  BIN K4L160 D7005 / OUT T5 D7005
//
// A counter's or totalizing timer's own line is only its reset; the coil is its pending half.
#include "converters/instructions/idioms.h"
#include "converters/instructions/pending.h"
#include "converters/instructions/table_builder.h"

namespace zelvor {
namespace {

constexpr uint32_t kMaxSetValue = 32767;

enum class Counts { Bcd, Binary };

// The device with the number that operand 1 gives.
MaybeOperand Numbered(const Writer& w, Device device) {
    const auto number = w.number(1);
    if (!number || !w.global().CheckDeviceLimit(device, *number)) return std::nullopt;
    return TargetOperand{device, *number};
}

MaybeOperand ConstantSetValue(const Operand& constant, Counts counts) {
    // A binary coil takes the bits of a "#" constant; a BCD one, and every coil for "&", the decimal digits.
    std::optional<uint32_t> value = constant.bcd;
    if (constant.Is(Area::Hexadecimal) && counts == Counts::Binary) {
        value = constant.number ? std::optional(static_cast<uint32_t>(*constant.number)) : std::nullopt;
    }
    if (!value || *value > kMaxSetValue) return std::nullopt;
    return TargetOperand{Device::K, static_cast<int32_t>(*value)};
}

MaybeOperand SetValueWord(const Writer& w, const TargetOperand& coil) {
    constexpr int kPerKind = ConversionParameters::kSetValuesPerKind;
    if (!w.global().IsCsCj()) return w.params().set_values + coil.number;
    if (coil.number >= kPerKind) return std::nullopt;
    return w.params().set_values + (coil.device == Device::C ? kPerKind + coil.number : coil.number);
}

// Whether the set value becomes a constant of the coil; any other is a word that the coil reads.
bool IsConstantSetValue(const Operand& value, Device coil, Counts counts) {
    // To CNT and TTIM a "&" constant is a word in BCD like any other.
    const bool takes_decimal = counts == Counts::Binary || coil == Device::T;
    return value.Is(Area::Hexadecimal) || (value.Is(Area::Decimal) && takes_decimal);
}

// Writes what must come before the coil, and gives the coil's second operand.
MaybeOperand PrepareSetValue(Writer& w, const TargetOperand& coil, Counts counts) {
    const Operand& value = w.source()[2];
    if (IsConstantSetValue(value, coil.device, counts)) return ConstantSetValue(value, counts);
    // A signed constant is moved as a word, which a binary coil takes as it stands:  +40000 would time -25536.
    if (value.Is(Area::Signed) && counts == Counts::Binary && !(value.number >= 0 && value.number <= kMaxSetValue)) {
        return std::nullopt;
    }
    w.loadPointer(value, 0);
    const MaybeOperand word = w.resolver().Word(value, 0);
    if (value.IsMemory()) return word;
    const MaybeOperand copy = SetValueWord(w, coil);
    w.instruction(counts == Counts::Binary ? op::MOV : op::BIN, {copy ? word : std::nullopt, copy});
    return copy;
}

void WriteCoil(Writer& w, const TargetInstruction& instruction, Device device, Counts counts) {
    MaybeOperand coil = Numbered(w, device);
    const MaybeOperand set_value = coil ? PrepareSetValue(w, *coil, counts) : std::nullopt;
    // A counter whose set value is refused is in use all the same: its reset is written.
    if (coil && (set_value || device != Device::T)) coil->used = 1;
    if (!set_value && instruction.opcode == op::OUTH.opcode) coil.reset();  // a refused TIMH does not mark its number
    w.instruction(instruction, {coil, set_value});
}

Sequence Timer(const TargetInstruction& coil, Counts counts, Result warning) {
    return [=](Writer& w) {
        WriteCoil(w, coil, Device::T, counts);
        return w.finish(warning);
    };
}

Sequence Reset(Device device, Result result) {
    return [=](Writer& w) {
        w.instruction(op::RST_TIMER, {Numbered(w, device)});
        return w.finish(result);
    };
}

// The coil reads a set value in a word as binary, where TTIM has BCD, so the reset's line asks to check it.
Sequence TotalizingReset(Counts counts) {
    return [=](Writer& w) {
        w.instruction(op::RST_TIMER, {Numbered(w, Device::ST)});
        return w.finish(IsConstantSetValue(w.source()[2], Device::ST, counts) ? kConverted : kTimerWarning);
    };
}

Result ConvertTRSET(Writer& w) {
    MaybeOperand timer = Numbered(w, Device::T);
    if (timer && w.global().RetentiveTimerMarks[timer->number]) timer = Numbered(w, Device::ST);
    if (timer) timer->used = 1;
    OnEdge(w, [&] { w.instruction(op::RST_TIMER, {timer}); });
    return w.finish();
}

}  // namespace

void EmitPendingCNT(Writer& w) { WriteCoil(w, op::OUT_TIMER, Device::C, Counts::Bcd); }
void EmitPendingCNTX(Writer& w) { WriteCoil(w, op::OUT_TIMER, Device::C, Counts::Binary); }
void EmitPendingTTIM(Writer& w) { WriteCoil(w, op::OUT_TIMER, Device::ST, Counts::Bcd); }
void EmitPendingTTIMX(Writer& w) { WriteCoil(w, op::OUT_TIMER, Device::ST, Counts::Binary); }

void AddTimers(TableBuilder& tables) {
    using namespace op;
    // The number of a timer or counter is not a channel, though it looks like one; the older forms are not looked at.
    // None of them writes a condition flag.
    constexpr FlagWrites kNone = FlagWrites::None;
    constexpr RowFacts kUnitCheckSkipped{.skips_unit_check = true, .flags = kNone};
    constexpr RowFacts kNumbersFirst{.numbers_first = true, .flags = kNone};
    // Two inputs: the earlier half counts or times, the reset input resets.
    constexpr auto kCounter = [](SourceInstruction::EarlierHalf half) {
        return RowFacts{.role = Role::TwoInputs,
                        .multi_input = MultiInput::Counter,
                        .skips_unit_check = true,
                        .flags = kNone,
                        .earlier_half = half};
    };
    constexpr auto kTotalizing = [](SourceInstruction::EarlierHalf half) {
        return RowFacts{.role = Role::TwoInputs,
                        .multi_input = MultiInput::Timer,
                        .numbers_first = true,
                        .totalizes = true,
                        .flags = kNone,
                        .earlier_half = half};
    };
    constexpr RowFacts kPulsedReset{.framed_when_pulsed = true, .numbers_first = true, .flags = kNone};
    // clang-format off
    tables.Add({
        {"TIM",      "TIM",       "TIM",            kUnitCheckSkipped, Timer(OUT_TIMER, Counts::Bcd, kTimerWarning)},
        {"",         "",          "TIMX(550)",      kNumbersFirst,     Timer(OUT_TIMER, Counts::Binary, kTimerWarning)},
        {"TIMH(15)", "TIMH(015)", "TIMH(015)",      kUnitCheckSkipped, Timer(OUTH, Counts::Bcd, kFastTimerWarning)},
        {"",         "",          "TIMHX(551)",     kNumbersFirst,     Timer(OUTH, Counts::Binary, kFastTimerWarning)},
        {"CNT",      "CNT",       "CNT",            kCounter(EmitPendingCNT),      Reset(Device::C, kCounterWarning)},
        {"",         "",          "CNTX(546)",      kCounter(EmitPendingCNTX),     Reset(Device::C, kCounterWarning)},
        {"",         "",          "TTIM(087)",      kTotalizing(EmitPendingTTIM),  TotalizingReset(Counts::Bcd)},
        {"",         "",          "TTIMX(555)",     kTotalizing(EmitPendingTTIMX), TotalizingReset(Counts::Binary)},
        {"",         "",          "{,@}TRSET(549)", kPulsedReset,      ConvertTRSET},
    });
    // clang-format on
}

}  // namespace zelvor

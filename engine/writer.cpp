/*
 * Builds the list of target lines for a source instruction and later turns it into bytes.
 * instructionOf adds a line, records its devices in the global data, raises warnings and hands it
 * to KeepLastLine, which weighs it against the limits of both forms. A refused operand or an
 * overflow sets failed_, and instructionOf then ignores calls until discard clears it. refuse goes
 * back to the last keep and writes the placeholder instead. Encode comes last, when the fit of the
 * lines is settled.
 */
#include "engine/writer.h"

#include <algorithm>
#include <cassert>

#include "engine/special_relays.h"
#include "platform/cp932.h"

namespace zelvor {
namespace {

constexpr std::size_t kMaxPlaceholderText = 32;
constexpr int kCSeriesFlagChannel = 255;
constexpr int kCarryBit = 4;
constexpr int kEqualBit = 6;

// The mnemonic and its operands, without the marks of the passes.
std::string PlaceholderText(const InstructionStrings& strings, bool cs_cj) {
    const std::string_view mnemonic = strings[0];
    // For these mnemonics just elements 1 and 2 are read, and an operand equal to the new-block
    // mark is kept. The others read up to three and stop at the mark.
    const bool two_operands =
        mnemonic == "CNT" || mnemonic == "SET" || mnemonic == "CNTX(546)" || (cs_cj && mnemonic == "TTIM(087)");
    std::string text(mnemonic);
    for (std::string_view operand : std::span(strings).subspan(1, two_operands ? 2 : 3)) {
        if (operand.empty() || (!two_operands && operand == mark::kNewBlock)) break;
        (text += ' ') += operand;
    }
    text.resize(cp932::Cut(text, kMaxPlaceholderText).size());
    return text;
}

}  // namespace

void Output::Clear() {
    lines.clear();
    measured = code_bound = rows_bound = 0;
    code.Clear();
    rows.Clear();
}

void Encode(const WriterContext& context, Conversion& conversion) {
    for (Output* output : {&conversion.pending, &conversion.own}) {
        for (const TargetLine& line : output->lines) {
            [[maybe_unused]] const std::size_t code = output->code.Bytes().size();
            [[maybe_unused]] const std::size_t rows = output->rows.Bytes().size();
            // The writer took only lines that fit both forms.
            [[maybe_unused]] const bool fits =
                output->code.Write([&](std::string& items) { context.code.append(line, items); }, line.steps) &&
                output->rows.Write([&](std::string& cells) { context.csv.append(line, cells); });
            // With NDEBUG the asserts vanish, but both Writes still run because they stand outside
            // them.
            assert(fits);
            assert(output->code.Bytes().size() - code == context.code.size(line));
            assert(output->rows.Bytes().size() - rows == context.csv.size(line));
            assert(context.code.size(line) <= context.code.bound(line));
            assert(context.csv.size(line) <= context.csv.bound(line));
        }
    }
}

// The prefix runs up to the first character that is not a mark. For "!@LD" it is "!@", so the line
// is both immediate, by the start of the prefix, and rising, by its end.
SourceInstruction::SourceInstruction(const InstructionStrings& strings, Series series, const InstructionFacts& facts,
                                     EarlierHalf earlier_half)
    : strings_(strings),
      series_(series),
      facts_(facts),
      earlier_half_(earlier_half),
      prefix_(strings[0].begin(),
              std::ranges::find_if(strings[0], [](char c) { return c != '!' && c != '@' && c != '%'; })) {}

// Asking for a bit also changes the global data, so it is no plain getter. Outside CS/CJ, bit 4 of
// channel 255 marks the carry flag as used and bit 6 the equal flag, and |= keeps an earlier mark.
MaybeOperand Writer::bit(int position) {
    const Operand& operand = source()[position];
    if (operand.number == kCSeriesFlagChannel && operand.Is(Area::Channel) && !global().IsCsCj()) {
        context_.global.CarryFlagUsed |= operand.bit == kCarryBit;
        context_.global.EqualFlagUsed |= operand.bit == kEqualBit;
    }
    if (const auto flag = ConditionFlagOf(operand, global().IsCsCj())) {
        std::string& writer = context_.global.FlagWrittenBy[static_cast<std::size_t>(*flag)];
        // A coil on the flag writes its substitute.
        if (!source().Facts().is_contact) {
            writer.clear();
        } else if (!writer.empty()) {
            // The entry is left filled, so a later contact on the flag warns as well, unless it
            // has been emptied by then.
            warn(kStaleFlagWarning, writer);
        }
    }
    return resolver_.Bit(operand);
}

// Asked once for each target instruction, and small enough to be inlined rather than called.
[[gnu::always_inline]] inline int Writer::StepsOf(const StepRule& rule) const {
    const bool small = global().IsSmallCpu();
    int steps = small ? rule.small_cpu : rule.other_cpu;
    if (!small && !rule.counts_on_other_cpu) return steps;
    // Each matching constant adds one step: a base of 3 with two counted operands, one of them a
    // constant, gives 4. The operands are those of the source line, not of the target instruction.
    for (int position = 1; position <= rule.counted_operands; ++position) {
        steps += rule.counts_signed ? source()[position].IsConstant() : source()[position].IsUnsignedConstant();
    }
    return steps;
}

// Finding what a line takes costs nearly as much as encoding it, and only a line that comes near a limit needs it:
// below, the bounds show that it fits. Asked once for each target instruction, so inlined rather than called.
[[gnu::always_inline]] inline bool Writer::KeepLastLine() {
    const TargetLine& added = out_.lines.back();
    out_.code_bound += context_.code.bound(added);
    out_.rows_bound += context_.csv.bound(added);
    const auto fits = [&] {
        return out_.code_bound <= Output::kMaxCodeBytes && out_.rows_bound <= Output::kMaxRowBytes;
    };
    if (fits()) return true;
    // Swaps bounds for real sizes, once per line, since measured moves on. If the code bound
    // reaches 260 of 256 and the unmeasured lines prove 20 bytes smaller, it drops to 240 and the
    // line stays.
    for (; out_.measured < out_.lines.size(); ++out_.measured) {
        const TargetLine& unmeasured = out_.lines[out_.measured];
        out_.code_bound -= context_.code.bound(unmeasured) - context_.code.size(unmeasured);
        out_.rows_bound -= context_.csv.bound(unmeasured) - context_.csv.size(unmeasured);
    }
    if (fits()) return true;
    // The loop has already replaced the bound of this line by its size, so the size is what comes
    // off. This must precede pop_back, which ends the life of the line that added refers to.
    out_.code_bound -= context_.code.size(added);
    out_.rows_bound -= context_.csv.size(added);
    out_.lines.pop_back();
    --out_.measured;
    return false;
}

void Writer::instructionOf(const TargetInstruction& instruction, std::span<const MaybeOperand> operands, Pulse pulse) {
    if (failed_) return;
    TargetLine& line = out_.lines.emplace_back(instruction);
    for (const MaybeOperand& operand : operands) {
        if (!operand) {
            // KeepLastLine has not counted this line yet, so the bounds need no correction.
            out_.lines.pop_back();
            failed_ = true;
            return;
        }
        // With more operands than a line has slots, at() throws.
        Use(line.operand_slots.at(line.operand_count++) = *operand);
    }
    // The checks wait until all operands are in, so a line with a refused operand raises none of
    // their warnings.
    for (const TargetOperand& operand : line.Operands()) {
        CheckReserved(operand);
        CheckRealDigits(operand);
        if (operand.mixed) warn(kMixedChannelWarning);
        CheckSharedInternalWord(operand);
    }
    // Steps and pulse are set before KeepLastLine, which passes the line to the encoders to be
    // sized.
    line.steps = StepsOf(instruction.steps);
    line.pulse = pulse == Pulse::AsSource && source().IsRising() && instruction.HasPulseForm();
    failed_ = !KeepLastLine();
}

// What the program uses is recorded here, once for both outputs.
void Writer::Use(const TargetOperand& operand) {
    CGlobalData& global = context_.global;
    if (operand.used) global.UpdateUsedRange(operand.device, operand.number, operand.used);
    if (!global.IsCsCj() && (operand.device == Device::T || operand.device == Device::C)) {
        // A number used both as T and as C keeps the later mark.
        global.TimerUseMarks.at(operand.number) = operand.device == Device::T ? TimerUse::Timer : TimerUse::Counter;
    }
}

void Writer::useBlock(int position, int words) {
    const Operand& operand = source()[position];
    // Of CS/CJ only the I/O channels are counted, and of the C series all but EM.
    if (failed() || operand.Is(Area::Extended) || (global().IsCsCj() && !operand.Is(Area::Channel))) return;
    // An operand without a device counts nothing and does not fail the sequence.
    if (const MaybeOperand first = LocateDevice(operand, channels())) {
        context_.global.UpdateUsedRange(first->device, first->number,
                                        operand.IsChannelArea() ? words * kBitsPerWord : words);
    }
}

// OUT W312.08 on CS/CJ is OUT M5000, the error substitute.
void Writer::CheckReserved(const TargetOperand& operand) {
    const int end = operand.number + std::max(operand.extent, operand.used);
    // An indexed word is found at run time.
    if (end <= operand.number || operand.substitute || operand.index != TargetOperand::kNone) return;
    // Each of the devices that the conversion keeps for itself, where the parameters put them. Asked for most
    // operands, so the five are tested one by one rather than gathered into a list first.
    const auto check = [&](TextId name, const DeviceSetting& first, int count) {
        // Leaves when the two half-open ranges do not meet. D100 to D109 against four words from
        // D105 do meet, and the warning names offset 0, as the operand starts earlier; an operand
        // at D107 gives offset 2.
        if (first.device != operand.device || operand.number >= first.number + count || end <= first.number) return;
        warn(kReservedDeviceWarning, texts()[name] + first.Text(std::max(operand.number - first.number, 0)));
    };
    const ConversionParameters& kept = params();
    check(TextId::NameOfErrorRelay, kept.error_substitute, 1);
    check(TextId::NameOfFlags, kept.flag_substitute, FlagSubstituteCount(global().GetSourceSeries()));
    check(TextId::NameOfMcContacts, kept.mc_contacts, kept.mc_contact_count);
    check(TextId::NameOfSetValues, kept.set_values, 2 * ConversionParameters::kSetValuesPerKind);
    check(TextId::NameOfTemporaryWords, kept.temporary_words, ConversionParameters::kTemporaryWords);
}

void Writer::CheckRealDigits(const TargetOperand& operand) {
    if (operand.device != Device::Real && operand.device != Device::RealExp) return;
    if (operand.printed == operand.number) return;
    // Looks for the source constant that gave this value, so that the warning shows it as the
    // source wrote it. Without a match there is no warning.
    for (int position = 1; position <= SourceInstruction::kMaxOperands; ++position) {
        const Operand& constant = source()[position];
        if (constant.IsConstant() && OperandResolver::RealConstant(constant) == operand) {
            return warn(kRealDigitsWarning, std::string(constant.text));
        }
    }
}

// With the I/O numbers packed in slot order, an empty slot's channel 27 may take the number 29, which internal relay
// channel 29 keeps: both become M464 to M479.
void Writer::CheckSharedInternalWord(const TargetOperand& operand) {
    if (operand.device != Device::M || !resolver_.Channels().HasSharedInternalWords() || operand.substitute ||
        operand.index != TargetOperand::kNone) {
        return;
    }
    // The 1 makes an operand without extent or use cover at least itself. M470 with an extent of
    // 20 ends before 490, so words 29 and 30 are tested, and the first shared one ends the search.
    const int end = operand.number + std::max({operand.extent, operand.used, 1});
    for (int word = operand.number / kBitsPerWord; word * kBitsPerWord < end; ++word) {
        if (!resolver_.Channels().IsSharedInternalWord(word)) continue;
        const int first = word * kBitsPerWord;
        return warn(kSharedInternalWordWarning,
                    "M" + texts().Format(TextId::NumberRun, first, first + kBitsPerWord - 1));
    }
}

void Writer::warn(Result number, std::string text) {
    std::vector<LineWarning>& warnings = conversion_.warnings;
    LineWarning warning{number, std::move(text)};
    // Number and text must both match to count as a repeat, so one number may appear with
    // different texts.
    if (std::ranges::find(warnings, warning) == warnings.end()) warnings.push_back(std::move(warning));
}

void Writer::coil(const TargetInstruction& coil, const MaybeOperand& device) {
    // An empty device keeps the plain step rule and goes on to instruction, which records the
    // failure.
    instruction(device && device->device == Device::F ? coil.Taking({2}) : coil, {device});
}

void Writer::loadPointers(std::initializer_list<int> positions, Pulse pulse) {
    for (int position : positions) loadPointer(source()[position], position - 1, pulse);
}

void Writer::loadPointer(const Operand& operand, int index, Pulse pulse) {
    if (!operand.IsIndirect()) return;
    // The copy without indirection resolves to the word that holds the pointer; the operand itself
    // would resolve to what it points at. The load must come before the instruction that uses the
    // index register.
    Operand pointer = operand;
    pointer.indirection = Indirection::None;
    instruction(operand.indirection == Indirection::Bcd ? op::BIN : op::MOV_LONG,
                {resolver_.Word(pointer, 0), Z(index)}, pulse);
}

void Writer::WriteUnconvertible(const InstructionStrings& strings) {
    const ErrorMode mode = global().ErrorModeOnTarget(params().error_mode);
    if (mode == ErrorMode::Blank) return;
    if (mode == ErrorMode::Out) return coil(op::OUT, errorSubstitute());
    const std::string text = PlaceholderText(strings, global().IsCsCj());
    // Two bytes of text take one step, rounded up: 7 bytes add 4. The line is built here rather
    // than by instructionOf, because its text must be in place before KeepLastLine sizes it.
    const int steps = StepsOf(op::PSTOP.steps) + static_cast<int>(text.size() + 1) / 2;
    TargetLine& line = out_.lines.emplace_back(op::PSTOP);
    line.steps = steps;
    line.text = text;
    if (!KeepLastLine()) failed_ = true;
}

// measured and the bounds go back together, because the bounds hold just for that number of
// measured lines. Kept lines measured since then count by their bound again, which is looser but
// still valid.
void Writer::discard() {
    out_.lines.erase(out_.lines.begin() + static_cast<std::ptrdiff_t>(start_.lines), out_.lines.end());
    out_.measured = start_.measured;
    out_.code_bound = start_.code_bound;
    out_.rows_bound = start_.rows_bound;
    failed_ = false;
}

Result Writer::refuse(Result error, const InstructionStrings& strings) {
    // Must come first: while failed_ is set, the OUT placeholder would be ignored.
    discard();
    WriteUnconvertible(strings);
    return error;
}

Result Writer::pending(const SourceInstruction& pending_source, const Sequence& sequence) {
    // The half has its own failed_ and start but shares the warnings and global data. Its failure
    // reaches the caller through the result alone.
    Writer half(context_, pending_source, conversion_.pending, conversion_);
    return sequence(half);
}

}  // namespace zelvor

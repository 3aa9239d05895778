#include "converters/instructions/pending.h"

namespace zelvor {
namespace {

enum class Input { Earlier, Reset };

// A bit of the last temporary word, which no converter stages into while only contacts are converted.
TargetOperand Held(const Writer& w, Input input) {
    TargetOperand bit = w.temporary(ConversionParameters::kTemporaryWords - 1);
    bit.bit = static_cast<int8_t>(input);
    return bit;
}

// The elements behind the line's own operands; none for a line that opens no input.
std::span<const std::string_view> PendingElements(const SourceInstruction& line) {
    const uint8_t mark = line.Facts().pending_mark;
    return mark ? std::span(line.Strings()).subspan(mark, 3) : std::span<const std::string_view>();
}

InstructionStrings PlaceholderOf(const SourceInstruction& half, const SourceInstruction& line) {
    if (half.Name() != mark::kPendingKeep) return half.Strings();
    if (half.IsImmediate()) return {"!KEEP(011) SET", half[1].text};
    const bool names_the_half =
        line.Name().starts_with("LD") && line.Mnemonic() != "LDNOT" && line.Mnemonic() != "!LDNOT";
    return {names_the_half ? "KEEP(11) SET" : "KEEP(11)", half[1].text};
}

// SFT and CNTR are never converted, and report that themselves. Here one of their earlier inputs gets its end.
void EmitPendingInput(Writer& w, std::string_view mnemonic, std::string_view input) {
    w.WriteUnconvertible({mnemonic, input});
    w.keep();
}

}  // namespace

Result EmitPendingMultiInput(Writer& w) {
    const SourceInstruction& line = w.source();
    const auto elements = PendingElements(line);
    if (elements.empty() || elements[0].empty()) return kConverted;

    const bool second = elements[1] == mark::kSecondInput;
    if (elements[0] == mark::kPendingShift) EmitPendingInput(w, "SFT(10)", second ? "IN" : "SP");
    if (elements[0] == mark::kPendingReversibleCounter) EmitPendingInput(w, "CNTR(12)", second ? "ACP" : "SCP");

    if (elements[0] == mark::kPendingHold) {
        return w.pending(SourceInstruction({elements[1]}, w.global().GetSourceSeries()), [](Writer& half) {
            half.instruction(op::OUT, {Held(half, Input::Earlier)});
            return half.failed() ? half.refuse(kPendingError) : kConverted;
        });
    }
    // The mark of a KEEP names its earlier half, SET; that of a counter or timer names the instruction, whose row
    // knows what writes it.
    const bool keeps = elements[0] == mark::kPendingKeep || elements[0] == mark::kPendingImmediateKeep;
    const SourceInstruction::EarlierHalf half = keeps ? EmitPendingKEEP : line.PendingHalf();
    if (!half) return kConverted;
    const SourceInstruction source({elements[0], elements[1], elements[2]}, w.global().GetSourceSeries());
    return w.pending(source, [&](Writer& earlier) {
        half(earlier);
        return earlier.failed() ? earlier.refuse(kPendingError, PlaceholderOf(source, line)) : kConverted;
    });
}

Sequence AfterEarlierHalf(void (*earlier_half)(Writer&), Sequence reset) {
    return [=](Writer& w) {
        const std::string_view held = w.source().Strings()[mark::kHeldElement];
        if (held == mark::kUnheldInputs) w.warn(kResetReadsEarlierHalf);
        if (held == mark::kHeldInputs) {
            w.instruction(op::OUT, {Held(w, Input::Reset)});
            w.instruction(op::LD, {Held(w, Input::Earlier)});
            earlier_half(w);
            w.instruction(op::LD, {Held(w, Input::Reset)});
        }
        return reset(w);
    };
}

}  // namespace zelvor

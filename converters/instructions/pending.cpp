#include "converters/instructions/pending.h"

#include <algorithm>

namespace zelvor {
namespace {

struct Half {
    std::string_view name;
    void (*emit)(Writer&);
};

constexpr Half kHalves[] = {
    {mark::kPendingKeep, EmitPendingKEEP},
    {mark::kPendingImmediateKeep, EmitPendingKEEP},
    {"CNT", EmitPendingCNT},
    {"CNTX(546)", EmitPendingCNTX},
    {"TTIM(087)", EmitPendingTTIM},
    {"TTIMX(555)", EmitPendingTTIMX},
};

// The elements behind the line's own operands; none for a line that opens no input.
std::span<const std::string_view> PendingElements(const SourceInstruction& line) {
    const std::string_view name = line.Name();
    const std::span<const std::string_view> elements = line.Strings();
    if (name == "LD" || name == "LDNOT" || name == "MRD" || name == "MPP")
        return elements.subspan(mark::kPendingOfLoad, 3);
    return name.starts_with("LD") ? elements.subspan(mark::kPendingOfCompare, 3) : elements.first(0);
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

    const Half* half = std::ranges::find(kHalves, elements[0], &Half::name);
    if (half == std::end(kHalves)) return kConverted;
    const SourceInstruction source({elements[0], elements[1], elements[2]}, w.global().GetSourceSeries());
    return w.pending(source, [&](Writer&) {
        half->emit(w);
        return w.failed() ? w.refuse(kPendingError, PlaceholderOf(source, line)) : kConverted;
    });
}

}  // namespace zelvor

// The rules for choosing the target devices that stand in for what the target lacks: each range must exist on the
// target CPU and must not share a device with another.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/global_data.h"
#include "resources/texts.h"

namespace zelvor {

// In the order in which overlaps are looked for.
enum class Substitute { Flags, McContacts, ErrorContact, SetValues, TemporaryWords };

// The C200HS family is set up like CS/CJ: it leaves room for all ten flags, and restores the same temporary words.
[[nodiscard]] inline bool HasCsCjPage(const CGlobalData& global) {
    return global.IsCsCj() || global.GetSourceSeries() == Series::C200HS;
}

struct SubstituteRefusal {
    Substitute culprit;  // the one that the user has to change
    std::string message;
};

// Changes the substitutes of `params`, for the source and target of `global`. A refused change changes nothing.
class SubstituteEditor {
public:
    using Refusal = std::optional<SubstituteRefusal>;

    SubstituteEditor(ConversionParameters& params, const CGlobalData& global, const Texts& texts)
        : params_(params), global_(global), texts_(texts) {}

    // How many devices it takes; no MC contacts are needed by a program without IL.
    [[nodiscard]] int Points(Substitute which) const;
    // One of its devices: "M5001", "B01F".
    [[nodiscard]] std::string Text(Substitute which, int offset = 0) const;

    // Moves it to the device that the user typed, in either case. A letter alone is that device's number 0. A text
    // longer than the field's is refused.
    [[nodiscard]] Refusal Set(Substitute which, std::string_view text);
    // Each that breaks a rule of its field, in the order of the pages, for what has not come through the fields: a
    // parameter file, or the substitutes in force when the target changes. A message names its substitute:
    //     フラグ代替デバイス F2000：有効なデバイス範囲はF0～F1014までです。
    [[nodiscard]] std::vector<SubstituteRefusal> Check() const;
    // Their messages, a line each.
    [[nodiscard]] static std::string Lines(const std::vector<SubstituteRefusal>& refusals);

    // The error contact and the choices of error handling ...
    [[nodiscard]] Refusal RestoreErrorDefaults();
    // ... and the other four substitutes.
    [[nodiscard]] Refusal RestoreSubstituteDefaults();

private:
    struct Clash {
        Substitute moved;
        Substitute other;
        TextId message;
    };

    // Takes `changed`, unless the two of a clash overlap in it.
    [[nodiscard]] Refusal Adopt(const ConversionParameters& changed, const std::vector<Clash>& clashes);
    // Whether its whole range exists on the target, and runs into no other but those passed over.
    [[nodiscard]] Refusal Fits(const ConversionParameters& params, Substitute which,
                               const std::vector<Substitute>& passed_over = {}) const;
    [[nodiscard]] int PointsThatMustExist(Substitute which) const;
    [[nodiscard]] bool Overlap(const ConversionParameters& params, Substitute a, Substitute b) const;

    ConversionParameters& params_;
    const CGlobalData& global_;
    const Texts& texts_;
};

}  // namespace zelvor

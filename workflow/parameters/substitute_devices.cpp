/*
 * Holds the rules for the five substitutes and changes them in the caller's parameters. A change
 * is made in a copy, checked there, and assigned whole only when nothing refuses it. Set and Check
 * judge by Fits, which looks at the range and then at the other substitutes; the two Restore
 * methods go through Adopt, which looks only at the clashes they list. Both ways compare ranges
 * with Overlap, which takes the lengths from Points.
 */
#include "workflow/parameters/substitute_devices.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/operand.h"
#include "platform/cp932.h"

namespace zelvor {
namespace {

struct DeviceKind {
    std::string_view letters;
    TextId expected;
    std::size_t length;  // of the longest text: M8191, D12287
};
constexpr DeviceKind kBitDevice{DeviceSetting::kBitLetters, TextId::BitDeviceExpected, 5};
constexpr DeviceKind kWordDevice{DeviceSetting::kWordLetters, TextId::WordDeviceExpected, 6};

struct SubstituteInfo {
    Substitute which;
    DeviceSetting ConversionParameters::*setting;
    DeviceKind kind;
    TextId name;
    TextId overlapped;  // the message when another runs into this one
};

using Params = ConversionParameters;
// Must stand in the order of the enum, because Info uses its value as the index. Fits also
// searches in this order, so the first overlap found here decides the message.
constexpr SubstituteInfo kSubstitutes[] = {
    {Substitute::Flags, &Params::flag_substitute, kBitDevice, TextId::NameOfFlags, TextId::OverlapsFlags},
    {Substitute::McContacts, &Params::mc_contacts, kBitDevice, TextId::NameOfMcContacts, TextId::OverlapsMcContacts},
    {Substitute::ErrorContact, &Params::error_substitute, kBitDevice, TextId::NameOfErrorRelay,
     TextId::OverlapsErrorRelay},
    {Substitute::SetValues, &Params::set_values, kWordDevice, TextId::NameOfSetValues, TextId::OverlapsSetValues},
    {Substitute::TemporaryWords, &Params::temporary_words, kWordDevice, TextId::NameOfTemporaryWords,
     TextId::OverlapsTemporaryWords},
};

constexpr const SubstituteInfo& Info(Substitute which) { return kSubstitutes[static_cast<int>(which)]; }

constexpr TextId RangeMessage(Device device) {
    switch (device) {
    case Device::M: return TextId::ValidRangeM;
    case Device::L: return TextId::ValidRangeL;
    case Device::B: return TextId::ValidRangeB;
    case Device::F: return TextId::ValidRangeF;
    case Device::D: return TextId::ValidRangeD;
    default: return TextId::ValidRangeW;
    }
}

// The conversion to unsigned char is needed because toupper is undefined for most negative values,
// and the first byte of a Japanese character can be one.
std::optional<Device> ParseLetter(std::string_view text, std::string_view letters) {
    if (text.empty()) return std::nullopt;
    return DeviceFromLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(text.front()))), letters);
}

// Counts a two-byte character once, so that a text is measured in characters and not in bytes.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos += cp932::CharLength(text, pos)) ++count;
    return count;
}

// No digits means number 0. For a device numbered in hexadecimal, "1F" is 31.
std::optional<uint32_t> ParseNumber(std::string_view digits, Device device) {
    if (digits.empty()) return 0;
    return ParseDigits(digits, Describe(device).hexadecimal ? 16 : 10);
}

}  // namespace

// May be 0 for the MC contacts. Overlap is then false wherever they start, and Check passes them
// by.
int SubstituteEditor::Points(Substitute which) const {
    switch (which) {
    case Substitute::Flags: return FlagSubstituteCount(global_.GetSourceSeries());
    case Substitute::McContacts: return params_.mc_contact_count;
    case Substitute::SetValues: return 2 * Params::kSetValuesPerKind;
    case Substitute::TemporaryWords: return Params::kTemporaryWords;
    default: return 1;
    }
}

std::string SubstituteEditor::Text(Substitute which, int offset) const {
    return (params_.*Info(which).setting).Text(offset);
}

SubstituteEditor::Refusal SubstituteEditor::Set(Substitute which, std::string_view text) {
    const DeviceKind& kind = Info(which).kind;
    // Its field takes no more, and cutting it would make another device: M40001 is not M4000.
    if (Characters(text) > kind.length) return {{which, texts_.Format(TextId::TextTooLong, text, kind.length)}};
    const auto device = ParseLetter(text, kind.letters);
    if (!device) return {{which, texts_[kind.expected]}};
    const auto number = ParseNumber(text.substr(1), *device);
    if (!number) return {{which, texts_[TextId::BadDeviceNumber]}};

    Params changed = params_;
    // A number too large for the field is also beyond every device.
    changed.*Info(which).setting = {*device, static_cast<int16_t>(std::min<uint32_t>(*number, INT16_MAX))};
    if (auto refusal = Fits(changed, which)) return refusal;
    params_ = changed;
    return std::nullopt;
}

std::vector<SubstituteRefusal> SubstituteEditor::Check() const {
    using enum Substitute;
    std::vector<SubstituteRefusal> refusals;
    std::vector<Substitute> named;  // An overlap is named once, with the first of the two.
    for (const Substitute which : {ErrorContact, Flags, McContacts, SetValues, TemporaryWords}) {  // as on the pages
        if (Points(which) == 0) continue;  // as its field is disabled then
        if (auto refusal = Fits(params_, which, named)) {
            refusal->message =
                texts_.Format(TextId::SubstituteRefusedLine, texts_[Info(which).name], Text(which), refusal->message);
            refusals.push_back(*refusal);
            // Goes in for a range error as well as for an overlap. With the error contact at M100
            // and ten flags from M95, the overlap is reported for the error contact, and the flags
            // then pass it over.
            named.push_back(which);
        }
    }
    return refusals;
}

std::string SubstituteEditor::Lines(const std::vector<SubstituteRefusal>& refusals) {
    std::string lines;
    for (const SubstituteRefusal& refusal : refusals) lines += (lines.empty() ? "" : "\n") + refusal.message;
    return lines;
}

SubstituteEditor::Refusal SubstituteEditor::RestoreErrorDefaults() {
    const Params defaults = global_.DefaultParams();
    Params changed = params_;
    changed.error_substitute = defaults.error_substitute;
    changed.error_mode = defaults.error_mode;
    changed.add_statement = defaults.add_statement;
    changed.add_stop = defaults.add_stop;
    changed.delete_relays = defaults.delete_relays;
    // The flags and MC contacts stay where they are, and the default contact may fall among them.
    // The error handling choices are then refused along with it.
    return Adopt(changed, {{Substitute::ErrorContact, Substitute::Flags, TextId::DefaultErrorRelayOverlapsFlags},
                           {Substitute::ErrorContact, Substitute::McContacts, TextId::DefaultErrorRelayOverlapsMc}});
}

SubstituteEditor::Refusal SubstituteEditor::RestoreSubstituteDefaults() {
    const Params defaults = global_.DefaultParams();
    Params changed = params_;
    changed.flag_substitute = defaults.flag_substitute;
    changed.mc_contacts = defaults.mc_contacts;
    changed.set_values = defaults.set_values;
    changed.temporary_words = defaults.temporary_words;
    // Only the number is replaced; the device stays that of the defaults.
    if (HasCsCjPage(global_)) changed.temporary_words.number = Params::kCsCjTemporaryWords;
    return Adopt(changed, {{Substitute::Flags, Substitute::ErrorContact, TextId::DefaultFlagsOverlapErrorRelay},
                           {Substitute::McContacts, Substitute::ErrorContact, TextId::DefaultMcOverlapsErrorRelay}});
}

SubstituteEditor::Refusal SubstituteEditor::Adopt(const Params& changed, const std::vector<Clash>& clashes) {
    // The first clash that holds gives the message, so the order of the list matters when there
    // are two.
    for (const auto& [moved, other, message] : clashes) {
        if (Overlap(changed, moved, other)) return {{moved, texts_[message]}};
    }
    params_ = changed;
    return std::nullopt;
}

SubstituteEditor::Refusal SubstituteEditor::Fits(const Params& params, Substitute which,
                                                 const std::vector<Substitute>& passed_over) const {
    const DeviceSetting& setting = params.*Info(which).setting;
    // The highest start that leaves room for the whole range: with a limit of 1024 and ten points
    // it is 1014, and the last device is 1023.
    const int highest = global_.DeviceLimit(setting.device) - PointsThatMustExist(which);
    // Set gives no negative number, but Check also judges settings that did not come through it.
    if (setting.number < 0 || setting.number > highest) {
        return {{which, texts_.Format(RangeMessage(setting.device), highest)}};
    }
    for (const SubstituteInfo& other : kSubstitutes) {
        if (other.which == which || std::ranges::find(passed_over, other.which) != passed_over.end()) continue;
        if (Overlap(params, which, other.which)) return {{which, texts_[other.overlapped]}};
    }
    return std::nullopt;
}

// With a CS/CJ page the flags must leave room for the CS/CJ count, even where Points gives
// another. This counts against the device limit only; Overlap still goes by Points.
int SubstituteEditor::PointsThatMustExist(Substitute which) const {
    return which == Substitute::Flags && HasCsCjPage(global_) ? FlagSubstituteCount(Series::CsCj) : Points(which);
}

// A range includes its start but not its end. Ten points from M100 end before 110: a single one at
// M109 overlaps (109 < 110), one at M110 does not (110 < 110 is false).
bool SubstituteEditor::Overlap(const Params& params, Substitute a, Substitute b) const {
    const DeviceSetting& first = params.*Info(a).setting;
    const DeviceSetting& second = params.*Info(b).setting;
    return first.device == second.device &&
           std::max(first.number, second.number) < std::min(first.number + Points(a), second.number + Points(b));
}

}  // namespace zelvor

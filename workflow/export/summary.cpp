/*
 * Writes the closing part of the conversion status list in three blocks with an empty line between
 * them: used ranges, substitute devices and cautions. It converts nothing itself, but reads the
 * ranges, flags and parameters held in the context's global data, so these must be final before it
 * is called. Fixed tables pair devices and flags with their texts, and Summary fills in the
 * numbers.
 */
#include "workflow/export/summary.h"

#include <optional>
#include <span>

#include "converters/csv/csv_rows.h"

namespace zelvor {
namespace {

using enum TextId;

struct RangeLine {
    Device device;
    bool in_channels;  // the source's side reads "channel.bit"
    // Formatted with seven numbers when in_channels is set and with five otherwise, so the text
    // has to suit the branch of Ranges() that prints it.
    TextId used;
    std::optional<TextId> unused;
};
// The order here is the order of the lines in the list. R names no text for the unused case, so an
// unused R gets no line at all.
constexpr RangeLine kRangeLines[] = {
    {Device::X, true, RangeXY, UnusedXY}, {Device::M, true, RangeM, UnusedM},  {Device::L, true, RangeL, UnusedL},
    {Device::B, true, RangeB, UnusedB},   {Device::T, false, RangeT, UnusedT}, {Device::C, false, RangeC, UnusedC},
    {Device::D, false, RangeD, UnusedD},  {Device::R, false, RangeR},
};

// In the order of Flag.
constexpr TextId kCSeriesFlagLines[] = {FlagCarry, FlagGreater, FlagEqual, FlagLess};
// Begins with the same four flags as the C series list, so both read the same first offsets of
// flag_substitute.
constexpr TextId kCsCjFlagLines[] = {CjFlagCarry,    CjFlagGreater,  CjFlagEqual,     CjFlagLess,
                                     CjFlagNegative, CjFlagOverflow, CjFlagUnderflow, CjFlagGreaterEqual,
                                     CjFlagNotEqual, CjFlagLessEqual};

constexpr TextId kCautions[] = {
    CautionsHeading,     CautionRunProgramCheck, CautionCheckErrors,   CautionCheckErrorsHeading,
    CautionRungTooLarge, CautionBadRung,         CautionTooManyPoints, CautionFurtherItems,
    CautionErrors,       CautionWarnings,        CautionPresentValues, CautionSetValues,
    CautionSpecialUnits, CautionLinkRelays,
};

class Summary {
public:
    explicit Summary(Context& context) : context_(context), global_(context.global), params_(global_.Params) {}

    void Ranges() {
        Add(RangesHeading);
        for (const RangeLine& line : kRangeLines) {
            const DeviceRange& range = global_.UsedRange(line.device);
            const auto [first, last] = range;
            // Both ends belong to the range: 10 to 12 is 3 points. The value means something only
            // once IsUsed() has been checked.
            const int points = last - first + 1;
            if (!range.IsUsed()) {
                if (line.unused) Add(*line.unused);
            } else if (line.in_channels) {
                // The source's side is worked out from the device number: with 16 bits to a word,
                // number 35 reads as channel 2, bit 3.
                Add(line.used, first / kBitsPerWord, first % kBitsPerWord, last / kBitsPerWord, last % kBitsPerWord,
                    first, last, points);
            } else {
                Add(line.used, first, last, first, last, points);
            }
        }
    }

    void Substitutes() {
        constexpr int kPerKind = ConversionParameters::kSetValuesPerKind;
        Add(SubstituteErrorRelay, CsvDeviceText(params_.error_substitute + 0));
        global_.IsCsCj() ? Flags(CjFlagError, kCsCjFlagLines) : Flags(FlagError, kCSeriesFlagLines);
        // Without this test a count of 0 would make Span() name a last device one before the
        // first.
        if (params_.mc_contact_count > 0) Span(SubstituteMcContacts, params_.mc_contacts + 0, params_.mc_contact_count);
        if (global_.IsCsCj()) {
            Span(SubstituteTimerSetValues, params_.set_values + 0, kPerKind);
            Span(SubstituteCounterSetValues, params_.set_values + kPerKind, kPerKind);
        } else {
            // Both kinds lie one after the other from set_values. The branch above shows them as
            // two spans, the second starting kPerKind further on; here they are one span of double
            // length.
            Span(SubstituteSetValues, params_.set_values + 0, 2 * kPerKind);
        }
        Span(SubstituteTemporaryWords, params_.temporary_words + 0, ConversionParameters::kTemporaryWords);
    }

    void Cautions() {
        for (TextId caution : kCautions) Add(caution);
        if (global_.CarryFlagUsed) FlagCaution(CautionCarryFlagUsed, Flag::Carry);
        if (global_.EqualFlagUsed) FlagCaution(CautionEqualFlagUsed, Flag::Equal);
    }

private:
    void Add(TextId line, const auto&... args) { context_.conversion_status.Add(context_.texts.Format(line, args...)); }

    void Span(TextId line, const TargetOperand& first, int count) {
        Add(line, CsvDeviceText(first), CsvDeviceText(first + (count - 1)));
    }

    void Flags(TextId error_flag, std::span<const TextId> others) {
        Add(error_flag);
        // The position in the list is the offset from flag_substitute, so moving an entry in a
        // table would put another device beside its text.
        for (int offset = 0; TextId line : others) Add(line, CsvDeviceText(params_.flag_substitute + offset++));
    }

    void FlagCaution(TextId line, Flag flag) {
        const std::string device = CsvDeviceText(params_.FlagDevice(flag));
        Add(line, device, device);
    }

    Context& context_;
    // Has to stay declared before params_, which is bound through it: members are initialised in
    // the order of their declaration.
    const CGlobalData& global_;
    const ConversionParameters& params_;
};

}  // namespace

void WriteConversionSummary(Context& context) {
    Summary summary(context);
    summary.Ranges();
    context.conversion_status.Add("");
    summary.Substitutes();
    context.conversion_status.Add("");
    summary.Cautions();
}

}  // namespace zelvor

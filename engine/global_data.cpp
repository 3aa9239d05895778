/*
 * Keeps the source and target controllers of a conversion and gathers what its program uses.
 * Setting a model name looks up its row, which later queries read for the series, the device
 * limits and the default parameters. The target is valid from the start, while the source stays
 * Unknown until a listed name is set. Used ranges only widen, so ClearUsage has to come between
 * two conversions.
 */
#include "engine/global_data.h"

#include <algorithm>
#include <limits>

namespace zelvor {
namespace {

// GetModelIndex gives a row's place counted from 1, so moving or inserting a row changes the
// numbers of those behind it.
constexpr auto SourceModelTable = std::to_array<SourceModelInfo>({
    {"C1000H", Series::C, Group::C1000H},     {"C2000H", Series::C, Group::C1000H},
    {"C200H", Series::C, Group::C200H},       {"C200HS", Series::C200HS, Group::C200H},
    {"C200HE", Series::C200HS, Group::C200H}, {"C200HE-Z", Series::C200HS, Group::C200H},
    {"C200HG", Series::C200HS, Group::C200H}, {"C200HG-Z", Series::C200HS, Group::C200H},
    {"C200HX", Series::C200HS, Group::C200H}, {"C200HX-Z", Series::C200HS, Group::C200H},
    {"CJ1G-H", Series::CsCj, Group::CJ},      {"CJ1H-H", Series::CsCj, Group::CJ},
    {"CJ1M", Series::CsCj, Group::CJ},        {"CJ2H", Series::CsCj, Group::CJ},
    {"CJ2M", Series::CsCj, Group::CJ},        {"CS1D-H", Series::CsCj, Group::CS},
    {"CS1D-S", Series::CsCj, Group::CS},      {"CS1G", Series::CsCj, Group::CS},
    {"CS1G-H", Series::CsCj, Group::CS},      {"CS1H", Series::CsCj, Group::CS},
    {"CS1H-H", Series::CsCj, Group::CS},
});

struct Limits {
    int small_cpu;
    int other_cpu;
};

constexpr Limits TargetDeviceLimits(Device device) {
    switch (device) {
    case Device::X:
    case Device::Y: return {2048, 8192};
    case Device::DX:
    case Device::DY: return {2048, 4096};
    case Device::M: return {8192, 8192};
    case Device::L: return {2048, 8192};
    case Device::B: return {2048, 8192};
    case Device::F: return {1024, 2048};
    case Device::T: return {512, 2048};
    case Device::ST: return {512, 1024};
    case Device::C: return {512, 1024};
    case Device::D: return {11136, 12288};
    case Device::W: return {1472, 6144};
    case Device::R: return {32768, 32768};
    // A device without a row here passes CheckDeviceLimit with any number below the largest int.
    default: return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    }
}

}  // namespace

Group SourceGroupOf(std::string_view model) {
    const auto found = std::ranges::find(SourceModelTable, model, &SourceModelInfo::name);
    return found != SourceModelTable.end() ? found->group : Group::Unknown;
}

void CGlobalData::SetSourceModel(std::string_view name) {
    const auto found = std::ranges::find(SourceModelTable, name, &SourceModelInfo::name);
    const bool known = found != SourceModelTable.end();
    // An unknown name is kept too, but with Unknown for series and group and with index 0.
    source_model_ = name;
    source_ = known ? *found : SourceModelInfo{};
    // C200HS stands in the fourth row, so its index is 3 + 1 = 4.
    model_index_ = known ? static_cast<int>(found - SourceModelTable.begin()) + 1 : 0;
}

bool CGlobalData::SetTargetCpu(std::string_view name) {
    const auto found = std::ranges::find(kTargetModels, name, &TargetModelInfo::name);
    // The previous target stays in force when a name is refused.
    if (found == kTargetModels.end()) return false;
    target_ = &*found;
    return true;
}

int CGlobalData::DeviceLimit(Device device) const {
    // The limits give R 32768 on a small CPU as well, so a target without file registers, such as
    // JA1S, is caught first; 0 makes even R0 fail the check.
    if (device == Device::R && !target_->has_file_registers) return 0;
    const Limits limits = TargetDeviceLimits(device);
    // D on JA2, a small CPU, gives 11136, so D11135 is the last to pass; on JB4R it is D12287.
    return IsSmallCpu() ? limits.small_cpu : limits.other_cpu;
}

ConversionParameters CGlobalData::DefaultParams() const {
    // Fields not named here take their own defaults, and Params itself is left unchanged.
    ConversionParameters defaults{.model_name = Params.model_name, .io = Params.io};
    defaults.io.unit_codes = {};
    if (IsCsCj()) defaults.temporary_words.number = ConversionParameters::kCsCjTemporaryWords;
    return defaults;
}

std::size_t CGlobalData::RangeIndex(Device device) {
    const bool is_io = device == Device::Y || device == Device::DX || device == Device::DY;
    return static_cast<std::size_t>(is_io ? Device::X : device);
}

// An unused range, 65535 to 0, takes on the first span as it is: 100 with count 2 gives 100 to
// 101. Adding 50 with count 1 then gives 50 to 101, and the gap counts as used. The count must be
// at least 1, or last could fall before first.
void CGlobalData::UpdateUsedRange(Device device, int first, int count) {
    DeviceRange& range = UsedRanges[RangeIndex(device)];
    range.first = std::min(range.first, first);
    range.last = std::max(range.last, first + count - 1);
}

void CGlobalData::ClearUsage() {
    // Each range returns to 65535 to 0 and not to zeros, with which it would seem used from 0.
    UsedRanges = {};
    TimerUseMarks = {};
    RetentiveTimerMarks.reset();
    EqualFlagUsed = CarryFlagUsed = false;
    FlagWrittenBy = {};
}

}  // namespace zelvor

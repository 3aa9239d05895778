// What every stage of a conversion shares: the two controllers, the parameters, and what the program was seen to use.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/device.h"
#include "engine/parameters.h"

namespace zelvor {

// Selects the instruction table and the notation of operands.
enum class Series {
    Unknown,
    C,       // series 1: C1000H, C2000H, C200H
    C200HS,  // series 2: C200HS to C200HX-Z
    CsCj,    // series 3
};

// How many flag substitutes stand for the condition flags of a series, from the carry on.
[[nodiscard]] constexpr int FlagSubstituteCount(Series series) {
    const auto up_to = [](Flag last) { return static_cast<int>(last) + 1; };
    switch (series) {
    case Series::CsCj: return up_to(Flag::LessOrEqual);
    case Series::C200HS: return up_to(Flag::Underflow);
    default: return up_to(Flag::Less);
    }
}

// Selects the layout of racks and slots.
enum class Group { Unknown, C1000H, C200H, CJ, CS };

struct SourceModelInfo {
    std::string_view name;
    Series series;
    Group group;
};

// Group::Unknown for a model that is not converted.
[[nodiscard]] Group SourceGroupOf(std::string_view model);

enum class CpuClass { Small, Standard, Process };

struct TargetModelInfo {
    std::string_view name;
    CpuClass cpu_class;
    int capacity;       // in steps
    uint8_t type_code;  // names it in the project files
    bool has_file_registers = true;
};

inline constexpr auto kTargetModels = std::to_array<TargetModelInfo>({
    {"JA1S", CpuClass::Small, 8'157, 0x30, false},
    {"JA1", CpuClass::Small, 8'157, 0x31},
    {"JA2", CpuClass::Small, 14'301, 0x32},
    {"JB3(R)", CpuClass::Standard, 28'637, 0x22},
    {"JB4R", CpuClass::Standard, 61'405, 0x23},
    {"JB5R", CpuClass::Standard, 126'941, 0x24},
    {"JB5VR", CpuClass::Process, 126'941, 0x41},
    {"JB6R", CpuClass::Standard, 258'013, 0x25},
    {"JB6VR", CpuClass::Process, 258'013, 0x42},
});
inline constexpr const TargetModelInfo& kDefaultTarget = kTargetModels[3];

struct DeviceRange {
    static constexpr int32_t kUnused = 65535;

    int32_t first = kUnused;
    int32_t last = 0;

    [[nodiscard]] bool IsUsed() const { return first != kUnused; }
    bool operator==(const DeviceRange&) const = default;
};

// On the C series timers and counters share their numbers.
enum class TimerUse : uint8_t { Unused, Timer, Counter };

class CGlobalData {
public:
    static constexpr int kTimerNumbers = 4096;
    static constexpr std::size_t kFlags = static_cast<std::size_t>(Flag::LessOrEqual) + 1;

    [[nodiscard]] const std::string& SourceModel() const { return source_model_; }
    void SetSourceModel(std::string_view name);
    // 1 to 21, or 0 for a name that is not supported.
    [[nodiscard]] int GetModelIndex() const { return model_index_; }
    [[nodiscard]] Series GetSourceSeries() const { return source_.series; }
    [[nodiscard]] Group GetSourceGroup() const { return source_.group; }
    [[nodiscard]] bool IsCsCj() const { return source_.series == Series::CsCj; }

    [[nodiscard]] const TargetModelInfo& TargetCpu() const { return *target_; }
    // Refuses a name that is not in kTargetModels.
    [[nodiscard]] bool SetTargetCpu(std::string_view name);
    // A small CPU has no PSTOP, so on one that mode writes OUT. The mode chosen stays for a larger target.
    [[nodiscard]] ErrorMode ErrorModeOnTarget(ErrorMode chosen) const {
        return chosen == ErrorMode::Pstop && IsSmallCpu() ? ErrorMode::Out : chosen;
    }
    [[nodiscard]] bool IsSmallCpu() const { return target_->cpu_class == CpuClass::Small; }
    [[nodiscard]] bool IsProcessCpu() const { return target_->cpu_class == CpuClass::Process; }
    // The first number of the device that the target does not have.
    [[nodiscard]] int DeviceLimit(Device device) const;
    [[nodiscard]] bool CheckDeviceLimit(Device device, int number) const { return number < DeviceLimit(device); }

    // Params with the defaults for this source and target. The model name stays, and so does the I/O table but for
    // its unit codes.
    [[nodiscard]] ConversionParameters DefaultParams() const;

    // X and Y share one range. Ranges are kept for X, Y, M, L, B, T, ST, C, D and R.
    [[nodiscard]] const DeviceRange& UsedRange(Device device) const { return UsedRanges[RangeIndex(device)]; }
    void UpdateUsedRange(Device device, int first, int count);
    // Forgets the ranges, marks and flag notes of the last conversion.
    void ClearUsage();

    std::string ProjectTitle;
    ConversionParameters Params;
    std::array<TimerUse, kTimerNumbers> TimerUseMarks{};  // C series: how each number was last used
    std::bitset<kTimerNumbers> RetentiveTimerMarks;       // CS/CJ: the timers that became ST
    bool EqualFlagUsed = false;                           // C series: an operand named 255.06
    bool CarryFlagUsed = false;                           // ... or 255.04
    // In program order, the source instruction that wrote each condition flag last, where the conversion does not
    // write that flag's substitute; empty where the substitute holds what the source's flag would.
    std::array<std::string, kFlags> FlagWrittenBy{};

private:
    [[nodiscard]] static std::size_t RangeIndex(Device device);

    std::string source_model_;
    int model_index_ = 0;
    SourceModelInfo source_{};
    const TargetModelInfo* target_ = &kDefaultTarget;
    std::array<DeviceRange, kDevices.size()> UsedRanges{};
};

}  // namespace zelvor

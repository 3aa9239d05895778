#include "workflow/export/memory_data.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

#include "engine/operand.h"
#include "workflow/text.h"

namespace zelvor {
namespace {

struct AreaFormat {
    int words;
    char value_end;
};
constexpr char kFlagMark = '/';
constexpr AreaFormat kTimerArea{CGlobalData::kTimerNumbers, kFlagMark};
constexpr AreaFormat kDataArea{CTarnProj::kRegisters, ','};

// The areas whose values the target takes over. A C-series TC number goes to T or C as the program used it.
struct MemoryArea {
    std::string_view key;
    Device device;
    AreaFormat format;
};
constexpr MemoryArea kCAreas[] = {{"TC", Device::T, kTimerArea}, {"DM", Device::D, kDataArea}};
constexpr MemoryArea kCsCjAreas[] = {{"T", Device::T, kTimerArea},
                                     {"C", Device::C, kTimerArea},
                                     {"D", Device::D, kDataArea},
                                     {"E0", Device::R, kDataArea}};

// Both pass over what is no digit. A number stops growing far beyond every area, so that it cannot wrap.
int ReadNumber(std::string_view text) {
    constexpr int kLimit = 9'999'999;
    int number = 0;
    for (const char& c : text) {
        if (const auto digit = ParseDigits({&c, 1})) number = std::min(number * 10 + static_cast<int>(*digit), kLimit);
    }
    return number;
}

uint16_t ReadValue(std::string_view text) {
    uint32_t value = 0;
    for (const char& c : text) {
        if (const auto digit = ParseDigits({&c, 1}, 16)) value = value * 16 + *digit;
    }
    return static_cast<uint16_t>(value);
}

// Numbers in runs of one after the other: 5-7, 9. They may be added in any order, and more than once.
class NumberRuns {
public:
    void Add(int first, int last) {
        if (!runs_.empty() && runs_.back().second + 1 == first) {
            runs_.back().second = last;
        } else {
            runs_.emplace_back(first, last);
        }
    }
    [[nodiscard]] bool IsEmpty() const { return runs_.empty(); }

    // Sorted, with the runs that touch made one.
    [[nodiscard]] std::vector<std::pair<int, int>> Merged() const {
        std::vector<std::pair<int, int>> runs = runs_;
        std::ranges::sort(runs);
        std::vector<std::pair<int, int>> merged;
        for (const auto& [first, last] : runs) {
            if (merged.empty() || first > merged.back().second + 1) {
                merged.emplace_back(first, last);
            } else {
                merged.back().second = std::max(merged.back().second, last);
            }
        }
        return merged;
    }
    [[nodiscard]] int Count() const {
        int count = 0;
        for (const auto& [first, last] : Merged()) count += last - first + 1;
        return count;
    }

private:
    std::vector<std::pair<int, int>> runs_;
};

// "12288～32767, 40000", with the first few runs.
std::string RunsText(const Context& context, const NumberRuns& numbers) {
    constexpr std::size_t kShownRuns = 4;
    const auto runs = numbers.Merged();
    std::string text;
    for (std::size_t index = 0; index < runs.size() && index < kShownRuns; ++index) {
        const auto& [first, last] = runs[index];
        if (index > 0) text += ", ";
        text += first == last ? std::to_string(first) : context.texts.Format(TextId::NumberRun, first, last);
    }
    if (runs.size() > kShownRuns) text += ", ...";
    return text;
}

// The numbers of an area that the target does not take, and those of them that hold more than 0: real exports list
// every number of every area, mostly with 0.
class LeftOut {
public:
    explicit LeftOut(std::string_view key) : key_(key) {}

    [[nodiscard]] std::string_view Key() const { return key_; }
    void Add(int first, int last, uint16_t value) {
        all_.Add(first, last);
        if (value != 0) not_zero_.Add(first, last);
    }

    // "D12288～32767, 40000 (20481点、うち0以外は1点)". `E1` takes the "_" of its addresses.
    void Report(Context& context, int& warnings) const {
        if (all_.IsEmpty()) return;
        std::string numbers(key_);
        if (std::isdigit(static_cast<unsigned char>(key_.back()))) numbers += '_';
        numbers += RunsText(context, all_);

        ++warnings;
        context.conversion_status.AddCut(numbers, [&](std::string_view shown) {
            return context.texts.Format(TextId::WarnMemoryLeftOut, warnings, kLeftOutWarning, shown, all_.Count(),
                                        not_zero_.Count());
        });
    }

private:
    std::string key_;
    NumberRuns all_;
    NumberRuns not_zero_;
};

// Calls store(number, value) once for each word that the area's entries cover, in the order of the numbers; the last
// entry for a word holds. What store refuses, and what lies beyond the area, is left out.
void ForEachWord(std::string_view entries, AreaFormat format, auto store, LeftOut& left_out) {
    constexpr int32_t kNoValue = -1;
    std::vector<int32_t> words(entries.empty() ? 0 : format.words, kNoValue);
    // A line's last entry ends with the line:  D=0:2,1-2:0,91:1000
    while (entries.find(':') != std::string_view::npos) {
        std::string_view numbers = TakeField(entries, ':');
        const uint16_t value = ReadValue(TakeField(entries, format.value_end));
        if (format.value_end == kFlagMark && !entries.empty()) entries.remove_prefix(1);

        const int first = ReadNumber(TakeField(numbers, '-'));
        const int last = numbers.empty() ? first : ReadNumber(numbers);
        if (last < first) continue;
        const int end = std::min(last + 1, format.words);
        if (first < end) std::fill(words.begin() + first, words.begin() + end, value);
        if (last >= format.words) left_out.Add(std::max(first, format.words), last, value);
    }
    for (int number = 0; number < std::ssize(words); ++number) {
        const auto value = static_cast<uint16_t>(words[number]);
        if (words[number] != kNoValue && !store(number, value)) left_out.Add(number, number, value);
    }
}

// Each line of the memory is an area: "D=0:2,1-2:0". Its numbers go where `store(area, number, value)` puts them,
// and it says whether the target took them. An area of any other key is left out whole.
void ConvertAreas(Context& context, std::string_view memory, std::span<const MemoryArea> areas, int& warnings,
                  auto store) {
    std::vector<LeftOut> left_out;  // by key, in the order of the file
    for (std::string_view rest = memory; !rest.empty();) {
        const std::string_view line = TakeLine(rest);
        const std::string_view key = line.substr(0, line.find('='));
        if (key.empty() || key.size() == line.size() ||
            !std::ranges::all_of(key, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
            continue;
        }
        const auto area = std::ranges::find(areas, key, &MemoryArea::key);
        auto found = std::ranges::find(left_out, key, &LeftOut::Key);
        LeftOut& numbers = found != left_out.end() ? *found : left_out.emplace_back(key);
        const auto store_in_area = [&](int number, uint16_t value) {
            return area != areas.end() && store(*area, number, value);
        };
        ForEachWord(line.substr(key.size() + 1), area != areas.end() ? area->format : kDataArea, store_in_area,
                    numbers);
    }
    for (const LeftOut& numbers : left_out) numbers.Report(context, warnings);
}

}  // namespace

void ConvertMemoryDataC(Context& context, std::string_view memory, CTarnProj& tables, int& warnings) {
    const CGlobalData& global = context.global;
    ConvertAreas(context, memory, kCAreas, warnings, [&](const MemoryArea& area, int number, uint16_t value) {
        if (area.device == Device::T) {
            // A number that the program does not use may be either, and is kept where it fits.
            const TimerUse use = global.TimerUseMarks[number];
            const bool as_timer = use != TimerUse::Counter && global.CheckDeviceLimit(Device::T, number);
            const bool as_counter = use != TimerUse::Timer && global.CheckDeviceLimit(Device::C, number);
            if (as_timer) tables.SetDeviceValue(Device::T, number, value);
            if (as_counter) tables.SetDeviceValue(Device::C, number, value);
            return as_timer || as_counter;
        }
        if (!global.CheckDeviceLimit(area.device, number)) return false;
        tables.SetDeviceValue(area.device, number, value);
        return true;
    });
}

void ConvertMemoryDataCSCJ(Context& context, std::string_view memory, CTarnProj& tables, int& warnings) {
    const CGlobalData& global = context.global;
    // A totalizing timer became ST, but its value goes by its number to T, which the program does not use. A value
    // of 0 changes nothing.
    NumberRuns totalizing;
    ConvertAreas(context, memory, kCsCjAreas, warnings, [&](const MemoryArea& area, int number, uint16_t value) {
        if (!global.CheckDeviceLimit(area.device, number)) return false;
        tables.SetDeviceValue(area.device, number, value);
        if (area.device == Device::T && value != 0 && global.RetentiveTimerMarks[number])
            totalizing.Add(number, number);
        return true;
    });
    if (totalizing.IsEmpty()) return;
    ++warnings;
    context.conversion_status.Add(context.texts.Format(TextId::WarnTotalizingInitialValue, warnings,
                                                       kTotalizingTimerWarning, RunsText(context, totalizing),
                                                       totalizing.Count()));
}

}  // namespace zelvor

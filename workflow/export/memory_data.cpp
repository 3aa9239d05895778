#include "workflow/export/memory_data.h"

#include <algorithm>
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

std::string DecodeMemory(const CCXProjectList& file) {
    const auto key_line = file.FindKey3("PLC:=", "Memory:=", "Data:=");
    return key_line && file.Controller().Holds(*key_line) ? file.DataBytes(*key_line) : "";
}

// What follows the key in the first line that begins with it.
std::string_view FindArea(std::string_view memory, std::string_view key) {
    while (!memory.empty()) {
        const std::string_view line = TakeLine(memory);
        if (line.starts_with(key)) return line.substr(key.size());
    }
    return {};
}

// Both pass over what is no digit. A number stops growing at `limit`, so that it cannot wrap onto another word.
int ReadNumber(std::string_view text, int limit) {
    int number = 0;
    for (const char& c : text) {
        if (const auto digit = ParseDigits({&c, 1})) number = std::min(number * 10 + static_cast<int>(*digit), limit);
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

// Calls store(number, value) once for each word that the area's entries cover; the last entry for a word holds.
void ForEachWord(std::string_view entries, AreaFormat format, auto store) {
    constexpr int32_t kNoValue = -1;
    std::vector<int32_t> words(entries.empty() ? 0 : format.words, kNoValue);
    // A line's last entry ends with the line:  D=0:2,1-2:0,91:1000
    while (entries.find(':') != std::string_view::npos) {
        std::string_view numbers = TakeField(entries, ':');
        const uint16_t value = ReadValue(TakeField(entries, format.value_end));
        if (format.value_end == kFlagMark && !entries.empty()) entries.remove_prefix(1);

        const int first = ReadNumber(TakeField(numbers, '-'), format.words);
        const int last = numbers.empty() ? first : ReadNumber(numbers, format.words);
        const int end = std::min(last + 1, format.words);
        if (first < end) std::fill(words.begin() + first, words.begin() + end, value);
    }
    for (int number = 0; number < std::ssize(words); ++number) {
        if (words[number] != kNoValue) store(number, static_cast<uint16_t>(words[number]));
    }
}

auto StoreIn(CTarnProj& tables, Device device) {
    return [&tables, device](int number, uint16_t value) { tables.SetDeviceValue(device, number, value); };
}

}  // namespace

void ConvertMemoryDataC(const CCXProjectList& file, const CGlobalData& global, CTarnProj& tables) {
    const std::string memory = DecodeMemory(file);
    // A number that the program does not use may be either.
    ForEachWord(FindArea(memory, "TC="), kTimerArea, [&](int number, uint16_t value) {
        const TimerUse use = global.TimerUseMarks[number];
        if (use != TimerUse::Counter) tables.SetDeviceValue(Device::T, number, value);
        if (use != TimerUse::Timer) tables.SetDeviceValue(Device::C, number, value);
    });
    ForEachWord(FindArea(memory, "DM="), kDataArea, StoreIn(tables, Device::D));
}

void ConvertMemoryDataCSCJ(const CCXProjectList& file, CTarnProj& tables) {
    const std::string memory = DecodeMemory(file);
    ForEachWord(FindArea(memory, "T="), kTimerArea, StoreIn(tables, Device::T));
    ForEachWord(FindArea(memory, "C="), kTimerArea, StoreIn(tables, Device::C));
    ForEachWord(FindArea(memory, "D="), kDataArea, StoreIn(tables, Device::D));
    ForEachWord(FindArea(memory, "E0="), kDataArea, StoreIn(tables, Device::R));
}

}  // namespace zelvor

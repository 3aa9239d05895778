#include "workflow/export/memory_data.h"

#include <algorithm>
#include <vector>

#include "engine/operand.h"

namespace zelvor {
namespace {

struct AreaFormat {
    int words;
    char value_end;
};
constexpr char kFlagMark = '/';
constexpr AreaFormat kTimerArea{CGlobalData::kTimerNumbers, kFlagMark};
constexpr AreaFormat kDataArea{32'768, ','};

std::string DecodeMemory(const CCXProjectList& file) {
    const auto key_line = file.FindKey3("PLC:=", "Memory:=", "Data:=");
    const auto lines = key_line ? file.DataLines(*key_line) : std::nullopt;
    return lines ? DecodeHexLines(*lines, std::string::npos) : "";
}

// What follows the key in the first line that begins with it.
std::string_view FindArea(std::string_view memory, std::string_view key) {
    while (!memory.empty()) {
        const std::string_view line = TakeLine(memory);
        if (line.starts_with(key)) return line.substr(key.size());
    }
    return {};
}

// Takes the text up to `end`, and `end` too, off `text`. Nothing when it has no such end.
std::optional<std::string_view> TakeField(std::string_view& text, char end) {
    const std::size_t size = text.find(end);
    if (size == std::string_view::npos) return std::nullopt;
    const std::string_view field = text.substr(0, size);
    text.remove_prefix(size + 1);
    return field;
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
    while (auto numbers = TakeField(entries, ':')) {
        const auto value = TakeField(entries, format.value_end);
        if (!value) break;
        if (format.value_end == kFlagMark && !entries.empty()) entries.remove_prefix(1);

        const int first = ReadNumber(TakeField(*numbers, '-').value_or(*numbers), format.words);
        const int end = ReadNumber(*numbers, format.words - 1) + 1;
        if (first < end) std::fill(words.begin() + first, words.begin() + end, ReadValue(*value));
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

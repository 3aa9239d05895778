/*
 * Reads a project's title, CPU type and save time from two of its text files, for display in a
 * folder list. Section finds the wanted part of a file and hands out its lines; the readers pick
 * values from them by key words. Missing or unreadable content raises no error: it ends as empty
 * text or no time. FormatSaveTime then checks the numbers, which ReadSaveTime passes on as they
 * stand.
 */
#include "workflow/folders/project_details.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/cp932.h"
#include "platform/path.h"
#include "workflow/text.h"

namespace zelvor {
namespace {

using platform::LocalTime;

bool Contains(std::string_view line, std::string_view text) { return line.find(text) != line.npos; }

// The lines of a project's text file that follow "[App]" and then `heading`.
class Section {
public:
    // Only the first bytes of the file are read, which hold all that the list shows of a project's own files. A line
    // that the limit cuts is not read.
    Section(const platform::FileSystem& file_system, std::string_view path, std::string_view heading)
        : text_(file_system.ReadFile(path, kMaxBytes + 1).bytes) {
        // One byte more than the limit was asked for, which tells a longer file from one that just
        // fits. The cut falls at the last CR LF within the limit, or at the limit itself when
        // there is none.
        if (text_.size() > kMaxBytes) text_.resize(std::min(text_.rfind(kCrLf, kMaxBytes), kMaxBytes));
        SkipPast("[App]");
        SkipPast(heading);
    }

    // Only CR LF ends a line. An overlong line ends the reading, as the end of the file does.
    std::optional<std::string_view> ReadLine() {
        constexpr std::size_t kMaxLineLength = 512;
        if (position_ >= text_.size()) return std::nullopt;
        const std::string_view rest = std::string_view(text_).substr(position_);
        const std::string_view line = rest.substr(0, rest.find(kCrLf));
        // The position stays where it is, so every later call ends here as well.
        if (line.size() > kMaxLineLength) return std::nullopt;
        // After a last line without CR LF this lies beyond the end of the text, which the >= test
        // above allows for.
        position_ += line.size() + kCrLf.size();
        return line;
    }

private:
    static constexpr std::size_t kMaxBytes = 64 << 10;

    // When the mark is missing this reads to the end, and the callers then get no lines, as from
    // an empty file.
    void SkipPast(std::string_view mark) {
        while (const auto line = ReadLine()) {
            if (Contains(*line, mark)) return;
        }
    }

    std::string text_;
    std::size_t position_ = 0;
};

std::optional<std::string> QuotedValue(std::string_view line) {
    const std::size_t open = line.find('"');
    // Without an opening quote, open + 1 wraps to 0 and this search fails too, so one test covers
    // no quote and a single quote.
    const std::size_t close = line.find('"', open + 1);
    if (close == line.npos) return std::nullopt;
    return std::string(line.substr(open + 1, close - open - 1));
}

std::optional<int> NumberValue(std::string_view line) {
    constexpr std::string_view kType = "TYPE_DWORD10";
    const std::size_t type = line.find(kType);
    if (type == line.npos) return std::nullopt;
    // When only white space follows the type, the whole line is removed and from_chars fails on
    // the empty rest.
    line.remove_prefix(std::min(line.size(), line.find_first_not_of(cp932::kWhiteSpace, type + kType.size())));
    // from_chars takes a minus sign but no plus sign.
    if (line.starts_with('+')) line.remove_prefix(1);
    int number = 0;
    if (std::from_chars(line.data(), line.data() + line.size(), number).ec != std::errc()) return std::nullopt;
    return number;
}

// "*LM7S" loses its asterisk and is then shown as "LM7S(C)".
std::string ShownCpuType(std::string type) {
    if (type.starts_with("*LM")) type.erase(0, 1);
    return type == "LM7S" ? "LM7S(C)" : type;
}

}  // namespace

ProjectInfo ReadProjectInfo(const platform::FileSystem& file_system, std::string_view folder) {
    Section section(file_system, platform::JoinPath(folder, "TARN.ZBK"), "Project:");
    std::optional<std::string> title;
    std::optional<std::string> cpu_type;
    // Tests what is still wanted before reading, so no line is read once both are found.
    for (std::optional<std::string_view> line; !(title && cpu_type) && (line = section.ReadLine());) {
        const bool is_title = Contains(*line, "ProjectComment");
        if (!is_title && !Contains(*line, "CpuType")) continue;
        const auto value = QuotedValue(*line);
        // A key without a quoted value ends the reading, but what was found before it is kept.
        if (!value) break;
        (is_title ? title : cpu_type) = value;
    }
    return {title.value_or(""), ShownCpuType(cpu_type.value_or(""))};
}

std::optional<LocalTime> ReadSaveTime(const platform::FileSystem& file_system, std::string_view folder) {
    Section section(file_system, platform::JoinPath(folder, "Tarn.zbt"), "SaveTime:");
    LocalTime time;
    // The parts may come in any order. Each is erased once it is read, so a second line with the
    // same key no longer counts, and an empty list means the time is complete.
    std::vector<std::pair<std::string_view, int*>> missing{{"Year", &time.year},     {"Month", &time.month},
                                                           {"Day", &time.day},       {"Hour", &time.hour},
                                                           {"Minute", &time.minute}, {"Second", &time.second}};
    while (!missing.empty()) {
        const auto line = section.ReadLine();
        const auto number = line ? NumberValue(*line) : std::nullopt;
        // Any line without a number ends the search, even one with no key; a line with a number
        // but no wanted key is passed over.
        if (!number) return std::nullopt;
        const auto key = std::ranges::find_if(missing, [&](const auto& entry) { return Contains(*line, entry.first); });
        if (key == missing.end()) continue;
        *key->second = *number;
        missing.erase(key);
    }
    return time;
}

std::string FormatSaveTime(const LocalTime& time) {
    const auto within = [](int value, int first, int last) { return value >= first && value <= last; };
    if (time.year < LocalTime::kFirstYear || !within(time.month, 1, 12) || !within(time.day, 1, 31) ||
        !within(time.hour, 0, 23) || !within(time.minute, 0, 59) || !within(time.second, 0, 59)) {
        return {};
    }
    std::tm local{.tm_sec = time.second,
                  .tm_min = time.minute,
                  .tm_hour = time.hour,
                  .tm_mday = time.day,
                  .tm_mon = time.month - 1,
                  .tm_year = time.year - LocalTime::kFirstYear,
                  .tm_isdst = -1};
    // mktime carries a day that the month lacks into the next one, so 31 April is shown as 1 May.
    // It also settles summer time, which tm_isdst = -1 leaves to it.
    return std::mktime(&local) == -1 ? std::string() : fmt::format("{:%y/%m/%d %H:%M:%S}", local);
}

}  // namespace zelvor

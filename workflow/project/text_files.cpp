// The two text files of a project: a template's lines with the project's values put in.
#include <utility>

#include "platform/cp932.h"
#include "workflow/project/project_files.h"
#include "workflow/text.h"

namespace zelvor {
namespace {

constexpr std::size_t kMaxProjectLineBytes = 999;
constexpr std::size_t kMaxSystemLineBytes = 744;
// Counted from 0, so the CPU name goes into the third line and the title into the fourth.
constexpr int kCpuTypeLine = 2;
constexpr int kTitleLine = 3;
constexpr platform::LocalTime kUnknownTime{.hour = -1, .minute = -1, .second = -1};

std::string Quoted(std::string_view text) { return '"' + std::string(text) + '"'; }

}  // namespace

std::string WriteProjectFile(std::string_view sample, const TargetModelInfo& cpu, std::string_view title) {
    std::string file;
    for (int index = 0; !sample.empty(); ++index) {
        // The limit applies to the template's line alone; the value is appended behind it uncut. A
        // template with fewer than four lines gets no title, and an empty one gives an empty file.
        file += cp932::Cut(TakeLine(sample), kMaxProjectLineBytes);
        if (index == kCpuTypeLine) file += Quoted(cpu.name);
        if (index == kTitleLine) file += Quoted(title);
        file += kCrLf;
    }
    return file;
}

// A value takes the place of its placeholder and of the rest of the line:  Year <<Year>> (local)  ->  Year 2016
std::string WriteSystemFile(std::string_view sample, const TargetModelInfo& cpu, const SaveTarget& target,
                            std::optional<platform::LocalTime> now) {
    using std::to_string;
    // Without a time, the hour, minute and second are written as -1.
    const platform::LocalTime time = now.value_or(kUnknownTime);
    const std::pair<std::string_view, std::string> placeholders[] = {
        {"<<lCpuType>>", to_string(cpu.type_code)}, {"<<ProjectPath>>", Quoted(target.folder)},
        {"<<ProjectName>>", Quoted(target.name)},   {"<<ProjectComment>>", Quoted(target.title)},
        {"<<Year>>", to_string(time.year)},         {"<<Month>>", to_string(time.month)},
        {"<<Day>>", to_string(time.day)},           {"<<Hour>>", to_string(time.hour)},
        {"<<Minute>>", to_string(time.minute)},     {"<<Second>>", to_string(time.second)},
    };
    std::string file;
    while (!sample.empty()) {
        std::string_view line = cp932::Cut(TakeLine(sample), kMaxSystemLineBytes);
        std::string_view ending;
        // The line is shortened at each match, so of several placeholders the leftmost wins:
        // "<<Day>> <<Year>>" is cut at Year, then at Day, and ends in the day. Values wait in
        // `ending` and are not searched, so a title that contains "<<Month>>" stays as it is.
        for (const auto& [placeholder, value] : placeholders) {
            const std::size_t position = line.find(placeholder);
            if (position == std::string_view::npos) continue;
            line = line.substr(0, position);
            ending = value;
        }
        file.append(line).append(ending).append(kCrLf);
    }
    return file;
}

}  // namespace zelvor

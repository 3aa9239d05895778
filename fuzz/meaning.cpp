#include "fuzz/meaning.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <tuple>

#include "platform/little_endian.h"
#include "tests/support/code_decoder.h"
#include "tests/support/row_parser.h"

namespace zelvor::fuzz {
namespace {

// A shift register has one for each of its inputs.
constexpr int kMaxPlaceholdersPerError = 3;

int CountErrorLines(const Trial& trial) {
    const std::string& mark = trial.texts[TextId::ErrorLineMark];
    const auto is_error = [&mark](std::string_view line) { return line.substr(line.find(':') + 1).starts_with(mark); };
    return static_cast<int>(std::ranges::count_if(trial.workflow.ConversionStatus(), is_error));
}

bool ListsTotal(const Trial& trial, TextId total, int value) {
    return std::ranges::count(trial.workflow.ConversionStatus(), trial.texts.Format(total, value)) == 1;
}

// The rungs of the first program, counted without the reader, up to the end of its block; without a program, those of
// the first controller. Each key "SL:=" outside a here-text is one, when a here-text follows it. When it has a text in
// quotes, it may belong to a block that the reader does not know.
struct RungCount {
    std::size_t with_lines = 0;
    std::size_t in_quotes = 0;
    // Of those with a here-text: the numbers of their section and their own, and their instruction lines.
    struct Rung {
        int section;
        int number;
        std::vector<std::string_view> lines;
    };
    std::vector<Rung> rungs;
};

// "R[12]:=" -> 12
int NumberOf(std::string_view key) {
    int number = -1;
    const std::size_t open = key.find('[') + 1;
    std::from_chars(key.data() + open, key.data() + key.size(), number);
    return number;
}

// As the reader takes them: the place of the comment, the pointers at attached comments and empty lines are none.
bool IsInstruction(std::string_view line) {
    return !line.starts_with('\'') && !line.starts_with("//") && !line.starts_with("A  ") && !Trim(line).empty();
}

RungCount CountRungs(std::string_view source) {
    constexpr std::string_view kDelimiterStart = "$?St$Bk?_#[";
    const auto opens_block = [](std::string_view line, std::string_view key) {
        return line.starts_with(key) && line.ends_with(":=");
    };
    RungCount counts[2];  // ahead of the first program, and in it
    int depth = 0;
    std::optional<int> program_depth;     // outside its block
    std::optional<int> controller_depth;  // where the next controller as far out ends the first
    int section = -1, rung = -1;
    std::string_view previous;
    for (std::string_view rest = source; !rest.empty();) {
        const std::string_view line = Trim(TakeLine(rest));
        if (line.starts_with(kDelimiterStart)) {
            std::vector<std::string_view> lines;
            while (!rest.empty()) {
                const std::string_view text = TakeLine(rest);
                const std::size_t end = text.find(line);
                if (IsInstruction(text.substr(0, end))) lines.push_back(text.substr(0, end));
                if (end != std::string_view::npos) break;
            }
            if (previous == "SL:=") counts[program_depth.has_value()].rungs.push_back({section, rung, lines});
        }
        previous = line;
        if (opens_block(line, "Sec[")) std::tie(section, rung) = std::pair(NumberOf(line), -1);
        if (opens_block(line, "R[")) rung = NumberOf(line);
        const int nesting = line == "BEGIN" ? 1 : line == "END" || line.starts_with("END;") ? -1 : 0;
        if (program_depth && nesting < 0 && depth + nesting == *program_depth) break;
        depth += nesting;
        if (!program_depth && opens_block(line, "Program[")) program_depth = depth;
        if (opens_block(line, "Resource[")) {
            if (controller_depth && depth <= *controller_depth) break;
            if (!controller_depth) controller_depth = depth;
        }
        RungCount& count = counts[program_depth.has_value()];
        count.with_lines += line == "SL:=";
        count.in_quotes += line.starts_with(R"(SL:=")") && line != R"(SL:="";)";
    }
    return counts[program_depth.has_value()];
}

// There are no more placeholders than `errors` lines explain.
bool FewEnoughPlaceholders(const test::Listing& code, const test::Listing& rows, int errors,
                           std::string_view error_substitute) {
    const int most = errors * kMaxPlaceholdersPerError;
    return test::CountPlaceholders(code, error_substitute) <= most &&
           test::CountPlaceholders(rows, error_substitute) <= most;
}

// Every other character becomes a question mark.
std::string AsciiOfUtf16(std::string_view bytes) {
    constexpr uint32_t kLastAscii = 0x7F;
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        text += ReadLittleEndian(bytes.substr(at, 2)) <= kLastAscii ? bytes[at] : '?';
    }
    return text;
}

}  // namespace

bool PlaceholdersHaveTheirErrors(const Trial& trial, std::string_view error_substitute) {
    const ConvertedProgram& program = trial.workflow.Program();
    const auto code = test::DecodeCode(program.code.Bytes());
    const auto rows = test::ParseRows(program.ladder_csv);
    if (!code || !rows) return true;  // That breaks rules of its own.
    return FewEnoughPlaceholders(code->instructions, rows->instructions, CountErrorLines(trial), error_substitute);
}

void CheckConversion(const Trial& trial, std::string_view error_substitute) {
    const ConvertedProgram& program = trial.workflow.Program();
    const auto code = test::DecodeCode(program.code.Bytes());
    const auto rows = test::ParseRows(program.ladder_csv);
    Require(code.has_value(), "the code is well framed items that make whole instructions", program.ladder_csv);
    Require(rows.has_value(), "every row has seven cells", program.ladder_csv);

    for (const std::string& line : trial.workflow.ConversionStatus()) {
        Require(line.size() <= StatusList::kMaxLineBytes, "every status line fits a line of the status file", line);
    }

    const std::string in_code = test::Meaning(code->instructions);
    const std::string in_rows = test::Meaning(rows->instructions);
    const std::string both = fmt::format("code: {}\nrows: {}", in_code, in_rows);
    const int errors = CountErrorLines(trial);
    Require(ListsTotal(trial, TextId::ErrorTotal, errors), "the error total counts the listed errors", both);
    Require(FewEnoughPlaceholders(code->instructions, rows->instructions, errors, error_substitute),
            "no placeholder lacks its error", both);
    if (!trial.workflow.State().can_save_project) return;  // the code may have been cut short

    const int steps = test::CountSteps(code->instructions) + static_cast<int>(code->texts.size());
    Require(ListsTotal(trial, TextId::StepTotal, steps), "the step total is the sum of the items' steps", both);
    Require(in_code == in_rows, "both outputs hold the same instructions, whatever the errors", both);
    Require(code->texts == rows->texts, "both outputs hold the same statements and notes",
            fmt::format("code: {}\nrows: {}", fmt::join(code->texts, "|"), fmt::join(rows->texts, "|")));
}

void CheckRungs(const Trial& trial, std::string_view source) {
    const SourceProject& read = trial.workflow.Source();
    const std::size_t rungs = read.rungs.size() - 1;  // the last entry closes the program
    auto [with_lines, in_quotes, source_rungs] = CountRungs(source);
    Require(rungs >= with_lines, "a file that is read holds every rung of its program",
            fmt::format("{} rungs read of {}", rungs, with_lines));
    Require(rungs <= with_lines + in_quotes, "a file that is read holds rungs of its program only",
            fmt::format("{} rungs read of {} and {}", rungs, with_lines, in_quotes));
    if (in_quotes > 0) return;  // whose lines may be a rung's

    // Each section ends with a line of its own.
    std::ranges::stable_sort(source_rungs, {},
                             [](const RungCount::Rung& rung) { return std::pair(rung.section, rung.number); });
    std::vector<std::string_view> expected;
    for (const RungCount::Rung& rung : source_rungs)
        expected.insert(expected.end(), rung.lines.begin(), rung.lines.end());
    std::vector<std::string_view> program(read.program.begin(), read.program.end());
    std::erase(expected, kSectionEnd);
    std::erase(program, kSectionEnd);
    Require(program == expected, "a file that is read holds the lines of its rungs in their number order",
            fmt::format("{}\nin place of\n{}", fmt::join(program, "|"), fmt::join(expected, "|")));
}

void CheckSavedFiles(const Trial& trial) {
    if (!trial.workflow.State().can_save_project) return;
    const std::string program = trial.drive.Read("project/Resource/POU/Body/Main.zhk");
    Require(program.find(trial.workflow.Program().code.Bytes()) != std::string::npos, "the project holds the code");

    // Half a character at the end of a cell must not take the closing quote with it.
    const std::string ladder = AsciiOfUtf16(trial.drive.Read("csv/Ladder.CSV"));
    const std::size_t first_row = std::min(ladder.find("\n\"\"\t"), ladder.size() - 1) + 1;  // has no step number
    Require(test::ParseRows(ladder.substr(first_row)).has_value(), "every saved row has seven cells", ladder);
}

}  // namespace zelvor::fuzz

#include "fuzz/meaning.h"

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
    const int most = CountErrorLines(trial) * kMaxPlaceholdersPerError;
    return test::CountPlaceholders(code->instructions, error_substitute) <= most &&
           test::CountPlaceholders(rows->instructions, error_substitute) <= most;
}

void CheckConversion(const Trial& trial, std::string_view error_substitute) {
    const ConvertedProgram& program = trial.workflow.Program();
    const auto code = test::DecodeCode(program.code.Bytes());
    const auto rows = test::ParseRows(program.ladder_csv);
    Require(code.has_value(), "the code is well framed items that make whole instructions", program.ladder_csv);
    Require(rows.has_value(), "every row has seven cells", program.ladder_csv);

    const std::string in_code = test::Meaning(code->instructions);
    const std::string in_rows = test::Meaning(rows->instructions);
    const std::string both = fmt::format("code: {}\nrows: {}", in_code, in_rows);
    const int errors = CountErrorLines(trial);
    Require(ListsTotal(trial, TextId::ErrorTotal, errors), "the error total counts the listed errors", both);
    Require(PlaceholdersHaveTheirErrors(trial, error_substitute), "no placeholder lacks its error", both);
    if (!trial.workflow.State().can_save_project) return;  // the code may have been cut short

    const int steps = test::CountSteps(code->instructions) + static_cast<int>(code->texts.size());
    Require(ListsTotal(trial, TextId::StepTotal, steps), "the step total is the sum of the items' steps", both);
    Require(in_code == in_rows, "both outputs hold the same instructions, whatever the errors", both);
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

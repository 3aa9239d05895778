// convert_file SOURCE.cxt OUT_DIR [--target MODEL] [--params FILE.omp]
//
// Runs the whole workflow without a window, for measuring and testing. Writes OUT_DIR/project/, OUT_DIR/csv/ and
// OUT_DIR/status.log. Exits with 0 when all was saved, conversion errors or not; with 1 when the file was refused, is
// over capacity or could not be saved; with 2 for a wrong command line.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include "converters/instructions/instruction_set.h"
#include "platform/cp932.h"
#include "platform/host_file.h"
#include "platform/memory.h"
#include "tests/support/scripted_user.h"
#include "workflow/parameters/parameter_file.h"
#include "workflow/workflow.h"

namespace zelvor {
namespace {

namespace fs = std::filesystem;

enum ExitCode { kSaved, kNotSaved, kBadUsage };

struct Options {
    fs::path source;
    fs::path out;
    std::string_view target = kDefaultTarget.name;
    fs::path params;
};

std::optional<Options> ParseOptions(std::span<char*> arguments) {
    Options options;
    std::vector<fs::path> paths;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string_view argument = arguments[index];
        const bool has_value = index + 1 < arguments.size();
        if (argument == "--target" && has_value) {
            options.target = arguments[++index];
        } else if (argument == "--params" && has_value) {
            options.params = arguments[++index];
        } else if (argument.empty() || argument.starts_with("--")) {
            return std::nullopt;
        } else {
            paths.emplace_back(argument);
        }
    }
    if (paths.size() != 2) return std::nullopt;
    options.source = paths[0];
    options.out = paths[1];
    return options;
}

void Print(std::string_view text) { fmt::print("{}\n", cp932::ToUtf8(text)); }

// Prints the messages at once, and the reading status list with them.
class ConsoleUser : public test::ScriptedUser {
public:
    using ScriptedUser::ScriptedUser;

    void AddStatusLine(StatusArea area, std::string_view line) override {
        if (area == StatusArea::Reading) Print(line);
    }
    void ShowProgress(const Progress& /*progress*/) override {}
    void ShowMessage(const Message& message) override {
        Print(message.text);
        ScriptedUser::ShowMessage(message);
    }
};

ExitCode Convert(const Options& options) {
    CGlobalData global;
    if (!global.SetTargetCpu(options.target)) {
        fmt::print(stderr, "unknown target: {}\n", options.target);
        return kBadUsage;
    }
    // The installed files lie beside the main program.
    platform::FileSystem files(platform::DriveMap::Parse("Z=/"),
                               platform::HostProgramFile().parent_path().parent_path() / "bin");
    const auto on_drive = [&files](const fs::path& path) { return files.FromHost(fs::absolute(path)); };
    const Texts texts;
    CCtoJConv engine(global, texts, AllInstructions());
    ConsoleUser user(files);
    Workflow workflow(global, engine, texts, files, user);

    user.chosen_files = {on_drive(options.source)};
    workflow.OnBrowse();
    if (!workflow.State().can_convert) return kNotSaved;
    if (!options.params.empty()) {
        if (const auto error = LoadParameterFile(files, on_drive(options.params), global, texts)) {
            Print(error->text);
            return kNotSaved;
        }
    }

    std::error_code shown_when_saving;
    fs::create_directories(options.out, shown_when_saving);
    user.messages.clear();
    user.answers = {true /* save the project */, true /* and the CSV files */, false /* the status follows anyway */};
    user.project_targets = {{on_drive(options.out), "project"}};
    user.csv_targets = {{on_drive(options.out), "csv"}};
    user.chosen_files = {on_drive(options.out / "status.log")};
    workflow.OnConvert();
    workflow.OnSaveStatus();
    const auto is_success = [](const Message& message) { return message.icon == MessageIcon::Information; };
    return std::ranges::all_of(user.messages, is_success) ? kSaved : kNotSaved;
}

}  // namespace
}  // namespace zelvor

int main(int argc, char** argv) {
    zelvor::platform::LetOversizedWritesFail();
    zelvor::platform::UseLargePages();
    const auto options = zelvor::ParseOptions(std::span(argv, argc).subspan(1));
    if (options) return zelvor::Convert(*options);
    fmt::print(stderr, "usage: convert_file SOURCE.cxt OUT_DIR [--target MODEL] [--params FILE.omp]\n");
    return zelvor::kBadUsage;
}

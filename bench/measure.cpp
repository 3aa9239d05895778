// measure WORK_DIR
//
// Times convert_file on generated projects against the host's assembler, and shows how its time grows with the input.
// A time is the processor time of a whole process. Against the assembler the two run in pairs, and the figure is the
// median of the pairs' ratios; a growth is the ratio of the least times of several runs. Exits with 1 when a goal is
// missed.
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/generate.h"
#include "platform/host_file.h"

namespace zelvor::bench {
namespace {

using Command = std::vector<std::string>;

constexpr int kRuns = 15;
constexpr Shape kLargest{.lines = 65'536, .sections = 50, .symbols = 5'000};

// In each pair one thing is eight times as large, and large enough to decide the time.
struct Growth {
    std::string_view what;
    Shape small;
    Shape large;
};

constexpr Growth kGrowths[] = {
    {"lines", {8'192, 1, 16}, {65'536, 1, 16}},
    {"sections", {8'192, 2'048, 16}, {65'536, 16'384, 16}},
    {"symbols", {8'192, 1, 16'384}, {8'192, 1, 131'072}},
    {"lines of one rung", {8'192, 1, 16, true}, {65'536, 1, 16, true}},
};

// Of each run, in order; and the largest peak memory of any.
struct Cost {
    std::vector<double> milliseconds;
    double mebibytes = 0;
};

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs `child` in a process of its own, and ends this one when that fails.
rusage InChild(auto child) {
    const pid_t pid = fork();
    if (pid == 0) _exit(child());
    int status = 1;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && status == 0) return usage;
    fmt::print(stderr, "a measured command failed\n");
    std::exit(2);
}

void Run(Command command, Cost& cost) {
    const rusage usage = InChild([&] {
        std::vector<char*> arguments;
        for (std::string& argument : command) arguments.push_back(argument.data());
        arguments.push_back(nullptr);
        dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
        return execvp(arguments[0], arguments.data());
    });
    const auto in_milliseconds = [](timeval time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    cost.milliseconds.push_back(in_milliseconds(usage.ru_utime) + in_milliseconds(usage.ru_stime));
    cost.mebibytes = std::max(cost.mebibytes, usage.ru_maxrss / 1024.0);
}

// In turns, so that both meet the same load on the machine.
std::pair<Cost, Cost> Compare(const Command& first, const Command& second) {
    std::pair<Cost, Cost> costs;
    for (int run = 0; run < kRuns; ++run) {
        Run(first, costs.first);
        Run(second, costs.second);
    }
    return costs;
}

// In a child, since the peak memory of a measured command begins at that of the process which starts it.
void WriteInput(const std::string& name, auto generate) {
    InChild([&] { return (std::ofstream(name, std::ios::binary) << generate()).flush() ? 0 : 1; });
}

Command Converting(const std::string& name, const Shape& shape) {
    WriteInput(name + ".cxt", [&] { return GenerateProject(shape); });
    return {platform::HostProgramFile().replace_filename("convert_file"), name + ".cxt", name, "--target", "JB6R"};
}

bool Report(std::string_view what, double value, double limit, const std::string& detail) {
    fmt::print("{:<34}{:6.2f}  (at most {:2}){}  {}\n", what, value, limit, value <= limit ? "" : " MISSED", detail);
    return value <= limit;
}

bool ReportRatio(std::string_view what, const std::pair<Cost, Cost>& costs, double limit) {
    const double first = std::ranges::min(costs.first.milliseconds);
    const double second = std::ranges::min(costs.second.milliseconds);
    return Report(what, first / second, limit, fmt::format("{:.1f} ms / {:.1f} ms", first, second));
}

// The two medians are shown beside it.
bool ReportPairedRatio(std::string_view what, const std::pair<Cost, Cost>& costs, double limit) {
    const std::vector<double>& first = costs.first.milliseconds;
    const std::vector<double>& second = costs.second.milliseconds;
    std::vector<double> ratios;
    for (std::size_t run = 0; run < first.size(); ++run) ratios.push_back(first[run] / second[run]);
    return Report(what, Median(ratios), limit,
                  fmt::format("{:.1f} ms / {:.1f} ms, medians", Median(first), Median(second)));
}

bool Measure() {
    WriteInput("yardstick.s", [] { return GenerateAssembly(kLargest.lines); });
    const auto costs = Compare(Converting("largest", kLargest), {"as", "yardstick.s", "-o", "yardstick.o"});
    bool met = ReportPairedRatio("65,536 lines, time against as", costs, 1);
    met &= Report("65,536 lines, peak memory in MiB", costs.first.mebibytes, 32, "");
    for (const auto& [what, small, large] : kGrowths) {
        const auto growth = Compare(Converting("large", large), Converting("small", small));
        met &= ReportRatio(fmt::format("8 times the {}", what), growth, 10);
    }
    return met;
}

}  // namespace
}  // namespace zelvor::bench

int main(int argc, char** argv) {
    zelvor::platform::LetOversizedWritesFail();
    if (argc != 2) {
        fmt::print(stderr, "usage: measure WORK_DIR\n");
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    return zelvor::bench::Measure() ? 0 : 1;
}

/*
 * Runs the program's workflow on one input, with a scripted user in place of dialogs and a
 * temporary folder as drive C:. Bytes reach the workflow through files on that drive, and saved
 * results are read back from it. A rule that does not hold prints its evidence and aborts the
 * process. The drive and the texts outlive each trial, while the rest is built anew.
 */
#include "fuzz/trial.h"

#include <fmt/format.h>

#include <cstdlib>

#include "platform/cp932.h"

namespace zelvor::fuzz {
namespace {

// One instance per type, built at first use; trials keep references to it.
template <typename T>
const T& Shared() {
    static const T instance;
    return instance;
}

platform::FileSystem FilesOn(const test::TempFolder& drive) {
    const std::filesystem::path program_folder = platform::HostProgramFile().parent_path();
    const std::string drives = fmt::format("C={};P={}", drive.Path().string(), program_folder.string());
    return platform::FileSystem(platform::DriveMap::Parse(drives), program_folder);
}

}  // namespace

void Require(bool holds, std::string_view rule, std::string_view evidence) {
    if (holds) return;
    fmt::print(stderr, "BROKEN RULE: {}\n{}\n", rule, cp932::ToUtf8(evidence));
    std::abort();
}

std::string ExampleOf(Series series) {
    const std::filesystem::path examples = ZELVOR_SOURCE_DIR "/examples";
    const auto name = series == Series::CsCj     ? "lifter_cj1m.cxt"
                      : series == Series::C200HS ? "mixer_c200hx.cxt"
                                                 : "conveyor_c1000h.cxt";
    return platform::ReadHostFile(examples / name).bytes;
}

// Without the key this is an empty view at the end of `source`, so WithModel then appends the
// model there.
std::string_view ModelOf(std::string_view source) {
    constexpr std::string_view kKey = "DEV:";
    const std::size_t key = source.find(kKey);
    source.remove_prefix(key == std::string_view::npos ? source.size() : key + kKey.size());
    return source.substr(0, source.find(';'));
}

std::string WithModel(std::string source, std::string_view model) {
    // The view points into `source`, so its offset is taken before the replacement moves any
    // bytes.
    const std::string_view earlier = ModelOf(source);
    return source.replace(earlier.data() - source.data(), earlier.size(), model);
}

Trial::Trial(std::size_t target_choice)
    : drive(Shared<test::TempFolder>()), texts(Shared<Texts>()), files(FilesOn(drive)) {
    std::ignore = global.SetTargetCpu(kTargetModels[target_choice % kTargetModels.size()].name);
}

bool Trial::Read(std::string_view source) {
    user.chosen_files = {InputFile(source)};
    workflow.OnBrowse();
    Require(!user.messages.empty() || !user.reading_status.empty(), "the user learns how the reading ended");
    return workflow.State().can_convert;
}

void Trial::Save() {
    // Drops what the reading reported, so that the loop below judges the messages of saving alone,
    // those of SaveStatus included.
    user.messages.clear();
    user.answers = {true};
    user.project_targets = {{"C:\\", "project"}};
    user.csv_targets = {{"C:\\", "csv"}};
    Require((workflow.SaveProject() == Saved::Project) == workflow.State().can_save_project,
            "a program that fits is saved");
    std::ignore = SaveStatus();
    for (const Message& message : user.messages) {
        Require(message.icon == MessageIcon::Information, "saving shows no error", message.text);
    }
}

std::string Trial::SaveStatus() {
    // The drive is shared, so without this a save that writes nothing would give back an earlier
    // list.
    drive.Write("status.log", "");
    user.chosen_files = {"C:\\status.log"};
    workflow.OnSaveStatus();
    return drive.Read("status.log");
}

void Trial::LoadStatus(std::string_view bytes) {
    user.chosen_files = {InputFile(bytes)};
    workflow.OnLoadStatus();
}

// Each call overwrites the same file, so the path stands for the latest bytes only.
std::string Trial::InputFile(std::string_view bytes) const {
    drive.Write("input.dat", bytes);
    return "C:\\input.dat";
}

}  // namespace zelvor::fuzz

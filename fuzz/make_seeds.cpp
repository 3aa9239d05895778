// make_seeds FOLDER
//
// Writes the fuzzers' first inputs into FOLDER/source, FOLDER/parameters and FOLDER/status: each example as one for
// each kind of model, with the parameters that reading it gives and the status list of its conversion.
#include <fmt/format.h>

#include "fuzz/trial.h"

namespace zelvor::fuzz {
namespace {

void WriteSeeds(const std::filesystem::path& folder, std::string_view model) {
    const auto write = [&](std::string_view kind, std::string_view bytes) {
        std::filesystem::create_directories(folder / kind);
        Require(platform::WriteHostFile(folder / kind / model, bytes) == platform::FileError::None, "a seed is saved");
    };
    Trial trial;
    trial.global.SetSourceModel(model);
    const std::string source = WithModel(ExampleOf(trial.global.GetSourceSeries()), model);
    Require(trial.Read(source), "an example is read", model);
    trial.workflow.OnConvert();
    write("source", source);
    write("parameters", trial.global.Params.ToImage());
    write("status", trial.SaveStatus());
}

}  // namespace
}  // namespace zelvor::fuzz

int main(int argc, char** argv) {
    zelvor::platform::LetOversizedWritesFail();
    if (argc != 2) {
        fmt::print(stderr, "usage: make_seeds FOLDER\n");
        return 2;
    }
    for (auto model : {"C1000H", "C200H", "C200HS", "C200HX", "CJ1M", "CS1G"}) {
        zelvor::fuzz::WriteSeeds(argv[1], model);
    }
}

// A parameter file through loading, converting an example of its model, and saving.
#include "fuzz/meaning.h"
#include "workflow/parameters/parameter_file.h"

namespace zelvor::fuzz {

// The file begins with the model's name. The last byte of that field is padding, and here chooses the target CPU.
constexpr std::size_t kTargetByte = 15;

void Try(std::string_view image) {
    Trial trial(image.size() > kTargetByte ? static_cast<uint8_t>(image[kTargetByte]) : 0);
    CGlobalData& global = trial.global;
    const std::string_view model = image.substr(0, image.find('\0'));
    global.SetSourceModel(model);
    const bool is_loadable = ConversionParameters::FromImage(image) && global.GetModelIndex() != 0;
    const bool has_source = is_loadable && trial.Read(WithModel(ExampleOf(global.GetSourceSeries()), model));

    const ConversionParameters earlier = global.Params;
    if (LoadParameterFile(trial.files, trial.InputFile(image), global, trial.texts)) {
        return Require(global.Params == earlier, "a refused file changes nothing");
    }
    if (!has_source) return;
    Require(ConversionParameters::FromImage(global.Params.ToImage()) == global.Params, "parameters load as saved");

    trial.workflow.OnConvert();
    CheckConversion(trial);
    trial.Save();
    CheckSavedFiles(trial);
}

}  // namespace zelvor::fuzz

// A .cxt file through reading, converting and saving.
#include <string>

#include "fuzz/meaning.h"
#include "fuzz/source_settings.h"

namespace zelvor::fuzz {

// Annunciators that every CPU has. No source area becomes one, and a source that names one with FAL hardly ever names
// the other: where the first has more instructions than the errors explain, the second tells.
constexpr DeviceSetting kErrorSubstitute{Device::F, 1001};
constexpr DeviceSetting kOtherErrorSubstitute{Device::F, 1013};

void Try(std::string_view source) {
    const SourceSettings settings(source);
    Trial trial(settings.target_choice);
    if (!trial.Read(source)) return;
    CheckRungs(trial, source);

    settings.ApplyTo(trial.global.Params);
    const auto convert_with = [&trial](const DeviceSetting& error_substitute) {
        trial.global.Params.error_substitute = error_substitute;
        trial.workflow.OnConvert();
        return error_substitute.Text();
    };
    std::string error_substitute = convert_with(kErrorSubstitute);
    if (!PlaceholdersHaveTheirErrors(trial, error_substitute)) error_substitute = convert_with(kOtherErrorSubstitute);
    CheckConversion(trial, error_substitute);
    if (!settings.saves) return;
    trial.Save();
    CheckSavedFiles(trial);
}

}  // namespace zelvor::fuzz

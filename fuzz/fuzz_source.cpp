// A .cxt file through reading, converting and saving.
#include "fuzz/meaning.h"
#include "fuzz/source_settings.h"

namespace zelvor::fuzz {

// Beyond the relays of every CPU, so that nothing but a placeholder can name it.
constexpr DeviceSetting kErrorSubstitute{Device::M, 30'000};

void Try(std::string_view source) {
    const SourceSettings settings(source);
    Trial trial(settings.target_choice);
    if (!trial.Read(source)) return;

    settings.ApplyTo(trial.global.Params);
    trial.global.Params.error_substitute = kErrorSubstitute;
    trial.workflow.OnConvert();
    CheckConversion(trial, kErrorSubstitute.Text());
    if (!settings.saves) return;
    trial.Save();
    CheckSavedFiles(trial);
}

}  // namespace zelvor::fuzz

#include "workflow/parameters/parameter_file.h"

#include "engine/diagnostics.h"
#include "workflow/parameters/substitute_devices.h"

namespace zelvor {

std::optional<Message> LoadParameterFile(const platform::FileSystem& files, std::string_view path, CGlobalData& global,
                                         const Texts& texts) {
    // One byte more is enough to tell a file that is too long.
    const platform::FileContent file = files.ReadFile(path, ConversionParameters::kImageSize + 1);
    if (file.error != platform::FileError::None) {
        return Message{.text = GetFileErrorText(file.error, texts), .icon = MessageIcon::None};
    }
    auto params = ConversionParameters::FromImage(file.bytes);
    if (!params) return Message{texts[TextId::InvalidParamFile]};
    if (params->model_name != global.SourceModel()) return Message{texts[TextId::ParamFileOfOtherModel]};
    // As many MC contacts are needed as the program read has IL instructions, whichever program the file was made for.
    params->mc_contact_count = global.Params.mc_contact_count;
    // A file made by hand, or for another target, is held to the fields' own rules.
    if (const auto refusals = SubstituteEditor(*params, global, texts).Check(); !refusals.empty()) {
        return Message{fmt::format("{}\n{}", texts[TextId::InvalidParamFile], SubstituteEditor::Lines(refusals))};
    }
    global.Params = *params;
    return std::nullopt;
}

std::optional<Message> SaveParameterFile(const platform::FileSystem& files, std::string_view path,
                                         const CGlobalData& global, const Texts& texts) {
    const platform::FileError error = files.WriteFile(path, global.Params.ToImage());
    if (error == platform::FileError::None) return std::nullopt;
    return Message{FileFailureText(GetFileErrorText(error, texts), path, TextId::ParamsNotSaved, texts)};
}

}  // namespace zelvor

#include "workflow/parameters/parameter_file.h"

#include "engine/diagnostics.h"
#include "platform/cp932.h"
#include "platform/path.h"

namespace zelvor {

std::optional<std::string> LoadParameterImage(std::string_view image, CGlobalData& global, const Texts& texts) {
    const auto params = ConversionParameters::FromImage(image);
    if (!params) return texts[TextId::InvalidParamFile];
    if (params->model_name != global.SourceModel()) return texts[TextId::ParamFileOfOtherModel];
    global.Params = *params;
    return std::nullopt;
}

std::optional<std::string> LoadParameterFile(const platform::FileSystem& files, std::string_view path,
                                             CGlobalData& global, const Texts& texts) {
    // One byte more is enough to tell a file that is too long.
    const platform::FileContent file = files.ReadFile(path, ConversionParameters::kImageSize + 1);
    if (file.error != platform::FileError::None) return GetFileErrorText(file.error, texts);
    return LoadParameterImage(file.bytes, global, texts);
}

std::optional<std::string> SaveParameterFile(const platform::FileSystem& files, std::string_view path,
                                             const CGlobalData& global, const Texts& texts) {
    const platform::FileError error = files.WriteFile(path, global.Params.ToImage());
    if (error == platform::FileError::None) return std::nullopt;
    return fmt::format("{}\n{}", GetFileErrorText(error, texts), path);
}

std::string DefaultParameterFileName(std::string_view source_path) {
    constexpr std::size_t kMaxStem = 255;
    const std::string_view name = platform::FileName(source_path);
    return std::string(cp932::Cut(name.substr(0, cp932::FindLast(name, '.')), kMaxStem)) + ".omp";
}

}  // namespace zelvor

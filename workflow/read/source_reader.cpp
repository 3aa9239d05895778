#include "workflow/read/source_reader.h"

#include "platform/cp932.h"
#include "workflow/read/program_reader.h"
#include "workflow/read/variable_reader.h"

namespace zelvor {
namespace {

bool Refuse(Context& context, TextId reason) {
    context.reading_status.Add(context.texts[reason]);
    return false;
}

// Config:="[DEV]DEV:CJ1M;CPU:CPU11;";  ->  CJ1M
// Six bytes tell the models apart: a C200HX-Z converts as a C200HX.
std::string_view ModelName(std::string_view config) {
    constexpr std::string_view kKey = "DEV:";
    constexpr std::size_t kMaxName = 6;
    const std::size_t key = config.find(kKey);
    if (key == std::string_view::npos) return {};
    config.remove_prefix(key + kKey.size());
    return cp932::Cut(TakeField(config, ';'), kMaxName);
}

bool CanConvert(Context& context, const CCXProjectList& file) {
    if (context.global.GetModelIndex() == 0) return Refuse(context, TextId::UnsupportedModel);
    // This key is written only for a program that did not compile.
    if (file.FindKey2("Sections:=", "TotEl:=")) {
        context.ShowError(TextId::SourceHasErrors);
        return false;
    }
    return !file.Damage() || RefuseDamaged(context, file.Damage());
}

}  // namespace

bool RefuseDamaged(Context& context, const std::optional<SourceDamage>& damage) {
    Refuse(context, TextId::InvalidSourceFile);
    if (damage) context.reading_status.Add(damage->Text(context.texts));
    return false;
}

bool LoadSourceFile(Context& context, std::string_view path, CCXProjectList& file) {
    auto [error, text] = context.files.ReadFile(path);
    if (!context.Succeeded(error)) return false;
    return file.SplitLines(std::move(text)) || RefuseDamaged(context, file.Damage());
}

std::optional<std::string_view> ReadSourceModel(Context& context, const CCXProjectList& file) {
    const auto config = file.FindKey2("PLC:=", "Config:=");
    if (!config) {
        RefuseDamaged(context, file.Damage());
        return std::nullopt;
    }
    const std::string_view name = ModelName(file.Lines()[*config]);
    context.global.SetSourceModel(name);
    context.global.Params.model_name = name;
    return name;
}

std::optional<IoTableStatus> ReadSourceProject(Context& context, SourceProject& source) {
    if (!CanConvert(context, source.file)) return std::nullopt;
    ProgressWindow progress(context.user, context.texts[TextId::ReadingCaption]);
    context.global.Params = context.global.DefaultParams();

    const IoTableStatus io_status = ReadIOTable(context, source.file);
    if (!ReadGlobalVariables(context, source) || !ReadLocalVariables(context, source)) return std::nullopt;
    if (!ReadProgram(context, source, progress)) return std::nullopt;
    CountJumpsAndInterlocks(context, source.program);
    return io_status;
}

}  // namespace zelvor

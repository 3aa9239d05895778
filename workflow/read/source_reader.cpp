#include "workflow/read/source_reader.h"

#include <algorithm>
#include <cctype>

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

bool IsNumber(std::string_view text, int (*is_digit)(int)) {
    return !text.empty() &&
           std::ranges::all_of(text, [is_digit](char c) { return is_digit(static_cast<unsigned char>(c)); });
}

// Timers and counters have a flag behind each value. Areas that we do not know may have one or not.
enum class Flag { Required, None, Either };

// "91:1000", "1-2:0" or, with a flag, "5-7:1f4/1".
bool IsMemoryEntry(std::string_view entry, Flag flag) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view words = entry.substr(0, colon), value = entry.substr(colon + 1);
    const std::size_t dash = words.find('-'), slash = value.find('/');
    if (!IsNumber(words.substr(0, dash), isdigit)) return false;
    if (dash != std::string_view::npos && !IsNumber(words.substr(dash + 1), isdigit)) return false;
    if (flag != Flag::Either && (flag == Flag::Required) != (slash != std::string_view::npos)) return false;
    return IsNumber(value.substr(0, slash), isxdigit) &&
           (slash == std::string_view::npos || IsNumber(value.substr(slash + 1), isxdigit));
}

// An area and its entries, a comma after each but maybe the last:  D=0:2,1-2:0,91:1000
bool IsMemoryLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (line.empty()) return true;
    const std::string_view area = line.substr(0, std::min(equals, line.size()));
    if (equals == std::string_view::npos || !IsNumber(area.substr(0, 1), isalpha) || !IsNumber(area, isalnum)) {
        return false;
    }
    const Flag flag = IsOneOf(area, "T", "C", "TC")    ? Flag::Required
                      : IsOneOf(area, "D", "DM", "E0") ? Flag::None
                                                       : Flag::Either;
    std::string_view entries = line.substr(equals + 1);
    if (entries.ends_with(',')) entries.remove_suffix(1);
    while (!entries.empty()) {
        if (!IsMemoryEntry(TakeField(entries, ','), flag)) return false;
    }
    return true;
}

// The I/O table and the memory data stand as hexadecimal text, 32 bytes a line. Where a line is lost or added, the
// table has no header or the memory's lines break.
std::optional<SourceDamage> FindDataDamage(const CCXProjectList& file) {
    constexpr std::size_t kBytesPerLine = 32, kFirstLine = 2;  // behind the key and the delimiter
    const auto table = file.IoTableData(), memory = file.MemoryData();
    for (const auto data : {table, memory}) {
        const auto line = data ? file.BadDataLine(*data) : std::nullopt;
        if (line) return SourceDamage{TextId::DamageBadData, *line};
    }
    const std::string units = table ? file.DataBytes(*table) : "";
    if (!units.empty() && !HasIoTableHeader(units)) return SourceDamage{TextId::DamageBadIoTable, *table + kFirstLine};
    const std::string values = memory ? file.DataBytes(*memory) : "";
    for (std::size_t start = 0; start < values.size();) {
        const std::size_t end = std::min(values.find('\n', start), values.size());
        if (!IsMemoryLine(std::string_view(values).substr(start, end - start))) {
            return SourceDamage{TextId::DamageBadMemoryLine, *memory + kFirstLine + start / kBytesPerLine};
        }
        start = end + 1;
    }
    return std::nullopt;
}

bool CanConvert(Context& context, const CCXProjectList& file) {
    if (context.global.GetModelIndex() == 0) return Refuse(context, TextId::UnsupportedModel);
    // This key is written only for a program that did not compile.
    if (file.FindKey2("Sections:=", "TotEl:=")) {
        context.ShowError(TextId::SourceHasErrors);
        return false;
    }
    if (file.Damage()) return RefuseDamaged(context, file.Damage());
    const auto damage = FindDataDamage(file);
    return !damage || RefuseDamaged(context, damage);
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

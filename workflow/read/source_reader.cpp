#include "workflow/read/source_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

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

// Words and values have 16 bits, the words in decimal, the values in hexadecimal.
std::optional<uint16_t> Read16(std::string_view text, int base) {
    uint16_t number = 0;
    if (!IsNumber(text, base == 10 ? isdigit : isxdigit)) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() ? std::optional(number) : std::nullopt;
}

// Timers and counters have a flag behind each value. Areas that we do not know may have one or not.
enum class Flag { Required, None, Either };

struct Words {
    uint16_t first;
    uint16_t last;
};

// "91:1000", "1-2:0" or, with a flag, "5-7:1f4/1".
std::optional<Words> ReadMemoryEntry(std::string_view entry, Flag flag) {
    const std::size_t colon = entry.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view words = entry.substr(0, colon), value = entry.substr(colon + 1);
    const bool has_flag = value.find('/') != std::string_view::npos;
    if (flag != Flag::Either && (flag == Flag::Required) != has_flag) return std::nullopt;
    if (!Read16(TakeField(value, '/'), 16) || (has_flag && !IsNumber(value, isxdigit))) return std::nullopt;
    const bool is_range = words.find('-') != std::string_view::npos;
    const auto first = Read16(TakeField(words, '-'), 10);
    const auto last = is_range ? Read16(words, 10) : first;
    if (!first || !last) return std::nullopt;
    return Words{*first, *last};
}

struct MemoryLineDamage {
    TextId reason;
    std::size_t at;  // in the line
    int64_t first = 0;
    int64_t second = 0;
};

// An area and its entries, a comma after each but maybe the last:  D=0:2,1-2:0,91:1000
// Exports write each word once, in the order of the words.
std::optional<MemoryLineDamage> FindMemoryLineDamage(std::string_view line) {
    if (line.empty()) return std::nullopt;
    const std::size_t equals = line.find('=');
    const std::string_view area = line.substr(0, std::min(equals, line.size()));
    if (equals == std::string_view::npos || !IsNumber(area.substr(0, 1), isalpha) || !IsNumber(area, isalnum)) {
        return MemoryLineDamage{TextId::DamageBadMemoryLine, 0};
    }
    const Flag flag = IsOneOf(area, "T", "C", "TC")    ? Flag::Required
                      : IsOneOf(area, "D", "DM", "E0") ? Flag::None
                                                       : Flag::Either;
    std::string_view entries = line.substr(equals + 1);
    if (entries.ends_with(',')) entries.remove_suffix(1);
    for (int32_t before = -1; !entries.empty();) {
        const std::size_t at = entries.data() - line.data();
        const auto words = ReadMemoryEntry(TakeField(entries, ','), flag);
        if (!words) return MemoryLineDamage{TextId::DamageBadMemoryLine, at};
        if (words->first <= before) return MemoryLineDamage{TextId::DamageMemoryOrder, at, before, words->first};
        if (words->last < words->first) {
            return MemoryLineDamage{TextId::DamageMemoryOrder, at, words->first, words->last};
        }
        before = words->last;
    }
    return std::nullopt;
}

// The I/O table and the memory data stand as hexadecimal text, 32 bytes a line. Where a line is lost or added, the
// table has no header or not the length of its layout, and the memory's lines break, or their words fall out of
// order, or the last ends in its list.
std::optional<SourceDamage> FindDataDamage(const CCXProjectList& file, Group group) {
    constexpr std::size_t kBytesPerLine = 32, kFirstLine = 2;  // behind the key and the delimiter
    const auto table = file.IoTableData(), memory = file.MemoryData();
    for (const auto data : {table, memory}) {
        const auto line = data ? file.BadDataLine(*data) : std::nullopt;
        if (line) return SourceDamage{TextId::DamageBadData, *line};
    }
    const std::string units = table ? file.DataBytes(*table) : "";
    if (!units.empty()) {
        if (!HasIoTableHeader(units)) return SourceDamage{TextId::DamageBadIoTable, *table + kFirstLine};
        if (!IsIoTableLayout(units, group)) {
            const std::size_t last = *table + kFirstLine + (units.size() - 1) / kBytesPerLine;
            return SourceDamage{TextId::DamageIoTableLayout, last, static_cast<int64_t>(IoTableBodySize(units))};
        }
    }
    const std::string values = memory ? file.DataBytes(*memory) : "";
    const auto line_of = [&](std::size_t offset) { return *memory + kFirstLine + offset / kBytesPerLine; };
    for (std::size_t start = 0; start < values.size();) {
        const std::size_t end = std::min(values.find('\n', start), values.size());
        if (const auto damage = FindMemoryLineDamage(std::string_view(values).substr(start, end - start))) {
            return SourceDamage{damage->reason, line_of(start + damage->at), damage->first, damage->second};
        }
        start = end + 1;
    }
    if (values.ends_with(',')) return SourceDamage{TextId::DamageMemoryCut, line_of(values.size() - 1)};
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
    const auto damage = FindDataDamage(file, context.global.GetSourceGroup());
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
    CountJumpsAndInterlocks(context, source);
    source.memory = source.file.MemoryBytes();
    source.file.ReleaseIndex();
    return io_status;
}

}  // namespace zelvor

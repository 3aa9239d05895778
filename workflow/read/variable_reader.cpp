//     VariableList:=
//     BEGIN_LIST_$#[2]
//      Start,0.00,BOOL,,start button;
//      ,0.01,BOOL,,"stop, normally closed";
//      ,0.02,BOOL,,
//     $?St$Bk?_#[3]
//     selector at "HI"$?St$Bk?_#[3];
//     END_LIST_$#[2];
//     VariableCount:=3;
#include "workflow/read/variable_reader.h"

#include <algorithm>

#include "platform/path.h"

namespace zelvor {
namespace {

enum class Table { Read, Missing, Damaged };

// Takes the text up to the next comma, and that comma, off `line`.
std::string_view TakeField(std::string_view& line) {
    const std::string_view field = line.substr(0, line.find(','));
    line.remove_prefix(std::min(field.size() + 1, line.size()));
    return field;
}

VariableRecord TakeVariable(std::string_view& line) { return {TakeField(line), TakeField(line), TakeField(line)}; }

std::string_view Unquoted(std::string_view text) {
    const bool is_wrapped = text.size() >= 2 && text.starts_with('"') && text.ends_with('"');
    return is_wrapped ? text.substr(1, text.size() - 2) : text;
}

// Reads the variable at line `index`, and moves that behind it.
std::optional<VariableRecord> ReadVariable(const CCXProjectList& file, std::size_t& index, int unused_fields) {
    constexpr int kUsedFields = 3;
    std::string_view line = index < file.Lines().size() ? TrimLeft(file.Lines()[index]) : "";
    if (std::ranges::count(line, ',') < kUsedFields + unused_fields) return std::nullopt;
    VariableRecord record = TakeVariable(line);
    for (int field = 0; field < unused_fields; ++field) TakeField(line);

    if (line.size() > 1 || line == ";") {
        record.comment = Unquoted(line.substr(0, line.size() - 1));
        ++index;
        return record;
    }
    const auto text = file.HereTextAfter(index);
    if (!text) return std::nullopt;
    const auto first = std::ranges::find_if_not(text->lines, &std::string_view::empty);
    record.comment = first != text->lines.end() ? *first : text->last;
    index = text->next;
    return record;
}

Table ReadVariables(Context& context, const CCXProjectList& file, CCXProjectList::Range range, std::string_view key,
                    CVariableList& variables) {
    const auto count_line = file.FindKeyIn(range, {key, "VariableCount:="});
    const auto list_line = file.FindKeyIn(range, {key, "VariableList:="});
    if (!count_line || !list_line) return Table::Missing;

    const int unused_fields = IsOneOf(context.global.SourceModel(), "CJ2H", "CJ2M") ? 3 : 1;
    std::size_t index = *list_line + 2;
    int left = file.Number(*count_line);
    for (; left > 0; --left) {
        const auto record = ReadVariable(file, index, unused_fields);
        if (!record) break;
        variables.Add(*record);
    }
    if (left == 0) return Table::Read;
    context.reading_status.Add(context.texts[TextId::InvalidSourceFile]);
    return Table::Damaged;
}

std::string_view SystemTableName(const CGlobalData& global) {
    if (global.IsCsCj()) return "GlovalVarCJCS.csv";
    if (global.GetSourceSeries() == Series::C) return "GlovalVar.csv";
    return global.SourceModel() == "C200HS" ? "GlovalVarC200HS.csv" : "GlovalVarC200HX.csv";
}

// P_On,CF113,BOOL,comment
bool ReadSystemVariables(Context& context, SourceProject& source) {
    auto [error, text] =
        context.files.ReadFile(platform::JoinPath(context.files.ProgramFolder(), SystemTableName(context.global)));
    if (error != platform::FileError::None) {
        context.ShowInstalledFileError(error);
        context.reading_status.Add(context.texts[TextId::SystemFileDamaged]);
        return false;
    }
    source.system_table = std::move(text);
    for (std::string_view rest = source.system_table; !rest.empty();) {
        std::string_view line = TakeLine(rest);
        if (line.empty()) continue;
        VariableRecord record = TakeVariable(line);
        record.comment = TakeField(line);
        source.global_variables.Add(record);
    }
    return true;
}

void ReportCount(Context& context, TextId text, const CVariableList& variables) {
    context.reading_status.Add(context.texts.Format(text, variables.Records().size()));
}

}  // namespace

bool ReadGlobalVariables(Context& context, SourceProject& source) {
    const Table table = ReadVariables(context, source.file, {}, "GlobalVariables:=", source.global_variables);
    if (table == Table::Missing) context.reading_status.Add(context.texts[TextId::NoGlobalVariables]);
    if (table != Table::Read) return table == Table::Missing;
    if (!ReadSystemVariables(context, source)) return false;
    ReportCount(context, TextId::GlobalVariablesRead, source.global_variables);
    return true;
}

bool ReadLocalVariables(Context& context, SourceProject& source) {
    // The second program's variables mean nothing in the first.
    const CCXProjectList::Range range{0, source.file.FindSecondProgram().value_or(std::string::npos)};
    const Table table = ReadVariables(context, source.file, range, "LocalVariables:=", source.local_variables);
    if (table == Table::Missing) context.reading_status.Add(context.texts[TextId::NoLocalVariables]);
    if (table == Table::Read) ReportCount(context, TextId::LocalVariablesRead, source.local_variables);
    return table != Table::Damaged;
}

}  // namespace zelvor

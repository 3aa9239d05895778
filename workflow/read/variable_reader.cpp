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

#include <fmt/format.h>

#include <algorithm>

#include "platform/path.h"
#include "workflow/read/source_reader.h"

namespace zelvor {
namespace {

// `Missing` is no failure: both public functions note it in the reading status and go on.
// `Damaged` has already been reported through `RefuseDamaged`, so they only have to pass the
// failure on.
enum class Table { Read, Missing, Damaged };

// The fields of a braced list are evaluated from left to right, so the three calls cut the line in
// its own order. With parentheses around them that order would not be guaranteed. `line` is left
// at the fourth field.
VariableRecord TakeVariable(std::string_view& line) {
    return {TakeField(line, ','), TakeField(line, ','), TakeField(line, ',')};
}

// The length check keeps a lone quote, which both starts and ends its text, from being cut twice.
// Quotes inside the text stay as they are.
std::string_view Unquoted(std::string_view text) {
    const bool is_wrapped = text.size() >= 2 && text.starts_with('"') && text.ends_with('"');
    return is_wrapped ? text.substr(1, text.size() - 2) : text;
}

// Reads the variable at line `index`, and moves that behind it. Where the line has them, `more_fields` are passed over.
std::optional<VariableRecord> ReadVariable(const CCXProjectList& file, std::size_t& index, int more_fields) {
    constexpr int kFieldsBeforeComment = 4;  // at least
    // An index behind the last line gives an empty line, which has no commas and is therefore
    // refused below.
    std::string_view line = index < file.Lines().size() ? file.Unindented(index) : "";
    // Commas inside the comment count too, so there is a lower bound but no upper one: "stop,
    // normally closed" gives its line five.
    const auto commas = std::ranges::count(line, ',');
    if (commas < kFieldsBeforeComment) return std::nullopt;
    VariableRecord record = TakeVariable(line);
    TakeField(line, ',');
    // With two more fields, a line needs at least six commas for them to be passed over. In a line
    // with four or five, all that follows the fourth comma is the comment.
    if (commas >= kFieldsBeforeComment + more_fields) {
        for (int field = 0; field < more_fields; ++field) TakeField(line, ',');
    }

    // What is left is the comment and its closing semicolon, and a lone ";" is an empty comment.
    // When nothing is left, the comment is a here-text that starts in the next line.
    if (line.size() > 1 || line == ";") {
        record.comment = Unquoted(line.substr(0, line.size() - 1));
        ++index;
        return record;
    }
    const auto text = file.HereTextAfter(index);
    if (!text) return std::nullopt;
    record.comment = text->FirstLine();
    // A here-text takes several lines, so the next variable is the one behind its closing
    // delimiter, not the next line.
    index = text->next;
    return record;
}

// Each variable of the list must have its place in the count. A list stands between its opening and the end that this
// names, "END_LIST_$#[2]" here; without an opening, the count alone tells where it ends.
std::optional<SourceDamage> ReadList(const CCXProjectList& file, std::size_t list_line,
                                     CCXProjectList::Found count_line, int more_fields, CVariableList& variables) {
    constexpr std::string_view kOpening = "BEGIN";
    const auto lines = file.Lines();
    const int count = count_line ? file.Number(*count_line) : 0;
    // The list's key is followed by its opening, and that by the first variable. `first` may equal
    // the number of lines, which still leaves an opening to look at but no variable.
    const std::size_t first = list_line + 2;
    const std::string_view opening = first <= lines.size() ? Trim(lines[first - 1]) : "";
    const std::string end = opening.starts_with(kOpening) ? fmt::format("END{}", opening.substr(kOpening.size())) : "";
    int found = 0;
    // `ReadVariable` moves `index`. `found` grows only after a record was added, not on the break,
    // so it is the number of variables read.
    for (std::size_t index = first; index < lines.size(); ++found) {
        if (end.empty() ? found == count : file.Unindented(index).starts_with(end)) break;
        const std::size_t line = index;
        const auto record = ReadVariable(file, index, more_fields);
        if (!record) return SourceDamage{TextId::DamageBadVariable, line};
        variables.Add(*record);
    }
    // This must come before the comparison: a missing count was taken as 0, and the last return
    // reads `*count_line`.
    if (!count_line) return SourceDamage{TextId::DamageCountMissing, first};
    if (found == count) return std::nullopt;
    return SourceDamage{TextId::DamageCountDisagrees, *count_line, count, found};
}

// `key_line` opens the table, which ends at line `limit` at the latest. A table holds its list and its count, or
// neither when it is empty.
Table ReadVariables(Context& context, const CCXProjectList& file, CCXProjectList::Found key_line, std::size_t limit,
                    CVariableList& variables) {
    constexpr std::string_view kCount = "VariableCount:=", kList = "VariableList:=";
    if (!key_line) return Table::Missing;
    // A key without a BEGIN gets the rest of its surrounding block, and `limit` then keeps the
    // search out of what follows the table.
    const CCXProjectList::Range block = file.BlockOf(*key_line, limit);
    const auto count_line = file.FindOuterKey(block, kCount);
    const auto list_line = file.FindOuterKey(block, kList);

    // Relies on the source model, so `ReadSourceModel` must have run before.
    const int more_fields = IsOneOf(context.global.SourceModel(), "CJ2H", "CJ2M") ? 2 : 0;
    std::optional<SourceDamage> damage;
    if (list_line) {
        damage = ReadList(file, *list_line, count_line, more_fields, variables);
    } else if (count_line && file.Number(*count_line) != 0) {
        damage = SourceDamage{TextId::DamageCountDisagrees, *count_line, file.Number(*count_line), 0};
    }
    if (!damage) return Table::Read;
    RefuseDamaged(context, damage);
    return Table::Damaged;
}

// The order matters: the last line serves every model that the tests above it leave over.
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
    // Moved before any view of it is taken, so that the lines and fields cut below point into the
    // project's text and not into a local that ends here.
    source.system_table = std::move(text);
    for (std::string_view rest = source.system_table; !rest.empty();) {
        std::string_view line = TakeLine(rest);
        if (line.empty()) continue;
        VariableRecord record = TakeVariable(line);
        record.comment = TakeField(line, ',');
        source.global_variables.Add(record);
    }
    return true;
}

void ReportCount(Context& context, TextId text, const CVariableList& variables) {
    context.reading_status.Add(context.texts.Format(text, variables.Records().size()));
}

}  // namespace

bool ReadGlobalVariables(Context& context, SourceProject& source) {
    const CCXProjectList& file = source.file;
    const auto key_line = file.FindOuterKey(file.Controller(), "GlobalVariables:=");
    const Table table = ReadVariables(context, file, key_line, file.Controller().end, source.global_variables);
    if (table == Table::Missing) context.reading_status.Add(context.texts[TextId::NoGlobalVariables]);
    // Without a table of its own, the project gets no system variables either, and reading still
    // goes on.
    if (table != Table::Read) return table == Table::Missing;
    if (!ReadSystemVariables(context, source)) return false;
    // Comes after the system variables were added, so the reported number includes them.
    ReportCount(context, TextId::GlobalVariablesRead, source.global_variables);
    return true;
}

bool ReadLocalVariables(Context& context, SourceProject& source) {
    const CCXProjectList& file = source.file;
    const auto key_line = file.FindProgramKey("LocalVariables:=");
    const Table table = ReadVariables(context, file, key_line, file.FirstProgramLimit(), source.local_variables);
    if (table == Table::Missing) context.reading_status.Add(context.texts[TextId::NoLocalVariables]);
    if (table == Table::Read) ReportCount(context, TextId::LocalVariablesRead, source.local_variables);
    return table != Table::Damaged;
}

}  // namespace zelvor

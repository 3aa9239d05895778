/*
 * Walks a variable list once and builds two results from it: comments in the project's tables and
 * tab-separated rows of CSV text. A row is written only when the tables take the comment, so the
 * two stay in step. The global and local exports share this path and differ in the list, the
 * comment set and the field they fill; both carry on the caller's warning count.
 */
#include "workflow/export/comments.h"

#include "converters/csv/csv_rows.h"
#include "engine/address_translation.h"

namespace zelvor {
namespace {

void WriteCommentRow(std::string_view device, std::string_view comment, std::string& rows) {
    rows.append("\"").append(device).append("\"\t\"");
    CsvQuoteCopy(comment, rows);
    rows.append("\"").append(kCrLf);
}

std::string ExportComments(Context& context, const CVariableList& variables, CommentSet set, CTarnProj& tables,
                           int& warnings) {
    const AddressTranslator translator(context.global, context.engine.Channels());
    std::string rows;
    for (const VariableRecord& variable : variables.Records()) {
        if (variable.IsNumber()) continue;  // its value would read as a channel
        const auto& [name, address, data_type, comment] = variable;
        const bool is_bit = variable.IsBit();
        const auto target = is_bit ? translator.ConvertCommentBit(address) : translator.ConvertCommentChannel(address);
        // An address without a target device drops out here with no warning.
        if (!target) continue;

        const Device device = DeviceOf(target->code);
        const std::string device_text = CsvDeviceText({.device = device, .number = target->number, .padded = true});
        // Only words are tested for a comment that is already there; a bit goes straight to
        // SetComment, whose answer decides on the row.
        if (!is_bit && tables.HasComment(set, device, target->number)) {
            // Counted before the text is made, since the warning line carries its own number.
            ++warnings;
            context.conversion_status.AddCut(address, [&](std::string_view shown) {
                return context.texts.Format(TextId::WarnDuplicateComment, warnings, kDuplicateCommentWarning, shown,
                                            device_text);
            });
        } else if (tables.SetComment(set, device, target->number, comment, name)) {
            WriteCommentRow(device_text, comment, rows);
        }
    }
    return rows;
}

}  // namespace

void ExportGlobalComments(Context& context, const SourceProject& source, ConvertedProgram& program, int& warnings) {
    program.global_comment_csv =
        ExportComments(context, source.global_variables, CommentSet::Global, program.tables, warnings);
}

void ExportLocalComments(Context& context, const SourceProject& source, ConvertedProgram& program, int& warnings) {
    program.local_comment_csv =
        ExportComments(context, source.local_variables, CommentSet::Local, program.tables, warnings);
}

}  // namespace zelvor

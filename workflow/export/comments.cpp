#include "workflow/export/comments.h"

#include "converters/csv/csv_rows.h"
#include "engine/address_translation.h"

namespace zelvor {
namespace {

constexpr int kDuplicateCommentWarning = 1025;

std::string ExportComments(Context& context, const CVariableList& variables, CommentSet set, CTarnProj& tables,
                           int& warnings) {
    const AddressTranslator translator(context.global, context.engine.Channels());
    std::string rows;
    for (const auto& [name, address, data_type, comment] : variables.Records()) {
        if (data_type == "NUMBER") continue;  // its "address" is a value, and would read as a channel
        const bool is_bit = data_type == "BOOL";
        const auto target = is_bit ? translator.ConvertCommentBit(address) : translator.ConvertCommentChannel(address);
        if (!target) continue;

        const Device device = DeviceOf(target->code);
        std::string device_text;
        CsvAppendDevice({.device = device, .number = target->number, .padded = true}, device_text);
        if (!is_bit && tables.HasComment(set, device, target->number)) {
            context.conversion_status.Add(context.texts.Format(TextId::WarnDuplicateComment, ++warnings,
                                                               kDuplicateCommentWarning, address, device_text));
        } else if (tables.SetComment(set, device, target->number, comment, name)) {
            rows.append("\"").append(device_text).append("\"\t\"");
            CsvQuoteCopy(comment, rows);
            rows.append("\"\r\n");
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

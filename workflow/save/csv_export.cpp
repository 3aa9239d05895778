#include "workflow/save/csv_export.h"

#include <utility>

#include "platform/cp932.h"
#include "platform/path.h"

namespace zelvor {
namespace {

constexpr std::string_view kLadderFile = "Ladder.CSV";
constexpr std::string_view kGlobalCommentFile = "GComment.CSV";
constexpr std::string_view kLocalCommentFile = "LComment.CSV";

// Takes some rows off `rows`: whole ones, so that no character is split. A piece is large enough that a program of
// megabytes takes a few dozen writes, and small enough that its UTF-16 stays in the processor's cache.
std::string_view TakeRows(std::string_view& rows) {
    constexpr std::size_t kPieceBytes = 128 * 1024;
    const std::size_t row_end = rows.find('\n', kPieceBytes);
    const std::string_view piece = rows.substr(0, row_end == std::string_view::npos ? row_end : row_end + 1);
    rows.remove_prefix(piece.size());
    return piece;
}

// The rows can be megabytes, so they become UTF-16 a piece at a time, each in the place of the one before.
platform::FileError AddUtf16(platform::FileBatch& batch, std::string_view path, std::string_view head,
                             std::string_view rows) {
    std::string piece;
    cp932::ToUtf16Le(head, piece);
    piece.insert(0, "\xFF\xFE");
    bool is_first = true;
    return batch.Add(path, [&]() -> std::string_view {
        if (std::exchange(is_first, false)) return piece;
        cp932::ToUtf16Le(TakeRows(rows), piece);
        return piece;
    });
}

}  // namespace

bool HoldsCsvFiles(const platform::FileSystem& files, std::string_view folder) {
    const auto holds = [&](std::string_view name) { return files.Exists(platform::JoinPath(folder, name)); };
    return holds(kLadderFile) || holds(kGlobalCommentFile) || holds(kLocalCommentFile);
}

bool WriteCsvFolder(const Context& context, const SaveTarget& target, const ConvertedProgram& program) {
    const Texts& texts = context.texts;
    const std::string folder = platform::JoinPath(target.folder, target.name);
    platform::FileBatch batch(context.files);
    const auto add = [&](std::string_view name, const std::string& columns, std::string_view rows) {
        const std::string path = platform::JoinPath(folder, name);
        const std::string head = texts[TextId::CsvProjectRow] + columns;
        return context.Succeeded(AddUtf16(batch, path, head, rows), path, TextId::CsvNotSaved);
    };
    return add(kLadderFile, texts[TextId::CsvCpuRow] + texts[TextId::CsvLadderHeader], program.ladder_csv) &&
           add(kGlobalCommentFile, texts[TextId::CsvCommentHeader], program.global_comment_csv) &&
           add(kLocalCommentFile, texts[TextId::CsvCommentHeader], program.local_comment_csv) &&
           context.Succeeded(batch.Commit(), batch.LastPath(), TextId::CsvNotSaved);
}

}  // namespace zelvor

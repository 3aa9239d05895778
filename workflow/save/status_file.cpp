/*
 * Turns the status list into the text of a file and back, without touching files or the list
 * itself: WriteStatusFile saves the text that is built here, and ReadStatusFile fills the list
 * from the lines that are found here.
 */
#include "workflow/save/status_file.h"

#include "workflow/context.h"
#include "workflow/text.h"

namespace zelvor {
namespace {

constexpr std::string_view kSeries3Line = "PCTYPE=1";
constexpr std::string_view kCSeriesLine = "PCTYPE=0";

}  // namespace

std::string FormatStatusFile(std::span<const std::string> lines, bool is_series3, const Texts& texts) {
    // The text takes half a megabyte for a large program, so it is given its room at once.
    const std::string_view signature = texts[TextId::StatusFileSignature];
    // Both PCTYPE lines have 8 bytes, so the size of one serves for either. The 2 stands for the
    // line ends of the signature and the PCTYPE line.
    std::size_t size = signature.size() + kSeries3Line.size() + 2 * kCrLf.size();
    for (const std::string& line : lines) size += line.size() + kCrLf.size();
    std::string text;
    text.reserve(size);
    const auto add = [&text](std::string_view line) { text.append(line).append(kCrLf); };
    add(signature);
    add(is_series3 ? kSeries3Line : kCSeriesLine);
    for (const std::string& line : lines) add(line);
    return text;
}

std::optional<StatusFile> ParseStatusFile(std::string_view text, const Texts& texts) {
    // An empty text passes, and gives no lines and no series.
    if (!text.empty() && TakeLine(text) != texts[TextId::StatusFileSignature]) return std::nullopt;
    StatusFile file;
    for (std::size_t number = 2; !text.empty(); ++number) {
        const std::string_view line = TakeLine(text);
        if (line.size() > StatusList::kMaxLineBytes) {
            file.long_line = number;
            break;
        }
        // A PCTYPE line counts wherever it stands, the last one wins, and none of them reaches the
        // list.
        if (line == kSeries3Line || line == kCSeriesLine) {
            file.is_series3 = line == kSeries3Line;
        } else {
            file.lines.push_back(line);
        }
    }
    return file;
}

}  // namespace zelvor

#include "workflow/read/project_list.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zelvor {
namespace {

constexpr std::string_view kDelimiterStart = "$?St$Bk?_#[";
constexpr std::string_view kBegin = "BEGIN";
constexpr std::size_t kUsualLineBytes = 10;

// Two searches are faster than one that compares each byte twice. They go a window at a time, since a file may lack
// one of the two characters altogether.
std::size_t LineLength(std::string_view text) {
    constexpr std::size_t kWindow = 256;
    for (std::size_t start = 0; start < text.size(); start += kWindow) {
        const std::string_view window = text.substr(start, kWindow);
        const std::size_t line_feed = window.find('\n');
        const std::size_t end = std::min(line_feed, window.substr(0, line_feed).find('\r'));
        if (end != std::string_view::npos) return start + end;
    }
    return text.size();
}

}  // namespace

std::string_view TrimLeft(std::string_view line) {
    const auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    return {std::ranges::find_if_not(line, is_space), line.end()};
}

std::string_view TakeLine(std::string_view& text) {
    const std::string_view line = text.substr(0, LineLength(text));
    text.remove_prefix(line.size());
    if (text.starts_with('\r')) text.remove_prefix(1);
    if (text.starts_with('\n')) text.remove_prefix(1);
    return line;
}

std::string DecodeHexLines(std::span<const std::string_view> lines, std::size_t max_bytes) {
    std::string bytes;
    for (std::string_view line : lines) {
        for (std::size_t at = 0; at < line.size() && bytes.size() < max_bytes; at += 3) {
            const std::string_view digits = line.substr(at, 2);
            unsigned char byte = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
            bytes += static_cast<char>(byte);
        }
    }
    return bytes;
}

bool CCXProjectList::SplitLines(std::string text) {
    text_ = std::move(text);
    lines_.clear();
    lines_.reserve(text_.size() / kUsualLineBytes);
    bool fits = true;
    for (std::string_view rest = text_; fits && !rest.empty();) {
        const std::string_view line = TakeLine(rest);
        fits = line.size() <= kMaxLineBytes;
        if (fits) lines_.push_back(line);
    }
    IndexKeys();
    return fits;
}

void CCXProjectList::IndexKeys() {
    initials_.assign(lines_.size(), '\0');
    is_complete_ = false;
    std::ptrdiff_t depth = 0;
    for (std::size_t index = 0; index < lines_.size();) {
        const std::string_view line = TrimLeft(lines_[index]);
        if (index > 0 && line.starts_with(kDelimiterStart)) {
            const auto here_text = HereTextAfter(index - 1);
            if (!here_text) return;
            index = here_text->next;
            continue;
        }
        if (!line.empty()) initials_[index] = line.front();
        depth += Nesting(index++);
    }
    is_complete_ = depth <= 0;
}

int CCXProjectList::Nesting(std::size_t line) const {
    if (initials_[line] != 'B' && initials_[line] != 'E') return 0;
    const std::string_view word = TrimLeft(lines_[line]);
    if (word == kBegin) return 1;
    return word == "END;" || word == "END" ? -1 : 0;
}

CCXProjectList::Found CCXProjectList::FindKeyIn(Range range, std::initializer_list<std::string_view> keys) const {
    const std::string_view initials = std::string_view(initials_).substr(0, range.end);
    const auto* key = keys.begin();
    for (std::size_t line = range.begin; (line = initials.find(key->front(), line)) != std::string::npos; ++line) {
        if (TrimLeft(lines_[line]).starts_with(*key) && ++key == keys.end()) return line;
    }
    return std::nullopt;
}

CCXProjectList::Found CCXProjectList::FindKeyInBlock(Range block, std::string_view key) const {
    return FindKeyIn({block.begin, FindKeyIn(block, {kBegin, kBegin}).value_or(block.end)}, {key});
}

CCXProjectList::Range CCXProjectList::BlockOf(std::size_t key_line, std::size_t limit) const {
    const Range rest{key_line + 1, std::min(limit, lines_.size())};
    if (rest.begin >= rest.end || Nesting(rest.begin) != 1) return rest;
    std::ptrdiff_t depth = 0;
    for (std::size_t line = rest.begin; line < rest.end; ++line) {
        if ((depth += Nesting(line)) == 0) return {rest.begin, line};
    }
    return rest;
}

std::string_view CCXProjectList::Value(std::size_t key_line) const {
    constexpr std::string_view kAssign = ":=";
    const std::size_t at = lines_[key_line].find(kAssign);
    return at == std::string::npos ? "" : TrimLeft(lines_[key_line].substr(at + kAssign.size()));
}

int CCXProjectList::Number(std::size_t key_line) const {
    const std::string_view value = Value(key_line);
    int number = 0;
    const auto error = std::from_chars(value.data(), value.data() + value.size(), number).ec;
    return error == std::errc::result_out_of_range ? std::numeric_limits<int>::max() : number;
}

std::string_view CCXProjectList::QuotedText(std::size_t key_line) const {
    constexpr std::string_view kEmpty = "\"\";";
    const std::string_view value = Value(key_line);
    return value.size() < kEmpty.size() ? "" : value.substr(1, value.size() - kEmpty.size());
}

std::optional<CCXProjectList::HereText> CCXProjectList::HereTextAfter(std::size_t line) const {
    const std::size_t first = line + 2;
    const std::string_view delimiter = first <= lines_.size() ? TrimLeft(lines_[line + 1]) : "";
    if (delimiter.empty()) return std::nullopt;
    for (std::size_t index = first; index < lines_.size(); ++index) {
        const std::size_t at = lines_[index].find(delimiter);
        if (at == std::string::npos) continue;
        return HereText{Lines().subspan(first, index - first), lines_[index].substr(0, at), index + 1};
    }
    return std::nullopt;
}

std::optional<std::span<const std::string_view>> CCXProjectList::DataLines(std::size_t key_line) const {
    const auto here_text = Value(key_line).empty() ? HereTextAfter(key_line) : std::nullopt;
    if (!here_text) return std::nullopt;
    return here_text->lines;
}

std::string_view CCXProjectList::GetName() const {
    const Found line = FindKey("Name:=");
    return line ? QuotedText(*line) : "";
}

std::string_view CCXProjectList::GetProgramName() const {
    const Found line = FindKey2("Program[0]:=", "Name:=");
    return line ? QuotedText(*line) : "";
}

}  // namespace zelvor

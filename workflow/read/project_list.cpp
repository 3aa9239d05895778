#include "workflow/read/project_list.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "workflow/text.h"

namespace zelvor {
namespace {

constexpr std::string_view kDelimiterStart = "$?St$Bk?_#[";
constexpr std::size_t kUsualLineBytes = 10;

// 1 for a line that opens a block, -1 for one that closes it.
int Nesting(std::string_view trimmed_line) {
    if (trimmed_line == "BEGIN") return 1;
    return trimmed_line == "END" || trimmed_line.starts_with("END;") ? -1 : 0;
}

}  // namespace

std::string DecodeHexLines(std::span<const std::string_view> lines) {
    constexpr std::size_t kDigits = 2, kSeparator = 1;
    std::string bytes;
    for (std::string_view line : lines) {
        for (std::size_t at = 0; at < line.size(); at += kDigits + kSeparator) {
            const std::string_view digits = line.substr(at, kDigits);
            unsigned char byte = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16);
            bytes += static_cast<char>(byte);
        }
    }
    return bytes;
}

std::string_view CCXProjectList::HereText::FirstLine() const {
    const auto first = std::ranges::find_if_not(lines, &std::string_view::empty);
    return first != lines.end() ? *first : last;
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
    FindFirstProgram();
    return fits;
}

void CCXProjectList::IndexKeys() {
    initials_.assign(lines_.size(), '\0');
    depths_.clear();
    depths_.reserve(lines_.size());
    is_complete_ = true;
    int32_t depth = 0;
    while (depths_.size() < lines_.size()) {
        const std::size_t index = depths_.size();
        const std::string_view line = Trim(lines_[index]);
        if (index > 0 && line.starts_with(kDelimiterStart)) {
            const auto here_text = HereTextAfter(index - 1);
            is_complete_ = here_text.has_value();
            depths_.resize(here_text ? here_text->next : lines_.size(), depth);
        } else {
            if (!line.empty()) initials_[index] = line.front();
            depths_.push_back(depth += Nesting(line));
        }
    }
    if (depth > 0) is_complete_ = false;
}

void CCXProjectList::FindFirstProgram() {
    controller_ = {0, FindKey2("PLC:=", "Resource[").value_or(lines_.size())};
    const auto programs = FindOuterKeys(controller_, "Program[");
    first_program_limit_ = programs.size() > 1 ? programs[1] : controller_.end;
    first_program_.reset();
    if (!programs.empty()) first_program_ = BlockOf(programs.front(), first_program_limit_);
}

CCXProjectList::Found CCXProjectList::FindNext(Range range, std::string_view key, int32_t max_depth) const {
    const std::string_view initials = std::string_view(initials_).substr(0, range.end);
    for (std::size_t line = range.begin; (line = initials.find(key.front(), line)) != std::string::npos; ++line) {
        if (depths_[line] <= max_depth && TrimLeft(lines_[line]).starts_with(key)) return line;
    }
    return std::nullopt;
}

CCXProjectList::Found CCXProjectList::FindKeyIn(Range range, std::initializer_list<std::string_view> keys) const {
    Found line;
    for (std::string_view key : keys) {
        line = FindNext(range, key);
        if (!line) break;
        range.begin = *line + 1;
    }
    return line;
}

std::vector<std::size_t> CCXProjectList::FindKeys(Range range, std::string_view key, int32_t max_depth) const {
    std::vector<std::size_t> lines;
    while (const Found line = FindNext(range, key, max_depth)) {
        lines.push_back(*line);
        range.begin = *line + 1;
    }
    return lines;
}

CCXProjectList::Found CCXProjectList::FindKeyInBlock(Range block, std::string_view key) const {
    const std::size_t end = std::min(block.end, lines_.size());
    std::size_t line = block.begin;
    for (int openings = 0; line < end; ++line) {
        if (line > 0 && depths_[line] > depths_[line - 1] && ++openings == 2) break;
    }
    return FindNext({block.begin, line}, key);
}

CCXProjectList::Found CCXProjectList::FindOuterKey(Range range, std::string_view key) const {
    Found outer = FindNext(range, key);
    while (outer && depths_[*outer] > depths_[range.begin]) {
        const Found further_out = FindNext({*outer + 1, range.end}, key, depths_[*outer] - 1);
        if (!further_out) break;
        outer = further_out;
    }
    return outer;
}

std::vector<std::size_t> CCXProjectList::FindOuterKeys(Range range, std::string_view key) const {
    const Found first = FindOuterKey(range, key);
    return first ? FindKeys({*first, range.end}, key, depths_[*first]) : std::vector<std::size_t>();
}

std::size_t CCXProjectList::EndOfDepth(Range range, int32_t depth) const {
    const std::size_t end = std::min(range.end, lines_.size());
    std::size_t line = range.begin;
    while (line < end && depths_[line] >= depth) ++line;
    return line;
}

CCXProjectList::Range CCXProjectList::BlockOf(std::size_t key_line, std::size_t limit) const {
    const std::size_t begin = key_line + 1;
    if (begin == lines_.size() || Value(key_line).ends_with(';')) return {begin, begin};
    return {begin, EndOfDepth({begin, limit}, std::max(depths_[key_line], depths_[begin]))};
}

CCXProjectList::Range CCXProjectList::BlockAround(std::size_t line, Range bounds) const {
    std::size_t begin = line;
    while (begin > bounds.begin && depths_[begin - 1] >= depths_[line]) --begin;
    return {begin, EndOfDepth({line, bounds.end}, depths_[line])};
}

CCXProjectList::Found CCXProjectList::FindProgramKey(std::string_view key) const {
    // With no program to go by, the list of programs stands for it, or else the whole controller.
    const Found list = first_program_ ? Found() : FindOuterKey(controller_, "Programs:=");
    const Range program = first_program_.value_or(list ? BlockOf(*list, controller_.end) : controller_);
    if (const Found own = FindOuterKey(program, key)) return own;
    const Found other = FindOuterKey({0, first_program_limit_}, key);
    return other && BlockAround(*other, controller_).Holds(program.begin) ? other : std::nullopt;
}

std::string_view CCXProjectList::GetProgramName() const {
    return first_program_ ? TextOf(*first_program_, "Name:=").value_or("") : "";
}

std::string_view CCXProjectList::Value(std::size_t key_line) const {
    constexpr std::string_view kAssign = ":=";
    const std::size_t at = lines_[key_line].find(kAssign);
    return at == std::string::npos ? "" : Trim(lines_[key_line].substr(at + kAssign.size()));
}

int CCXProjectList::Number(std::size_t key_line) const {
    const std::string_view value = Value(key_line);
    int number = 0;
    const auto error = std::from_chars(value.data(), value.data() + value.size(), number).ec;
    return error == std::errc::result_out_of_range ? std::numeric_limits<int>::max() : number;
}

std::optional<std::string_view> CCXProjectList::QuotedText(std::size_t key_line) const {
    constexpr std::string_view kEmpty = R"("";)";
    const std::string_view value = Value(key_line);
    if (!value.starts_with('"')) return std::nullopt;
    return value.substr(1, value.size() - std::min(value.size(), kEmpty.size()));
}

std::optional<CCXProjectList::HereText> CCXProjectList::HereTextAfter(std::size_t line, std::size_t limit) const {
    const std::size_t first = line + 2;
    const std::string_view delimiter = first <= lines_.size() ? Trim(lines_[line + 1]) : "";
    if (delimiter.empty()) return std::nullopt;
    for (std::size_t index = first; index < std::min(limit, lines_.size()); ++index) {
        const std::size_t at = lines_[index].find(delimiter);
        if (at == std::string::npos) continue;
        return HereText{Lines().subspan(first, index - first), lines_[index].substr(0, at), index + 1};
    }
    return std::nullopt;
}

std::optional<CCXProjectList::HereText> CCXProjectList::HereTextOf(std::size_t key_line, std::size_t limit) const {
    return Value(key_line).empty() ? HereTextAfter(key_line, limit) : std::nullopt;
}

std::string CCXProjectList::DataBytes(std::size_t key_line) const {
    const auto text = HereTextOf(key_line);
    return text ? DecodeHexLines(text->lines) + DecodeHexLines({&text->last, 1}) : "";
}

std::optional<std::string_view> CCXProjectList::TextOf(Range range, std::string_view key) const {
    const Found line = FindOuterKey(range, key);
    if (!line) return std::nullopt;
    const auto text = HereTextOf(*line, range.end);
    return text ? text->FirstLine() : QuotedText(*line).value_or("");
}

}  // namespace zelvor

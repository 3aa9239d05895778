#include "workflow/read/project_list.h"

#include <algorithm>
#include <charconv>

namespace zelvor {
namespace {

// Name:="Main";  ->  Main
std::string_view NameAt(std::span<const std::string_view> lines, CCXProjectList::Found index) {
    constexpr std::string_view kHead = "Name:=\"", kTail = "\";";
    const std::string_view line = index ? TrimLeft(lines[*index]) : "";
    if (line.size() < kHead.size() + kTail.size()) return {};
    return line.substr(kHead.size(), line.size() - kHead.size() - kTail.size());
}

}  // namespace

std::string_view TrimLeft(std::string_view line) {
    const auto is_space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    return {std::ranges::find_if_not(line, is_space), line.end()};
}

std::string_view TakeLine(std::string_view& text) {
    const std::string_view line(text.begin(),
                                std::ranges::find_if(text, [](char c) { return c == '\r' || c == '\n'; }));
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
    for (std::string_view rest = text_; !rest.empty();) {
        const std::string_view line = TakeLine(rest);
        if (line.size() > kMaxLineBytes) return false;
        lines_.push_back(line);
    }
    return true;
}

CCXProjectList::Found CCXProjectList::FindKeyFrom(std::size_t start,
                                                  std::initializer_list<std::string_view> keys) const {
    const auto* key = keys.begin();
    for (std::size_t index = start; index < lines_.size(); ++index) {
        if (TrimLeft(lines_[index]).starts_with(*key) && ++key == keys.end()) return index;
    }
    return std::nullopt;
}

std::optional<std::span<const std::string_view>> CCXProjectList::DataLines(std::size_t key_line) const {
    if (key_line + 1 >= lines_.size()) return std::nullopt;
    const auto rest = Lines().subspan(key_line + 2);
    const auto end = std::ranges::find(rest, lines_[key_line + 1]);
    if (end == rest.end()) return std::nullopt;
    return std::span(rest.begin(), end);
}

std::string_view CCXProjectList::GetName() const { return NameAt(lines_, FindKey("Name:=")); }

std::string_view CCXProjectList::GetProgramName() const { return NameAt(lines_, FindKey2("Program[0]:=", "Name:=")); }

}  // namespace zelvor

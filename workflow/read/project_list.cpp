#include "workflow/read/project_list.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <charconv>
#include <climits>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "workflow/text.h"

namespace zelvor {
namespace {

constexpr std::string_view kDelimiterStart = "$?St$Bk?_#[";
constexpr std::string_view kBegin = "BEGIN";
constexpr std::string_view kListStart = "BEGIN_LIST";

// 1 for a line that opens a block, -1 for one that closes it.
int Nesting(std::string_view trimmed_line) {
    if (trimmed_line == kBegin) return 1;
    return trimmed_line == "END" || trimmed_line.starts_with("END;") ? -1 : 0;
}

constexpr std::string_view kAssign = ":=";

// The bytes of `bytes` that are `c`, each as the high bit of its byte. Such a byte becomes 0 in `x`; adding 0x7F to the
// low seven bits of a byte sets its high bit unless they are all 0, and the byte's own high bit is taken as it is.
uint64_t BytesOf(uint64_t bytes, char c) {
    constexpr uint64_t kEach = 0x0101'0101'0101'0101, kLowBits = 0x7F7F'7F7F'7F7F'7F7F;
    const uint64_t x = bytes ^ (kEach * static_cast<unsigned char>(c));
    return ~(((x & kLowBits) + kLowBits) | x | kLowBits);
}

// trimmed_line.find(kAssign), for the lines of keys: their names are short, and a plain loop is through them before a
// search for the ':' would have begun. Where a line has eight bytes, the loop begins at the first ':' among them, which
// one comparison of all eight finds.
std::size_t FindAssign(std::string_view trimmed_line) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    std::size_t start = 0;
    if (uint64_t bytes = 0; trimmed_line.size() >= sizeof bytes) {
        std::memcpy(&bytes, trimmed_line.data(), sizeof bytes);
        const uint64_t colons = BytesOf(bytes, ':');
        start = colons != 0 ? std::countr_zero(colons) / CHAR_BIT : sizeof bytes;
    }
    for (std::size_t at = start; at + 1 < trimmed_line.size(); ++at) {
        if (trimmed_line[at] == ':' && trimmed_line[at + 1] == '=') return at;
    }
    return std::string_view::npos;
}

// "Name:=..." with a name, given where its first ":=" stands.
bool IsKey(std::size_t assign) { return assign != std::string_view::npos && assign > 0; }

// "Name:=" with nothing behind its first ":=", so that its value is the block or here-text behind it.
bool IsBareKeyLine(std::string_view trimmed_line, std::size_t assign) {
    return assign != std::string_view::npos && assign + kAssign.size() == trimmed_line.size();
}
bool IsBareKeyLine(std::string_view trimmed_line) { return IsBareKeyLine(trimmed_line, FindAssign(trimmed_line)); }

// TrimLeft for the lines of a file. Exports indent them with a blank for each open block, and most lie deep: the blanks
// are passed over eight at a time, before anything else is tested for.
std::string_view SkipIndent(std::string_view line) {
    static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
    constexpr uint64_t kBlanks = 0x2020'2020'2020'2020;
    std::size_t at = 0;
    for (uint64_t bytes = 0; at + sizeof bytes <= line.size(); at += sizeof bytes) {
        std::memcpy(&bytes, line.data() + at, sizeof bytes);
        if (bytes != kBlanks) {
            at += std::countr_zero(bytes ^ kBlanks) / CHAR_BIT;
            break;
        }
    }
    line.remove_prefix(at);
    return TrimLeft(line);
}

// line.starts_with(key) for a key whose first byte is known to match. Keys are short, and a plain loop is through them
// before a call to memcmp would have begun.
bool StartsWithKey(std::string_view line, std::string_view key) {
    if (line.size() < key.size()) return false;
    for (std::size_t at = 1; at < key.size(); ++at) {
        if (line[at] != key[at]) return false;
    }
    return true;
}

std::string_view TrimLine(std::string_view line) { return TrimRight(SkipIndent(line)); }

// One search for each line would take longer than a look at each byte. The bytes are counted in blocks of 16, each
// byte in its own counter, as one vector of 16 counters takes them; a counter holds no more than 255 blocks.
std::size_t CountLineFeeds(std::string_view text) {
    constexpr std::size_t kBlock = 16, kMaxBlocks = UINT8_MAX;
    std::size_t count = 0;
    std::size_t at = 0;
    while (text.size() - at >= kBlock) {
        std::array<uint8_t, kBlock> counters{};
        const std::size_t round_end = at + std::min(kMaxBlocks, (text.size() - at) / kBlock) * kBlock;
        for (; at != round_end; at += kBlock) {
            for (std::size_t byte = 0; byte < kBlock; ++byte) counters[byte] += text[at + byte] == '\n';
        }
        count += std::accumulate(counters.begin(), counters.end(), std::size_t{0});
    }
    return count +
           static_cast<std::size_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), '\n'));
}

// The length of the line at the start of `text`: the bytes before its first CR or LF. The bytes are compared 16 at a
// time, and most lines end within the first 16.
std::size_t LineLength(std::string_view text) {
    std::size_t at = 0;
#if defined(__SSE2__)
    constexpr std::size_t kBlock = sizeof(__m128i);
    const __m128i line_feeds = _mm_set1_epi8('\n'), returns = _mm_set1_epi8('\r');
    for (; at + kBlock <= text.size(); at += kBlock) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, line_feeds), _mm_cmpeq_epi8(bytes, returns));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends));
        if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found));
    }
#endif
    while (at < text.size() && text[at] != '\n' && text[at] != '\r') ++at;
    return at;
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
    // Sized by the line feeds, which end nearly every line: the index takes some 21 bytes a line, and no guess at
    // the length of a line fits both the lines of a rung and the lines of its keys.
    std::size_t room = CountLineFeeds(text_) + 1;
    // The index is written in place, rather than by a push_back onto each of its vectors, which would test the room of
    // each for every line. Only lines that end in CR alone can take more room.
    lines_.assign(room, {});
    initials_.assign(room, '\0');  // stays so in a here-text
    depths_.assign(room, 0);
    damage_.reset();
    long_blocks_.clear();
    Index index;
    std::size_t count = 0;
    for (std::string_view rest = text_; !damage_ && !rest.empty(); ++count) {
        const std::string_view line = TakeLine(rest, LineLength(rest));
        if (line.size() > kMaxLineBytes) {
            NoteDamage(TextId::DamageLineTooLong, count, line.size());
            break;
        }
        if (count == room) {
            room *= 2;
            lines_.resize(room);
            initials_.resize(room);
            depths_.resize(room);
        }
        lines_[count] = line;
        if (index.delimiter) {
            NoteHereTextLine(line, count, index);
        } else {
            initials_[count] = IndexLine(line, count, index);
            // The lines of a here-text are only split, up to the one that holds the closing delimiter. That is found
            // by one search through the text, rather than by one in each line; it holds no line end, so it is found
            // within a line.
            if (index.delimiter) index.closing = rest.data() + std::min(rest.find(*index.delimiter), rest.size());
        }
        depths_[count] = index.depth;
    }
    lines_.resize(count);
    initials_.resize(count);
    depths_.resize(count);
    const auto is_damage = [this](TextId reason) { return damage_ && damage_->reason == reason; };
    if (!damage_) FinishIndex(index);
    if (is_damage(TextId::DamageEndWithoutBlock) || is_damage(TextId::DamageFileEndsInBlock)) {
        if (const auto unbalanced = FindUnbalancedEnd()) damage_ = unbalanced;
    }
    std::ranges::sort(long_blocks_);  // an inner block closes before the block around it
    FindFirstProgram();
    return !is_damage(TextId::DamageLineTooLong);
}

void CCXProjectList::ReleaseIndex() {
    // A vector that is cleared, or assigned {}, keeps its room; swapped with an empty one, it gives it back.
    std::vector<std::string_view>().swap(lines_);
    std::vector<char>().swap(initials_);
    std::vector<int32_t>().swap(depths_);
    decltype(long_blocks_)().swap(long_blocks_);
}

void CCXProjectList::NoteDamage(TextId reason, std::size_t line, int64_t first, int64_t second) {
    if (!damage_) damage_ = {reason, line, first, second};
}

// Outside here-texts and variable lists each line is a key, a BEGIN or an END. A block and a here-text belong to the
// key in the line before them, and a key without a value in its own line has one of them. In a list, a here-text may
// hold the comment of a variable, whose line ends in a comma:
//
//     ,0.02,BOOL,,
//     $?St$Bk?_#[3]
char CCXProjectList::IndexLine(std::string_view untrimmed_line, std::size_t at, Index& index) {
    constexpr char kNoKey = '\0';
    const std::string_view line = TrimLine(untrimmed_line);
    const bool follows_key = std::exchange(index.follows_key, false);
    const bool follows_variable = std::exchange(index.follows_variable, false);
    if (line.starts_with(kDelimiterStart)) {
        if (!follows_key && !follows_variable) NoteDamage(TextId::DamageTextWithoutKey, at);
        index.delimiter = line;
        index.opening = at;
        return kNoKey;
    }
    const int nesting = Nesting(line);
    const bool opens_list = line.starts_with(kListStart);
    const bool ends_list = !index.list_end.empty();
    if (ends_list) {
        if (nesting != 0) {
            NoteDamage(TextId::DamageListNotClosed, at, static_cast<int64_t>(index.opening) + 1);
            return kNoKey;
        }
        if (!line.starts_with(index.list_end)) {
            index.follows_variable = line.ends_with(',');
            return kNoKey;
        }
        index.list_end.clear();
    }
    // The variables of a list are passed over before this, and a BEGIN holds no ":=".
    const std::size_t assign = nesting > 0 ? std::string_view::npos : FindAssign(line);
    if (!ends_list && follows_key && nesting <= 0 && !opens_list) {
        NoteDamage(TextId::DamageKeyWithoutValue, at - 1);
        return kNoKey;
    }
    if (!ends_list && nesting == 0 && !opens_list && !IsKey(assign)) {
        NoteDamage(TextId::DamageNotAKey, at);
        return kNoKey;
    }
    if (nesting > 0 || opens_list) {
        if (!follows_key) {
            NoteDamage(TextId::DamageBlockWithoutKey, at);
            return line.front();
        }
        if (opens_list) {
            index.list_end = fmt::format("END{}", line.substr(kBegin.size()));
            index.opening = at;
        }
    } else if (nesting < 0 && index.depth == 0) {
        NoteDamage(TextId::DamageEndWithoutBlock, at);
        return line.front();
    }
    index.depth += nesting;
    if (nesting > 0) index.open_blocks.push_back(at);
    if (nesting < 0) {
        const std::size_t begin = index.open_blocks.back();
        if (at - begin > kLongBlock) long_blocks_.emplace_back(begin, at);
        index.open_blocks.pop_back();
    }
    index.follows_key = IsBareKeyLine(line, assign);
    return line.front();
}

void CCXProjectList::NoteHereTextLine(std::string_view line, std::size_t at, Index& index) {
    if (index.closing < line.data() + line.size()) {
        index.delimiter.reset();
    } else if (at - index.opening > kMaxTextLines) {
        NoteDamage(TextId::DamageTextTooLong, index.opening, static_cast<int64_t>(kMaxTextLines));
    }
}

void CCXProjectList::FinishIndex(const Index& index) {
    if (lines_.empty()) return;
    const std::size_t last = lines_.size() - 1;
    if (index.delimiter) return NoteDamage(TextId::DamageTextNotClosed, index.opening);
    if (!index.list_end.empty()) {
        return NoteDamage(TextId::DamageListNotClosed, last, static_cast<int64_t>(index.opening) + 1);
    }
    if (index.follows_key) return NoteDamage(TextId::DamageKeyWithoutValue, last);
    if (!index.open_blocks.empty()) {
        NoteDamage(TextId::DamageFileEndsInBlock, last, static_cast<int64_t>(index.open_blocks.back()) + 1);
    }
}

// Exports indent each line by the blocks that are open around it: a key and its BEGIN one blank deeper than the key
// of the block that holds them, an END as deep as its BEGIN. Where an END is lost or added, the first line that breaks
// this tells the place, as long as all before it keep it.
std::optional<SourceDamage> CCXProjectList::FindUnbalancedEnd() const {
    struct Opening {
        std::size_t line;
        std::size_t indent;
    };
    std::vector<Opening> open;
    for (std::size_t at = 0; at < lines_.size(); ++at) {
        if (initials_[at] == '\0') continue;  // in a here-text or a list
        const std::size_t indent = lines_[at].size() - SkipIndent(lines_[at]).size();
        const int nesting = Nesting(TrimLine(lines_[at]));
        const std::size_t expected = open.empty() ? 0 : open.back().indent + (nesting >= 0);
        if (indent < expected) {
            return SourceDamage{TextId::DamageEndMissing, at, static_cast<int64_t>(open.back().line) + 1};
        }
        if (indent > expected) {
            if (nesting < 0) return SourceDamage{TextId::DamageEndWithoutBlock, at};
            return std::nullopt;  // a file that is not indented so
        }
        if (nesting < 0 && open.empty()) return SourceDamage{TextId::DamageEndWithoutBlock, at};
        if (nesting > 0) open.push_back({at, indent});
        if (nesting < 0) open.pop_back();
    }
    return std::nullopt;
}

std::string_view CCXProjectList::Unindented(std::size_t line) const { return SkipIndent(lines_[line]); }

bool CCXProjectList::IsBareKey(std::size_t line) const { return IsBareKeyLine(TrimLine(lines_[line])); }

void CCXProjectList::FindFirstProgram() {
    // The first controller ends where a second one begins, as far out as the first.
    const auto controllers = FindOuterBareKeys({0, lines_.size()}, "Resource[");
    controller_ = {0, controllers.size() > 1 ? controllers[1] : lines_.size()};
    const auto programs = FindOuterBareKeys(controller_, "Program[");
    first_program_limit_ = programs.size() > 1 ? programs[1] : controller_.end;
    first_program_.reset();
    if (!programs.empty()) first_program_ = BlockOf(programs.front(), first_program_limit_);
}

CCXProjectList::Found CCXProjectList::FindNext(Range range, std::string_view key, int32_t max_depth) const {
    const std::string_view initials = std::string_view(initials_.data(), std::min(range.end, initials_.size()));
    for (std::size_t line = range.begin; (line = initials.find(key.front(), line)) != std::string::npos; ++line) {
        if (depths_[line] <= max_depth && StartsWithKey(SkipIndent(lines_[line]), key)) return line;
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

CCXProjectList::Found CCXProjectList::FindOwnKeyFrom(Range block, std::size_t start, std::string_view key) const {
    const bool holds_lines = block.begin < std::min(block.end, lines_.size());
    return holds_lines ? FindNext({std::max(start, block.begin), block.end}, key, depths_[block.begin]) : std::nullopt;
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

std::vector<std::size_t> CCXProjectList::FindOuterBareKeys(Range range, std::string_view key) const {
    std::vector<std::size_t> keys = FindOuterKeys(range, key);
    std::erase_if(keys, [this](std::size_t line) { return !IsBareKey(line); });
    return keys;
}

std::size_t CCXProjectList::EndOfDepth(Range range, int32_t depth) const {
    const std::size_t end = std::min(range.end, lines_.size());
    // A short block is walked through up to its end; a long one only so far as to tell that it is long.
    const std::size_t walk_end = std::min(end, range.begin + kLongBlock + 1);
    std::size_t line = range.begin;
    while (line < walk_end && depths_[line] >= depth) ++line;
    if (line == end || depths_[line] < depth) return line;
    // The lines of a block lie deeper than its BEGIN, up to its END.
    const auto block = std::ranges::lower_bound(long_blocks_, std::pair(range.begin, std::size_t{0}));
    if (block != long_blocks_.end() && block->first == range.begin && depth == depths_[range.begin]) {
        return std::min(end, block->second);
    }
    while (line < end && depths_[line] >= depth) ++line;
    return line;
}

CCXProjectList::Range CCXProjectList::BlockOf(std::size_t key_line, std::size_t limit) const {
    const std::size_t begin = key_line + 1;
    // Most keys with a block have nothing behind their ":=": the value is looked for only where the line ends in ';'.
    const bool has_own_value = TrimRight(lines_[key_line]).ends_with(';') && Value(key_line).ends_with(';');
    if (begin == lines_.size() || has_own_value) return {begin, begin};
    return {begin, EndOfDepth({begin, limit}, std::max(depths_[key_line], depths_[begin]))};
}

CCXProjectList::Range CCXProjectList::BlockAround(std::size_t line, Range bounds) const {
    std::size_t begin = line;
    while (begin > bounds.begin && depths_[begin - 1] >= depths_[line]) --begin;
    return {begin, EndOfDepth({line, bounds.end}, depths_[line])};
}

CCXProjectList::Range CCXProjectList::ProgramBlock() const {
    if (first_program_) return *first_program_;
    const Found list = FindOuterKey(controller_, "Programs:=");
    return list ? BlockOf(*list, controller_.end) : controller_;
}

CCXProjectList::Found CCXProjectList::FindProgramKey(std::string_view key) const {
    const Range program = ProgramBlock();
    if (const Found own = FindOuterKey(program, key)) return own;
    const Found other = FindOuterKey({0, first_program_limit_}, key);
    return other && BlockAround(*other, controller_).Holds(program.begin) ? other : std::nullopt;
}

std::string_view CCXProjectList::GetProgramName() const {
    return first_program_ ? TextOf(*first_program_, "Name:=").value_or("") : "";
}

std::string_view CCXProjectList::Value(std::size_t key_line) const {
    const std::string_view line = SkipIndent(lines_[key_line]);
    const std::size_t at = FindAssign(line);
    return at == std::string_view::npos ? "" : Trim(line.substr(at + kAssign.size()));
}

int CCXProjectList::Number(std::size_t key_line) const {
    const std::string_view value = Value(key_line);
    int number = 0;
    const auto error = std::from_chars(value.data(), value.data() + value.size(), number).ec;
    return error == std::errc::result_out_of_range ? std::numeric_limits<int>::max() : number;
}

std::optional<std::string_view> CCXProjectList::Unquoted(std::string_view value) {
    constexpr std::string_view kEmpty = R"("";)";
    if (!value.starts_with('"')) return std::nullopt;
    return value.substr(1, value.size() - std::min(value.size(), kEmpty.size()));
}

std::optional<CCXProjectList::HereText> CCXProjectList::HereTextAfter(std::size_t line, std::size_t limit) const {
    return line + 1 < lines_.size() ? HereTextAt(line + 1, limit) : std::nullopt;
}

std::optional<CCXProjectList::HereText> CCXProjectList::HereTextAt(std::size_t delimiter_line,
                                                                   std::size_t limit) const {
    const std::size_t first = delimiter_line + 1;
    const std::size_t end = std::min(limit, lines_.size());
    const std::string_view delimiter = Trim(lines_[delimiter_line]);
    if (delimiter.empty() || first >= end) return std::nullopt;
    // One search through the text of the lines, rather than one for each of the many short lines of a here-text. The
    // delimiter holds no line end, so it is found within a line.
    const char* const text = lines_[first].data();
    const std::size_t found = std::string_view(text, lines_[end - 1].data() + lines_[end - 1].size()).find(delimiter);
    if (found == std::string_view::npos) return std::nullopt;
    std::size_t line = first;
    while (lines_[line].data() + lines_[line].size() < text + found) ++line;
    const std::size_t at = text + found - lines_[line].data();
    return HereText{Lines().subspan(first, line - first), lines_[line].substr(0, at), line + 1};
}

std::optional<CCXProjectList::HereText> CCXProjectList::HereTextOf(std::size_t key_line, std::size_t limit) const {
    return Value(key_line).empty() ? HereTextAfter(key_line, limit) : std::nullopt;
}

std::string CCXProjectList::DataBytes(std::size_t key_line) const {
    const auto text = HereTextOf(key_line);
    return text ? DecodeHexLines(text->lines) + DecodeHexLines({&text->last, 1}) : "";
}

CCXProjectList::Found CCXProjectList::BadDataLine(std::size_t key_line) const {
    constexpr std::size_t kCodesPerLine = 32, kCodeChars = 3;  // two digits and a blank
    const auto text = HereTextOf(key_line);
    if (!text) return std::nullopt;
    std::vector<std::size_t> data_lines(text->lines.size());
    std::iota(data_lines.begin(), data_lines.end(), key_line + 2);
    if (!Trim(text->last).empty()) data_lines.push_back(text->next - 1);
    for (const std::size_t line : data_lines) {
        const std::string_view codes = line + 1 == text->next ? text->last : lines_[line];
        const std::string_view digits = codes.substr(0, codes.find_last_not_of(" \t") + 1);
        const std::size_t count = (digits.size() + 1) / kCodeChars;
        bool holds = count * kCodeChars == digits.size() + 1 && count <= kCodesPerLine;
        for (std::size_t at = 0; holds && at < digits.size(); ++at) {
            holds = at % kCodeChars == 2 ? digits[at] == ' ' : std::isxdigit(static_cast<unsigned char>(digits[at]));
        }
        if (!holds || (count < kCodesPerLine && line != data_lines.back())) return line;
    }
    return std::nullopt;
}

CCXProjectList::Found CCXProjectList::IoTableData() const {
    // The memory block has a "Data:=" too, so the search ends with the table's block.
    const auto table = FindKey2("PLC:=", "IOTable:=");
    return table && controller_.Holds(*table) ? FindOuterKey(BlockOf(*table), "Data:=") : std::nullopt;
}

CCXProjectList::Found CCXProjectList::MemoryData() const {
    const auto data = FindKey3("PLC:=", "Memory:=", "Data:=");
    return data && controller_.Holds(*data) ? data : std::nullopt;
}

std::string CCXProjectList::MemoryBytes() const {
    const Found key_line = MemoryData();
    return key_line ? DataBytes(*key_line) : "";
}

std::optional<std::string_view> CCXProjectList::TextOf(Range range, std::string_view key) const {
    const Found line = FindOuterKey(range, key);
    if (!line) return std::nullopt;
    const auto text = HereTextOf(*line, range.end);
    return text ? text->FirstLine() : QuotedText(*line).value_or("");
}

}  // namespace zelvor

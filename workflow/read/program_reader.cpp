// Program[0] holds Sections, which holds SC (their count) and Sec[0], Sec[1], ... A section holds its SecName and its
// ProgramData, which holds RC (their count) and the rungs. A rung is a comment and a statement list:
//
//     Com:="run-up";
//     SL:=
//     $?St$Bk?_#[4]
//     '  R0                      the place of the comment
//     LD Start
//     TIMX(550) RunDelay &30
//     A  F0                      points at an attached comment, as "//  0" does
//     $?St$Bk?_#[4]
#include "workflow/read/program_reader.h"

#include <algorithm>

#include "engine/operand.h"

namespace zelvor {
namespace {

using Range = CCXProjectList::Range;
using TextLines = std::vector<std::string_view>;

constexpr std::size_t kMaxStatements = 32'767;
// A rung may place its comment any number of times. This is several times what the largest CPU holds.
constexpr std::size_t kMaxStatementBytes = 8 << 20;
constexpr std::size_t kBytesPerStatementLine = 24;

// Each step answers false for a file that contradicts itself, or as soon as the program is too large.
class ProgramReader {
public:
    ProgramReader(const Texts& texts, SourceProject& source, ProgressWindow& progress)
        : texts_(texts), file_(source.file), source_(source), progress_(progress) {}

    [[nodiscard]] bool Read() {
        source_.program.reserve(std::min(file_.Lines().size(), kMaxProgramLines));
        const auto program = file_.FirstProgram();
        if (program && !AddCommentOf(*program)) return false;
        const auto sections = file_.FindProgramKey("Sections:=");
        if (sections && !ReadSections(file_.BlockOf(*sections, file_.FirstProgramLimit()))) return false;
        source_.rungs.push_back(source_.program.size());
        return true;
    }

    [[nodiscard]] bool IsTooLarge() const { return is_too_large_; }

private:
    [[nodiscard]] std::size_t CountAt(std::size_t key_line) const { return std::max(file_.Number(key_line), 0); }

    [[nodiscard]] bool ReadSections(Range block) {
        const auto count = file_.FindOuterKey(block, "SC:=");
        if (!count) return true;
        const auto sections = SectionsByNumber(block);
        if (!sections || sections->size() != CountAt(*count)) return false;
        for (int number = 0; const Range section : *sections) {
            if (!ReadSection(number++, section)) return false;
        }
        return true;
    }

    // Nothing unless they are numbered from 0 without a gap.
    [[nodiscard]] std::optional<std::vector<Range>> SectionsByNumber(Range block) const {
        constexpr std::string_view kKey = "Sec[";
        const auto keys = file_.FindOuterKeys(block, kKey);
        std::vector<Range> sections(keys.size());
        for (std::size_t index = 0; index < keys.size(); ++index) {
            std::string_view subscript = TrimLeft(file_.Lines()[keys[index]]).substr(kKey.size());
            const auto number = ParseDigits(TakeField(subscript, ']'));
            if (!number || *number >= sections.size() || sections[*number].begin != 0) return std::nullopt;
            sections[*number] = file_.BlockOf(keys[index], index + 1 < keys.size() ? keys[index + 1] : block.end);
        }
        return sections;
    }

    [[nodiscard]] bool ReadSection(int number, Range section) {
        const auto name = file_.TextOf(section, "SecName:=");
        if (name && !AddStatement({*name})) return false;
        if (!AddCommentOf(section)) return false;
        const auto data = file_.FindOuterKey(section, "ProgramData:=");
        return ReadRungs(number, data ? file_.BlockOf(*data, section.end) : section) && AddLine(kSectionEnd);
    }

    // The "SL:=" lines of a section's rungs. Nothing when they do not agree with its count.
    [[nodiscard]] std::optional<std::vector<std::size_t>> StatementLists(Range block) const {
        constexpr std::string_view kKey = "SL:=";
        const auto count_line = file_.FindOuterKey(block, "RC:=");
        const std::size_t count = count_line ? CountAt(*count_line) : 0;
        auto lists = file_.FindOuterKeys(block, kKey);
        if (lists.size() < count) lists = file_.FindKeys(block, kKey);  // the others may lie deeper
        // A rung without a statement list is empty, but it has to be there.
        const bool agree =
            lists.size() == count || (lists.size() < count && file_.FindOuterKeys(block, "R[").size() == count);
        if (!agree) return std::nullopt;
        return lists;
    }

    [[nodiscard]] bool ReadRungs(int section_number, Range block) {
        const auto found = StatementLists(block);
        if (!found) return false;
        const std::vector<std::size_t>& lists = *found;
        progress_.Start(texts_.Format(TextId::ReadingSectionCaption, section_number + 1),
                        static_cast<int>(lists.size()));
        for (std::size_t index = 0; index < lists.size(); ++index) {
            progress_.Step(
                [this](int per_cent, std::string& text) { text = texts_.Format(TextId::ReadingProgress, per_cent); });
            const Range between{index > 0 ? lists[index - 1] + 1 : block.begin,
                                index + 1 < lists.size() ? lists[index + 1] : block.end};
            if (!ReadRung(lists[index], file_.BlockAround(lists[index], between))) return false;
        }
        return true;
    }

    [[nodiscard]] bool ReadRung(std::size_t list_line, Range rung) {
        if (file_.Value(list_line) == R"("";)") return true;
        rung_comment_.clear();
        const auto comment_line = file_.FindOuterKey(rung, "Com:=");
        if (comment_line && !ReadComment(*comment_line, rung, rung_comment_)) return false;
        if (!ReadValue(list_line, rung, rung_lines_)) return false;
        source_.rungs.push_back(source_.program.size());
        return std::ranges::all_of(rung_lines_, [this](std::string_view line) { return ReadRungLine(line); });
    }

    [[nodiscard]] bool ReadRungLine(std::string_view line) {
        if (line.starts_with('\'')) return AddStatement(rung_comment_);
        if (line.starts_with("//") || line.starts_with("A  ") || TrimLeft(line).empty()) return true;
        return AddLine(line);
    }

    // A key's value: one line in quotes, or a here-text. One that runs past the block has lost a delimiter, and would
    // take in the rungs behind it.
    [[nodiscard]] bool ReadValue(std::size_t key_line, Range block, TextLines& lines) const {
        if (const auto line = file_.QuotedText(key_line)) {
            lines = {*line};
            return true;
        }
        const auto text = file_.HereTextAfter(key_line, block.end);
        if (!text) return false;
        lines.assign(text->lines.begin(), text->lines.end());
        if (!text->last.empty()) lines.push_back(text->last);
        return true;
    }

    // A comment of several lines counts up to its first empty one.
    [[nodiscard]] bool ReadComment(std::size_t key_line, Range block, TextLines& lines) const {
        if (!ReadValue(key_line, block, lines)) return false;
        if (!file_.QuotedText(key_line)) lines.erase(std::ranges::find(lines, ""), lines.end());
        return true;
    }

    [[nodiscard]] bool AddCommentOf(Range block) {
        const auto line = file_.FindKeyInBlock(block, "Comment:=");
        TextLines comment;
        return !line || (ReadComment(*line, block, comment) && AddStatement(comment));
    }

    [[nodiscard]] bool AddStatement(const TextLines& lines) {
        if (source_.statements.size() == kMaxStatements) return true;
        for (std::string_view line : lines) statement_bytes_ += line.size() + kBytesPerStatementLine;
        is_too_large_ = statement_bytes_ > kMaxStatementBytes;
        if (!is_too_large_) source_.statements.push_back({source_.program.size(), lines});
        return !is_too_large_;
    }

    [[nodiscard]] bool AddLine(std::string_view line) {
        is_too_large_ = source_.program.size() == kMaxProgramLines;
        if (!is_too_large_) source_.program.push_back(line);
        return !is_too_large_;
    }

    const Texts& texts_;
    const CCXProjectList& file_;
    SourceProject& source_;
    ProgressWindow& progress_;
    TextLines rung_comment_;  // these two keep their memory from rung to rung
    TextLines rung_lines_;
    std::size_t statement_bytes_ = 0;
    bool is_too_large_ = false;
};

bool EndsJumpZero(const ProgLine& line) {
    return line[0] == "JME0(516)" || (line[0] == "JME(05)" && IsOneOf(line[1], "#00", "#0"));
}

}  // namespace

bool ReadProgram(Context& context, SourceProject& source, ProgressWindow& progress) {
    const auto report = [&context](TextId text) { context.reading_status.Add(context.texts[text]); };
    ProgramReader reader(context.texts, source, progress);
    if (!reader.Read()) {
        report(reader.IsTooLarge() ? TextId::OverCapacity : TextId::InvalidSourceFile);
        return false;
    }
    if (source.file.HasFurtherPrograms()) report(TextId::OnlyFirstProgram);
    report(TextId::ProgramRead);
    return true;
}

void CountJumpsAndInterlocks(Context& context, const SourceLines& program) {
    int interlocks = 0;
    int jump_ends = 0;
    for (std::string_view text : program) {
        if (!text.starts_with("IL") && !text.starts_with("JME")) continue;  // not worth splitting
        const ProgLine line = SplitInstruction(text);
        interlocks += IsInterlock(line);
        jump_ends += EndsJumpZero(line);
    }
    context.global.Params.mc_contact_count =
        static_cast<int16_t>(std::min(interlocks, ConversionParameters::kMaxMcContacts));
    context.reading_status.Add(context.texts.Format(TextId::InterlockCount, interlocks));
    context.reading_status.Add(context.texts.Format(TextId::JumpCount, jump_ends));
    context.reading_status.Add(context.texts[TextId::AnalysisDone]);
}

}  // namespace zelvor

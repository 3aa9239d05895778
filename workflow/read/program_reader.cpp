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

#include <fmt/format.h>

#include <algorithm>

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
        const auto program_line = file_.FindKey("Program[0]:=");
        const auto second_program = file_.FindSecondProgram();
        source_.has_further_programs = second_program.has_value();
        Range program;
        if (program_line) {
            program = file_.BlockOf(*program_line, second_program.value_or(program.end));
            if (!AddCommentOf(program)) return false;
        }
        const auto sections = file_.FindKeyIn(program, {"Sections:="});
        if (sections && !ReadSections(file_.BlockOf(*sections, program.end))) return false;
        source_.rungs.push_back(source_.program.size());
        return true;
    }

    [[nodiscard]] bool IsTooLarge() const { return is_too_large_; }

private:
    [[nodiscard]] int CountIn(Range range, std::initializer_list<std::string_view> keys) const {
        const auto line = file_.FindKeyIn(range, keys);
        return line ? std::max(file_.Number(*line), 0) : 0;
    }

    [[nodiscard]] bool ReadSections(Range sections) {
        constexpr std::string_view kAnySection = "Sec[";
        const int count = CountIn(sections, {"SC:="});
        auto line = file_.FindKeyIn(sections, {kAnySection});
        for (int number = 0; number < count; ++number) {
            if (!line || !TrimLeft(file_.Lines()[*line]).starts_with(fmt::format("Sec[{}]:=", number))) return false;
            const auto next = file_.FindKeyIn({*line + 1, sections.end}, {kAnySection});
            if (!ReadSection(number, file_.BlockOf(*line, next.value_or(sections.end)))) return false;
            line = next;
        }
        return !line;
    }

    [[nodiscard]] bool ReadSection(int number, Range section) {
        const auto name = file_.FindKeyIn(section, {"SecName:="});
        if (name && !AddStatement({file_.QuotedText(*name)})) return false;
        if (!AddCommentOf(section)) return false;

        const int count = CountIn(section, {"ProgramData:=", "RC:="});
        progress_.Start(texts_.Format(TextId::ReadingSectionCaption, number + 1), count);
        auto list = file_.FindKeyIn(section, {"SL:="});
        for (int rung = 0; rung < count; ++rung) {
            progress_.Step(
                [this](int per_cent, std::string& text) { text = texts_.Format(TextId::ReadingProgress, per_cent); });
            if (!list) return false;
            const auto comment = file_.FindKeyIn({section.begin, *list}, {"Com:="});
            section.begin = *list + 1;
            const auto next = file_.FindKeyIn(section, {"SL:="});
            if (!ReadRung(comment, {*list, next.value_or(section.end)})) return false;
            list = next;
        }
        return !list && AddLine(kSectionEnd);
    }

    [[nodiscard]] bool ReadRung(CCXProjectList::Found comment_line, Range list) {
        if (file_.Value(list.begin) == "\"\";") return true;
        rung_comment_.clear();
        if (comment_line && !ReadComment({*comment_line, list.begin}, rung_comment_)) return false;
        if (!ReadValue(list, rung_lines_)) return false;
        source_.rungs.push_back(source_.program.size());
        return std::ranges::all_of(rung_lines_, [this](std::string_view line) { return ReadRungLine(line); });
    }

    [[nodiscard]] bool ReadRungLine(std::string_view line) {
        if (line.starts_with('\'')) return AddStatement(rung_comment_);
        if (line.starts_with("//") || line.starts_with("A  ") || TrimLeft(line).empty()) return true;
        return AddLine(line);
    }

    // A key's value: one line in quotes, or a here-text. `place` begins at the key, and a text that runs past its
    // end has lost a delimiter: it would take in the rungs behind it.
    [[nodiscard]] bool ReadValue(Range place, TextLines& lines) const {
        const std::size_t key_line = place.begin;
        if (file_.Value(key_line).starts_with('"')) {
            lines = {file_.QuotedText(key_line)};
            return true;
        }
        const auto text = file_.HereTextAfter(key_line);
        if (!text || text->next > place.end) return false;
        lines.assign(text->lines.begin(), text->lines.end());
        if (!text->last.empty()) lines.push_back(text->last);
        return true;
    }

    // A comment of several lines counts up to its first empty one.
    [[nodiscard]] bool ReadComment(Range place, TextLines& lines) const {
        if (!ReadValue(place, lines)) return false;
        if (!file_.Value(place.begin).starts_with('"')) lines.erase(std::ranges::find(lines, ""), lines.end());
        return true;
    }

    [[nodiscard]] bool AddCommentOf(Range block) {
        const auto line = file_.FindKeyInBlock(block, "Comment:=");
        TextLines comment;
        return !line || (ReadComment({*line, block.end}, comment) && AddStatement(comment));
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
    if (source.has_further_programs) report(TextId::OnlyFirstProgram);
    report(TextId::ProgramRead);
    return true;
}

void CountJumpsAndInterlocks(Context& context, const SourceLines& program) {
    int interlocks = 0;
    int jump_ends = 0;
    for (std::string_view text : program) {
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

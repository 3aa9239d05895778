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
#include "workflow/passes/passes.h"
#include "workflow/read/source_reader.h"

namespace zelvor {
namespace {

using Range = CCXProjectList::Range;
using TextLines = std::vector<std::string_view>;

// A rung may place its comment any number of times. This is several times what the largest CPU holds.
constexpr std::size_t kMaxStatementBytes = 8 << 20;
constexpr std::size_t kBytesPerStatementLine = 24;

// Each step answers false for a file that contradicts itself, for a program that cannot be converted, or as soon as
// the program is too large.
class ProgramReader {
public:
    ProgramReader(const Texts& texts, SourceProject& source, ProgressWindow& progress)
        : texts_(texts), file_(source.file), source_(source), progress_(progress) {}

    [[nodiscard]] bool Read() {
        source_.program.reserve(std::min(file_.Lines().size(), kMaxProgramLines));
        const auto program = file_.FirstProgram();
        if (program && !IsLadder(*program)) return Refuse(TextId::NotLadder);
        if (program && !AddCommentOf(*program)) return false;
        // Without their key, the sections would stand in the program itself. A program of its own holds its sections.
        const auto sections = file_.FindProgramKey("Sections:=");
        if (sections && program && !program->Holds(*sections))
            return Fail(TextId::DamageSectionsOutsideProgram, *sections);
        if (sections && !ReadSections(file_.BlockOf(*sections, file_.FirstProgramLimit()))) return false;
        if (!sections && program && !ReadSections(*program)) return false;
        if (!HasNoStrayRungs(file_.ProgramBlock())) return false;
        if (source_.rungs.empty()) return Refuse(program || sections ? TextId::NoRung : TextId::NoProgram);
        source_.rungs.push_back(source_.program.size());
        return true;
    }

    // What the status list says when the program is refused, though the file is sound.
    [[nodiscard]] const std::optional<TextId>& Refusal() const { return refusal_; }
    [[nodiscard]] const std::optional<SourceDamage>& Damage() const { return damage_; }

private:
    [[nodiscard]] std::size_t CountAt(std::size_t key_line) const { return std::max(file_.Number(key_line), 0); }

    bool Fail(TextId reason, std::size_t line, int64_t first = 0, int64_t second = 0) {
        damage_ = {reason, line, first, second};
        return false;
    }

    bool Refuse(TextId reason) {
        refusal_ = reason;
        return false;
    }

    // A program says what it is beside its name: a ladder program has "FileType:=2;" and no "IEC1131Type:=", and
    // only a chart has "Subcharts:=". Its actions may be ladder, but they run only while their steps are active.
    [[nodiscard]] bool IsLadder(Range program) const {
        constexpr int kLadderFile = 2;
        const auto file_type = file_.FindOwnKey(program, "FileType:=");
        return !file_.FindOwnKey(program, "IEC1131Type:=") && !file_.FindOwnKey(program, "Subcharts:=") &&
               (!file_type || file_.Number(*file_type) == kLadderFile);
    }

    // The count in `count_line`, or the lack of one, does not agree with the blocks that it counts.
    bool Disagree(std::optional<std::size_t> count_line, std::span<const std::size_t> blocks) {
        if (!count_line) return Fail(TextId::DamageCountMissing, blocks.front());
        return Fail(TextId::DamageCountDisagrees, *count_line, file_.Number(*count_line),
                    static_cast<int64_t>(blocks.size()));
    }

    // The blocks of a count, "Sec[0]", "Sec[1]", ... or "R[0]", "R[1]", ..., with the number of their place.
    [[nodiscard]] std::optional<std::vector<std::size_t>> CountedBlocks(Range block, std::string_view count_key,
                                                                        std::string_view key) {
        const auto count = file_.FindOuterKey(block, count_key);
        auto keys = file_.FindOuterBareKeys(block, key);
        if (keys.size() != (count ? CountAt(*count) : 0)) {
            Disagree(count, keys);
            return std::nullopt;
        }
        for (std::size_t index = 0; index < keys.size(); ++index) {
            std::string_view subscript = file_.Unindented(keys[index]).substr(key.size());
            if (ParseDigits(TakeField(subscript, ']')) != index) {
                Fail(TextId::DamageBadNumber, keys[index]);
                return std::nullopt;
            }
        }
        return keys;
    }

    // Every statement list of the program that holds lines is that of a rung. Blocks that we do not know may have a
    // key "SL:=" of their own, but not with a here-text.
    [[nodiscard]] bool HasNoStrayRungs(Range program) {
        // Both are in the order of the file, so the lists that were read are passed over once.
        if (!std::ranges::is_sorted(read_lists_)) std::ranges::sort(read_lists_);
        auto read = read_lists_.begin();
        for (const std::size_t list : file_.FindKeys(program, "SL:=")) {
            while (read != read_lists_.end() && *read < list) ++read;
            const bool is_read = read != read_lists_.end() && *read == list;
            if (!is_read && file_.Value(list).empty()) return Fail(TextId::DamageRungOutsideSection, list);
        }
        return true;
    }

    [[nodiscard]] bool ReadSections(Range block) {
        const auto keys = CountedBlocks(block, "SC:=", "Sec[");
        if (!keys) return false;
        for (std::size_t index = 0; index < keys->size(); ++index) {
            const std::size_t next = index + 1 < keys->size() ? (*keys)[index + 1] : block.end;
            if (!ReadSection(static_cast<int>(index), file_.BlockOf((*keys)[index], next))) return false;
        }
        return true;
    }

    [[nodiscard]] bool ReadSection(int number, Range section) {
        const auto name = file_.TextOf(section, "SecName:=");
        if (name && !AddStatement({*name})) return false;
        if (!AddCommentOf(section)) return false;
        const auto data = file_.FindOuterKey(section, "ProgramData:=");
        return ReadRungs(number, data ? file_.BlockOf(*data, section.end) : section) && AddLine(kSectionEnd);
    }

    // Every compiled rung has its statement list, "SL:=" in its own block; an empty one is "SL:=\"\";".
    [[nodiscard]] bool ReadRungs(int section_number, Range block) {
        const auto keys = CountedBlocks(block, "RC:=", "R[");
        if (!keys) return false;
        progress_.Start(texts_.Format(TextId::ReadingSectionCaption, section_number + 1),
                        static_cast<int>(keys->size()));
        for (std::size_t index = 0; index < keys->size(); ++index) {
            progress_.Step(
                [this](int per_cent, std::string& text) { text = texts_.Format(TextId::ReadingProgress, per_cent); });
            const Range rung = file_.BlockOf((*keys)[index], index + 1 < keys->size() ? (*keys)[index + 1] : block.end);
            const auto list = file_.FindOwnKey(rung, "SL:=");
            if (!list) return Fail(TextId::DamageRungWithoutList, (*keys)[index]);
            const auto repeated = file_.FindOwnKeyFrom(rung, *list + 1, "SL:=");
            if (repeated) return Fail(TextId::DamageKeyRepeated, *repeated);
            read_lists_.push_back(*list);
            if (!ReadRung(*list, rung)) return false;
        }
        return true;
    }

    [[nodiscard]] bool ReadRung(std::size_t list_line, Range rung) {
        const std::string_view list = file_.Value(list_line);
        if (list == R"("";)") return true;
        rung_comment_.clear();
        const auto comment_line = file_.FindOwnKey(rung, "Com:=");
        if (comment_line && !ReadComment(*comment_line, rung, rung_comment_)) return false;
        const auto text = ReadValue(list_line, list, rung);
        if (!text) return false;
        source_.rungs.push_back(source_.program.size());
        const auto read = [this](std::string_view line) { return ReadRungLine(line); };
        return std::ranges::all_of(text->lines, read) && read(text->last);
    }

    // "//  0" and "A  F0" point at comments attached to the instruction before them, which the target cannot hold.
    [[nodiscard]] bool ReadRungLine(std::string_view line) {
        if (line.starts_with('\'')) return AddStatement(rung_comment_);
        if (line.starts_with("//") || line.starts_with("A  ")) {
            ++source_.attached_comments_left_out;
            return true;
        }
        if (TrimLeft(line).empty()) return true;
        return AddLine(line);
    }
    // A key's value as the file has it: `lines`, then `last`, which may be empty.
    struct ValueLines {
        std::span<const std::string_view> lines;
        std::string_view last;
    };

    // A key's value: one line in quotes, or a here-text. One that runs past the block has lost a delimiter, and would
    // take in the rungs behind it.
    [[nodiscard]] std::optional<ValueLines> ReadValue(std::size_t key_line, std::string_view value, Range block) {
        if (const auto line = CCXProjectList::Unquoted(value)) return ValueLines{{}, *line};
        if (!value.empty()) {
            Fail(TextId::DamageValueNotQuoted, key_line);
            return std::nullopt;
        }
        const auto text = file_.HereTextAfter(key_line, block.end);
        if (!text) {
            Fail(TextId::DamageTextNotClosed, key_line + 1);
            return std::nullopt;
        }
        return ValueLines{text->lines, text->last};
    }

    // A comment of several lines counts up to its first empty one. One in quotes is that line, even when empty.
    [[nodiscard]] bool ReadComment(std::size_t key_line, Range block, TextLines& lines) {
        const std::string_view value = file_.Value(key_line);
        const auto text = ReadValue(key_line, value, block);
        if (!text) return false;
        lines.assign(text->lines.begin(), text->lines.end());
        lines.push_back(text->last);
        if (!CCXProjectList::Unquoted(value)) lines.erase(std::ranges::find(lines, ""), lines.end());
        return true;
    }

    [[nodiscard]] bool AddCommentOf(Range block) {
        const auto line = file_.FindKeyInBlock(block, "Comment:=");
        TextLines comment;
        return !line || (ReadComment(*line, block, comment) && AddStatement(comment));
    }

    [[nodiscard]] bool AddStatement(const TextLines& lines) {
        if (source_.statements.size() == kMaxStatements) {
            ++source_.statements_left_out;
            return true;
        }
        for (std::string_view line : lines) statement_bytes_ += line.size() + kBytesPerStatementLine;
        if (statement_bytes_ > kMaxStatementBytes) return Refuse(TextId::OverCapacity);
        source_.statements.push_back({source_.program.size(), lines});
        return true;
    }

    // The limit is the reader's, not a CPU's.
    [[nodiscard]] bool AddLine(std::string_view line) {
        if (source_.program.size() == kMaxProgramLines) return Refuse(TextId::SourceLinesOver);
        source_.program.push_back(line);
        return true;
    }

    const Texts& texts_;
    const CCXProjectList& file_;
    SourceProject& source_;
    ProgressWindow& progress_;
    TextLines rung_comment_;               // keeps its memory from rung to rung
    std::vector<std::size_t> read_lists_;  // the lines of their keys
    std::size_t statement_bytes_ = 0;
    std::optional<TextId> refusal_;
    std::optional<SourceDamage> damage_;
};

}  // namespace

bool ReadProgram(Context& context, SourceProject& source, ProgressWindow& progress) {
    ProgramReader reader(context.texts, source, progress);
    if (!reader.Read()) {
        const auto refusal = reader.Refusal();
        if (!refusal) return RefuseDamaged(context, reader.Damage());
        const bool names_program = *refusal == TextId::NotLadder || *refusal == TextId::NoRung;
        const std::string name(source.file.GetProgramName());
        context.reading_status.Add(names_program ? context.texts.Format(*refusal, name) : context.texts[*refusal]);
        return false;
    }
    source.program_name = source.file.GetProgramName();
    source.has_further_programs = source.file.HasFurtherPrograms();
    ReportLeftOut(context.texts, source, context.reading_status);
    if (source.attached_comments_left_out > 0) {
        context.reading_status.Add(
            context.texts.Format(TextId::AttachedCommentsLeftOut, source.attached_comments_left_out));
    }
    context.reading_status.Add(context.texts[TextId::ProgramRead]);
    return true;
}

void ReportLeftOut(const Texts& texts, const SourceProject& source, StatusList& status) {
    if (source.has_further_programs) status.Add(texts[TextId::OnlyFirstProgram]);
    if (source.statements_left_out > 0) {
        status.Add(texts.Format(TextId::StatementsLeftOut, kMaxStatements, source.statements_left_out));
    }
}

void CountJumpsAndInterlocks(Context& context, const SourceProject& source) {
    const Series series = context.global.GetSourceSeries();
    int interlocks = 0;
    int jump_ends = 0;
    const InstructionSet& instructions = context.engine.Instructions();
    for (std::string_view text : source.program) {
        const std::string_view mnemonic(text.begin(), std::ranges::find(text, ' '));  // short: no call to memchr
        if (!instructions.MayBeCounted(mnemonic)) continue;
        const InstructionFacts facts = instructions.FactsOf(mnemonic, series);
        if (facts.flow == Flow::None) continue;
        interlocks += facts.flow == Flow::Interlock;
        jump_ends += NumberedJumpOf(SplitInstruction(text), facts, series) == NumberedJump::End;
    }
    context.global.Params.mc_contact_count =
        static_cast<int16_t>(std::min(interlocks, ConversionParameters::kMaxMcContacts));
    context.reading_status.Add(context.texts.Format(TextId::InterlockCount, interlocks));
    context.reading_status.Add(context.texts.Format(TextId::JumpCount, jump_ends));
    context.reading_status.Add(context.texts[TextId::AnalysisDone]);
}

}  // namespace zelvor

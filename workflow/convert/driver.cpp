// What the program gets for one source line, in this order:
//
//     its statements
//     the label of the line before
//     in a rung that uses a special unit, before its first line that is no label: the caution and the stop
//     the earlier half of a KEEP or counter, and the note of its error
//     the instruction itself, and the note of its error or of each warning
#include "workflow/convert/driver.h"

#include <algorithm>
#include <utility>

#include "converters/code/code_items.h"
#include "converters/csv/csv_rows.h"
#include "engine/special_relays.h"
#include "engine/statement.h"
#include "platform/cp932.h"
#include "workflow/passes/passes.h"
#include "workflow/read/program_reader.h"

namespace zelvor {
namespace {

constexpr std::string_view kBlockProgramWithoutEnd =
    "BPRG命令以降にBEND<01>命令がありません。BPRG命令以降はすべてNOPになります。";

Result WriteStop(Writer& w) {
    w.instruction(op::LD, {kAlwaysOn});
    w.instruction(op::STOP);
    return w.finish();
}

Result WriteMpp(Writer& w) {
    w.instruction(op::MPP);
    return w.finish();
}

// A note belongs to an output; none can stand at a contact.
bool IsContactError(Result error) {
    return error == kContactError || error == kPendingAndContactError || IsUnsupportedContact(error);
}

// Takes `suffix` off the end of `text` when it is there, and gives what it took.
std::string_view TakeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return {};
    text.remove_suffix(suffix.size());
    return suffix;
}

class Driver {
public:
    Driver(Context& context, const SourceProject& source, ConvertedProgram& program)
        : context_(context),
          source_(source),
          program_(program),
          working_(source.program, context.global.GetSourceSeries(), context.engine.Instructions()),
          stop_(context.engine.Assemble(WriteStop)),
          mpp_(context.engine.Assemble(WriteMpp)) {}

    ConversionTotals Run(ProgressWindow& progress) {
        // The rows of a line take 45 to 55 bytes in the examples, and 68 in the large program of the benchmark. A
        // string that outgrows its room doubles it, so this is a little above the largest.
        constexpr std::size_t kUsualRowBytes = 72;
        constexpr int kShownPerCent = 10;
        program_.ladder_csv.reserve(working_.lines.size() * kUsualRowBytes);
        // The code area is small enough to be reserved whole, with room for the write that passes its end: a line's
        // code, or a statement's block of at most 999 bytes.
        constexpr std::size_t kLargestWrite = 4096;
        program_.code.ReserveAll(kLargestWrite);
        context_.engine.Init();
        RunPasses();
        for (index_ = 0; index_ < working_.lines.size(); ++index_) {
            working_.lines.Read(index_, line_);
            WriteStatements();
            CheckRungStart();
            WriteHeldLabel();
            // The caution and the stop go behind a label, inside the rung that they guard: ahead of it they would
            // stand in the main program, before its FEND, or behind the RET of the subroutine before.
            if (Facts().label == Label::None) WriteGuard();
            ConvertLine();
            progress.Step([this](int per_cent, std::string& text) {
                if (per_cent % kShownPerCent == 0) text = context_.texts.Format(TextId::ConversionProgress, per_cent);
            });
        }
        WriteHeldLabel();
        return totals_;
    }

private:
    [[nodiscard]] const ProgLine& Line() const { return line_; }
    [[nodiscard]] const InstructionFacts& Facts() const { return working_.facts[index_]; }

    void RunPasses() {
        if (!CheckBprgBend(working_)) context_.conversion_status.Add(cp932::FromUtf8(kBlockProgramWithoutEnd));
        ResolveSymbolOperands(working_, source_.global_variables, source_.local_variables);
        PassKeepCounter(working_);
        PassShiftCounter(working_);
        PassCompareJump(working_);
        PassOutputStack(working_, source_.rungs);
        PassNumberJumps(working_);
        PassSubroutineEnd(working_);
        MarkRetentiveTimers(working_, context_.global);
    }

    void WriteStatements() {
        const CStatementList& statements = source_.statements;
        for (; next_statement_ < statements.size() && statements[next_statement_].line_index == index_;
             ++next_statement_) {
            if (Facts().flow != Flow::End) {
                WriteStatement(statements[next_statement_].texts);
            } else if (!std::exchange(reported_statement_before_end_, true)) {
                ListError(kStatementBeforeEnd, totals_.steps, context_.texts[TextId::ErrorNameStatementBeforeEnd]);
            }
        }
    }

    void CheckRungStart() {
        const RungTable& rungs = source_.rungs;
        if (rungs[next_rung_] != index_) return;
        while (rungs[next_rung_] == index_) ++next_rung_;  // past those that hold nothing but a comment
        // Also when a rung of labels alone was flagged.
        is_guard_due_ |= CheckRung(working_, index_, rungs[next_rung_], context_.engine.Channels());
    }

    void WriteGuard() {
        if (!std::exchange(is_guard_due_, false)) return;
        const ConversionParameters& params = context_.global.Params;
        ListWarning(kSpecialUnitWarning, totals_.steps + params.add_statement + params.add_stop, Line()[0]);
        const std::string_view caution = context_.texts[TextId::SpecialUnitStatement];
        if (params.add_statement) WriteStatement({&caution, 1});
        if (params.add_stop) Write(stop_);
    }

    // A label is the head of the rung that follows it, so that rung's statements come first.
    void WriteHeldLabel() {
        if (held_label_) Write(*std::exchange(held_label_, nullptr));
    }

    void ConvertLine() {
        const auto& [pending, own, result, warnings] = context_.engine.Dispatch(Line(), working_.rows[index_], Facts());
        // The C series writes the label of a subroutine or a jump end where the next line begins.
        if (result == kConverted && Facts().label == Label::Held) {
            held_label_ = &own;
            return;
        }
        const bool pending_failed = result == kPendingError || result == kPendingAndContactError;
        // Most lines have no earlier half.
        if (pending_failed || !pending.lines.empty()) WriteChecked(pending, pending_failed ? result : kConverted, true);
        if (IsWarning(result) || !warnings.empty()) return WriteWithWarnings(own, result, warnings);
        WriteChecked(own, result == kPendingError ? kConverted : result, !IsContactError(result));
    }

    void WriteChecked(const Output& output, Result error, bool with_note) {
        const int step = totals_.steps;
        Write(output);
        if (error == kConverted) return;
        const auto info = LookupErrorText(error, context_.global.IsCsCj(), context_.texts);
        const std::string name = info ? info->name : "";
        ListError(error >= kOperandError && error <= kPendingAndContactError ? kOperandError : error, step, name);
        if (!with_note) return;
        context_.texts.FormatInto(note_, TextId::ErrorNote, totals_.errors, name, index_);
        WriteNote(note_, false);
    }

    // The line's own warning comes first, then those beside it. Their notes go to the last output, ahead of a closing
    // MPP: in the rows always, in the code for a compare. A contact has none.
    void WriteWithWarnings(const Output& output, Result result, std::span<const LineWarning> others) {
        // As the line now stands: MRD and MPP, which were LD TR, are no contacts.
        const InstructionTableEntry* row = working_.rows[index_];
        const bool has_notes = !(row ? row->facts : Facts()).is_contact;
        const int step = totals_.steps;
        std::string_view code = output.code.Bytes();
        std::string_view rows = output.rows.Bytes();
        const bool is_framed = Line()[mark::kNewBlockElement] != mark::kNewBlock;
        const std::string_view last_code =
            is_framed && Facts().notes_before_frame_end ? TakeSuffix(code, mpp_.code.Bytes()) : "";
        const std::string_view last_rows = TakeSuffix(rows, mpp_.rows.Bytes());
        Write(code, output.code.Steps(), rows);
        const auto write_note = [&](Result warning, std::string_view text) {
            const int level = ListWarning(warning, step, text);
            if (!has_notes) return;
            context_.texts.FormatInto(note_, TextId::WarningNote, totals_.warnings, level, Line()[0], index_);
            WriteNote(note_, warning == kInterruptLabelWarning);
        };
        if (IsWarning(result)) write_note(result, Line()[0]);
        for (const auto& [warning, text] : others) write_note(warning, text.empty() ? Line()[0] : text);
        Write(last_code, 0, last_rows);
    }

    void ListError(Result number, int step, std::string_view name) {
        context_.conversion_status.Add(
            context_.texts.Format(TextId::ErrorLine, ++totals_.errors, number, index_, step, name));
    }

    // Gives the warning's level. Most lines end with the mnemonic, some with details of their own.
    int ListWarning(Result number, int step) { return ListWarning(number, step, Line()[0]); }
    int ListWarning(Result number, int step, const auto&... details) {
        const auto info = LookupWarningText(number, context_.global.IsCsCj());
        ++totals_.warnings;
        context_.conversion_status.Add(
            info ? context_.texts.Format(info->message, totals_.warnings, number, index_, step, details...) : "");
        return info ? info->level : 0;
    }

    // Both outputs end the statement where its code block is full, and the status list says where that is.
    void WriteStatement(std::span<const std::string_view> lines) {
        const int step = totals_.steps;
        const Buffer items = EncodeTextLines(lines);
        Write(items.Bytes(), items.Steps(), {});
        CsvWriteLineStatementRows(lines, items.Steps(), program_.ladder_csv);
        if (const auto cut = FindStatementCut(lines, items.Steps())) {
            ListWarning(kStatementCutWarning, step, cut->line + 1, cut->byte + 1);
        }
    }

    void WriteNote(std::string_view note, bool at_label) {
        note_item_.clear();
        at_label ? EncodeTextRecordAlt(note, note_item_) : EncodeTextRecord(note, note_item_);
        Write(note_item_, 1, {});
        CsvWriteNoteRow(note, program_.ladder_csv);
    }

    void Write(const Output& output) { Write(output.code.Bytes(), output.code.Steps(), output.rows.Bytes()); }

    void Write(std::string_view code, int steps, std::string_view rows) {
        if (code.empty() && steps == 0 && rows.empty()) return;  // as most lines' earlier half is
        if (!program_.code.Append(code, steps)) totals_.code_is_complete = false;
        totals_.steps += steps;
        program_.ladder_csv += rows;
    }

    Context& context_;
    const SourceProject& source_;
    ConvertedProgram& program_;
    WorkingProgram working_;
    const Output stop_;
    const Output mpp_;

    ConversionTotals totals_;
    std::size_t index_ = 0;
    ProgLine line_;  // the line at index_, as the passes left it
    std::size_t next_statement_ = 0;
    std::size_t next_rung_ = 0;
    const Output* held_label_ = nullptr;  // in the engine, until its next instruction
    bool is_guard_due_ = false;           // the caution and the stop of the rung are still to be written
    bool reported_statement_before_end_ = false;
    // The last note and its item, kept so that each note is made in the room of the one before.
    std::string note_;
    std::string note_item_;
};

}  // namespace

ConversionTotals ConvertLines(Context& context, const SourceProject& source, ConvertedProgram& program,
                              ProgressWindow& progress) {
    context.conversion_status.Add(context.texts[TextId::ConversionStarted]);
    ReportLeftOut(context.texts, source, context.conversion_status);
    return Driver(context, source, program).Run(progress);
}

std::string OverflowMessage(Overflow overflow, const Texts& texts) {
    if (overflow == Overflow::Target) return texts[TextId::ChooseLargerCpu];
    if (overflow == Overflow::EveryTarget) return texts[TextId::NoCpuHoldsProgram];
    return texts.Format(TextId::CodeAreaFull, ConvertedProgram::kProgramAreaBytes);
}

Overflow ReportTotals(Context& context, const ConversionTotals& totals) {
    StatusList& status = context.conversion_status;
    status.Add(context.texts[TextId::ConversionDone]);
    status.Add(context.texts.Format(TextId::ErrorTotal, totals.errors));
    status.Add(context.texts.Format(TextId::WarningTotal, totals.warnings));
    status.Add(context.texts.Format(TextId::StepTotal, totals.steps));
    if (!totals.code_is_complete) {
        status.Add(OverflowMessage(Overflow::CodeArea, context.texts));
        return Overflow::CodeArea;
    }
    if (totals.steps <= context.global.TargetCpu().capacity) return Overflow::None;
    status.Add(context.texts[TextId::OverCapacity]);
    const bool fits_some =
        std::ranges::any_of(kTargetModels, [&](const auto& cpu) { return totals.steps <= cpu.capacity; });
    return fits_some ? Overflow::Target : Overflow::EveryTarget;
}

}  // namespace zelvor

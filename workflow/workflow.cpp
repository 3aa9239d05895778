/*
 * Takes a source project from the chosen file to a converted program, and keeps `state_` in step,
 * since its flags decide which commands go ahead. Browsing reads the file into `source_` and
 * permits converting. Converting fills `program_` and the status list from `source_`, then offers
 * to save them. Both discard the former conversion before they start their stage, so a stage that
 * gives no result leaves nothing old to save.
 */
#include "workflow/workflow.h"

#include <tuple>

#include "workflow/convert/driver.h"
#include "workflow/export/comments.h"
#include "workflow/export/memory_data.h"
#include "workflow/export/summary.h"
#include "workflow/parameters/substitute_devices.h"
#include "workflow/read/source_reader.h"

namespace zelvor {
namespace {

Message SourceReadMessage(IoTableStatus io_status, const Texts& texts) {
    if (io_status == IoTableStatus::NoUnits) {
        return {texts[TextId::SourceReadWithoutUnits], texts[TextId::ErrorCaption], MessageIcon::Error};
    }
    return {texts[TextId::SourceRead], texts[TextId::MessageCaption], MessageIcon::Information};
}

}  // namespace

void Workflow::OnBrowse() {
    const FileRequest request{.filter_name = context_.texts[TextId::SourceFileFilter], .pattern = "*.CXT"};
    if (const auto path = context_.user.ChooseFile(request)) {
        // Names two fields and so resets the others to their defaults, among them what was known
        // of the former source.
        state_ = {.source_path = *path, .status_is_series3 = state_.status_is_series3};
        context_.reading_status.Clear();
        DiscardConversion();
        // A stage without a result and a source that could not be read both end as an empty status
        // here, which bars converting and shows no success message.
        const auto io_status = RunStage(context_, [this] { return ReadSource(); }).value_or(std::nullopt);
        state_.can_convert = io_status.has_value();
        context_.user.StateChanged();
        if (io_status) context_.user.ShowMessage(SourceReadMessage(*io_status, context_.texts));
    }
    context_.RestoreProgramDirectory();
}

std::optional<IoTableStatus> Workflow::ReadSource() {
    source_ = std::make_unique<SourceProject>();
    if (!LoadSourceFile(context_, state_.source_path, source_->file)) return std::nullopt;
    const auto model = ReadSourceModel(context_, source_->file);
    state_.project_name = source_->file.GetName();
    state_.source_model = model.value_or("");
    context_.user.StateChanged();
    if (!model) return std::nullopt;

    const auto io_status = ReadSourceProject(context_, *source_);
    state_.unit_codes_as_read = context_.global.Params.io.unit_codes;
    return io_status;
}

void Workflow::OnConvert() {
    // The substitutes are checked before anything is discarded, so a refusal leaves the former
    // conversion there to be saved.
    if (!state_.can_convert || !SubstitutesFitTarget()) return;
    DiscardConversion();
    const auto overflow = RunStage(context_, [this] { return ConvertProgram(); });
    if (!overflow) return;
    WriteConversionSummary(context_);
    state_.can_save_status = true;
    // After an overflow the status list can still be saved, but the project cannot.
    state_.can_save_project = *overflow == Overflow::None;
    context_.user.StateChanged();

    UserInterface& user = context_.user;
    const Texts& texts = context_.texts;
    if (*overflow != Overflow::None) {
        return user.ShowMessage({OverflowMessage(*overflow, texts), texts[TextId::ErrorCaption], MessageIcon::None});
    }
    if (!user.Ask(texts[TextId::AskSaveResult], texts[TextId::SaveResultCaption])) return;
    if (SaveProject() == Saved::Project && user.AskSaveStatus()) OnSaveStatus();
}

Overflow Workflow::ConvertProgram() {
    ProgressWindow progress(context_.user, "", static_cast<int>(source_->program.size()));
    CGlobalData& global = context_.global;
    global.ClearUsage();
    state_.status_is_series3 = global.IsCsCj();
    // WriteProjectFolder builds the parameter file from this member, so it has to be set in each
    // run, after DiscardConversion has emptied `program_`.
    program_.io = global.Params.io;

    // The later steps are handed the warnings in these totals, so ReportTotals has to come after
    // all of them.
    ConversionTotals totals = ConvertLines(context_, *source_, program_, progress);
    ExportGlobalComments(context_, *source_, program_, totals.warnings);
    ExportLocalComments(context_, *source_, program_, totals.warnings);
    if (global.IsCsCj()) {
        ConvertMemoryDataCSCJ(context_, source_->memory, program_.tables, totals.warnings);
    } else {
        ConvertMemoryDataC(context_, source_->memory, program_.tables, totals.warnings);
    }
    return ReportTotals(context_, totals);
}

// The check runs for its message alone: a target that refuses a substitute stays set, and
// OnConvert stops at the same check until the two agree.
void Workflow::ChangeTarget(std::string_view name) {
    if (context_.global.SetTargetCpu(name)) std::ignore = SubstitutesFitTarget();
}

bool Workflow::SubstitutesFitTarget() {
    CGlobalData& global = context_.global;
    const Texts& texts = context_.texts;
    const auto refusals = SubstituteEditor(global.Params, global, texts).Check();
    if (!refusals.empty()) {
        context_.user.ShowMessage(
            {texts.Format(TextId::SubstituteNotOnTarget, global.TargetCpu().name, SubstituteEditor::Lines(refusals))});
    }
    return refusals.empty();
}

// Results and permissions go together, since SaveProject and OnSaveStatus rely on the flags. The
// change is announced last, when all of them agree.
void Workflow::DiscardConversion() {
    program_ = {};
    context_.conversion_status.Clear();
    state_.can_save_project = state_.can_save_status = false;
    context_.user.StateChanged();
}

}  // namespace zelvor

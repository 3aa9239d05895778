// The commands that save a conversion, and the one that reads a status list back.
#include "platform/path.h"
#include "workflow/save/csv_export.h"
#include "workflow/save/project_writer.h"
#include "workflow/save/status_file.h"
#include "workflow/workflow.h"

namespace zelvor {
namespace {

FileRequest StatusFileRequest(const Context& context, FileRequest::Mode mode, TextId title) {
    return {mode, context.texts[title], context.texts[TextId::StatusFileFilter], "*.LOG",
            context.user.RememberedFolder()};
}

void ShowSaved(const Context& context, TextId text, TextId caption) {
    context.user.ShowMessage({context.texts[text], context.texts[caption], MessageIcon::Information});
}

}  // namespace

// The project and the CSV files are offered independently: a cancelled or failed project still
// leads to the CSV question. Where both are saved the result is Project, which OnConvert needs to
// go on to the status list.
Saved Workflow::SaveProject() {
    if (!state_.can_save_project) return Saved::Nothing;
    // The CSV files are offered under the project's name, in the folder of the last project saved.
    std::string name = platform::FileStem(state_.source_path);
    // Has to come before the CSV part, which starts from the name and the folder it leaves behind.
    // With Line1 suggested and Line2 entered here, the CSV dialog suggests Line2.
    const bool project_saved = SaveProjectFolder(name);
    const bool csv_saved = context_.user.Ask(context_.texts[TextId::AskSaveCsv], context_.texts[TextId::CsvCaption]) &&
                           SaveCsvFiles(name, project_saved);
    context_.RestoreProgramDirectory();
    return project_saved ? Saved::Project : csv_saved ? Saved::CsvFiles : Saved::Nothing;
}

bool Workflow::SaveProjectFolder(std::string& name) {
    UserInterface& user = context_.user;
    SaveTarget target{user.RememberedFolder(), name, state_.project_name};
    const bool chosen = user.ChooseProjectFolder(target);
    // The dialog leaves the edits in `target` on Cancel too, so the title is kept before the
    // result is looked at. WriteProjectFolder takes the title from the global data, so it must be
    // there before that call.
    context_.global.ProjectTitle = target.title;
    if (!chosen) return false;
    // Taken over ahead of the write, so a failed write still passes the chosen name on, whereas
    // the folder is remembered only after a success.
    name = target.name;
    if (!WriteProjectFolder(context_, target, program_, source_->program_name)) return false;
    user.RememberFolder(target.folder);
    return true;
}

bool Workflow::SaveCsvFiles(std::string_view name, bool with_project) {
    if (ConversionStatus().empty()) return false;
    SaveTarget target{context_.user.RememberedFolder(), std::string(name)};
    if (!context_.user.ChooseCsvFolder(target)) return false;
    // The cursor ends with this statement, so it is no longer shown when ShowSaved opens its
    // message.
    if (const WaitCursor wait(context_.user); !WriteCsvFolder(context_, target, program_)) return false;
    ShowSaved(context_, with_project ? TextId::CsvSaved : TextId::CsvSavedWithoutProject, TextId::CsvCaption);
    return true;
}

void Workflow::OnSaveStatus() {
    if (!state_.can_save_status || ConversionStatus().empty()) return;
    FileRequest request = StatusFileRequest(context_, FileRequest::Mode::Save, TextId::SaveStatusTitle);
    request.name = platform::FileStem(state_.source_path) + ".log";
    const auto path = context_.user.ChooseFile(request);
    if (path && WriteStatusFile(*path)) ShowSaved(context_, TextId::StatusSaved, TextId::StatusSavedCaption);
    context_.RestoreProgramDirectory();
}

bool Workflow::WriteStatusFile(std::string_view path) const {
    const WaitCursor wait(context_.user);
    const std::string text = FormatStatusFile(ConversionStatus(), state_.status_is_series3, context_.texts);
    return context_.Succeeded(context_.files.WriteFile(path, text), path, TextId::StatusNotSaved);
}

void Workflow::OnLoadStatus() {
    const FileRequest request = StatusFileRequest(context_, FileRequest::Mode::Open, TextId::LoadStatusTitle);
    if (const auto path = context_.user.ChooseFile(request)) {
        // A list that lacks the end of its file would replace it with less. Where the memory runs out before the list
        // is replaced, it stays as it was.
        const auto read = RunStage(context_, [&] { return ReadStatusFile(*path); });
        // An empty `read` leaves the earlier permission as it was, while false takes it away. An
        // empty list cannot be saved in either case.
        state_.can_save_status = read.value_or(state_.can_save_status) && !ConversionStatus().empty();
    }
    context_.user.StateChanged();
    context_.RestoreProgramDirectory();
}

bool Workflow::ReadStatusFile(std::string_view path) {
    const Texts& texts = context_.texts;
    StatusList& list = context_.conversion_status;
    // `file` will hold views into these bytes, so `content` has to live until the list has been
    // filled.
    const platform::FileContent content = context_.files.ReadFile(path);
    const auto file = content.error == platform::FileError::None ? ParseStatusFile(content.bytes, texts) : std::nullopt;
    if (!file) {
        list.Clear();
        // A file that could not be read and one without the signature both empty the list; the
        // message below is only for the one that was read.
        if (context_.Succeeded(content.error)) {
            context_.user.ShowMessage({texts[TextId::NotAStatusFile], texts[TextId::ErrorCaption]});
        }
        return false;
    }
    list.Replace({file->lines.begin(), file->lines.end()});
    // Without a PCTYPE line the file does not say, and the former series stays.
    state_.status_is_series3 = file->is_series3.value_or(state_.status_is_series3);
    if (!file->long_line) return true;
    context_.user.ShowMessage(
        {texts.Format(TextId::StatusFileLineTooLong, *file->long_line), texts[TextId::ErrorCaption]});
    return false;
}

}  // namespace zelvor

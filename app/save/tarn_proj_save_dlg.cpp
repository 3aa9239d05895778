/*
 * Adds a title field and two view buttons to the shared save dialog and decides which folders may
 * take a project. A save reaches PrepareFolder, which refuses a folder inside a project, hands an
 * existing project to ReplaceProject, and otherwise creates the project's folders. Projects and
 * plain folders share one list, where is_project decides whether activating an entry saves or
 * browses.
 */
#include "app/save/tarn_proj_save_dlg.h"

#include <utility>

#include "platform/path.h"
#include "workflow/folders/project_folder.h"
#include "workflow/project/file_header.h"

namespace zelvor {

TarnProjSaveDlg::TarnProjSaveDlg(const AppContext& context, SaveTarget target, QWidget* parent)
    : FolderSaveDlg(context, std::move(target), "ﾌﾟﾛｼﾞｪｸﾄ名", parent),
      title_(AddField("title", "見出し文", FileHeader::kTitleSize)) {
    setWindowTitle(context.Caption("Ladrovikﾌﾟﾛｼﾞｪｸﾄﾌｧｲﾙの保存"));
    title_->setText(ToQString(cp932::Cut(target_.title, FileHeader::kTitleSize)));
    connect(AddButton("as_list", PictureId::ListView, "一覧"), &QToolButton::clicked, list_, &UtlListCtrl::ShowAsList);
    connect(AddButton("as_report", PictureId::DetailView, "詳細"), &QToolButton::clicked, list_,
            &UtlListCtrl::ShowAsReport);

    // Browsing starts beside a project, not in it.
    if (IsProjectFolder(context.files, ".")) context.files.SetCurrentFolder("..");
    // Comes last, because the title field and the buttons must be in place and the current folder,
    // where browsing begins, must be settled.
    Start();
}

std::vector<ListedFolder> TarnProjSaveDlg::ListEntries() const { return ListFoldersAndProjects(context_.files); }

std::string TarnProjSaveDlg::NameFor(const ListedFolder& entry) const { return entry.is_project ? entry.name : ""; }

bool TarnProjSaveDlg::PrepareFolder(const std::string& folder) {
    platform::FileSystem& files = context_.files;
    if (IsProjectFolder(files, folder)) return ReplaceProject(folder);
    if (IsInsideProject(files, folder)) return Refuse(TextId::ProjectInsideProject, QMessageBox::Information);
    // A folder that cannot be entered is taken for a missing one, whose creation then fails.
    const bool exists = files.CanEnter(folder);
    if (!exists && !Confirm(TextId::AskCreateProject, QMessageBox::Yes)) return false;
    // Runs for an existing plain folder too, without a question, as its sub-folders may be
    // missing. A returned value is the folder that the message names.
    if (const auto failed = CreateProjectFolders(files, folder)) return RefuseFolder(*failed);
    if (exists) files.SetCurrentFolder(folder);
    return true;
}

bool TarnProjSaveDlg::ReplaceProject(const std::string& folder) {
    platform::FileSystem& files = context_.files;
    // Tested before the question, so that nobody agrees to a replacement that cannot begin.
    if (!CanLockProject(files, folder)) {
        if (files.SetCurrentFolder(platform::JoinPath(target_.folder, ""))) ShowCurrentFolder();
        return Refuse(IsProjectInUse(files, folder) ? TextId::ProjectInUse : TextId::ProjectNotWritable,
                      QMessageBox::Information);
    }
    // The project that replaces it is written beside it, and takes its place only once it is complete.
    return Confirm(TextId::AskReplaceProject, QMessageBox::No);
}

void TarnProjSaveDlg::OnActivated(const ListedFolder& entry) {
    // A project is a target, not a place to browse. accept gets no entry, so it works from the
    // fields.
    if (entry.is_project) return accept();
    FolderSaveDlg::OnActivated(entry);
}

void TarnProjSaveDlg::OnDriveChanged() { title_->clear(); }

void TarnProjSaveDlg::TakeFields() {
    FolderSaveDlg::TakeFields();
    target_.title = ToCp932(title_->text());
}

}  // namespace zelvor

/*
 * Fits the folder dialog to CSV files: the list shows folders, a chosen one gives its name
 * unchanged, and PrepareFolder creates the target or asks before its files are replaced.
 */
#include "app/save/csv_save_dlg.h"

#include <utility>

#include "workflow/save/csv_export.h"

namespace zelvor {

CSVSaveDlg::CSVSaveDlg(const AppContext& context, SaveTarget target, QWidget* parent)
    : FolderSaveDlg(context, std::move(target), "ﾌｫﾙﾀﾞ名", parent) {
    setWindowTitle(context.Caption("ﾗﾀﾞｰCSV,ﾃﾞﾊﾞｲｽｺﾒﾝﾄCSVﾌｧｲﾙの保存"));
    // Start fills the list through the virtual ListEntries, so it must run here and not in the
    // base constructor.
    Start();
}

std::vector<ListedFolder> CSVSaveDlg::ListEntries() const { return ListFolders(context_.files); }

std::string CSVSaveDlg::NameFor(const ListedFolder& entry) const { return entry.name; }

bool CSVSaveDlg::PrepareFolder(const std::string& folder) {
    platform::FileSystem& files = context_.files;
    // A folder that cannot be entered is taken for a missing one, whose creation then fails.
    if (!files.CanEnter(folder)) {
        // RefuseFolder gives false, so a failure keeps the dialog open.
        return files.CreateFolder(folder) || RefuseFolder(folder);
    }
    if (HoldsCsvFiles(files, folder) && !Confirm(TextId::AskOverwriteCsv, QMessageBox::No)) return false;
    files.SetCurrentFolder(folder);
    return true;
}

}  // namespace zelvor

/*
 * Both public functions go through ChooseFile and differ only in the accept mode that they pass.
 * It turns the drive path in the options into a host folder, runs Qt's own file dialog there, and
 * turns the chosen host path back into a drive path. A cancelled dialog gives nothing.
 */
#include "app/file_dialog.h"

#include <QFileDialog>
#include <QLineEdit>

#include "platform/path.h"

namespace zelvor {
namespace {

class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Qt enters a folder whose name was typed, but leaves that name in front of what is typed next.
    void accept() override {
        // Asked before the base class acts, because entering the folder changes the selection.
        // Without a selection value(0) is an empty string, which is no folder.
        const bool enters_folder = QFileInfo(selectedFiles().value(0)).isDir();
        QFileDialog::accept();
        if (auto* name = findChild<QLineEdit*>("fileNameEdit"); name && enters_folder) name->clear();
    }
};

std::optional<std::string> ChooseFile(QWidget* parent, const AppContext& context, const FileDialogOptions& options,
                                      QFileDialog::AcceptMode mode) {
    FileDialog dialog(parent, options.title);
    // A native dialog would bypass the accept() above and has no child named fileNameEdit.
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    dialog.setViewMode(QFileDialog::List);
    QStringList filters{options.filter + " (*." + options.extension + ")"};
    if (options.offers_all) filters << context.Caption("all") + " (*)";
    dialog.setNameFilters(filters);
    if (mode == QFileDialog::AcceptSave) dialog.setDefaultSuffix(options.extension);
    // An empty folder, or one without a host path, leaves the dialog where Qt starts it.
    if (const auto folder = context.files.ToHost(options.folder); folder && !options.folder.empty()) {
        dialog.setDirectory(QString::fromStdString(*folder));
    }
    dialog.selectFile(QString::fromStdString(platform::NameToHost(options.name)));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return context.files.FromHost(dialog.selectedFiles().value(0).toStdString());
}

}  // namespace

std::optional<std::string> ChooseFileToOpen(QWidget* parent, const AppContext& context,
                                            const FileDialogOptions& options) {
    return ChooseFile(parent, context, options, QFileDialog::AcceptOpen);
}

std::optional<std::string> ChooseFileToSave(QWidget* parent, const AppContext& context,
                                            const FileDialogOptions& options) {
    return ChooseFile(parent, context, options, QFileDialog::AcceptSave);
}

}  // namespace zelvor

#include "app/file_dialog.h"

#include <QFileDialog>

#include "platform/path.h"

namespace zelvor {
namespace {

std::optional<std::string> ChooseFile(QWidget* parent, const AppContext& context, const FileDialogOptions& options,
                                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, options.title);
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    QStringList filters{options.filter + " (*." + options.extension + ")"};
    if (options.offers_all) filters << context.Caption("all") + " (*)";
    dialog.setNameFilters(filters);
    if (mode == QFileDialog::AcceptSave) dialog.setDefaultSuffix(options.extension);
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

// What the two save dialogs share: browsing drives and folders, the path and name fields, and the checks on them.
// The browsing position is the file system's current folder.
#pragma once

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QToolButton>
#include <cstddef>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/save/utl_list_ctrl.h"
#include "workflow/user_interface.h"

namespace zelvor {

class FolderSaveDlg : public QDialog {
public:
    // After OK the folder is absolute. Cancel does not read the fields.
    [[nodiscard]] const SaveTarget& Target() const { return target_; }

    // Save: the dialog stays open unless the checks pass and the target folder is ready.
    void accept() final;

protected:
    // A derived constructor adds its own controls and then calls Start.
    FolderSaveDlg(const AppContext& context, SaveTarget target, const QString& name_label, QWidget* parent);
    QToolButton* AddButton(const QString& name, PictureId picture, const QString& tip);
    QLineEdit* AddField(const QString& name, const QString& label, std::size_t max_bytes);
    void Start();

    [[nodiscard]] virtual std::vector<ListedFolder> ListEntries() const = 0;
    // The name that picking an entry proposes.
    [[nodiscard]] virtual std::string NameFor(const ListedFolder& entry) const = 0;
    // Asks what has to be asked and makes the folder fit to take the files.
    [[nodiscard]] virtual bool PrepareFolder(const std::string& folder) = 0;

    // Enters the entry's folder.
    virtual void OnActivated(const ListedFolder& entry);
    virtual void OnDriveChanged() {}
    virtual void TakeFields();

    // Brings the drive box, the list and the path field in line with the current folder.
    void ShowCurrentFolder();

    // Shows the message and gives false.
    bool Refuse(TextId message, QMessageBox::Icon icon);
    // The same for a folder that could not be created, which it names.
    bool RefuseFolder(const std::string& folder);
    [[nodiscard]] bool Confirm(TextId question, QMessageBox::StandardButton default_button);

    AppContext context_;
    SaveTarget target_;
    UtlListCtrl* list_ = new UtlListCtrl(context_);

private:
    void OnSelchangeDrive(int index);
    [[nodiscard]] bool EnterDrive(char letter);
    void SelectCurrentDrive();
    void OnChangeDir();
    void OnItemChanged(const ListedFolder& entry);
    // False, after saying so, where a field holds more bytes than it takes.
    [[nodiscard]] bool FieldsFit();

    std::string drive_letters_;  // in the order of the drive box
    QComboBox* drives_ = new QComboBox;
    QVBoxLayout* column_ = new QVBoxLayout(this);
    QHBoxLayout* buttons_ = new QHBoxLayout;
    QFormLayout* fields_ = new QFormLayout;
    QLineEdit* path_ = nullptr;
    QLineEdit* name_ = nullptr;
    struct Limit {
        QLineEdit* field;
        std::size_t max_bytes;
    };
    std::vector<Limit> limits_;
};

}  // namespace zelvor

#pragma once

#include "app/save/folder_save_dlg.h"

namespace zelvor {

// Chooses the folder, name and title of a Ladrovik project. After OK the project's folder and its sub-folders exist,
// or the folder holds an earlier project that the user has agreed to replace. It writes no project file.
class TarnProjSaveDlg final : public FolderSaveDlg {
public:
    TarnProjSaveDlg(const AppContext& context, SaveTarget target, QWidget* parent = nullptr);

private:
    std::vector<ListedFolder> ListEntries() const override;
    std::string NameFor(const ListedFolder& entry) const override;
    bool PrepareFolder(const std::string& folder) override;
    void OnActivated(const ListedFolder& entry) override;
    void OnDriveChanged() override;
    void TakeFields() override;

    [[nodiscard]] bool ReplaceProject(const std::string& folder);

    QLineEdit* title_;
};

}  // namespace zelvor

#pragma once

#include "app/save/folder_save_dlg.h"

namespace zelvor {

// Chooses the folder for the ladder and comment CSV files. After OK it exists, and the user has agreed to replace the
// CSV files in it. It writes no file.
class CSVSaveDlg final : public FolderSaveDlg {
public:
    CSVSaveDlg(const AppContext& context, SaveTarget target, QWidget* parent = nullptr);

private:
    std::vector<ListedFolder> ListEntries() const override;
    std::string NameFor(const ListedFolder& entry) const override;
    bool PrepareFolder(const std::string& folder) override;
};

}  // namespace zelvor

// The open and save dialogs. They show the host's folders; what goes in and comes out is a drive path.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "app/app_context.h"

namespace zelvor {

struct FileDialogOptions {
    QString title;           // empty: "open" or "save as"
    QString filter;          // what the list of file types calls these files
    QString extension;       // "OMP"; matches in either case, and is added to a saved name that has none
    bool offers_all = true;  // a second file type, "all"
    std::string folder;      // empty: the folder visited last
    std::string name;
};

// Nothing when the user cancels. Saving asks before it chooses a file that exists.
[[nodiscard]] std::optional<std::string> ChooseFileToOpen(QWidget* parent, const AppContext& context,
                                                          const FileDialogOptions& options);
[[nodiscard]] std::optional<std::string> ChooseFileToSave(QWidget* parent, const AppContext& context,
                                                          const FileDialogOptions& options);

}  // namespace zelvor

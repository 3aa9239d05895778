// How the workflow reaches the user. The main window implements it; tests and tools answer from a script.
// All texts are in code page 932, and paths have drive letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zelvor {

enum class StatusArea { Reading, Conversion };

enum class MessageIcon { None, Information, Error };

struct Message {
    std::string text;
    std::string caption;  // empty: the application's title
    MessageIcon icon = MessageIcon::Error;
};

// All that the progress window shows.
struct Progress {
    std::string caption;  // empty: the window's own
    std::string text;
    int position = 0;
    int range = 0;
};

// The file dialog offers the filter, and "all" with "*.*" as its second.
struct FileRequest {
    enum class Mode { Open, Save };  // Save asks before it overwrites a file

    Mode mode = Mode::Open;
    std::string title;  // empty: the dialog's own
    std::string filter_name;
    std::string pattern;  // "*.CXT", in either case; a name saved without an extension gets this one
    std::string folder;   // empty: the one visited last
    std::string name;     // suggested
};

// The fields of the two save dialogs. The files go into `folder`\`name`; the CSV export has no title.
struct SaveTarget {
    std::string folder;
    std::string name;
    std::string title;
};

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // A conversion may add tens of thousands of lines, so this has to be cheap.
    virtual void AddStatusLine(StatusArea area, std::string_view line) = 0;
    virtual void ClearStatus(StatusArea area) = 0;
    // Workflow::State() has changed, maybe in the middle of a command.
    virtual void StateChanged() = 0;

    virtual void ShowMessage(const Message& message) = 0;
    // Yes or No, with the question icon.
    [[nodiscard]] virtual bool Ask(std::string_view question, std::string_view caption) = 0;
    // The save-complete dialog: whether to save the status list too.
    [[nodiscard]] virtual bool AskSaveStatus() = 0;

    // Opens the progress window, or updates it. Called about once for each per cent.
    virtual void ShowProgress(const Progress& progress) = 0;
    virtual void CloseProgress() = 0;
    // Calls come in pairs (see WaitCursor), and no pair spans a file or save dialog.
    virtual void SetWaitCursor(bool on) = 0;

    // Nothing when the user cancels.
    [[nodiscard]] virtual std::optional<std::string> ChooseFile(const FileRequest& request) = 0;
    // Both show `target` and leave the user's edits in it, also on Cancel (false). After OK the folder exists, and the
    // user has agreed to replace what it holds: the CSV files, or a project. A new project's has its sub-folders.
    [[nodiscard]] virtual bool ChooseProjectFolder(SaveTarget& target) = 0;
    [[nodiscard]] virtual bool ChooseCsvFolder(SaveTarget& target) = 0;

    // The folder of the last project saved, kept from one run to the next; empty at first.
    [[nodiscard]] virtual std::string RememberedFolder() const = 0;
    virtual void RememberFolder(std::string_view folder) = 0;
};

// Shows the wait cursor while it lives.
class WaitCursor {
public:
    explicit WaitCursor(UserInterface& user) : user_(user) { user_.SetWaitCursor(true); }
    WaitCursor(const WaitCursor&) = delete;
    ~WaitCursor() { user_.SetWaitCursor(false); }

private:
    UserInterface& user_;
};

}  // namespace zelvor

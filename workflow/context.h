#pragma once

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/conversion_engine.h"
#include "engine/diagnostics.h"
#include "engine/global_data.h"
#include "platform/cp932.h"
#include "platform/file_system.h"
#include "resources/texts.h"
#include "workflow/user_interface.h"

namespace zelvor {

// The lines of one of the two status lists. The user sees every change.
class StatusList {
public:
    // What a line of a status file holds.
    static constexpr std::size_t kMaxLineBytes = 255;

    StatusList(UserInterface& user, StatusArea area) : user_(user), area_(area) {}

    void Add(std::string line) { user_.AddStatusLine(area_, lines_.emplace_back(std::move(line))); }
    // Adds the line that `format` makes of `part`, a text of the source that has no bound of its own. That is cut as
    // far as the line must be to fit a status file.
    void AddCut(std::string_view part, const auto& format) {
        std::string line = format(part);
        const std::size_t excess = line.size() - std::min(line.size(), kMaxLineBytes);
        if (excess > 0) line = format(cp932::Cut(part, part.size() - std::min(part.size(), excess)));
        Add(std::move(line));
    }
    void Clear() {
        lines_.clear();
        user_.ClearStatus(area_);
    }
    // Where the memory runs out, the list is left empty.
    void Replace(std::vector<std::string> lines) {
        Clear();
        lines_ = std::move(lines);
        try {
            for (const std::string& line : lines_) user_.AddStatusLine(area_, line);
        } catch (const std::bad_alloc&) {
            Clear();
            throw;
        }
    }
    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }

private:
    UserInterface& user_;
    StatusArea area_;
    std::vector<std::string> lines_;
};

// What every stage of the workflow works with.
struct Context {
    CGlobalData& global;
    CCtoJConv& engine;
    const Texts& texts;
    platform::FileSystem& files;
    UserInterface& user;
    StatusList reading_status{user, StatusArea::Reading};
    StatusList conversion_status{user, StatusArea::Conversion};

    void ShowError(TextId text) const { user.ShowMessage({texts[text]}); }
    void ShowFileError(platform::FileError cause) const { user.ShowMessage({GetFileErrorText(cause, texts)}); }
    // Why a file that is installed with the program cannot be read. When it is missing, the installation is damaged.
    [[nodiscard]] std::string InstalledFileErrorText(platform::FileError cause) const {
        return cause == platform::FileError::FileNotFound ? texts[TextId::SystemFileDamaged]
                                                          : GetFileErrorText(cause, texts);
    }
    void ShowInstalledFileError(platform::FileError cause) const { user.ShowMessage({InstalledFileErrorText(cause)}); }
    // A file that a command could not read or write: why, which file, and what became of the command.
    void ShowFileFailure(std::string_view reason, std::string_view path, TextId outcome) const {
        user.ShowMessage({FileFailureText(reason, path, outcome, texts)});
    }
    // Shows the cause of a failed file operation.
    [[nodiscard]] bool Succeeded(platform::FileError result) const {
        if (result != platform::FileError::None) ShowFileError(result);
        return result == platform::FileError::None;
    }
    // The same for a file that a save writes, with the file's name and what became of the save.
    [[nodiscard]] bool Succeeded(platform::FileError result, std::string_view path, std::string_view outcome) const {
        if (result != platform::FileError::None) user.ShowMessage({FileFailureText(result, path, outcome, texts)});
        return result == platform::FileError::None;
    }
    [[nodiscard]] bool Succeeded(platform::FileError result, std::string_view path, TextId outcome) const {
        return Succeeded(result, path, texts[outcome]);
    }
    // Ends every command that showed a file or save dialog.
    void RestoreProgramDirectory() const { files.SetCurrentFolder(files.ProgramFolder()); }
};

// Runs a stage under the wait cursor. Gives its answer, or nothing when the memory ran out.
auto RunStage(const Context& context, auto stage) -> std::optional<decltype(stage())> {
    try {
        const WaitCursor wait(context.user);
        return stage();
    } catch (const std::bad_alloc&) {
        context.ShowError(TextId::OutOfMemory);
        return std::nullopt;
    }
}

}  // namespace zelvor

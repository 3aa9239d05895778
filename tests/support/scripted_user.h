// A user who answers from a script and records all that is shown and asked. Free of any test framework.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/path.h"
#include "workflow/folders/project_folder.h"
#include "workflow/user_interface.h"

namespace zelvor::test {

class ScriptedUser : public UserInterface {
public:
    explicit ScriptedUser(const platform::FileSystem& files) : files_(files) {}

    // The script. When it has run out, the answer is No or Cancel.
    std::deque<bool> answers;  // to Ask and AskSaveStatus
    std::deque<std::string> chosen_files;
    std::deque<SaveTarget> project_targets;  // a field left empty keeps what was suggested
    std::deque<SaveTarget> csv_targets;
    std::string remembered_folder;

    // The record.
    static constexpr std::string_view kSaveStatusQuestion = "save the status too?";
    std::vector<std::string> reading_status;
    std::vector<std::string> conversion_status;
    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::vector<FileRequest> file_requests;
    std::vector<SaveTarget> suggested_targets;
    std::vector<Progress> progress;
    bool progress_is_open = false;

    void AddStatusLine(StatusArea area, std::string_view line) override { List(area).emplace_back(line); }
    void ClearStatus(StatusArea area) override { List(area).clear(); }
    void StateChanged() override {}

    void ShowMessage(const Message& message) override { messages.push_back(message); }
    bool Ask(std::string_view question, std::string_view /*caption*/) override {
        questions.emplace_back(question);
        return Next(answers).value_or(false);
    }
    bool AskSaveStatus() override { return Ask(kSaveStatusQuestion, {}); }

    void ShowProgress(const Progress& shown) override {
        progress.push_back(shown);
        progress_is_open = true;
    }
    void CloseProgress() override { progress_is_open = false; }
    void SetWaitCursor(bool /*on*/) override {}

    std::optional<std::string> ChooseFile(const FileRequest& request) override {
        file_requests.push_back(request);
        return Next(chosen_files);
    }
    // Both create their folders, as the dialogs do, and leave a project as it is. A folder that cannot be created shows
    // when its files are written.
    bool ChooseProjectFolder(SaveTarget& target) override {
        if (!Choose(project_targets, target)) return false;
        const std::string folder = platform::JoinPath(target.folder, target.name);
        if (!IsProjectFolder(files_, folder)) std::ignore = CreateProjectFolders(files_, folder);
        return true;
    }
    bool ChooseCsvFolder(SaveTarget& target) override {
        if (!Choose(csv_targets, target)) return false;
        std::ignore = files_.CreateFolder(platform::JoinPath(target.folder, target.name));
        return true;
    }

    [[nodiscard]] std::string RememberedFolder() const override { return remembered_folder; }
    void RememberFolder(std::string_view folder) override { remembered_folder = folder; }

private:
    template <typename T>
    static std::optional<T> Next(std::deque<T>& script) {
        if (script.empty()) return std::nullopt;
        T next = std::move(script.front());
        script.pop_front();
        return next;
    }

    std::vector<std::string>& List(StatusArea area) {
        return area == StatusArea::Reading ? reading_status : conversion_status;
    }

    bool Choose(std::deque<SaveTarget>& script, SaveTarget& target) {
        suggested_targets.push_back(target);
        const auto chosen = Next(script);
        if (!chosen) return false;
        for (auto field : {&SaveTarget::folder, &SaveTarget::name, &SaveTarget::title}) {
            if (!((*chosen).*field).empty()) target.*field = (*chosen).*field;
        }
        return true;
    }

    const platform::FileSystem& files_;
};

}  // namespace zelvor::test

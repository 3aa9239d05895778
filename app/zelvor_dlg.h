/*
 * Joins the main window with the interface through which the workflow reaches the user. Private
 * handlers start commands, mostly through workflow_, and the public overrides take its requests to
 * the widgets, the message boxes and the profile, so one object serves both directions.
 */
#pragma once

#include <QDialog>
#include <QSettings>
#include <optional>

#include "app/help_viewer.h"
#include "app/main_controls.h"
#include "workflow/workflow.h"

namespace zelvor {

// The main dialog. Its commands call the workflow, which reaches the user through it.
class CZelvorDlg : public QDialog, public UserInterface {
public:
    CZelvorDlg(const AppContext& context, CCtoJConv& engine);

    void AddStatusLine(StatusArea area, std::string_view line) override { ViewOf(area).Add(line); }
    void ClearStatus(StatusArea area) override { ViewOf(area).Clear(); }
    void StateChanged() override;
    void ShowMessage(const Message& message) override;
    bool Ask(std::string_view question, std::string_view caption) override;
    bool AskSaveStatus() override;
    void ShowProgress(const Progress& progress) override;
    void CloseProgress() override { progress_.reset(); }
    void SetWaitCursor(bool on) override;
    std::optional<std::string> ChooseFile(const FileRequest& request) override;
    bool ChooseProjectFolder(SaveTarget& target) override;
    bool ChooseCsvFolder(SaveTarget& target) override;
    std::string RememberedFolder() const override;
    void RememberFolder(std::string_view folder) override;

    // The exit button and the close box: ends the dialog when the user confirms.
    void reject() override;

private:
    void ConnectCommands();
    void RestorePosition();
    void keyPressEvent(QKeyEvent* event) override;

    void OnConvParam();
    void OnSaveProject();
    void OnSelchangeTargetType();
    void OnDblclkStatusList();
    void OnHelpVersion();
    void OnRelayDeviceTool();
    void OpenHelp(std::string_view page);

    [[nodiscard]] StatusView& ViewOf(StatusArea area) const;

    // Members are built in this order. controls_ and help_ take context_, so it stands ahead of
    // them; workflow_ is handed the dialog before controls_ exists, so no override that uses the
    // widgets may run until all are built.
    AppContext context_;
    Workflow workflow_;
    QSettings profile_;
    MainControls controls_{*this, context_};
    HelpViewer help_{context_};
    // Empty while no progress is shown; ShowProgress fills it once and then updates it.
    std::optional<CProgressDlg> progress_;
};

}  // namespace zelvor

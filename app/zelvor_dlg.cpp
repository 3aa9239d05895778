/*
 * Turns the user's clicks into calls of the workflow and shows what the workflow reports.
 * ConnectCommands ties the widgets to workflow_ or to a handler; the workflow then calls back
 * through the UserInterface overrides to ask for files, add lines or show messages. StateChanged
 * copies the workflow's state to the fields and decides which buttons can be used. The profile
 * keeps the window's place, written when the exit is confirmed, and a folder, written when the
 * workflow asks.
 */
#include "app/zelvor_dlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTextDocument>

#include "app/dev_conv_tool.h"
#include "app/file_dialog.h"
#include "app/message_box.h"
#include "app/parameters/param_dialog.h"
#include "app/save/csv_save_dlg.h"
#include "app/save/tarn_proj_save_dlg.h"
#include "app/widgets.h"

namespace zelvor {
namespace {

constexpr char kLeftKey[] = "InitPos/Left";
constexpr char kTopKey[] = "InitPos/Top";
constexpr char kFolderKey[] = "CurrentProj/Path";
constexpr std::size_t kMaxToolTipBytes = 79;

// It becomes a file's name, and a resource bundle can replace it.
QString ProfileName(const AppContext& context) { return context.Text(TextId::AppTitle).replace('/', '_'); }

// Modal for the main dialog only, so that the help can be read beside it.
void RunBesideHelp(QDialog&& dialog) {
    // exec() keeps a modality that is already set; without one it would make the dialog
    // application modal and block the help window.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
}

// The target is copied back after a cancel too, so the caller must go by the result and not by a
// changed target.
bool RunSaveDialog(FolderSaveDlg&& dialog, SaveTarget& target) {
    const bool accepted = dialog.exec() == QDialog::Accepted;
    target = dialog.Target();
    return accepted;
}

}  // namespace

// The target's name and the default parameters are in place before StateChanged first fills the
// widgets. RestorePosition comes last, because it tests the middle of the dialog and so needs its
// final size.
CZelvorDlg::CZelvorDlg(const AppContext& context, CCtoJConv& engine)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context),
      workflow_(context.global, engine, context.texts, context.files, *this),
      profile_("KLV", ProfileName(context)) {
    setWindowTitle(context.Text(TextId::MainWindowTitle));
    controls_.target->setCurrentText(ToQString(context.global.TargetCpu().name));
    context.global.Params = context.global.DefaultParams();
    ConnectCommands();
    StateChanged();
    controls_.FitInto(*this, FreeSize(*this).height());
    RestorePosition();
}

void CZelvorDlg::ConnectCommands() {
    connect(controls_.browse, &QPushButton::clicked, [this] { workflow_.OnBrowse(); });
    connect(controls_.parameters, &QPushButton::clicked, this, &CZelvorDlg::OnConvParam);
    connect(controls_.convert, &QPushButton::clicked, [this] { workflow_.OnConvert(); });
    connect(controls_.save_project, &QPushButton::clicked, this, &CZelvorDlg::OnSaveProject);
    connect(controls_.save_status, &QPushButton::clicked, [this] { workflow_.OnSaveStatus(); });
    connect(controls_.load_status, &QPushButton::clicked, [this] { workflow_.OnLoadStatus(); });
    connect(controls_.exit, &QPushButton::clicked, this, &CZelvorDlg::reject);
    // activated is sent for a choice by the user and not for setCurrentText, so putting the old
    // name back does not start the handler again.
    connect(controls_.target, &QComboBox::activated, this, &CZelvorDlg::OnSelchangeTargetType);
    connect(controls_.conversion_status, &QListView::doubleClicked, this, &CZelvorDlg::OnDblclkStatusList);

    QMenu& menu = controls_.help->Menu();
    menu.addAction(context_.Caption("目次(&C)"), [this] { OpenHelp("1.html"); });
    menu.addAction(context_.Caption("コンバートマニュアル(&M)"), [this] { OpenHelp("2.html"); });
    menu.addAction(context_.Caption("リレー → デバイス変換(&R)"), this, &CZelvorDlg::OnRelayDeviceTool);
    menu.addAction(context_.Caption("バージョン(&V)"), this, &CZelvorDlg::OnHelpVersion);

    // The title bar's menu belongs to the window manager, so this item is in the dialog's context menu.
    if (const QString about = context_.Text(TextId::AboutMenuItem); !about.isEmpty()) {
        addAction(about, this, &CZelvorDlg::OnHelpVersion);
        setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

// Missing keys read as 0, so a first start centres the dialog. A stored corner counts only when
// the dialog's middle would lie on a screen: 600 by 400 pixels at (1900, 100) gives about (2199,
// 299), which is off a single screen 1920 wide, and the dialog is centred.
void CZelvorDlg::RestorePosition() {
    const QPoint corner(profile_.value(kLeftKey).toInt(), profile_.value(kTopKey).toInt());
    // One positive coordinate is enough: (-1200, 40), on a screen to the left of the main one,
    // still counts as stored.
    const bool is_stored = corner.x() > 0 || corner.y() > 0;
    const bool is_on_a_screen = QGuiApplication::screenAt(corner + rect().center());
    if (is_stored && is_on_a_screen) return move(corner);
    Centre(*this);
}

void CZelvorDlg::reject() {
    if (!AskYesNo(this, context_.Text(TextId::ConfirmExit), context_.Text(TextId::MessageCaption),
                  QMessageBox::Question, QMessageBox::No)) {
        return;
    }
    // A minimized window is stored as (0, 0), which RestorePosition takes for no stored place.
    const QPoint corner = isMinimized() ? QPoint() : pos();
    profile_.setValue(kLeftKey, corner.x());
    profile_.setValue(kTopKey, corner.y());
    help_.hide();
    QDialog::reject();
}

// Unlike in other dialogs, Enter and Esc close nothing.
void CZelvorDlg::keyPressEvent(QKeyEvent* event) {
    // The event is not passed to QDialog, which would call reject() for Esc and click the default
    // button for Enter. While the conversion list has the focus, these keys do the same as a
    // double click.
    const bool is_enter_or_esc =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
    if (is_enter_or_esc && focusWidget() == controls_.conversion_status) OnDblclkStatusList();
}

void CZelvorDlg::OnConvParam() {
    const WorkflowState& state = workflow_.State();
    RunBesideHelp(CParamDlg(this, context_, state.unit_codes_as_read, state.source_path));
}

void CZelvorDlg::OnSaveProject() {
    if (workflow_.SaveProject() == Saved::Project) CMsgDlgOK(context_, this).exec();
}

// The choice is compared with the current target by name, and the same name changes nothing. When
// a conversion that can be saved would be lost, a No puts the old name back in the box and leaves
// the target alone; a Yes discards the conversion before the target changes.
void CZelvorDlg::OnSelchangeTargetType() {
    const QString current = ToQString(context_.global.TargetCpu().name);
    const QString chosen = controls_.target->currentText();
    if (chosen == current) return;
    if (workflow_.State().can_save_project) {
        if (!AskYesNo(this, context_.Text(TextId::ConfirmTargetChange), context_.Text(TextId::AppTitle),
                      QMessageBox::Warning)) {
            return controls_.target->setCurrentText(current);
        }
        workflow_.DiscardConversion();
    }
    workflow_.ChangeTarget(ToCp932(chosen));
}

void CZelvorDlg::OnDblclkStatusList() {
    const std::string line = controls_.conversion_status->SelectedLine();
    if (const auto page = HelpPageOfLine(line, workflow_.State().status_is_series3, context_)) OpenHelp(*page);
}

void CZelvorDlg::OnHelpVersion() { CAboutDlg(context_, this).exec(); }

void CZelvorDlg::OnRelayDeviceTool() { RunBesideHelp(CDevConvTool(context_, this)); }

void CZelvorDlg::OpenHelp(std::string_view page) {
    if (help_.Open(page)) return;
    // The namespace is spelled out because the member ShowMessage hides the free functions of that
    // name.
    zelvor::ShowMessage(this, context_, context_.Format(TextId::HelpMissing, help_.PageFile(page)),
                        QMessageBox::Warning);
}

StatusView& CZelvorDlg::ViewOf(StatusArea area) const {
    return area == StatusArea::Reading ? *controls_.reading_status : *controls_.conversion_status;
}

void CZelvorDlg::StateChanged() {
    const WorkflowState& state = workflow_.State();
    const QString tip = ToQString(cp932::Cut(state.source_path, kMaxToolTipBytes));
    controls_.source_path->setText(ToQString(state.source_path));
    // A tool tip draws text that looks like rich text as such, so a path of that kind is escaped
    // to appear as it is written.
    controls_.source_path->setToolTip(Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip);
    controls_.source_model->setText(ToQString(state.source_model));
    controls_.project_name->setText(ToQString(state.project_name));
    controls_.parameters->setEnabled(state.can_convert);
    controls_.convert->setEnabled(state.can_convert);
    controls_.save_project->setEnabled(state.can_save_project);
    controls_.save_status->setEnabled(state.can_save_status);
}

void CZelvorDlg::ShowMessage(const Message& message) { zelvor::ShowMessage(this, context_, message); }

bool CZelvorDlg::Ask(std::string_view question, std::string_view caption) {
    return AskYesNo(this, ToQString(question), ToQString(caption), QMessageBox::Question);
}

bool CZelvorDlg::AskSaveStatus() { return CMsgDlg(context_, this).exec() == Accepted; }

void CZelvorDlg::ShowProgress(const Progress& progress) {
    if (!progress_) progress_.emplace(context_, this);
    progress_->Show(progress);
}

void CZelvorDlg::SetWaitCursor(bool on) {
    // Qt keeps override cursors on a stack, so each call with true needs one with false to bring
    // the old cursor back.
    on ? QApplication::setOverrideCursor(Qt::WaitCursor) : QApplication::restoreOverrideCursor();
}

std::optional<std::string> CZelvorDlg::ChooseFile(const FileRequest& request) {
    // The extension is what follows the last dot of the pattern: "*.cxt" gives "cxt".
    const FileDialogOptions options{.title = ToQString(request.title),
                                    .filter = ToQString(request.filter_name),
                                    .extension = ToQString(request.pattern).section('.', -1),
                                    .folder = request.folder,
                                    .name = request.name};
    return (request.mode == FileRequest::Mode::Open ? ChooseFileToOpen : ChooseFileToSave)(this, context_, options);
}

bool CZelvorDlg::ChooseProjectFolder(SaveTarget& target) {
    return RunSaveDialog(TarnProjSaveDlg(context_, target, this), target);
}

bool CZelvorDlg::ChooseCsvFolder(SaveTarget& target) {
    return RunSaveDialog(CSVSaveDlg(context_, target, this), target);
}

std::string CZelvorDlg::RememberedFolder() const { return ToCp932(profile_.value(kFolderKey).toString()); }

void CZelvorDlg::RememberFolder(std::string_view folder) { profile_.setValue(kFolderKey, ToQString(folder)); }

}  // namespace zelvor

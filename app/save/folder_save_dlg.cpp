/*
 * The common part of dialogs that choose a target folder by drive, list, path and name. The
 * current folder of context_.files is shared state: the drive box, the up button and the list
 * change it, and ShowCurrentFolder then renews the list, the drive box and the path field from it.
 * The typed texts reach target_ through TakeFields. accept checks and completes them and leaves
 * the last word to PrepareFolder of the derived class. The constructor of a derived class has to
 * call Start after adding its own controls.
 */
#include "app/save/folder_save_dlg.h"

#include <QGuiApplication>
#include <utility>

#include "app/message_box.h"
#include "app/widgets.h"
#include "platform/path.h"
#include "workflow/folders/path_checks.h"

namespace zelvor {
namespace {

constexpr std::size_t kMaxPathFieldLength = 154;
constexpr int kDriveBoxCharacters = 10;
constexpr QSize kInitialSize(700, 400);

}  // namespace

FolderSaveDlg::FolderSaveDlg(const AppContext& context, SaveTarget target, const QString& name_label, QWidget* parent)
    : QDialog(parent), context_(context), target_(std::move(target)), drive_letters_(context.files.DriveLetters()) {
    column_->addLayout(buttons_);
    column_->addWidget(list_, 1);
    column_->addLayout(fields_);

    drives_->setObjectName("drives");
    drives_->setEditable(true);
    // A typed text must not become an item, because the items have to match drive_letters_ one to
    // one.
    drives_->setInsertPolicy(QComboBox::NoInsert);
    drives_->setMinimumContentsLength(kDriveBoxCharacters);
    // Item i stands for drive_letters_[i]; the drive C is shown as "[-c-]".
    for (const char letter : drive_letters_) drives_->addItem(QString("[-%1-]").arg(letter).toLower());
    // Connected after the filling, because the first item added becomes current and would pass for
    // a choice of the user.
    connect(drives_, &QComboBox::currentIndexChanged, this, &FolderSaveDlg::OnSelchangeDrive);
    // A typed text that names no drive does not stay.
    connect(drives_->lineEdit(), &QLineEdit::editingFinished, this, &FolderSaveDlg::SelectCurrentDrive);
    buttons_->addWidget(NewLabel(context.Caption("ﾌﾟﾛｼﾞｪｸﾄのﾄﾞﾗｲﾌﾞ")));
    buttons_->addWidget(drives_);
    buttons_->addStretch();

    QToolButton* up = AddButton("up", PictureId::FolderUp, "1つ上のﾌｫﾙﾀﾞへ");
    // A click leaves the focus where it was, and Start leaves the button out of the tab order.
    up->setFocusPolicy(Qt::NoFocus);
    connect(up, &QToolButton::clicked, this, &FolderSaveDlg::OnChangeDir);

    list_->on_item_changed = [this](const ListedFolder& entry) { OnItemChanged(entry); };
    list_->on_activated = [this](const ListedFolder& entry) { OnActivated(entry); };

    path_ = AddField("path", "ﾄﾞﾗｲﾌﾞ/ﾊﾟｽ", kMaxPathFieldLength);
    name_ = AddField("name", name_label, kMaxTargetNameLength);
    name_->setText(ToQString(target_.name));

    // Only sets the current folder; the list and the path field are filled from it in Start.
    if (!target_.folder.empty()) context.files.SetCurrentFolder(target_.folder);
}

QToolButton* FolderSaveDlg::AddButton(const QString& name, PictureId picture, const QString& tip) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(context_.Picture(picture));
    button->setToolTip(context_.Caption(tip));
    buttons_->addWidget(button);
    return button;
}

QLineEdit* FolderSaveDlg::AddField(const QString& name, const QString& label, std::size_t max_bytes) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    // The limit is in bytes of the code page. QLineEdit's own maximum counts characters and could
    // not express it, so FieldsFit does the check.
    limits_.push_back({field, max_bytes});
    field->setInputMethodHints(Qt::ImhPreferLatin);
    fields_->addRow(context_.Caption(label), field);
    return field;
}

void FolderSaveDlg::Start() {
    QPushButton* save = NewButton("save", context_.Caption("保存"), this, &QDialog::accept);
    AddRow(*column_, {kStretch, save, NewButton("cancel", context_.Caption("ｷｬﾝｾﾙ"), this, &QDialog::reject)});
    save->setDefault(true);

    // Tab goes from top to bottom, whichever class added a control.
    QWidget* previous = drives_;
    // Only direct children are taken, so tool buttons inside other widgets keep their own place.
    for (QWidget* next : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        // exchange gives the control before and moves `previous` on to `next`, so the chain grows
        // by one link at each step.
        if (next->focusPolicy() != Qt::NoFocus) setTabOrder(std::exchange(previous, next), next);
    }
    for (int view = 0; view < list_->count(); ++view) {
        setTabOrder(std::exchange(previous, list_->widget(view)), list_->widget(view));
    }

    ShowCurrentFolder();
    name_->setFocus();
    name_->selectAll();
    resize(kInitialSize.boundedTo(FreeSize(*this)));
}

void FolderSaveDlg::accept() {
    // Comes before TakeFields, so a text that is too long leaves target_ untouched.
    if (!FieldsFit()) return;
    TakeFields();
    if (const auto message = CheckAndCompleteTarget(context_.files, target_.folder, target_.name)) {
        Refuse(*message, message == TextId::NameReserved ? QMessageBox::Warning : QMessageBox::Information);
        return;
    }
    // The check may have completed folder and name, so the fields show what is really meant, also
    // when PrepareFolder refuses and the dialog stays open.
    path_->setText(ToQString(target_.folder));
    name_->setText(ToQString(target_.name));
    if (PrepareFolder(BuildTargetPath(target_.folder, target_.name))) QDialog::accept();
}

// A text too long for its field stays whole, typed or pasted, and is refused here as a wrong one is.
bool FolderSaveDlg::FieldsFit() {
    for (const auto& [field, max_bytes] : limits_) {
        // Measured after the conversion, as one character can take two bytes: 77 full-width
        // characters fill the 154 bytes of the path field, and one more of any kind is refused.
        if (ToCp932(field->text()).size() <= max_bytes) continue;
        ShowMessage(this, context_, context_.Format(TextId::TextTooLongInBytes, ToCp932(field->text()), max_bytes),
                    QMessageBox::Warning);
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

void FolderSaveDlg::TakeFields() {
    const QString path = path_->text();
    // A leading slash marks a path of the host system, which FromHost takes as UTF-8. Other texts
    // are converted to the code page as they stand.
    target_.folder = path.startsWith('/') ? context_.files.FromHost(path.toStdString()) : ToCp932(path);
    target_.name = ToCp932(name_->text());
}

void FolderSaveDlg::ShowCurrentFolder() {
    // Override cursors are stacked, so this one needs its restore below.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    list_->Fill(ListEntries());
    QGuiApplication::restoreOverrideCursor();
    SelectCurrentDrive();
    path_->setText(ToQString(context_.files.CurrentFolder()));
}

bool FolderSaveDlg::Refuse(TextId message, QMessageBox::Icon icon) {
    ShowMessage(this, context_, context_.Text(message), icon);
    // The fixed false lets a caller refuse and return in one statement.
    return false;
}

bool FolderSaveDlg::RefuseFolder(const std::string& folder) {
    // The reason is a text of its own, which is put into the wording that names the folder.
    const std::string& reason = context_.texts[TextId::CreateFolderFailed];
    ShowMessage(this, context_, context_.Format(TextId::FolderNamed, reason, folder), QMessageBox::NoIcon);
    return false;
}

bool FolderSaveDlg::Confirm(TextId question, QMessageBox::StandardButton default_button) {
    return AskYesNo(this, context_.Text(question), context_.Text(TextId::AppTitle), QMessageBox::Warning,
                    default_button);
}

void FolderSaveDlg::OnSelchangeDrive(int index) {
    // When the drive cannot be entered the current folder has not moved, so the box is set back to
    // its drive.
    if (!EnterDrive(drive_letters_.at(index))) return SelectCurrentDrive();
    ShowCurrentFolder();
    OnDriveChanged();
}

bool FolderSaveDlg::EnterDrive(char letter) {
    // The braces make a text of two characters such as "C:"; round brackets would read the letter
    // as a count and give 67 colons. On Windows such a path means the current folder of that
    // drive.
    if (context_.files.SetCurrentFolder(std::string{letter, ':'})) return true;
    // Next comes the root of the drive, tried again until it can be entered or the user gives up.
    while (!context_.files.SetCurrentFolder(platform::RootOf(letter))) {
        if (!AskRetry(this, context_, context_.Text(TextId::DriveNotReady))) return false;
    }
    return true;
}

void FolderSaveDlg::SelectCurrentDrive() {
    const std::size_t index = drive_letters_.find(platform::DriveLetter(context_.files.CurrentFolder()));
    // Without this, setting the index would count as a choice of drive and call OnSelchangeDrive,
    // where a -1 would make at() throw.
    const QSignalBlocker no_drive_change(drives_);
    // An index of -1 selects nothing, for a current folder on none of the listed drives.
    drives_->setCurrentIndex(index == drive_letters_.npos ? -1 : static_cast<int>(index));
}

void FolderSaveDlg::OnChangeDir() {
    context_.files.SetCurrentFolder("..");
    ShowCurrentFolder();
    // The path field was renewed by the call above; the name has to be chosen anew in the parent
    // folder.
    name_->clear();
}

void FolderSaveDlg::OnItemChanged(const ListedFolder& entry) {
    // The user may have typed another path meanwhile, but the chosen entry lies in the current
    // folder, so both fields are set together.
    path_->setText(ToQString(context_.files.CurrentFolder()));
    name_->setText(ToQString(NameFor(entry)));
}

void FolderSaveDlg::OnActivated(const ListedFolder& entry) {
    // Checked before the folder is entered, so a refusal leaves the list and the fields as they
    // were.
    if (context_.files.CurrentFolder().size() + entry.name.size() > kMaxTargetPathLength) {
        Refuse(TextId::FolderPathTooLong, QMessageBox::Warning);
        return;
    }
    context_.files.SetCurrentFolder(platform::JoinPath(context_.files.CurrentFolder(), entry.name));
    ShowCurrentFolder();
    // Brings target_ up to the folder just entered, which ShowCurrentFolder has put into the path
    // field.
    TakeFields();
}

}  // namespace zelvor

#include "app/parameters/device_page.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <algorithm>

#include "app/message_box.h"

namespace zelvor {
namespace {

constexpr int kWordDeviceLength = 6;  // D12256

}  // namespace

DevicePage::DevicePage(const Setup& setup) : ParamPage(setup), cancel_button_(setup.cancel_button) {
    connect(qApp, &QApplication::focusChanged, this, [this](const QWidget* from, const QWidget* to) {
        // A field is not left by turning to another window, nor by closing this one.
        if (to && to->window() == window() && isVisible()) OnFocusChanged(from, to);
    });
}

void DevicePage::UpdateControls() {
    for (const auto& [which, edit] : fields_) {
        edit->setEnabled(editor_.Points(which) > 0);
        edit->setText(DeviceText(which));
    }
    UpdateDependentTexts();
}

bool DevicePage::ValidatePage() {
    return !reporting_ && std::ranges::all_of(fields_, [this](const Field& field) { return Validate(field); });
}

bool DevicePage::ValidateOnLeave() {
    return !reporting_ && std::ranges::all_of(fields_, [this](const Field& field) {
        const bool in_use = field.edit->hasFocus() || field.edit->text() != DeviceText(field.which);
        return !in_use || Validate(field);
    });
}

void DevicePage::FocusField(Substitute which) {
    QLineEdit* edit = std::ranges::find(fields_, which, &Field::which)->edit;
    edit->setFocus();
    edit->selectAll();
}

QLineEdit* DevicePage::NewDeviceField(Substitute which, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->installEventFilter(this);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QString(kWordDeviceLength + 1, 'W')));
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    fields_.push_back({which, edit});
    return edit;
}

void DevicePage::AddDefaultRelaysNote() {
    auto* note = NewLabel(context_.Caption(
        "CS/CJシリーズから変換する場合、代替リレーとしてデフォルトで指定されているデバイス(M5000～M5010)が"
        "プログラム内で使用されている可能性があります。\n"
        "この場合は未使用のデバイスエリアに変更してから、プログラム変換を実行してください。"));
    note->setWordWrap(true);
    // Room for its last sentence in one line.
    note->setMinimumWidth(note->fontMetrics().horizontalAdvance(note->text().section('\n', -1) + ' '));
    rows_->addSpacing(note->fontMetrics().height() / 2);
    rows_->addWidget(note);
}

void DevicePage::AddDefaultButton(const char* name, SubstituteEditor::Refusal (SubstituteEditor::*restore)()) {
    rows_->addStretch();
    default_button_ = ParamPage::AddDefaultButton(name, [this, restore] {
        if (const auto refusal = (editor_.*restore)()) Report(*refusal);
    });
}

QString DevicePage::DeviceText(Substitute which, int offset) const {
    return editor_.Points(which) > 0 ? ToQString(editor_.Text(which, offset)) : QString();
}

bool DevicePage::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() == QEvent::FocusOut) left_by_ = static_cast<QFocusEvent*>(event)->reason();
    return false;
}

void DevicePage::OnFocusChanged(const QWidget* from, const QWidget* to) {
    const auto field = std::ranges::find(fields_, from, &Field::edit);
    if (field == fields_.end() || reporting_) return;
    const auto refusal = TakeIn(*field);
    // A click on these two buttons is the way out of a text that the user does not want to correct. The Tab key only
    // passes by them, and checks the field as OK would.
    const bool tabbed = left_by_ == Qt::TabFocusReason || left_by_ == Qt::BacktabFocusReason;
    if (refusal && (tabbed || (to != default_button_ && to != cancel_button_))) Report(*refusal);
}

SubstituteEditor::Refusal DevicePage::TakeIn(const Field& field) {
    if (!field.edit->isEnabled()) return std::nullopt;
    const QString typed = field.edit->text().toUpper();
    const auto refusal = editor_.Set(field.which, ToCp932(typed));
    field.edit->setText(refusal ? typed : DeviceText(field.which));
    UpdateDependentTexts();
    return refusal;
}

bool DevicePage::Validate(const Field& field) {
    const auto refusal = TakeIn(field);
    if (refusal) Report(*refusal);
    return !refusal;
}

// The message waits until the click or key that moved the focus is through; a button that it pressed does nothing.
void DevicePage::Report(const SubstituteRefusal& refusal) {
    if (std::exchange(reporting_, true)) return;
    QTimer::singleShot(0, this, [this, refusal] {
        QLineEdit* edit = std::ranges::find(fields_, refusal.culprit, &Field::which)->edit;
        edit->setFocus();
        edit->selectAll();
        ShowMessage(this, context_, Message{refusal.message});
        reporting_ = false;
    });
}

}  // namespace zelvor

/*
 * Builds the page that settles what becomes of contacts and instructions that fail to convert.
 * Clicks on a mode or an option write straight to params_, while the device field goes through the
 * checks of DevicePage. UpdateControls carries the values the other way, from params_ to the
 * controls.
 */
#include "app/parameters/error_page.h"

#include <QRadioButton>

namespace zelvor {

CParamErrTab::CParamErrTab(const Setup& setup) : DevicePage(setup) {
    const auto add_group = [this](const char* title) { return &AddGroup(*rows_, context_.Caption(title)); };
    add_group("接点部が変換エラーとなったリレーの代替デバイス")
        ->addWidget(NewDeviceField(Substitute::ErrorContact, "error_contact"));

    QLayout* modes = add_group("命令部が変換エラーとなった命令をどのように処理するか");
    QAbstractButton* pstop = AddMode(modes, "pstop", ErrorMode::Pstop);
    pstop->setText(context_.Caption("PSTOP命令に変換する(&M)"));
    pstop->setEnabled(!context_.global.IsSmallCpu());
    out_ = AddMode(modes, "out", ErrorMode::Out);
    // idClicked comes from the user's clicks and not from setChecked(), so a mode that
    // UpdateControls merely shows is not written back.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { params_.error_mode = ErrorMode(id); });

    QLayout* options = add_group("高機能I/Oユニットリレーがあったとき");
    add_statement_ = AddOption(options, "add_statement", "ステートメントを付加する(&T)", params_.add_statement);
    add_stop_ = AddOption(options, "add_stop", "STOP命令を付加する(&P)", params_.add_stop);

    AddDefaultRelaysNote();
    AddDefaultButton("restore_errors", &SubstituteEditor::RestoreErrorDefaults);
}

void CParamErrTab::UpdateControls() {
    // Also fills in the device field and, through UpdateDependentTexts, the caption of out_.
    DevicePage::UpdateControls();
    modes_->setExclusive(false);  // so that neither is checked for a mode that is not offered
    // Only the display uses the mode for this target; params_.error_mode stays as it was chosen.
    const ErrorMode shown = context_.global.ErrorModeOnTarget(params_.error_mode);
    for (QAbstractButton* mode : modes_->buttons()) mode->setChecked(ErrorMode(modes_->id(mode)) == shown);
    modes_->setExclusive(true);
    add_statement_->setChecked(params_.add_statement);
    add_stop_->setChecked(params_.add_stop);
}

void CParamErrTab::UpdateDependentTexts() {
    out_->setText(context_.Format(TextId::ConvertToOutChoice, editor_.Text(Substitute::ErrorContact)));
}

QAbstractButton* CParamErrTab::AddMode(QLayout* group, const char* name, ErrorMode mode) {
    auto* radio = new QRadioButton;
    radio->setObjectName(name);
    // The button's id is the mode's number, from which the click handler and UpdateControls get
    // the mode back.
    modes_->addButton(radio, static_cast<int>(mode));
    group->addWidget(radio);
    return radio;
}

QCheckBox* CParamErrTab::AddOption(QLayout* group, const char* name, const char* caption, bool& option) {
    auto* box = new QCheckBox(context_.Caption(caption));
    box->setObjectName(name);
    // The connection keeps a reference to the option, which therefore has to live as long as the
    // box can be clicked.
    connect(box, &QCheckBox::clicked, this, [&option](bool checked) { option = checked; });
    group->addWidget(box);
    return box;
}

}  // namespace zelvor

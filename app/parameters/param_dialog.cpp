/*
 * Runs the parameter dialog on params_, a copy of the global parameters that the pages change in
 * place through a reference. Before OK, Save, Load or a change of tab, the page on show checks its
 * typed texts and takes them in. OK and Save then check the substitutes of the whole copy and
 * write it to the globals. Load goes the other way, from the file to the globals to the copy, and
 * refreshes the pages. shown_tab_ remembers the page being left, because the tab widget reports a
 * change only after it has switched.
 */
#include "app/parameters/param_dialog.h"

#include "app/file_dialog.h"
#include "app/message_box.h"
#include "app/parameters/error_page.h"
#include "app/parameters/io_page.h"
#include "app/parameters/substitute_page.h"
#include "app/widgets.h"
#include "platform/path.h"
#include "workflow/parameters/parameter_file.h"

namespace zelvor {
namespace {

FileDialogOptions ParameterFiles(const AppContext& context, TextId title) {
    return {.title = context.Text(title), .filter = context.Text(TextId::ParamFileFilter), .extension = "OMP"};
}

}  // namespace

CParamDlg::CParamDlg(QWidget* parent, const AppContext& context, const IoTable::PerSlot<uint8_t>& unit_codes_as_read,
                     std::string_view source_path)
    : QDialog(parent),
      context_(context),
      params_(context.global.Params),
      file_name_(platform::FileStem(source_path) + ".omp") {
    setWindowTitle(context.Caption("変換パラメータ設定"));

    QPushButton* ok = NewButton("ok", context.Caption("OK"), this, &QDialog::accept);
    QPushButton* cancel = NewButton("cancel", context.Caption("ｷｬﾝｾﾙ"), this, &QDialog::reject);
    tabs_->setObjectName("tabs");
    // The pages get the cancel button in their setup, so it must be made before them.
    AddPages({context, params_, cancel}, unit_codes_as_read);
    // Connected after the pages are in, because the first tab added becomes current and would
    // already emit the signal.
    connect(tabs_, &QTabWidget::currentChanged, this, &CParamDlg::OnSelchangeTab);

    QVBoxLayout& column = *new QVBoxLayout(this);
    column.addWidget(tabs_);
    AddRow(column, {NewButton("save", context.Caption("保存(&S)"), this, &CParamDlg::OnSave),
                    NewButton("load", context.Caption("読出(&L)"), this, &CParamDlg::OnLoad), kStretch, ok, cancel});
    ok->setDefault(true);
    tabs_->setFocus();
    // A change of target may have left a substitute that does not fit.
    const auto refusals = SubstituteEditor(params_, context.global, context.texts).Check();
    if (!refusals.empty()) ShowField(refusals.front().culprit);
}

void CParamDlg::accept() {
    // The page goes first, so that its typed text is in params_ when the whole copy is checked. If
    // the page refuses, the second check does not run and the user gets no second message.
    if (!Page(shown_tab_).ValidateOnLeave() || !WorkingCopyFits()) return;
    context_.global.Params = params_;
    QDialog::accept();
}

void CParamDlg::AddPages(const ParamPage::Setup& setup, const IoTable::PerSlot<uint8_t>& unit_codes_as_read) {
    const auto add = [&](ParamPage* page, TextId title) {
        tabs_->addTab(page, context_.Text(title));
        // Called on the finished page, because a virtual call from a base constructor would not
        // reach the override of a derived class. A page that has filled itself is merely
        // refreshed.
        page->UpdateControls();
    };
    const CGlobalData& global = context_.global;
    add(global.GetSourceGroup() == Group::C200H ? new CParamIOC200HTab(setup)
                                                : new CParamIOTab(setup, unit_codes_as_read),
        TextId::TabSpecialUnits);
    add(new CParamErrTab(setup), TextId::TabErrorHandling);
    add(HasCsCjPage(global) ? new CParamOtherCJTab(setup) : new CParamOtherTab(setup), TextId::TabSubstitutes);
}

// The cast holds because AddPages, which takes a ParamPage, is what fills the tabs.
ParamPage& CParamDlg::Page(int tab) const { return *static_cast<ParamPage*>(tabs_->widget(tab)); }

void CParamDlg::OnSelchangeTab(int tab) {
    if (tab == shown_tab_) return;
    // Going back emits the signal again, this time with shown_tab_, and the line above ends it. If
    // the change from tab 1 to tab 2 is refused, the second call arrives with 1 and does nothing.
    if (!Page(shown_tab_).ValidatePage()) return tabs_->setCurrentIndex(shown_tab_);
    shown_tab_ = tab;
    tabs_->setFocus();
}

bool CParamDlg::WorkingCopyFits() {
    const auto refusals = SubstituteEditor(params_, context_.global, context_.texts).Check();
    if (refusals.empty()) return true;
    // The focus goes to the first refused field, while the message lists all refusals.
    ShowField(refusals.front().culprit);
    ShowMessage(this, context_, Message{SubstituteEditor::Lines(refusals)});
    return false;
}

void CParamDlg::ShowField(Substitute which) {
    for (int tab = 0; tab < tabs_->count(); ++tab) {
        // The I/O page is no DevicePage, so the cast gives null for it and it is passed over.
        auto* page = dynamic_cast<DevicePage*>(&Page(tab));
        if (!page || !page->Holds(which)) continue;
        shown_tab_ = tab;  // The page that is left was checked, or holds no field that could be refused.
        // shown_tab_ already equals the new index, so OnSelchangeTab returns at once. It neither
        // checks the page that is left nor takes the focus away from the field.
        tabs_->setCurrentIndex(tab);
        return page->FocusField(which);
    }
}

void CParamDlg::OnSave() {
    if (!Page(shown_tab_).ValidateOnLeave() || !WorkingCopyFits()) return;
    // SaveParameterFile is given the globals, not the copy, so they must be set first. They stay
    // set when the file dialog is cancelled or the saving fails.
    context_.global.Params = params_;

    FileDialogOptions options = ParameterFiles(context_, TextId::SaveParamsTitle);
    options.name = file_name_;
    const auto path = ChooseFileToSave(this, context_, options);
    if (!path) return;
    if (const auto failure = SaveParameterFile(context_.files, *path, context_.global, context_.texts)) {
        ShowMessage(this, context_, *failure);
    }
}

void CParamDlg::OnLoad() {
    // The substitutes as a whole are not checked here, since a successful load replaces the copy.
    if (!Page(shown_tab_).ValidateOnLeave()) return;

    FileDialogOptions options = ParameterFiles(context_, TextId::LoadParamsTitle);
    options.offers_all = false;
    const auto path = ChooseFileToOpen(this, context_, options);
    if (!path) return;
    if (const auto failure = LoadParameterFile(context_.files, *path, context_.global, context_.texts)) {
        // After a failure params_ and the pages stay as they were.
        return ShowMessage(this, context_, *failure);
    }
    params_ = context_.global.Params;
    for (int tab = 0; tab < tabs_->count(); ++tab) Page(tab).UpdateControls();
}

}  // namespace zelvor

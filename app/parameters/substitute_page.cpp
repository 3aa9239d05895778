/*
 * Lays out the substitute devices in a grid where a range has one field for its first device and
 * labels for devices that follow from it. NewFollower records for each label which substitute and
 * offset it shows. UpdateDependentTexts goes through these records and rewrites the labels, and
 * the number of MC contacts, from the current parameters. The two public pages differ in the flag
 * names they pass and in whether the note on default relays is added.
 */
#include "app/parameters/substitute_page.h"

#include <QFrame>

namespace zelvor {
namespace {

// In the order of Flag.
constexpr const char* kCFlagNames[] = {
    "キャリーフラグ(255.04)",
    "＞フラグ(255.05)",
    "＝フラグ(255.06)",
    "＜フラグ(255.07)",
};
constexpr const char* kCsCjFlagNames[] = {
    "キャリーフラグ(P_CY)",
    "＞フラグ(P_GT)",
    "＝フラグ(P_EQ)",
    "＜フラグ(P_LT)",
    "ネガティブフラグ(P_N)",
    "オーバーフローフラグ(P_OF)",
    "アンダーフローフラグ(P_UF)",
    "≧フラグ(P_GE)",
    "≠フラグ(P_NE)",
    "≦フラグ(P_LE)",
};

// MC用接点  [M5100]  ～  M5109  (10点必要)
enum Column { kCaption, kFirstDevice, kTilde, kLastDevice, kCount, kColumns };

// Puts a label's text under that of a field.
constexpr int kFieldTextIndent = 4;

}  // namespace

CParamOtherTab::CParamOtherTab(const Setup& setup) : CParamOtherTab(setup, kCFlagNames, false) {}

CParamOtherCJTab::CParamOtherCJTab(const Setup& setup) : CParamOtherTab(setup, kCsCjFlagNames, true) {}

CParamOtherTab::CParamOtherTab(const Setup& setup, std::span<const char* const> flag_names, bool with_note)
    : DevicePage(setup) {
    rows_->addLayout(grid_);
    // The last column takes the spare width, so the devices stay next to their captions.
    grid_->setColumnStretch(kCount, 1);
    // The target decides how many flags are shown. The list of names may be longer than that but
    // must not be shorter, as first() does not allow it.
    AddFlags(flag_names.first(editor_.Points(Substitute::Flags)));

    auto* rule = new QFrame;
    rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // rowCount is read before the widget goes in, so it names a fresh row below those in use.
    grid_->addWidget(rule, grid_->rowCount(), kCaption, 1, kColumns);

    AddRange("MC用接点", Substitute::McContacts, "mc_contacts");
    mc_count_->setObjectName("mc_count");
    // This is the row that the AddRange call just above has made, so no other row may be added in
    // between.
    grid_->addWidget(mc_count_, grid_->rowCount() - 1, kCount);
    AddRange("タイマ・カウンタ外部設定代替デバイス", Substitute::SetValues, "set_values");
    AddRange("一時利用デバイス", Substitute::TemporaryWords, "temporary_words");

    if (with_note) AddDefaultRelaysNote();
    AddDefaultButton("restore_substitutes", &SubstituteEditor::RestoreSubstituteDefaults);
}

void CParamOtherTab::UpdateDependentTexts() {
    for (const auto& [which, offset, label] : followers_) {
        // kLast is worked out at each update, so the label follows a changed number of points.
        // With 10 points it becomes offset 9, which leads from M5100 to M5109.
        label->setText(DeviceText(which, offset == kLast ? editor_.Points(which) - 1 : offset));
    }
    // The number goes in after the lookup, because a caption is looked up by its built-in wording,
    // "%d" included.
    mc_count_->setText(context_.Caption("(%d点必要)").replace("%d", QString::number(params_.mc_contact_count)));
}

void CParamOtherTab::AddFlags(std::span<const char* const> names) {
    // Offset 0 is the field itself, so the labels start at 1. There must be at least one name.
    AddDeviceRow(names.front(), NewDeviceField(Substitute::Flags, "flags"));
    for (int offset = 1; offset < std::ssize(names); ++offset) {
        AddDeviceRow(names[offset], NewFollower(Substitute::Flags, offset, "flag_" + QString::number(offset)));
    }
}

void CParamOtherTab::AddRange(const char* caption, Substitute which, const char* name) {
    AddDeviceRow(caption, NewDeviceField(which, name));
    // The row that AddDeviceRow has just filled; the tilde and the last device join it.
    const int row = grid_->rowCount() - 1;
    grid_->addWidget(NewLabel(context_.Caption("～")), row, kTilde);
    grid_->addWidget(NewFollower(which, kLast, QString("last_of_") + name), row, kLastDevice);
}

void CParamOtherTab::AddDeviceRow(const char* caption, QWidget* device) {
    const int row = grid_->rowCount();
    auto* label = NewLabel(context_.Caption(caption));
    label->setBuddy(device);
    grid_->addWidget(label, row, kCaption);
    grid_->addWidget(device, row, kFirstDevice);
}

QLabel* CParamOtherTab::NewFollower(Substitute which, int offset, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setIndent(kFieldTextIndent);
    // The label stays empty until the next UpdateDependentTexts. The list only points to it; the
    // caller has to put it into the grid.
    followers_.push_back({which, offset, label});
    return label;
}

}  // namespace zelvor

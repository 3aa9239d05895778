/*
 * Shows the I/O table of the working copy as a tree, with an item for each rack and the slots
 * below it. UpdateControls walks the described racks and both builds and relabels the items, so an
 * item's position equals its rack or slot index. Toggle relies on this: it turns the position of
 * an item back into an index of unit_codes, changes the code there and runs the same walk again.
 */
#include "app/parameters/io_page.h"

#include <QShortcut>

#include "workflow/parameters/io_slots.h"

namespace zelvor {
namespace {

// Made when it is first asked for, so that the same walk builds the tree and relabels it.
QTreeWidgetItem* Child(QTreeWidgetItem* parent, int index, const QIcon& icon) {
    // Callers must count up from 0. Just the index right after the last child makes an item; a
    // higher one would give null.
    if (index == parent->childCount()) (new QTreeWidgetItem(parent))->setIcon(0, icon);
    return parent->child(index);
}

}  // namespace

CParamIOC200HTab::CParamIOC200HTab(const Setup& setup) : ParamPage(setup) {
    tree_->setObjectName("io_tree");
    tree_->setHeaderHidden(true);
    rows_->addWidget(tree_);
    root_->setText(0, context_.Text(TextId::IoTreeRoot));
    // This has to come before the expanding below, since the walk makes child(0).
    CParamIOC200HTab::UpdateControls();
    root_->setExpanded(true);
    root_->child(0)->setExpanded(true);
}

void CParamIOC200HTab::UpdateControls() {
    const QIcon rack_icon = context_.Picture(PictureId::Rack);
    const QIcon slot_icon = context_.Picture(PictureId::Unit);
    const auto racks = DescribeRacks(params_.io, context_.global.GetSourceGroup(), context_.texts);
    for (int rack = 0; const auto& [name, slot_labels] : racks) {
        QTreeWidgetItem* item = Child(root_, rack++, rack_icon);
        item->setText(0, ToQString(name));
        for (int slot = 0; const auto& label : slot_labels) {
            Child(item, slot++, slot_icon)->setText(0, ToQString(label));
        }
    }
}

CParamIOTab::CParamIOTab(const Setup& setup, const IoTable::PerSlot<uint8_t>& unit_codes_as_read)
    : CParamIOC200HTab(setup) {
    rows_->addWidget(NewLabel(context_.Caption("ダブルクリックにより，高機能I/Oユニットの設定・解除が可能。")));
    rows_->addWidget(NewLabel(context_.Caption("(キーボードではスペースキー)")));
    // The codes are captured by value, so the button keeps its own copy of them for as long as it
    // lives.
    AddDefaultButton("restore_units", [this, unit_codes_as_read] { params_.io.unit_codes = unit_codes_as_read; });

    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &CParamIOTab::Toggle);
    // With WidgetShortcut the key counts only while the tree itself has the focus, so a space
    // still presses a focused button.
    new QShortcut(
        Qt::Key_Space, tree_, this, [this] { Toggle(tree_->currentItem()); }, Qt::WidgetShortcut);
}

void CParamIOTab::Toggle(QTreeWidgetItem* item) {
    QTreeWidgetItem* rack = item ? item->parent() : nullptr;
    // Only a slot passes. The root has no parent, a rack has root_ as its parent, and the item is
    // null when the tree has no current one.
    if (!rack || rack == root_) return;
    uint8_t& code = params_.io.unit_codes[root_->indexOfChild(rack)][rack->indexOfChild(item)];
    code = ToggleSpecialUnit(code);
    UpdateControls();
}

}  // namespace zelvor

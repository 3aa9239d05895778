#pragma once

#include <QTreeWidget>

#include "app/parameters/param_page.h"

namespace zelvor {

// The source's I/O table as a tree of racks and slots. For the C200H family that is all: its special I/O units are
// known from the source file.
class CParamIOC200HTab : public ParamPage {
public:
    explicit CParamIOC200HTab(const Setup& setup);

    void UpdateControls() override;

protected:
    QTreeWidget* tree_ = new QTreeWidget;
    QTreeWidgetItem* root_ = new QTreeWidgetItem(tree_);
};

// For the other sources a double click, or the space bar, makes the unit of a slot a special I/O unit and back.
class CParamIOTab : public CParamIOC200HTab {
public:
    CParamIOTab(const Setup& setup, const IoTable::PerSlot<uint8_t>& unit_codes_as_read);

private:
    void Toggle(QTreeWidgetItem* item);
};

}  // namespace zelvor

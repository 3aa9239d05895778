// The list of the save dialogs: one sorted set of folders, shown as columns of names or as a report.
#pragma once

#include <QItemSelectionModel>
#include <QListView>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <functional>
#include <vector>

#include "app/app_context.h"
#include "workflow/folders/folder_listing.h"

namespace zelvor {

class UtlListCtrl : public QStackedWidget {
public:
    explicit UtlListCtrl(const AppContext& context);

    // Afterwards nothing is selected.
    void Fill(std::vector<ListedFolder> folders);

    void ShowAsList() { setCurrentWidget(list_); }
    void ShowAsReport() { setCurrentWidget(report_); }

    // An entry has gained or lost the selection.
    std::function<void(const ListedFolder&)> on_item_changed;
    // A double-click or Enter on the selected entry. The handler may refill the list.
    std::function<void(const ListedFolder&)> on_activated;

private:
    void AddView(QAbstractItemView* view, const QString& name);
    void ActivateSelected();
    bool eventFilter(QObject* watched, QEvent* event) override;

    AppContext context_;
    std::vector<ListedFolder> folders_;  // in the order of the rows
    QStandardItemModel* model_ = new QStandardItemModel(this);
    QItemSelectionModel* selection_ = new QItemSelectionModel(model_, this);
    QListView* list_ = new QListView;
    QTreeView* report_ = new QTreeView;
};

}  // namespace zelvor

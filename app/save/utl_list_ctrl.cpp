/*
 * Shows one set of folders through two views that share a model and a selection, so switching
 * views keeps both the rows and the selected entry. Fill sorts the folders and builds one row for
 * each, which lets a row number serve as an index into folders_. Selection changes and activations
 * leave through the two callbacks. Both must be set before the user can act, since calling an
 * empty std::function throws.
 */
#include "app/save/utl_list_ctrl.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>
#include <utility>

namespace zelvor {
namespace {

struct Column {
    TextId caption;
    int width;
};

// The order is that of the cells in Fill's appendRow, and kTimeColumn is an index into it. Change
// the three together.
constexpr auto kColumns = std::to_array<Column>({
    {TextId::ColumnFileName, 120},
    {TextId::ColumnCpuType, 65},
    {TextId::ColumnCreated, 105},
    {TextId::ColumnTitle, 320},
});
constexpr int kTimeColumn = 2;

constexpr std::array kMovingKeys{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Home};

// Keeps a text clear of the next column.
class MarginDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Widens the hint only: a text that needs 80 pixels asks for 92. The report's delegate
    // inherits this, so the measured time column includes the margin.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        constexpr QSize kMargin(12, 0);
        return QStyledItemDelegate::sizeHint(option, index) + kMargin;
    }
};

// Draws the report's grid by painting over the last pixel row and column of each cell in the
// window colour.
class GridDelegate : public MarginDelegate {
public:
    using MarginDelegate::MarginDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const QRect& cell = option.rect;
        // QRect::bottom is top + height - 1, so the line stays inside the cell: with top 0 and
        // height 20 it fills row 19.
        painter->fillRect(cell.left(), cell.bottom(), cell.width(), 1, option.palette.window());
        painter->fillRect(cell.right(), cell.top(), 1, cell.height(), option.palette.window());
    }
};

}  // namespace

UtlListCtrl::UtlListCtrl(const AppContext& context) : context_(context) {
    AddView(list_, "list");
    list_->setItemDelegate(new MarginDelegate(this));
    list_->setWrapping(true);
    list_->setResizeMode(QListView::Adjust);

    AddView(report_, "report");
    report_->setRootIsDecorated(false);
    report_->setAllColumnsShowFocus(true);
    report_->setItemDelegate(new GridDelegate(this));
    report_->header()->setSectionsMovable(false);
    for (int index = 0; const Column& column : kColumns) {
        model_->setHorizontalHeaderItem(index, new QStandardItem(context.Text(column.caption)));
        report_->setColumnWidth(index++, column.width);
    }

    // Moving from row 2 to row 5 gains 5 and loses 2, and reports entry 5. Only when nothing is
    // gained does the handler hear of the entry that was lost.
    connect(selection_, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& gained, const QItemSelection& lost) {
                const QItemSelection& changed = gained.isEmpty() ? lost : gained;
                if (!changed.isEmpty()) on_item_changed(folders_.at(changed.first().top()));
            });
}

void UtlListCtrl::Fill(std::vector<ListedFolder> folders) {
    // Names that differ only in case compare equal and keep the order in which they came.
    std::ranges::stable_sort(folders, {},
                             [](const ListedFolder& folder) { return ToQString(folder.name).toCaseFolded(); });
    folders_ = std::move(folders);
    // reset emits no signal. Without it, removing the rows would report a lost selection by its
    // old row, while folders_ already holds the new set: old row 7 with three new folders would
    // make at() throw.
    selection_->reset();
    model_->setRowCount(0);

    const QIcon plain(context_.Picture(PictureId::Folder));
    const QIcon project(context_.Picture(PictureId::Project));
    for (const ListedFolder& folder : folders_) {
        const QString title = folder.is_project ? ToQString(folder.info.title) : context_.Text(TextId::PlainFolder);
        model_->appendRow({new QStandardItem(folder.is_project ? project : plain, ToQString(folder.name)),
                           new QStandardItem(ToQString(folder.info.cpu_type)),
                           new QStandardItem(ToQString(folder.save_time)), new QStandardItem(title)});
    }
    selection_->setCurrentIndex(model_->index(0, 0), QItemSelectionModel::NoUpdate);  // so that the focus shows

    // A time without its end is of no use, and how wide it is depends on the font.
    const int time_width = static_cast<QAbstractItemView*>(report_)->sizeHintForColumn(kTimeColumn);
    // The column only grows here: if 130 pixels are needed it goes from 105 to 130, and a later
    // listing that needs 110 leaves it there.
    report_->setColumnWidth(kTimeColumn, std::max(report_->columnWidth(kTimeColumn), time_width));
}

void UtlListCtrl::AddView(QAbstractItemView* view, const QString& name) {
    view->setObjectName(name);
    view->setModel(model_);
    // Has to follow setModel, which gives the view a selection model of its own.
    view->setSelectionModel(selection_);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->installEventFilter(this);
    // Mouse events go to the viewport and keys to the view, so the filter watches both.
    view->viewport()->installEventFilter(this);
    connect(view, &QAbstractItemView::doubleClicked, this, &UtlListCtrl::ActivateSelected);

    // The selection shows only while the list has the focus; after that it is the name field that counts.
    QPalette colours = view->palette();
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, colours.base());
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText, colours.text());
    view->setPalette(colours);
    addWidget(view);
}

void UtlListCtrl::ActivateSelected() {
    const QModelIndexList selected = selection_->selectedIndexes();
    // Passes a copy, because a handler that refills the list replaces folders_ while its argument
    // is still in use.
    if (!selected.isEmpty()) on_activated(ListedFolder(folders_.at(selected.first().row())));
}

bool UtlListCtrl::eventFilter(QObject* watched, QEvent* event) {
    // Dragging selects nothing, or a double-click that slips would pick an entry of the folder it has just opened.
    if (event->type() == QEvent::MouseMove) return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    // Keys count only when they come to the visible view itself, which also makes the cast further
    // down valid.
    if (event->type() != QEvent::KeyPress || watched != currentWidget()) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        ActivateSelected();  // and the dialog's default button does not get the key
        return true;
    }
    // The focus arrives on the first entry without selecting it, and a move from there would pass it by.
    if (!selection_->hasSelection() && std::ranges::count(kMovingKeys, key) != 0) {
        static_cast<QAbstractItemView*>(watched)->setCurrentIndex(model_->index(0, 0));
        return true;
    }
    return false;
}

}  // namespace zelvor

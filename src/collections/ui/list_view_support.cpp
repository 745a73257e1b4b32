/*
 * Supplies the shared behaviour of the document list widgets. ListItem orders entries by a
 * per-column sort key, or the shown text when none is set, through compareListText. ListSorting
 * turns header clicks into ascending or descending sorts and can reapply the last sort after
 * entries change. connectEntryList wires clicks, current-item moves, double clicks, Enter and the
 * context menu to a chooser callback, an open button and a menu. makeFlatButton builds the views'
 * buttons.
 */
#include "collections/ui/list_view_support.h"

#include "collections/list_text_order.h"
#include "widgets/flat_button.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTreeWidget>

namespace velora {

// The sort column comes from the owning tree, so an item that is not in a tree compares by column
// 0.
bool ListItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* list = treeWidget();
    const int column = list ? list->sortColumn() : 0;
    auto key = [column](const QTreeWidgetItem& item) {
        const QVariant k = item.data(column, kSortKeyRole);
        // A value stored under kSortKeyRole replaces the shown text as the key, so a column can
        // display one text and sort by another.
        return k.isValid() ? k.toString() : item.text(column);
    };
    return compareListText(key(*this), key(other)) < 0;
}

ListSorting::ListSorting(QTreeWidget* list) : QObject(list), m_list(list) {
    // Qt's own sorting stays off so that adding entries never reorders the list by itself; the
    // order changes only through sortBy and resort.
    list->setSortingEnabled(false);
    QHeaderView* header = list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &ListSorting::sortBy);
}

void ListSorting::sortBy(int column) {
    // Example: a first click on column 2 sorts ascending, a second click on column 2 sorts
    // descending, a third sorts ascending again, and a click on another column starts ascending.
    const bool ascendingNow = m_column == column && m_order == Qt::AscendingOrder;
    m_column = column;
    m_order = ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Emitted before sortItems, so a listener can rewrite the texts of the column and the sort
    // then uses the new texts.
    emit aboutToSort(column);
    m_list->header()->setSortIndicatorShown(true);
    m_list->sortItems(m_column, m_order);
}

void ListSorting::resort() {
    // Does nothing until a header has been clicked, while the column is still -1.
    if (active())
        m_list->sortItems(m_column, m_order);
}

namespace {
// Enter in the list presses the open button.
class EnterOpens : public QObject {
public:
    EnterOpens(QTreeWidget* list, QAbstractButton* open) : QObject(list), m_open(open) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_open->click();
                // Returning true consumes the key, so the tree does not handle Enter as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QAbstractButton* m_open;
};
} // namespace

void connectEntryList(QTreeWidget* list, QAbstractButton* open, QMenu* menu,
                      std::function<void(QTreeWidgetItem*)> choose) {
    // Clicking a new entry fires both itemClicked and currentItemChanged, so choose may run twice
    // for one click.
    QObject::connect(list, &QTreeWidget::itemClicked, list,
                     [choose](QTreeWidgetItem* item) { choose(item); });
    // currentItemChanged passes null when the current entry goes away, so choose must accept a
    // null item.
    QObject::connect(list, &QTreeWidget::currentItemChanged, list,
                     [choose](QTreeWidgetItem* item) { choose(item); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, open, [open] { open->click(); });
    // The filter is parented to the list and is deleted with it.
    list->installEventFilter(new EnterOpens(list, open));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(list, &QWidget::customContextMenuRequested, menu, [list, menu](const QPoint& pos) {
        // The position is in viewport coordinates, which is why it is mapped through the viewport;
        // a right click on empty space shows no menu.
        if (list->itemAt(pos))
            menu->popup(list->viewport()->mapToGlobal(pos));
    });
}

QAbstractButton* makeFlatButton(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new FlatButton(caption, parent);
    button->setObjectName(objectName);
    // With autoDefault off, Enter in a dialog does not press this button as the default button.
    button->setAutoDefault(false);
    return button;
}

} // namespace velora

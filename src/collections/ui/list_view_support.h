#pragma once

#include <QObject>
#include <QString>
#include <QTreeWidgetItem>
#include <functional>

class QAbstractButton;
class QMenu;
class QTreeWidget;
class QWidget;

namespace velora {

// Role of a column's sort key when it differs from the shown text (dates sorted by time).
inline constexpr int kSortKeyRole = Qt::UserRole + 100;

// An entry of a document list. Sorts by its column text (or the column's kSortKeyRole value) as
// text, ignoring case, in Turkish alphabetical order.
class ListItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override;
};

// Header-click sorting of a document list: a click sorts by that column ascending, or descending
// when the list is already sorted ascending by it. The list stays sorted: call resort() after
// adding entries so they take their sorted places.
class ListSorting : public QObject {
    Q_OBJECT
public:
    explicit ListSorting(QTreeWidget* list);
    bool active() const { return m_column >= 0; }
    int column() const { return m_column; }
    Qt::SortOrder order() const { return m_order; }
    void sortBy(int column); // what a header click does
    void resort();           // keep the current sort after the entries changed

signals:
    // Before the entries are sorted by a header click (lets a view change the texts of a column).
    void aboutToSort(int column);

private:
    QTreeWidget* m_list;
    int m_column = -1;
    Qt::SortOrder m_order = Qt::AscendingOrder;
};

// The usual wiring of a document list: a click or a move of the current entry chooses it; a double
// click or Enter acts as a click on `open` (which does nothing while it is disabled); the right
// button over an entry opens `menu`.
void connectEntryList(QTreeWidget* list, QAbstractButton* open, QMenu* menu,
                      std::function<void(QTreeWidgetItem*)> choose);

// The views' flat push button with its control name and caption.
QAbstractButton* makeFlatButton(const QString& objectName, const QString& caption, QWidget* parent);

} // namespace velora

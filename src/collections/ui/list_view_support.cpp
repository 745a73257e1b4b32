#include "collections/ui/list_view_support.h"

#include "collections/list_text_order.h"
#include "widgets/flat_button.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace velora {

bool ListItem::operator<(const QTreeWidgetItem& other) const {
    const QTreeWidget* list = treeWidget();
    const int column = list ? list->sortColumn() : 0;
    auto key = [column](const QTreeWidgetItem& item) {
        const QVariant k = item.data(column, kSortKeyRole);
        return k.isValid() ? k.toString() : item.text(column);
    };
    return compareListText(key(*this), key(other)) < 0;
}

ListSorting::ListSorting(QTreeWidget* list) : QObject(list), m_list(list) {
    list->setSortingEnabled(false);
    QHeaderView* header = list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &ListSorting::sortBy);
}

void ListSorting::sortBy(int column) {
    const bool ascendingNow = m_column == column && m_order == Qt::AscendingOrder;
    m_column = column;
    m_order = ascendingNow ? Qt::DescendingOrder : Qt::AscendingOrder;
    emit aboutToSort(column);
    m_list->header()->setSortIndicatorShown(true);
    m_list->sortItems(m_column, m_order);
}

void ListSorting::resort() {
    if (active())
        m_list->sortItems(m_column, m_order);
}

QAbstractButton* makeFlatButton(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* button = new FlatButton(caption, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

} // namespace velora

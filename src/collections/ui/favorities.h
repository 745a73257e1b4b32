#pragma once

#include "platform/app_context.h"
#include "shell/ui/view_registry.h"

#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace velora {

class ListSorting;

// The user's favourites: filtered by source and by a search text, opened, sorted, removed.
class Favorities : public QWidget {
    Q_OBJECT
public:
    // Loads the favourites file at once.
    explicit Favorities(AppContext& context, QWidget* parent = nullptr);

    // Lists the favourites again with the current source filter, search text and toggle. With an
    // empty source filter the filter is rebuilt from the file and set to "(Tümü)".
    void reload();
    // One tick of the search delay: the tenth tick after the last change of the search text
    // stops the timer and reloads. Driven by `Timer1` every 20 ms.
    void searchTick();
    // Removes the chosen favourites after the user confirms.
    void removeChosen();

private:
    void chooseEntry(QTreeWidgetItem* item);
    void openChosen();
    void toggleRepealed();
    void exportList();
    void showTimes(int column);

    AppContext& m_context;
    QLineEdit* m_search;       // `Text1`
    QComboBox* m_source;       // `Combo1`
    QTreeWidget* m_list;       // `Liste`
    QLabel* m_caption;         // `Label1`
    QAbstractButton* m_open;   // `XPButton1`
    QAbstractButton* m_export; // `XPButton2`
    QAbstractButton* m_toggle; // `XPButton3`
    QAbstractButton* m_remove; // `XPButton4`
    QTimer* m_timer;           // `Timer1`
    QMenu* m_menu;             // `pfavorities3`
    ListSorting* m_sorting;
    int m_ticks = 0;
};

} // namespace velora

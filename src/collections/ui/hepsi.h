#pragma once

#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "shell/ui/view_registry.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace velora {

class ListSorting;

// The document list of one legislation area, read from its category list file. Repealed documents
// are held back in the hidden list `Mulga` and shown on request.
class Hepsi : public QWidget, public DocumentListView, public FavouritesSource {
    Q_OBJECT
public:
    Hepsi(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);

    // Loads the list file `file` (relative to the data root) under `title`; the same title again
    // does nothing.
    void ListeyiYenile(const QString& title, const QString& file) override;
    void AddFavorities() override;

    // What the view does each time it becomes the active child view.
    void activated();
    QString listTitle() const;

protected:
    bool event(QEvent* event) override;

private:
    void chooseEntry(QTreeWidgetItem* item);
    // Document path of the chosen entry; "" when none is chosen or its path is blank.
    QString chosenPath() const;
    void openChosen();
    void toggleRepealed();
    void exportList();
    void afterListChanged();
    void watchSubWindow();

    AppContext& m_context;
    ShellHooks& m_shell;
    QTreeWidget* m_list;
    QTreeWidget* m_repealed;      // `Mulga`
    QLabel* m_subject;            // `Label1`
    QLabel* m_loadedTitle;        // `Label2`
    QAbstractButton* m_open;      // `XPButton1`
    QAbstractButton* m_export;    // `XPButton2`
    QAbstractButton* m_toggle;    // `XPButton3`
    QAbstractButton* m_favourite; // `XPButton4`
    QMenu* m_menu;                // `pfavorities`
    ListSorting* m_sorting;
    bool m_watchingSubWindow = false;
};

} // namespace velora

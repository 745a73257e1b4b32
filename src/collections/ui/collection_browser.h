#pragma once

#include "collections/collection_engine.h"
#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "shell/ui/view_registry.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <memory>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QTreeView;

namespace velora {

// Shows a list of collection entries (the engine's `Liste` or `Mulga`) with their colours.
class CollectionListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    CollectionListModel(const CollectionEngine& engine, bool setAside, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The engine's list changed.
    void refresh();

private:
    const std::vector<CollectionEntry>& rows() const;
    const CollectionEngine& m_engine;
    bool m_setAside;
};

// The shared window of the six indexed collections: category and filter combos, the list, the
// set-aside toggle, opening, favourites and export. What differs per view is in its configuration.
class CollectionBrowser : public QWidget, public CategoryBrowserView, public FavouritesSource {
    Q_OBJECT
public:
    CollectionBrowser(CollectionKind kind, AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);
    ~CollectionBrowser() override;

    // CategoryBrowserView (the dispatcher).
    void selectCategoryPosition(int position) override;
    bool selectCategoryName(const QString& name) override;
    void focusCategoryCombo() override;
    void loadSource(int source) override { ListeyiYenile(source); }

    // YEkleri: loads source 0, 1 or 2.
    void ListeyiYenile(int cesit);
    // Adds the chosen entry to the favourites.
    void AddFavorities() override;
    // Sends the list to a spreadsheet.
    void ExceleGonder();

    const CollectionEngine& engine() const { return m_engine; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void reload();
    void filterChosen(int filter, int index);
    void mirrorFilters();
    void listChanged(bool selectFirst);
    void chooseRow(int row);
    void openChosen();
    void toggleSetAside();
    void headerClicked(int section);
    void showContextMenu(const QPoint& pos);
    void applyColumnLayout();
    void fitStretchColumn();
    void restoreWidths();
    void saveWidths();
    const CollectionEntry* chosenEntry() const;

    AppContext& m_context;
    ShellHooks& m_shell;
    const CollectionConfig& m_config;
    CollectionEngine m_engine;
    CollectionListModel* m_model = nullptr;
    CollectionListModel* m_setAsideModel = nullptr;

    QComboBox* m_categoryCombo = nullptr;
    std::vector<QComboBox*> m_filterCombos;
    QTreeView* m_list = nullptr;             // Liste
    QTreeView* m_hidden = nullptr;           // Mulga
    QAbstractButton* m_open = nullptr;       // XPButton1
    QAbstractButton* m_export = nullptr;     // XPButton2
    QAbstractButton* m_toggle = nullptr;     // XPButton3
    QAbstractButton* m_favourite = nullptr;  // XPButton4
    QLabel* m_subject = nullptr;             // Label1
    QPlainTextEdit* m_description = nullptr; // Text1 (letters)
    QMenu* m_contextMenu = nullptr;          // pfavorities

    bool m_reloadEnabled = true; // cleared while the filter combos are rebuilt
    bool m_widthsSaved = false;
    int m_chosenRow = -1;
};

// The six views, each a CollectionBrowser with its own configuration.
class Teblig : public CollectionBrowser {
    Q_OBJECT
public:
    Teblig(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr)
        : CollectionBrowser(CollectionKind::Teblig, context, shell, parent) {}
};
class Genelge : public CollectionBrowser {
    Q_OBJECT
public:
    Genelge(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr)
        : CollectionBrowser(CollectionKind::Genelge, context, shell, parent) {}
};
class Khk : public CollectionBrowser {
    Q_OBJECT
public:
    Khk(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr)
        : CollectionBrowser(CollectionKind::Khk, context, shell, parent) {}
};
class Ticaret : public CollectionBrowser {
    Q_OBJECT
public:
    Ticaret(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr)
        : CollectionBrowser(CollectionKind::Ticaret, context, shell, parent) {}
};
class YEkleri : public CollectionBrowser {
    Q_OBJECT
public:
    YEkleri(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr)
        : CollectionBrowser(CollectionKind::YEkleri, context, shell, parent) {}
};
class Tasarruflu : public CollectionBrowser {
    Q_OBJECT
public:
    Tasarruflu(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr)
        : CollectionBrowser(CollectionKind::Tasarruflu, context, shell, parent) {}
};

// Adds the six collection views to the registry.
void registerCollectionBrowsers(ViewRegistry& registry);

} // namespace velora

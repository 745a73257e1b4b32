#pragma once

#include "platform/app_context.h"
#include "search/legislation_search.h"
#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/view_registry.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTreeView;

namespace velora {

// The hits of the last search in the order shown.
class SearchResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<SearchHit>& hits() const { return m_hits; }
    const SearchHit* hit(int row) const;
    void clear();
    void append(std::vector<SearchHit>&& hits);
    void reorder(const std::vector<int>& order); // new row i = old row order[i]
    void keepOnly(const std::function<bool(const SearchHit&)>& keep);

private:
    std::vector<SearchHit> m_hits;
};

struct SearchJob;

// "Mevzuat Arama": the legislation search window.
class FindMevzuat : public QWidget, public LegislationSearchTool, public FavouritesSource {
    Q_OBJECT
public:
    FindMevzuat(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);
    ~FindMevzuat() override;

    // LegislationSearchTool
    void setWord(const QString& word) override;
    void runSearch() override; // Command5
    // FavouritesSource
    void AddFavorities() override;

    // The search runs off the interface thread; rows arrive in the search's order.
    bool isSearching() const;
    const SearchResultsModel& results() const { return *m_model; }

signals:
    void searchFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void search(); // Command1
    void drain(const std::shared_ptr<SearchJob>& job);
    void finishSearch();
    void stopSearch();
    void showHit(int row);
    const SearchHit* selectedHit() const;
    void openSelected();  // Command3
    void exportResults(); // Command2
    void filterResults(); // XPButton1
    void sortByColumn(int column);
    void setResultButtons(bool enabled);

    AppContext& m_context;
    ShellHooks& m_shell;
    QComboBox* m_word = nullptr;             // Kelime
    QComboBox* m_area = nullptr;             // Combo2
    QCheckBox* m_loose = nullptr;            // TurkceYokSay: off at every opening
    QAbstractButton* m_find = nullptr;       // Command1
    QAbstractButton* m_trigger = nullptr;    // Command5
    QAbstractButton* m_narrow = nullptr;     // XPButton1
    QAbstractButton* m_favourite = nullptr;  // Command4
    QAbstractButton* m_export = nullptr;     // Command2
    QAbstractButton* m_open = nullptr;       // Command3
    QLabel* m_status = nullptr;              // Label5
    QTreeView* m_list = nullptr;             // Liste
    QPlainTextEdit* m_description = nullptr; // Onyazi
    SearchResultsModel* m_model = nullptr;
    std::shared_ptr<SearchJob> m_job;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_widthsSaved = false;
    bool m_searched = false; // a search has run: changing the folding runs it again
};

// Registers FindMevzuat with the tool-window registry.
void registerSearchTools(ToolWindowRegistry& registry);

} // namespace velora

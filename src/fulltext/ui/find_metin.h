#pragma once

#include "fulltext/fulltext_index.h"
#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QThread;
class QTreeView;

namespace velora {

namespace fulltext {
class BackgroundIndexer;
}

// The hits of the last text search: title, area, passage (the matched words in bold).
class FullTextResultsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Title, Area, Passage, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void setHits(std::vector<fulltext::FullTextHit> hits);
    void setPassage(int row, const QString& passage);
    const std::vector<fulltext::FullTextHit>& hits() const { return m_hits; }
    const fulltext::FullTextHit* hit(int row) const;

private:
    std::vector<fulltext::FullTextHit> m_hits;
};

// "Metinde Ara": search inside the text of every document of the tree.
class FindMetin : public QWidget, public FavouritesSource {
    Q_OBJECT
public:
    FindMetin(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);
    ~FindMetin() override;

    void AddFavorities() override;
    const FullTextResultsModel& results() const { return *m_model; }
    // Uses this indexer instead of the program's (tests).
    void setIndexer(fulltext::BackgroundIndexer* indexer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void search();
    void openSelected();
    void exportResults();
    void showStatus();
    const fulltext::FullTextHit* selectedHit() const;
    // The passages of the hits shown, made in the background (each reads its document again).
    void makePassages();
    // Stops making them. A document being read in process (a long PDF) cannot be interrupted:
    // a new search does not wait for it, the window's end does.
    void stopPassages(bool wait);
    fulltext::ExtractorSettings extractorSettings() const;
    fulltext::FullTextIndex* index();

    AppContext& m_context;
    ShellHooks& m_shell;
    QComboBox* m_word = nullptr;
    QComboBox* m_area = nullptr;
    QCheckBox* m_loose = nullptr;
    QAbstractButton* m_find = nullptr;
    QAbstractButton* m_open = nullptr;
    QAbstractButton* m_favourite = nullptr;
    QAbstractButton* m_export = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_indexStatus = nullptr;
    QTreeView* m_list = nullptr;
    FullTextResultsModel* m_model = nullptr;
    QThread* m_passages = nullptr;
    std::vector<QPointer<QThread>> m_stopped; // still ending
    std::shared_ptr<std::atomic<bool>> m_stopPassages;
    int m_passageRound = 0; // a passage of an earlier list still on its way is dropped
    fulltext::BackgroundIndexer* m_indexer = nullptr;
    std::unique_ptr<fulltext::FullTextIndex> m_index;
    QString m_indexProblem;
    bool m_widthsSaved = false;
};

// Registers FindMetin with the tool-window registry.
void registerFullTextTools(ToolWindowRegistry& registry);

} // namespace velora

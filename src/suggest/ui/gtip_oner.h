#pragma once

#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "suggest/suggest_tree.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QThread;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace velora {

class ToolWindowRegistry;

// "GTİP Öner": tariff codes suggested for a description of the goods as the user types, grouped
// heading → subheadings → positions → a "BTB" row with the precedents, each code with how sure it
// is ("güçlü" / "orta" / "zayıf", in words and colour). The words of the phrase that matched
// nothing are named above the list. The index comes from the user's cache when the data files
// are unchanged, else it is built; both off the interface thread. A code row opens the tariff
// window at it, a ruling row the BTB window. Opening a code or "Bu kodu seçtim" keeps the choice
// in "Kararlarım", where it counts as a precedent from then on.
class GtipOner : public QWidget {
    Q_OBJECT
public:
    GtipOner(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);
    ~GtipOner() override;

    // Pause after the last key before the phrase is asked (tests shorten it).
    void setDebounceInterval(int milliseconds);
    // Asks the phrase now (as Enter in the phrase box does, without recording it in the history).
    void suggestNow();
    // True while an index is being built or a phrase asked.
    bool busy() const { return m_worker != nullptr; }
    QString statusText() const;
    // The note above the list (unmatched words), "" when hidden.
    QString warningText() const;
    // Keeps the current code row as the user's decision for the phrase (the "Bu kodu seçtim"
    // button); false when there is nothing to keep or the decisions file refused it.
    bool chooseCurrentCode();
    // The phrase whose rows are shown.
    QString shownPhrase() const { return m_shownPhrase; }
    int period() const;

    // Column of the result rows.
    enum Column { CodeColumn, WordingColumn, ConfidenceColumn, ScoreColumn, WhyColumn };
    // Item data roles of the result rows.
    enum Role { KindRole = Qt::UserRole + 1, TargetRole, HtmlRole };

signals:
    // The index is ready (after the window opened, after a period change or an update).
    void indexReady();
    // The rows of a phrase are shown.
    void resultsShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void startWork();
    void showTree(const suggest::SuggestTree& tree, const QString& phrase);
    void openRow(QTreeWidgetItem* item);
    int codeColumnWidth() const;
    void recordPhrase();
    bool keepDecision(QTreeWidgetItem* item, bool tellFailure);
    void openDecisions();
    void openList();

    AppContext& m_context;
    ShellHooks& m_shell;
    QComboBox* m_phrase = nullptr;
    QComboBox* m_period = nullptr;
    QTreeWidget* m_results = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_warning = nullptr;
    QPushButton* m_choose = nullptr;
    QTimer* m_debounce = nullptr;

    std::shared_ptr<const suggest::SuggestIndex> m_index;
    QThread* m_worker = nullptr;     // deletes itself when it ends
    bool m_again = false;            // the phrase or the period changed while the worker ran
    bool m_decisionsChanged = false; // the user's decisions changed since the index took them
    QString m_shownPhrase;
    QString m_failure;
};

// Registers "GtipOner" with the tool windows.
void registerSuggestWindow(ToolWindowRegistry& tools);

} // namespace velora

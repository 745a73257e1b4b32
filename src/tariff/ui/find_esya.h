#pragma once

#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace velora {

class ListSorting;

// The goods index search: names of goods containing a phrase, with their codes; the chosen
// entry's code opens the tariff lookup or the BTB search.
class FindEsya : public QWidget, public GoodsIndexTool {
    Q_OBJECT
public:
    FindEsya(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);

    // GoodsIndexTool
    void setWord(const QString& word) override;
    void runSearch() override;

    // The index files every search reads, in reading order (`List1`).
    QStringList indexFiles() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void search();
    // One pass over every index file; false when a file failed (the search then ends at once).
    bool pass(const QStringList& terms);
    void finish(bool moveFocus);
    void chooseEntry(QTreeWidgetItem* item);
    QString chosenCode() const;
    void goToTariff();
    void goToBtb();

    AppContext& m_context;
    ShellHooks& m_shell;
    QComboBox* m_word;         // Kelime
    QLabel* m_wordCaption;     // Label1
    QAbstractButton* m_find;   // Command1
    QCheckBox* m_loose;        // TurkceYokSay
    bool m_searched = false;   // a search was run since the window opened
    QLabel* m_hint;            // Label4
    QProgressBar* m_bar;       // Bar
    QTreeWidget* m_list;       // Liste
    QLabel* m_chosen;          // Label3
    QAbstractButton* m_tariff; // Command3
    QAbstractButton* m_btb;    // Command4
    QListWidget* m_files;      // List1
    ListSorting* m_sorting;
};

} // namespace velora

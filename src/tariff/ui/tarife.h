#pragma once

#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"
#include "tariff/chapter.h"
#include "tariff/tariff_files.h"
#include "tariff/word_search.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QThread;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace velora {

class GtipBoxes;
class LinkLabel;
class TarifeDesc;

// The tariff lookup window: the chapter index of a period, one chapter listed for a GTİP, or the
// rows a word search found, in the Turkish or English schedule or in comparative mode; the tools
// along its bottom act on the selected row.
class Tarife : public QWidget, public TariffTool {
    Q_OBJECT
public:
    Tarife(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);
    ~Tarife() override;

    // TariffTool
    void selectFirstPeriod() override;
    void setOpenedFromMenu() override;
    void setPeriodText(const QString& period) override;
    void setCodeBox(int index, const QString& text) override;
    void setWording(int option) override;
    void runCodeSearch() override;
    void setWord(const QString& word) override;
    void runWordSearch() override;
    void focusWord() override;
    void tikla(int n) override;
    QList<QStringList> selectedRows() const override;

    // The BTB window opened this window: `Command10` keeps its period choice and is shown.
    void showBtbReturn(const QString& period) override;
    // Kapatma: "1" when opened from the main menu.
    QString kapatma() const;
    // A word search is running.
    bool searching() const { return m_searchRunning; }
    // The file tag of the current period and version ("08", "Ing08").
    QString fileTag() const { return m_fileTag; }
    // Lists the chapter index of the current period and version (also `Label14`).
    void listIndex();

signals:
    // A word search ended (found or not, after the question).
    void wordSearchFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Mode { English = 1, Turkish = 2, Comparative = 3 };

    void buildControls();
    void buildLayout();
    void watchKeys(QWidget* widget);
    bool handleKey(QObject* watched, QKeyEvent* event);

    void optionClicked(Mode mode);
    void applyMode(Mode mode, bool headers);
    int period() const;
    bool english() const { return m_mode == Mode::English; }
    tariff::Period currentPeriod() const;

    // Rows of the list.
    void clearList();
    void addSection(const QString& key, const QString& title);
    void addChapter(int number, const QString& key, const QString& title);
    void addSeparator();
    void addItems(std::vector<tariff::ListItem> items);
    void addItems(std::vector<tariff::ListItem>& items, size_t from, size_t to); // moves them
    QTreeWidgetItem* makePositionItem(const tariff::TariffRow& row) const;
    const tariff::TariffRow* positionOf(const QTreeWidgetItem* item) const;
    int rowKind(const QTreeWidgetItem* item) const;
    QTreeWidgetItem* selectedItem() const;
    int chapterOfSelection() const;

    // Searches.
    void codeSearch();
    bool listChapter(int chapter, const QString& title);
    void wordSearch();
    void startPass(const QStringList& terms, bool wholePhrase);
    void chapterSearched(const tariff::ChapterProgress& progress, quint64 generation);
    void passFinished(const std::shared_ptr<tariff::WordSearchOutcome>& outcome, quint64 generation,
                      bool wholePhrase);
    void listResults(const std::shared_ptr<tariff::WordSearchOutcome>& outcome, size_t from,
                     quint64 generation, bool wholePhrase);
    void finishWordSearch();
    void cancelWordSearch();
    void looseToggled();
    void setSearchControlsEnabled(bool on);
    void showStatus(const QString& text, bool backLink);

    // Row choice and tools.
    void rowClicked(QTreeWidgetItem* item);
    void rowActivated(QTreeWidgetItem* item);
    void showTooltipAt(const QPoint& viewportPos);
    void copySelectedRows();
    void positionWording();
    void chapterNotes();
    void openNotesDocument(bool european);
    void openGuide(const QString& storedPath);
    void btbSearch();
    void backToBtb();
    void riskWindow(bool import);
    void exportList();
    void compare(int mode);
    void showComparisonHelp();
    TarifeDesc* descWindow();
    void layoutToolButtons();
    void fitDescriptionColumn();

    AppContext& m_context;
    ShellHooks& m_shell;

    GtipBoxes* m_boxes;                    // Gtip(0)–Gtip(4)
    QLabel* m_codeCaption;                 // "GTİP No ile Arama :"
    QAbstractButton* m_find;               // Command1
    QComboBox* m_word;                     // Kelime
    QLabel* m_wordCaption;                 // Label1
    QAbstractButton* m_wordFind;           // Command2
    QCheckBox* m_loose;                    // TurkceYokSay
    QRadioButton* m_option[3];             // Option1..Option3
    QComboBox* m_period;                   // Combo1
    QLabel* m_periodCaption;               // Label4
    QLabel* m_status;                      // Label5
    LinkLabel* m_backToIndex;              // Label14
    QLabel* m_title;                       // Label13
    QTreeWidget* m_list;                   // Liste
    QLabel* m_kapatma;                     // Kapatma
    QAbstractButton* m_help;               // Picture2
    QAbstractButton* m_compareIt;          // Command12
    QAbstractButton* m_compareII;          // Command13
    QAbstractButton* m_backToBtb;          // Command10
    std::vector<QAbstractButton*> m_tools; // bottom row, in order
    QAbstractButton* m_export;             // Command9
    QGridLayout* m_toolGrid = nullptr;
    QHBoxLayout* m_codeRow = nullptr;
    QVBoxLayout* m_comparePanel = nullptr;
    int m_toolRows = 0;
    QPointer<TarifeDesc> m_desc;

    Mode m_mode = Mode::Turkish;
    QString m_fileTag;
    QString m_loadedChapter; // "1-08"
    bool m_found = false;
    bool m_wordMode = false;
    bool m_selecting = false; // the lookup selects a row: not a click
    QString m_column6Header;
    std::vector<tariff::IndexRecord> m_index; // the index records last listed
    std::vector<tariff::ListItem> m_items;    // chapter rows or search results, as listed
    int m_separatorCount = 0;

    // The running word search.
    bool m_searchRunning = false;
    quint64 m_generation = 0;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    QThread* m_worker = nullptr;
};

} // namespace velora

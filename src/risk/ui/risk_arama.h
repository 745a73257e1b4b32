#pragma once

#include "platform/app_context.h"
#include "risk/risk_search.h"
#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"

#include <QPointer>
#include <QWidget>
#include <atomic>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QAction;

namespace velora {

class GtipBoxes;
class ProgressBar;

// RiskArama: the risk criteria and duty rates of a tariff code for a period. A new window is made
// for every request. The files are read on a worker thread; rows arrive in reading order.
class RiskArama : public QWidget, public RiskTool {
    Q_OBJECT
public:
    RiskArama(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);
    ~RiskArama() override;

    // RiskTool
    void setCodeBox(int index, const QString& text) override;
    void runImportSearch() override { Command1_Click(); }
    void runExportSearch() override { Command2_Click(); }
    void setMeUnloadToEnd(bool endsProgram) override { m_meUnloadToEnd = endsProgram; }

    void setPeriodText(const QString& year) override; // Combo1; a year not offered changes nothing
    void Command1_Click();                            // import search
    void Command2_Click();                            // export search
    bool searching() const { return m_flags != QLatin1String("11"); }
    bool meUnloadToEnd() const { return m_meUnloadToEnd; }
    const std::vector<risk::RiskRow>& riskRows() const { return m_riskRows; }
    const std::vector<risk::RiskRow>& rateRows() const { return m_rateRows; }
    QString selectedCode() const { return m_selectedCode; }
    QString selectedReference() const { return m_selectedRef; }
    // The first help text of the window.
    static QString helpText();

    void ExceleGonder(); // export of both lists (after the question of Command7)

signals:
    // Both reads have ended and the window is enabled again.
    void searchFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void layOut();
    void evaluateButtons();
    void startSearch(risk::Mode mode);
    void AramaYapStart(); // disables, shows progress, empties lists
    void searchDone(const std::shared_ptr<risk::SearchOutcome>& outcome, quint64 searchId);
    void Bitir(int n);
    void fillList(QTreeWidget* list, const std::vector<risk::RiskRow>& rows, bool riskList);
    void riskRowClicked(QTreeWidgetItem* item);
    void rateRowClicked(QTreeWidgetItem* item);
    void documentAction();
    void tarifeCetvelineGit();
    void onikiliAra();
    void chapterRates();
    void startValuationTool(const QStringList& arguments);
    void showRowTooltip(QTreeWidget* list, const QPoint& pos);
    void placeTariffBeside();
    QWidget* tariffWindow() const;
    void setNoteText(const QString& text, bool centred, const QColor& colour);

    AppContext& m_context;
    ShellHooks& m_shell;

    QLabel* m_heading = nullptr;               // Label1
    GtipBoxes* m_boxes = nullptr;              // Gtip(0)..Gtip(4)
    QComboBox* m_period = nullptr;             // Combo1
    QCheckBox* m_openTariff = nullptr;         // Check1
    QCheckBox* m_twelve = nullptr;             // Check2 (hidden)
    QAbstractButton* m_import = nullptr;       // Command1
    QAbstractButton* m_export = nullptr;       // Command2
    QAbstractButton* m_default = nullptr;      // Command9 (hidden)
    QAbstractButton* m_document = nullptr;     // Command5
    QAbstractButton* m_toTariff = nullptr;     // XPButton5
    QAbstractButton* m_table = nullptr;        // Command7
    QAbstractButton* m_chapter = nullptr;      // XPButton7
    QAbstractButton* m_twelveSearch = nullptr; // XPButton10
    QAction* m_twelveAction = nullptr;         // onikiliara
    QMenu* m_menu = nullptr;
    QLabel* m_riskTitle = nullptr;     // Command3
    QLabel* m_rateTitle = nullptr;     // Command4
    QTreeWidget* m_riskList = nullptr; // Ithalat
    QTreeWidget* m_rateList = nullptr; // Ihracat
    QTextEdit* m_note = nullptr;       // Text1
    QLabel* m_dataDate = nullptr;      // Label5
    QFrame* m_progressFrame = nullptr; // Frame1
    ProgressBar* m_bar = nullptr;      // Bar
    QTimer* m_progressTimer = nullptr;
    QTimer* m_compareTimer = nullptr; // KarsilastirmaTimer
    QVBoxLayout* m_listsLayout = nullptr;
    QWidget* m_ratePanel = nullptr;

    std::vector<risk::RiskRow> m_riskRows;
    std::vector<risk::RiskRow> m_rateRows;
    QString m_flags = QStringLiteral("11");
    bool m_wrongCode = false; // the rate file, read whole, has no row for the code
    QString m_query;
    risk::Mode m_mode = risk::Mode::Import;
    QString m_chapterRateFile; // remembered by XPButton7
    QString m_selectedCode;
    QString m_selectedRef;
    bool m_meUnloadToEnd = false;
    bool m_riskHit = false;
    bool m_rateHit = false;
    QPointer<QWidget> m_ownTariff; // a tariff window this window opened itself
    std::shared_ptr<std::atomic<bool>> m_cancel;
    quint64 m_searchId = 0;
};

// RiskAramaF: the duty rates of a whole chapter, read off the interface thread.
class RiskAramaF : public QWidget {
    Q_OBJECT
public:
    RiskAramaF(AppContext& context, const QString& rateFile, const QString& chapter,
               QWidget* parent = nullptr);
    ~RiskAramaF() override;
    const std::vector<risk::RiskRow>& rows() const { return m_rows; }
    bool loading() const { return m_loading; }

signals:
    // The chapter has been read (or its failure shown) and the list filled.
    void loaded();

private:
    void showRows(Result<std::vector<risk::RiskRow>>& read);
    AppContext& m_context;
    QTreeWidget* m_list = nullptr; // Liste
    QTextEdit* m_note = nullptr;   // Text1
    std::vector<risk::RiskRow> m_rows;
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
    bool m_loading = true;
};

// Registers "RiskArama" with the tool windows.
void registerRiskTools(ToolWindowRegistry& registry);

} // namespace velora

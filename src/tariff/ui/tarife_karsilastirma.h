#pragma once

#include "platform/app_context.h"
#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/yardim.h"
#include "tariff/comparison.h"

#include <QWidget>
#include <optional>

class QFrame;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class QAbstractButton;

namespace velora {

// "Karşılaştırmalı Tarife": the rows of one heading in two schedules side by side, with what
// disappeared in red and what appeared in green (or the levels of the English and Turkish rows).
class TarifeKarsilastirma : public QWidget, public TariffComparisonTool {
    Q_OBJECT
public:
    TarifeKarsilastirma(AppContext& context, ShellHooks& shell, QWidget* parent = nullptr);

    void compare(Mode mode, const QString& box0, const QString& box1, const QString& period) override;

    QString comparisonKey() const { return m_key; }
    const tariff::ComparedList& leftRows() const { return m_left; }
    const tariff::ComparedList& rightRows() const { return m_right; }

    void exportCorrelation(); // XPButton1 "Korelasyon"
    void openImportRisk();    // Command6 and a double click on Liste2
    void showHelp();          // Image1 / Label3
    // XPButton2 "Tüm Değişiklikler": every change of the whole schedule between the two periods of
    // the last period comparison, as a workbook (read off the interface thread).
    void exportScheduleChanges();
    bool reportRunning() const { return m_reportRunning; }

signals:
    void scheduleChangesDone();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fill(QTreeWidget* list, const tariff::ComparedList& rows);
    void pairFrom(QTreeWidget* from, QTreeWidget* to);
    void setBandFocus(QFrame* band, QLabel* title, bool focused);
    void showRowTooltip(QTreeWidget* list, const QPoint& pos);

    AppContext& m_context;
    ShellHooks& m_shell;
    QFrame* m_band1;
    QLabel* m_title1;
    QTreeWidget* m_list1;
    QFrame* m_band2;
    QLabel* m_title2;
    QTreeWidget* m_list2;
    QLabel* m_helpIcon;
    QLabel* m_helpLink;
    QAbstractButton* m_correlation;
    QAbstractButton* m_changes;
    QAbstractButton* m_risk;
    QAbstractButton* m_ok;
    tariff::ComparedList m_left, m_right;
    QString m_key;
    bool m_pairing = false;
    bool m_reportRunning = false;
    std::optional<tariff::ComparisonSetup> m_periods; // set by a period comparison
};

// The help of the comparison: four paragraphs; with the two mode headings and the English
// comparison's paragraph for the tariff window's help icon.
std::vector<Yardim::Paragraph> comparisonHelpParagraphs(bool withModes);

void registerComparisonWindow(ToolWindowRegistry& registry);

} // namespace velora

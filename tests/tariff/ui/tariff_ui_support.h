/*
 * Supplies test doubles for the tariff UI tests. TariffShell stands in for the main window: the
 * operations it implements append a text line to its public log, and its queries return empty or
 * fixed values. When riskAvailable is set, newRiskWindow creates a RecordingRisk that the shell
 * owns and that writes into the same log, so shell calls and risk calls appear in one order.
 * columnTexts and selectedRow read the top-level rows of a QTreeWidget.
 */
#pragma once

#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"
#include "support/fake_context.h"
#include "support/fixture_builder.h"
#include "tariff_schedule.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTreeWidget>
#include <QWidget>
#include <vector>

namespace velora::test {

inline QString u(const char* text) {
    return QString::fromUtf8(text);
}

// A risk window that records what the tariff tools ask of it.
class RecordingRisk : public QWidget, public RiskTool {
public:
    // Keeps a reference to the log, so the log must outlive the window; TariffShell passes its own
    // log member.
    explicit RecordingRisk(QStringList& log) : m_log(log) {}
    void setCodeBox(int index, const QString& text) override {
        // Index 2 with text "0101" logs "Gtip(2)=0101".
        m_log << QStringLiteral("Gtip(%1)=").arg(index) + text;
    }
    void runImportSearch() override { m_log << QStringLiteral("import"); }
    void runExportSearch() override { m_log << QStringLiteral("export"); }
    // Accepted and not logged.
    void setMeUnloadToEnd(bool) override {}
    void setPeriodText(const QString& year) override { m_log << QStringLiteral("period=") + year; }

private:
    QStringList& m_log;
};

// The main window as the tariff windows see it: records the operations they call.
class TariffShell : public ShellHooks {
public:
    QStringList log;
    // Returned by lastBtbCode; a test may change it before a window asks.
    QString lastBtb = QStringLiteral("0101.21.00.00.00");
    // Off by default, so newRiskWindow yields null unless a test turns it on.
    bool riskAvailable = false;
    // Owns each risk window handed out; the returned raw pointers stay valid as long as the shell
    // does.
    std::vector<std::unique_ptr<RecordingRisk>> risks;

    // These queries are answered with empty strings or false, and selectSubEntry does nothing.
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return {}; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return false; }
    void tarifeAc(const QString& gtip, const QString& period, int option) override {
        // arg(gtip, period) fills %1 and %2, then arg(option) fills %3, giving for example
        // "TarifeAc(0101.21|24|1)".
        log << QStringLiteral("TarifeAc(%1|%2|%3)").arg(gtip, period).arg(option);
    }
    void btbAc(const QString& gtip, const QString& period) override {
        log << QStringLiteral("BtbAc(%1|%2)").arg(gtip, period);
    }
    QObject* newRiskWindow() override {
        // The request is logged before availability is checked, so a refused request still appears
        // in the log.
        log << QStringLiteral("newRiskWindow");
        if (!riskAvailable)
            return nullptr;
        risks.push_back(std::make_unique<RecordingRisk>(log));
        return risks.back().get();
    }
    QObject* openToolWindow(const QString& name) override {
        log << QStringLiteral("open ") + name;
        // Logs the name and returns no window.
        return nullptr;
    }
    QString lastBtbCode() const override { return lastBtb; }
    void showPopupMenu(const QString& name, const QPoint&) override {
        log << QStringLiteral("popup ") + name;
    }
    void activateMainWindow() override { log << QStringLiteral("activateMain"); }
};

// Texts of one column for every top-level item in list order; child items are not visited.
inline QStringList columnTexts(const QTreeWidget* list, int column = 0) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

inline int selectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // Returns -1 when no item or several items are selected; a selected child item also gives -1
    // from indexOfTopLevelItem.
    return selected.size() == 1 ? list->indexOfTopLevelItem(selected.first()) : -1;
}

} // namespace velora::test

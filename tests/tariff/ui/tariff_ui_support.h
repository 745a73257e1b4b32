#pragma once

#include "shell/shell_hooks.h"
#include "shell/ui/tool_windows.h"
#include "support/fake_context.h"
#include "support/fixture_builder.h"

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
    explicit RecordingRisk(QStringList& log) : m_log(log) {}
    void setCodeBox(int index, const QString& text) override {
        m_log << QStringLiteral("Gtip(%1)=").arg(index) + text;
    }
    void runImportSearch() override { m_log << QStringLiteral("import"); }
    void runExportSearch() override { m_log << QStringLiteral("export"); }
    void setMeUnloadToEnd(bool) override {}
    void setPeriodText(const QString& year) override { m_log << QStringLiteral("period=") + year; }

private:
    QStringList& m_log;
};

// The main window as the tariff windows see it: records the operations they call.
class TariffShell : public ShellHooks {
public:
    QStringList log;
    QString lastBtb = QStringLiteral("0101.21.00.00.00");
    bool riskAvailable = false;
    std::vector<std::unique_ptr<RecordingRisk>> risks;

    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return {}; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return false; }
    void tarifeAc(const QString& gtip, const QString& period, int option) override {
        log << QStringLiteral("TarifeAc(%1|%2|%3)").arg(gtip, period).arg(option);
    }
    void btbAc(const QString& gtip, const QString& period) override {
        log << QStringLiteral("BtbAc(%1|%2)").arg(gtip, period);
    }
    QObject* newRiskWindow() override {
        log << QStringLiteral("newRiskWindow");
        if (!riskAvailable)
            return nullptr;
        risks.push_back(std::make_unique<RecordingRisk>(log));
        return risks.back().get();
    }
    QObject* openToolWindow(const QString& name) override {
        log << QStringLiteral("open ") + name;
        return nullptr;
    }
    QString lastBtbCode() const override { return lastBtb; }
    void showPopupMenu(const QString& name, const QPoint&) override {
        log << QStringLiteral("popup ") + name;
    }
    void activateMainWindow() override { log << QStringLiteral("activateMain"); }
};

// Stored paths of the tariff files.
inline QString tariffFile(const QString& name) {
    return u("Dosyalar\\Tarife ve İzahname\\Fasıl\\") + name;
}

// A small schedule of one period: an index with two sections and chapter 1 with wrapped
// descriptions, a dash row without number, several levels and two headings. Chapter 5 is named
// in the index but has no file.
inline void writeSchedule(const TempDataRoot& root, const QString& tag = QStringLiteral("24")) {
    root.writeRecords(tariffFile(tag + u("Fihrist.dll")), {{u("B1"), u("CANLI HAYVANLAR; HAYVANSAL ÜRÜNLER")},
                                                           {u("01"), u("CANLI HAYVANLAR")},
                                                           {u(" 02"), u("ETLER VE YENİLEN SAKATAT")},
                                                           {u("05"), u("HAYVANSAL DİĞER ÜRÜNLER")},
                                                           {u("B2"), u("BİTKİSEL ÜRÜNLER")},
                                                           {u("06"), u("CANLI AĞAÇLAR VE DİĞER BİTKİLER")}});
    const QStringList e{QString(), QString(), QString(), QString()};
    root.writeRecords(tariffFile(tag + u("Fasıl01.dll")),
                      {{u("1. Bu fasıl aşağıdakiler hariç bütün canlı hayvanları kapsar.")},
                       {u("")},
                       {u("01.01"), u("Canlı atlar, eşekler, ka-"), QString(), QString()},
                       {QString(), u("tırlar ve bardolar:"), QString(), QString()},
                       {QString(), u("- Atlar:"), QString(), QString()},
                       {u("0101.21.00.00.00"), u("- - Damızlık safkan"), u("Adet"), u("0")},
                       {u("0101.29"), u("- - Diğerleri"), QString(), QString()},
                       {u("0101.29.10.00.00"), u("- - - Kesilecek olanlar"), u("Adet"), u("0")},
                       {u("0101.29.90.00.00"), u("- - - Diğerleri"), u("Adet"), u("0")},
                       {u("0101.30.00.00.00"), u("- Eşekler"), u("Adet"), u("0")},
                       e,
                       {u("01.02"), u("Canlı büyükbaş hayvanlar:"), QString(), QString()},
                       {u("0102.21"), u("- - Damızlık saf hayvanlar"), QString(), QString()},
                       {u("0102.21.10.00.00"), u("- - - Düveler"), u("Adet"), u("0")},
                       {u("0102.21.90.00.00"), u("- - - Diğerleri"), u("Adet"), u("0")}});
    root.writeRecords(tariffFile(tag + u("Fasıl06.dll")),
                      {{u("Fasıl 6 notları")},
                       {u("")},
                       {u("06.01"), u("Soğanlar, yumrular ve kökler"), QString(), QString()},
                       {u("0601.10.00.00.00"), u("- Uyku halindekiler"), u("Kg"), u("0")}});
}

inline QStringList columnTexts(const QTreeWidget* list, int column = 0) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

inline int selectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? list->indexOfTopLevelItem(selected.first()) : -1;
}

} // namespace velora::test

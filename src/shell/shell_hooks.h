#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

namespace velora {

// What the main window offers to the views it hosts (implemented by the main window; tests fake it).
class ShellHooks {
public:
    virtual ~ShellHooks() = default;
    // Catalogue key of the expanded top-level menu entry ("atebligler"), "" when none.
    virtual QString openTopLevelKey() const = 0;
    // Marks sub-entry n of the expanded area as current and re-dispatches it.
    virtual void selectSubEntry(int n) = 0;
    // The main window's title line.
    virtual QString mainTitle() const = 0;
    // The breadcrumb caption (Label1) as shown: the area, or "area - sub-entry". The document list
    // uses it as the favourites' source and to recognise the investment-incentive area.
    virtual QString breadcrumbCaption() const { return mainTitle(); }
    // HizmeteOzelIsim: the name shown in official-use notices.
    virtual QString officialUseName() const = 0;
    // Label8: date of the installed update ("tarih" when unknown).
    virtual QString installedUpdateDate() const = 0;
    // NetsizAc == "1".
    virtual bool offline() const = 0;

    // Operations the tool windows reach through the main window. The defaults do nothing, so a
    // test double implements only what its test needs.
    // TarifeAc: the tariff window, optionally at a code ("" for none), for a period ("" keeps the
    // window's own) and a wording option (1 English, 2 Turkish, 3 comparative; others keep it).
    virtual void tarifeAc(const QString& /*gtip*/, const QString& /*period*/, int /*option*/) {}
    // BtbAc: the BTB window, optionally at a code; the period is accepted and not used.
    virtual void btbAc(const QString& /*gtip*/, const QString& /*period*/) {}
    // EsyaAc: the goods-index window, searching the name when it is not empty.
    virtual void esyaAc(const QString& /*goodsName*/) {}
    // A new risk window, shown (its class implements RiskTool); nullptr when none is available.
    virtual QObject* newRiskWindow() { return nullptr; }
    // A registered tool window by name ("Dictionary", "Meursing", "TarifeKarsilastirma", ...),
    // created once, shown, raised and focused; nullptr when no window of that name is registered.
    virtual QObject* openToolWindow(const QString& /*name*/) { return nullptr; }
    // BtbSonArama: the code of the last BTB record from which the user jumped to the tariff.
    virtual QString lastBtbCode() const { return {}; }
    virtual void setLastBtbCode(const QString& /*code*/) {}
    // Opens one of the shared pop-up menus ("pcopym", "presim", "pfavorities", "pfavorite2",
    // "pfavorities3", "ptarife", "Yardims") at a screen position.
    virtual void showPopupMenu(const QString& /*name*/, const QPoint& /*globalPos*/) {}
    // The main window's active child view, nullptr when none.
    virtual QObject* activeChildView() const { return nullptr; }
    // Shows the main window again and brings it to the front.
    virtual void activateMainWindow() {}
    // Clears the last dispatched entry, so the next menu click dispatches again.
    virtual void clearLastDispatched() {}
    // Label7: the status text of the bottom bar (installed update's date and version).
    virtual QString statusText() const { return {}; }
    // Ends the program at once.
    virtual void endProgram() {}
};

} // namespace velora

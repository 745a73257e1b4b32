#pragma once

#include "shell/ui/view_registry.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace velora {

// Operations the main window, the command line and the shared pop-up menus call on the separate
// tool windows. Each tool window implements its own interface; the shell reaches it through
// dynamic_cast and does nothing when a window lacks it.

// Tarife (tariff lookup).
class TariffTool {
public:
    virtual ~TariffTool() = default;
    virtual void selectFirstPeriod() = 0;                        // item 0 of Combo1
    virtual void setOpenedFromMenu() = 0;                        // Kapatma = "1"
    virtual void setPeriodText(const QString& period) = 0;       // text of Combo1
    virtual void setCodeBox(int index, const QString& text) = 0; // Gtip(index)
    virtual void setWording(int option) = 0;                     // Option1..Option3
    virtual void runCodeSearch() = 0;                            // Command1
    virtual void setWord(const QString& word) = 0;               // Kelime
    virtual void runWordSearch() = 0;                            // Command2
    virtual void focusWord() = 0;
    virtual void tikla(int n) = 0; // 5 wording, 6 import risk
    // First and second column of each selected row of the list, in list order.
    virtual QList<QStringList> selectedRows() const = 0;
    // Command10 "BTB'ye Geri Dön": keeps the BTB window's period ("" for all) as its tag and is shown.
    virtual void showBtbReturn(const QString& /*period*/) {}
};

// Btbler (binding tariff information).
class BtbTool {
public:
    virtual ~BtbTool() = default;
    virtual void setCodeBox(int index, const QString& text) = 0; // Gtip(index)
    virtual void runCodeSearch() = 0;                            // Command1
    virtual void runSearch() = 0;                                // Command6 (runs XPButton1)
    virtual void setWord(const QString& word) = 0;               // Kelime
    virtual void runWordSearch() = 0;                            // Command2
    virtual void focusWord() = 0;
    virtual void focusFirstCodeBox() = 0; // Gtip(0)
    virtual QPixmap picture() const = 0;  // Image4
};

// FindEsya (goods index).
class GoodsIndexTool {
public:
    virtual ~GoodsIndexTool() = default;
    virtual void setWord(const QString& word) = 0; // Kelime
    virtual void runSearch() = 0;                  // Command1
};

// RiskArama (risk criteria); a new window for every request.
class RiskTool {
public:
    virtual ~RiskTool() = default;
    virtual void setCodeBox(int index, const QString& text) = 0; // Gtip(index)
    virtual void runImportSearch() = 0;                          // Command1
    virtual void runExportSearch() = 0;                          // Command2
    virtual void setMeUnloadToEnd(bool endsProgram) = 0;         // closing it ends the program
    virtual void setPeriodText(const QString& /*year*/) {}       // text of Combo1
};

// TarifeKarsilastirma (tariff period comparison), started from the tariff window's comparative mode.
class TariffComparisonTool {
public:
    virtual ~TariffComparisonTool() = default;
    enum Mode { TurkishPeriods = 1, EnglishBesideTurkish = 2, EnglishPeriods = 3 };
    // Compares the heading typed into Gtip(0) and Gtip(1) for the period (a four-digit year).
    virtual void compare(Mode mode, const QString& box0, const QString& box1, const QString& period) = 0;
};

// FindMevzuat (legislation search). Adding to the favourites goes through FavouritesSource.
class LegislationSearchTool {
public:
    virtual ~LegislationSearchTool() = default;
    virtual void setWord(const QString& word) = 0; // Kelime
    virtual void runSearch() = 0;                  // Command5 (runs Command1)
};

// Favorities child view: removal of the chosen favourites (its XPButton4).
class FavouritesRemoval {
public:
    virtual ~FavouritesRemoval() = default;
    virtual void removeChosen() = 0;
};

// Tool windows by name ("Tarife", "Btbler", "FindEsya", "RiskArama", "FindMevzuat",
// "Dictionary", ...). The main window creates them on demand (parent nullptr: they are separate
// windows) and keeps one of each, except RiskArama, which is created anew for every request.
class ToolWindowRegistry : public ViewRegistry {};

} // namespace velora

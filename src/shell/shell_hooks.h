#pragma once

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
};

} // namespace velora

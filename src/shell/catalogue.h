#pragma once

#include "core/errors.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace velora {

// Caption colours of the menu column. The last two follow the desktop's palette.
enum class CaptionColour { DarkRed, Navy, Purple, Magenta, Blue, WindowText, Selection };

// How an area gets its sub-entries.
enum class SubEntrySource {
    Fixed,      // the fixed list of the area (possibly empty)
    IndexLines, // one per text line of the index file, the line unchanged
    IndexField, // one per record of the index file, each record one field
};

// One of the 24 top-level areas of the menu, in menu order.
struct CatalogueArea {
    QString key;     // "tarife"
    QString caption; // as stored: a doubled "&&" is shown as "&"
    CaptionColour colour;
    QStringList fixedSubEntries;
    SubEntrySource source = SubEntrySource::Fixed;
    QString indexPath; // relative to the data root, "\" separators
};

// The fixed table of areas.
const std::vector<CatalogueArea>& catalogueAreas();

// One entry of the catalogue list: "a" + area key for a top-level entry, "b" + running number
// for a sub-entry. The sub-entries of an area are the "b" entries after it, up to the next "a".
struct CatalogueEntry {
    QString key;
    QString caption;
    CaptionColour colour = CaptionColour::WindowText;
    bool isTopLevel() const { return key.startsWith(QLatin1Char('a')); }
    QString areaKey() const { return isTopLevel() ? key.mid(1) : QString(); }
};

struct Catalogue {
    std::vector<CatalogueEntry> entries;
    int poolSize = 4; // sub-entry rows needed: the largest area, at least 4

    // Positions (in `entries`) of the top-level entries, in menu order.
    std::vector<int> topLevelPositions() const;
    // Sub-entries following the top-level entry at `position`.
    std::vector<CatalogueEntry> subEntriesAt(int position) const;
    // Position of "a" + areaKey, -1 when absent.
    int positionOf(const QString& areaKey) const;
};

// Builds the catalogue, reading the index files of the index-driven areas under `dataRoot`
// (a file-system folder). A missing index gives its area no sub-entries. A broken one stops the
// build: the value holds what was built up to the fault, and the failure says why.
Result<Catalogue> buildCatalogue(const QString& dataRoot);

// Caption as shown in labels and menus: a doubled "&&" becomes one "&".
QString shownCaption(const QString& storedCaption);

// The message shown when the catalogue cannot be built, and its title.
QString catalogueFailureText(const Failure& failure);
QString catalogueFailureTitle(const Failure& failure);

} // namespace velora

#pragma once

#include "collections/favourites.h"
#include "platform/workbook.h"
#include "search/legislation_search.h"

#include <QString>
#include <functional>
#include <vector>

namespace velora {

// What "Oku" does with a hit: official-use letters ("HÖ.doc") always open as documents; other
// hits open as spreadsheets when their opener marker is "xls".
bool opensAsSpreadsheet(const SearchHit& hit);

// The text shown for a clicked hit. A subject carrying the restricted marker (two consecutive
// spaces) gets the notice "SAYIN <name> BU BİLGİ HİZMETE ÖZELDİR" on its first line, and the
// subject below it with every pair of spaces removed.
bool hasRestrictedMarker(const QString& subject);
QString hitDescription(const SearchHit& hit, const QString& officialUseName);

// The favourite made from a hit: its source label, subject, "Tarih:…|Sayı:…" details (a "-" value
// is left out) and document path.
FavouriteCandidate favouriteForHit(const SearchHit& hit);

// The narrowing filter: the typed text, folded, occurs in the folded subject or in the folded
// document path followed by the opener marker. An empty text keeps every hit.
class HitFilter {
public:
    explicit HitFilter(const QString& typed);
    bool keeps(const SearchHit& hit) const;

private:
    QString m_text;
};

// Indexes of `hits` in the order of a sort by `column` as text, ignoring case (Turkish order).
// The sort is stable, so equal texts keep the search order.
std::vector<int> sortedOrder(const std::vector<SearchHit>& hits, int column, bool ascending);

// The spreadsheet of the results (in the order given): header row, and per "Klasör" group a grey
// merged group row (the area without its digit) preceded by an empty row, then its hits in dark
// red and automatic colour by turns. `progress` is told each hit's number (1..N).
inline constexpr char16_t kSearchExportTitle[] = u"Mevzaut Arama"; // the caption as users know it
Workbook buildSearchWorkbook(const std::vector<const SearchHit*>& hits, const QString& makerWeb,
                             const std::function<void(int)>& progress = {});

} // namespace velora

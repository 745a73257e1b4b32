#pragma once

// What changed in the whole schedule between two periods: the positions that disappeared, the
// ones that appeared, and for each twelve-digit position that disappeared the positions that
// take its place.
//
//   ScheduleChanges c = compareSchedules(root, {2025, Turkish}, {2026, Turkish});
//   changesWorkbook(c, book);   one sheet per kind
//
// Position numbers are compared as whole texts ignoring case, as the heading comparison does.

#include "core/errors.h"
#include "tariff/tariff_files.h"

#include <QString>
#include <vector>

namespace velora {
class Workbook;
}

namespace velora::tariff {

struct ChangedPosition {
    int chapter = 0;
    QString position;
    QString description;
};

struct Replacement {
    QString removed;   // the position that disappeared
    QString candidate; // a position of the newer period that takes its place
    QString description;
};

struct ScheduleChanges {
    std::vector<ChangedPosition> removed; // in file order of the older period
    std::vector<ChangedPosition> added;   // in file order of the newer period
    std::vector<Replacement> replacements;
    std::vector<Failure> failures; // chapter files that could not be read whole
    int chaptersCompared = 0;
};

// Every chapter (1-99) that exists in either period. A chapter missing in one period counts as
// empty there. Candidates for a twelve-digit position: the new twelve-digit positions under the
// same six-digit subheading; else the newer period's twelve-digit positions under that subheading
// (a position merged into one that already existed); else the new ones under the same heading.
ScheduleChanges compareSchedules(const QString& dataRoot, const Period& from, const Period& to);

// Sheets "Kaldırılan", "Eklenen" and "Karşılıklar" with a bold header row each.
void changesWorkbook(const ScheduleChanges& changes, const Period& from, const Period& to, Workbook& book);

} // namespace velora::tariff

#pragma once

// What changed in the whole schedule between two periods: the positions that disappeared, the
// ones that appeared, the positions that take the place of a removed one, and the positions whose
// wording changed.
//
//   ScheduleChanges c = compareSchedules(root, {2025, Turkish}, {2026, Turkish});
//   if (!c.refusal.isEmpty()) ...          a period without any chapter file: nothing compared
//   c.failures                             chapters that could not be read: left out, never
//                                          reported as removed or added
//   changesWorkbook(c, from, to, book);    one sheet per kind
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
    // The candidate existed before as well: the removed position may have been merged into it.
    bool possibleMerge = false;
};

struct ChangedWording {
    int chapter = 0;
    QString position; // as the newer period writes it
    QString older, newer;
};

struct ScheduleChanges {
    std::vector<ChangedPosition> removed;  // in file order of the older period
    std::vector<ChangedPosition> added;    // in file order of the newer period
    std::vector<Replacement> replacements; // by removed position, new positions before merges
    std::vector<ChangedWording> wordings;  // in file order of the newer period
    std::vector<Failure> failures;         // chapters left out because a file could not be read
    QString refusal; // "<yıl> dönemine ait fasıl dosyaları bulunamadı." (then nothing is listed)
    int chaptersCompared = 0;
    bool anyChange() const {
        return !removed.empty() || !added.empty() || !replacements.empty() || !wordings.empty();
    }
};

// "2024 dönemine ait fasıl dosyaları bulunamadı."
QString periodChaptersMissingMessage(int year);

// Every chapter (1-99) that exists in either period. A chapter missing in one period counts as
// empty there; a period without any chapter file is refused. A chapter whose file in either
// period has a read error is left out whole (its failure listed), so a fault never shows as a
// change. For each full code that disappeared: the new full codes of its six-digit subheading
// (a split); else the surviving full codes of that subheading, as possible merges; else the new
// full codes of its heading. Wording: numbered rows of both periods whose descriptions differ
// once trimmed and with runs of blanks collapsed.
ScheduleChanges compareSchedules(const QString& dataRoot, const Period& from, const Period& to);

// What the window says of chapters left out: one line per file, line and fault.
QString scheduleChangesFailureMessage(const std::vector<Failure>& failures);

// Sheets "Kaldırılan", "Eklenen", "Karşılıklar" (possible merges marked "olası birleşme"),
// "Değişen Tanımlar", and "Okunamayan Dosyalar" when a chapter was left out.
void changesWorkbook(const ScheduleChanges& changes, const Period& from, const Period& to, Workbook& book);

} // namespace velora::tariff

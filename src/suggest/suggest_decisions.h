#pragma once

// "Kararlarım": the codes the user chose for descriptions of goods, kept in a private file of the
// user's data beside the favourites and counted as precedents like rulings. Nothing leaves the
// machine.
//
// The file "Kararlarim.dll" at the data root: one record per decision, phrase, code (dotted) and
// the date-time it was made, in the order they were made. Every change rewrites the file through
// a temporary file renamed over it, so a crash never loses the list.

#include "core/errors.h"
#include "platform/workbook.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace velora::suggest {

inline const QString kDecisionsFile = QStringLiteral("Kararlarim.dll");

struct Decision {
    QString phrase;
    QString code; // dotted, as the tariff shows it
    QDateTime decided;
    bool operator==(const Decision&) const = default;
};

// Every decision in file order. A missing file fails with 53 and no decisions; a broken record
// stops the read, keeps the decisions before it and names the file and line.
Result<std::vector<Decision>> readDecisions(const QString& dataRoot);
// Adds a decision stamped `now`; the same phrase (ignoring case and blanks) decided again keeps
// only the newer code. Refused with the file and line of the fault when the file cannot be read
// whole: rewriting it would lose the decisions after the fault.
Result<bool> addDecision(const QString& dataRoot, const QString& phrase, const QString& code,
                         const QDateTime& now);
// Removes the decisions equal to one of `chosen`; returns how many went. Refused like adding.
Result<int> removeDecisions(const QString& dataRoot, const std::vector<Decision>& chosen);
// The decisions as a workbook: phrase, code, date.
Workbook decisionsWorkbook(const std::vector<Decision>& decisions);

} // namespace velora::suggest

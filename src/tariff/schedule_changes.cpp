/*
 * Compares two whole tariff periods chapter by chapter and exports the result as a workbook.
 * compareSchedules reads chapters 1 to 99 of both periods and reduces each chapter to unique
 * numbered rows. It sorts positions into removed, added and reworded, then proposes replacements
 * for removed codes from added or surviving codes that share a six- or four-digit prefix. Chapters
 * with a read error are skipped and their failures collected, and a period with no chapter file at
 * all turns the whole result into a refusal. changesWorkbook turns a ScheduleChanges into one
 * sheet per kind of change, plus a sheet of unreadable files when there are any.
 */
#include "tariff/schedule_changes.h"

#include "core/failure_place.h"
#include "core/gtip.h"
#include "platform/workbook.h"
#include "tariff/chapter.h"

#include <QHash>
#include <QSet>

namespace velora::tariff {

namespace {

constexpr int kLastChapter = 99;

struct Numbered {
    QString position;
    QString description;
    QString key;    // case-folded position, what is compared
    QString digits; // position without dots and parentheses
};

// Text rows without a position are dropped, and only the first row of a repeated case-folded
// number is kept, so its description is the one compared.
std::vector<Numbered> numberedRows(const std::vector<TariffRow>& rows) {
    std::vector<Numbered> out;
    out.reserve(rows.size());
    QSet<QString> seen; // a number listed twice in one file counts once
    for (const TariffRow& row : rows) {
        if (row.position().isEmpty())
            continue;
        QString key = row.position().toCaseFolded();
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.push_back({row.position(), row.description(), std::move(key), gtip::plain(row.position())});
    }
    return out;
}

using ByPrefix = QHash<QString, std::vector<const Numbered*>>;

// Only removed codes with the full digit count are paired, and only against full-length codes. The
// Numbered pointers point into the caller's row vectors, which must outlive this call.
void addReplacements(const std::vector<const Numbered*>& removed, const std::vector<const Numbered*>& added,
                     const std::vector<const Numbered*>& surviving, int fullDigits,
                     std::vector<Replacement>& out) {
    ByPrefix addedBySix, addedByFour, survivingBySix;
    for (const Numbered* n : added)
        if (n->digits.size() == fullDigits) {
            addedBySix[n->digits.left(6)].push_back(n);
            addedByFour[n->digits.left(4)].push_back(n);
        }
    for (const Numbered* n : surviving)
        if (n->digits.size() == fullDigits)
            survivingBySix[n->digits.left(6)].push_back(n);
    // A prefix present with an empty list counts as no candidates, so the next, looser lookup is
    // tried.
    auto candidates = [](const ByPrefix& table,
                         const QString& prefix) -> const std::vector<const Numbered*>* {
        const auto it = table.constFind(prefix);
        return it != table.constEnd() && !it->empty() ? &*it : nullptr;
    };
    for (const Numbered* old : removed) {
        if (old->digits.size() != fullDigits)
            continue;
        // A split goes to the new codes of the subheading. With none, the codes of the subheading
        // that survived may have absorbed it: only a possibility, told apart from a replacement.
        // A code moved to another subheading goes to the new codes of the heading.
        bool merge = false;
        // Example with digits 0101210000 removed: added 0101210010 and 0101210090 give two rows.
        // If no added code starts 010121 but surviving 0101219000 does, one possible-merge row is
        // given. Otherwise the added codes under 0101 are listed.
        const std::vector<const Numbered*>* found = candidates(addedBySix, old->digits.left(6));
        if (!found) {
            found = candidates(survivingBySix, old->digits.left(6));
            merge = found != nullptr;
        }
        if (!found)
            found = candidates(addedByFour, old->digits.left(4));
        if (!found)
            continue;
        // Every candidate gives its own row, so one removed code can appear several times.
        for (const Numbered* c : *found)
            out.push_back({old->position, c->position, c->description, merge});
    }
}

// Trimmed, with every run of blanks as one blank: what a wording change is judged on.
QString comparableWording(const QString& description) {
    // simplified() also turns tabs and line breaks into single blanks, so a description that only
    // wraps differently does not count as reworded.
    return description.simplified();
}

} // namespace

QString periodChaptersMissingMessage(int year) {
    return QString::number(year) + QStringLiteral(" dönemine ait fasıl dosyaları bulunamadı.");
}

ScheduleChanges compareSchedules(const QString& dataRoot, const Period& from, const Period& to) {
    ScheduleChanges changes;
    // The full code length comes from the newer period's version and is applied to the codes of
    // both periods.
    const int fullDigits = fullCodeDigits(to.version);
    bool olderFound = false, newerFound = false;
    for (int chapter = 1; chapter <= kLastChapter; ++chapter) {
        Result<Chapter> older = readChapter(dataRoot, from, chapter, {}, comparisonLayout(from));
        Result<Chapter> newer = readChapter(dataRoot, to, chapter, {}, comparisonLayout(to));
        // Only a missing file is tolerated. olderFound and newerFound record whether a period had
        // any chapter file at all.
        const bool olderMissing = older.failure && older.failure->number == ErrFileNotFound;
        const bool newerMissing = newer.failure && newer.failure->number == ErrFileNotFound;
        olderFound = olderFound || !olderMissing;
        newerFound = newerFound || !newerMissing;
        // A chapter absent from both periods is neither compared nor counted.
        if (olderMissing && newerMissing)
            continue;
        // A chapter that could not be read whole is left out: what its file holds past the fault
        // is unknown, so no position of it can be called removed, added or reworded.
        bool broken = false;
        // Both sides are checked before skipping, so a chapter broken in both periods contributes
        // two failures.
        for (const auto* read : {&older, &newer})
            if (read->failure && read->failure->number != ErrFileNotFound) {
                changes.failures.push_back(*read->failure);
                broken = true;
            }
        if (broken)
            continue;
        ++changes.chaptersCompared;

        const std::vector<Numbered> oldRows = numberedRows(older.value.rows);
        const std::vector<Numbered> newRows = numberedRows(newer.value.rows);
        // The map holds pointers into oldRows and newRows. These vectors are not changed
        // afterwards within this chapter, so the pointers stay valid through addReplacements.
        QHash<QString, const Numbered*> oldByKey;
        QSet<QString> newKeys;
        for (const Numbered& n : oldRows)
            oldByKey.insert(n.key, &n);
        for (const Numbered& n : newRows)
            newKeys.insert(n.key);
        std::vector<const Numbered*> removed, added, surviving;
        for (const Numbered& n : oldRows)
            if (!newKeys.contains(n.key)) {
                removed.push_back(&n);
                changes.removed.push_back({chapter, n.position, n.description});
            }
        // A new row whose key the older rows lack is added. Otherwise it survives and is checked
        // for a wording change, which is listed under the newer position's spelling.
        for (const Numbered& n : newRows) {
            const Numbered* before = oldByKey.value(n.key);
            if (!before) {
                added.push_back(&n);
                changes.added.push_back({chapter, n.position, n.description});
                continue;
            }
            surviving.push_back(&n);
            if (comparableWording(before->description) != comparableWording(n.description))
                changes.wordings.push_back({chapter, n.position, before->description, n.description});
        }
        addReplacements(removed, added, surviving, fullDigits, changes.replacements);
    }
    // The older period is checked first, so when neither period has any chapter file the message
    // names the older year. The whole result, failures included, is replaced so no partial lists
    // go with a refusal.
    for (const auto& [found, period] : {std::pair{olderFound, from}, std::pair{newerFound, to}}) {
        if (found)
            continue;
        const ScheduleChanges none;
        changes = none;
        changes.refusal = periodChaptersMissingMessage(period.year);
        break;
    }
    return changes;
}

QString scheduleChangesFailureMessage(const std::vector<Failure>& failures) {
    // A message box stays readable: the first files by name, then how many more (the workbook's
    // sheet lists every one).
    constexpr size_t kShown = 10;
    QString text = QStringLiteral("Okunamayan fasıl dosyaları rapora alınmadı:");
    for (size_t i = 0; i < failures.size() && i < kShown; ++i)
        text += QStringLiteral("\r\n") + failurePlace(failures[i]);
    // Example: 13 failures give 10 lines followed by "… ve 3 dosya daha".
    if (failures.size() > kShown)
        text += QStringLiteral("\r\n… ve %1 dosya daha (\"Okunamayan Dosyalar\" sayfasında).")
                    .arg(failures.size() - kShown);
    return text;
}

// Sheets are added in a fixed order: removed, added, replacements, rewordings, then unreadable
// files only when there are failures. Each sheet's data starts on row 2 under a bold header row.
void changesWorkbook(const ScheduleChanges& changes, const Period& from, const Period& to, Workbook& book) {
    book.setTitle(QStringLiteral("Velora - Tarife Değişiklikleri %1-%2").arg(from.year).arg(to.year));
    // Bold headers; the code columns 20 characters wide, the wording columns 80.
    auto sheetWithHeader = [&book](const QString& name, const QStringList& titles,
                                   const QList<int>& widths) -> Worksheet& {
        Worksheet& sheet = book.addSheet(name);
        for (int c = 0; c < titles.size(); ++c) {
            sheet.setText(1, c + 1, titles[c]);
            // A column beyond the given widths falls back to a width of 20.
            sheet.setColumnWidth(c + 1, widths.value(c, 20));
        }
        sheet.setBold(CellRange::rows(1, 1, 1, static_cast<int>(titles.size())));
        return sheet;
    };
    auto positions = [&](const QString& name, const std::vector<ChangedPosition>& list, int year) {
        Worksheet& sheet = sheetWithHeader(
            name, {QStringLiteral("Pozisyon No (%1)").arg(year), QStringLiteral("Eşyanın Tanımı")}, {20, 80});
        int row = 2;
        for (const ChangedPosition& p : list) {
            sheet.setText(row, 1, p.position);
            sheet.setText(row, 2, p.description);
            ++row;
        }
        // std::max keeps the wrap range valid when the list is empty, covering just row 2.
        sheet.setWrap(CellRange::rows(2, std::max(2, row - 1), 2, 2));
    };
    positions(QStringLiteral("Kaldırılan"), changes.removed, from.year);
    positions(QStringLiteral("Eklenen"), changes.added, to.year);

    Worksheet& pairs = sheetWithHeader(QStringLiteral("Karşılıklar"),
                                       {QStringLiteral("Kaldırılan (%1)").arg(from.year),
                                        QStringLiteral("Karşılığı (%1)").arg(to.year),
                                        QStringLiteral("Eşyanın Tanımı"), QStringLiteral("Not")},
                                       {20, 20, 80, 16});
    int row = 2;
    for (const Replacement& r : changes.replacements) {
        pairs.setText(row, 1, r.removed);
        pairs.setText(row, 2, r.candidate);
        pairs.setText(row, 3, r.description);
        // The note column is filled only for possible merges; split and moved replacements leave
        // it blank.
        if (r.possibleMerge)
            pairs.setText(row, 4, QStringLiteral("olası birleşme"));
        ++row;
    }

    Worksheet& wordings =
        sheetWithHeader(QStringLiteral("Değişen Tanımlar"),
                        {QStringLiteral("Pozisyon No"), QStringLiteral("Eşyanın Tanımı (%1)").arg(from.year),
                         QStringLiteral("Eşyanın Tanımı (%1)").arg(to.year)},
                        {20, 60, 60});
    row = 2;
    for (const ChangedWording& w : changes.wordings) {
        wordings.setText(row, 1, w.position);
        wordings.setText(row, 2, w.older);
        wordings.setText(row, 3, w.newer);
        ++row;
    }
    wordings.setWrap(CellRange::rows(2, std::max(2, row - 1), 2, 3));

    // A report with chapters left out says so inside itself, not only on the screen.
    if (!changes.failures.empty()) {
        Worksheet& broken = sheetWithHeader(
            QStringLiteral("Okunamayan Dosyalar"),
            {QStringLiteral("Dosya"), QStringLiteral("Satır"), QStringLiteral("Hata")}, {60, 10, 60});
        row = 2;
        for (const Failure& f : changes.failures) {
            broken.setText(row, 1, f.file);
            broken.setText(row, 2, QString::number(f.line));
            broken.setText(row, 3, QStringLiteral("Hata #%1: %2").arg(f.number).arg(f.description));
            ++row;
        }
    }
}

} // namespace velora::tariff

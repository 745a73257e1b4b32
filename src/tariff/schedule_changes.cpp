#include "tariff/schedule_changes.h"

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

void addReplacements(const std::vector<Numbered>& removed, const std::vector<Numbered>& added,
                     const std::vector<Numbered>& newer, std::vector<Replacement>& out) {
    QHash<QString, std::vector<const Numbered*>> addedBySix, addedByFour, newerBySix;
    for (const Numbered& n : added)
        if (n.digits.size() == 12) {
            addedBySix[n.digits.left(6)].push_back(&n);
            addedByFour[n.digits.left(4)].push_back(&n);
        }
    for (const Numbered& n : newer)
        if (n.digits.size() == 12)
            newerBySix[n.digits.left(6)].push_back(&n);
    for (const Numbered& old : removed) {
        if (old.digits.size() != 12)
            continue;
        const std::vector<const Numbered*>* candidates = nullptr;
        for (auto* table : {&addedBySix, &newerBySix, &addedByFour}) {
            const QString prefix = old.digits.left(table == &addedByFour ? 4 : 6);
            auto it = table->constFind(prefix);
            if (it != table->constEnd() && !it->empty()) {
                candidates = &*it;
                break;
            }
        }
        if (!candidates)
            continue;
        for (const Numbered* c : *candidates)
            out.push_back({old.position, c->position, c->description});
    }
}

} // namespace

ScheduleChanges compareSchedules(const QString& dataRoot, const Period& from, const Period& to) {
    ScheduleChanges changes;
    for (int chapter = 1; chapter <= kLastChapter; ++chapter) {
        Result<Chapter> older = readChapter(dataRoot, from, chapter, {}, comparisonLayout(from));
        Result<Chapter> newer = readChapter(dataRoot, to, chapter, {}, comparisonLayout(to));
        const bool olderMissing = older.failure && older.failure->number == ErrFileNotFound;
        const bool newerMissing = newer.failure && newer.failure->number == ErrFileNotFound;
        if (olderMissing && newerMissing)
            continue;
        ++changes.chaptersCompared;
        for (const auto* read : {&older, &newer})
            if (read->failure && read->failure->number != ErrFileNotFound)
                changes.failures.push_back(*read->failure);

        const std::vector<Numbered> oldRows = numberedRows(older.value.rows);
        const std::vector<Numbered> newRows = numberedRows(newer.value.rows);
        QSet<QString> oldKeys, newKeys;
        for (const Numbered& n : oldRows)
            oldKeys.insert(n.key);
        for (const Numbered& n : newRows)
            newKeys.insert(n.key);
        std::vector<Numbered> removed, added;
        for (const Numbered& n : oldRows)
            if (!newKeys.contains(n.key)) {
                removed.push_back(n);
                changes.removed.push_back({chapter, n.position, n.description});
            }
        for (const Numbered& n : newRows)
            if (!oldKeys.contains(n.key)) {
                added.push_back(n);
                changes.added.push_back({chapter, n.position, n.description});
            }
        addReplacements(removed, added, newRows, changes.replacements);
    }
    return changes;
}

void changesWorkbook(const ScheduleChanges& changes, const Period& from, const Period& to, Workbook& book) {
    book.setTitle(QStringLiteral("Velora - Tarife Değişiklikleri %1-%2").arg(from.year).arg(to.year));
    auto header = [](Worksheet& sheet, const QStringList& titles) {
        for (int c = 0; c < titles.size(); ++c)
            sheet.setText(1, c + 1, titles[c]);
        sheet.setBold(CellRange::rows(1, 1, 1, static_cast<int>(titles.size())));
        sheet.setColumnWidth(1, 20);
        sheet.setColumnWidth(2, titles.size() > 2 ? 20 : 80);
        if (titles.size() > 2)
            sheet.setColumnWidth(3, 80);
    };
    auto positions = [&](const QString& name, const std::vector<ChangedPosition>& list, int year) {
        Worksheet& sheet = book.addSheet(name);
        header(sheet, {QStringLiteral("Pozisyon No (%1)").arg(year), QStringLiteral("Eşyanın Tanımı")});
        int row = 2;
        for (const ChangedPosition& p : list) {
            sheet.setText(row, 1, p.position);
            sheet.setText(row, 2, p.description);
            ++row;
        }
        sheet.setWrap(CellRange::rows(2, std::max(2, row - 1), 2, 2));
    };
    positions(QStringLiteral("Kaldırılan"), changes.removed, from.year);
    positions(QStringLiteral("Eklenen"), changes.added, to.year);
    Worksheet& sheet = book.addSheet(QStringLiteral("Karşılıklar"));
    header(sheet, {QStringLiteral("Kaldırılan (%1)").arg(from.year),
                   QStringLiteral("Karşılığı (%1)").arg(to.year), QStringLiteral("Eşyanın Tanımı")});
    int row = 2;
    for (const Replacement& r : changes.replacements) {
        sheet.setText(row, 1, r.removed);
        sheet.setText(row, 2, r.candidate);
        sheet.setText(row, 3, r.description);
        ++row;
    }
}

} // namespace velora::tariff

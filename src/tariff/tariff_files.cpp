/*
 * Builds the stored paths of the tariff schedule files from a period's year and version, picks
 * record layouts, and reads the chapter index. fileTag() feeds indexPath() and chapterPath().
 * readIndex() yields the records that chapterTitle() and indexListing() read, and
 * chapterOfIndexItem() maps a listing row back to a chapter. Nothing keeps state between calls.
 */
#include "tariff/tariff_files.h"

#include "core/paths.h"
#include "core/record_file.h"

namespace velora::tariff {

using namespace Qt::Literals::StringLiterals;

QStringList periodYears(const QDate& today) {
    QStringList years;
    // Counts down so the newest year comes first; a date before kFirstPeriodYear gives an empty
    // list.
    for (int y = today.year(); y >= kFirstPeriodYear; --y)
        years << QString::number(y);
    return years;
}

QString periodCode(int year) {
    // Padding to four digits keeps mid(2, 2) in range for short years: 8 becomes "0008" and gives
    // "08", the same as 2008.
    return QString::number(year).rightJustified(4, u'0').mid(2, 2);
}

QString fileTag(const Period& period) {
    const QString code = periodCode(period.year);
    return period.version == Version::English ? u"Ing"_s + code : code;
}

int periodYear(QStringView text) {
    const QStringView t = text.trimmed();
    // Only exactly four characters after trimming count: " 2008 " gives 2008, "208" gives 0, and
    // "20a8" fails toInt and gives 0.
    if (t.size() != 4)
        return 0;
    bool ok = false;
    const int y = t.toInt(&ok);
    return ok ? y : 0;
}

QString tariffFolder() {
    return u"Dosyalar\\Tarife ve İzahname\\Fasıl\\"_s;
}

QString indexPath(const Period& period) {
    return tariffFolder() + fileTag(period) + u"Fihrist.dll"_s;
}

QString chapterDigits(int chapter) {
    return QString::number(chapter).rightJustified(2, u'0');
}

QString chapterPath(const Period& period, int chapter) {
    return tariffFolder() + fileTag(period) + u"Fasıl"_s + chapterDigits(chapter) + u".dll"_s;
}

QString turkishNotesPath(int chapter) {
    return u"Dosyalar\\Tarife ve İzahname\\İzahname\\Fasıl Metinleri\\"_s + chapterDigits(chapter) +
           u".doc"_s;
}

QString euNotesPath(int chapter) {
    return u"Dosyalar\\Tarife ve İzahname\\İzahname\\AB Aciklama\\"_s + chapterDigits(chapter) + u".doc"_s;
}

QString abbreviationsPath() {
    return tariffFolder() + u"AcKısOlcu.doc"_s;
}

QString interpretationPath() {
    return tariffFolder() + u"GenYorKur.doc"_s;
}

QString classificationPath() {
    return u"Dosyalar\\Tarife ve İzahname\\Siniflandirma Avi.doc"_s;
}

Layout lookupLayout(int year) {
    return year < 2006 ? Layout::SixFields : Layout::FourFields;
}

Layout comparisonLayout(const Period& period) {
    if (period.version == Version::English)
        return Layout::FourFields;
    // Decided by the two-digit code, not the whole year: 2005 gives "05", which is 5, so six
    // fields; 2006 gives 6, so four.
    return periodCode(period.year).toInt() < 6 ? Layout::SixFields : Layout::FourFields;
}

int keyNumber(QStringView key) {
    qsizetype i = 0;
    while (i < key.size() && key[i] == u' ')
        ++i;
    int value = 0;
    bool any = false;
    for (; i < key.size() && key[i] >= u'0' && key[i] <= u'9'; ++i) {
        any = true;
        // Digits past the ninth are still consumed but no longer added, so the value stays within
        // int: "12345678901" stops at 123456789.
        if (value < 100000000)
            value = value * 10 + (key[i].unicode() - u'0');
    }
    return any ? value : 0;
}

bool isSectionKey(QStringView key) {
    const QStringView t = key.trimmed();
    return !t.isEmpty() && t[0] == u'B';
}

Result<std::vector<IndexRecord>> readIndex(const QString& dataRoot, const Period& period) {
    Result<std::vector<IndexRecord>> out;
    // Each record is read as two fields, and r.value() gives an empty string for a field a record
    // lacks. Records read before a failure are kept along with it.
    const Result<std::vector<QStringList>> records = readRecords(resolvePath(dataRoot, indexPath(period)), 2);
    out.failure = records.failure;
    out.value.reserve(records.value.size());
    for (const QStringList& r : records.value)
        out.value.push_back({r.value(0), r.value(1)});
    return out;
}

QString chapterTitle(const std::vector<IndexRecord>& records, int chapter) {
    for (const IndexRecord& r : records)
        if (r.number() == chapter)
            return r.title;
    return {};
}

QString indexMissingMessage(int year) {
    return QString::number(year) + u" Dönemine ait fihrist dosyası bulunamadı"_s;
}

std::vector<IndexItem> indexListing(const std::vector<IndexRecord>& records) {
    std::vector<IndexItem> items;
    // Each record adds at most two rows: a separator and its section.
    items.reserve(records.size() * 2);
    for (const IndexRecord& r : records) {
        if (r.isSection()) {
            if (!items.empty())
                items.push_back({});
            items.push_back({IndexItem::Kind::Section, r.key, r.title, 0});
        } else {
            items.push_back({IndexItem::Kind::Chapter, r.key, r.title, r.number()});
        }
    }
    return items;
}

int chapterOfIndexItem(const std::vector<IndexItem>& items, int row) {
    if (row < 0 || row >= static_cast<int>(items.size()))
        return 0;
    const IndexItem& item = items[static_cast<size_t>(row)];
    switch (item.kind) {
    case IndexItem::Kind::Chapter:
        return item.chapter;
    case IndexItem::Kind::Section:
        // A section row stands for the chapter on the row after it; when that row is a separator,
        // its chapter field gives 0.
        return row + 1 < static_cast<int>(items.size()) ? items[static_cast<size_t>(row) + 1].chapter : 0;
    case IndexItem::Kind::Separator:
        break;
    }
    return 0;
}

} // namespace velora::tariff

/*
 * Builds the side-by-side period comparison of one tariff heading. Two input boxes are normalised
 * into a key, and a mode and a year choose the two schedules and their titles. Each list is built
 * by reading its chapter file through a stateful row filter. The two lists are then marked either
 * by difference (rows whose number the other list lacks) or by level (bold rows), which also
 * yields the message the window shows. pairedRow links a click in one list to a row of the other,
 * and correlationWorkbook exports only the difference-marked rows.
 */
#include "tariff/comparison.h"

#include "core/failure_place.h"
#include "core/text_rules.h"
#include "platform/workbook.h"
#include "tariff/chapter.h"

#include <QHash>
#include <QSet>

namespace velora::tariff {

namespace {

QString turkishTitle(int year) {
    return QString::number(year) + QStringLiteral(" DÖNEMİNDE YÜRÜRLÜKTE OLAN TARİFE CETVELİ");
}

QString englishTitle(int year) {
    return QString::number(year) + QStringLiteral(" DÖNEMİNDE İNGİLİZCE TARİFE CETVELİ");
}

// Both spellings of a second-level dash count, with or without a blank between the dashes.
bool beginsWithSubLevel(const QString& description) {
    return description.startsWith(QLatin1String("- -")) || description.startsWith(QLatin1String("--"));
}

} // namespace

// Refusals return before the key is built, so a refused result has an empty key. Example: box0 "7"
// becomes "07", and with box1 "2" the key is "07.2". A trimmed box0 of two, four or more
// characters passes unchanged, and box1 is appended untrimmed.
ComparisonKey normaliseComparisonKey(const QString& box0, const QString& box1) {
    ComparisonKey result;
    if (leadingNumber(box0) == 0) {
        result.refusal = ComparisonRefusal{QStringLiteral("GTİP numarası hatalı."), {}};
        return result;
    }
    QString key = box0.trimmed();
    if (key.size() == 1)
        key.prepend(QLatin1Char('0'));
    else if (key.size() == 3) {
        result.refusal = ComparisonRefusal{QStringLiteral("GTİP numarası hatalı"), {}};
        return result;
    }
    if (!box1.isEmpty())
        key += QLatin1Char('.') + box1;
    result.key = key;
    return result;
}

// A refusal is set without returning early, so titles and periods are filled even for a refused
// period; callers must check refusal before using them. Example: TurkishPeriods with 2010 puts
// 2009 on the left and 2010 on the right.
ComparisonSetup comparisonSetup(ComparisonMode mode, int period) {
    ComparisonSetup s;
    switch (mode) {
    case ComparisonMode::TurkishPeriods:
        // Only periods from 2003 on exist, so the first one has nothing before it.
        if (period <= 2003)
            s.refusal = ComparisonRefusal{
                QStringLiteral("Karılaştırmalı GTİP için dönem olarak en az 2004 yılı seçilmelidir."),
                QStringLiteral("Hata")};
        s.leftTitle = turkishTitle(period - 1);
        s.rightTitle = turkishTitle(period);
        s.left = {period - 1, Version::Turkish};
        s.right = {period, Version::Turkish};
        break;
    case ComparisonMode::EnglishBesideTurkish:
        s.leftTitle = englishTitle(period);
        s.rightTitle = turkishTitle(period);
        s.left = {period, Version::English};
        s.right = {period, Version::Turkish};
        // Both lists are the same year in two languages, so nothing is marked removed or added;
        // markComparison uses level marking instead.
        s.differences = false;
        break;
    case ComparisonMode::EnglishPeriods:
        // Example: 2007 is refused, while 2008 compares 2007 with 2008.
        if (period < 2008)
            s.refusal = ComparisonRefusal{
                QStringLiteral(
                    "İngilizce Karılaştırmalı GTİP için dönem olarak en az 2008 yılı seçilmelidir."),
                QStringLiteral("Hata")};
        s.leftTitle = englishTitle(period - 1);
        s.rightTitle = englishTitle(period);
        s.left = {period - 1, Version::English};
        s.right = {period, Version::English};
        break;
    }
    return s;
}

// The key is checked first, so a bad key is reported even when the period would also be refused.
std::optional<ComparisonRefusal> comparisonRefusal(ComparisonMode mode, const QString& box0,
                                                   const QString& box1, int period) {
    if (ComparisonKey key = normaliseComparisonKey(box0, box1); key.refusal)
        return key.refusal;
    return comparisonSetup(mode, period).refusal;
}

// Example: key "0101" gives heading row "01.01" and first four "0101". Key "01" gives "01." and
// "01", and its positions are shown through the two-character test.
ComparisonFilter::ComparisonFilter(const QString& key)
    : m_headingRow(key.left(2) + QLatin1Char('.') + key.mid(2, 4)), m_firstFour(key.left(4)), m_key(key) {}

// State carries from one call to the next, so rows must be fed in file order, with one filter per
// list. A fresh filter hides text rows that come before any numbered row.
bool ComparisonFilter::shows(const QString& position) {
    if (position.isEmpty())
        return m_previous; // a text row follows the row before it
    // A numbered row shows when it is the heading row itself, when it shares the key's first four
    // characters, or when its first two characters equal the whole key (a chapter-only key such as
    // "01").
    m_previous = position == m_headingRow || position.left(4) == m_firstFour || position.left(2) == m_key;
    return m_previous;
}

ComparisonRead readComparisonList(const QString& dataRoot, const QString& key, const Period& period) {
    ComparisonRead out;
    // The file is chosen from the key's first two characters only, so every key of one chapter
    // reads the same chapter file.
    const int chapter = keyNumber(key.left(2));
    Result<Chapter> read = readChapter(dataRoot, period, chapter, {}, comparisonLayout(period));
    ComparisonFilter filter(key);
    // Rows read before a failure are still filtered and kept, because the value is used whether or
    // not a failure was set.
    for (const TariffRow& row : read.value.rows) {
        if (!filter.shows(row.position()))
            continue;
        ComparedRow shown;
        shown.position = row.position();
        shown.description = row.description();
        shown.bold = comparisonBold(shown.description);
        out.rows.push_back(std::move(shown));
    }
    // A missing chapter file leaves the list empty without a message.
    if (read.failure && read.failure->number != ErrFileNotFound)
        out.failure = read.failure;
    return out;
}

// "0101. Fasıl dosyasında hata tespit edildi." (the key stands where the chapter number would).
QString comparisonErrorMessage(const QString& key) {
    return key + QStringLiteral(". Fasıl dosyasında hata tespit edildi.");
}

// The place from failurePlace goes on a second line after a CRLF break, for the message box.
QString comparisonErrorMessage(const QString& key, const Failure& failure) {
    return comparisonErrorMessage(key) + QStringLiteral("\r\n") + failurePlace(failure);
}

bool comparisonBold(const QString& description) {
    if (description.isEmpty())
        return false;
    // An empty description is never bold. Otherwise a row is bold unless it starts with a
    // second-level dash: "Atlar" and "- Atlar" are bold, "- - Safkan" and "--Safkan" are not.
    return !description.startsWith(QLatin1Char('-')) || !beginsWithSubLevel(description);
}

QString notFoundMessage(const QString& key) {
    return QLatin1Char('"') + key + QStringLiteral("\" Pozisyon Numaralı GTİP Bulunamadı.");
}

QString noChangeMessage() {
    return QStringLiteral(
        "Söz konusu Pozisyon Numarasında bir önceki yıla göre herhangi bir değişiklik YOKTUR");
}

QString comparisonMessageTitle() {
    return QStringLiteral("Karşılaştırmalı GTİP");
}

namespace {

// Marks the rows of `list` whose number `other` lacks; true when any was marked.
bool markMissing(ComparedList& list, const ComparedList& other, RowMark mark) {
    // Positions are compared case-folded. Text rows without a position are neither put in the set
    // nor marked.
    QSet<QString> numbers;
    numbers.reserve(static_cast<qsizetype>(other.size()));
    for (const ComparedRow& row : other)
        if (!row.position.isEmpty())
            numbers.insert(row.position.toCaseFolded());
    bool any = false;
    for (ComparedRow& row : list) {
        if (row.position.isEmpty())
            continue;
        if (!numbers.contains(row.position.toCaseFolded())) {
            row.mark = mark;
            any = true;
        }
    }
    return any;
}

} // namespace

QString markDifferences(ComparedList& left, ComparedList& right, const QString& key, Completeness complete) {
    bool changed = false; // cleared for every marking, so a window reused for another key is right
    if (complete.right)
        changed |= markMissing(left, right, RowMark::Removed);
    if (complete.left)
        changed |= markMissing(right, left, RowMark::Added);
    // When either list was cut short, the marks already set stay, but no message is returned
    // because the read error is what the user sees.
    if (!complete.left || !complete.right)
        return {};
    // Both lists empty after complete reads means the key matched nothing in either period.
    if (left.empty() && right.empty())
        return notFoundMessage(key);
    if (!changed)
        return noChangeMessage();
    return {};
}

// Single-dash bold rows become FirstLevel and other bold rows TopLevel. Rows that are not bold
// keep the mark and bold flag they had.
void markLevels(ComparedList& left, ComparedList& right) {
    for (ComparedList* list : {&left, &right})
        for (ComparedRow& row : *list)
            if (comparisonBold(row.description)) {
                row.mark =
                    row.description.startsWith(QLatin1Char('-')) ? RowMark::FirstLevel : RowMark::TopLevel;
                row.bold = true;
            }
}

// The setup's differences flag picks the marking; level marking never yields a message.
QString markComparison(const ComparisonSetup& setup, ComparedList& left, ComparedList& right,
                       const QString& key, Completeness complete) {
    if (setup.differences)
        return markDifferences(left, right, key, complete);
    markLevels(left, right);
    return {};
}

// A text row with no position takes the number of the nearest numbered row above it. When no
// numbered row is above it, there is no pair.
int pairedRow(const ComparedList& from, int index, const ComparedList& to) {
    if (index < 0 || index >= static_cast<int>(from.size()))
        return -1;
    QString key;
    for (int i = index; i >= 0 && key.isEmpty(); --i)
        key = from[static_cast<size_t>(i)].position;
    if (key.isEmpty())
        return -1;
    // An exact case-folded match wins. Failing that, the first numbered row with the same first
    // seven characters is taken, so "0101.21.00.00" falls back to any row beginning "0101.21".
    // This second step compares with case.
    const QString folded = key.toCaseFolded();
    for (size_t i = 0; i < to.size(); ++i)
        if (to[i].position.toCaseFolded() == folded)
            return static_cast<int>(i);
    const QString seven = key.left(7);
    for (size_t i = 0; i < to.size(); ++i)
        if (!to[i].position.isEmpty() && to[i].position.left(7) == seven)
            return static_cast<int>(i);
    return -1;
}

void correlationWorkbook(const ComparedList& left, const ComparedList& right, Workbook& book) {
    book.setTitle(QStringLiteral("Velora - Fasıl"));
    Worksheet& sheet = book.activeSheet();
    sheet.setText(1, 1, QStringLiteral("Gtip 1"));
    sheet.setText(1, 2, QStringLiteral("Aciklama 1"));
    sheet.setText(1, 3, QStringLiteral("Gtip 2"));
    sheet.setText(1, 4, QStringLiteral("Aciklama 2"));
    auto put = [&](const ComparedList& list, int column) {
        // Each list starts at row 3 and writes only Removed and Added rows, so the two column
        // pairs run independently and level-marked rows are left out.
        int row = 3;
        for (const ComparedRow& r : list) {
            if (r.mark != RowMark::Removed && r.mark != RowMark::Added)
                continue;
            sheet.setText(row, column, r.position);
            sheet.setText(row, column + 1, r.description);
            ++row;
        }
    };
    put(left, 1);
    put(right, 3);
}

} // namespace velora::tariff

#pragma once
// Tariff schedule files: periods and file tags, the paths of the index, chapter and notes files,
// the chapter index reader and the record layout rules.
//
//   Period p{2008, Version::Turkish};  fileTag(p) == "08", fileTag({2008, English}) == "Ing08"
//   indexPath(p)          "Dosyalar\Tarife ve İzahname\Fasıl\08Fihrist.dll"
//   chapterPath(p, 1)     "Dosyalar\Tarife ve İzahname\Fasıl\08Fasıl01.dll"
//   readIndex(root, p)    the (key, title) records in file order; failure 53 when missing
//   indexListing(records) the rows the lookup window lists (separators before sections)
//   lookupLayout(year)    six fields before 2006 whatever the version, else four
//
// Paths are stored paths (relative to the data root, "\" separators); resolvePath() finds them.

#include "core/errors.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace velora::tariff {

enum class Version { English, Turkish };

struct Period {
    int year = 0;
    Version version = Version::Turkish;
};

inline constexpr int kFirstPeriodYear = 2003;

// The periods a window offers: the current year down to 2003, newest first, as four-digit texts.
QStringList periodYears(const QDate& today);
// Third and fourth characters of the year ("08" for 2008).
QString periodCode(int year);
// The period code (Turkish) or "Ing" + the period code (English).
QString fileTag(const Period& period);
// Year of a period text ("2008" → 2008); 0 when it is not a year.
int periodYear(QStringView text);

// Folder of the index and chapter files.
QString tariffFolder();
QString indexPath(const Period& period);
QString chapterPath(const Period& period, int chapter);
// The chapter number as two digits with a leading zero ("01").
QString chapterDigits(int chapter);
// Turkish / EU explanatory notes of a chapter and the three guide documents.
QString turkishNotesPath(int chapter);
QString euNotesPath(int chapter);
QString abbreviationsPath();  // explanations, abbreviations and units of measure
QString interpretationPath(); // general interpretation rules
QString classificationPath(); // classification opinions

// Digits of a full code of the schedule: the EU's eight, Turkey's twelve.
inline int fullCodeDigits(Version version) {
    return version == Version::English ? 8 : 12;
}

// Record layouts of the schedule records.
enum class Layout { SixFields, FourFields };
inline int fieldCount(Layout layout) {
    return layout == Layout::SixFields ? 6 : 4;
}
// The lookup window and the command line: six fields before 2006, also for English files.
Layout lookupLayout(int year);
// The period comparison: six fields only for a Turkish file whose period code is below "06".
Layout comparisonLayout(const Period& period);

// ---- Chapter index ------------------------------------------------------------------------

// The integer formed by the leading digits after leading blanks; 0 when none.
int keyNumber(QStringView key);
// A key whose first non-blank character is "B" is a section header.
bool isSectionKey(QStringView key);

struct IndexRecord {
    QString key;
    QString title;
    bool isSection() const { return isSectionKey(key); }
    int number() const { return keyNumber(key); } // the chapter number; 0 for a section
};

// Every record of the index file in file order. Missing file: failure 53 (no records); a broken
// record: the records before it and the failure.
Result<std::vector<IndexRecord>> readIndex(const QString& dataRoot, const Period& period);
// Title of the first record whose key has this numeric value ("" when none).
QString chapterTitle(const std::vector<IndexRecord>& records, int chapter);
// "2008 Dönemine ait fihrist dosyası bulunamadı"
QString indexMissingMessage(int year);

// One row of the index listing.
struct IndexItem {
    enum class Kind { Section, Chapter, Separator };
    Kind kind = Kind::Separator;
    QString key, title;
    int chapter = 0; // numeric value of the key (0 for sections and separators)
};
// The index rows as the lookup lists them: a separator before each section record unless it
// would be the first row.
std::vector<IndexItem> indexListing(const std::vector<IndexRecord>& records);
// Chapter number of the index row at `row`: a chapter row's own number, for a section row the
// number of the row right after it; 0 (none) for separators, out of range or nothing after.
int chapterOfIndexItem(const std::vector<IndexItem>& items, int row);

} // namespace velora::tariff

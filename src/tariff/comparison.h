#pragma once

// Period comparison of one heading: the rows of an older (or English) schedule beside the rows of
// the chosen period, with what disappeared and what appeared marked.
//
//   normaliseComparisonKey(box0, box1)  -> the key ("0101", "0101.2") or the refusal message
//   comparisonSetup(mode, period)       -> titles and file tags of both lists, or the refusal
//   readComparisonList(root, key, tag)  -> the shown rows of one list (show rules, bold rule)
//   markDifferences / markLevels        -> marks and the message the window shows
//   pairedRow(from, row, to)            -> the row of the other list a click selects
//   correlationWorkbook(left, right)    -> the "Korelasyon" sheet
//
// The window, `velora-cli tariff compare` and the whole-schedule change report all use these.

#include "core/errors.h"
#include "tariff/tariff_files.h"

#include <QString>
#include <optional>
#include <vector>

namespace velora {
class Workbook;
}

namespace velora::tariff {

enum class ComparisonMode { TurkishPeriods = 1, EnglishBesideTurkish = 2, EnglishPeriods = 3 };

// Colour mark of a compared row.
// Removed: red; Added: green (0, 128, 0); TopLevel: (128, 0, 0); FirstLevel: (0, 0, 192).
enum class RowMark { None, Removed, Added, TopLevel, FirstLevel };

struct ComparedRow {
    QString position;    // column 1, trimmed
    QString description; // column 2, trimmed
    bool bold = false;
    RowMark mark = RowMark::None;
};
using ComparedList = std::vector<ComparedRow>;

// A refusal: the message box text and its title ("" for the default title).
struct ComparisonRefusal {
    QString message;
    QString title;
};

// The key of Gtip(0) and Gtip(1): a one-character box 0 gets a leading "0"; a numeric value of 0
// ("GTİP numarası hatalı.") and three characters ("GTİP numarası hatalı") are refused.
struct ComparisonKey {
    QString key;                              // "0101", "0101.2", "01"
    std::optional<ComparisonRefusal> refusal; // set when the comparison must not start
};
ComparisonKey normaliseComparisonKey(const QString& box0, const QString& box1);

// Titles and file tags of the two lists for a mode and a period (a four-digit year).
struct ComparisonSetup {
    QString leftTitle, rightTitle;
    Period left, right;
    bool differences = true; // difference marking; false: level marking
    std::optional<ComparisonRefusal> refusal;
};
ComparisonSetup comparisonSetup(ComparisonMode mode, int period);
// Why a comparison of these boxes for this period must not start (the key checked first), or
// nothing: what the lookup window asks before it opens the comparison window at all.
std::optional<ComparisonRefusal> comparisonRefusal(ComparisonMode mode, const QString& box0,
                                                   const QString& box1, int period);

// The shown rows of the chapter file of the period for the key (six fields only for a Turkish
// file before 2006). A missing chapter file gives an
// empty list and no failure; a read error keeps the rows shown before it and sets the failure.
struct ComparisonRead {
    ComparedList rows;
    std::optional<Failure> failure;
};
ComparisonRead readComparisonList(const QString& dataRoot, const QString& key, const Period& period);

// Show rules over the logical rows of a chapter, in file order (exposed for the reader's tests).
class ComparisonFilter {
public:
    explicit ComparisonFilter(const QString& key);
    bool shows(const QString& position);

private:
    QString m_headingRow; // "01.01" for the key "0101"
    QString m_firstFour;
    QString m_key;
    bool m_previous = false;
};

bool comparisonBold(const QString& description);

// Difference marking: rows of one list whose position number (ignoring case) the other list lacks
// are marked Removed (left) or Added (right). Returns the message to show ("" for none).
// A list cut short by a read error is not complete: a row is never marked because the other list
// lacks it when that list is not complete (what was past the fault is unknown), and neither the
// not-found nor the no-change message is given (the read error is the message).
struct Completeness {
    bool left = true, right = true;
};
QString markDifferences(ComparedList& left, ComparedList& right, const QString& key,
                        Completeness complete = {});
// Level marking of both lists (no message).
void markLevels(ComparedList& left, ComparedList& right);
// Marking of the mode; returns the message of difference marking.
QString markComparison(const ComparisonSetup& setup, ComparedList& left, ComparedList& right,
                       const QString& key, Completeness complete = {});

// Index in `to` of the row paired with row `index` of `from`, or -1.
int pairedRow(const ComparedList& from, int index, const ComparedList& to);

// The correlation sheet: A1..D1 headers, marked rows of each list from row 3 on.
void correlationWorkbook(const ComparedList& left, const ComparedList& right, Workbook& book);

// The message of both lists empty / no difference (also used by the command line).
QString notFoundMessage(const QString& key);
// A read error of a compared chapter: the key followed by ". Fasıl dosyasında hata tespit edildi.".
QString comparisonErrorMessage(const QString& key);
// The same with a second line naming the file, the line and the fault.
QString comparisonErrorMessage(const QString& key, const Failure& failure);
QString noChangeMessage();
QString comparisonMessageTitle(); // "Karşılaştırmalı GTİP"

} // namespace velora::tariff

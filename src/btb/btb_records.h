#pragma once

// Binding tariff information (BTB) rulings: the record file, validity, filters and listings.
// One engine for the BTB window, the command line and the exports; a GTİP suggestion can read
// the same records and validity as precedents.

#include "core/errors.h"
#include "core/folded_search.h"
#include "core/gtip.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace velora::btb {

// ---- Files (stored paths under the data root) -----------------------------------------------

QString folder();            // "Dosyalar\Tarife ve İzahname\Btbler\"
QString recordFile();        // folder() + "Btbler.dll"
QString noPictureFile();     // folder() + "Resimsiz.gif"
QString euWebSiteDocument(); // folder() + "Ab.doc"
// Explanatory notes of the chapter of a GTİP (its first two characters); "" when the GTİP does
// not begin with two digits.
QString turkishNotesDocument(QStringView gtip);
QString euNotesDocument(QStringView gtip);
// Search history file name under "logs\".
inline constexpr const char* kHistoryFile = "btb.log";

// ---- One record -------------------------------------------------------------------------------

inline constexpr int kFieldCount = 6;
enum Field : int { Reference = 0, IssueDate, Gtip, Description, LegalBasis, StatusField };

struct Record {
    QString reference;
    QString issueDate; // as stored: dd.mm.yyyy
    QString gtip;      // dotted
    QString description;
    QString legalBasis;
    QString status; // "Mülga", "GK9/5a" or anything else
};

enum class Status { None, Repealed, Void95a };
Status statusOf(QStringView text);

// Why a record is or is not in force, in the order the tests are made.
enum class Validity {
    Repealed,       // status "Mülga"
    Void95a,        // status "GK9/5a"
    UnreadableDate, // the issue date is not a real dd.mm.yyyy date: never counted as in force
    Expired,        // issued before the cut-off date (article 9/4)
    InForce,
};
inline bool countsAsRepealed(Validity v) {
    return v != Validity::InForce;
}

// "dd.mm.yyyy" with two-digit day and month, a four-digit year and a date that exists;
// nullopt otherwise ("", "1.2.2008", "31.02.2010").
std::optional<QDate> parseDate(QStringView text);
std::optional<QDate> parseDate(std::string_view bytes);
// The same day and month six years earlier; 28 February when the 29th does not exist then.
QDate cutoffDate(const QDate& dataDate);
// The cut-off for a data date text; a data date that cannot be read is replaced by `today`, so
// records are never kept in force longer than they would be with a real date.
QDate cutoffFor(QStringView dataDateText, const QDate& today);

Validity validityOf(Status status, const std::optional<QDate>& issued, const QDate& cutoff);
Validity validityOf(const Record& record, const QDate& cutoff);

// What the window shows for a validity: `Label7`'s text and colour, `Label9` when shown.
struct ValidityText {
    QString label7;
    bool red = true; // red (255, 0, 0), else green (0, 128, 0)
    QString label9;  // "Veriliş Tarihi " + date
    bool showLabel9 = true;
};
// `issueDate` is the stored text, shown as it is written: a date that reads at all is already
// dd.mm.yyyy, and one that does not is shown so the user sees what the file holds.
ValidityText validityText(Validity validity, QStringView issueDate);
// `Label7`'s text alone, for the lists that show nothing else of the validity.
QString validityLabel(Validity validity, QStringView issueDate);

// ---- Picture ----------------------------------------------------------------------------------

// Stored path of the picture of a reference number: folder() + the reference from its fourth
// character on + ".jpg", else ".gif", else noPictureFile(). A name that would leave the folder
// (a separator or "..") gives noPictureFile() at once.
QString picturePath(const QString& dataRoot, const QString& reference);

// ---- Filters ----------------------------------------------------------------------------------

struct Office {
    QString name;
    int code;
};
// The issuing offices in the order of the office list; the first applies no filter.
const std::vector<Office>& offices();
// The years of the period list, from `currentYear` down to 2000 (after "Tümü").
QStringList periodYears(int currentYear);

struct Filters {
    QString periodMarker;                        // the reference's year field (see inPeriod; "" = any)
    QString officePattern = QStringLiteral("*"); // wildcard over the whole reference number
    QString referencePattern = QStringLiteral("*");
};
// "" for all periods (year 0), else ".YY." with the year's last two digits.
QString periodMarker(int year);
// Whether a reference number belongs to the period of a marker. The year of a ruling is the third
// dot-separated field of its reference (TR.06.21.0300 and 6098.41.24.8: 21 and 24), so the marker
// is matched there only: matched anywhere, ".06." would also take Ankara's (office 06) rulings of
// every year. A reference with fewer than three dots has no year and belongs to no period. An
// empty marker takes every reference.
bool inPeriod(QStringView reference, QStringView marker);
bool inPeriod(std::string_view reference, std::string_view marker);
// "*" for the first office (index 0), else "*.*" + two-digit code + "?*.*".
QString officePattern(int officeIndex);
// "*" when the numeric value of the text is 0, else the text followed by "*".
QString referencePattern(QStringView refNo);
bool passesFilters(QStringView reference, const Filters& filters);
// The dotted key of the GTİP boxes: box 0, then ". box" for each next box while the previous box
// is full and the box is not empty. "" matches every GTİP.
QString codeKey(const gtip::Boxes& boxes);

// ---- Listings ---------------------------------------------------------------------------------

struct Query {
    enum class Kind { Period, Code, Words };
    Kind kind = Kind::Period;
    Filters filters;   // a period listing uses only the period marker
    QString code;      // Code: the dotted key; a record's GTİP must begin with it
    QStringList terms; // Words: folded terms, any of which must occur in the comparison text
    // Words: how terms and texts are folded before comparing (Loose: "gumruk" finds "gümrük").
    Folding folding = Folding::Turkish;
};

// Two blanks, the description, a blank and the legal basis: the text the word search folds and
// searches.
QString comparisonText(QStringView description, QStringView legalBasis);

// The records that passed a query, in file order, over the bytes of the file they came from.
class Listing {
public:
    struct Entry {
        std::array<quint32, kFieldCount> offset{};
        std::array<quint32, kFieldCount> length{};
        Validity validity = Validity::InForce;
    };

    int size() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    const Entry& entry(int index) const { return m_entries[static_cast<size_t>(index)]; }
    Validity validity(int index) const { return entry(index).validity; }
    bool repealed(int index) const { return countsAsRepealed(validity(index)); }
    std::string_view bytes(int index, Field field) const;
    QString field(int index, Field field) const;
    Record record(int index) const;
    // The fault that stopped the reading (53 missing, 62 a record cut short, 75 unreadable);
    // the entries read before it stay.
    const std::optional<Failure>& failure() const { return m_failure; }

private:
    friend Listing search(const QString& path, const Query& query, const QDate& cutoff);
    friend Listing searchBytes(const QByteArray& data, const QString& fileName, const Query& query,
                               const QDate& cutoff);
    QByteArray m_data;
    std::vector<Entry> m_entries;
    std::optional<Failure> m_failure;
};

// Reads the file and keeps the records that pass the query. `path` is a file-system path.
Listing search(const QString& path, const Query& query, const QDate& cutoff);
// The same over bytes already read (benchmarks, tests).
Listing searchBytes(const QByteArray& data, const QString& fileName, const Query& query, const QDate& cutoff);
// Every record of the file with its validity (a query that passes everything).
Listing readAll(const QString& path, const QDate& cutoff);

// The start of a description as one line of a list: blanks and line breaks collapsed, at most
// `maxLength` characters, ending in "…" when cut.
QString listStart(QStringView description, int maxLength = 120);

// The terms of the word-by-word second pass: the phrase split into terms, or none when it gives
// fewer than two.
QStringList wordByWordTerms(const QString& foldedPhrase);

// The two lists of the window: `Liste` (rows shown) and `Mulga` (every repealed record), as
// indexes into a Listing. Rows are inserted at the top, so both run in reverse file order; the
// repealed toggle appends `Mulga` at the end, or removes the repealed rows.
class ListOrder {
public:
    void fill(const Listing& listing, bool showRepealed);
    void clear();
    void hideRepealed();
    void showRepealed();
    // Sorts the rows by a field as text, ignoring case (stable), ascending or descending; repealed
    // rows keep their tags. The description is sorted by what a list shows of it (listStart).
    void sortBy(const Listing& listing, Field field, bool ascending);
    bool repealedShown() const { return m_shown; }
    const std::vector<int>& rows() const { return m_rows; }
    const std::vector<int>& repealedRows() const { return m_repealed; }
    bool rowIsRepealed(int row) const { return m_tags[static_cast<size_t>(row)]; }

private:
    std::vector<int> m_rows;
    std::vector<bool> m_tags; // "m"
    std::vector<int> m_repealed;
    bool m_shown = true;
};

} // namespace velora::btb

#pragma once

#include "core/errors.h"
#include "core/gtip.h"
#include "risk/risk_files.h"

#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace velora::risk {

// One row of the risk list or of the rate list, as the window, the export and the command line
// show it.
struct RiskRow {
    QString code;
    QString description;
    int group = 0;              // 1, 2, 3, 4, 0, 1, ... per matching record; -1 on the archive row
    QString criterion;          // risk list: the criterion name, on the record's first row only
    bool firstOfRecord = false; // icon 1 (folder); the following rows of a record get icon 2
    bool gazette = false;       // the description mentions the Official Gazette ("R.G.")
    bool archive = false;       // the declaration-archive row
    QString note;               // prepared note (row tag)
    QString reference;          // document reference (tag of column 2)

    // The colour of code and description (the archive row is red, Gazette lines olive).
    RowColour colour() const;
};

enum class ListKind { Risk, Rate };

// A code line split at its first separator (the description as it stands in the file).
struct KodSatiri {
    QString code;
    QString description;
};

// A risk record (six fields) or a rate record (four fields) with its code lines split; lines
// without a separator and empty lines are left out.
struct RiskKaydi {
    QString criterion; // empty for rate records
    std::vector<KodSatiri> lines;
    QString note;
    QString reference;
};

// Streams the records of a risk file / a rate file to `each`, one by one (return false to stop).
// A broken record ends the read with its failure; the records before it have been handed over.
std::optional<Failure> RiskKayitlariniOku(const QString& fsPath,
                                          const std::function<bool(const RiskKaydi&)>& each);
std::optional<Failure> OranKayitlariniOku(const QString& fsPath,
                                          const std::function<bool(const RiskKaydi&)>& each);

// Whether rows carry their prepared note (the window shows it; the command line never prints it,
// and preparing it costs the decoding of every matching record's note).
enum class RowNotes { Prepared, Left };

// Scans one record file (a risk file or a rate file) for several queries in one pass. Rows are
// appended to out[i] for query i, in reading order, with their group numbers. Lines without a
// separator and empty lines are skipped; every line of a record is read, however many there are.
// A broken record ends the read: the rows found before it are kept, nothing of the broken record
// is listed, and the failure is returned. `cancel`, when set, is tested between records;
// `readWhole`, when given, tells whether the file was read to its end.
std::optional<Failure> scanRecordFile(const QString& fsPath, ListKind kind,
                                      const std::vector<GtipSorgu>& queries, bool twelveDigitMode,
                                      const QString& userName, std::vector<std::vector<RiskRow>>& out,
                                      const std::atomic<bool>* cancel = nullptr, bool* readWhole = nullptr,
                                      RowNotes notes = RowNotes::Prepared);

// The rate lines of a whole chapter ("01"), with the rate list's layout and group numbers and
// the record's note as it stands.
Result<std::vector<RiskRow>> scanChapterRates(const QString& fsPath, const QString& chapter,
                                              const std::atomic<bool>* cancel = nullptr);

// What a search of one period reads and how the window is titled.
struct SearchPlan {
    Mode mode = Mode::Import;
    QString year;
    QString riskFile;          // stored path of the risk file
    QString rateFile;          // stored path read into the rate list
    QStringList requiredFiles; // checked before searching, in this order
    bool rateVisible = true;   // an export search from 2006 fills a hidden rate list
    QString riskTitle;         // Command3
    QString rateTitle;         // Command4
    QString heading;           // Label1
    QString archive;           // first declaration archive (16 fields)
    QString archive2;          // second declaration archive (15 fields)
    QString archiveRef;        // reference of the archive row
};
SearchPlan planSearch(Mode mode, const QString& year);
// Caption of the export button for a period.
QString exportButtonCaption(const QString& year);
// The first file of the plan that does not exist: "YYYY yılına ait kayıt bulunamadı.".
std::optional<QString> missingFileMessage(const QString& dataRoot, const SearchPlan& plan);

// The archive row of the risk list for a query found in a declaration archive.
RiskRow archiveRow(const GtipSorgu& query, Mode mode);

struct SearchOutcome {
    QString query; // the dotted query
    std::vector<RiskRow> risk;
    std::vector<RiskRow> rate;
    bool codeFound = false;     // some rate row begins with the query
    bool rateReadWhole = false; // the rate file was read to its end
    QList<Failure> failures;    // broken files met on the way (the rows before the fault are kept)

    // "Hatalı GTİP": only a rate file read whole can tell that no row begins with the code; a
    // file that could not be read says so itself.
    bool wrongCode() const { return rateReadWhole && !codeFound; }
};

// True when a rate row's code begins with the dotted query.
bool rateRowsHaveCode(const std::vector<RiskRow>& rateRows, const QString& dottedQuery);

// One search: the risk file, the rate file, then the archives (the first archive that holds the
// query adds the archive row). Missing files are not checked here (see missingFileMessage).
SearchOutcome runSearch(const QString& dataRoot, const SearchPlan& plan, const gtip::Boxes& boxes,
                        bool twelveDigitMode, const QString& userName,
                        const std::atomic<bool>* cancel = nullptr, RowNotes notes = RowNotes::Prepared);

// The answer of a search over a list of codes, one pass over each file for the whole list. Each
// code's rows are kept as indexes into the lines and records the codes matched (each stored
// once, whichever codes it served), so a long list costs a few bytes per row; rows() builds a
// code's rows as the single search gives them.
class BatchOutcome {
public:
    size_t size() const { return m_queries.size(); }
    QString query(size_t i) const { return m_queries[i].dotted(); }
    std::vector<RiskRow> rows(ListKind kind, size_t i) const; // the risk list ends with the archive row
    SearchOutcome outcome(size_t i) const;                    // both lists, the end check, the failures
    size_t rowCount(ListKind kind, size_t i) const {
        return list(kind).hits[i].size() + (kind == ListKind::Risk && m_archive[i] ? 1 : 0);
    }
    bool codeFound(size_t i) const;
    bool wrongCode(size_t i) const { return rateReadWhole && !codeFound(i); }
    bool inArchive(size_t i) const { return m_archive[i]; }

    QList<Failure> failures; // broken files (the rows before the fault are kept)
    bool rateReadWhole = false;

private:
    friend BatchOutcome runBatch(const QString&, const SearchPlan&, const std::vector<gtip::Boxes>&, bool,
                                 const QString&);
    struct Record {
        QString criterion;
        QString note; // prepared (restricted notice in front)
        QString reference;
    };
    struct Line {
        quint32 record;
        QString code;
        QString description;
    };
    struct List {
        std::vector<Record> records;
        std::vector<Line> lines;
        std::vector<std::vector<quint32>> hits; // per query: line indexes in reading order
    };
    const List& list(ListKind kind) const { return kind == ListKind::Risk ? m_risk : m_rate; }
    List& list(ListKind kind) { return kind == ListKind::Risk ? m_risk : m_rate; }
    std::vector<GtipSorgu> m_queries;
    List m_risk, m_rate;
    std::vector<bool> m_archive;
    Mode m_mode = Mode::Import;
};

// The same search for a list of codes.
BatchOutcome runBatch(const QString& dataRoot, const SearchPlan& plan, const std::vector<gtip::Boxes>& codes,
                      bool twelveDigitMode, const QString& userName);

// Texts of the window and its messages.
namespace text {
inline constexpr const char* kTitle = "Risk Kriterleri ve Gümrük Vergi Oranları";
inline constexpr const char* kAllBelow = "Tüm Alt Pozisyonlar";
inline constexpr const char* kNotFoundSuffix = " yılına ait kayıt bulunamadı.";
inline constexpr const char* kFourDigits = "Arama yapabilmeniz için Gtip numarası en az 4 haneli olmalıdır.";
inline constexpr const char* kSixDigits = "Arama yapabilmeniz için Gtip numarası en az 6 haneli olmalıdır.";
inline constexpr const char* kWrongCodeTitle = "Hatalı GTİP";
QString wrongCodeQuestion();
} // namespace text

} // namespace velora::risk

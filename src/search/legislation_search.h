#pragma once

#include "core/errors.h"
#include "core/folded_search.h"
#include "platform/dialogs.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velora {

class RecordReader;

// ---- The typed text --------------------------------------------------------------------------

struct SearchQuery {
    enum class Problem {
        None,
        Blank,         // nothing but blanks: "Lütfen aranacak kelimeleri giriniz."
        MissingNumber, // "2009/": "Lütfen yıldan sonra sayı giriniz..."
    };
    Problem problem = Problem::None;
    QString text;  // the search string (folded, "/" as "-", year-number rule applied)
    QString typed; // the typed text folded alone ("2004/1"): numbers are written so in the "No" column
    // Loose folding finds "gümrük" for "gumruk"; the Turkish folding is the default.
    Folding folding = Folding::Turkish;

    // The strings a record is looked for by: the dashed form and, when it differs, the typed form.
    QStringList forms() const;
};

// Folds the typed text the Turkish way, turns "/" into "-" and applies the year-number rule:
// "2009/5" is searched as "2009-05", "2009/15" as "2009-15"; "2009/" has no number. The typed
// form is kept beside it, so "2004/1" also finds a number written "2004/1".
SearchQuery normaliseQuery(const QString& typed);

// The message of a query that cannot be searched, with its icon and title.
struct SearchMessage {
    QString text;
    MessageIcon icon = MessageIcon::None;
    QString title; // "" = the program's default title
    // A file that could not be read whole (its path relative to the data root, the line, what):
    // the rows before the fault stay, but the run did not see everything.
    std::optional<Failure> failure;
};
SearchMessage queryProblemMessage(SearchQuery::Problem problem);

// ---- Areas, hits ------------------------------------------------------------------------------

// The items of the area combo: "(Tümü)" and the six areas; item n (1..6) is area n.
QStringList searchAreaItems();
inline constexpr int kAllAreas = 0;
inline constexpr int kAreaCount = 6;

enum class HitColour { Normal, Grey, DarkRed };

// One row of the results list: five visible columns and three hidden values.
struct SearchHit {
    enum Column { Subject, Date, Number, Article, Folder, ColumnCount };
    QString columns[ColumnCount]; // "Konu", "Tarih", "No", "Yön Mad.", "Klasör"
    QString path;                 // document path relative to the data root
    QString opener;               // "xls" opens the document as a spreadsheet
    QString sourceLabel;          // the favourites' kind of document
    HitColour colour = HitColour::Normal;
    int source = 0; // 1..8

    const QString& subject() const { return columns[Subject]; }
};

QStringList searchColumnHeaders(); // "Konu", "Tarih", "No", "Yön Mad.", "Klasör"

// What a running search reports, in the order it happens.
class SearchSink {
public:
    virtual ~SearchSink() = default;
    virtual void progress(const QString& text) = 0; // the progress label
    virtual void hit(SearchHit&& hit) = 0;          // a row added at the end of the list
    virtual void message(const SearchMessage& message) = 0;
};

// The title search over every collection. One object serves one search run: the rows it has
// reported take part in the duplicate test of every later row of the same run.
class LegislationSearch {
public:
    // `searchString` is what normaliseQuery() gave. `cancel`, when set, stops the run at the next
    // record (a newer search or a closing window).
    LegislationSearch(QString dataRoot, QString searchString, const std::atomic<bool>* cancel = nullptr);
    // A record is a hit when it holds any of the strings (SearchQuery::forms()) after `folding`.
    LegislationSearch(QString dataRoot, QStringList searchStrings, const std::atomic<bool>* cancel = nullptr,
                      Folding folding = Folding::Turkish);
    // The forms of the query with its folding.
    LegislationSearch(QString dataRoot, const SearchQuery& query, const std::atomic<bool>* cancel = nullptr);

    // Searches one area (1..6), appending its hits (AramaYap). Missing files and read faults are
    // reported through the sink and never stop the caller.
    void searchArea(int area, SearchSink& sink);
    // Area 1..6, or kAllAreas for areas 1 to 6 in turn.
    void run(int choice, SearchSink& sink);

    int hitCount() const { return m_hits; }

private:
    struct Impl;
    bool cancelled() const { return m_cancel && m_cancel->load(std::memory_order_relaxed); }
    bool searchFileSource(int source, SearchSink& sink);
    bool searchIndexedSource(int source, SearchSink& sink);
    bool scanFile(int source, Result<RecordReader>& opened, const QString& storedPath,
                  const QString& shownName, const QString& category, int fieldCount, SearchSink& sink);

    QString m_root;
    QStringList m_forms;
    const std::atomic<bool>* m_cancel;
    int m_hits = 0;
    std::shared_ptr<Impl> m_impl;
};

// Everything a whole run reported, in order (the command line and tests).
struct SearchRunResult {
    std::vector<SearchHit> hits;
    std::vector<SearchMessage> messages;
    QStringList progress;
};
SearchRunResult runLegislationSearch(const QString& dataRoot, const QString& searchString, int choice);
SearchRunResult runLegislationSearch(const QString& dataRoot, const SearchQuery& query, int choice);

// Two rows are the same document when their document paths are equal ignoring letter case, with
// "\" and "/" alike: the key of a path ("" for a row without one, which is never a duplicate).
QString documentKey(const QString& path);

// "Arama tamalandı. Toplam N sonuç bulundu." or "Arama sonucu bulunamadı".
QString searchSummary(int rowCount);

namespace detail {
// On (the default): records whose raw bytes cannot hold the search string are passed over
// unread. Off: every record is read and matched in full (tests compare the two ways).
void setLegislationByteScan(bool on);
} // namespace detail

} // namespace velora

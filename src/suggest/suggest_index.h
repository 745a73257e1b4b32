#pragma once

// GTİP suggestion: from a description of the goods to ranked tariff codes, with the evidence.
//
//   SuggestIndex index = SuggestIndex::build(sources);          // off the interface thread
//   if (!index.isCurrent()) rebuild                            // an update changed a file
//   std::vector<Suggestion> top = index.suggest(phrase, {Level::Position, 10});
//
// Four collections are indexed from the data tree:
//   - the twelve-digit positions of one period's Turkish chapter files: each with its own wording
//     and the wording of its ancestry chain (heading, sub-levels), ranked with BM25F (own wording
//     weighs more than the inherited wording);
//   - the goods index names with their codes;
//   - the BTB rulings' descriptions with their codes, a ruling not in force counting half;
//   - the chapters' explanatory notes, one text per heading (suggest_notes.h).
// Each collection is ranked with BM25 over the analysed terms (suggest_text.h), the phrase's words
// weighted by where they stand and, with enough rulings, by how few rulings use them; two
// neighbouring words that the tariff writes as one ("zeytin yağı", "zeytinyağı") are asked as that
// word too. The scores of a collection are shares of its best score, scaled by how well that best
// one matches the phrase; they are summed per candidate code. A heading or a subheading collects the evidence
// of everything below it: the best position, plus a share of the next ones, plus its rulings and goods names;
// and the rulings of each code read together as one text add their own score. The precedents of a code whose
// best one is about other goods count a third: it shares only qualifying words with a phrase that names goods
// ("yağ" of "ayçiçek yağı"), or it lacks the head noun of a phrase of a few words ("gözlük" of "güneş
// gözlüğü"). A phrase of digits only (dots and blanks allowed) is taken as a code: that position and its
// neighbours in schedule order.

#include "core/errors.h"
#include "suggest/suggest_decisions.h"
#include "suggest/suggest_text.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace velora::suggest {

enum class Level { Heading = 4, Subheading = 6, Position = 12 };

// Where the index comes from.
struct Sources {
    QString dataRoot;
    int period = 0;   // four-digit year of the chapter files
    QDate today;      // for the rulings' validity
    QString dataDate; // the installed update's date (dd.mm.yyyy); "" = today
    bool rulings = true;
    bool goods = true;
    bool notes = true; // the chapters' explanatory notes
};

struct RulingEvidence {
    QString reference;
    QString date; // dd.mm.yyyy as stored
    QString gtip; // dotted
    QString description;
    bool inForce = true;
    double score = 0; // its share of the candidate's score
    bool own = false; // the user's own decision (no reference; the date it was made)
};

// How sure a suggestion is, from its evidence (calibrated on real rulings).
enum class Confidence { Weak, Medium, Strong };
// "zayıf", "orta", "güçlü".
QString confidenceWord(Confidence confidence);

struct Suggestion {
    QString code;      // "8471", "8471.30", or the position as stored ("8471.30.00.00.00")
    QString wording;   // the position's own wording, or the heading's / subheading's text
    QStringList chain; // the wording chain, chapter title first (positions only)
    double score = 0;
    double tariffScore = 0, rulingScore = 0, goodsScore = 0;
    double notesScore = 0;
    std::vector<RulingEvidence> rulings; // best first, at most five
    QStringList goodsNames;              // best first, at most five
    QString noteHeading;                 // "84.71" when a heading's explanatory note matched
    QString noteExcerpt;                 // the sentence of that note that holds most of the phrase
    QString evidence;                    // the best single piece of evidence, one line
    // What the confidence is judged from.
    Confidence confidence = Confidence::Weak;
    double coverage = 0;        // weighted share of the phrase's words its best evidence holds
    double margin = 0;          // lead over the best candidate of another heading, as a share of its score
    bool headMatched = false;   // its best evidence holds the phrase's head noun
    bool modifiersOnly = false; // its evidence holds only qualifying words ("taze", colours, materials)
    bool agreement = false;     // the tariff wording and the precedents both point at it
};

// The words of a phrase the index knows nothing of.
struct PhraseCheck {
    QStringList unmatched; // words found in no wording, ruling or goods name, in phrase order
    QString head;          // the head noun of the phrase ("" when it has none)
    bool headUnmatched = false;
};

struct Options {
    Level level = Level::Position;
    int top = 10;
    QString excludeReference; // a ruling left out of the precedents (leave-one-out measurement)
};

// Sizes and modification times of the files an index was built from.
struct FileStamp {
    QString path;
    qint64 size = -1;
    QDateTime modified;
    bool operator==(const FileStamp&) const = default;
};

// How an index was come by.
struct OpenOutcome {
    bool fromCache = false;
    QString cacheFile;
    QString rebuiltBecause; // "" when loaded; else why the kept index could not be used
};

// Records of the kept index file (suggest_cache.cpp): strings as their first UTF-16 unit in the
// file's strings and their length.
namespace kept {
struct Ref {
    quint32 at, size;
};
struct PositionRecord {
    Ref code, digits, own;
    quint32 chainFirst, chainCount;
    qint32 ownLength, chainLength;
};
struct RulingRecord {
    Ref reference, date, gtip, digits, description;
    quint32 inForce;
    qint32 length;
};
} // namespace kept

class SuggestIndex {
public:
    static SuggestIndex build(const Sources& sources);
    // The index kept in `cacheFolder` for these sources when the files it was built from are
    // unchanged (size and time of each); else built and kept there for the next run (written to a
    // temporary file and renamed, so a reader never meets half a file). A damaged or foreign cache
    // file is rebuilt. "" as folder: no cache, always built.
    static SuggestIndex open(const Sources& sources, const QString& cacheFolder,
                             OpenOutcome* outcome = nullptr);
    // The cache file in itself: false when it cannot be written / read whole or belongs to other sources.
    // A loaded index reads its texts and postings where the file lies in memory (mapped, not copied);
    // the file is checked whole first (its size, a checksum, every offset within its bounds).
    bool save(const QString& path) const;
    static std::optional<SuggestIndex> load(const QString& path, const Sources& sources,
                                            QString* why = nullptr);

    // True while none of the files it was built from changed, appeared or disappeared.
    bool isCurrent() const;
    const Sources& sources() const { return m_sources; }
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    int rulingCount() const { return static_cast<int>(m_rulings.size()); }
    int goodsCount() const { return static_cast<int>(m_goods.size()); }
    int noteCount() const { return static_cast<int>(m_notes.size()); }
    // Faults met while reading (a broken chapter file, a broken BTB file); what was read is used.
    const std::vector<Failure>& failures() const { return m_failures; }

    std::vector<Suggestion> suggest(const QString& phrase, const Options& options) const;

    // The user's own decisions ("Kararlarım"), counted as precedents beside the rulings. They are
    // not kept in the cache file: they change as the user works.
    void setDecisions(const std::vector<Decision>& decisions);
    int decisionCount() const { return static_cast<int>(m_decisions.size()); }

    PhraseCheck check(const QString& phrase, const QString& excludeReference = {}) const;

    // The analysed query terms (for highlighting matched words).
    static QStringList queryTerms(const QString& phrase);

private:
    struct Position {
        QString code;   // as stored
        QString digits; // 12 digits
        QString own;
        // Its wording chain, from the chapter title to the row itself: m_wordings numbered by
        // m_chains[chainFirst, chainFirst + chainCount).
        quint32 chainFirst = 0, chainCount = 0;
        int ownLength = 0, chainLength = 0;
    };
    struct Ruling {
        QString reference, date, gtip, digits, description;
        bool inForce = true;
        int length = 0;
    };
    struct OwnDecision {
        QString phrase, code, digits, date;
        int length = 0;
    };
    struct Goods {
        QString name, code, digits;
        int length = 0;
    };
    using Ref = kept::Ref;
    using PositionRecord = kept::PositionRecord;
    using RulingRecord = kept::RulingRecord;
    // Rows built in this run, or read one by one from the kept file's records (none copied whole).
    struct PositionTable {
        std::vector<Position> built;
        std::span<const PositionRecord> kept;
        const char16_t* strings = nullptr;
        size_t size() const { return strings ? kept.size() : built.size(); }
        Position operator[](size_t i) const;
        QStringView digitsOf(size_t i) const;
    };
    struct RulingTable {
        std::vector<Ruling> built;
        std::span<const RulingRecord> kept;
        const char16_t* strings = nullptr;
        size_t size() const { return strings ? kept.size() : built.size(); }
        Ruling operator[](size_t i) const;
    };
    struct Note {
        QString heading; // four digits
        QString title, text;
        int length = 0;
    };
    struct Posting {
        quint32 doc;
        quint16 tf;      // own wording / the only field
        quint16 chainTf; // ancestry wording (positions)
    };
    // A term of a kept index: its text in the store's strings, its postings' range.
    struct TermEntry {
        quint32 at, size, first, count;
    };
    struct Collection {
        QHash<QString, std::vector<Posting>> postings; // built in this run
        // Loaded: the terms sorted by their UTF-16 text, and every posting, in the store.
        std::span<const TermEntry> terms;
        const char16_t* strings = nullptr;
        std::span<const Posting> all;
        // Terms by their loose folding ("gumruk"), for those that differ from it ("gümrük"): built,
        // or kept as entries sorted by the folding whose `first` numbers the term.
        QHash<QString, QStringList> loose;
        std::span<const TermEntry> looseTerms;
        double averageLength = 1, averageChainLength = 1;
        int documents = 0;
        std::span<const Posting> find(QStringView term) const;
        // The other terms that fold loosely as `term` does ("gumruk" for "gümrük" and back).
        QStringList looseVariants(const QString& term) const;
        void foldLoosely(); // fills `loose` of a built collection
    };
    // The kept file mapped into memory; a loaded index's texts are views into it.
    struct Store;

    std::vector<double> rank(const Collection& c, const QStringList& terms,
                             const std::vector<double>& termWeights, bool fields,
                             const std::vector<int>& lengths, const std::vector<int>& chainLengths,
                             std::vector<quint64>* matched = nullptr,
                             const std::vector<bool>* unknown = nullptr) const;
    // `unknown`: the query's words that no collection knows as written; only they are matched
    // loosely too.
    static double idealScore(const Collection& c, const QStringList& terms,
                             const std::vector<double>& termWeights,
                             const std::vector<bool>* unknown = nullptr);
    // The rulings of each code at one level read as one text: its length in terms and its rulings.
    struct Profile {
        double length = 0;
        int rulings = 0;
    };
    struct CodeProfiles {
        QHash<QStringView, Profile> codes; // views into the rulings' digits
        double totalLength = 0;
    };
    static int profileSlot(int length) { return length == 4 ? 0 : length == 6 ? 1 : 2; }
    QHash<QString, double> profileScores(const QStringList& terms, const std::vector<double>& termWeights,
                                         int length, const QString& excludeReference) const;
    std::vector<Suggestion> codeLookup(const QString& digits, const Options& options) const;
    QString textOf(const QString& digitsPrefix) const;
    QStringList chainOf(const Position& p) const;
    // check() of a phrase already analysed (suggest() has its terms and compounds at hand).
    PhraseCheck check(const std::vector<WeightedTerm>& words, const std::vector<Compound>& joined,
                      const QString& excludeReference) const;
    // True for two words written as one ("zeytinyağ") that the tariff wording, the goods index or the
    // notes hold.
    bool isTariffCompound(const QString& term) const;
    // The position with these twelve digits; -1 when the schedule has none.
    int positionOf(QStringView digits) const;
    // The first position in schedule order whose digits start with `prefix` ("8471", "847130"); -1 when none.
    int firstUnder(QStringView prefix) const;
    // The confidence of each suggestion; `first` is the best score of all, `second` the best of
    // another heading than `firstHeading`.
    static void rate(std::vector<Suggestion>& ranked, bool headUnmatched, const QString& firstHeading,
                     double first, double second);

    void finish(); // derived tables (code lookup, profiles, averages) from what was read or loaded

    std::shared_ptr<const Store> m_store;
    Sources m_sources;
    QDate m_cutoff; // rulings issued or repealed after it do not count as in force
    std::vector<FileStamp> m_stamps;
    std::vector<Failure> m_failures;
    PositionTable m_positions;
    std::vector<QString> m_wordings; // every wording of the chains, once
    std::vector<quint32> m_chains;
    RulingTable m_rulings;
    std::vector<Goods> m_goods;
    std::vector<Note> m_notes;
    std::vector<int> m_positionLengths, m_positionChainLengths, m_rulingLengths, m_goodsLengths,
        m_noteLengths;
    Collection m_positionIndex, m_rulingIndex, m_goodsIndex, m_noteIndex;
    std::vector<quint32> m_byDigits;        // the positions in the order of their digits
    QHash<QString, QString> m_headingTexts; // "8471" / "847130" -> wording of that row
    CodeProfiles m_profiles[3];             // headings, subheadings, positions
    std::vector<OwnDecision> m_decisions;
    std::vector<int> m_decisionLengths;
    Collection m_decisionIndex;
};

// The folder the indexes are kept in between runs, shared by the window and velora-cli:
// VELORA_CACHE_DIR when set, else the user's cache folder.
QString suggestCacheFolder();
// The cache file of one data tree and period in `folder`.
QString suggestCacheFile(const QString& folder, const Sources& sources);

// File stamps of everything an index over `sources` reads.
std::vector<FileStamp> sourceStamps(const Sources& sources);

// True for a phrase of digits only (dots and blanks allowed, two digits at least): a code.
bool isCodePhrase(const QString& phrase);

// "8471", "8471.30" or the position itself, for a level.
QString codeAtLevel(const QString& digits, const QString& stored, Level level);

} // namespace velora::suggest

#pragma once

#include "core/errors.h"
#include "fulltext/document_catalogue.h"
#include "fulltext/document_text.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace velora::fulltext {

struct SpellingSink;
struct RankContext;

// Where a data tree's index lives: $XDG_CACHE_HOME/Velora/<hash of the data root>/metin.sqlite.
QString defaultIndexPath(const QString& dataRoot);

// What one indexing run did.
struct IndexStats {
    int documents = 0; // documents of the tree
    int read = 0;      // documents read this run
    int failed = 0;    // documents whose text is not in the index
    int removed = 0;   // documents gone from the tree, taken out of the index
    bool cancelled = false;
    bool inUse = false;    // another program was writing the index: nothing was done
    bool readOnly = false; // the index may be read, not written: nothing was done
    std::vector<std::pair<QString, QString>> failures; // (path, reason), in catalogue order
};

// One hit of a query. The passage and the marked title hold the matched words between
// kMarkOpen and kMarkClose; passageWith() turns them into the marks a caller shows.
inline constexpr char16_t kMarkOpen = 0xE001;
inline constexpr char16_t kMarkClose = 0xE002;
struct FullTextHit {
    double score = 0; // higher is better (BM25, the title weighing more)
    QString path;     // relative to the data root, "/" between folders
    QString title;
    int area = kOtherArea;
    QString number;
    QString date;
    QString format;
    QString passage;
    // Where the passage lies and the document's size and time as indexed (makePassage()).
    QString plan;
    qint64 size = 0;
    qint64 mtime = 0;
    qint64 tokens = 0; // words of the body
};
QString passageWith(const QString& passage, const QString& open, const QString& close);

struct FullTextQuery {
    QString text;
    bool loose = false;
    int area = kAnyArea;
    int top = 20;
    // The hits come with their passages, each made from its document read again; without, the
    // caller makes them with makePassage() (in the background: a Word file costs a child process).
    bool passages = true;
};

// The passage of a hit from its document under `dataRoot` (as the index names it), read again with
// its extractor; a note in parentheses when the document is gone, changed since it was indexed or
// cannot be read, as its marked words would not be the ones found.
QString makePassage(const QString& dataRoot, const FullTextHit& hit, const ExtractorSettings& settings = {},
                    const std::atomic<bool>* cancel = nullptr);
// The passages of all the hits, the documents read on the machine's processors at once.
void makePassages(const QString& dataRoot, std::vector<FullTextHit>& hits,
                  const ExtractorSettings& settings = {});

// The index file of one data tree (SQLite FTS5). The file is a cache: one that is damaged, not a
// database, of another schema or read-only is deleted and built again; one that cannot be deleted
// (a read-only folder) is opened for reading only. open() fails when no index can be kept or read
// at that place at all, or when another program keeps the file to itself. One object per thread.
class FullTextIndex {
public:
    ~FullTextIndex();
    FullTextIndex(const FullTextIndex&) = delete;
    FullTextIndex& operator=(const FullTextIndex&) = delete;

    static Result<std::unique_ptr<FullTextIndex>> open(const QString& indexPath);

    // Why the file was made anew when it was opened ("" when it was sound or new).
    const QString& rebuiltBecause() const { return m_rebuilt; }
    const QString& path() const { return m_path; }
    // The index could be opened for reading only (its folder is read-only): update() fails.
    bool readOnly() const { return m_readOnly; }

    using Progress = std::function<void(int done, int total)>;
    // Brings the index up to the tree: reads documents that are new or whose size or time changed
    // (and those whose extractor was missing last time), takes out the ones gone. Each document
    // is committed as it is read, so a cancelled run keeps its work.
    Result<IndexStats> update(const QString& dataRoot, const std::vector<CatalogueEntry>& catalogue,
                              const ExtractorSettings& settings = {}, const Progress& progress = {},
                              const std::atomic<bool>* cancel = nullptr);

    // Hits best first; a failure for a query that cannot be searched (its message) or a damaged file.
    Result<std::vector<FullTextHit>> search(const FullTextQuery& query);

    int documentCount();
    // The data root the index was last brought up to ("" before the first run), "/" at its end.
    QString dataRoot();
    // The failed documents kept in the index (path, reason).
    std::vector<std::pair<QString, QString>> failedDocuments();
    // Total bytes of the text the index holds (uncompressed), for the benchmark.
    qint64 textBytes();

private:
    FullTextIndex() = default;
    bool exec(const char* sql, QString* error = nullptr);
    // One run; `damagedWords` when a document's word list (needed to take it out) is unreadable.
    Result<IndexStats> updateOnce(const QString& dataRoot, const std::vector<CatalogueEntry>& catalogue,
                                  const ExtractorSettings& settings, const Progress& progress,
                                  const std::atomic<bool>* cancel, bool& damagedWords);
    QString m_path;
    QString m_rebuilt;
    sqlite3* m_db = nullptr;
    bool m_readOnly = false;
    std::unique_ptr<RankContext> m_rank; // lengths read when the index changed; weights per query
    qint64 m_lengthsVersion = -1;
    bool m_lengthsStale = true;
    ExtractorSettings m_settings;              // of the last run, for passages
    std::unique_ptr<SpellingSink> m_spellings; // the tokenizer's, for this connection
};

// "Metin dizini: 1 240 / 5 300 belge"
QString indexProgressText(int done, int total);

} // namespace velora::fulltext

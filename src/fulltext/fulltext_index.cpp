#include "fulltext/fulltext_index.h"

#include "core/paths.h"
#include "fulltext/fulltext_functions.h"
#include "fulltext/fulltext_query.h"
#include "fulltext/turkish_tokenizer.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace velora::fulltext {

namespace {

constexpr int kSchemaVersion = 4;
// How long a write waits for another program's write to end before it gives up.
constexpr int kBusyWaitMs = 2000;

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : m_db(db) {
        m_prepared = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    bool ok() const { return m_prepared; }
    Statement& bind(int i, const QString& v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(m_stmt, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, const std::string& v) {
        sqlite3_bind_text(m_stmt, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(int i, qint64 v) {
        sqlite3_bind_int64(m_stmt, i, v);
        return *this;
    }
    Statement& bindBlob(int i, const QByteArray& v) {
        if (v.isNull())
            sqlite3_bind_null(m_stmt, i);
        else
            sqlite3_bind_blob(m_stmt, i, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    int step() {
        m_rc = sqlite3_step(m_stmt);
        return m_rc;
    }
    void reset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    QString text(int col) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col)) : QString();
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_stmt, col); }
    double real(int col) const { return sqlite3_column_double(m_stmt, col); }
    QByteArray blob(int col) const {
        const void* p = sqlite3_column_blob(m_stmt, col);
        return p ? QByteArray(static_cast<const char*>(p), sqlite3_column_bytes(m_stmt, col)) : QByteArray();
    }
    int rc() const { return m_rc; }
    sqlite3_stmt* handle() const { return m_stmt; }
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_prepared = false;
    int m_rc = SQLITE_OK;
};

// A document's distinct words, by their numbers in the index's word list: sorted, each kept as
// its distance from the one before (7 bits a byte), deflated. The index keeps no text; these are
// what FTS5 needs to take the document out again.
QByteArray packWords(std::vector<qint64> ids) {
    std::sort(ids.begin(), ids.end());
    QByteArray raw;
    raw.reserve(static_cast<qsizetype>(ids.size()) * 2);
    qint64 previous = 0;
    for (const qint64 id : ids) {
        quint64 gap = static_cast<quint64>(id - previous);
        previous = id;
        while (gap >= 0x80) {
            raw += static_cast<char>((gap & 0x7F) | 0x80);
            gap >>= 7;
        }
        raw += static_cast<char>(gap);
    }
    return qCompress(raw, 9);
}

std::optional<std::vector<qint64>> unpackWords(const QByteArray& packed) {
    const QByteArray raw = qUncompress(packed);
    if (raw.isEmpty() && packed != QByteArray(4, '\0')) // an empty list packs to four zeros
        return std::nullopt;
    std::vector<qint64> ids;
    quint64 value = 0;
    int shift = 0;
    qint64 previous = 0;
    for (const char c : raw) {
        value |= quint64(static_cast<unsigned char>(c) & 0x7F) << shift;
        if (static_cast<unsigned char>(c) & 0x80) {
            shift += 7;
            if (shift > 56)
                return std::nullopt;
            continue;
        }
        previous += static_cast<qint64>(value);
        ids.push_back(previous);
        value = 0;
        shift = 0;
    }
    if (shift != 0)
        return std::nullopt;
    return ids;
}

// The index's numbered words, held compactly: a tree of legislation has up to a million word
// forms, and a map of strings would take a hundred megabytes while the index is brought up to
// date. The words lie end to end in one buffer, in number order (numbers from 1); an open hash
// table of numbers finds a word's number.
class WordList {
public:
    qint64 size() const { return qint64(m_starts.size()); }
    std::string_view word(qint64 number) const {
        const size_t i = size_t(number - 1);
        const size_t end = i + 1 < m_starts.size() ? m_starts[i + 1] : m_bytes.size();
        return std::string_view(m_bytes).substr(m_starts[i], end - m_starts[i]);
    }
    // The word's number; a new word is added with the next number (`added`).
    qint64 numberOf(std::string_view w, bool& added) {
        if ((m_starts.size() + 1) * 2 > m_slots.size())
            grow();
        size_t slot = std::hash<std::string_view>()(w) & (m_slots.size() - 1);
        for (; m_slots[slot] != 0; slot = (slot + 1) & (m_slots.size() - 1)) {
            if (word(m_slots[slot]) == w) {
                added = false;
                return m_slots[slot];
            }
        }
        m_starts.push_back(quint32(m_bytes.size()));
        m_bytes.append(w);
        m_slots[slot] = quint32(m_starts.size());
        added = true;
        return qint64(m_starts.size());
    }
    // False when the buffer would pass what its 32-bit offsets reach.
    bool fits(std::string_view w) const { return m_bytes.size() + w.size() < 0xFFFFFFF0u; }

private:
    void grow() {
        std::vector<quint32> table(std::max<size_t>(1024, m_slots.size() * 2), 0);
        for (size_t n = 1; n <= m_starts.size(); ++n) {
            size_t slot = std::hash<std::string_view>()(word(qint64(n))) & (table.size() - 1);
            while (table[slot] != 0)
                slot = (slot + 1) & (table.size() - 1);
            table[slot] = quint32(n);
        }
        m_slots = std::move(table);
    }
    std::string m_bytes;
    std::vector<quint32> m_starts;
    std::vector<quint32> m_slots; // 0: empty
};

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE IF NOT EXISTS documents(id INTEGER PRIMARY KEY, path TEXT UNIQUE NOT NULL, size INTEGER,"
    " mtime INTEGER, title TEXT, area INTEGER, number TEXT, date TEXT, format TEXT, status TEXT NOT NULL "
    "DEFAULT '',"
    " retry INTEGER NOT NULL DEFAULT 0, words BLOB, tokens INTEGER NOT NULL DEFAULT 0,"
    " bytes INTEGER NOT NULL DEFAULT 0)",
    // The words of the documents, numbered; a document names its words by these numbers.
    "CREATE TABLE IF NOT EXISTS words(id INTEGER PRIMARY KEY, word TEXT NOT NULL)",
    // The words whose loose form differs from them, by loose form: a loose query asks for each.
    // Words of documents since removed stay; they only add a spelling no document holds.
    "CREATE TABLE IF NOT EXISTS spellings(loose TEXT NOT NULL, word TEXT NOT NULL, PRIMARY KEY(loose, word))"
    " WITHOUT ROWID",
    // No copy of the text: positions only (passages are made from the document read again).
    "CREATE VIRTUAL TABLE IF NOT EXISTS document_fts USING fts5(body, title, content='',"
    " tokenize='velora_tr')",
};

void removeIndexFiles(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString f = path + QString::fromLatin1(suffix);
        if (QFile::exists(f)) {
            QFile(f).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(f);
        }
    }
}

QString groupDigits(int n) {
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, u' ');
    return digits;
}

} // namespace

QString indexProgressText(int done, int total) {
    return u"Metin dizini: "_s + groupDigits(done) + u" / "_s + groupDigits(total) + u" belge"_s;
}

QString passageWith(const QString& passage, const QString& open, const QString& close) {
    QString out = passage;
    out.replace(QChar(kMarkOpen), open).replace(QChar(kMarkClose), close);
    return out;
}

QString defaultIndexPath(const QString& dataRoot) {
    QString root = QDir(dataRoot).canonicalPath();
    if (root.isEmpty())
        root = QDir::cleanPath(QDir(dataRoot).absolutePath());
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Velora/"_s + hash +
           u"/metin.sqlite"_s;
}

FullTextIndex::~FullTextIndex() {
    if (m_db)
        sqlite3_close_v2(m_db);
}

bool FullTextIndex::exec(const char* sql, QString* error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

Result<std::unique_ptr<FullTextIndex>> FullTextIndex::open(const QString& indexPath) {
    Result<std::unique_ptr<FullTextIndex>> r;
    if (!QDir().mkpath(QFileInfo(indexPath).absolutePath())) {
        r.failure = Failure{ErrFileAccess, indexPath, 0, u"the index folder cannot be made"_s};
        return r;
    }
    std::unique_ptr<FullTextIndex> index(new FullTextIndex);
    index->m_path = indexPath;
    index->m_spellings = std::make_unique<SpellingSink>();
    index->m_rank = std::make_unique<RankContext>();
    QString firstProblem;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (index->m_db) {
            sqlite3_close_v2(index->m_db);
            index->m_db = nullptr;
        }
        // A read-only file that could not be deleted sits in a read-only folder, where SQLite can
        // make no shared-memory file: it is read as a file nothing changes.
        const bool asItIs = attempt == 1 && index->m_readOnly && QFile::exists(indexPath);
        int rc =
            asItIs
                ? sqlite3_open_v2(QUrl::fromLocalFile(indexPath).toEncoded().append("?immutable=1"),
                                  &index->m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                  nullptr)
                : sqlite3_open_v2(QFile::encodeName(indexPath).constData(), &index->m_db,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        QString problem;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(index->m_db, kBusyWaitMs);
            sqlite3_extended_result_codes(index->m_db, 0);
            if (!registerTurkishTokenizer(index->m_db, index->m_spellings.get()) ||
                !registerFunctions(index->m_db, index->m_rank.get()))
                problem = u"the tokenizer cannot be registered"_s;
            // A file the program may not write is made anew where it may; where it may not
            // (a read-only folder), the index is searched as it is and cannot be brought up to date.
            index->m_readOnly = sqlite3_db_readonly(index->m_db, "main") == 1;
            if (problem.isEmpty() && index->m_readOnly && attempt == 0)
                problem = u"the index file is read-only"_s;
        } else {
            problem = QString::fromUtf8(sqlite3_errstr(rc));
        }
        QString error;
        // A damaged or foreign file fails in one of these steps: its header or schema is read here.
        // Space of merged index segments goes back to the file system after a large run; the
        // index holds public texts only, so freed pages need not be overwritten.
        if (problem.isEmpty()) { // set on a new file only: it writes
            Statement pages(index->m_db, "PRAGMA page_count");
            if (!pages.ok() || pages.step() != SQLITE_ROW)
                problem = pages.error();
            else if (pages.integer(0) == 0 && !index->exec("PRAGMA auto_vacuum=INCREMENTAL", &error))
                problem = error;
        }
        if (problem.isEmpty() && !index->m_readOnly && !index->exec("PRAGMA journal_mode=WAL", &error))
            problem = error;
        if (problem.isEmpty() && !index->exec("PRAGMA secure_delete=OFF", &error))
            problem = error;
        for (const char* sql : kSchema)
            if (problem.isEmpty() && !index->m_readOnly && !index->exec(sql, &error))
                problem = error;
        // A sound index is only read here: another program may be writing it (WAL lets it).
        bool known = false;
        if (problem.isEmpty()) {
            Statement version(index->m_db, "SELECT value FROM meta WHERE key='schema'");
            if (!version.ok())
                problem = version.error();
            else if (version.step() == SQLITE_ROW)
                known = version.integer(0) == kSchemaVersion;
            if (problem.isEmpty() && version.rc() == SQLITE_ROW && !known)
                problem = u"the index was made by another version of the program"_s;
            else if (problem.isEmpty() && version.rc() != SQLITE_ROW && version.rc() != SQLITE_DONE)
                problem = version.error();
        }
        if (problem.isEmpty() && !known &&
            !index->exec(
                ("INSERT OR REPLACE INTO meta VALUES('schema','" + std::to_string(kSchemaVersion) + "')")
                    .c_str(),
                &error))
            problem = error;
        if (problem.isEmpty()) {
            // Read the FTS structure once: a damaged table shows here, not halfway through a run.
            Statement probe(index->m_db,
                            "SELECT count(*) FROM document_fts WHERE document_fts MATCH 'velora'");
            if (!probe.ok() || probe.step() != SQLITE_ROW)
                problem = probe.error();
        }
        const int code = index->m_db ? sqlite3_errcode(index->m_db) : SQLITE_OK;
        const bool busy = !problem.isEmpty() && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
        if (problem.isEmpty()) {
            index->m_rebuilt = asItIs ? QString() : firstProblem; // the file kept is no new one
            r.value = std::move(index);
            return r;
        }
        if (busy) {
            r.failure =
                Failure{ErrFileAccess, indexPath, 0, u"the index is in use by another program: "_s + problem};
            return r;
        }
        if (attempt == 0) {
            firstProblem = problem;
            removeIndexFiles(indexPath); // a cache: made anew
        } else {
            r.failure = Failure{ErrFileAccess, indexPath, 0, u"no index can be kept here: "_s + problem};
        }
    }
    return r;
}

QString FullTextIndex::dataRoot() {
    Statement s(m_db, "SELECT value FROM meta WHERE key='root'");
    return s.ok() && s.step() == SQLITE_ROW ? s.text(0) : QString();
}

void makePassages(const QString& dataRoot, std::vector<FullTextHit>& hits,
                  const ExtractorSettings& settings) {
    // Each passage reads its document again: the processors share the hits.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < hits.size();)
            hits[i].passage = makePassage(dataRoot, hits[i], settings);
    };
    const int helpers = std::min<int>(QThread::idealThreadCount(), static_cast<int>(hits.size())) - 1;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int k = 0; k < std::min(helpers, 3); ++k) {
        threads.emplace_back(QThread::create(work));
        threads.back()->start();
    }
    work();
    for (auto& t : threads)
        t->wait();
}

QString makePassage(const QString& dataRoot, const FullTextHit& hit, const ExtractorSettings& settings,
                    const std::atomic<bool>* cancel) {
    const QByteArray planned = hit.plan.toUtf8();
    const std::optional<PassagePlan> plan =
        parsePlan(std::string_view(planned.constData(), size_t(planned.size())));
    if (!plan || plan->column < 0)
        return QString();
    if (plan->column == kTitleColumn)
        return QString::fromStdString(planPassage(hit.title.toStdString(), *plan)).simplified();
    // The positions the index holds are those of the text it read: a document changed since would
    // show other words marked.
    const QString file = dataRoot + hit.path;
    const QFileInfo now(file);
    if (dataRoot.isEmpty() || !now.isFile())
        return u"(belge bulunamadı)"_s;
    if (now.size() != hit.size || now.lastModified().toMSecsSinceEpoch() != hit.mtime)
        return u"(belge dizine alındıktan sonra değişti; dizin güncellenince yeniden arayın)"_s;
    // A passage near a long web page's start needs only that start: the page's bytes per word
    // tell about how far to read, with room to spare; when that start holds too few words, the
    // whole page is read.
    if (hit.format == formatName(DocFormat::Html) && hit.tokens > 0 && plan->until < hit.tokens) {
        const double perWord = double(hit.size) / double(hit.tokens);
        const qint64 start = 2048 + qint64(1.5 * perWord * (plan->until + 64));
        if (start < hit.size) {
            const Result<Extraction> head = extractTextStart(file, start, settings, cancel);
            if (head.ok()) {
                const std::string utf8 = head.value.text.toStdString();
                // The last words before the cut may be cut themselves: two more must follow.
                if (!head.value.partial || holdsWords(utf8, plan->until + 3))
                    return QString::fromStdString(planPassage(utf8, *plan)).simplified();
            }
        }
    }
    const Result<Extraction> text = extractText(file, settings, cancel);
    if (!text.ok())
        return u"(belgenin metni okunamadı: %1)"_s.arg(text.failure->description);
    return QString::fromStdString(planPassage(text.value.text.toStdString(), *plan)).simplified();
}

int FullTextIndex::documentCount() {
    Statement s(m_db, "SELECT count(*) FROM documents WHERE status=''");
    return s.ok() && s.step() == SQLITE_ROW ? static_cast<int>(s.integer(0)) : 0;
}

qint64 FullTextIndex::textBytes() {
    Statement s(m_db, "SELECT sum(bytes) FROM documents WHERE status=''");
    return s.ok() && s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

std::vector<std::pair<QString, QString>> FullTextIndex::failedDocuments() {
    std::vector<std::pair<QString, QString>> out;
    Statement s(m_db, "SELECT path, status FROM documents WHERE status<>'' ORDER BY path");
    while (s.ok() && s.step() == SQLITE_ROW)
        out.emplace_back(s.text(0), s.text(1));
    return out;
}

Result<IndexStats> FullTextIndex::update(const QString& dataRoot,
                                         const std::vector<CatalogueEntry>& catalogue,
                                         const ExtractorSettings& settings, const Progress& progress,
                                         const std::atomic<bool>* cancel) {
    bool damaged = false;
    Result<IndexStats> r = updateOnce(dataRoot, catalogue, settings, progress, cancel, damaged);
    if (!damaged)
        return r;
    // A document's word list could not be read, so FTS5 cannot be told what to take out: the
    // index is emptied and every document read again.
    if (!exec("BEGIN IMMEDIATE"))
        return r;
    if (!exec("INSERT INTO document_fts(document_fts) VALUES('delete-all')") ||
        !exec("DELETE FROM documents") || !exec("DELETE FROM words") || !exec("COMMIT")) {
        exec("ROLLBACK");
        return r;
    }
    damaged = false;
    return updateOnce(dataRoot, catalogue, settings, progress, cancel, damaged);
}

Result<IndexStats> FullTextIndex::updateOnce(const QString& dataRoot,
                                             const std::vector<CatalogueEntry>& catalogue,
                                             const ExtractorSettings& settings, const Progress& progress,
                                             const std::atomic<bool>* cancel, bool& damagedWords) {
    Result<IndexStats> r;
    IndexStats& stats = r.value;
    stats.documents = static_cast<int>(catalogue.size());
    m_lengthsStale = true; // the rank reads them again
    const QString root = dataRoot.endsWith(u'/') ? dataRoot : dataRoot + u'/';
    auto fail = [&](const QString& what) {
        m_spellings->on = false;
        m_spellings->met.clear();
        m_spellings->seen.clear(); // what was kept of them may be rolled back
        r.failure =
            Failure{ErrFileAccess, m_path, 0, what + u": "_s + QString::fromUtf8(sqlite3_errmsg(m_db))};
        exec("ROLLBACK");
        return r;
    };

    struct Known {
        qint64 id, size, mtime;
        QString title, number, date, status;
        int area;
        bool retry;
    };
    QHash<QString, Known> known;
    {
        Statement s(m_db,
                    "SELECT id, path, size, mtime, title, area, number, date, status, retry FROM documents");
        if (!s.ok())
            return fail(u"the index cannot be read"_s);
        while (s.step() == SQLITE_ROW)
            known.insert(s.text(1),
                         Known{s.integer(0), s.integer(2), s.integer(3), s.text(4), s.text(6), s.text(7),
                               s.text(8), static_cast<int>(s.integer(5)), s.integer(9) != 0});
        if (s.rc() != SQLITE_DONE)
            return fail(u"the index cannot be read"_s);
    }

    Statement oldWords(m_db, "SELECT title, words, tokens FROM documents WHERE id=?1");
    Statement ftsDelete(
        m_db, "INSERT INTO document_fts(document_fts, rowid, title, body) VALUES('delete', ?1, ?2, ?3)");
    Statement ftsInsert(m_db, "INSERT INTO document_fts(rowid, title, body) VALUES(?1, ?2, ?3)");
    Statement upsert(
        m_db,
        "INSERT INTO documents(path, size, mtime, title, area, number, date, format, status, retry, words,"
        " tokens, bytes) VALUES(?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,NULL,0,0) ON CONFLICT(path) DO UPDATE SET"
        " size=?2, mtime=?3, title=?4, area=?5, number=?6, date=?7, format=?8, status=?9, retry=?10,"
        " words=NULL, tokens=0, bytes=0 RETURNING id");
    Statement keepWords(m_db, "UPDATE documents SET words=?2, tokens=?3, bytes=?4 WHERE id=?1");
    Statement newWord(m_db, "INSERT INTO words(id, word) VALUES(?1, ?2)");
    Statement meta(m_db, "UPDATE documents SET title=?2, area=?3, number=?4, date=?5 WHERE id=?1");
    Statement remove(m_db, "DELETE FROM documents WHERE id=?1");
    Statement keepSpelling(m_db, "INSERT OR IGNORE INTO spellings(loose, word) VALUES(?1, ?2)");
    if (!oldWords.ok() || !ftsDelete.ok() || !ftsInsert.ok() || !upsert.ok() || !keepWords.ok() ||
        !newWord.ok() || !meta.ok() || !remove.ok() || !keepSpelling.ok())
        return fail(u"the index cannot be written"_s);

    // The word list, read once a run needs it (its numbers are the rows' ids, from 1 on).
    WordList words;
    bool wordsRead = false;
    auto readWords = [&]() -> bool {
        if (wordsRead)
            return true;
        Statement all(m_db, "SELECT id, word FROM words ORDER BY id");
        while (all.ok() && all.step() == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all.handle(), 1));
            const std::string_view w(text ? text : "", size_t(sqlite3_column_bytes(all.handle(), 1)));
            bool added = false;
            // Numbered with a gap or twice: not a list this program wrote.
            if (!words.fits(w) || words.numberOf(w, added) != all.integer(0) || !added) {
                damagedWords = true;
                return false;
            }
        }
        wordsRead = all.ok() && all.rc() == SQLITE_DONE;
        return wordsRead;
    };

    // Puts a document's text into the FTS table, keeps the numbers of its words (to take it out
    // again) and the spellings of its new words.
    auto index = [&](qint64 id, const QString& title, const QString& body) -> bool {
        if (!readWords())
            return false;
        const QByteArray utf8 = body.toUtf8();
        qint64 tokens = 0;
        bool ok = true;
        std::vector<qint64> ids;
        tokenize(
            std::string_view(utf8.constData(), size_t(utf8.size())),
            [&](const Token& t) {
                ++tokens;
                bool added = false;
                ok = ok && words.fits(t.text);
                if (!ok)
                    return false;
                ids.push_back(words.numberOf(t.text, added));
                if (added) {
                    newWord.reset();
                    newWord.bind(1, ids.back()).bind(2, t.text);
                    ok = newWord.step() == SQLITE_DONE;
                }
                return ok;
            },
            TokenForms::Folded);
        if (!ok)
            return false;
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        keepWords.reset();
        keepWords.bind(1, id)
            .bindBlob(2, packWords(std::move(ids)))
            .bind(3, tokens)
            .bind(4, qint64(utf8.size()));
        if (keepWords.step() != SQLITE_DONE)
            return false;
        ftsInsert.reset();
        ftsInsert.bind(1, id).bind(2, title).bind(3, body);
        m_spellings->on = true;
        ok = ftsInsert.step() == SQLITE_DONE;
        m_spellings->on = false;
        for (const auto& [loose, word] : m_spellings->met) {
            keepSpelling.reset();
            keepSpelling.bind(1, loose).bind(2, word);
            ok = ok && keepSpelling.step() == SQLITE_DONE;
        }
        m_spellings->met.clear();
        return ok;
    };

    // Takes a document out of the FTS table. FTS5 needs each word the document holds (its
    // positions do not matter) and how many words each column had: the body's distinct words are
    // handed over as they are, the last repeated up to the body's length; the title as it was.
    auto unindex = [&](qint64 id) -> bool {
        oldWords.reset();
        oldWords.bind(1, id);
        if (oldWords.step() != SQLITE_ROW)
            return oldWords.rc() == SQLITE_DONE;
        const QByteArray packed = oldWords.blob(1);
        if (packed.isNull())
            return true; // a failed document was never in the FTS table
        const std::optional<std::vector<qint64>> ids = unpackWords(packed);
        damagedWords = damagedWords || !ids;
        if (!ids || !readWords())
            return false;
        std::string list, title;
        for (const qint64 n : *ids) {
            if (n < 1 || n > qint64(words.size())) {
                damagedWords = true;
                return false;
            }
            if (!list.empty())
                list += ' ';
            list += words.word(n);
        }
        for (qint64 k = qint64(ids->size()); k < oldWords.integer(2) && !ids->empty(); ++k)
            (list += ' ') += words.word(ids->back());
        const QByteArray oldTitle = oldWords.text(0).toUtf8();
        tokenize(
            std::string_view(oldTitle.constData(), size_t(oldTitle.size())),
            [&](const Token& t) {
                if (!title.empty())
                    title += ' ';
                title += t.text;
                return true;
            },
            TokenForms::Folded);
        ftsDelete.reset();
        ftsDelete.bind(1, id).bind(2, title).bind(3, list);
        m_spellings->verbatim = true;
        const bool ok = ftsDelete.step() == SQLITE_DONE;
        m_spellings->verbatim = false;
        return ok;
    };

    if (m_readOnly) {
        stats.readOnly = true;
        r.failure = Failure{ErrFileAccess, m_path, 0,
                            u"the index cannot be written: the file or its folder is read-only"_s};
        return r;
    }
    if (!exec("BEGIN IMMEDIATE")) {
        stats.inUse = sqlite3_errcode(m_db) == SQLITE_BUSY;
        return fail(u"the index is in use by another program"_s);
    }
    m_settings = settings;
    {
        // Passages are made from the documents, read from here.
        Statement keepRoot(m_db, "INSERT OR REPLACE INTO meta VALUES('root', ?1)");
        keepRoot.bind(1, root);
        if (!keepRoot.ok() || keepRoot.step() != SQLITE_DONE)
            return fail(u"the index cannot be written"_s);
    }
    QElapsedTimer sinceCommit;
    sinceCommit.start();
    auto commitNow = [&]() -> bool {
        if (!exec("COMMIT") || !exec("BEGIN IMMEDIATE"))
            return false;
        sinceCommit.restart();
        return true;
    };

    QSet<QString> present;
    int done = 0;
    const int total = stats.documents;
    for (const CatalogueEntry& e : catalogue) {
        if (progress)
            progress(done, total);
        if (cancel && cancel->load()) {
            stats.cancelled = true;
            break;
        }
        ++done;
        if (!e.refused.isEmpty()) {
            stats.failures.emplace_back(e.path, e.refused);
            continue;
        }
        present.insert(e.path);
        const QString file = root + e.path;
        const QFileInfo before(file);
        if (!before.isFile()) {
            stats.failures.emplace_back(e.path, u"file not found"_s);
            continue;
        }
        const qint64 size = before.size(), mtime = before.lastModified().toMSecsSinceEpoch();
        const auto it = known.constFind(e.path);
        const bool unchanged = it != known.cend() && it->size == size && it->mtime == mtime && !it->retry;
        // A new title for a text the index has: the text is read again (the index keeps none).
        const bool retitled = unchanged && it->status.isEmpty() && it->title != e.title;
        if (unchanged && !retitled) {
            if (!it->status.isEmpty()) {
                stats.failures.emplace_back(e.path, it->status);
            } else if (it->area != e.area || it->number != e.number || it->date != e.date) {
                meta.reset();
                meta.bind(1, it->id).bind(2, e.title).bind(3, e.area).bind(4, e.number).bind(5, e.date);
                if (meta.step() != SQLITE_DONE)
                    return fail(u"the index cannot be written"_s);
            }
            continue;
        }

        ++stats.read;
        Result<Extraction> text = extractText(file, settings, cancel);
        if (cancel && cancel->load()) {
            stats.cancelled = true;
            break;
        }
        const QFileInfo after(file);
        QString status;
        bool retry = false;
        if (!text.ok()) {
            status = text.failure->description;
            retry = text.failure->number == ErrNoApplication;
        } else if (!after.exists()) {
            status = u"the file vanished while it was read"_s;
        } else if (after.size() != size || after.lastModified().toMSecsSinceEpoch() != mtime) {
            status = u"the file changed while it was read; it is read again next time"_s;
            retry = true;
        }
        if (it != known.cend() && !unindex(it->id))
            return fail(u"the index cannot be written"_s);
        upsert.reset();
        upsert.bind(1, e.path)
            .bind(2, size)
            .bind(3, mtime)
            .bind(4, e.title)
            .bind(5, e.area)
            .bind(6, e.number);
        upsert.bind(7, e.date).bind(8, formatName(text.value.format)).bind(9, status).bind(10, retry ? 1 : 0);
        if (upsert.step() != SQLITE_ROW)
            return fail(u"the index cannot be written"_s);
        const qint64 id = upsert.integer(0);
        upsert.step(); // finish the statement
        if (status.isEmpty()) {
            if (!index(id, e.title, text.value.text))
                return fail(u"the index cannot be written"_s);
        } else {
            stats.failures.emplace_back(e.path, status);
        }
        if (sinceCommit.elapsed() > 1000 && !commitNow())
            return fail(u"the index cannot be written"_s);
    }

    if (!stats.cancelled) {
        for (auto it = known.cbegin(); it != known.cend(); ++it) {
            if (present.contains(it.key()))
                continue;
            if (!unindex(it->id))
                return fail(u"the index cannot be written"_s);
            remove.reset();
            remove.bind(1, it->id);
            if (remove.step() != SQLITE_DONE)
                return fail(u"the index cannot be written"_s);
            ++stats.removed;
        }
    }
    if (!exec("COMMIT"))
        return fail(u"the index cannot be written"_s);
    // Pages freed by FTS5's merges go back to the file system, and the log is emptied: the disk
    // holds the index, not its history. Both are best effort (a reader may hold the log).
    if (stats.read > 0 || stats.removed > 0) {
        exec("PRAGMA incremental_vacuum");
        exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    if (progress)
        progress(done, total);
    stats.failed = static_cast<int>(stats.failures.size());
    return r;
}

Result<std::vector<FullTextHit>> FullTextIndex::search(const FullTextQuery& query) {
    Result<std::vector<FullTextHit>> r;
    Statement exactSpellings(m_db, "SELECT word FROM spellings WHERE loose=?1");
    Statement prefixSpellings(m_db, "SELECT DISTINCT substr(word, 1, ?2) FROM spellings"
                                    " WHERE loose>=?1 AND loose<?1||char(1114111)");
    QString lookupError;
    const auto spellings = [&](const std::string& loose, bool prefix) {
        Statement& s = prefix ? prefixSpellings : exactSpellings;
        s.reset();
        s.bind(1, loose);
        if (prefix) // its length in characters, as substr() counts
            s.bind(2, qint64(std::count_if(loose.begin(), loose.end(),
                                           [](char c) { return (c & 0xC0) != 0x80; })));
        std::vector<std::string> words;
        while (s.ok() && s.step() == SQLITE_ROW)
            words.push_back(s.text(0).toStdString());
        if (!s.ok() || s.rc() != SQLITE_DONE)
            lookupError = s.error();
        return words;
    };
    // The lengths are read again when this or another connection has changed the index since.
    {
        Statement version(m_db, "PRAGMA data_version");
        const qint64 now = version.ok() && version.step() == SQLITE_ROW ? version.integer(0) : -1;
        if (now < 0 || now != m_lengthsVersion || m_lengthsStale) {
            m_lengthsStale = !readDocumentLengths(m_db, "document_fts_docsize", *m_rank);
            m_lengthsVersion = now;
        }
    }
    // How many documents hold a word (a prefix: a word that starts so), from the word's list: a
    // loose spelling no document holds is left out of the query, and each phrase is weighed by the
    // sum of its words' weights (else FTS5 runs each phrase once more over the whole table).
    Statement count(m_db, "SELECT count(*) FROM document_fts WHERE document_fts MATCH ?1");
    QHash<QString, double> holding;
    bool counted = count.ok();
    const auto holdingOf = [&](const MatchPhrase& phrase, size_t i) {
        const bool prefix = phrase.prefix && i + 1 == phrase.tokens.size();
        const QString word =
            u'"' + QString::fromStdString(phrase.tokens[i]) + u'"' + (prefix ? u"*"_s : QString());
        auto it = holding.find(word);
        if (it == holding.end()) {
            count.reset();
            count.bind(1, word);
            const bool ok = count.step() == SQLITE_ROW;
            counted = counted && ok;
            it = holding.insert(word, ok ? double(count.integer(0)) : 1.0);
        }
        return *it;
    };
    const auto held = [&](const MatchPhrase& phrase) {
        for (size_t i = 0; i < phrase.tokens.size(); ++i)
            if (holdingOf(phrase, i) == 0)
                return false;
        return true;
    };
    const MatchExpression m = buildMatchExpression(query.text, query.loose, spellings, held);
    if (!lookupError.isEmpty()) { // a spelling missed would be a hit missed
        r.failure = Failure{ErrFileAccess, m_path, 0, lookupError};
        return r;
    }
    if (m.match.isEmpty()) {
        r.failure = Failure{ErrTypeMismatch, QString(), 0, m.problem};
        return r;
    }
    m_rank->idf.clear();
    if (!m_lengthsStale) {
        const double documents = double(m_rank->lengths.size());
        for (const MatchPhrase& phrase : m.phrases) {
            double idf = 0;
            for (size_t i = 0; i < phrase.tokens.size(); ++i)
                idf += inverseDocumentFrequency(documents, holdingOf(phrase, i));
            m_rank->idf.push_back(idf);
        }
        if (!counted)
            m_rank->idf.clear(); // FTS5 counts them
    }
    // FTS5 hands the rows over best first ("ORDER BY rank" with the BM25 weights), so passages
    // are made for the rows returned only, not for every document that matches.
    const char* sql =
        "SELECT d.path, d.title, d.area, d.number, d.date, d.format, -rank,"
        " velora_plan(document_fts), d.size, d.mtime, d.tokens"
        " FROM document_fts JOIN documents d ON d.id = document_fts.rowid"
        " WHERE document_fts MATCH ?1 AND rank MATCH 'velora_rank(10.0, 1.0)' AND (?2 = 0 OR d.area = ?2)"
        " ORDER BY rank LIMIT ?3";
    Statement s(m_db, sql);
    if (!s.ok()) {
        r.failure = Failure{ErrFileAccess, m_path, 0, s.error()};
        return r;
    }
    s.bind(1, m.match).bind(2, query.area).bind(3, std::max(query.top, 1));
    while (s.step() == SQLITE_ROW) {
        FullTextHit h;
        h.path = s.text(0);
        h.title = s.text(1);
        h.area = static_cast<int>(s.integer(2));
        h.number = s.text(3);
        h.date = s.text(4);
        h.format = s.text(5);
        h.score = s.real(6);
        h.plan = s.text(7);
        h.size = s.integer(8);
        h.mtime = s.integer(9);
        h.tokens = s.integer(10);
        r.value.push_back(std::move(h));
    }
    if (s.rc() != SQLITE_DONE)
        r.failure = Failure{ErrFileAccess, m_path, 0, s.error()};
    m_rank->idf.clear(); // they belong to this query only
    if (query.passages && r.ok())
        makePassages(dataRoot(), r.value, m_settings);
    return r;
}

} // namespace velora::fulltext

#include "tariff/word_search.h"

#include "core/codepage.h"
#include "core/folded_search.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "tariff/chapter_scan.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <mutex>

namespace velora::tariff {

using namespace Qt::Literals::StringLiterals;

QStringList wordByWordTerms(const QString& foldedPhrase) {
    QStringList terms = splitPhrase(foldedPhrase);
    return terms.size() > 1 ? terms : QStringList();
}

QString wordByWordQuestion(const QString& phrase) {
    return u"\""_s + phrase +
           u"\"\r\nPozisyon metinlerinde bu tanıma rastlanılamamıştır.\r\n"_s
           u"Kelimeleri tek tek arattırmak ister misiniz?"_s;
}

QString resultCountText(int count) {
    return u"Toplam "_s + QString::number(count) + u" sonuç bulundu"_s;
}

void WordGrouping::beginChapter() {
    m_textLevel = 0;
    m_leafLevel = 0;
    m_heading.clear();
}

WordGrouping::Step WordGrouping::test(int level, int digits, bool match) {
    Step s;
    if (!match)
        return s;
    s.show = true;
    switch (digits) {
    case 0:
        m_state = 1;
        m_textLevel = level;
        break;
    case 4:
        m_state = 2;
        break;
    case 6:
        m_state = 3;
        m_leafLevel = 0;
        break;
    default:
        ++m_separators;
        s.separatorAfter = true;
        break;
    }
    return s;
}

namespace {

// The running chain of a chapter while it is scanned: entries by increasing depth, decoded only
// when a listed row needs them.
class LazyChain {
public:
    LazyChain(int chapter, const QString& title) {
        m_entries.resize(1);
        m_entries[0].depth = 0;
        m_entries[0].node =
            std::make_shared<const ChainNode>(ChainNode{chapterEntry(chapter, title), 0, nullptr});
        m_size = 1;
    }
    // Puts the row at depth level + 1 (cutting deeper entries); the row's buffers are swapped in.
    void push(int level, detail::RawRow& row) {
        const int depth = level + 1;
        while (m_entries[m_size - 1].depth >= depth)
            --m_size;
        if (m_size == m_entries.size())
            m_entries.emplace_back();
        Entry& e = m_entries[m_size++];
        e.depth = depth;
        e.raw.swap(row);
        e.node.reset();
    }
    const detail::RawRow& top() const { return m_entries[m_size - 1].raw; }
    std::shared_ptr<const ChainNode> topNode() {
        size_t first = m_size - 1;
        while (!m_entries[first].node)
            --first; // entry 0 always has its node
        for (size_t i = first + 1; i < m_size; ++i) {
            Entry& e = m_entries[i];
            e.node = std::make_shared<const ChainNode>(
                ChainNode{detail::decodeColumns(e.raw), e.depth, m_entries[i - 1].node});
        }
        return m_entries[m_size - 1].node;
    }

private:
    struct Entry {
        int depth = 0;
        detail::RawRow raw;
        std::shared_ptr<const ChainNode> node;
    };
    std::vector<Entry> m_entries;
    size_t m_size = 0;
};

inline bool isJoinTail(char c) { // what a join trims or takes out at the end of a description
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '-';
}

// A term found in a description joined from several records, and not in the file's bytes, runs
// over a place where two records' descriptions meet: a start of it (one character or more, not
// all of it) ends a description, before what a join trims or takes out there (blanks, line
// breaks, dashes), and the rest goes on in the next description that is not empty (or begins
// with all of that description). Over a join's blank the term holds a blank there; over a "-" the
// join took out, its start stands right before that "-". The descriptions of a file read through
// are handed over in order; `mayRun` says whether a term may so run over a join somewhere. A term
// beginning with a blank always may.
class JoinWatch {
public:
    explicit JoinWatch(const std::vector<FoldedNeedle>& needles)
        : m_needles(needles), m_rests(needles.size()) {
        for (const FoldedNeedle& n : needles)
            m_mayRun = m_mayRun || (!n.isImpossible() && !n.isEmpty() && n.bytes().front() == ' ');
    }
    bool mayRun() const { return m_mayRun; }

    void see(std::string_view description) {
        if (m_mayRun || detail::trimBlanks(description).empty())
            return;
        for (size_t i = 0; i < m_needles.size() && !m_mayRun; ++i) {
            const FoldedNeedle& needle = m_needles[i];
            if (needle.isImpossible())
                continue;
            for (const size_t rest : m_rests[i])
                m_mayRun = m_mayRun || goesOn(detail::trimBlanks(description), needle, rest);
            m_rests[i].clear();
            startsEnding(description, needle, m_rests[i]);
        }
    }

private:
    // Where the rest of the term begins for every start of it that ends the description.
    static void startsEnding(std::string_view description, const FoldedNeedle& needle,
                             std::vector<size_t>& rests) {
        const auto* c = reinterpret_cast<const unsigned char*>(description.data());
        const auto* term = reinterpret_cast<const unsigned char*>(needle.bytes().data());
        const auto& fold = needle.table();
        const size_t k = needle.bytes().size();
        const size_t r = description.size();
        size_t q = r;
        while (q > 0 && isJoinTail(static_cast<char>(c[q - 1])))
            --q;
        const bool blankInside = k > 1 && std::find(term + 1, term + k, ' ') != term + k;
        for (size_t e = q; e <= r; ++e) {
            const bool dash = e < r && c[e] == '-';
            if (!dash && !blankInside)
                continue; // neither a "-" to take out nor a blank for a join to put in
            for (size_t j = 1; j < k && j <= e; ++j) {
                if ((!dash && term[j] != ' ') || fold[c[e - 1]] != term[j - 1])
                    continue;
                size_t i = 0;
                while (i < j && fold[c[e - j + i]] == term[i])
                    ++i;
                if (i == j) {
                    if (dash)
                        rests.push_back(j);
                    if (term[j] == ' ')
                        rests.push_back(j + 1);
                }
            }
        }
    }
    // The (trimmed) description begins with the rest of the term, or the rest begins with it.
    static bool goesOn(std::string_view description, const FoldedNeedle& needle, size_t rest) {
        const auto* c = reinterpret_cast<const unsigned char*>(description.data());
        const auto* term = reinterpret_cast<const unsigned char*>(needle.bytes().data());
        const auto& fold = needle.table();
        const size_t n = std::min(description.size(), needle.bytes().size() - rest);
        for (size_t i = 0; i < n; ++i)
            if (fold[c[i]] != term[rest + i])
                return false;
        return true;
    }

    const std::vector<FoldedNeedle>& m_needles;
    std::vector<std::vector<size_t>> m_rests; // per term: where its rest begins, after the last description
    bool m_mayRun = false;
};

struct Needles {
    std::vector<FoldedNeedle> list;
    bool anyIn(std::string_view bytes) const {
        for (const FoldedNeedle& n : list)
            if (!n.isImpossible() && containsFolded(bytes, n))
                return true;
        return false;
    }
};

// Scans one chapter file; appends what it lists. False with `failure` set on a read error.
bool scanChapter(RecordReader& reader, Layout layout, int chapter, const QString& title,
                 const Needles& needles, WordGrouping& grouping, std::vector<ListItem>& items,
                 const std::atomic<bool>* cancel, bool& cancelled) {
    detail::ChapterScanner scanner(reader, layout);
    if (!scanner.readHeader(nullptr))
        return false;
    grouping.beginChapter();
    LazyChain chain(chapter, title);
    detail::RawRow raw;
    std::array<char, 4> keyBuffer{};
    int sinceCheck = 0;
    for (;;) {
        if (cancel && ++sinceCheck >= 256) {
            sinceCheck = 0;
            if (cancel->load(std::memory_order_relaxed)) {
                cancelled = true;
                return true;
            }
        }
        const detail::ChapterScanner::Status status = scanner.next(raw);
        if (status == detail::ChapterScanner::Status::End)
            return true;
        if (status == detail::ChapterScanner::Status::Error)
            return false;
        const int level = detail::rawLevel(raw.cols()[DescriptionColumn]);
        const int digits = detail::rawDigits(raw.cols()[PositionColumn]);
        const std::string_view key = detail::rawHeadingKey(raw.cols()[PositionColumn], keyBuffer);
        const WordGrouping::Step step =
            grouping.step(level, digits, key, [&] { return needles.anyIn(raw.cols()[DescriptionColumn]); });
        if (step.separatorBefore)
            items.push_back({true, {}});
        chain.push(level, raw);
        if (step.show) {
            TariffRow row;
            row.chain = chain.topNode();
            row.columns = row.chain->columns;
            row.level = level;
            row.digits = digits;
            row.headingKey = QString::fromLatin1(key);
            row.chapter = chapter;
            items.push_back({false, std::move(row)});
        }
        if (step.separatorAfter)
            items.push_back({true, {}});
    }
}

// The descriptions the row builder joined from several records, where a term can appear without
// appearing in the file's bytes (it can span a join, or a hyphen the join removed). Every other
// description is one field's bytes, trimmed, so a term it holds is in the file's bytes too.
// Worked out by the row builder itself, only for files where a term may run over a join, and
// kept per file version for the searches after it.
struct ChapterFacts {
    std::string joined; // descriptions of rows built from several records, one per line
};

ChapterFacts workOutFacts(const RecordReader& source, Layout layout) {
    ChapterFacts facts;
    RecordReader reader(source.data(), source.fileName());
    detail::ChapterScanner scanner(reader, layout);
    if (!scanner.readHeader(nullptr))
        return facts;
    detail::RawRow raw;
    // Up to a fault: the rows after it are never listed.
    while (scanner.next(raw) == detail::ChapterScanner::Status::Row) {
        if (raw.records > 1) {
            facts.joined.append(raw.cols()[DescriptionColumn]);
            facts.joined.push_back('\n');
        }
    }
    return facts;
}

class ChapterFactsCache {
public:
    std::shared_ptr<const ChapterFacts> facts(const RecordReader& reader, Layout layout) {
        const QFileInfo info(reader.fileName());
        const Key key{reader.fileName(), layout, reader.data().size(),
                      info.lastModified().toMSecsSinceEpoch(), qHash(QByteArrayView(reader.data()))};
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (const Entry& e : m_entries)
                if (e.key == key)
                    return e.facts;
        }
        auto made = std::make_shared<const ChapterFacts>(workOutFacts(reader, layout));
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::erase_if(m_entries,
                      [&](const Entry& e) { return e.key.path == key.path && e.key.layout == key.layout; });
        m_entries.push_back({key, made});
        return made;
    }

private:
    struct Key {
        QString path;
        Layout layout;
        qsizetype size;
        qint64 modified;
        size_t hash;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        Key key;
        std::shared_ptr<const ChapterFacts> facts;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_entries;

public:
    void clear() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
    }
};

ChapterFactsCache& factsCache() {
    static ChapterFactsCache cache;
    return cache;
}

std::atomic<bool> g_chapterSkipping{true};
bool chapterSkipping() {
    return g_chapterSkipping.load(std::memory_order_relaxed);
}

} // namespace

void detail::forgetChapterFacts() {
    factsCache().clear();
}

void detail::setChapterSkipping(bool enabled) {
    g_chapterSkipping.store(enabled, std::memory_order_relaxed);
}

WordSearchOutcome wordSearchPass(const QString& dataRoot, const Period& period, const QStringList& terms,
                                 const std::function<void(const ChapterProgress&)>& progress,
                                 const std::atomic<bool>* cancel, const WordSearchOptions& options) {
    WordSearchOutcome out;
    const Result<std::vector<IndexRecord>> index = readIndex(dataRoot, period);
    out.indexFailure = index.failure;
    Needles needles;
    for (const QString& term : terms)
        needles.list.emplace_back(term, options.folding);
    const Layout layout = lookupLayout(period.year);
    WordGrouping grouping;
    // A chapter is searched once however often the index names it: a repeated index line would
    // otherwise list (and read) the same chapter again for every repeat.
    QSet<int> searched;
    std::vector<const IndexRecord*> chapters;
    for (const IndexRecord& r : index.value)
        if (!r.key.startsWith(u'B') && !searched.contains(r.number())) {
            searched.insert(r.number());
            chapters.push_back(&r);
        }
    const int total = static_cast<int>(chapters.size());
    int done = 0;
    PathResolver resolver(dataRoot);
    for (const IndexRecord* recordPointer : chapters) {
        const IndexRecord& record = *recordPointer;
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            out.cancelled = true;
            break;
        }
        const int chapter = record.number();
        if (progress)
            progress({chapter, record.title, done, total});
        ++done;
        Result<RecordReader> opened = RecordReader::openStored(resolver, chapterPath(period, chapter));
        if (!opened.ok()) {
            // A missing chapter adds nothing; one that is there and cannot be read is said, or its
            // rows would be missing from the list without a word.
            if (opened.failure->number != ErrFileNotFound)
                out.chapterFailures.push_back({chapter, *opened.failure});
            continue;
        }
        RecordReader& reader = opened.value;
        const std::string_view bytes(reader.data().constData(), static_cast<size_t>(reader.data().size()));
        bool ok = true;
        bool scan = !chapterSkipping() || grouping.state() != 0 || needles.anyIn(bytes);
        if (!scan) {
            // No term in the bytes and no group open from the chapter before: nothing is listed
            // unless a term runs over a join. The file is read through without building rows (a
            // fault in it is reported as a scan would), noting whether a description ends so
            // that one could; only then are the joined descriptions looked at.
            JoinWatch joins(needles.list);
            detail::ChapterScanner scanner(reader, layout);
            ok = scanner.readHeader(nullptr) &&
                 scanner.skipToEnd([&](std::string_view description) { joins.see(description); });
            if (joins.mayRun()) {
                const std::shared_ptr<const ChapterFacts> facts = factsCache().facts(reader, layout);
                if (needles.anyIn(facts->joined)) {
                    reader = RecordReader(reader.data(), reader.fileName()); // the same bytes from the start
                    scan = true;
                }
            }
        }
        if (scan)
            ok = scanChapter(reader, layout, chapter, record.title, needles, grouping, out.items, cancel,
                             out.cancelled);
        if (!ok)
            out.chapterFailures.push_back({chapter, reader.failure()});
        if (out.cancelled)
            break;
    }
    if (!out.items.empty() && out.items.back().separator) {
        out.items.pop_back();
        grouping.removeSeparator();
    }
    out.separators = grouping.separators();
    return out;
}

} // namespace velora::tariff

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
#include <mutex>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
        std::swap(e.raw, row);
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

inline bool isFieldEnd(char c) {
    return c == '"' || c == ',' || c == '\r' || c == '\n';
}
inline bool isJoinTail(char c) { // what a join trims or takes out at the end of a description
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '-';
}

// The field end at `end` (or the end of the file) closes a run of blanks, line breaks and dashes:
// true when a "-" of that run, which a join may take out, comes right after the start of the
// term (one character or more, not all of it).
bool termStartBeforeDash(std::string_view bytes, size_t end, const FoldedNeedle& needle) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* term = reinterpret_cast<const unsigned char*>(needle.bytes().data());
    const auto& fold = needle.table();
    const size_t k = needle.bytes().size();
    size_t from = end;
    while (from > 0 && isJoinTail(static_cast<char>(b[from - 1])))
        --from;
    for (size_t dash = from; dash < end; ++dash) {
        if (b[dash] != '-')
            continue;
        for (size_t j = 1; j < k && j <= dash; ++j) {
            if (fold[b[dash - 1]] != term[j - 1])
                continue;
            size_t i = 0;
            while (i < j && fold[b[dash - j + i]] == term[i])
                ++i;
            if (i == j)
                return true;
        }
    }
    return false;
}

// A term without a blank can be in a description joined from several records, and not in the
// file's bytes, only by running over the place a join took a "-" out: its start then stands
// right before a "-" that only blanks, line breaks and dashes follow up to a field end. The field
// ends are found sixteen bytes at a time (a field end right after a dash or a blank); only those
// few are looked at closely.
bool mayRunOverAHyphenJoin(std::string_view bytes, const FoldedNeedle& needle) {
    const size_t n = bytes.size();
    if (needle.bytes().size() < 2 || n == 0)
        return false;
    const char* b = bytes.data();
    size_t t = 1;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"'), comma = _mm_set1_epi8(','), cr = _mm_set1_epi8('\r'),
                  lf = _mm_set1_epi8('\n'), dash = _mm_set1_epi8('-'), blank = _mm_set1_epi8(' '),
                  tab = _mm_set1_epi8('\t');
    for (; t + 16 <= n; t += 16) {
        const __m128i cur = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + t));
        const __m128i prev = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + t - 1));
        const __m128i ends =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(cur, quote), _mm_cmpeq_epi8(cur, comma)),
                         _mm_or_si128(_mm_cmpeq_epi8(cur, cr), _mm_cmpeq_epi8(cur, lf)));
        const __m128i tails = _mm_or_si128(
            _mm_cmpeq_epi8(prev, dash), _mm_or_si128(_mm_cmpeq_epi8(prev, blank), _mm_cmpeq_epi8(prev, tab)));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(ends, tails)));
        while (mask) {
            if (termStartBeforeDash(bytes, t + static_cast<size_t>(__builtin_ctz(mask)), needle))
                return true;
            mask &= mask - 1;
        }
    }
#endif
    for (; t < n; ++t) {
        const char prev = b[t - 1];
        if (isFieldEnd(b[t]) && (prev == '-' || prev == ' ' || prev == '\t') &&
            termStartBeforeDash(bytes, t, needle))
            return true;
    }
    return termStartBeforeDash(bytes, n, needle);
}

struct Needles {
    std::vector<FoldedNeedle> list;
    bool anyBlank = false; // a term holds a blank
    bool anyIn(std::string_view bytes) const {
        for (const FoldedNeedle& n : list)
            if (!n.isImpossible() && containsFolded(bytes, n))
                return true;
        return false;
    }
    // A term can be in a description the reader joined from several records, and not in the
    // file's bytes, only by running over a join: over the blank a join puts in (the term holds a
    // blank), or over a "-" a join took out. Otherwise the file's bytes alone answer.
    bool mayRunOverAJoin(std::string_view bytes) const {
        if (anyBlank)
            return true;
        for (const FoldedNeedle& n : list)
            if (!n.isImpossible() && mayRunOverAHyphenJoin(bytes, n))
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
        const int level = detail::rawLevel(raw.cols[DescriptionColumn]);
        const int digits = detail::rawDigits(raw.cols[PositionColumn]);
        const std::string_view key = detail::rawHeadingKey(raw.cols[PositionColumn], keyBuffer);
        const WordGrouping::Step step =
            grouping.step(level, digits, key, [&] { return needles.anyIn(raw.cols[DescriptionColumn]); });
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

// What a search needs to know about a chapter file besides its bytes: whether it reads without
// a fault (and the fault), and the descriptions the row builder joined from several records,
// where a term can appear without appearing in the file's bytes (it can span a join, or a
// hyphen the join removed). Every other description is one field's bytes, trimmed, so a term it
// holds is in the file's bytes too. Worked out once per file version by the row builder itself
// and kept, so a search reads only the bytes of files that hold none of its terms.
struct ChapterFacts {
    std::optional<Failure> failure; // the reader's fault, when the file has one
    std::string joined;             // descriptions of rows built from several records, one per line
};

ChapterFacts workOutFacts(const RecordReader& source, Layout layout) {
    ChapterFacts facts;
    RecordReader reader(source.data(), source.fileName());
    detail::ChapterScanner scanner(reader, layout);
    if (!scanner.readHeader(nullptr)) {
        facts.failure = reader.failure();
        return facts;
    }
    detail::RawRow raw;
    for (;;) {
        const detail::ChapterScanner::Status status = scanner.next(raw);
        if (status == detail::ChapterScanner::Status::End)
            break;
        if (status == detail::ChapterScanner::Status::Error) {
            facts.failure = reader.failure();
            break;
        }
        if (raw.records > 1) {
            facts.joined.append(raw.cols[DescriptionColumn]);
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
    for (const QString& term : terms) {
        needles.list.emplace_back(term, options.folding);
        needles.anyBlank = needles.anyBlank || (!needles.list.back().isImpossible() && term.contains(u' '));
    }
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
        Result<RecordReader> opened = RecordReader::open(resolvePath(dataRoot, chapterPath(period, chapter)));
        if (!opened.ok())
            continue; // a missing chapter adds nothing
        RecordReader& reader = opened.value;
        const std::string_view bytes(reader.data().constData(), static_cast<size_t>(reader.data().size()));
        bool ok = true;
        std::shared_ptr<const ChapterFacts> facts;
        if (chapterSkipping() && grouping.state() == 0 && !needles.anyIn(bytes) &&
            (!needles.mayRunOverAJoin(bytes) ||
             !needles.anyIn((facts = factsCache().facts(reader, layout))->joined))) {
            // Nothing here can be listed: no term, and no group open from the chapter before. The
            // file is still read through, so a fault in it is reported as a full scan would.
            if (facts) {
                if (facts->failure)
                    out.chapterFailures.push_back({chapter, *facts->failure});
            } else {
                detail::ChapterScanner scanner(reader, layout);
                ok = scanner.readHeader(nullptr) && scanner.skipToEnd();
            }
        } else {
            ok = scanChapter(reader, layout, chapter, record.title, needles, grouping, out.items, cancel,
                             out.cancelled);
        }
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

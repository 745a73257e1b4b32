#include "tariff/word_search.h"

#include "core/codepage.h"
#include "core/folded_search.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "tariff/chapter_scan.h"

#include <QFileInfo>
#include <QHash>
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

inline bool isBlankByte(char c) {
    return c == ' ' || c == '\t';
}

// The trimmed content of a quoted field starting at `p` (at the opening quote); `p` moves past
// the closing quote. False when the field is not quoted or never closes.
bool quotedField(std::string_view b, size_t& p, std::string_view& content) {
    if (p >= b.size() || b[p] != '"')
        return false;
    const size_t close = b.find('"', p + 1);
    if (close == std::string_view::npos)
        return false;
    content = detail::trimBlanks(b.substr(p + 1, close - p - 1));
    p = close + 1;
    return true;
}

void skipBlanks(std::string_view b, size_t& p) {
    while (p < b.size() && isBlankByte(b[p]))
        ++p;
}

// The record that fills the line [from, to): every field quoted, separated by commas, nothing
// else on the line. False when the line is not such a record.
bool plainLineRecord(std::string_view b, size_t from, size_t to, int fieldCount,
                     std::string_view& description, bool& allEmpty) {
    size_t p = from;
    allEmpty = true;
    for (int i = 0; i < fieldCount; ++i) {
        skipBlanks(b, p);
        std::string_view field;
        if (!quotedField(b, p, field) || p > to)
            return false;
        if (i == 1)
            description = field;
        allEmpty = allEmpty && field.empty();
        skipBlanks(b, p);
        if (i + 1 < fieldCount) {
            if (p >= to || b[p] != ',')
                return false;
            ++p;
        }
    }
    while (p < to && (b[p] == '\r' || b[p] == '\n'))
        ++p;
    return p == to;
}

// What a search needs to know about a chapter file besides its bytes: whether it reads without
// a fault (and the fault), and the descriptions joined from several records, where a term can
// appear without appearing in the file's bytes (it can span the join). Worked out once per file
// version and kept, so a search reads only the bytes of files that hold none of its terms.
struct ChapterFacts {
    std::optional<Failure> failure; // the reader's fault, when the file has one
    bool plain = true;              // one record per line, fields quoted: `joined` is complete
    std::string joined;             // joined descriptions, one per line
};

// Descriptions of the rows that continue over several records (false: not plain records).
bool collectJoined(std::string_view b, Layout layout, std::string& joined) {
    // The header: two quoted values, each ending its line.
    size_t line = 0;
    for (int i = 0; i < 2; ++i) {
        size_t p = line;
        skipBlanks(b, p);
        std::string_view value;
        if (!quotedField(b, p, value))
            return false;
        skipBlanks(b, p);
        if (p < b.size() && b[p] == '\r')
            ++p;
        if (p < b.size() && b[p] != '\n')
            return false;
        line = p + 1;
    }
    const int fields = fieldCount(layout);
    std::string merged;      // description of the current row as joined so far
    bool haveMerged = false; // merged holds the current row's description
    bool isJoined = false;   // the current row continues over several records
    size_t rowLine = line;   // where the current row's first record is
    auto rowEnds = [&] {
        if (isJoined) {
            joined.append(merged);
            joined.push_back('\n');
        }
    };
    while (line < b.size()) {
        const size_t nl = b.find('\n', line);
        const size_t end = nl == std::string_view::npos ? b.size() : nl + 1;
        size_t p = line;
        skipBlanks(b, p);
        bool emptyNumber = false;
        if (p < b.size() && b[p] == ',') {
            emptyNumber = true;
        } else if (p < b.size() && b[p] == '"') {
            std::string_view number;
            if (!quotedField(b, p, number))
                return false; // a quote that never closes
            emptyNumber = number.empty();
        }
        if (!emptyNumber) { // a numbered row begins
            rowEnds();
            rowLine = line;
            haveMerged = isJoined = false;
        } else {
            std::string_view description;
            bool allEmpty = false;
            if (!plainLineRecord(b, line, end, fields, description, allEmpty))
                return false;
            if (allEmpty || (!description.empty() && description[0] == '-')) { // a new row
                rowEnds();
                rowLine = line;
                merged.assign(description);
                haveMerged = true;
                isJoined = false;
            } else if (!description.empty()) { // continues the row
                if (!haveMerged) {
                    std::string_view first;
                    bool firstEmpty = false;
                    if (!plainLineRecord(b, rowLine, line, fields, first, firstEmpty))
                        return false;
                    merged.assign(first);
                    haveMerged = true;
                }
                if (merged.size() > 10 && merged.back() == '-') {
                    merged.pop_back();
                    merged.append(description);
                } else {
                    if (!merged.empty())
                        merged.push_back(' ');
                    merged.append(description);
                }
                isJoined = true;
            }
        }
        line = end;
    }
    rowEnds();
    return true;
}

// Reads a chapter file only far enough to find a read error.
bool checkChapter(RecordReader& reader, Layout layout) {
    if (!reader.skipFields(2))
        return false;
    const int count = fieldCount(layout);
    while (!reader.atEnd())
        if (!reader.skipFields(count))
            return false;
    return true;
}

ChapterFacts workOutFacts(const RecordReader& source, Layout layout) {
    ChapterFacts facts;
    RecordReader reader(source.data(), source.fileName());
    if (!checkChapter(reader, layout))
        facts.failure = reader.failure();
    const std::string_view bytes(source.data().constData(), static_cast<size_t>(source.data().size()));
    facts.plain = collectJoined(bytes, layout, facts.joined);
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

} // namespace

void detail::forgetChapterFacts() {
    factsCache().clear();
}

WordSearchOutcome wordSearchPass(const QString& dataRoot, const Period& period, const QStringList& terms,
                                 const std::function<void(const ChapterProgress&)>& progress,
                                 const std::atomic<bool>* cancel) {
    WordSearchOutcome out;
    const Result<std::vector<IndexRecord>> index = readIndex(dataRoot, period);
    out.indexFailure = index.failure;
    Needles needles;
    for (const QString& term : terms)
        needles.list.emplace_back(term);
    const Layout layout = lookupLayout(period.year);
    WordGrouping grouping;
    int total = 0;
    for (const IndexRecord& r : index.value)
        total += r.isSection() ? 0 : 1;
    int done = 0;
    for (const IndexRecord& record : index.value) {
        if (record.key.startsWith(u'B'))
            continue;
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
        if (grouping.state() == 0 && !needles.anyIn(bytes) &&
            (facts = factsCache().facts(reader, layout))->plain && !needles.anyIn(facts->joined)) {
            // Nothing here can be listed: no term, and no group open from the chapter before.
            if (facts->failure)
                out.chapterFailures.push_back({chapter, *facts->failure});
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

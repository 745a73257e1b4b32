#include "tariff/word_search.h"

#include "core/codepage.h"
#include "core/folded_search.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "tariff/chapter_scan.h"

namespace velora::tariff {

using namespace Qt::Literals::StringLiterals;

bool isBlankPhrase(QStringView phrase) {
    for (QChar c : phrase)
        if (c != u' ')
            return false;
    return true;
}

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

// False only when no row of the file can match: none of the terms occurs in its bytes and no
// record continues a description (a term could span the join of two records).
bool mayList(std::string_view bytes, const Needles& needles) {
    if (needles.anyIn(bytes))
        return true;
    return true; // TODO
}

// Reads a chapter file that holds none of the terms only far enough to find a read error.
bool checkChapter(RecordReader& reader, Layout layout) {
    if (!reader.skipFields(2))
        return false;
    const int count = fieldCount(layout);
    while (!reader.atEnd())
        if (!reader.skipFields(count))
            return false;
    return true;
}

} // namespace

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
        if (grouping.state() == 0 && !mayList(bytes, needles)) {
            // Nothing here can be listed: no term, and no group open from the chapter before.
            ok = checkChapter(reader, layout);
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

// The suggestion index kept on disk between runs: one file per data tree and period in the user's
// cache, stamped with the files it was built from.
//
// Layout (native byte order, a marker says which): a header (magic, format version, the file's
// size, a checksum of everything, and a table of sections by offset and size), then the
// sections, each starting on eight bytes: the sources and the stamps (QDataStream), the strings
// (UTF-16, each once), the records of positions, wordings, rulings, goods names, notes and
// heading texts (offsets into the strings), and per collection its terms (sorted) and postings.
// A loaded index maps the file and reads its strings and postings in place: no string is copied.
// The file is refused whole when its size, checksum or any offset does not hold, so a damaged or
// foreign file is rebuilt, never trusted.
#include "suggest/suggest_index.h"

#include "btb/btb_records.h"
#include "core/text_rules.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <limits>
#include <malloc.h>
#include <sys/mman.h>

namespace velora::suggest {

namespace {

using namespace Qt::Literals::StringLiterals;

// The file must begin with these eight bytes; load refuses any other start as not an index of this
// version.
constexpr char kMagic[8] = {'V', 'E', 'L', 'G', 'T', 'I', 'P', '1'};
// Raised whenever the layout or the analysis changes: an older file is then rebuilt.
constexpr quint32 kFormat = 7;
// This word is written in native order. A file written on a machine of the other byte order reads
// it back differently, so that file is refused rather than misread.
constexpr quint32 kByteOrder = 0x01020304;

// The section numbers index both the header's table and the writer's buffers. The per-collection
// sections follow Terms in blocks of four, so SectionCount comes to 22.
enum Section : int {
    Meta,
    Strings,
    Positions,
    Chains,
    Wordings,
    Rulings,
    GoodsNames,
    Notes,
    HeadingTexts,
    DigitOrder,
    Terms,                         // four sections: positions, rulings, goods, notes
    PostingLists = Terms + 4,      // four sections, the same order
    LooseTerms = PostingLists + 4, // four sections, the same order
    SectionCount = LooseTerms + 4,
};

struct SectionEntry {
    quint64 offset, bytes;
};

// The header is 384 bytes: 32 for the fixed fields plus 22 table entries of 16 bytes. Because that
// is a multiple of eight, the first section starts right after it.
struct Header {
    char magic[8];
    quint32 format, byteOrder;
    quint64 size, checksum;
    SectionEntry sections[SectionCount];
};

using kept::PositionRecord;
using kept::Ref;
using kept::RulingRecord;
// Records are copied raw into the file and read in place, so their layout is part of the format.
// The unused field is always written as zero.
struct GoodsRecord {
    Ref name, code, digits;
    qint32 length, unused;
};
struct NoteRecord {
    Ref heading, title, text;
    qint32 length, unused;
};
struct HeadingRecord {
    Ref key, text;
};

// A checksum of the whole file, four words at a time (the lanes keep the processor busy).
quint64 checksum(const uchar* data, quint64 size) {
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    quint64 lane[4] = {size, 0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull};
    quint64 i = 0;
    // Each 32-byte block feeds four independent lanes, one eight-byte word each. memcpy reads the
    // words without assuming alignment.
    for (; i + 32 <= size; i += 32)
        for (int l = 0; l < 4; ++l) {
            quint64 w;
            std::memcpy(&w, data + i + 8 * l, 8);
            lane[l] = (lane[l] ^ w) * kMultiplier;
            lane[l] ^= lane[l] >> 29;
        }
    // The lanes are folded with distinct shifts so that equal lanes do not cancel out. The last
    // size % 32 bytes are then mixed in one at a time; for a 100-byte input, three blocks cover 96
    // bytes and four go through the byte loop.
    quint64 h = lane[0] ^ (lane[1] << 1) ^ (lane[2] << 2) ^ (lane[3] << 3);
    for (; i < size; ++i)
        h = (h ^ data[i]) * kMultiplier;
    return h ^ (h >> 31);
}

// The checksum of a file with its own checksum field counted as zero.
quint64 fileChecksum(const uchar* data, quint64 size) {
    // The header is copied out so its checksum field can be zeroed without touching the mapped,
    // read-only file. The checksums of the header and of the rest are combined by XOR.
    Header header;
    std::memcpy(&header, data, sizeof header);
    header.checksum = 0;
    return checksum(reinterpret_cast<const uchar*>(&header), sizeof header) ^
           checksum(data + sizeof header, size - sizeof header);
}

bool writeStamp(QDataStream& out, const FileStamp& s) {
    // The time is stored as milliseconds since the epoch, so later comparisons are exact to the
    // millisecond.
    out << s.path << s.size << s.modified.toMSecsSinceEpoch();
    return out.status() == QDataStream::Ok;
}

bool readStamp(QDataStream& in, FileStamp& s) {
    qint64 ms = 0;
    in >> s.path >> s.size >> ms;
    // A negative size marks a missing file, which gets no time. sameStamps then skips the time, so
    // two stamps of a missing file match whatever milliseconds were stored.
    s.modified = s.size >= 0 ? QDateTime::fromMSecsSinceEpoch(ms) : QDateTime();
    return in.status() == QDataStream::Ok;
}

// Stamps compared as stored: to the millisecond, a missing file as size -1.
bool sameStamps(const std::vector<FileStamp>& a, const std::vector<FileStamp>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].size != b[i].size)
            return false;
        if (a[i].size >= 0 && a[i].modified.toMSecsSinceEpoch() != b[i].modified.toMSecsSinceEpoch())
            return false;
    }
    return true;
}

// Builds the sections of a file.
class StoreWriter {
public:
    // Each distinct string is stored once, and Ref counts UTF-16 units, not bytes. The first
    // string "ab" gets {0, 2}, then "cde" gets {2, 3}, and "ab" again returns {0, 2}.
    Ref text(const QString& s) {
        auto it = m_pooled.constFind(s);
        if (it != m_pooled.constEnd())
            return *it;
        const Ref r{static_cast<quint32>(m_sections[Strings].size() / 2), static_cast<quint32>(s.size())};
        m_sections[Strings].append(reinterpret_cast<const char*>(s.constData()), s.size() * 2);
        m_pooled.insert(s, r);
        return r;
    }
    template <class T> void put(int section, const T& record) {
        m_sections[section].append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    QByteArray& section(int section) { return m_sections[section]; }
    // The whole file; empty when a section would not fit the offsets.
    QByteArray finish() {
        Header header{};
        std::memcpy(header.magic, kMagic, sizeof kMagic);
        header.format = kFormat;
        header.byteOrder = kByteOrder;
        // Sections follow the header in order, each offset rounded up to a multiple of eight. A
        // 10-byte section at 384 ends at 394, and the next one starts at 400.
        quint64 at = sizeof header;
        for (int s = 0; s < SectionCount; ++s) {
            at = (at + 7) & ~quint64(7);
            header.sections[s] = {at, static_cast<quint64>(m_sections[s].size())};
            at += static_cast<quint64>(m_sections[s].size());
        }
        // Ref offsets are 32-bit counts of UTF-16 units, so a strings section beyond that range
        // produces no file at all.
        if (m_sections[Strings].size() / 2 > std::numeric_limits<quint32>::max())
            return {};
        header.size = at;
        QByteArray file(static_cast<qsizetype>(at), '\0');
        for (int s = 0; s < SectionCount; ++s)
            if (!m_sections[s].isEmpty())
                std::memcpy(file.data() + header.sections[s].offset, m_sections[s].constData(),
                            static_cast<size_t>(m_sections[s].size()));
        // The header first goes in with its checksum still zero, so the checksum covers the final
        // size and section table. It is then written again carrying the checksum.
        std::memcpy(file.data(), &header, sizeof header);
        header.checksum = fileChecksum(reinterpret_cast<const uchar*>(file.constData()), at);
        std::memcpy(file.data(), &header, sizeof header);
        return file;
    }

private:
    QByteArray m_sections[SectionCount];
    QHash<QString, Ref> m_pooled;
};

} // namespace

// The mapped file a loaded index reads from.
struct SuggestIndex::Store {
    QFile file;
    const uchar* data = nullptr;
    quint64 size = 0;
    // The mapping lives exactly as long as the store, and every string read in place is valid only
    // while it does.
    ~Store() {
        if (data)
            ::munmap(const_cast<uchar*>(data), size);
    }
};

QString suggestCacheFolder() {
    // VELORA_CACHE_DIR, when set and not empty, replaces the standard cache location.
    const QString forced = qEnvironmentVariable("VELORA_CACHE_DIR");
    if (!forced.isEmpty())
        return forced;
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Velora/gtip-oner"_s;
}

QString suggestCacheFile(const QString& folder, const Sources& s) {
    // The key joins the cleaned absolute data root, the period and the three source flags written
    // as digits. Each data tree, period and choice of rulings, goods and notes therefore gets its
    // own file.
    const QString key = QDir::cleanPath(QDir(s.dataRoot).absolutePath()) + u'|' + QString::number(s.period) +
                        u'|' + QString::number(int(s.rulings)) + QString::number(int(s.goods)) +
                        QString::number(int(s.notes));
    // The first twenty hex digits of the key's SHA-1 name the file, after the period in plain
    // digits.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return folder + u"/dizin-"_s + QString::number(s.period) + u'-' + QString::fromLatin1(hash) + u".idx"_s;
}

bool SuggestIndex::save(const QString& path) const {
    StoreWriter w;
    {
        // Meta is the only QDataStream section. It is written at a fixed stream version so that
        // load reads it back field by field in this same order.
        QDataStream meta(&w.section(Meta), QIODevice::WriteOnly);
        meta.setVersion(QDataStream::Qt_6_4);
        meta << m_sources.dataRoot << qint32(m_sources.period) << m_sources.rulings << m_sources.goods
             << m_sources.notes << m_cutoff;
        meta << static_cast<quint32>(m_stamps.size());
        for (const FileStamp& s : m_stamps)
            writeStamp(meta, s);
        meta << static_cast<quint32>(m_failures.size());
        for (const Failure& f : m_failures)
            meta << qint32(f.number) << f.file << qint32(f.line) << f.description;
        if (meta.status() != QDataStream::Ok)
            return false;
    }
    for (const QString& wording : m_wordings)
        w.put(Wordings, w.text(wording));
    w.section(Chains).append(reinterpret_cast<const char*>(m_chains.data()),
                             static_cast<qsizetype>(m_chains.size() * sizeof(quint32)));
    for (size_t i = 0; i < m_positions.size(); ++i) {
        const Position p = m_positions[i];
        w.put(Positions, PositionRecord{w.text(p.code), w.text(p.digits), w.text(p.own), p.chainFirst,
                                        p.chainCount, p.ownLength, p.chainLength});
    }
    for (size_t i = 0; i < m_rulings.size(); ++i) {
        const Ruling r = m_rulings[i];
        w.put(Rulings, RulingRecord{w.text(r.reference), w.text(r.date), w.text(r.gtip), w.text(r.digits),
                                    w.text(r.description), r.inForce ? 1u : 0u, r.length});
    }
    for (const Goods& g : m_goods)
        w.put(GoodsNames, GoodsRecord{w.text(g.name), w.text(g.code), w.text(g.digits), g.length, 0});
    for (const Note& n : m_notes)
        w.put(Notes, NoteRecord{w.text(n.heading), w.text(n.title), w.text(n.text), n.length, 0});
    w.section(DigitOrder)
        .append(reinterpret_cast<const char*>(m_byDigits.data()),
                static_cast<qsizetype>(m_byDigits.size() * sizeof(quint32)));
    for (auto it = m_headingTexts.cbegin(); it != m_headingTexts.cend(); ++it)
        w.put(HeadingTexts, HeadingRecord{w.text(it.key()), w.text(it.value())});

    // The four collections keep this order in the Terms, PostingLists and LooseTerms blocks.
    const Collection* collections[] = {&m_positionIndex, &m_rulingIndex, &m_goodsIndex, &m_noteIndex};
    for (int c = 0; c < 4; ++c) {
        // The terms in the order a lookup searches them.
        std::vector<std::pair<QString, std::span<const Posting>>> terms;
        const Collection& collection = *collections[c];
        // A collection loaded from a file holds its terms in place through strings; one built in
        // memory holds a hash of postings. Both become the same sorted list, so an index can be
        // saved whichever way it was made.
        if (collection.strings)
            for (const TermEntry& e : collection.terms)
                terms.emplace_back(QString(reinterpret_cast<const QChar*>(collection.strings + e.at), e.size),
                                   collection.all.subspan(e.first, e.count));
        else
            for (auto it = collection.postings.cbegin(); it != collection.postings.cend(); ++it)
                terms.emplace_back(it.key(), std::span<const Posting>(it->data(), it->size()));
        // Terms are ordered by UTF-16 code units, as QStringView's compare orders them.
        std::sort(terms.begin(), terms.end(),
                  [](const auto& a, const auto& b) { return QStringView(a.first).compare(b.first) < 0; });
        // first is the running start of each term's postings: terms with 3 and 2 postings get
        // first 0 and 3.
        quint32 first = 0;
        std::vector<std::pair<QString, quint32>> loose; // (loose folding, term number)
        for (size_t t = 0; t < terms.size(); ++t) {
            const auto& [term, list] = terms[t];
            const Ref r = w.text(term);
            // A term whose loose folding differs from the term gets an extra entry under the
            // folded key, pointing back to the term's number.
            if (const QString key = looseFold(term); key != term)
                loose.emplace_back(key, static_cast<quint32>(t));
            w.put(Terms + c, TermEntry{r.at, r.size, first, static_cast<quint32>(list.size())});
            w.section(PostingLists + c)
                .append(reinterpret_cast<const char*>(list.data()),
                        static_cast<qsizetype>(list.size_bytes()));
            first += static_cast<quint32>(list.size());
        }
        std::stable_sort(loose.begin(), loose.end(), [](const auto& a, const auto& b) {
            return QStringView(a.first).compare(b.first) < 0;
        });
        for (const auto& [key, term] : loose) {
            const Ref r = w.text(key);
            // In loose entries, first holds the term number and count stays zero.
            w.put(LooseTerms + c, TermEntry{r.at, r.size, term, 0});
        }
    }
    const QByteArray bytes = w.finish();
    if (bytes.isEmpty())
        return false;
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier cache
    // file whole.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

std::optional<SuggestIndex> SuggestIndex::load(const QString& path, const Sources& sources, QString* why) {
    // Every refusal reports its reason through why, when given, and yields no index.
    auto refuse = [&](const QString& reason) -> std::optional<SuggestIndex> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    auto store = std::make_shared<Store>();
    store->file.setFileName(path);
    if (!store->file.open(QIODevice::ReadOnly))
        return refuse(u"no kept index"_s);
    const qint64 fileSize = store->file.size();
    Header header{};
    if (fileSize < static_cast<qint64>(sizeof header))
        return refuse(u"not an index of this version"_s);
    // Mapped with its pages at hand: the checksum reads them all, and one call costs less than a
    // fault per page.
    void* mapped = ::mmap(nullptr, static_cast<size_t>(fileSize), PROT_READ, MAP_PRIVATE | MAP_POPULATE,
                          store->file.handle(), 0);
    if (mapped == MAP_FAILED)
        return refuse(u"no kept index"_s);
    store->data = static_cast<const uchar*>(mapped);
    store->size = static_cast<quint64>(fileSize);
    const uchar* data = store->data;
    std::memcpy(&header, data, sizeof header);
    // Magic, format and byte order are checked before the checksum, so an old or foreign file is
    // reported as such rather than as damaged.
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.format != kFormat ||
        header.byteOrder != kByteOrder)
        return refuse(u"not an index of this version"_s);
    // The stored size must equal the real size, and the checksum is recomputed over the mapped
    // bytes with its own field zeroed.
    if (header.size != store->size || header.checksum != fileChecksum(data, store->size))
        return refuse(u"damaged"_s);
    // Each offset must be aligned, lie after the header and lie inside the file. Since offset ≤
    // size is tested first, comparing bytes with size minus offset cannot wrap, as offset plus
    // bytes could.
    for (const SectionEntry& s : header.sections)
        if (s.offset % 8 != 0 || s.offset < sizeof header || s.offset > store->size ||
            s.bytes > store->size - s.offset)
            return refuse(u"damaged"_s);
    bool whole = true;
    // The null pointer only carries the record type. A section whose length is not a whole number
    // of records clears whole and gives an empty span; the refusal for it comes at the end.
    auto records = [&]<class T>(int section, const T*) -> std::span<const T> {
        const SectionEntry& s = header.sections[section];
        if (s.bytes % sizeof(T) != 0) {
            whole = false;
            return {};
        }
        return {reinterpret_cast<const T*>(data + s.offset), static_cast<size_t>(s.bytes / sizeof(T))};
    };

    SuggestIndex ix;
    ix.m_sources = sources;
    {
        const SectionEntry& s = header.sections[Meta];
        const QByteArray meta = QByteArray::fromRawData(reinterpret_cast<const char*>(data + s.offset),
                                                        static_cast<qsizetype>(s.bytes));
        QDataStream in(meta);
        in.setVersion(QDataStream::Qt_6_4);
        QString root;
        qint32 period = 0;
        bool rulings = false, goods = false, notes = false;
        in >> root >> period >> rulings >> goods >> notes >> ix.m_cutoff;
        // The sources must match exactly, and the stored cutoff must equal the one computed now
        // from the data date and today, so a cache whose cutoff no longer matches is rebuilt.
        if (in.status() != QDataStream::Ok || root != sources.dataRoot || period != sources.period ||
            rulings != sources.rulings || goods != sources.goods || notes != sources.notes ||
            ix.m_cutoff != btb::cutoffFor(sources.dataDate, sources.today))
            return refuse(u"kept for other sources"_s);
        quint32 n = 0;
        in >> n;
        // No stamp takes fewer than 12 bytes in the stream (a string length plus the 64-bit time).
        // A larger count is therefore impossible, and refusing it keeps a damaged count from
        // driving a huge resize.
        if (in.status() != QDataStream::Ok || n > s.bytes / 12)
            return refuse(u"damaged"_s);
        ix.m_stamps.resize(n);
        for (FileStamp& stamp : ix.m_stamps)
            if (!readStamp(in, stamp))
                return refuse(u"damaged"_s);
        // The stored stamps are compared with the source files as they are now.
        if (!sameStamps(ix.m_stamps, sourceStamps(sources)))
            return refuse(u"files changed"_s);
        in >> n;
        // Each failure takes at least 16 bytes (two 32-bit numbers and two string lengths), which
        // bounds its count in the same way.
        if (in.status() != QDataStream::Ok || n > s.bytes / 16)
            return refuse(u"damaged"_s);
        ix.m_failures.resize(n);
        for (Failure& f : ix.m_failures) {
            qint32 number = 0, line = 0;
            in >> number >> f.file >> line >> f.description;
            f.number = number;
            f.line = line;
        }
        if (in.status() != QDataStream::Ok || !in.atEnd())
            return refuse(u"damaged"_s);
    }

    const std::span<const char16_t> strings = records(Strings, static_cast<const char16_t*>(nullptr));
    const auto fits = [&](const Ref& r) { return r.at <= strings.size() && r.size <= strings.size() - r.at; };
    // fromRawData copies nothing: every string taken points into the mapping, which ix keeps
    // through m_store.
    const auto text = [&](const Ref& r) {
        return QString::fromRawData(reinterpret_cast<const QChar*>(strings.data() + r.at), r.size);
    };
    bool bounded = true;
    // An out-of-range Ref gives an empty string and clears bounded, so reading goes on and the
    // refusal comes at the end.
    const auto take = [&](const Ref& r) {
        if (!fits(r)) {
            bounded = false;
            return QString();
        }
        return text(r);
    };
    const auto wordings = records(Wordings, static_cast<const Ref*>(nullptr));
    ix.m_wordings.reserve(wordings.size());
    for (const Ref& r : wordings)
        ix.m_wordings.push_back(take(r));
    const std::span<const quint32> chains = records(Chains, static_cast<const quint32*>(nullptr));
    for (quint32 at : chains)
        bounded = bounded && at < ix.m_wordings.size();
    ix.m_chains.assign(chains.begin(), chains.end());
    // Positions and rulings stay records in the file, read a row at a time; their offsets are
    // checked here once.
    const auto positions = records(Positions, static_cast<const PositionRecord*>(nullptr));
    ix.m_positionLengths.reserve(positions.size());
    ix.m_positionChainLengths.reserve(positions.size());
    for (const PositionRecord& r : positions) {
        // Each position needs at least one chain entry lying wholly inside the chains section. The
        // first bad record stops the scan.
        if (!fits(r.code) || !fits(r.digits) || !fits(r.own) || r.chainFirst > chains.size() ||
            r.chainCount == 0 || r.chainCount > chains.size() - r.chainFirst || r.ownLength < 0 ||
            r.chainLength < 0) {
            bounded = false;
            break;
        }
        ix.m_positionLengths.push_back(r.ownLength);
        ix.m_positionChainLengths.push_back(r.chainLength);
    }
    ix.m_positions.kept = positions;
    ix.m_positions.strings = strings.data();
    const auto order = records(DigitOrder, static_cast<const quint32*>(nullptr));
    // The digit order must have exactly one in-range entry per position.
    if (order.size() != positions.size())
        bounded = false;
    for (quint32 at : order)
        bounded = bounded && at < positions.size();
    ix.m_byDigits.assign(order.begin(), order.end());
    const auto rulings = records(Rulings, static_cast<const RulingRecord*>(nullptr));
    ix.m_rulingLengths.reserve(rulings.size());
    for (const RulingRecord& r : rulings) {
        if (!fits(r.reference) || !fits(r.date) || !fits(r.gtip) || !fits(r.digits) || !fits(r.description) ||
            r.length < 0) {
            bounded = false;
            break;
        }
        ix.m_rulingLengths.push_back(r.length);
    }
    ix.m_rulings.kept = rulings;
    ix.m_rulings.strings = strings.data();
    const auto goods = records(GoodsNames, static_cast<const GoodsRecord*>(nullptr));
    ix.m_goods.resize(goods.size());
    ix.m_goodsLengths.resize(goods.size());
    // Goods and notes become structs whose strings still point into the mapping. Both loops stop
    // at the first bad record.
    for (size_t i = 0; i < goods.size() && bounded; ++i) {
        const GoodsRecord& g = goods[i];
        ix.m_goods[i] = {take(g.name), take(g.code), take(g.digits), g.length};
        ix.m_goodsLengths[i] = g.length;
        bounded = bounded && g.length >= 0;
    }
    const auto notes = records(Notes, static_cast<const NoteRecord*>(nullptr));
    ix.m_notes.resize(notes.size());
    ix.m_noteLengths.resize(notes.size());
    for (size_t i = 0; i < notes.size() && bounded; ++i) {
        const NoteRecord& n = notes[i];
        ix.m_notes[i] = {take(n.heading), take(n.title), take(n.text), n.length};
        ix.m_noteLengths[i] = n.length;
        bounded = bounded && n.length >= 0;
    }
    for (const HeadingRecord& h : records(HeadingTexts, static_cast<const HeadingRecord*>(nullptr)))
        ix.m_headingTexts.insert(take(h.key), take(h.text));

    // Postings are checked against the size of their own collection, in the same order as the
    // sections.
    const size_t sizes[] = {ix.m_positions.size(), ix.m_rulings.size(), ix.m_goods.size(), ix.m_notes.size()};
    Collection* collections[] = {&ix.m_positionIndex, &ix.m_rulingIndex, &ix.m_goodsIndex, &ix.m_noteIndex};
    for (int c = 0; c < 4 && bounded; ++c) {
        Collection& collection = *collections[c];
        collection.strings = strings.data();
        collection.terms = records(Terms + c, static_cast<const TermEntry*>(nullptr));
        collection.all = records(PostingLists + c, static_cast<const Posting*>(nullptr));
        for (const TermEntry& e : collection.terms)
            if (!fits(Ref{e.at, e.size}) || e.first > collection.all.size() ||
                e.count > collection.all.size() - e.first) {
                bounded = false;
                break;
            }
        for (const Posting& p : collection.all)
            if (p.doc >= sizes[c]) {
                bounded = false;
                break;
            }
        collection.looseTerms = records(LooseTerms + c, static_cast<const TermEntry*>(nullptr));
        for (const TermEntry& e : collection.looseTerms)
            if (!fits(Ref{e.at, e.size}) || e.first >= collection.terms.size()) {
                bounded = false;
                break;
            }
    }
    // whole and bounded are tested only here, so a bad section refuses the file as damaged after
    // everything has been scanned.
    if (!whole || !bounded)
        return refuse(u"damaged"_s);
    ix.m_store = std::move(store);
    ix.finish();
    return ix;
}

SuggestIndex SuggestIndex::open(const Sources& sources, const QString& cacheFolder, OpenOutcome* outcome) {
    OpenOutcome o;
    // With no cache folder, nothing is loaded or saved.
    if (!cacheFolder.isEmpty()) {
        o.cacheFile = suggestCacheFile(cacheFolder, sources);
        if (std::optional<SuggestIndex> kept = load(o.cacheFile, sources, &o.rebuiltBecause)) {
            o.fromCache = true;
            if (outcome)
                *outcome = o;
            return std::move(*kept);
        }
    } else {
        o.rebuiltBecause = u"no cache"_s;
    }
    std::optional<SuggestIndex> built = build(sources);
    // A cache that cannot be written costs the next run a rebuild, nothing more. One that was
    // written is used mapped, as every later run uses it: the built copy's tens of megabytes of
    // small strings go back to the system instead of staying with the program all day.
    if (!o.cacheFile.isEmpty() && built->save(o.cacheFile)) {
        QString ignored;
        // If the freshly written file does not load, the built index is kept and returned.
        if (std::optional<SuggestIndex> kept = load(o.cacheFile, sources, &ignored)) {
            // The built copy is dropped before the mapped one takes its place, and malloc_trim(0)
            // asks glibc to hand the freed heap back.
            built.reset();
            malloc_trim(0);
            built = std::move(kept);
        }
    }
    // outcome is filled on every path. fromCache stays false for a rebuilt index even when it was
    // reloaded from the file just written.
    if (outcome)
        *outcome = o;
    return std::move(*built);
}

} // namespace velora::suggest

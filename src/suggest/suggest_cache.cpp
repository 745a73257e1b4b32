// The suggestion index kept on disk between runs: one file per data tree and period in the user's
// cache, stamped with the files it was built from.
//
// Layout (QDataStream, little-endian): magic, format version, the sources it answers for (data
// root, period, rulings and goods on or off, the rulings' cut-off date), the file stamps, the
// faults met while reading, then the collections. Postings are stored as raw blocks. Every count
// is checked against the bytes left and every document number against its collection before it
// is used, so a damaged file is refused, never trusted.
#include "suggest/suggest_index.h"

#include "btb/btb_records.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace velora::suggest {

namespace {

using namespace Qt::Literals::StringLiterals;

constexpr quint32 kMagic = 0x56534758; // "VSGX"
// Raised whenever the layout or the analysis changes: an older file is then rebuilt.
constexpr quint32 kFormat = 3;

QDataStream& operator<<(QDataStream& out, const FileStamp& s) {
    return out << s.path << s.size << s.modified.toMSecsSinceEpoch();
}

bool readStamp(QDataStream& in, FileStamp& s) {
    qint64 ms = 0;
    in >> s.path >> s.size >> ms;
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

// A count read from the file, refused when it could not fit in the bytes left.
bool readCount(QDataStream& in, quint32& count, qint64 minBytesEach) {
    in >> count;
    if (in.status() != QDataStream::Ok)
        return false;
    const qint64 left = in.device()->bytesAvailable();
    return static_cast<qint64>(count) * minBytesEach <= left;
}

template <class T> void writeRaw(QDataStream& out, const std::vector<T>& v) {
    out << static_cast<quint32>(v.size());
    out.writeRawData(reinterpret_cast<const char*>(v.data()), static_cast<int>(v.size() * sizeof(T)));
}

template <class T> bool readRaw(QDataStream& in, std::vector<T>& v) {
    quint32 n = 0;
    if (!readCount(in, n, sizeof(T)))
        return false;
    v.resize(n);
    const int bytes = static_cast<int>(n * sizeof(T));
    return in.readRawData(reinterpret_cast<char*>(v.data()), bytes) == bytes;
}

} // namespace

QString suggestCacheFolder() {
    const QString forced = qEnvironmentVariable("VELORA_CACHE_DIR");
    if (!forced.isEmpty())
        return forced;
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/Velora/gtip-oner"_s;
}

QString suggestCacheFile(const QString& folder, const Sources& s) {
    const QString key = QDir::cleanPath(QDir(s.dataRoot).absolutePath()) + u'|' + QString::number(s.period) +
                        u'|' + QString::number(int(s.rulings)) + QString::number(int(s.goods)) +
                        QString::number(int(s.notes));
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    return folder + u"/dizin-"_s + QString::number(s.period) + u'-' + QString::fromLatin1(hash) + u".idx"_s;
}

bool SuggestIndex::save(const QString& path) const {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out.setByteOrder(QDataStream::LittleEndian);
    out << kMagic << kFormat << m_sources.dataRoot << qint32(m_sources.period) << m_sources.rulings
        << m_sources.goods << m_sources.notes << m_cutoff;
    out << static_cast<quint32>(m_stamps.size());
    for (const FileStamp& s : m_stamps)
        out << s;
    out << static_cast<quint32>(m_failures.size());
    for (const Failure& f : m_failures)
        out << qint32(f.number) << f.file << qint32(f.line) << f.description;

    // Chain wordings are shared by many positions: written once, named by number.
    QHash<QString, quint32> wordingAt;
    QStringList wordings;
    for (const Position& p : m_positions)
        for (const QString& w : p.chain)
            if (!wordingAt.contains(w)) {
                wordingAt.insert(w, static_cast<quint32>(wordings.size()));
                wordings << w;
            }
    out << wordings;
    out << static_cast<quint32>(m_positions.size());
    for (const Position& p : m_positions) {
        out << p.code << p.digits << qint32(p.ownLength) << qint32(p.chainLength)
            << static_cast<quint32>(p.chain.size());
        for (const QString& w : p.chain)
            out << wordingAt.value(w);
    }
    out << static_cast<quint32>(m_rulings.size());
    for (const Ruling& r : m_rulings)
        out << r.reference << r.date << r.gtip << r.digits << r.description << r.inForce << qint32(r.length);
    out << static_cast<quint32>(m_goods.size());
    for (const Goods& g : m_goods)
        out << g.name << g.code << g.digits << qint32(g.length);
    out << static_cast<quint32>(m_notes.size());
    for (const Note& n : m_notes)
        out << n.heading << n.title << n.text << qint32(n.length);
    for (const Collection* c : {&m_positionIndex, &m_rulingIndex, &m_goodsIndex, &m_noteIndex}) {
        out << static_cast<quint32>(c->postings.size());
        for (auto it = c->postings.cbegin(); it != c->postings.cend(); ++it) {
            out << it.key();
            writeRaw(out, it.value());
        }
    }
    out << m_headingTexts;
    return out.status() == QDataStream::Ok && file.commit();
}

std::optional<SuggestIndex> SuggestIndex::load(const QString& path, const Sources& sources, QString* why) {
    auto refuse = [&](const QString& reason) -> std::optional<SuggestIndex> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(u"no kept index"_s);
    // Read whole, then parsed from memory: a field-by-field read through the file costs more
    // than the fields themselves.
    const QByteArray bytes = file.readAll();
    file.close();
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 magic = 0, format = 0;
    in >> magic >> format;
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat)
        return refuse(u"not an index of this version"_s);

    SuggestIndex ix;
    ix.m_sources = sources;
    QString root;
    qint32 period = 0;
    bool rulings = false, goods = false, notes = false;
    in >> root >> period >> rulings >> goods >> notes >> ix.m_cutoff;
    if (in.status() != QDataStream::Ok || root != sources.dataRoot || period != sources.period ||
        rulings != sources.rulings || goods != sources.goods || notes != sources.notes ||
        ix.m_cutoff != btb::cutoffFor(sources.dataDate, sources.today))
        return refuse(u"kept for other sources"_s);
    quint32 n = 0;
    if (!readCount(in, n, 12))
        return refuse(u"damaged"_s);
    ix.m_stamps.resize(n);
    for (FileStamp& s : ix.m_stamps)
        if (!readStamp(in, s))
            return refuse(u"damaged"_s);
    if (!sameStamps(ix.m_stamps, sourceStamps(sources)))
        return refuse(u"files changed"_s);

    if (!readCount(in, n, 16))
        return refuse(u"damaged"_s);
    ix.m_failures.resize(n);
    for (Failure& f : ix.m_failures) {
        qint32 number = 0, line = 0;
        in >> number >> f.file >> line >> f.description;
        f.number = number;
        f.line = line;
    }
    QStringList wordings;
    in >> wordings;
    if (!readCount(in, n, 20))
        return refuse(u"damaged"_s);
    ix.m_positions.resize(n);
    ix.m_positionLengths.resize(n);
    ix.m_positionChainLengths.resize(n);
    for (quint32 i = 0; i < n; ++i) {
        Position& p = ix.m_positions[i];
        quint32 depth = 0;
        qint32 own = 0, chain = 0;
        in >> p.code >> p.digits >> own >> chain;
        if (!readCount(in, depth, 4) || own < 0 || chain < 0)
            return refuse(u"damaged"_s);
        p.ownLength = ix.m_positionLengths[i] = own;
        p.chainLength = ix.m_positionChainLengths[i] = chain;
        p.chain.reserve(depth);
        for (quint32 d = 0; d < depth; ++d) {
            quint32 at = 0;
            in >> at;
            if (at >= static_cast<quint32>(wordings.size()))
                return refuse(u"damaged"_s);
            p.chain << wordings[at];
        }
        p.own = p.chain.value(p.chain.size() - 1);
    }
    if (!readCount(in, n, 25))
        return refuse(u"damaged"_s);
    ix.m_rulings.resize(n);
    ix.m_rulingLengths.resize(n);
    for (quint32 i = 0; i < n; ++i) {
        Ruling& r = ix.m_rulings[i];
        qint32 length = 0;
        in >> r.reference >> r.date >> r.gtip >> r.digits >> r.description >> r.inForce >> length;
        if (length < 0)
            return refuse(u"damaged"_s);
        r.length = ix.m_rulingLengths[i] = length;
    }
    if (!readCount(in, n, 16))
        return refuse(u"damaged"_s);
    ix.m_goods.resize(n);
    ix.m_goodsLengths.resize(n);
    for (quint32 i = 0; i < n; ++i) {
        Goods& g = ix.m_goods[i];
        qint32 length = 0;
        in >> g.name >> g.code >> g.digits >> length;
        if (length < 0)
            return refuse(u"damaged"_s);
        g.length = ix.m_goodsLengths[i] = length;
    }
    if (!readCount(in, n, 16))
        return refuse(u"damaged"_s);
    ix.m_notes.resize(n);
    ix.m_noteLengths.resize(n);
    for (quint32 i = 0; i < n; ++i) {
        Note& note = ix.m_notes[i];
        qint32 length = 0;
        in >> note.heading >> note.title >> note.text >> length;
        if (length < 0)
            return refuse(u"damaged"_s);
        note.length = ix.m_noteLengths[i] = length;
    }
    const size_t sizes[] = {ix.m_positions.size(), ix.m_rulings.size(), ix.m_goods.size(), ix.m_notes.size()};
    Collection* collections[] = {&ix.m_positionIndex, &ix.m_rulingIndex, &ix.m_goodsIndex, &ix.m_noteIndex};
    for (int c = 0; c < 4; ++c) {
        if (!readCount(in, n, 8))
            return refuse(u"damaged"_s);
        collections[c]->postings.reserve(n);
        for (quint32 t = 0; t < n; ++t) {
            QString term;
            std::vector<Posting> list;
            in >> term;
            if (!readRaw(in, list))
                return refuse(u"damaged"_s);
            for (const Posting& p : list)
                if (p.doc >= sizes[c])
                    return refuse(u"damaged"_s);
            collections[c]->postings.insert(term, std::move(list));
        }
    }
    in >> ix.m_headingTexts;
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return refuse(u"damaged"_s);
    ix.finish();
    return ix;
}

SuggestIndex SuggestIndex::open(const Sources& sources, const QString& cacheFolder, OpenOutcome* outcome) {
    OpenOutcome o;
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
    SuggestIndex built = build(sources);
    // A cache that cannot be written costs the next run a rebuild, nothing more.
    if (!o.cacheFile.isEmpty())
        built.save(o.cacheFile);
    if (outcome)
        *outcome = o;
    return built;
}

} // namespace velora::suggest

/*
 * Opens zip containers from memory or from a file through libzip, and reads their entries whole
 * within count and size limits; it also provides an XML reader that refuses document type
 * declarations, undeclared entities and deep nesting. Impl owns the libzip handle and, for a
 * buffer source, the bytes that libzip reads from; ZipArchive holds the Impl. Both factories build
 * an Impl and pass it to openSource, which opens the source, checks the entry count and only then
 * wraps the Impl in an archive. readSoFar accumulates over the archive's reads, so the total limit
 * holds for all reads together.
 */
#include "core/zip_archive.h"

#include <QFile>
#include <zip.h>

using namespace Qt::Literals::StringLiterals;

namespace velora {

struct ZipArchive::Impl {
    // The buffer source reads these bytes in place without taking ownership, so they must live as
    // long as the zip handle.
    QByteArray bytes; // kept alive for a buffer source
    zip_t* zip = nullptr;
    QString name;
    ZipLimits limits;
    qint64 readSoFar = 0;
    ~Impl() {
        // zip_discard closes the handle without writing anything back; an Impl that never opened
        // has nothing to close.
        if (zip)
            zip_discard(zip);
    }
};

namespace {

template <class T> Result<T> failed(const QString& file, const QString& description) {
    Result<T> r;
    // Every failure built here is ErrFileAccess with no line number.
    r.failure = Failure{ErrFileAccess, file, 0, description};
    return r;
}

QString zipErrorText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

} // namespace

ZipArchive::ZipArchive(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
ZipArchive::~ZipArchive() = default;

bool looksLikeZip(const QByteArray& head) {
    // The local file header signature, or the end-of-central-directory signature that an empty
    // archive starts with.
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

static Result<std::unique_ptr<ZipArchive>>
openSource(std::unique_ptr<ZipArchive::Impl>& impl, zip_source_t* source, zip_error_t& error,
           std::unique_ptr<ZipArchive> (*make)(std::unique_ptr<ZipArchive::Impl>)) {
    // A null source means that creating it failed, and `error` says why.
    if (!source)
        return failed<std::unique_ptr<ZipArchive>>(impl->name,
                                                   u"not a zip container: "_s + zipErrorText(&error));
    impl->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!impl->zip) {
        // A source that failed to open still belongs to the caller; once the open succeeds, the
        // zip handle owns it.
        zip_source_free(source);
        return failed<std::unique_ptr<ZipArchive>>(impl->name,
                                                   u"not a zip container: "_s + zipErrorText(&error));
    }
    const zip_int64_t entries = zip_get_num_entries(impl->zip, 0);
    // When there are too many entries, the caller's Impl still holds the open handle, and its
    // destructor discards it.
    if (entries < 0 || entries > impl->limits.maxEntries)
        return failed<std::unique_ptr<ZipArchive>>(
            impl->name, u"the zip container has %1 entries, more than the %2 allowed"_s.arg(entries).arg(
                            impl->limits.maxEntries));
    Result<std::unique_ptr<ZipArchive>> r;
    // `make` takes the Impl, which leaves the caller's pointer empty.
    r.value = make(std::move(impl));
    return r;
}

Result<std::unique_ptr<ZipArchive>> ZipArchive::fromBytes(QByteArray bytes, const QString& name,
                                                          ZipLimits limits) {
    // An empty buffer is refused before libzip is called.
    if (bytes.isEmpty()) {
        Result<std::unique_ptr<ZipArchive>> r;
        r.failure = Failure{ErrFileAccess, name, 0, u"not a zip container: the file is empty"_s};
        return r;
    }
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->name = name;
    impl->limits = limits;
    zip_error_t error;
    zip_error_init(&error);
    // Moving the Impl later moves only its pointer, so constData() stays valid for the source.
    zip_source_t* source = zip_source_buffer_create(impl->bytes.constData(),
                                                    static_cast<zip_uint64_t>(impl->bytes.size()), 0, &error);
    auto r = openSource(impl, source, error, [](std::unique_ptr<Impl> i) {
        return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(i)));
    });
    zip_error_fini(&error);
    return r;
}

Result<std::unique_ptr<ZipArchive>> ZipArchive::fromFile(const QString& path, ZipLimits limits) {
    auto impl = std::make_unique<Impl>();
    impl->name = path;
    impl->limits = limits;
    // The existence check makes a missing file ErrFileNotFound rather than the generic access
    // failure.
    if (!QFile::exists(path)) {
        Result<std::unique_ptr<ZipArchive>> r;
        r.failure = Failure{ErrFileNotFound, path, 0, u"file not found"_s};
        return r;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The path is encoded for the local file system; a length of -1 reads to the end of the file.
    zip_source_t* source = zip_source_file_create(QFile::encodeName(path).constData(), 0, -1, &error);
    auto r = openSource(impl, source, error, [](std::unique_ptr<Impl> i) {
        return std::unique_ptr<ZipArchive>(new ZipArchive(std::move(i)));
    });
    zip_error_fini(&error);
    return r;
}

QStringList ZipArchive::entryNames() const {
    QStringList names;
    const zip_int64_t n = zip_get_num_entries(m_impl->zip, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* name = zip_get_name(m_impl->zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    return names;
}

bool ZipArchive::contains(const QString& entry) const {
    // Flags of 0 make the match exact, so letter case matters.
    return zip_name_locate(m_impl->zip, entry.toUtf8().constData(), 0) >= 0;
}

Result<QByteArray> ZipArchive::read(const QString& entry) {
    const QString where = m_impl->name + u" ("_s + entry + u')';
    const zip_int64_t index = zip_name_locate(m_impl->zip, entry.toUtf8().constData(), 0);
    if (index < 0) {
        Result<QByteArray> r;
        r.failure = Failure{ErrFileNotFound, where, 0, u"no such entry in the zip container"_s};
        return r;
    }
    // The most this read may produce: the per-entry limit or what is left of the total, whichever
    // is smaller. With a 10 MB per-entry limit, a 50 MB total and 45 MB already read, the room is
    // 5 MB.
    const qint64 room =
        std::min(m_impl->limits.maxEntryBytes, m_impl->limits.maxTotalBytes - m_impl->readSoFar);
    zip_stat_t st;
    zip_stat_init(&st);
    // The declared size is checked only when the stat succeeds and gives a size; in every case,
    // the loop below counts the real bytes.
    if (zip_stat_index(m_impl->zip, static_cast<zip_uint64_t>(index), 0, &st) == 0 &&
        (st.valid & ZIP_STAT_SIZE) && st.size > static_cast<zip_uint64_t>(std::max<qint64>(room, 0)))
        return failed<QByteArray>(
            where, u"the entry unpacks to %1 bytes, more than the %2 allowed"_s.arg(st.size).arg(
                       std::max<qint64>(room, 0)));
    zip_file_t* file = zip_fopen_index(m_impl->zip, static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return failed<QByteArray>(where, zipErrorText(zip_get_error(m_impl->zip)));
    Result<QByteArray> r;
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk.data(), static_cast<zip_uint64_t>(chunk.size()));
        if (got < 0) {
            r.failure = Failure{ErrFileAccess, where, 0, zipErrorText(zip_file_get_error(file))};
            break;
        }
        if (got == 0)
            break;
        // The declared size may lie: the bound holds for what actually comes out.
        if (r.value.size() + got > room) {
            r.failure = Failure{
                ErrFileAccess, where, 0,
                u"the entry unpacks to more than the %1 bytes allowed"_s.arg(std::max<qint64>(room, 0))};
            break;
        }
        r.value.append(chunk.constData(), static_cast<qsizetype>(got));
    }
    zip_fclose(file);
    // Bytes read before a failure still count toward the total, and the partial value is then
    // cleared.
    m_impl->readSoFar += r.value.size();
    if (r.failure)
        r.value.clear();
    return r;
}

// ---- Bounded XML ------------------------------------------------------------------------------

BoundedXmlReader::BoundedXmlReader(const QByteArray& xml, int maxDepth)
    : m_reader(xml), m_maxDepth(maxDepth) {}

// Passes through the wrapped reader's tokens, refusing some of them: a refused token raises an
// error on the reader and is returned as Invalid.
QXmlStreamReader::TokenType BoundedXmlReader::readNext() {
    const QXmlStreamReader::TokenType t = m_reader.readNext();
    switch (t) {
    case QXmlStreamReader::DTD:
        m_reader.raiseError(u"a document type declaration is not allowed here"_s);
        return QXmlStreamReader::Invalid;
    case QXmlStreamReader::StartElement:
        // m_depth counts the open elements; the element that goes past m_maxDepth is refused.
        if (++m_depth > m_maxDepth) {
            m_reader.raiseError(u"elements nested deeper than %1"_s.arg(m_maxDepth));
            return QXmlStreamReader::Invalid;
        }
        break;
    case QXmlStreamReader::EndElement:
        --m_depth;
        break;
    case QXmlStreamReader::EntityReference:
        m_reader.raiseError(u"an undeclared entity is not allowed here"_s);
        return QXmlStreamReader::Invalid;
    default:
        break;
    }
    return t;
}

// Unlike QXmlStreamReader's own version, it gathers the character data of nested elements too, and
// stops at the end tag that brings the depth below the depth at the call. It is meant to be called
// right after a StartElement. On an invalid token it stops and returns the text gathered so far.
QString BoundedXmlReader::readElementText() {
    QString text;
    const int start = m_depth;
    while (!atEnd()) {
        const auto t = readNext();
        if (t == QXmlStreamReader::Invalid)
            break;
        if (t == QXmlStreamReader::Characters)
            text += m_reader.text();
        else if (t == QXmlStreamReader::EndElement && m_depth < start)
            break;
    }
    return text;
}

} // namespace velora

#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <memory>

namespace velora {

// Bounds on what a zip container from outside may cost. An entry is inflated into memory only up
// to its limit; a container that claims or yields more is refused, never unpacked to the end.
struct ZipLimits {
    int maxEntries = 10000;
    qint64 maxEntryBytes = 256LL * 1024 * 1024;
    qint64 maxTotalBytes = 512LL * 1024 * 1024; // all entries read from one archive together
};

// A zip container (workbooks, word-processor files) read through libzip.
class ZipArchive {
public:
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // `name` is what failures call the archive (a file name).
    static Result<std::unique_ptr<ZipArchive>> fromBytes(QByteArray bytes, const QString& name,
                                                         ZipLimits limits = {});
    static Result<std::unique_ptr<ZipArchive>> fromFile(const QString& path, ZipLimits limits = {});

    QStringList entryNames() const;
    bool contains(const QString& entry) const;
    // The inflated bytes of one entry; a failure when it is missing, damaged or over a limit.
    Result<QByteArray> read(const QString& entry);

    struct Impl; // libzip's handle and the bytes behind it

private:
    explicit ZipArchive(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

// True when the bytes start like a zip container.
bool looksLikeZip(const QByteArray& head);

// Reads the XML of a container entry with bounds: no document type declaration (so no entity
// can be declared or expanded) and at most `maxDepth` nested elements. Use readNext() as with
// QXmlStreamReader; a bound that is hit ends the reading with an error the reader reports.
class BoundedXmlReader {
public:
    explicit BoundedXmlReader(const QByteArray& xml, int maxDepth = 256);
    QXmlStreamReader::TokenType readNext();
    bool atEnd() const { return m_reader.atEnd(); }
    bool hasError() const { return m_reader.hasError(); }
    QString errorString() const { return m_reader.errorString(); }
    qint64 lineNumber() const { return m_reader.lineNumber(); }
    QXmlStreamReader& reader() { return m_reader; }
    int depth() const { return m_depth; }
    // The text inside the current element (its descendants' text joined); bounded like readNext().
    QString readElementText();

private:
    QXmlStreamReader m_reader;
    int m_maxDepth;
    int m_depth = 0;
};

} // namespace velora

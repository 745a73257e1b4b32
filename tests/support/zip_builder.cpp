/*
 * Builds zip archives in memory for reader tests: minizip writes them into a temporary directory
 * and the file is read back as bytes. makeXlsx wraps makeZip with the fixed sheet and
 * shared-strings entry names.
 */
#include "support/zip_builder.h"

#include <QFile>
#include <QTemporaryDir>
#include <zip.h> // minizip's writer (the program reads zips with libzip, so each checks the other)
#include <zlib.h>

namespace velora::test {

QByteArray makeZip(const std::vector<std::pair<QString, QByteArray>>& entries) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("a.zip")));
    zipFile zf = zipOpen64(path.constData(), APPEND_STATUS_CREATE);
    if (!zf)
        return {};
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        const QByteArray utf8 = name.toUtf8();
        // Negative window bits give raw deflate data, the form zip entries store; entries are
        // written in the order given.
        zipOpenNewFileInZip4_64(zf, utf8.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                nullptr, 0, 0, 1 << 11 /* UTF-8 name */, 0);
        zipWriteInFileInZip(zf, bytes.constData(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    QFile f(QString::fromLocal8Bit(path));
    // The file is read before dir is destroyed and deletes it; a file that cannot be opened gives
    // empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray makeXlsx(const QByteArray& sheetXml, const QByteArray& sharedStringsXml) {
    std::vector<std::pair<QString, QByteArray>> entries{
        {QStringLiteral("xl/worksheets/sheet1.xml"), sheetXml}};
    if (!sharedStringsXml.isEmpty())
        entries.emplace_back(QStringLiteral("xl/sharedStrings.xml"), sharedStringsXml);
    return makeZip(entries);
}

} // namespace velora::test

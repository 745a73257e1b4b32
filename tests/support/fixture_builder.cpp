/*
 * Writes fixture files into a temporary data root. Stored paths are mapped to file-system paths,
 * and records or text are encoded to Windows-1254 bytes before one raw write that also creates
 * missing folders.
 */
#include "support/fixture_builder.h"

#include "core/codepage.h"
#include "core/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace velora::test {

TempDataRoot::TempDataRoot() = default;

QString TempDataRoot::root() const {
    return m_dir.path() + u'/';
}

QString TempDataRoot::path(const QString& storedPath) const {
    QString p = storedPath;
    // Backslashes become slashes and leading slashes are dropped, so "\Dosyalar\a.dll" gives
    // "<root>Dosyalar/a.dll" rather than an absolute path.
    p.replace(u'\\', u'/');
    while (p.startsWith(u'/'))
        p.remove(0, 1);
    return root() + p;
}

void TempDataRoot::writeRaw(const QString& storedPath, const QByteArray& cp1254Bytes) const {
    const QString file = path(storedPath);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    // A failed open or a short write is reported with a non-fatal ADD_FAILURE, so the test goes on
    // but is marked failed.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(cp1254Bytes) != cp1254Bytes.size())
        ADD_FAILURE() << "fixture: cannot write " << file.toStdString();
}

void TempDataRoot::writeRecords(const QString& storedPath, const std::vector<QStringList>& records) const {
    RecordWriter writer;
    for (const QStringList& record : records) {
        for (const QString& field : record)
            writer.string(field);
        writer.endRecord();
    }
    writeRaw(storedPath, writer.bytes());
}

void TempDataRoot::writeText(const QString& storedPath, const QString& text) const {
    writeRaw(storedPath, cp1254::encode(text));
}

void TempDataRoot::makeFolder(const QString& storedPath) const {
    QDir().mkpath(path(storedPath));
}

} // namespace velora::test

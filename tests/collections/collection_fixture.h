#pragma once

#include "core/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace velora::test {

// A temporary data root with small collection files (Windows-1254, CR LF).
class CollectionTree {
public:
    QString root() const { return m_dir.path() + QLatin1Char('/'); }

    // Writes `lines` (each ending in CR LF) to a stored path ("Dosyalar\\...").
    void write(const QString& stored, const QStringList& lines) {
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += cp1254::encode(line) + "\r\n";
        writeRaw(stored, bytes);
    }
    void writeRaw(const QString& stored, const QByteArray& bytes) {
        const QString path = root() + QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    // A record line of quoted fields.
    static QString rec(const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << QLatin1Char('"') + f + QLatin1Char('"');
        return quoted.join(QLatin1Char(','));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace velora::test

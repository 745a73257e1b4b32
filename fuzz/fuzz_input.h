#pragma once
// The readers under test take file paths: each input is written to one file of a folder that
// lives as long as the fuzzing process (under /dev/shm when it exists, so no disk is worn).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace velora::fuzz {

inline const QString& scratchFolder() {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/velora-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/velora-fuzz-XXXXXX"));
    if (!dir.isValid())
        std::abort();
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

// Writes the bytes to `relative` below the scratch folder (folders made as needed) and returns
// the file's path.
inline QString writeInput(const QString& relative, const uint8_t* data, size_t size) {
    const QString path = scratchFolder() + relative;
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

} // namespace velora::fuzz

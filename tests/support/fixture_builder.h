#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace velora::test {

// A throw-away data root for one test. Stored paths use "\" as in the data files.
class TempDataRoot {
public:
    TempDataRoot();
    bool isValid() const { return m_dir.isValid(); }
    // Absolute folder, ending with "/".
    QString root() const;
    // File-system path of a stored path ("Dosyalar\a.dll" → "<root>Dosyalar/a.dll").
    QString path(const QString& storedPath) const;
    // Records of quoted strings separated by commas, each ending with CR LF, in Windows-1254.
    void writeRecords(const QString& storedPath, const std::vector<QStringList>& records) const;
    // Bytes as given (already Windows-1254).
    void writeRaw(const QString& storedPath, const QByteArray& cp1254Bytes) const;
    // Text encoded to Windows-1254 as it stands (no quoting, no line-end changes).
    void writeText(const QString& storedPath, const QString& text) const;
    // Creates an (empty) folder.
    void makeFolder(const QString& storedPath) const;

private:
    QTemporaryDir m_dir;
};

} // namespace velora::test

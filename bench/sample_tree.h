#pragma once

// A sample data tree written by the build's velora-sample-data at a given scale, for the
// benchmarks that search a whole tree; and the files the legislation search reads in it.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace velora::bench {

// Writes the tree into `folder` (kept), or into a temporary folder when `folder` is empty (removed
// at exit). A folder that already holds a tree ("Dosyalar" in it) is used as it is.
class SampleTree {
public:
    SampleTree(int scale, const QString& folder) {
        if (folder.isEmpty()) {
            m_temporary = std::make_unique<QTemporaryDir>();
            m_root = m_temporary->path() + QStringLiteral("/Gümrük Mevzuatı/");
        } else {
            m_root = QDir(folder).absolutePath() + u'/';
        }
        if (QFileInfo(m_root + QStringLiteral("Dosyalar")).isDir())
            return;
        const QString generator =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/velora-sample-data");
        QProcess p;
        p.start(generator, {m_root, QStringLiteral("--scale"), QString::number(scale)});
        if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "cannot write the sample tree with %s\n", qPrintable(generator));
            std::exit(1);
        }
    }
    const QString& root() const { return m_root; }

private:
    std::unique_ptr<QTemporaryDir> m_temporary;
    QString m_root;
};

// Every list, index and category file of the legislation search over all areas.
inline QStringList legislationFiles(const QString& root) {
    QStringList files;
    for (const char16_t* single :
         {u"Kanunlar.dll", u"Yönetmelikler.dll", u"Dosyalar/Yönetmelik 2009/Yekleri.dll"})
        files << root + QString::fromUtf16(single);
    for (const char16_t* folder :
         {u"Dosyalar/Diğerleri/Bkk", u"Dosyalar/Diğer Tebliğler/Teblig",
          u"Dosyalar/Ticaret Politikaları/Ticaret", u"Dosyalar/Genelgeler/Genelgeler",
          u"Dosyalar/Tasarruflu Yazılar/TYazilar"}) {
        const QDir d(root + QString::fromUtf16(folder));
        for (const QString& name : d.entryList({QStringLiteral("*.dll")}, QDir::Files, QDir::Name))
            files << d.filePath(name);
    }
    return files;
}

} // namespace velora::bench

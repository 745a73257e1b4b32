// The folders of the data tree, the installed-update record, the updater and the offline page.
#include "sample_data.h"

#include <QFile>

namespace velora::sample {
namespace {

void writeSkeleton(SampleTree& tree) {
    static const char16_t* const kFolders[] = {
        u"Dosyalar\\Tasarruflu Yazılar\\TYazilar",
        u"Dosyalar\\Tasarruflu Yazılar\\DisData",
        u"Dosyalar\\Genelgeler\\Genelgeler",
        u"Dosyalar\\Diğer Tebliğler\\Teblig",
        u"Dosyalar\\Ticaret Politikaları\\Ticaret",
        u"Dosyalar\\Diğerleri\\Bkk",
        u"Dosyalar\\Yönetmelik 2009",
        u"Dosyalar\\Yönetmelik ve Ekleri",
        u"Dosyalar\\İhracat",
        u"Dosyalar\\Eşya Fihristi",
        u"Dosyalar\\Tarife ve İzahname\\Fasıl",
        u"Dosyalar\\Tarife ve İzahname\\Tarife",
        u"Dosyalar\\Tarife ve İzahname\\Btbler",
        u"Dosyalar\\Tarife ve İzahname\\İzahname\\Fasıl Metinleri",
        u"Dosyalar\\Tarife ve İzahname\\İzahname\\AB Aciklama",
        u"Guncelleme",
    };
    for (const char16_t* folder : kFolders)
        tree.makeFolder(QString::fromUtf16(folder));

    // Installed update: number 26 of 12 March 2026.
    tree.writeRecords(QStringLiteral("Guncelleme\\Guncel.dll"),
                      {{QStringLiteral("26"), QStringLiteral("12.03.2026")}});

    if (!tree.updaterPath.isEmpty()) {
        tree.copyFile(tree.updaterPath, QStringLiteral("Guncelleme\\Guncelleme"));
        QFile::setPermissions(tree.fsPath(QStringLiteral("Guncelleme\\Guncelleme")),
                              QFile::permissions(tree.updaterPath) | QFile::ExeOwner | QFile::ReadOwner);
    }

    // The page shown where the maker's server cannot be reached; it lives beside the programs
    // (the installed program keeps the same file in its shared folder).
    QFile source(QStringLiteral(":/sample/net.html"));
    const QByteArray page = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    QFile f(tree.programFolder() + QStringLiteral("net.html"));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate) && !page.isEmpty() && f.write(page) == page.size())
        ++tree.filesWritten;
    else
        tree.errors << QStringLiteral("cannot write ") + f.fileName();
}

} // namespace

VELORA_SAMPLE_PART(skeleton, writeSkeleton);

} // namespace velora::sample

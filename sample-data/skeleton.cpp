// The folders of the data tree, the installed-update record and the updater. Everything is written
// inside the data root: the offline page beside the programs is the build's and the installation's.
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
}

} // namespace

VELORA_SAMPLE_PART(skeleton, writeSkeleton);

} // namespace velora::sample

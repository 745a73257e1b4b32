// The favourites file: a few favourites a user would have added from the document lists, one of
// them repealed, so the favourites view has something to show, filter, sort and remove.
#include "sample_data.h"

#include "collections/favourites.h"

#include <QFile>
#include <QFileInfo>

namespace velora::sample {
namespace {

struct SampleFavourite {
    const char16_t* title;
    const char16_t* source;
    const char16_t* caption;
    QDateTime added;
    const char16_t* path;
};

void writeFavourites(SampleTree& tree) {
    const std::vector<SampleFavourite> favourites = {
        {u"İthalat Rejimi Kararı", u"İthalat Mevzuatı", u"İthalat Rejimi Kararı",
         QDateTime(QDate(2026, 1, 12), QTime(9, 42, 17)),
         u"Dosyalar\\Mevzuat\\İthalat\\İthalat Rejimi Kararı.doc"},
        // Renamed by the user when adding; added at exactly midnight (stored as the date alone).
        {u"Tarife cetveli kararı (2026)", u"Tarife Mevzuatı", u"Gümrük Tarife Cetveli Hakkında Karar",
         QDateTime(QDate(2026, 2, 3), QTime(0, 0)),
         u"Dosyalar\\Mevzuat\\Tarife\\Gümrük Tarife Cetveli Kararı.doc"},
        {u"DİİB başvurusu", u"Dahilde İşleme Mevzuatı", u"Dahilde İşleme İzin Belgesi Başvuru Esasları",
         QDateTime(QDate(2026, 2, 17), QTime(14, 5, 0)),
         u"Dosyalar\\Mevzuat\\Dahilde İşleme\\İzin Belgesi Başvurusu.doc"},
        {u"ATA Karnesi", u"Geçici İthalat Mevzuatı", u"ATA Karnesi Uygulama Esasları",
         QDateTime(QDate(2026, 3, 2), QTime(11, 20, 45)),
         u"Dosyalar\\Mevzuat\\Geçici İthalat\\ATA Karnesi.doc"},
        {u"Eski teşvik belgeleri", u"Yatırım Teşvik Mevzuatı",
         u"Eski Teşvik Belgelerinin Kapatılması (Mülga)", QDateTime(QDate(2025, 11, 28), QTime(16, 30, 5)),
         u"Dosyalar\\Mevzuat\\Yatırım Teşvik\\Eski Teşvik Kapatma.doc"},
    };

    // Written anew, so running the generator again gives the same file.
    QFile::remove(tree.fsPath(kFavouritesFile));
    for (const SampleFavourite& f : favourites) {
        const Favourite record{QString::fromUtf16(f.title),
                               QString::fromUtf16(f.source),
                               QString::fromUtf16(f.caption),
                               QString(),
                               f.added,
                               QString::fromUtf16(f.path)};
        // The document lists' part writes these documents too; a favourite never points nowhere.
        if (!QFileInfo::exists(tree.fsPath(record.path)))
            tree.writeRtfDocument(record.path, record.caption,
                                  {record.source + QStringLiteral(" kapsamındaki düzenleme.")});
        const Result<bool> appended = appendFavourite(tree.root, record, record.added);
        if (!appended.ok())
            tree.errors << QStringLiteral("cannot write ") + kFavouritesFile + QStringLiteral(": ") +
                               appended.failure->description;
    }
    ++tree.filesWritten;
}

} // namespace

VELORA_SAMPLE_PART(lists, writeFavourites);

} // namespace velora::sample

/*
 * Builds the menu catalogue from a fixed table of 24 areas, each expanded into an "a" entry
 * followed by "b" sub-entries taken from the area's fixed list or from its index file under the
 * data root. buildCatalogue walks the table in order, numbers sub-entries with one counter across
 * all areas, and stops at the first unreadable index while keeping what it has built. The
 * Catalogue queries rely on that layout: an area's sub-entries are the consecutive "b" entries
 * after its "a" entry. The file also turns stored captions into shown ones and words the failure
 * message.
 */
#include "shell/catalogue.h"

#include "core/paths.h"
#include "core/record_file.h"

#include <algorithm>

namespace velora {

namespace {

// The table's literals contain Turkish letters, so each is read as UTF-8.
QString s(const char* utf8) {
    return QString::fromUtf8(utf8);
}

std::vector<CatalogueArea> makeAreas() {
    using C = CaptionColour;
    // Fixed areas carry their sub-entry captions in the table and have no index path.
    auto fixed = [](const char* key, const char* caption, C colour, QStringList subs = {}) {
        return CatalogueArea{s(key), s(caption), colour, std::move(subs), SubEntrySource::Fixed, {}};
    };
    // Index-driven areas have no fixed captions; the source decides whether the file is read as
    // lines or as records.
    auto indexed = [](const char* key, const char* caption, C colour, SubEntrySource source,
                      const char* path) {
        return CatalogueArea{s(key), s(caption), colour, {}, source, s(path)};
    };
    // This order is the menu order and the order of entries in every built catalogue; "&&" marks a
    // literal ampersand, undone by shownCaption.
    return {
        fixed("kanunu", "Gümrük Kanunu", C::DarkRed),
        fixed("yonetmeligi", "Gümrük Yönetmeliği ve GİKY", C::DarkRed,
              {s("Mer'i Yönetmelik Ekleri"), s("G.İşl.Kolay.Yönetmeliği ve Mülgalar")}),
        fixed("tarife", "Tarife Mevzuatı", C::DarkRed,
              {s("Tarife Cetveli ve İzahnamesi"), s("Bağlayıcı Tarife Bilgileri (BTB'ler)"),
               s("Eşya Fihristine Göre Tarife Tespiti"), s("Tarifeyle İlgili Tasarruflu Yazılar")}),
        indexed("tebligler", "Tebliğler", C::Navy, SubEntrySource::IndexLines,
                "Dosyalar\\Diğer Tebliğler\\Teblig\\index.dll"),
        indexed("genelgeler", "Genelgeler", C::Navy, SubEntrySource::IndexLines,
                "Dosyalar\\Genelgeler\\Genelgeler\\index.dll"),
        indexed("tasarruflu", "Tasarruflu Yazılar", C::Navy, SubEntrySource::IndexLines,
                "Dosyalar\\Tasarruflu Yazılar\\TYazilar\\index.dll"),
        fixed("ithalat", "İthalat Mevzuatı", C::Purple,
              {s("İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"),
               s("İthalat Mevzuatıyla İlgili Tas.Yazılar"), s("Bedelsiz İthalatla İlgili Tas.Yazılar"),
               s("Muayene Kriterleri ve Tahlille İlgili Tas.Yazılar")}),
        fixed("gecici", "Geçici İthalat Mevzuatı", C::Purple, {s("Geçici İthalatla İlgili Tas.Yazılar")}),
        fixed("muafiyet", "Muafiyetler && Yolcu İşlemleri", C::Magenta,
              {s("Muafiyetlerle İlgili Diğer Mer-i Mevzuat"), s("Muafiyetlerle İlgili Tasarruflu Yazılar"),
               s("Yolcu, Zat Eşyası ve Naklihane İle İlgili Tas.Yazılar ")}),
        fixed("yatirim", "Yatırım Teşvik Mevzuatı", C::Magenta, {s("Yatırım Teşvikle İlgili Tas.Yazılar")}),
        fixed("ihracat", "İhracat Mevzuatı", C::Magenta,
              {s("İhracat Tebliğleri"), s("İhracat Mevzuatıyla İlgili Tas.Yazılar")}),
        fixed("dahilde", "Dahilde İşleme Mevzuatı", C::Purple,
              {s("Dahilde İşlemeyle İlgili Tas.Yazılar"), s("Telafi Edici Vergiyle İlgili Tas.Yazılar")}),
        indexed("dis", "Dış Ticaret Mevzuatı", C::Purple, SubEntrySource::IndexField,
                "Dosyalar\\Ticaret Politikaları\\Ticaret\\index.dll"),
        fixed("mense", "Menşe Mevzuatı", C::Purple, {s("ATR-EUR-Menşeyle İlgili Tas.Yazılar")}),
        fixed("kacakcilik", "Kaçakçılık Mevzuatı", C::WindowText,
              {s("İlgili Tasarruflu Yazılar"), s("Yargıtay Kararları (İçtihatlar)")}),
        fixed("tasfiye", "Tasfiye Mevzuatı", C::WindowText, {s("Tasfiyeyle İlgili Tas.Yazılar")}),
        fixed("transit", "TIR - Transit Mevzuatı", C::WindowText,
              {s("TIR Karnesiyle İlgili Tas.Yazılar"), s("Transit Mevzuatıyla İlgili Tas.Yazılar"),
               s("Taşıt Giriş-Çıkış Formu ile İlgili Tas.Yazılar")}),
        fixed("ilgkan", "İlgili Diğer Kanunlar", C::Blue),
        fixed("ilgyon", "İlgili Diğer Yönetmelikler", C::Blue),
        indexed("khkbkk", "İlgili Diğer Kararlar", C::Blue, SubEntrySource::IndexLines,
                "Dosyalar\\Diğerleri\\Bkk\\index.dll"),
        fixed("kdvotv", "KDV ve ÖTV Mevzuatı", C::WindowText,
              {s("KDV Genel Tebliğ ve Sirküleri"), s("KDV ile ilgili tasarruflu yazılar"),
               s("ÖTV Genel Tebliğ ve Sirküleri"), s("ÖTV ile ilgili tasarruflu yazılar")}),
        fixed("kambiyo", "Kambiyo Mevzuatı", C::WindowText),
        fixed("icdenetim", "İç Denetim Mevzuatı", C::WindowText),
        fixed("favorities", "Sık Kullanılanlar", C::Selection),
    };
}

// Reads the sub-entry captions of an index-driven area. A missing file gives none.
Result<QStringList> readIndex(const QString& dataRoot, const CatalogueArea& area) {
    Result<QStringList> out;
    // A missing index is not an error: the result has no captions and no failure, so the area
    // simply gets no sub-entries.
    if (!fileExists(dataRoot, area.indexPath))
        return out;
    auto opened = RecordReader::open(resolvePath(dataRoot, area.indexPath));
    if (!opened.ok()) {
        out.failure = opened.failure;
        return out;
    }
    RecordReader& reader = opened.value;
    QString text;
    // Each successful read adds one caption, whether it is a text line or a one-field record.
    while (!reader.atEnd()) {
        const bool read =
            area.source == SubEntrySource::IndexLines ? reader.readLine(text) : reader.readString(text);
        if (!read) {
            out.failure = reader.failure();
            // The path is filled in only when the reader left it empty, so the message names the
            // index file; the captions read before the fault stay in the value.
            if (out.failure->file.isEmpty())
                out.failure->file = area.indexPath;
            return out;
        }
        out.value << text;
    }
    return out;
}

} // namespace

const std::vector<CatalogueArea>& catalogueAreas() {
    // Built once, on the first call, and shared by every later caller.
    static const std::vector<CatalogueArea> areas = makeAreas();
    return areas;
}

Result<Catalogue> buildCatalogue(const QString& dataRoot) {
    Result<Catalogue> result;
    Catalogue& catalogue = result.value;
    // One counter for all areas keeps the "b" keys unique: with this table, yonetmeligi's two
    // sub-entries are b1 and b2, and tarife's four are b3 to b6.
    int running = 0;
    auto addSub = [&](const QString& caption) {
        catalogue.entries.push_back(
            {QLatin1Char('b') + QString::number(++running), caption, CaptionColour::WindowText});
    };
    for (const CatalogueArea& area : catalogueAreas()) {
        catalogue.entries.push_back({QLatin1Char('a') + area.key, area.caption, area.colour});
        // Fixed areas use the table's list; index-driven areas replace it with what the file gave.
        QStringList subs = area.fixedSubEntries;
        if (area.source != SubEntrySource::Fixed) {
            auto index = readIndex(dataRoot, area);
            subs = index.value;
            // On a failure the partial captions are still added after their area entry, and the
            // loop then stops, so the areas after it are missing from the catalogue.
            if (!index.ok()) {
                for (const QString& caption : subs)
                    addSub(caption);
                result.failure = index.failure;
                break;
            }
        }
        for (const QString& caption : subs)
            addSub(caption);
    }
    // Pool: the largest area, at least the largest fixed group (also for a partial catalogue).
    int count = 0;
    for (const auto& e : catalogue.entries) {
        // The count restarts at each top-level entry and counts the sub-entries after it; poolSize
        // starts at 4, so areas with 2 and 4 fixed sub-entries give 4, while an index of 30 lines
        // gives 30. It also runs after an early stop.
        count = e.isTopLevel() ? 0 : count + 1;
        catalogue.poolSize = std::max(catalogue.poolSize, count);
    }
    return result;
}

std::vector<int> Catalogue::topLevelPositions() const {
    std::vector<int> out;
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[i].isTopLevel())
            out.push_back(i);
    return out;
}

std::vector<CatalogueEntry> Catalogue::subEntriesAt(int position) const {
    std::vector<CatalogueEntry> out;
    // Collects entries until the first one without a "b" key, which is the next area; a position
    // at or past the end gives an empty list.
    for (int i = position + 1; i < int(entries.size()) && entries[i].key.startsWith(QLatin1Char('b')); ++i)
        out.push_back(entries[i]);
    return out;
}

int Catalogue::positionOf(const QString& areaKey) const {
    // Top-level keys are stored with the "a" prefix, so positionOf("tarife") searches for
    // "atarife"; the first match wins.
    const QString key = QLatin1Char('a') + areaKey;
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[i].key == key)
            return i;
    return -1;
}

QString shownCaption(const QString& storedCaption) {
    QString out = storedCaption;
    // Example: "Muafiyetler && Yolcu İşlemleri" is shown as "Muafiyetler & Yolcu İşlemleri".
    out.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return out;
}

QString catalogueFailureText(const Failure& failure) {
    // Two fixed lines, each followed by CR LF, then the failure's own description.
    return QString::fromUtf8("Liste yapılandırılırken hata oluştu.") + QStringLiteral("\r\n") +
           QString::fromUtf8("Lütfen index dosyalarını kontrol ediniz.") + QStringLiteral("\r\n") +
           failure.description;
}

QString catalogueFailureTitle(const Failure& failure) {
    // Example: a failure numbered 53 gives "Hata #53".
    return QStringLiteral("Hata #") + QString::number(failure.number);
}

} // namespace velora

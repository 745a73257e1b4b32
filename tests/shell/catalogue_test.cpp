/*
 * Checks the fixed table of 24 menu areas and builds catalogues from index files in a temporary
 * data root. Each fixture test gets a fresh QTemporaryDir. writeFile places Windows-1254 index
 * files under it at the stored backslash paths, and only then is buildCatalogue run over root().
 * The built catalogue is read back through positionOf, subEntriesAt and topLevelPositions. A
 * broken index gives a failed result that still holds the partial catalogue, plus a failure whose
 * text and title are checked.
 */
#include "core/codepage.h"
#include "shell/catalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// Turns UTF-8 literals into QString so the Turkish characters in the expected captions compare
// correctly.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Writes a Windows-1254 file with CR LF line ends below the root (stored path with "\").
void writeFile(const QString& root, const QString& stored, const QStringList& lines, bool finalBreak = true) {
    // Stored paths use "\" separators, so they are turned into "/" before being joined to the
    // root, which already ends in "/".
    const QString path = root + QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Parent folders such as "Dosyalar/Diğer Tebliğler/Teblig" are created first, because opening
    // the file alone does not create them.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Lines are joined with CR LF, and finalBreak chooses whether the last line gets one too; the
    // test at 192 needs it left off.
    QString text = lines.join(QStringLiteral("\r\n"));
    if (finalBreak)
        text += QStringLiteral("\r\n");
    f.write(cp1254::encode(text));
}

// Stored index paths, written relative to the data root; the catalogue is built from the files
// found at these places.
const QString kTebligIndex = u("Dosyalar\\Diğer Tebliğler\\Teblig\\index.dll");
const QString kTicaretIndex = u("Dosyalar\\Ticaret Politikaları\\Ticaret\\index.dll");
const QString kBkkIndex = u("Dosyalar\\Diğerleri\\Bkk\\index.dll");

class CatalogueTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The trailing "/" lets root() be prefixed directly to relative stored paths.
    QString root() const { return dir.path() + QLatin1Char('/'); }
};

} // namespace

TEST(CatalogueAreas, TwentyFourAreasInMenuOrder) {
    const auto& areas = catalogueAreas();
    // The size is asserted first so the fixed indexes below stay inside the table.
    ASSERT_EQ(areas.size(), 24u);
    EXPECT_EQ(areas.front().key, u("kanunu"));
    EXPECT_EQ(areas[2].key, u("tarife"));
    EXPECT_EQ(areas[2].fixedSubEntries.size(), 4);
    // Captions are stored with a doubled "&&"; shownCaption undoubles it for display.
    EXPECT_EQ(areas[8].caption, u("Muafiyetler && Yolcu İşlemleri"));
    // The trailing blank is part of the stored caption and must be kept.
    EXPECT_EQ(areas[8].fixedSubEntries.at(2), u("Yolcu, Zat Eşyası ve Naklihane İle İlgili Tas.Yazılar "));
    // Index 12 is "dis", whose sub-entries come from comma-separated fields of its index file
    // rather than a fixed list.
    EXPECT_EQ(areas[12].source, SubEntrySource::IndexField);
    EXPECT_EQ(areas[23].key, u("favorities"));
    EXPECT_EQ(areas[23].colour, CaptionColour::Selection);
    int indexed = 0;
    for (const auto& a : areas)
        indexed += a.source != SubEntrySource::Fixed;
    // Of the 24 areas, exactly 5 take their sub-entries from index files; the other 19 use their
    // fixed lists, which may be empty.
    EXPECT_EQ(indexed, 5);
}

// The whole table: every area's key, caption as stored, colour and fixed sub-entries, in order.
TEST(CatalogueAreas, EveryAreaWithItsCaptionColourAndFixedEntries) {
    using C = CaptionColour;
    const struct {
        const char* key;
        const char* caption;
        C colour;
        QStringList fixed;
    } expected[] = {
        {"kanunu", "Gümrük Kanunu", C::DarkRed, {}},
        {"yonetmeligi",
         "Gümrük Yönetmeliği ve GİKY",
         C::DarkRed,
         {u("Mer'i Yönetmelik Ekleri"), u("G.İşl.Kolay.Yönetmeliği ve Mülgalar")}},
        {"tarife",
         "Tarife Mevzuatı",
         C::DarkRed,
         {u("Tarife Cetveli ve İzahnamesi"), u("Bağlayıcı Tarife Bilgileri (BTB'ler)"),
          u("Eşya Fihristine Göre Tarife Tespiti"), u("Tarifeyle İlgili Tasarruflu Yazılar")}},
        {"tebligler", "Tebliğler", C::Navy, {}},
        {"genelgeler", "Genelgeler", C::Navy, {}},
        {"tasarruflu", "Tasarruflu Yazılar", C::Navy, {}},
        {"ithalat",
         "İthalat Mevzuatı",
         C::Purple,
         {u("İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"), u("İthalat Mevzuatıyla İlgili Tas.Yazılar"),
          u("Bedelsiz İthalatla İlgili Tas.Yazılar"),
          u("Muayene Kriterleri ve Tahlille İlgili Tas.Yazılar")}},
        {"gecici", "Geçici İthalat Mevzuatı", C::Purple, {u("Geçici İthalatla İlgili Tas.Yazılar")}},
        {"muafiyet",
         "Muafiyetler && Yolcu İşlemleri",
         C::Magenta,
         {u("Muafiyetlerle İlgili Diğer Mer-i Mevzuat"), u("Muafiyetlerle İlgili Tasarruflu Yazılar"),
          u("Yolcu, Zat Eşyası ve Naklihane İle İlgili Tas.Yazılar ")}},
        {"yatirim", "Yatırım Teşvik Mevzuatı", C::Magenta, {u("Yatırım Teşvikle İlgili Tas.Yazılar")}},
        {"ihracat",
         "İhracat Mevzuatı",
         C::Magenta,
         {u("İhracat Tebliğleri"), u("İhracat Mevzuatıyla İlgili Tas.Yazılar")}},
        {"dahilde",
         "Dahilde İşleme Mevzuatı",
         C::Purple,
         {u("Dahilde İşlemeyle İlgili Tas.Yazılar"), u("Telafi Edici Vergiyle İlgili Tas.Yazılar")}},
        {"dis", "Dış Ticaret Mevzuatı", C::Purple, {}},
        {"mense", "Menşe Mevzuatı", C::Purple, {u("ATR-EUR-Menşeyle İlgili Tas.Yazılar")}},
        {"kacakcilik",
         "Kaçakçılık Mevzuatı",
         C::WindowText,
         {u("İlgili Tasarruflu Yazılar"), u("Yargıtay Kararları (İçtihatlar)")}},
        {"tasfiye", "Tasfiye Mevzuatı", C::WindowText, {u("Tasfiyeyle İlgili Tas.Yazılar")}},
        {"transit",
         "TIR - Transit Mevzuatı",
         C::WindowText,
         {u("TIR Karnesiyle İlgili Tas.Yazılar"), u("Transit Mevzuatıyla İlgili Tas.Yazılar"),
          u("Taşıt Giriş-Çıkış Formu ile İlgili Tas.Yazılar")}},
        {"ilgkan", "İlgili Diğer Kanunlar", C::Blue, {}},
        {"ilgyon", "İlgili Diğer Yönetmelikler", C::Blue, {}},
        {"khkbkk", "İlgili Diğer Kararlar", C::Blue, {}},
        {"kdvotv",
         "KDV ve ÖTV Mevzuatı",
         C::WindowText,
         {u("KDV Genel Tebliğ ve Sirküleri"), u("KDV ile ilgili tasarruflu yazılar"),
          u("ÖTV Genel Tebliğ ve Sirküleri"), u("ÖTV ile ilgili tasarruflu yazılar")}},
        {"kambiyo", "Kambiyo Mevzuatı", C::WindowText, {}},
        {"icdenetim", "İç Denetim Mevzuatı", C::WindowText, {}},
        {"favorities", "Sık Kullanılanlar", C::Selection, {}},
    };
    const auto& areas = catalogueAreas();
    // Equal lengths are asserted so the loop can index expected with the same i as areas.
    ASSERT_EQ(areas.size(), std::size(expected));
    for (size_t i = 0; i < areas.size(); ++i) {
        // Names the area key in any failure from this iteration.
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(areas[i].key, u(expected[i].key));
        EXPECT_EQ(areas[i].caption, u(expected[i].caption));
        EXPECT_EQ(areas[i].colour, expected[i].colour);
        EXPECT_EQ(areas[i].fixedSubEntries, expected[i].fixed);
    }
}

// Only doubled ampersands are collapsed; a single "&" passes through unchanged, as the third case
// shows.
TEST(CatalogueAreas, ShownCaptionUndoublesAmpersands) {
    EXPECT_EQ(shownCaption(u("Muafiyetler && Yolcu İşlemleri")), u("Muafiyetler & Yolcu İşlemleri"));
    EXPECT_EQ(shownCaption(u(" İngilizce && Türkçe Sözlük")), u(" İngilizce & Türkçe Sözlük"));
    EXPECT_EQ(shownCaption(u("A & B")), u("A & B"));
}

TEST_F(CatalogueTest, NoIndexFilesGiveFixedEntriesAndPoolOfFour) {
    const auto result = buildCatalogue(root());
    ASSERT_TRUE(result.ok());
    const Catalogue& c = result.value;
    EXPECT_EQ(c.topLevelPositions().size(), 24u);
    // With no index files the longest sub-entry list is a fixed one of 4 (tarife, ithalat or
    // kdvotv), and the pool is 4.
    EXPECT_EQ(c.poolSize, 4);
    // Keys: "a"+area, then "b"+running number over the whole catalogue.
    EXPECT_EQ(c.entries[0].key, u("akanunu"));
    // yonetmeligi's two fixed entries follow it as b1 and b2, and tarife's first fixed entry is
    // b3. Its four entries therefore end at b6.
    EXPECT_EQ(c.entries[1].key, u("ayonetmeligi"));
    EXPECT_EQ(c.entries[2].key, u("b1"));
    EXPECT_EQ(c.entries[3].key, u("b2"));
    EXPECT_EQ(c.entries[4].key, u("atarife"));
    EXPECT_EQ(c.entries[5].key, u("b3"));
    EXPECT_TRUE(c.subEntriesAt(c.positionOf(u("tebligler"))).empty());
    const auto tarife = c.subEntriesAt(c.positionOf(u("tarife")));
    ASSERT_EQ(tarife.size(), 4u);
    EXPECT_EQ(tarife[1].caption, u("Bağlayıcı Tarife Bilgileri (BTB'ler)"));
    // Sub-entries take WindowText, whatever their area's colour; tarife itself is DarkRed.
    EXPECT_EQ(tarife[1].colour, CaptionColour::WindowText);
}

TEST_F(CatalogueTest, IndexFilesGiveSubEntriesAndSevenLinesGrowThePool) {
    // Seven lines for tebligler make it the longest list, so the pool grows from 4 to 7.
    writeFile(root(), kTebligIndex,
              {u("Gümrük Genel Tebliğleri (Gümrük İşlemleri)"),
               u("İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"), u("İhracat Tebliğleri"),
               u("KDV Genel Tebliğleri"), u("ÖTV Genel Tebliğleri"), u("Tarife Tebliğleri"),
               u("\"Menşe\", Tebliğleri")});
    // "dis": one field per record, quotes removed; two records may share a line.
    writeFile(root(), kTicaretIndex, {u("\"Dış Ticaret Rejimi\",Serbest Bölgeler"), u("\"Antrepo\"")});

    const auto result = buildCatalogue(root());
    ASSERT_TRUE(result.ok());
    const Catalogue& c = result.value;
    // 7 is the teblig index's line count, which exceeds every fixed list and the three "dis"
    // records.
    EXPECT_EQ(c.poolSize, 7);
    const auto teblig = c.subEntriesAt(c.positionOf(u("tebligler")));
    ASSERT_EQ(teblig.size(), 7u);
    EXPECT_EQ(teblig[1].caption, u("İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"));
    EXPECT_EQ(teblig[6].caption, u("\"Menşe\", Tebliğleri")); // whole line, unchanged
    const auto dis = c.subEntriesAt(c.positionOf(u("dis")));
    ASSERT_EQ(dis.size(), 3u);
    EXPECT_EQ(dis[0].caption, u("Dış Ticaret Rejimi"));
    EXPECT_EQ(dis[1].caption, u("Serbest Bölgeler"));
    EXPECT_EQ(dis[2].caption, u("Antrepo"));
    // Running numbers continue across areas.
    const auto tarife = c.subEntriesAt(c.positionOf(u("tarife")));
    // Numbering runs in area order: tarife's fixed entries end at b6, and the first teblig entry,
    // one area later, continues at b7.
    EXPECT_EQ(tarife.back().key, u("b6"));
    EXPECT_EQ(teblig.front().key, u("b7"));
}

TEST_F(CatalogueTest, LastLineWithoutBreakCounts) {
    // false leaves the last line without CR LF; it must still be read as an entry.
    writeFile(root(), kBkkIndex, {u("Bakanlar Kurulu Kararları"), u("Yargıtay Kararları")}, false);
    const auto result = buildCatalogue(root());
    ASSERT_TRUE(result.ok());
    const auto khk = result.value.subEntriesAt(result.value.positionOf(u("khkbkk")));
    ASSERT_EQ(khk.size(), 2u);
    EXPECT_EQ(khk[1].caption, u("Yargıtay Kararları"));
}

TEST_F(CatalogueTest, BrokenIndexStopsTheBuildWithTheMessage) {
    writeFile(root(), kTebligIndex, {u("Gümrük Genel Tebliğleri")});
    // An unterminated quoted field cannot be read as a record.
    writeFile(root(), kTicaretIndex, {u("\"Dış Ticaret Rejimi\""), u("\"Yarım kalan")});
    const auto result = buildCatalogue(root());
    ASSERT_FALSE(result.ok());
    const Catalogue& c = result.value;
    // Built up to the fault: "dis" with the record read before it, nothing after it.
    ASSERT_GE(c.positionOf(u("dis")), 0);
    EXPECT_EQ(c.subEntriesAt(c.positionOf(u("dis"))).size(), 1u);
    // "mense" follows "dis" in the table, and the build stops at the failing area.
    EXPECT_EQ(c.positionOf(u("mense")), -1);
    // "dis" is area index 12, so kanunu through dis gives 13 top-level entries.
    EXPECT_EQ(c.topLevelPositions().size(), 13u);

    // result.failure is dereferenced only after ok() has been asserted false.
    const QString text = catalogueFailureText(*result.failure);
    EXPECT_TRUE(text.startsWith(
        u("Liste yapılandırılırken hata oluştu.\r\nLütfen index dosyalarını kontrol ediniz.\r\n")));
    // The title is "Hata #" followed by the failure number, which must not be 0.
    EXPECT_EQ(catalogueFailureTitle(*result.failure), u("Hata #") + QString::number(result.failure->number));
    EXPECT_NE(result.failure->number, 0);
}

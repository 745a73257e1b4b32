/*
 * Exercises CollectionEngine over small temporary trees for each collection kind. openCategories
 * reads the kind's index.dll into the category combo, with (Tümü) at position 0.
 * setCategoryPosition followed by reload reads one category, or every category at position 0, and
 * returns a ReloadReport naming missing or broken files. Filters, set-aside entries, sorting and
 * the toggle state are then checked across later reloads. The Teblig and Tasarruflu fixtures build
 * their trees in SetUp and open the categories, so each test starts from the same combo. The last
 * tests cover the collection_sort key helpers and YEkleri's loadSource, which reads fixed source
 * files instead of an index.
 */
#include "collections/collection_engine.h"
#include "collections/collection_sort.h"
#include "core/codepage.h"
#include "support/fixture_builder.h"

#include <gtest/gtest.h>

using namespace velora;
using velora::test::TempDataRoot;
using namespace Qt::Literals::StringLiterals;

namespace {

// Stored folder paths use backslashes like the data files and end in a separator, so a file name
// can be appended directly.
const QString kTebligDir = u"Dosyalar\\Diğer Tebliğler\\Teblig\\"_s;
const QString kKhkDir = u"Dosyalar\\Diğerleri\\Bkk\\"_s;
const QString kGenelgeDir = u"Dosyalar\\Genelgeler\\Genelgeler\\"_s;
const QString kLettersDir = u"Dosyalar\\Tasarruflu Yazılar\\TYazilar\\"_s;

// Returns the fields unchanged; it only labels each record's field list at the writeRecords call
// sites.
QStringList rec(const QStringList& fields) {
    return fields;
}

// Index files are plain lines.
void writeLines(const TempDataRoot& tree, const QString& stored, const QStringList& lines) {
    // Every line gets CR LF, the last one included. An empty list still writes a single CR LF.
    tree.writeText(stored, lines.join(u"\r\n"_s) + u"\r\n"_s);
}

// Takes column c of each listed entry in display order; c must be within every entry's columns,
// since at() does no range check in release builds.
QStringList column(const CollectionEngine& engine, int c) {
    QStringList out;
    for (const auto& e : engine.entries())
        out << e.columns.at(c);
    return out;
}

QStringList categories(const CollectionEngine& engine) {
    QStringList out;
    for (const auto& e : engine.entries())
        out << e.category;
    return out;
}

// Teblig with three categories; the middle one's file is missing unless written by the test.
struct TebligFixture : ::testing::Test {
    TempDataRoot tree;
    // Declared after tree so that tree.root() is valid when the engine is built; members are
    // initialised in declaration order.
    CollectionEngine engine{collectionConfig(CollectionKind::Teblig), tree.root()};

    // The index names three categories, but only the first and third get files, so Gümrük counts
    // as missing unless a test writes it. The first column is the series number that fills filter
    // 0, and each file mixes one repealed title among current ones.
    void SetUp() override {
        writeLines(tree, kTebligDir + u"index.dll"_s,
                   {u"İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"_s, u"Gümrük"_s, u"KDV"_s});
        tree.writeRecords(kTebligDir + u"İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"_s + u".dll"_s,
                          {rec({u"2"_s, u"Gözetim tebliği"_s, u"a\\1.doc"_s}),
                           rec({u"1"_s, u"İthalat rejimi (MÜLGA)"_s, u"a\\2.doc"_s}),
                           rec({u"2"_s, u"Kota tebliği"_s, u"a\\3.xls"_s})});
        tree.writeRecords(kTebligDir + u"KDV.dll"_s, {rec({u"5"_s, u"KDV genel tebliği"_s, u"k\\1.doc"_s}),
                                                      rec({u"1"_s, u"Mülga KDV tebliği"_s, u"k\\2.doc"_s})});
        // Must come after the files are written, because the combo is filled from index.dll at
        // this call.
        engine.openCategories();
    }
    // A new position only takes effect on reload, so both calls are made here and the reload's
    // report is handed back.
    ReloadReport select(int position) {
        engine.setCategoryPosition(position);
        return engine.reload();
    }
};

} // namespace

// Combo position 1 is the first index line, since (Tümü) holds position 0. Reading all categories
// lists Gümrük once in missingCategories without marking the reload broken. Entries follow index
// order, and the repealed ones are moved out of entries into setAside.
TEST_F(TebligFixture, AllCategoriesListedInIndexOrderAndMissingFileReportedOnce) {
    EXPECT_EQ(engine.categoryItems().at(1), u"İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"_s);
    const ReloadReport report = select(0);
    EXPECT_EQ(report.missingCategories, QStringList{u"Gümrük"_s});
    EXPECT_FALSE(report.broken);
    EXPECT_EQ(column(engine, 1),
              (QStringList{u"Gözetim tebliği"_s, u"Kota tebliği"_s, u"KDV genel tebliği"_s}));
    EXPECT_EQ(categories(engine).last(), u"KDV"_s);
    // Repealed entries are set aside, in file order over all categories.
    ASSERT_EQ(engine.setAside().size(), 2u);
    EXPECT_EQ(engine.setAside()[0].columns.at(1), u"İthalat rejimi (MÜLGA)"_s);
    EXPECT_EQ(engine.setAside()[1].category, u"KDV"_s);
}

TEST_F(TebligFixture, BrokenFileStopsReadingAndKeepsWhatWasRead) {
    // The second record stops inside an open quote, so the file ends before the record is
    // complete.
    tree.writeText(kTebligDir + u"Gümrük.dll"_s, u"\"7\",\"Eksiksiz\",\"g\\1.doc\"\r\n\"8\",\"Yarım"_s);
    const ReloadReport report = select(0);
    ASSERT_TRUE(report.broken);
    // brokenFile holds the bare file name, without the collection folder.
    EXPECT_EQ(report.brokenFile, u"Gümrük.dll"_s);
    // Only a nonzero failure number is required, not a particular one.
    EXPECT_NE(report.broken->number, 0);
    // The categories after the broken one are not read.
    EXPECT_EQ(column(engine, 1), (QStringList{u"Gözetim tebliği"_s, u"Kota tebliği"_s, u"Eksiksiz"_s}));
    // Filters are rebuilt from what was read.
    EXPECT_EQ(engine.filters()[0].items, (QStringList{u"(Tümü)"_s, u"2"_s, u"1"_s, u"7"_s}));
}

TEST_F(TebligFixture, EmptyCategoryFileGivesEmptyListAndNoReport) {
    // A zero-byte Gümrük.dll counts as present. Position 2, which is Gümrük, then gives no entries
    // and neither a missing nor a broken report.
    tree.writeRaw(kTebligDir + u"Gümrük.dll"_s, QByteArray());
    const ReloadReport report = select(2);
    EXPECT_TRUE(engine.entries().empty());
    EXPECT_TRUE(report.missingCategories.isEmpty());
    EXPECT_FALSE(report.broken);
}

// Filter 0 lists (Tümü) and then the series numbers in order of first appearance: the file holds
// 2, 1, 2, which gives 2, 1. Choosing 1 in category 1 matches only a repealed entry, so the list
// stays empty until toggleSetAside shows it. Moving to KDV keeps 1 selected, because KDV also has
// that value. Choosing 5 and returning to category 1, which lacks 5, resets the selection to 0,
// yet that reload still lists nothing.
TEST_F(TebligFixture, FilterKeepsItsValueWhenThereElseResetsAndListsNothing) {
    select(1);
    EXPECT_EQ(engine.filters()[0].items, (QStringList{u"(Tümü)"_s, u"2"_s, u"1"_s})); // first appearance
    engine.setFilterSelection(0, 2);                                                  // u"1"_s
    engine.reload();
    EXPECT_TRUE(engine.entries().empty()); // its only entry is repealed and hidden
    engine.toggleSetAside();
    EXPECT_EQ(column(engine, 1), QStringList{u"İthalat rejimi (MÜLGA)"_s});
    select(3); // KDV also has u"1"_s
    EXPECT_EQ(engine.filters()[0].items.at(engine.filters()[0].selected), u"1"_s);
    EXPECT_EQ(column(engine, 1), QStringList{u"Mülga KDV tebliği"_s});
    engine.setFilterSelection(0, 1); // u"5"_s
    select(1);                       // not in this category
    EXPECT_TRUE(engine.entries().empty());
    EXPECT_EQ(engine.filters()[0].selected, 0);
}

// With every category read, the caption offers to show the repealed entries. The toggle inserts
// them at the front in set-aside order, coloured grey, ahead of the normal entries. A reload while
// they are shown puts each one back in its file position, so the İthalat repealed entry becomes
// second. Toggling again removes them.
TEST_F(TebligFixture, ToggleBringsRepealedToTopInGreyAndHidesThemAgain) {
    select(0);
    EXPECT_EQ(engine.toggleCaption(), u"Mülgaları Göster"_s);
    engine.toggleSetAside();
    EXPECT_EQ(engine.toggleCaption(), u"Mülgaları Gizle"_s);
    EXPECT_EQ(column(engine, 1),
              (QStringList{u"İthalat rejimi (MÜLGA)"_s, u"Mülga KDV tebliği"_s, u"Gözetim tebliği"_s,
                           u"Kota tebliği"_s, u"KDV genel tebliği"_s}));
    EXPECT_EQ(engine.entries()[0].colour, EntryColour::Grey);
    EXPECT_EQ(engine.entries()[2].colour, EntryColour::Normal);
    // A reload while shown lists them in their file places.
    engine.reload();
    EXPECT_EQ(column(engine, 1).at(1), u"İthalat rejimi (MÜLGA)"_s);
    engine.toggleSetAside();
    EXPECT_EQ(column(engine, 1),
              (QStringList{u"Gözetim tebliği"_s, u"Kota tebliği"_s, u"KDV genel tebliği"_s}));
}

// The first click on column 1 sorts ascending and a second click descends. The expected order puts
// İ between G and K, so text follows the Turkish alphabet, not code points. Entries brought in by
// the toggle take their sorted places, and the descending sort survives moving to KDV. A click on
// another column starts ascending again.
TEST_F(TebligFixture, HeaderSortStaysThroughReloadsAndToggles) {
    select(0);
    engine.sortByColumn(1);
    EXPECT_EQ(column(engine, 1),
              (QStringList{u"Gözetim tebliği"_s, u"KDV genel tebliği"_s, u"Kota tebliği"_s}));
    engine.sortByColumn(1);
    EXPECT_TRUE(engine.sortDescending());
    EXPECT_EQ(column(engine, 1),
              (QStringList{u"Kota tebliği"_s, u"KDV genel tebliği"_s, u"Gözetim tebliği"_s}));
    engine.toggleSetAside(); // inserted entries take their sorted places
    EXPECT_EQ(column(engine, 1),
              (QStringList{u"Mülga KDV tebliği"_s, u"Kota tebliği"_s, u"KDV genel tebliği"_s,
                           u"İthalat rejimi (MÜLGA)"_s, u"Gözetim tebliği"_s}));
    select(3);
    EXPECT_EQ(column(engine, 1), (QStringList{u"Mülga KDV tebliği"_s, u"KDV genel tebliği"_s}));
    engine.sortByColumn(0); // another column: ascending again
    EXPECT_FALSE(engine.sortDescending());
    EXPECT_EQ(column(engine, 0), (QStringList{u"1"_s, u"5"_s}));
}

TEST_F(TebligFixture, OpeningPathsAndFavouriteValues) {
    select(1);
    // Index 1 in category 1 is the Kota entry, because the repealed İthalat rejimi entry between
    // the two is hidden.
    const CollectionEntry& kota = engine.entries()[1];
    // Teblig document paths come back exactly as stored, without a folder prefix.
    EXPECT_EQ(engine.documentPath(kota), u"a\\3.xls"_s);
    // The spreadsheet test is on the .xls extension ignoring case; .xlsx does not count.
    EXPECT_TRUE(engine.opensAsSpreadsheet(u"x\\Y.XLS"_s));
    EXPECT_FALSE(engine.opensAsSpreadsheet(u"x\\y.xlsx"_s));
    // The source joins the collection label and the category name. The details label the first
    // column as Seri No.
    EXPECT_EQ(engine.favouriteSource(kota, {}),
              u"Tebliğler - İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"_s);
    EXPECT_EQ(engine.favouriteSubject(kota), u"Kota tebliği"_s);
    EXPECT_EQ(engine.favouriteDetails(kota), u"Seri No:2"_s);
}

// Without index.dll the combo holds only (Tümü). Reloading it lists nothing and reports neither a
// missing nor a broken file.
TEST(CollectionEngine, MissingIndexLeavesAllAloneAndReloadsEmpty) {
    TempDataRoot tree;
    CollectionEngine engine(collectionConfig(CollectionKind::Genelge), tree.root());
    engine.openCategories();
    EXPECT_EQ(engine.categoryItems(), QStringList{u"(Tümü)"_s});
    engine.setCategoryPosition(0);
    const ReloadReport report = engine.reload();
    EXPECT_TRUE(engine.entries().empty());
    EXPECT_TRUE(report.missingCategories.isEmpty());
    EXPECT_FALSE(report.broken);
}

TEST(CollectionEngine, GenelgeYearsNewestFirstAndPrefixedPath) {
    TempDataRoot tree;
    writeLines(tree, kGenelgeDir + u"index.dll"_s, {u"Gümrükler Genel Müdürlüğü"_s});
    tree.writeRecords(kGenelgeDir + u"Gümrükler Genel Müdürlüğü.dll"_s,
                      {rec({u"2009"_s, u"12"_s, u"Transit"_s, u"G\\1.doc"_s}),
                       rec({u"2011"_s, u"3"_s, u"Tasfiye"_s, u"G\\2.doc"_s}),
                       rec({u"2009"_s, u"40"_s, u"Antrepo"_s, u"G\\3.doc"_s})});
    CollectionEngine engine(collectionConfig(CollectionKind::Genelge), tree.root());
    engine.openCategories();
    engine.setCategoryPosition(1);
    engine.reload();
    EXPECT_EQ(engine.filters()[0].items, (QStringList{u"(Tümü)"_s, u"2011"_s, u"2009"_s}));
    EXPECT_EQ(engine.documentPath(engine.entries()[0]), u"Dosyalar\\Genelgeler\\G\\1.doc"_s);
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), u"Yıl:2009|No:12"_s);
}

// An empty number or 0 is shown as Bila, so the numbers 0, empty and 485 give Bila, Bila, 485, and
// filter 1 lists them in order of first appearance. The filters are filled by the first reload
// only. After moving to the second category, filter 0 still lists the first category's years and
// filter 1 keeps Bila selected. The Tarife record, whose number abc counts as 0, therefore
// matches.
TEST(CollectionEngine, KhkBilaAndFiltersFilledOnce) {
    TempDataRoot tree;
    writeLines(tree, kKhkDir + u"index.dll"_s,
               {u"Kanun Hükmünde Kararnameler"_s, u"Bakanlar Kurulu Kararları"_s});
    // The index's first category carries a fifth, unused field.
    tree.writeRecords(kKhkDir + u"Kanun Hükmünde Kararnameler.dll"_s,
                      {rec({u"1995"_s, u"0"_s, u"Gümrük müsteşarlığı"_s, u"K\\1.doc"_s, u"x"_s}),
                       rec({u"2001"_s, u""_s, u"Dış ticaret"_s, u"K\\2.doc"_s, u"x"_s}),
                       rec({u"2001"_s, u"485"_s, u"Teşkilat"_s, u"K\\3.doc"_s, u"x"_s})});
    tree.writeRecords(kKhkDir + u"Bakanlar Kurulu Kararları.dll"_s,
                      {rec({u"2010"_s, u"abc"_s, u"Tarife"_s, u"B\\1.doc"_s}),
                       rec({u"1995"_s, u"7"_s, u"İhracat"_s, u"B\\2.doc"_s})});
    CollectionEngine engine(collectionConfig(CollectionKind::Khk), tree.root());
    engine.openCategories();
    engine.setCategoryPosition(1);
    EXPECT_FALSE(engine.reload().broken);
    EXPECT_EQ(column(engine, 1), (QStringList{u"Bila"_s, u"Bila"_s, u"485"_s}));
    EXPECT_EQ(engine.filters()[0].items, (QStringList{u"(Tümü)"_s, u"2001"_s, u"1995"_s}));
    EXPECT_EQ(engine.filters()[1].items, (QStringList{u"(Tümü)"_s, u"Bila"_s, u"485"_s}));

    engine.setFilterSelection(1, 1); // u"Bila"_s
    engine.setCategoryPosition(2);
    engine.reload();
    EXPECT_EQ(column(engine, 2), QStringList{u"Tarife"_s}); // u"abc"_s counts as 0
    // The filters keep the first reload's values.
    EXPECT_EQ(engine.filters()[0].items, (QStringList{u"(Tümü)"_s, u"2001"_s, u"1995"_s}));
    EXPECT_EQ(engine.filters()[1].selected, 1);
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), u"Yıl:2010|Sayı:Bila"_s);
}

namespace {

// The Transit and İthalat files both hold the Ortak yazı letter with the same year, number and
// path but a different first field. Each record has seven fields, and the month is the third.
// Çeşitli is an empty file.
struct LettersFixture : ::testing::Test {
    TempDataRoot tree;
    CollectionEngine engine{collectionConfig(CollectionKind::Tasarruflu), tree.root()};

    void SetUp() override {
        // Index in file order; the combo keeps the names alphabetical.
        writeLines(tree, kLettersDir + u"index.dll"_s,
                   {u"Transit Mevzuatı"_s, u"İthalat Mevzuatı"_s, u"Çeşitli"_s});
        tree.writeRecords(
            kLettersDir + u"Transit Mevzuatı.dll"_s,
            {rec({u"1"_s, u"2008"_s, u"3"_s, u"12.03.2008"_s, u"1234"_s, u"T\\1.doc"_s, u"Transit rejimi"_s}),
             rec({u"0"_s, u"2010"_s, u"0"_s, u"2010"_s, u"55"_s, u"T\\2HÖ.doc"_s, u"Ortak yazı"_s}),
             rec({u"1"_s, u"2010"_s, u"11"_s, u"05.11.2010"_s, u"99"_s, u"T\\3.doc"_s,
                  u"Mülga transit yazısı"_s})});
        tree.writeRecords(
            kLettersDir + u"İthalat Mevzuatı.dll"_s,
            {rec({u"1"_s, u"2009"_s, u"1"_s, u"02.01.2009"_s, u"7"_s, u"I\\1.doc"_s, u"İthalat yazısı"_s}),
             rec({u"1"_s, u"2010"_s, u"0"_s, u"2010"_s, u"55"_s, u"T\\2HÖ.doc"_s, u"Ortak yazı"_s})});
        tree.writeRaw(kLettersDir + u"Çeşitli.dll"_s, {});
        engine.openCategories();
    }
    // Unlike TebligFixture's select, this drops the reload report.
    void select(int position) {
        engine.setCategoryPosition(position);
        engine.reload();
    }
};

} // namespace

// The combo orders Çeşitli, İthalat, Transit in Turkish order, although the index lists Transit
// first. Sorting newest first compares 20101105, 2010, 20090102 and 20080312 as text, which gives
// the expected order. Letters keep repealed entries listed in grey, while the Ortak yazı letter is
// dark red with a second description line. The year filter lists 2010, 2009, 2008.
TEST_F(LettersFixture, CategoriesAlphabeticalAndAllListsPrimaryCopiesNewestFirst) {
    EXPECT_EQ(engine.categoryItems(),
              (QStringList{u"(Tümü)"_s, u"Çeşitli"_s, u"İthalat Mevzuatı"_s, u"Transit Mevzuatı"_s}));
    select(0);
    // The letter filed twice is listed once; newest first by date (the first entry is a date, so
    // dates compare as yyyymmdd and the bare year u"2010"_s as it stands); repealed letters stay listed.
    EXPECT_EQ(column(engine, 0), (QStringList{u"Mülga transit yazısı"_s, u"Ortak yazı"_s, u"İthalat yazısı"_s,
                                              u"Transit rejimi"_s}));
    EXPECT_EQ(engine.entries()[0].colour, EntryColour::Grey);
    EXPECT_EQ(engine.entries()[1].colour, EntryColour::DarkRed);
    EXPECT_EQ(engine.entries()[1].description, u"Ortak yazı\r\nBU BİLGİ HİZMETE ÖZELDİR"_s);
    EXPECT_EQ(engine.entries()[2].description, u"İthalat yazısı"_s);
    EXPECT_EQ(engine.filters()[0].items, (QStringList{u"(Tümü)"_s, u"2010"_s, u"2009"_s, u"2008"_s}));
    EXPECT_EQ(engine.filters()[1].selected, 0); // month u"(Tümü)"_s after the first reload
    // Transit alone lists all three of its records, the shared Ortak yazı copy included, each
    // tagged with its own category.
    select(3);
    EXPECT_EQ(categories(engine),
              (QStringList{u"Transit Mevzuatı"_s, u"Transit Mevzuatı"_s, u"Transit Mevzuatı"_s}));
}

// The month selection is set before each reload of İthalat Mevzuatı at position 2. Month 0 is
// (Tümü) and lists both letters. Month 1 keeps only the January letter. Month 3 matches none. The
// Ortak yazı letter has month 0, so only (Tümü) lists it.
TEST_F(LettersFixture, MonthFilterAndLettersWithoutMonth) {
    struct Case {
        int month;
        QStringList subjects;
    } cases[] = {{0, {u"Ortak yazı"_s, u"İthalat yazısı"_s}}, {1, {u"İthalat yazısı"_s}}, {3, {}}};
    for (const Case& c : cases) {
        engine.setFilterSelection(1, c.month);
        select(2);
        EXPECT_EQ(column(engine, 0), c.subjects) << c.month;
    }
}

TEST_F(LettersFixture, OfficialUseToggleAndOpening) {
    select(2);
    EXPECT_EQ(engine.toggleCaption(), u"Hizmete Özel Yazıları Gizle"_s);
    ASSERT_EQ(engine.setAside().size(), 1u);
    engine.toggleSetAside();
    EXPECT_EQ(engine.toggleCaption(), u"Hizmete Özel Yazıları Göster"_s);
    EXPECT_EQ(column(engine, 0), QStringList{u"İthalat yazısı"_s});
    select(2); // a reload respects the hidden state
    EXPECT_EQ(column(engine, 0), QStringList{u"İthalat yazısı"_s});
    engine.toggleSetAside();
    EXPECT_EQ(column(engine, 0), (QStringList{u"Ortak yazı"_s, u"İthalat yazısı"_s}));
    EXPECT_EQ(engine.entries()[0].colour, EntryColour::DarkRed);
    const QString path = engine.documentPath(engine.entries()[0]);
    EXPECT_EQ(path, u"Dosyalar\\Tasarruflu Yazılar\\T\\2HÖ.doc"_s);
    // The file name here is .xls, yet the result is false, because this collection never opens
    // spreadsheets.
    EXPECT_FALSE(engine.opensAsSpreadsheet(u"a.xls"_s)); // letters always open as documents
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), u"Tarih:2010|No:55"_s);
}

// A month of 13 makes Çeşitli.dll broken: the April record before it is kept and the file is named
// in the report.
TEST_F(LettersFixture, MonthOutsideRangeIsABrokenFile) {
    tree.writeRecords(
        kLettersDir + u"Çeşitli.dll"_s,
        {rec({u"1"_s, u"2011"_s, u"4"_s, u"01.04.2011"_s, u"1"_s, u"C\\1.doc"_s, u"Nisan yazısı"_s}),
         rec({u"1"_s, u"2011"_s, u"13"_s, u"01.04.2011"_s, u"2"_s, u"C\\2.doc"_s, u"Hatalı"_s})});
    select(1);
    // select has already reloaded once and dropped that report, so this second reload gives the
    // report checked below.
    const ReloadReport report = engine.reload();
    ASSERT_TRUE(report.broken);
    EXPECT_EQ(report.brokenFile, u"Çeşitli.dll"_s);
    EXPECT_EQ(column(engine, 0), QStringList{u"Nisan yazısı"_s});
}

TEST(CollectionEngine, YEkleriSources) {
    TempDataRoot tree;
    tree.writeRecords(u"Dosyalar\\Yönetmelik ve Ekleri\\Yekleri.dll"_s,
                      {rec({u"1"_s, u"Beyanname örneği"_s, u"Md. 5"_s, u"Ek1.doc"_s}),
                       rec({u"2"_s, u"Mülga ek"_s, u"Md. 6"_s, u"Ek2.xls"_s})});
    tree.writeRecords(u"Kanunlar.dll"_s,
                      {rec({u"4458"_s, u"Gümrük Kanunu"_s, u"Kanun\\4458.doc"_s, u""_s}),
                       rec({u"1615"_s, u"Mülga gümrük kanunu"_s, u"Kanun\\1615.doc"_s, u""_s})});
    CollectionEngine engine(collectionConfig(CollectionKind::YEkleri), tree.root());

    EXPECT_FALSE(engine.loadSource(0).sourceMissing);
    EXPECT_EQ(column(engine, 1), (QStringList{u"Beyanname örneği"_s, u"Mülga ek"_s})); // always listed
    EXPECT_FALSE(engine.toggleVisible());
    EXPECT_EQ(engine.entries()[1].colour, EntryColour::Grey);
    EXPECT_EQ(engine.documentPath(engine.entries()[1]), u"Dosyalar\\Yönetmelik ve Ekleri\\Ek2.xls"_s);
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), u"Ek No:1"_s);

    const ReloadReport missing = engine.loadSource(1);
    EXPECT_TRUE(missing.sourceMissing);
    EXPECT_EQ(engine.entries().size(), 2u); // unchanged

    engine.loadSource(2);
    EXPECT_EQ(engine.headers().mid(0, 2), (QStringList{u"Sayı"_s, u"Kanun Konusu"_s}));
    EXPECT_FALSE(engine.columnVisible(2));
    EXPECT_TRUE(engine.toggleVisible());
    EXPECT_EQ(engine.toggleCaption(), u"Mülgaları Göster"_s);
    EXPECT_EQ(column(engine, 1), QStringList{u"Gümrük Kanunu"_s});
    EXPECT_EQ(column(engine, 2), QStringList{u""_s});
    EXPECT_EQ(engine.documentPath(engine.entries()[0]), u"Kanun\\4458.doc"_s);
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), u"Sayı:4458"_s);
    EXPECT_EQ(engine.favouriteSource(engine.entries()[0], u"İlgili Diğer Kanunlar"_s),
              u"İlgili Diğer Kanunlar"_s);
    const ListExportRequest laws = engine.exportRequest();
    EXPECT_EQ(laws.kind, ListExportKind::YEkleriLaws);
    EXPECT_EQ(laws.rows, (std::vector<QStringList>{{u"4458"_s, u"Gümrük Kanunu"_s, QString()}}));
}

// Dates in dotted day-first or slash form are Date. The impossible 31.02.2010 falls back to
// Number, as do the grouped 1.234,5 and a bare year. Anything else, including the empty string, is
// Text. dateSortText trims and pads to yyyymmdd, so 5.1.2010 gives 20100105, and it returns a
// non-date unchanged. numberSortText trims and drops the separators, so 1.234,5 gives 12345.
TEST(CollectionSort, SortListViewKeys) {
    struct Case {
        QString value;
        SortValueKind kind;
    } cases[] = {{u"05.11.2010"_s, SortValueKind::Date},
                 {u"5/1/2010"_s, SortValueKind::Date},
                 {u"31.02.2010"_s, SortValueKind::Number},
                 {u"1.234,5"_s, SortValueKind::Number},
                 {u"2010"_s, SortValueKind::Number},
                 {u"Bila"_s, SortValueKind::Text},
                 {u""_s, SortValueKind::Text}};
    for (const Case& c : cases)
        EXPECT_EQ(sortValueKind(c.value), c.kind) << c.value.toStdString();
    EXPECT_EQ(dateSortText(u" 5.1.2010 "_s), u"20100105"_s);
    EXPECT_EQ(dateSortText(u"2010"_s), u"2010"_s);
    EXPECT_EQ(numberSortText(u" 1.234,5 "_s), u"12345"_s);
}

// A category line that climbs out of the collection's folder is a missing category, never read.
TEST_F(TebligFixture, CategoryNameThatClimbsOutOfTheTreeIsNotRead) {
    // Replaces the fixture's index so that KDV is the only real category. The two other lines
    // climb out of the folder, one with each separator style.
    writeLines(tree, kTebligDir + u"index.dll"_s, {u"KDV"_s, u"..\\..\\..\\Gizli"_s, u"../../../Gizli"_s});
    // Gizli.dll is written at the data root, which the climbing names would reach; the expected
    // columns show it is never read.
    tree.writeRecords(u"Gizli.dll"_s, {rec({u"9"_s, u"Dışarıdaki kayıt"_s, u"x.doc"_s})});
    // Called again so the combo takes up the rewritten index.
    engine.openCategories();
    const ReloadReport report = select(0);
    EXPECT_EQ(report.missingCategories, (QStringList{u"..\\..\\..\\Gizli"_s, u"../../../Gizli"_s}));
    EXPECT_FALSE(report.broken);
    EXPECT_EQ(column(engine, 1), (QStringList{u"KDV genel tebliği"_s}));
}

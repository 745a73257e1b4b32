#include "collections/collection_engine.h"
#include "collections/collection_sort.h"
#include "collection_fixture.h"

#include <gtest/gtest.h>

using namespace velora;
using velora::test::CollectionTree;

namespace {

const QString kTebligDir = QStringLiteral("Dosyalar\\Diğer Tebliğler\\Teblig\\");
const QString kKhkDir = QStringLiteral("Dosyalar\\Diğerleri\\Bkk\\");
const QString kGenelgeDir = QStringLiteral("Dosyalar\\Genelgeler\\Genelgeler\\");
const QString kLettersDir = QStringLiteral("Dosyalar\\Tasarruflu Yazılar\\TYazilar\\");

QString rec(const QStringList& fields) { return CollectionTree::rec(fields); }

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
    CollectionTree tree;
    CollectionEngine engine{collectionConfig(CollectionKind::Teblig), tree.root()};

    void SetUp() override {
        tree.write(kTebligDir + QStringLiteral("index.dll"),
                   {QStringLiteral("İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"), QStringLiteral("Gümrük"),
                    QStringLiteral("KDV")});
        tree.write(kTebligDir + QStringLiteral("İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)") +
                       QStringLiteral(".dll"),
                   {rec({"2", "Gözetim tebliği", "a\\1.doc"}), rec({"1", "İthalat rejimi (MÜLGA)", "a\\2.doc"}),
                    rec({"2", "Kota tebliği", "a\\3.xls"})});
        tree.write(kTebligDir + QStringLiteral("KDV.dll"),
                   {rec({"5", "KDV genel tebliği", "k\\1.doc"}), rec({"1", "Mülga KDV tebliği", "k\\2.doc"})});
        engine.openCategories();
    }
    ReloadReport select(int position) {
        engine.setCategoryPosition(position);
        return engine.reload();
    }
};

} // namespace

TEST_F(TebligFixture, AllCategoriesListedInIndexOrderAndMissingFileReportedOnce) {
    EXPECT_EQ(engine.categoryItems().at(1), QStringLiteral("İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"));
    const ReloadReport report = select(0);
    EXPECT_EQ(report.missingCategories, QStringList{QStringLiteral("Gümrük")});
    EXPECT_FALSE(report.broken);
    EXPECT_EQ(column(engine, 1), (QStringList{"Gözetim tebliği", "Kota tebliği", "KDV genel tebliği"}));
    EXPECT_EQ(categories(engine).last(), QStringLiteral("KDV"));
    // Repealed entries are set aside, in file order over all categories.
    ASSERT_EQ(engine.setAside().size(), 2u);
    EXPECT_EQ(engine.setAside()[0].columns.at(1), QStringLiteral("İthalat rejimi (MÜLGA)"));
    EXPECT_EQ(engine.setAside()[1].category, QStringLiteral("KDV"));
}

TEST_F(TebligFixture, BrokenFileStopsReadingAndKeepsWhatWasRead) {
    tree.writeRaw(kTebligDir + QStringLiteral("Gümrük.dll"),
                  cp1254::encode(rec({"7", "Eksiksiz", "g\\1.doc"}) + QStringLiteral("\r\n\"8\",\"Yarım")));
    const ReloadReport report = select(0);
    ASSERT_TRUE(report.broken);
    EXPECT_EQ(report.brokenFile, QStringLiteral("Gümrük.dll"));
    EXPECT_NE(report.broken->number, 0);
    // The categories after the broken one are not read.
    EXPECT_EQ(column(engine, 1), (QStringList{"Gözetim tebliği", "Kota tebliği", "Eksiksiz"}));
    // Filters are rebuilt from what was read.
    EXPECT_EQ(engine.filters()[0].items, (QStringList{"(Tümü)", "2", "1", "7"}));
}

TEST_F(TebligFixture, EmptyCategoryFileGivesEmptyListAndNoReport) {
    tree.writeRaw(kTebligDir + QStringLiteral("Gümrük.dll"), QByteArray());
    const ReloadReport report = select(2);
    EXPECT_TRUE(engine.entries().empty());
    EXPECT_TRUE(report.missingCategories.isEmpty());
    EXPECT_FALSE(report.broken);
}

TEST_F(TebligFixture, FilterKeepsItsValueWhenThereElseResetsAndListsNothing) {
    select(1);
    EXPECT_EQ(engine.filters()[0].items, (QStringList{"(Tümü)", "2", "1"})); // first appearance
    engine.setFilterSelection(0, 2);                                        // "1"
    engine.reload();
    EXPECT_TRUE(engine.entries().empty()); // its only entry is repealed and hidden
    engine.toggleSetAside();
    EXPECT_EQ(column(engine, 1), QStringList{"İthalat rejimi (MÜLGA)"});
    select(3); // KDV also has "1"
    EXPECT_EQ(engine.filters()[0].items.at(engine.filters()[0].selected), QStringLiteral("1"));
    EXPECT_EQ(column(engine, 1), QStringList{"Mülga KDV tebliği"});
    engine.setFilterSelection(0, 1); // "5"
    select(1);                       // not in this category
    EXPECT_TRUE(engine.entries().empty());
    EXPECT_EQ(engine.filters()[0].selected, 0);
}

TEST_F(TebligFixture, ToggleBringsRepealedToTopInGreyAndHidesThemAgain) {
    select(0);
    EXPECT_EQ(engine.toggleCaption(), QStringLiteral("Mülgaları Göster"));
    engine.toggleSetAside();
    EXPECT_EQ(engine.toggleCaption(), QStringLiteral("Mülgaları Gizle"));
    EXPECT_EQ(column(engine, 1), (QStringList{"İthalat rejimi (MÜLGA)", "Mülga KDV tebliği", "Gözetim tebliği",
                                              "Kota tebliği", "KDV genel tebliği"}));
    EXPECT_EQ(engine.entries()[0].colour, EntryColour::Grey);
    EXPECT_EQ(engine.entries()[2].colour, EntryColour::Normal);
    // A reload while shown lists them in their file places.
    engine.reload();
    EXPECT_EQ(column(engine, 1).at(1), QStringLiteral("İthalat rejimi (MÜLGA)"));
    engine.toggleSetAside();
    EXPECT_EQ(column(engine, 1), (QStringList{"Gözetim tebliği", "Kota tebliği", "KDV genel tebliği"}));
}

TEST_F(TebligFixture, HeaderSortStaysThroughReloadsAndToggles) {
    select(0);
    engine.sortByColumn(1);
    EXPECT_EQ(column(engine, 1), (QStringList{"Gözetim tebliği", "KDV genel tebliği", "Kota tebliği"}));
    engine.sortByColumn(1);
    EXPECT_TRUE(engine.sortDescending());
    EXPECT_EQ(column(engine, 1), (QStringList{"Kota tebliği", "KDV genel tebliği", "Gözetim tebliği"}));
    engine.toggleSetAside(); // inserted entries take their sorted places
    EXPECT_EQ(column(engine, 1), (QStringList{"Mülga KDV tebliği", "Kota tebliği", "KDV genel tebliği",
                                              "İthalat rejimi (MÜLGA)", "Gözetim tebliği"}));
    select(3);
    EXPECT_EQ(column(engine, 1), (QStringList{"Mülga KDV tebliği", "KDV genel tebliği"}));
    engine.sortByColumn(0); // another column: ascending again
    EXPECT_FALSE(engine.sortDescending());
    EXPECT_EQ(column(engine, 0), (QStringList{"1", "5"}));
}

TEST_F(TebligFixture, OpeningPathsAndFavouriteValues) {
    select(1);
    const CollectionEntry& kota = engine.entries()[1];
    EXPECT_EQ(engine.documentPath(kota), QStringLiteral("a\\3.xls"));
    EXPECT_TRUE(engine.opensAsSpreadsheet(QStringLiteral("x\\Y.XLS")));
    EXPECT_FALSE(engine.opensAsSpreadsheet(QStringLiteral("x\\y.xlsx")));
    EXPECT_EQ(engine.favouriteSource(kota, {}),
              QStringLiteral("Tebliğler - İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"));
    EXPECT_EQ(engine.favouriteSubject(kota), QStringLiteral("Kota tebliği"));
    EXPECT_EQ(engine.favouriteDetails(kota), QStringLiteral("Seri No:2"));
}

TEST(CollectionEngine, MissingIndexLeavesAllAloneAndReloadsEmpty) {
    CollectionTree tree;
    CollectionEngine engine(collectionConfig(CollectionKind::Genelge), tree.root());
    engine.openCategories();
    EXPECT_EQ(engine.categoryItems(), QStringList{"(Tümü)"});
    engine.setCategoryPosition(0);
    const ReloadReport report = engine.reload();
    EXPECT_TRUE(engine.entries().empty());
    EXPECT_TRUE(report.missingCategories.isEmpty());
    EXPECT_FALSE(report.broken);
}

TEST(CollectionEngine, GenelgeYearsNewestFirstAndPrefixedPath) {
    CollectionTree tree;
    tree.write(kGenelgeDir + QStringLiteral("index.dll"), {QStringLiteral("Gümrükler Genel Müdürlüğü")});
    tree.write(kGenelgeDir + QStringLiteral("Gümrükler Genel Müdürlüğü.dll"),
               {rec({"2009", "12", "Transit", "G\\1.doc"}), rec({"2011", "3", "Tasfiye", "G\\2.doc"}),
                rec({"2009", "40", "Antrepo", "G\\3.doc"})});
    CollectionEngine engine(collectionConfig(CollectionKind::Genelge), tree.root());
    engine.openCategories();
    engine.setCategoryPosition(1);
    engine.reload();
    EXPECT_EQ(engine.filters()[0].items, (QStringList{"(Tümü)", "2011", "2009"}));
    EXPECT_EQ(engine.documentPath(engine.entries()[0]), QStringLiteral("Dosyalar\\Genelgeler\\G\\1.doc"));
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), QStringLiteral("Yıl:2009|No:12"));
}

TEST(CollectionEngine, KhkBilaAndFiltersFilledOnce) {
    CollectionTree tree;
    tree.write(kKhkDir + QStringLiteral("index.dll"), {QStringLiteral("Kanun Hükmünde Kararnameler"),
                                                       QStringLiteral("Bakanlar Kurulu Kararları")});
    // The index's first category carries a fifth, unused field.
    tree.write(kKhkDir + QStringLiteral("Kanun Hükmünde Kararnameler.dll"),
               {rec({"1995", "0", "Gümrük müsteşarlığı", "K\\1.doc", "x"}),
                rec({"2001", "", "Dış ticaret", "K\\2.doc", "x"}), rec({"2001", "485", "Teşkilat", "K\\3.doc", "x"})});
    tree.write(kKhkDir + QStringLiteral("Bakanlar Kurulu Kararları.dll"),
               {rec({"2010", "abc", "Tarife", "B\\1.doc"}), rec({"1995", "7", "İhracat", "B\\2.doc"})});
    CollectionEngine engine(collectionConfig(CollectionKind::Khk), tree.root());
    engine.openCategories();
    engine.setCategoryPosition(1);
    EXPECT_FALSE(engine.reload().broken);
    EXPECT_EQ(column(engine, 1), (QStringList{"Bila", "Bila", "485"}));
    EXPECT_EQ(engine.filters()[0].items, (QStringList{"(Tümü)", "2001", "1995"}));
    EXPECT_EQ(engine.filters()[1].items, (QStringList{"(Tümü)", "Bila", "485"}));

    engine.setFilterSelection(1, 1); // "Bila"
    engine.setCategoryPosition(2);
    engine.reload();
    EXPECT_EQ(column(engine, 2), QStringList{"Tarife"}); // "abc" counts as 0
    // The filters keep the first reload's values.
    EXPECT_EQ(engine.filters()[0].items, (QStringList{"(Tümü)", "2001", "1995"}));
    EXPECT_EQ(engine.filters()[1].selected, 1);
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), QStringLiteral("Yıl:2010|Sayı:Bila"));
}

namespace {

struct LettersFixture : ::testing::Test {
    CollectionTree tree;
    CollectionEngine engine{collectionConfig(CollectionKind::Tasarruflu), tree.root()};

    void SetUp() override {
        // Index in file order; the combo keeps the names alphabetical.
        tree.write(kLettersDir + QStringLiteral("index.dll"),
                   {QStringLiteral("Transit Mevzuatı"), QStringLiteral("İthalat Mevzuatı"),
                    QStringLiteral("Çeşitli")});
        tree.write(kLettersDir + QStringLiteral("Transit Mevzuatı.dll"),
                   {rec({"1", "2008", "3", "12.03.2008", "1234", "T\\1.doc", "Transit rejimi"}),
                    rec({"0", "2010", "0", "2010", "55", "T\\2HÖ.doc", "Ortak yazı"}),
                    rec({"1", "2010", "11", "05.11.2010", "99", "T\\3.doc", "Mülga transit yazısı"})});
        tree.write(kLettersDir + QStringLiteral("İthalat Mevzuatı.dll"),
                   {rec({"1", "2009", "1", "02.01.2009", "7", "I\\1.doc", "İthalat yazısı"}),
                    rec({"1", "2010", "0", "2010", "55", "T\\2HÖ.doc", "Ortak yazı"})});
        tree.write(kLettersDir + QStringLiteral("Çeşitli.dll"), {});
        engine.openCategories();
    }
    void select(int position) {
        engine.setCategoryPosition(position);
        engine.reload();
    }
};

} // namespace

TEST_F(LettersFixture, CategoriesAlphabeticalAndAllListsPrimaryCopiesNewestFirst) {
    EXPECT_EQ(engine.categoryItems(), (QStringList{"(Tümü)", "Çeşitli", "İthalat Mevzuatı", "Transit Mevzuatı"}));
    select(0);
    // The letter filed twice is listed once; newest first by date (the first entry is a date, so
    // dates compare as yyyymmdd and the bare year "2010" as it stands); repealed letters stay listed.
    EXPECT_EQ(column(engine, 0), (QStringList{"Mülga transit yazısı", "Ortak yazı", "İthalat yazısı", "Transit rejimi"}));
    EXPECT_EQ(engine.entries()[0].colour, EntryColour::Grey);
    EXPECT_EQ(engine.entries()[1].colour, EntryColour::DarkRed);
    EXPECT_EQ(engine.entries()[1].description, QStringLiteral("Ortak yazı\r\nBU BİLGİ HİZMETE ÖZELDİR"));
    EXPECT_EQ(engine.entries()[2].description, QStringLiteral("İthalat yazısı"));
    EXPECT_EQ(engine.filters()[0].items, (QStringList{"(Tümü)", "2010", "2009", "2008"}));
    EXPECT_EQ(engine.filters()[1].selected, 0); // month "(Tümü)" after the first reload
    select(3);
    EXPECT_EQ(categories(engine), (QStringList{"Transit Mevzuatı", "Transit Mevzuatı", "Transit Mevzuatı"}));
}

TEST_F(LettersFixture, MonthFilterAndLettersWithoutMonth) {
    struct Case {
        int month;
        QStringList subjects;
    } cases[] = {{0, {"Ortak yazı", "İthalat yazısı"}}, {1, {"İthalat yazısı"}}, {3, {}}};
    for (const Case& c : cases) {
        engine.setFilterSelection(1, c.month);
        select(2);
        EXPECT_EQ(column(engine, 0), c.subjects) << c.month;
    }
}

TEST_F(LettersFixture, OfficialUseToggleAndOpening) {
    select(2);
    EXPECT_EQ(engine.toggleCaption(), QStringLiteral("Hizmete Özel Yazıları Gizle"));
    ASSERT_EQ(engine.setAside().size(), 1u);
    engine.toggleSetAside();
    EXPECT_EQ(engine.toggleCaption(), QStringLiteral("Hizmete Özel Yazıları Göster"));
    EXPECT_EQ(column(engine, 0), QStringList{"İthalat yazısı"});
    select(2); // a reload respects the hidden state
    EXPECT_EQ(column(engine, 0), QStringList{"İthalat yazısı"});
    engine.toggleSetAside();
    EXPECT_EQ(column(engine, 0), (QStringList{"Ortak yazı", "İthalat yazısı"}));
    EXPECT_EQ(engine.entries()[0].colour, EntryColour::DarkRed);
    const QString path = engine.documentPath(engine.entries()[0]);
    EXPECT_EQ(path, QStringLiteral("Dosyalar\\Tasarruflu Yazılar\\T\\2HÖ.doc"));
    EXPECT_FALSE(engine.opensAsSpreadsheet(QStringLiteral("a.xls"))); // letters always open as documents
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), QStringLiteral("Tarih:2010|No:55"));
}

TEST_F(LettersFixture, MonthOutsideRangeIsABrokenFile) {
    tree.write(kLettersDir + QStringLiteral("Çeşitli.dll"),
               {rec({"1", "2011", "4", "01.04.2011", "1", "C\\1.doc", "Nisan yazısı"}),
                rec({"1", "2011", "13", "01.04.2011", "2", "C\\2.doc", "Hatalı"})});
    select(1);
    const ReloadReport report = engine.reload();
    ASSERT_TRUE(report.broken);
    EXPECT_EQ(report.brokenFile, QStringLiteral("Çeşitli.dll"));
    EXPECT_EQ(column(engine, 0), QStringList{"Nisan yazısı"});
}

TEST(CollectionEngine, YEkleriSources) {
    CollectionTree tree;
    tree.write(QStringLiteral("Dosyalar\\Yönetmelik ve Ekleri\\Yekleri.dll"),
               {rec({"1", "Beyanname örneği", "Md. 5", "Ek1.doc"}), rec({"2", "Mülga ek", "Md. 6", "Ek2.xls"})});
    tree.write(QStringLiteral("Kanunlar.dll"), {rec({"4458", "Gümrük Kanunu", "Kanun\\4458.doc", ""}),
                                                 rec({"1615", "Mülga gümrük kanunu", "Kanun\\1615.doc", ""})});
    CollectionEngine engine(collectionConfig(CollectionKind::YEkleri), tree.root());

    EXPECT_FALSE(engine.loadSource(0).sourceMissing);
    EXPECT_EQ(column(engine, 1), (QStringList{"Beyanname örneği", "Mülga ek"})); // always listed
    EXPECT_FALSE(engine.toggleVisible());
    EXPECT_EQ(engine.entries()[1].colour, EntryColour::Grey);
    EXPECT_EQ(engine.documentPath(engine.entries()[1]), QStringLiteral("Dosyalar\\Yönetmelik ve Ekleri\\Ek2.xls"));
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), QStringLiteral("Ek No:1"));

    const ReloadReport missing = engine.loadSource(1);
    EXPECT_TRUE(missing.sourceMissing);
    EXPECT_EQ(engine.entries().size(), 2u); // unchanged

    engine.loadSource(2);
    EXPECT_EQ(engine.headers().mid(0, 2), (QStringList{"Sayı", "Kanun Konusu"}));
    EXPECT_FALSE(engine.columnVisible(2));
    EXPECT_TRUE(engine.toggleVisible());
    EXPECT_EQ(engine.toggleCaption(), QStringLiteral("Mülgaları Göster"));
    EXPECT_EQ(column(engine, 1), QStringList{"Gümrük Kanunu"});
    EXPECT_EQ(column(engine, 2), QStringList{""});
    EXPECT_EQ(engine.documentPath(engine.entries()[0]), QStringLiteral("Kanun\\4458.doc"));
    EXPECT_EQ(engine.favouriteDetails(engine.entries()[0]), QStringLiteral("Sayı:4458"));
    EXPECT_EQ(engine.favouriteSource(engine.entries()[0], QStringLiteral("İlgili Diğer Kanunlar")),
              QStringLiteral("İlgili Diğer Kanunlar"));
    EXPECT_EQ(engine.exportLayout().title, QStringLiteral("İLGİLİ DİĞER KANUNLAR"));
}

TEST(CollectionSort, TextOrderIgnoresCaseAndFollowsTurkishAlphabet) {
    const QString ordered[] = {"1 Ocak", "Abc", "çay", "Dere", "ılık", "Işık", "İnce", "ofis", "Örtü", "Şeker", "Zarf"};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i)
        EXPECT_LT(compareTextIgnoringCase(ordered[i], ordered[i + 1]), 0) << ordered[i].toStdString();
    EXPECT_EQ(compareTextIgnoringCase(QStringLiteral("İSTANBUL"), QStringLiteral("istanbul")), 0);
    EXPECT_EQ(compareTextIgnoringCase(QStringLiteral("IŞIK"), QStringLiteral("ışık")), 0);
}

TEST(CollectionSort, SortListViewKeys) {
    struct Case {
        QString value;
        SortValueKind kind;
    } cases[] = {{"05.11.2010", SortValueKind::Date},  {"5/1/2010", SortValueKind::Date},
                 {"31.02.2010", SortValueKind::Number}, {"1.234,5", SortValueKind::Number},
                 {"2010", SortValueKind::Number},       {"Bila", SortValueKind::Text},
                 {"", SortValueKind::Text}};
    for (const Case& c : cases)
        EXPECT_EQ(sortValueKind(c.value), c.kind) << c.value.toStdString();
    EXPECT_EQ(dateSortText(QStringLiteral(" 5.1.2010 ")), QStringLiteral("20100105"));
    EXPECT_EQ(dateSortText(QStringLiteral("2010")), QStringLiteral("2010"));
    EXPECT_EQ(numberSortText(QStringLiteral(" 1.234,5 ")), QStringLiteral("12345"));
}

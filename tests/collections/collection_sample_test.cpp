// The sample tree's collections against the positions and names the main menu addresses.
#include "collections/collection_engine.h"
#include "collections/collection_files.h"
#include "core/paths.h"
#include "support/built_programs.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// All tests share one generated sample tree: it is built once before the first test and released
// after the last. SetUp skips each test when the build directory is unknown, and fails it when
// generation did not succeed.
class SampleCollections : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tree.generate(); }
    static void TearDownTestSuite() { tree.release(); }
    void SetUp() override {
        if (!tree.available())
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(tree.generated());
    }
    static QString root() { return tree.root(); }

    // static inline gives the suite a single tree that outlives each test object.
    static inline velora::test::SampleTreeForSuite tree;
};

} // namespace

TEST_F(SampleCollections, EveryCollectionReadsWholeAndItsDocumentsExist) {
    // For each indexed collection, reading all categories must report nothing missing or broken
    // and must set at least one entry aside. Every listed document path must also exist under the
    // root.
    for (CollectionKind kind : {CollectionKind::Teblig, CollectionKind::Genelge, CollectionKind::Khk,
                                CollectionKind::Ticaret, CollectionKind::Tasarruflu}) {
        CollectionEngine engine(collectionConfig(kind), root());
        engine.openCategories();
        // More than two combo items means (Tümü) plus at least two categories.
        ASSERT_GT(engine.categoryItems().size(), 2) << collectionViewName(kind).toStdString();
        engine.setCategoryPosition(0);
        // The toggle flips before the reload, so setAside should be non-empty in either meaning.
        engine.toggleSetAside(); // letters: hide official-use ones; others: show repealed ones
        const ReloadReport report = engine.reload();
        EXPECT_TRUE(report.missingCategories.isEmpty()) << collectionViewName(kind).toStdString();
        EXPECT_FALSE(report.broken) << collectionViewName(kind).toStdString();
        EXPECT_FALSE(engine.setAside().empty()) << collectionViewName(kind).toStdString();
        for (const CollectionEntry& entry : engine.entries())
            EXPECT_TRUE(fileExists(root(), engine.documentPath(entry)))
                << engine.documentPath(entry).toStdString();
    }
    // A single engine loads YEkleri sources 0 to 2 in turn. Each source must exist, read whole,
    // and list at least one existing document.
    CollectionEngine annexes(collectionConfig(CollectionKind::YEkleri), root());
    for (int source = 0; source < 3; ++source) {
        const ReloadReport report = annexes.loadSource(source);
        EXPECT_FALSE(report.sourceMissing || report.broken) << source;
        EXPECT_FALSE(annexes.entries().empty()) << source;
        for (const CollectionEntry& entry : annexes.entries())
            EXPECT_TRUE(fileExists(root(), annexes.documentPath(entry)))
                << annexes.documentPath(entry).toStdString();
    }
}

// Checks the combo positions and category names that the main menu relies on. value() returns an
// empty string past the end, so a short list fails the startsWith check instead of crashing.
TEST_F(SampleCollections, PositionsAndNamesTheMenuAddresses) {
    CollectionEngine teblig(collectionConfig(CollectionKind::Teblig), root());
    teblig.openCategories();
    EXPECT_TRUE(teblig.categoryItems().value(4).startsWith(u"KDV"_s));
    EXPECT_TRUE(teblig.categoryItems().value(5).startsWith(u"ÖTV"_s));
    // findCategory must give a position past (Tümü) at 0.
    for (const QString& name :
         {u"İthalat Tebliğleri (Gözetim,Kota,Damping Hariç)"_s, u"İhracat Tebliğleri"_s})
        EXPECT_GT(teblig.findCategory(name), 0) << name.toStdString();

    CollectionEngine khk(collectionConfig(CollectionKind::Khk), root());
    khk.openCategories();
    EXPECT_TRUE(khk.categoryItems().value(5).startsWith(u"Yargıtay Kararları"_s));

    CollectionEngine letters(collectionConfig(CollectionKind::Tasarruflu), root());
    letters.openCategories();
    const QString names[] = {u"Tarife Mevzuatı"_s,
                             u"İthalat Mevzuatı"_s,
                             u"Bedelsiz İthalat Mevzuatı"_s,
                             u"Muayene Kriterleri ve Tahlil"_s,
                             u"Geçici İthalat Mevzuatı"_s,
                             u"Muafiyetler ve İstisnalar"_s,
                             u"Yolcu İşlemleri-Zati Eşya ve Naklihane"_s,
                             u"Yatırım Teşvik Mevzuatı"_s,
                             u"İhracat Mevzuatı"_s,
                             u"Dahilde İşleme Mevzuatı"_s,
                             u"Telafi Edici Vergi"_s,
                             u"A.TR-EUR.1 ve Menşe Belgeleri"_s,
                             u"Kaçakçılık Mevzuatı"_s,
                             u"Tasfiye Mevzuatı"_s,
                             u"TIR Karnesi"_s,
                             u"Transit Mevzuatı"_s,
                             u"Taşıt Giriş-Çıkış Formu"_s,
                             u"Katma Değer Vergisi (KDV)"_s,
                             u"Özel Tüketim Vergisi (ÖTV)"_s};
    for (const QString& name : names)
        EXPECT_GT(letters.findCategory(name), 0) << name.toStdString();
    // The index is written in the combo's order, so menu sub-entry n is combo position n.
    auto index = readCategoryIndex(collectionConfig(CollectionKind::Tasarruflu), root());
    // Comparing the whole list shows that the combo's order for the sample index is exactly the
    // file order.
    EXPECT_EQ(QStringList{u"(Tümü)"_s} + index.value, letters.categoryItems());
}

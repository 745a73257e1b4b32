// The sample tree's documents are all readable and their words are found.
#include "support/built_programs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// One generated tree serves every test of the suite: SetUpTestSuite generates it and
// TearDownTestSuite releases it.
velora::test::SampleTreeForSuite sampleTree;

class FullTextSample : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sampleTree.generate(); }
    static void TearDownTestSuite() { sampleTree.release(); }
    // Skips when no tree is available outside CTest, but a tree that failed to generate counts as
    // a failure.
    void SetUp() override {
        if (!sampleTree.available())
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(sampleTree.generated());
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        // Points XDG_CACHE_HOME at this test's own temporary folder, so the command line program
        // builds its index there and not in the user's cache. TearDown restores the old value.
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", m_oldCache); }
    // Each call runs "velora-cli --data-root <tree> fulltext" followed by args, passing 300000 as
    // the limit to runBuiltProgram.
    velora::test::CliRun run(const QStringList& args) {
        return velora::test::runBuiltProgram(
            u"velora-cli"_s, QStringList{u"--data-root"_s, sampleTree.root(), u"fulltext"_s} + args, 300000);
    }
    QTemporaryDir cache;
    QByteArray m_oldCache;
};

} // namespace

TEST_F(FullTextSample, EveryDocumentOfTheSampleIsReadAndEachFormatIsFound) {
    const velora::test::CliRun index = run({u"--index"_s});
    ASSERT_EQ(index.exitCode, 0) << index.err.toStdString();
    // The third output line of the index run starts with "failed ". Each further line names a
    // document that could not be read, and each such line fails the test.
    const QStringList lines = index.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(u"failed "_s));
    // Every document the records name and every file under "Dosyalar" is read; what fails is named.
    for (const QString& line : lines.mid(3))
        ADD_FAILURE() << line.toStdString();
    struct Case {
        QStringList query;
        QString path; // a hit
    } cases[] = {
        {{u"\"menşe ispat belgesi\""_s},
         u"Dosyalar/Metin Örnekleri/Dahilde İşleme Rejimi Tebliği 2006-12.doc"_s},
        {{u"NCTS"_s}, u"Dosyalar/Metin Örnekleri/Transit Rejimi Uygulamaları Genelgesi 2012-7.doc"_s},
        {{u"damızlık"_s}, u"Dosyalar/Metin Örnekleri/Gümrük Vergisi Oranları.xls"_s},
        {{u"\"ek mali yükümlülük\""_s},
         u"Dosyalar/Metin Örnekleri/İthalat Rejimi Kararına Ek Karar 2024-3.docx"_s},
        {{u"\"serbest bölge işlem formu\""_s},
         u"Dosyalar/Metin Örnekleri/Serbest Bölgeler Uygulama Yönetmeliği.odt"_s},
        {{u"staj"_s, u"adli"_s}, u"Dosyalar/Metin Örnekleri/Gümrük Müşavirliği Sınav Duyurusu.doc"_s},
        {{u"ozet"_s, u"beyan"_s, u"--loose"_s}, u"Dosyalar/Metin Örnekleri/Özet Beyan Duyurusu.htm"_s},
        {{u"Kemalpaşa"_s}, u"Dosyalar/Metin Örnekleri/Antrepo Listesi.xls"_s},
        {{u"\"hesaplanmış değer\""_s}, u"Dosyalar/Metin Örnekleri/Kıymet Tespiti Rehberi.pdf"_s},
    };
    for (const Case& c : cases) {
        const velora::test::CliRun r = run(c.query);
        EXPECT_EQ(r.exitCode, 0) << c.query.join(u' ').toStdString() << r.err.toStdString();
        // Tabs on both sides match the hit line's whole path field, not a longer path that merely
        // contains it.
        EXPECT_TRUE(r.out.contains(u'\t' + c.path + u'\t')) << c.query.join(u' ').toStdString() << "\n"
                                                            << r.out.toStdString();
    }
}

// The legislation search over the sample tree the build writes.
#include "core/paths.h"
#include "core/text_rules.h"
#include "search/legislation_search.h"
#include "support/built_programs.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

class SampleSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            return;
        dir = new QTemporaryDir;
        generated =
            velora::test::runBuiltProgram(u"velora-sample-data"_s, {dir->path()}, 120000).exitCode == 0;
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        if (!dir)
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(generated);
    }
    static QString root() { return dir->path() + u'/'; }
    static SearchRunResult search(const QString& typed) {
        return runLegislationSearch(root(), normaliseQuery(typed).text, kAllAreas);
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline bool generated = false;
};

} // namespace

TEST_F(SampleSearch, EveryAreaIsFoundAndEveryDocumentExists) {
    const SearchRunResult r = search(u"a"_s);
    EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
    QSet<int> sources;
    for (const SearchHit& h : r.hits) {
        sources.insert(h.source);
        EXPECT_TRUE(fileExists(root(), h.path)) << h.path.toStdString();
    }
    EXPECT_EQ(sources.size(), 8);
}

TEST_F(SampleSearch, SampleCasesOfTheSearch) {
    const SearchRunResult r = search(u"İthalat Rejimi Kararına Ek Karar"_s);
    QStringList folders;
    for (const SearchHit& h : r.hits)
        folders << h.columns[SearchHit::Number] + u' ' + h.columns[SearchHit::Folder].left(1);
    // The decree numbered 2004/1 comes first; the communiqué with that series number is left out.
    EXPECT_TRUE(folders.contains(u"2004/1 2"_s)) << folders.join(u", "_s).toStdString();
    EXPECT_FALSE(folders.contains(u"2004/1 5"_s)) << folders.join(u", "_s).toStdString();

    // A letter filed under two categories is found once; a letter with flag 2 never.
    int shared = 0;
    for (const SearchHit& h : search(u"İthalde KDV"_s).hits)
        shared += h.source == 8;
    EXPECT_EQ(shared, 1);

    const SearchRunResult letters = search(u"HÖ.doc"_s);
    ASSERT_FALSE(letters.hits.empty());
    for (const SearchHit& h : letters.hits) {
        EXPECT_EQ(h.source, 8);
        EXPECT_TRUE(h.subject().endsWith(u"  "_s)) << h.subject().toStdString();
        EXPECT_EQ(h.colour, isRepealed(h.subject()) ? HitColour::Grey : HitColour::DarkRed);
    }

    int withoutNumber = 0;
    for (const SearchHit& h : search(u"k"_s).hits)
        withoutNumber += h.source == 2 && h.columns[SearchHit::Number] == u"-"_s;
    EXPECT_EQ(withoutNumber, 1);
}

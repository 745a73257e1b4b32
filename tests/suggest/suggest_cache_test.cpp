// The suggestion index kept on disk: loaded while the files it was built from are unchanged,
// rebuilt when one changes, and when the kept file is damaged or belongs to another tree.
#include "suggest/suggest_index.h"
#include "suggest/suggest_test_data.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::suggest;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

constexpr int kYear = 2026;

// Gives the same sources for the same tree every time, so the cache file name stays the same
// between opens.
Sources sourcesOf(const TempDataRoot& data) {
    return velora::test::suggestSources(data, kYear);
}

// What a user sees of an answer: code, score, confidence and evidence of every line.
QStringList lines(const SuggestIndex& index, const QString& phrase, Level level = Level::Position) {
    // Scores are written with six decimals, so a kept index must reproduce them exactly to compare
    // equal.
    QStringList out;
    for (const Suggestion& s : index.suggest(phrase, {level, 10, {}}))
        out << s.code + u'|' + QString::number(s.score, 'f', 6) + u'|' + confidenceWord(s.confidence) + u'|' +
                   s.evidence + u'|' + s.chain.join(u'>');
    return out;
}

class SuggestCacheTest : public ::testing::Test {
protected:
    // Rulings are written as well, so the kept file must also carry the ruling count and the
    // answers drawn from rulings.
    void SetUp() override {
        velora::test::writeSuggestTariff(data, kYear);
        velora::test::writeRulings(data, {velora::test::ruling(u"TR.34.25.0001"_s, u"8517.62.00.00.00"_s,
                                                               u"Akıllı saat; nabız ölçer"_s),
                                          velora::test::ruling(u"TR.34.25.0002"_s, u"8518.30.00.00.00"_s,
                                                               u"Kablosuz kulaklık"_s, u"Mülga"_s)});
    }
    // outcome may be null when a test only needs the kept file to be written.
    SuggestIndex open(OpenOutcome* outcome) const {
        return SuggestIndex::open(sourcesOf(data), cache.path(), outcome);
    }
    // The kept file's name depends on both the folder and the sources, so another tree's file can
    // be found with its own sources.
    QString cacheFile() const { return suggestCacheFile(cache.path(), sourcesOf(data)); }

    TempDataRoot data;
    QTemporaryDir cache;
};

} // namespace

TEST_F(SuggestCacheTest, KeptIndexAnswersAsTheBuiltOneAndIsRebuiltAfterAFileChanges) {
    const QStringList phrases{u"akıllı saat"_s, u"kulaklık"_s, u"dizüstü bilgisayar"_s, u"süzme bal"_s};
    // In memory only, as the kept file must reproduce it.
    const SuggestIndex built = SuggestIndex::build(sourcesOf(data));
    // The first open finds no kept file: it builds the index and writes the file.
    OpenOutcome first;
    const SuggestIndex firstRun = open(&first); // built, kept, and used from the kept file
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(QFile::exists(cacheFile()));
    OpenOutcome second;
    const SuggestIndex kept = open(&second);
    ASSERT_TRUE(second.fromCache) << second.rebuiltBecause.toStdString();
    // Both the freshly kept index and the loaded one must match the in-memory build in their
    // counts and in every answer at all three levels.
    for (const SuggestIndex* index : {&firstRun, &kept}) {
        EXPECT_TRUE(index->isCurrent());
        EXPECT_EQ(index->positionCount(), built.positionCount());
        EXPECT_EQ(index->rulingCount(), built.rulingCount());
        EXPECT_EQ(index->goodsCount(), built.goodsCount());
        for (const QString& phrase : phrases)
            for (Level level : {Level::Heading, Level::Subheading, Level::Position}) {
                SCOPED_TRACE(phrase.toStdString());
                EXPECT_EQ(lines(*index, phrase, level), lines(built, phrase, level));
            }
    }

    // The changes are applied one after another to the same tree, so each case keeps the changes
    // made before it.
    const struct {
        const char* name;
        std::function<void(const TempDataRoot&)> change;
        const char* phrase;
        // An empty string here means the phrase must find nothing.
        const char* expectedFirst; // "" for nothing
    } changes[] = {
        {"chapter rewritten",
         [](const TempDataRoot& d) {
             velora::test::writeSuggestChapter(
                 d, kYear, 84,
                 {velora::test::row("84.71", "Otomatik bilgi işlem makinaları:"),
                  velora::test::row("8471.41.00.00.00", "- - Tablet bilgisayarlar")});
         },
         "tablet", "8471.41.00.00.00"},
        {"rulings replaced",
         [](const TempDataRoot& d) {
             velora::test::writeRulings(
                 d, {velora::test::ruling(u"TR.34.25.0020"_s, u"8471.41.00.00.00"_s, u"Harici SSD disk"_s)});
         },
         "harici ssd", "8471.41.00.00.00"},
        {"goods index removed",
         [](const TempDataRoot& d) {
             // Once the goods index file is removed, "süzme" is expected to find nothing.
             QFile::remove(d.path(tariff::goodsIndexFolder() + u"EsyaFihristi B.dll"_s));
         },
         "süzme", ""},
        {"chapter added",
         [](const TempDataRoot& d) {
             // A chapter file that did not exist before also counts as a change.
             velora::test::writeSuggestChapter(
                 d, kYear, 8,
                 {velora::test::row("08.08", "Elma, armut ve ayva (taze):"),
                  velora::test::row("0808.10.00.00.00", "- Elmalar", "Kg", "40")});
         },
         "taze elma", "0808.10.00.00.00"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        c.change(data);
        OpenOutcome outcome;
        const SuggestIndex after = open(&outcome);
        EXPECT_FALSE(outcome.fromCache);
        EXPECT_EQ(outcome.rebuiltBecause, u"files changed"_s);
        const std::vector<Suggestion> found =
            after.suggest(QString::fromUtf8(c.phrase), {Level::Position, 5, {}});
        // Checks the first character, so any non-empty expected code is taken as a code to find.
        if (*c.expectedFirst) {
            ASSERT_FALSE(found.empty());
            EXPECT_EQ(found.front().code, QString::fromUtf8(c.expectedFirst));
        } else {
            EXPECT_TRUE(found.empty());
        }
        // The rebuilt index was kept in turn.
        OpenOutcome again;
        // The rebuild must have written the file again, so this open loads it.
        open(&again);
        EXPECT_TRUE(again.fromCache) << again.rebuiltBecause.toStdString();
    }
}

TEST_F(SuggestCacheTest, DamagedOrForeignCacheFileIsRebuilt) {
    // Opens only to write the kept file; the outcome is not needed.
    open(nullptr);
    QFile kept(cacheFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QByteArray good = kept.readAll();
    kept.close();
    // At least 200 bytes, so cutting it in half and sampling byte positions still touch real
    // content.
    ASSERT_GT(good.size(), 200);

    // Another tree's index under this tree's name.
    TempDataRoot other;
    // A second tree, whose kept index is then placed under this tree's file name.
    velora::test::writeSuggestTariff(other, kYear, false);
    QTemporaryDir otherCache;
    SuggestIndex::open(sourcesOf(other), otherCache.path());
    QFile foreignFile(suggestCacheFile(otherCache.path(), sourcesOf(other)));
    ASSERT_TRUE(foreignFile.open(QIODevice::ReadOnly));
    const QByteArray foreign = foreignFile.readAll();

    // XOR with 0x5A changes every bit it masks, so the flipped byte always differs from the
    // original.
    auto flipped = [&](qsizetype at) {
        QByteArray b = good;
        b[at] = static_cast<char>(b[at] ^ 0x5A);
        return b;
    };
    // A wrong length either way counts as damage. Content that is empty, text, or has a changed
    // format byte is not taken as an index of this version. A whole index built for other sources
    // is refused for that reason.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* why;
    } cases[] = {
        {"empty", QByteArray(), "not an index of this version"},
        {"text", QByteArray("not an index at all\n"), "not an index of this version"},
        {"cut in half", good.left(good.size() / 2), "damaged"},
        {"cut by one byte", good.chopped(1), "damaged"},
        {"a byte more", good + 'x', "damaged"},
        {"format number changed", flipped(5), "not an index of this version"},
        {"another tree's index", foreign, "kept for other sources"},
    };
    // A fresh build gives the answers that every rebuilt index must reproduce.
    const QStringList expected = lines(SuggestIndex::build(sourcesOf(data)), u"akıllı saat kulaklık"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(cacheFile());
        // Truncate makes the case's bytes replace the whole kept file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        OpenOutcome outcome;
        const SuggestIndex index = open(&outcome);
        EXPECT_FALSE(outcome.fromCache);
        EXPECT_EQ(outcome.rebuiltBecause, QString::fromUtf8(c.why));
        EXPECT_EQ(lines(index, u"akıllı saat kulaklık"_s), expected);
        // Written again whole: the next run loads it.
        OpenOutcome next;
        open(&next);
        // After a rebuild the file is written whole again, so the next open loads it.
        EXPECT_TRUE(next.fromCache) << next.rebuiltBecause.toStdString();
    }
    // A byte flipped anywhere is refused or read without harm: never a crash.
    for (qsizetype at = 0; at < good.size(); at += std::max<qsizetype>(1, good.size() / 400)) {
        QFile f(cacheFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(flipped(at));
        f.close();
        // Loads without rebuilding. A refused file gives no index. A file that does load must
        // answer a query without crashing, and the answer itself is not checked.
        const std::optional<SuggestIndex> loaded = SuggestIndex::load(cacheFile(), sourcesOf(data));
        if (loaded)
            loaded->suggest(u"akıllı saat kulaklık bal"_s, {Level::Position, 10, {}});
    }
}

// An empty folder means nothing is kept: no file name is given, and the index comes from the
// sources with its 10 positions.
TEST(SuggestCacheNone, WithoutAFolderTheIndexIsBuiltEachTime) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, kYear);
    OpenOutcome outcome;
    const SuggestIndex index = SuggestIndex::open(sourcesOf(data), QString(), &outcome);
    EXPECT_FALSE(outcome.fromCache);
    EXPECT_TRUE(outcome.cacheFile.isEmpty());
    EXPECT_EQ(index.positionCount(), 10);
}

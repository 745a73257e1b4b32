// Words typed without Turkish letters ("dizustu", "kulaklik") still find their goods, with less
// weight than the same words written properly, in a built and in a kept index alike.
#include "suggest/suggest_index.h"
#include "suggest/suggest_test_data.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::suggest;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

TEST(SuggestLoose, WordsWithoutTurkishLettersMatchMoreWeaklyThanExactOnes) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, 2026);
    // One ruling adds the words "nabız ölçer", so their loose spelling has something to reach.
    velora::test::writeRulings(data, {velora::test::ruling(u"TR.34.25.0001"_s, u"8517.62.00.00.00"_s,
                                                           u"Akıllı saat; nabız ölçer"_s)});
    // Sources are filled field by field, with a fixed today and the fixture's data date, so the
    // cached and the built index see the same inputs.
    Sources sources;
    sources.dataRoot = data.root();
    sources.period = 2026;
    sources.today = QDate(2026, 1, 10);
    sources.dataDate = velora::test::kSuggestDataDate;
    QTemporaryDir cache;
    // The first open fills the cache directory and its result is discarded; only the second open
    // is expected to come from the cache.
    SuggestIndex::open(sources, cache.path());
    OpenOutcome outcome;
    const SuggestIndex kept = SuggestIndex::open(sources, cache.path(), &outcome);
    // If the cache was not used, the failure message prints why the index was rebuilt.
    ASSERT_TRUE(outcome.fromCache) << outcome.rebuiltBecause.toStdString();
    const SuggestIndex built = SuggestIndex::build(sources);

    const struct {
        const char* loose;
        const char* exact;
    } cases[] = {
        {"dizustu bilgisayar", "dizüstü bilgisayar"},
        {"nabiz olcer", "nabız ölçer"},
        {"akilli saat", "akıllı saat"},
        {"suzme bal", "süzme bal"},
    };
    // Both the freshly built index and the one loaded from the cache must treat loose spellings
    // alike.
    for (const SuggestIndex* index : {&built, &kept})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.loose);
            const QString loose = QString::fromUtf8(c.loose), exact = QString::fromUtf8(c.exact);
            const std::vector<Suggestion> a = index->suggest(loose, {Level::Position, 3, {}});
            const std::vector<Suggestion> b = index->suggest(exact, {Level::Position, 3, {}});
            ASSERT_FALSE(a.empty());
            ASSERT_FALSE(b.empty());
            // The loose spelling finds the same top code but must score strictly lower than the
            // proper spelling.
            EXPECT_EQ(a.front().code, b.front().code);
            EXPECT_LT(a.front().score, b.front().score);
            // check reports no unmatched word, so each loose word reached a known term.
            EXPECT_TRUE(index->check(loose).unmatched.isEmpty())
                << index->check(loose).unmatched.join(u',').toStdString();
        }
    // A word known in no spelling stays unmatched.
    EXPECT_EQ(kept.check(u"zeytin kulaklik"_s).unmatched, QStringList{u"zeytin"_s});
}

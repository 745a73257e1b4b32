// GTİP suggestion on small trees: precedents, validity, negated wording, word forms, rebuilding,
// code-like and empty phrases, a tree without BTB file or goods index, and the grouped rows.
#include "core/gtip.h"
#include "suggest/suggest_index.h"
#include "suggest/suggest_test_data.h"
#include "suggest/suggest_text.h"
#include "suggest/suggest_tree.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::suggest;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

constexpr int kYear = 2026;

Sources sourcesOf(const TempDataRoot& data) {
    return velora::test::suggestSources(data, kYear);
}

// Flattens suggestions to their codes in ranked order, for list comparisons and failure messages.
QStringList codes(const std::vector<Suggestion>& list) {
    QStringList out;
    for (const Suggestion& s : list)
        out << s.code;
    return out;
}

// Every test in this fixture starts from the same written tariff tree; build() builds a new index
// from disk on each call, so rulings a test writes after SetUp reach only the indexes built
// afterwards.
class SuggestIndexTest : public ::testing::Test {
protected:
    void SetUp() override { velora::test::writeSuggestTariff(data, kYear); }
    SuggestIndex build() const { return SuggestIndex::build(sourcesOf(data)); }
    TempDataRoot data;
};

} // namespace

TEST_F(SuggestIndexTest, RulingPrecedentLiftsItsHeading) {
    const QString phrase = u"akıllı saat"_s;
    // Before any rulings exist, heading 9102 leads for the phrase on the tariff data alone.
    const std::vector<Suggestion> before = build().suggest(phrase, {Level::Heading, 10, {}});
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front().code, u"9102"_s);

    // Two rulings, both classified under 8517.62 and both holding the phrase's words, are written
    // after the first build.
    velora::test::writeRulings(
        data,
        {velora::test::ruling(u"TR.34.25.0001"_s, u"8517.62.00.00.00"_s,
                              u"Akıllı saat; bluetooth ile telefona veri gönderir"_s),
         velora::test::ruling(u"TR.06.25.0002"_s, u"8517.62.00.00.00"_s, u"Nabız ölçen akıllı saat"_s)});
    const SuggestIndex index = build();
    ASSERT_EQ(index.rulingCount(), 2);
    // The rulings lift 8517 above 9102, and its evidence names the rulings, opening with "BTB ".
    const std::vector<Suggestion> after = index.suggest(phrase, {Level::Heading, 10, {}});
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ(codes(after).mid(0, 2), QStringList({u"8517"_s, u"9102"_s}));
    EXPECT_GT(after.front().rulingScore, 0);
    ASSERT_EQ(after.front().rulings.size(), 2u);
    EXPECT_TRUE(after.front().evidence.startsWith(u"BTB "_s)) << after.front().evidence.toStdString();
    // The position of the precedents leads at twelve digits too, with the rulings as its evidence.
    const std::vector<Suggestion> positions = index.suggest(phrase, {Level::Position, 10, {}});
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions.front().code, u"8517.62.00.00.00"_s);
    // Left out of the precedents (as when the ruling itself is the question), it lifts less.
    const std::vector<Suggestion> without = index.suggest(phrase, {Level::Heading, 10, u"TR.34.25.0001"_s});
    const auto phones =
        std::find_if(without.begin(), without.end(), [](const Suggestion& s) { return s.code == u"8517"_s; });
    ASSERT_NE(phones, without.end());
    EXPECT_LT(phones->rulingScore, after.front().rulingScore);
    ASSERT_EQ(phones->rulings.size(), 1u);
    EXPECT_EQ(phones->rulings.front().reference, u"TR.06.25.0002"_s);
}

TEST_F(SuggestIndexTest, RepealedRulingCountsLess) {
    // Two rulings with identical wording under different headings; only their status differs, so
    // any change in order comes from the status alone.
    const struct {
        const char* statusOfHeadphones;
        const char* statusOfDataDevice;
        const char* expectedFirst;
    } cases[] = {
        {"", "Mülga", "8518"},
        {"Mülga", "", "8517"},
        {"GK9/5a", "", "8517"},
    };
    // Each pass rewrites the rulings file before building, so the cases do not accumulate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedFirst);
        const QString words = u"Bluetooth kablosuz kulak içi set"_s;
        velora::test::writeRulings(data,
                                   {velora::test::ruling(u"TR.34.25.0010"_s, u"8518.30.00.00.00"_s, words,
                                                         QString::fromUtf8(c.statusOfHeadphones)),
                                    velora::test::ruling(u"TR.34.25.0011"_s, u"8517.62.00.00.00"_s, words,
                                                         QString::fromUtf8(c.statusOfDataDevice))});
        const std::vector<Suggestion> found =
            build().suggest(u"bluetooth kablosuz"_s, {Level::Heading, 10, {}});
        // Only the two ruled headings are expected for these words.
        ASSERT_EQ(found.size(), 2u);
        EXPECT_EQ(found[0].code, QString::fromUtf8(c.expectedFirst));
        // The same words: the repealed ruling's share is exactly half.
        EXPECT_NEAR(found[1].rulingScore, found[0].rulingScore / 2, 1e-9);
        EXPECT_LT(found[1].score, found[0].score);
        ASSERT_EQ(found[1].rulings.size(), 1u);
        // Both "Mülga" and "GK9/5a" as a status mark the ruling as not in force, and its evidence
        // then contains "geçerli değil"; an empty status leaves the ruling in force.
        EXPECT_FALSE(found[1].rulings.front().inForce);
        EXPECT_TRUE(found[0].rulings.front().inForce);
        EXPECT_NE(found[1].evidence.indexOf(u"geçerli değil"_s), -1) << found[1].evidence.toStdString();
    }
}

TEST_F(SuggestIndexTest, RulingsThatShareOneWordEachDoNotOutweighAFullWordingMatch) {
    // Each ruling is the best of its kind for one word of the phrase; the bags' wording holds all
    // three. Scaled only by the best of each kind, the rulings would lead.
    velora::test::writeRulings(
        data, {velora::test::ruling(u"TR.34.25.0020"_s, u"9102.11.00.00.00"_s, u"Deri kayışlı kol saati"_s),
               velora::test::ruling(u"TR.34.25.0021"_s, u"8513.10.00.00.00"_s, u"Plastik el feneri"_s),
               velora::test::ruling(u"TR.34.25.0022"_s, u"6307.90.98.00.00"_s, u"Kumaş çanta askısı"_s)});
    const std::vector<Suggestion> found = build().suggest(u"deri el çantası"_s, {Level::Heading, 10, {}});
    // At least four headings: 4202 and the three ruled headings, each reached through a single
    // word.
    ASSERT_GE(found.size(), 4u);
    EXPECT_EQ(found.front().code, u"4202"_s);
    // 4202 must lead by a clear margin, more than 1.2 times the next score, not just by a hair.
    EXPECT_GT(found.front().score, 1.2 * found[1].score);
}

TEST_F(SuggestIndexTest, NegatedWordingDoesNotAttractItsWord) {
    // 42.02 names shoes only to exclude them: asked for shoes it stays out, asked for bags it comes.
    const struct {
        const char* phrase;
        bool bagsFirst;
        bool bagsListed;
    } cases[] = {{"ayakkabı", false, false},
                 {"ayakkabılar", false, false},
                 {"deri ayakkabı", false, true}, // the bags' own wording holds "deriden"
                 {"el çantası", true, true},
                 {"deri çanta", true, true}};
    // One index serves every case; suggest is called on a const index, so queries leave it
    // unchanged.
    const SuggestIndex index = build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        // The exclusion must hold at every level, since heading, subheading and position rows are
        // ranked separately.
        for (Level level : {Level::Heading, Level::Subheading, Level::Position}) {
            const QStringList found = codes(index.suggest(QString::fromUtf8(c.phrase), {level, 50, {}}));
            ASSERT_FALSE(found.isEmpty());
            EXPECT_EQ(found.front().startsWith(u"42"_s), c.bagsFirst) << found.join(u' ').toStdString();
            // The pattern matches any code starting with 42, whatever its length or dots.
            EXPECT_EQ(!found.filter(QRegularExpression(u"^42"_s)).isEmpty(), c.bagsListed);
        }
    }
}

TEST_F(SuggestIndexTest, WordFormsMeet) {
    const SuggestIndex index = build();
    // Case, plural and possessive suffixes must all reach the same headings: the whole list is
    // compared, not just its first code.
    for (const char* phrase : {"ayakkabı", "ayakkabılar", "ayakkabıları", "AYAKKABILAR", "Ayakkabısı"}) {
        SCOPED_TRACE(phrase);
        const QStringList found = codes(index.suggest(QString::fromUtf8(phrase), {Level::Heading, 10, {}}));
        EXPECT_EQ(found, QStringList({u"6405"_s, u"6403"_s})) << found.join(u' ').toStdString();
    }
    // Here the softened form "kulaklığı" must also reach the same position.
    for (const char* phrase : {"kulaklık", "kulaklıklar", "Kulaklıkları", "kulaklığı"}) {
        SCOPED_TRACE(phrase);
        const std::vector<Suggestion> found =
            index.suggest(QString::fromUtf8(phrase), {Level::Position, 10, {}});
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front().code, u"8518.30.00.00.00"_s);
    }
}

TEST_F(SuggestIndexTest, IndexIsRebuiltWhenAFileChanges) {
    // Each case changes one kind of source file after a build; the old index must report itself
    // stale, and a new build must reflect the change.
    const struct {
        const char* name;
        std::function<void(const TempDataRoot&)> change;
        const char* phrase;
        const char* expectedAfter; // first position after the rebuild, "" for none
    } cases[] = {
        {"chapter changed",
         [](const TempDataRoot& d) {
             velora::test::writeSuggestChapter(
                 d, kYear, 84,
                 {velora::test::row("84.71", "Otomatik bilgi işlem makinaları:"),
                  velora::test::row("8471.41.00.00.00", "- - Tablet bilgisayarlar", "Adet", "0")});
         },
         "tablet", "8471.41.00.00.00"},
        {"rulings appeared",
         [](const TempDataRoot& d) {
             velora::test::writeRulings(
                 d, {velora::test::ruling(u"TR.34.25.0020"_s, u"8471.70.00.00.00"_s, u"Harici SSD disk"_s)});
         },
         "harici ssd", "8471.70.00.00.00"},
        {"goods index removed",
         [](const TempDataRoot& d) {
             // Removing the goods index file leaves "süzme" with no source, so nothing is expected
             // after the rebuild.
             QFile::remove(d.path(tariff::goodsIndexFolder() + u"EsyaFihristi B.dll"_s));
         },
         "süzme", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree per case, so each change is measured against the unchanged fixture.
        TempDataRoot tree;
        velora::test::writeSuggestTariff(tree, kYear);
        const SuggestIndex before = SuggestIndex::build(sourcesOf(tree));
        EXPECT_TRUE(before.isCurrent());
        const std::vector<Suggestion> old =
            before.suggest(QString::fromUtf8(c.phrase), {Level::Position, 5, {}});
        c.change(tree);
        // The old index reports itself stale as soon as a source file changes, though nothing
        // rebuilt it.
        EXPECT_FALSE(before.isCurrent());
        const SuggestIndex after = SuggestIndex::build(sourcesOf(tree));
        EXPECT_TRUE(after.isCurrent());
        const std::vector<Suggestion> found =
            after.suggest(QString::fromUtf8(c.phrase), {Level::Position, 5, {}});
        const QString expected = QString::fromUtf8(c.expectedAfter);
        // An empty expectation means the phrase found something before the change and nothing
        // after it.
        if (expected.isEmpty()) {
            EXPECT_FALSE(old.empty());
            EXPECT_TRUE(found.empty()) << codes(found).join(u' ').toStdString();
        } else {
            // Either nothing was found before or another code led, so the change, not the old
            // data, brings the expected position to the top.
            EXPECT_TRUE(old.empty() || old.front().code != expected);
            ASSERT_FALSE(found.empty());
            EXPECT_EQ(found.front().code, expected);
        }
    }
}

TEST_F(SuggestIndexTest, CodeLikePhraseShowsThePositionAndItsNeighbours) {
    const struct {
        // Code-like phrases may use dots, spaces or no separators, and may be partial or a full
        // twelve digits.
        const char* phrase;
        Level level;
        const char* expected;
    } cases[] = {
        {"8471", Level::Position, "8471.30.00.00.00"},
        {"8471.70", Level::Position, "8471.70.00.00.00"},
        {"8471 70 00", Level::Position, "8471.70.00.00.00"},
        {"851762000000", Level::Position, "8517.62.00.00.00"},
        {"8518", Level::Heading, "8518"},
        {"8517.62", Level::Subheading, "8517.62"},
    };
    const SuggestIndex index = build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const std::vector<Suggestion> found = index.suggest(QString::fromUtf8(c.phrase), {c.level, 10, {}});
        const QString expected = QString::fromUtf8(c.expected);
        const QStringList list = codes(found);
        ASSERT_TRUE(list.contains(expected)) << list.join(u' ').toStdString();
        // Neighbours on both sides, in schedule order.
        const qsizetype at = list.indexOf(expected);
        EXPECT_GT(at, 0);
        EXPECT_LT(at, list.size() - 1);
        // A copy sorted as strings must equal the list, so the rows come in code order rather than
        // by score.
        QStringList sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(list, sorted);
    }
    // A code with no position in the tree yields nothing, not its nearest neighbours.
    EXPECT_TRUE(index.suggest(u"9999"_s, {Level::Position, 10, {}}).empty());
}

TEST_F(SuggestIndexTest, PhrasesWithNothingToAskFindNothing) {
    const SuggestIndex index = build();
    // Empty, blank, a single letter, the words "ve ile için", a dot, a lone digit and punctuation
    // all leave no term to search.
    for (const QString& phrase : {u""_s, u"   "_s, u"a"_s, u"ve ile için"_s, u"."_s, u"5"_s, u"(,;)"_s}) {
        SCOPED_TRACE(phrase.toStdString());
        EXPECT_TRUE(index.suggest(phrase, {Level::Position, 10, {}}).empty());
        // The grouped tree must agree and be empty as well.
        EXPECT_TRUE(suggestTree(index, phrase).nodes.empty());
    }
    // A very long phrase is answered within the asked number of rows.
    QString longPhrase;
    // Builds a phrase of more than 10000 characters by repeating two known words.
    while (longPhrase.size() < 10000)
        longPhrase += u"ayakkabı kulaklık "_s;
    const std::vector<Suggestion> found = index.suggest(longPhrase, {Level::Position, 3, {}});
    // Exactly three rows: the row limit holds however many terms the phrase has.
    EXPECT_EQ(found.size(), 3u);
    // Ten thousand copies of one letter form a single word that matches nothing, so no rows come
    // back.
    EXPECT_TRUE(index.suggest(QString(10000, u'ğ'), {Level::Position, 3, {}}).empty());
}

// Built with goods=false and with no rulings written, the index must still answer from the tariff
// chapters without recording a failure.
TEST(SuggestIndexSources, TreeWithoutBtbFileOrGoodsIndexSuggestsFromTheTariff) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, kYear, /*goods=*/false);
    const SuggestIndex index = SuggestIndex::build(sourcesOf(data));
    EXPECT_TRUE(index.failures().empty());
    EXPECT_EQ(index.rulingCount(), 0);
    EXPECT_EQ(index.goodsCount(), 0);
    EXPECT_EQ(index.positionCount(), 10);
    const std::vector<Suggestion> found = index.suggest(u"dizüstü bilgisayar"_s, {Level::Position, 10, {}});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().code, u"8471.30.00.00.00"_s);
    EXPECT_TRUE(found.front().rulings.empty());
    // The chain holds the wordings above the position; its second entry must be the wording of
    // heading 8471.
    EXPECT_EQ(found.front().chain.value(1), u"Otomatik bilgi işlem makinaları ve bunların üniteleri:"_s);
    // Another period has no chapter files: nothing to suggest, and no fault either.
    Sources other = sourcesOf(data);
    // Period switched to a year for which the fixture wrote no chapter files.
    other.period = 2010;
    const SuggestIndex empty = SuggestIndex::build(other);
    EXPECT_EQ(empty.positionCount(), 0);
    EXPECT_TRUE(empty.suggest(u"bilgisayar"_s, {Level::Position, 10, {}}).empty());
}

TEST_F(SuggestIndexTest, TreeGroupsPositionsUnderTheirHeadings) {
    // Two rulings on the same phone position, the second with status "Mülga", so one is in force
    // and one is not.
    velora::test::writeRulings(data, {velora::test::ruling(u"TR.34.25.0030"_s, u"8517.13.00.00.00"_s,
                                                           u"Katlanabilir ekranlı akıllı telefon"_s),
                                      velora::test::ruling(u"TR.34.25.0031"_s, u"8517.13.00.00.00"_s,
                                                           u"Akıllı telefon kılıfı"_s, u"Mülga"_s)});
    const SuggestIndex index = build();
    const QString phrase = u"akıllı telefon kulaklık"_s;
    // The tree is built from the index and the phrase, and carries the query terms the index
    // derives from that phrase.
    const SuggestTree tree = suggestTree(index, phrase);
    ASSERT_FALSE(tree.nodes.empty());
    EXPECT_EQ(tree.queryTerms, SuggestIndex::queryTerms(phrase));
    // Headings in the ranked order of the heading level.
    QStringList headings;
    for (const SuggestNode& h : tree.nodes)
        headings << h.code;
    // The top-level nodes must be exactly the heading-level suggestions, in the same order and
    // number.
    EXPECT_EQ(headings, codes(index.suggest(phrase, {Level::Heading, 10, {}})));
    int positions = 0, rulings = 0;
    for (const SuggestNode& h : tree.nodes) {
        EXPECT_EQ(h.kind, SuggestNode::Kind::Heading);
        // A heading's target is its code; each deeper target must extend its parent's, so the
        // nesting follows the code prefixes.
        EXPECT_EQ(h.target, h.code);
        for (const SuggestNode& sub : h.children) {
            EXPECT_EQ(sub.kind, SuggestNode::Kind::Subheading);
            EXPECT_TRUE(sub.target.startsWith(h.target)) << sub.code.toStdString();
            for (const SuggestNode& p : sub.children) {
                ++positions;
                EXPECT_EQ(p.kind, SuggestNode::Kind::Position);
                // Position targets are gtip::plain of the dotted code.
                EXPECT_EQ(p.target, gtip::plain(p.code));
                EXPECT_TRUE(p.target.startsWith(sub.target)) << p.code.toStdString();
                // The precedents hang under one "BTB" row of the position.
                ASSERT_LE(p.children.size(), 1u);
                for (const SuggestNode& group : p.children) {
                    EXPECT_EQ(group.kind, SuggestNode::Kind::Precedents);
                    EXPECT_EQ(group.code, u"BTB"_s);
                    for (const SuggestNode& r : group.children) {
                        ++rulings;
                        EXPECT_EQ(r.kind, SuggestNode::Kind::Ruling);
                        EXPECT_EQ(r.target, p.target);
                        // The why text of each ruling row begins with the ruling date that the
                        // fixture writes.
                        EXPECT_TRUE(r.why.startsWith(u"01.02.2025"_s));
                        // Only the ruling without a status is in force.
                        EXPECT_EQ(r.inForce, r.code == u"TR.34.25.0030"_s);
                    }
                }
            }
        }
    }
    // Both rulings land in the tree, under at least two listed positions.
    EXPECT_EQ(rulings, 2);
    EXPECT_GE(positions, 2);
    // The phone position shows its matched words marked.
    EXPECT_EQ(tree.nodes.front().code, u"8517"_s);
    // A subheading without a row of its own reads as its best position, not as a ruling.
    EXPECT_EQ(tree.nodes.front().children.front().wording, u"Akıllı telefonlar"_s);
    // The first heading, its first subheading, then that subheading's first position.
    const SuggestNode& phone = tree.nodes.front().children.front().children.front();
    EXPECT_EQ(phone.code, u"8517.13.00.00.00"_s);
    // The search covers only the end of the opening tag and the word, so it does not depend on the
    // tag's style attribute; the wording's own case is kept inside the mark.
    EXPECT_NE(phone.wordingHtml.indexOf(u">Akıllı</b>"_s), -1) << phone.wordingHtml.toStdString();
    EXPECT_NE(phone.wordingHtml.indexOf(u">telefonlar</b>"_s), -1);
}

TEST(SuggestHighlight, MarksTheWordsWhoseFormsMatch) {
    // Words match by form and case, the text is HTML-escaped before marking, and an empty phrase
    // or an empty text leaves nothing to mark.
    const struct {
        const char* text;
        const char* phrase;
        const char* expected;
    } cases[] = {
        {"Kulaklıklar ve hoparlörler", "kulaklık",
         "<b style=\"color:#a0361c\">Kulaklıklar</b> ve hoparlörler"},
        {"Deri <el> çantaları", "çanta", "Deri &lt;el&gt; <b style=\"color:#a0361c\">çantaları</b>"},
        {"İÇ LASTİK", "lastik", "İÇ <b style=\"color:#a0361c\">LASTİK</b>"},
        {"Tabii bal", "", "Tabii bal"},
        {"", "bal", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The terms come from the same queryTerms used for suggestions, passed as a set.
        const QStringList terms = SuggestIndex::queryTerms(QString::fromUtf8(c.phrase));
        EXPECT_EQ(highlighted(QString::fromUtf8(c.text), QSet<QString>(terms.cbegin(), terms.cend())),
                  QString::fromUtf8(c.expected));
    }
}

TEST(SuggestText, PhraseWordsWeighByWhereTheyStand) {
    // A leading title names the goods; without one, the end of the first sentence does. Model
    // codes and numbers carry nothing.
    const struct {
        // A title before a colon weighs 2 and the rest 1; in both untitled cases the last three
        // words of the first sentence weigh 1.5, the model code and "model" are dropped, and "vb."
        // ends no sentence.
        const char* phrase;
        std::vector<std::pair<const char*, double>> expected; // word, weight
    } cases[] = {
        {"ODA PARFÜMÜ: cam şişede, ahşap çubuklu",
         {{"oda", 2}, {"parfümü", 2}, {"cam", 1}, {"şişede", 1}, {"ahşap", 1}, {"çubuklu", 1}}},
        {"CL5000M model, plastik gövdeli sıvı sabunluk. Duvara vidalanır.",
         {{"plastik", 1},
          {"gövdeli", 1.5},
          {"sıvı", 1.5},
          {"sabunluk", 1.5},
          {"duvara", 1},
          {"vidalanır", 1}}},
        {"Motor, pompa vb. parçalar içeren set",
         {{"motor", 1}, {"pompa", 1}, {"parçalar", 1.5}, {"içeren", 1.5}, {"set", 1.5}}},
        {"Sabun: sıvı sabun", {{"sabun", 2}, {"sıvı", 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        std::vector<std::pair<QString, double>> expected;
        for (const auto& [word, weight] : c.expected)
            expected.emplace_back(terms(QString::fromUtf8(word)).value(0), weight);
        std::vector<std::pair<QString, double>> got;
        for (const WeightedTerm& t : weightedTerms(QString::fromUtf8(c.phrase)))
            got.emplace_back(t.term, t.weight);
        EXPECT_EQ(got, expected);
    }
}

TEST(SuggestText, SoftenedConsonantsMeetTheirHardForm) {
    const std::pair<const char*, const char*> same[] = {
        {"kulaklığı", "kulaklık"}, {"kitabı", "kitap"}, {"ayakkabıları", "ayakkabı"}, {"kutusu", "kutu"}};
    // Stems must match for softened final consonants, ğ with k and b with p, and for suffixed
    // forms.
    for (const auto& [a, b] : same)
        EXPECT_EQ(velora::suggest::stem(QString::fromUtf8(a)), velora::suggest::stem(QString::fromUtf8(b)))
            << a;
}

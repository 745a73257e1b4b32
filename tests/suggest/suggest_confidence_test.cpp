// How sure a suggestion is, and the words of a phrase that match nothing: qualifying words alone
// never make a sure suggestion, an unknown head noun makes every suggestion weak, a clear match
// is sure; a chain title of a megabyte is read once and bounded; a broken period index is said.
#include "suggest/suggest_index.h"
#include "suggest/suggest_test_data.h"
#include "suggest/suggest_text.h"
#include "suggest/suggest_tree.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::suggest;
using namespace Qt::Literals::StringLiterals;
using velora::test::row;
using velora::test::TempDataRoot;

namespace {

constexpr int kYear = 2026;

Sources sourcesOf(const TempDataRoot& data) {
    return velora::test::suggestSources(data, kYear);
}

// The small tree plus meat, oils and fats: wording that shares qualifying words ("taze", "yağ")
// with goods it does not name.
void writeFoodChapters(const TempDataRoot& data) {
    velora::test::writeSuggestChapter(
        data, kYear, 2,
        {row("02.04", "Koyun veya keçi eti (taze, soğutulmuş veya dondurulmuş):"),
         row("0204.10.00.00.00", "- Kuzu karkas ve yarım karkasları (taze veya soğutulmuş)", "Kg", "225")});
    velora::test::writeSuggestChapter(
        data, kYear, 4,
        {row("04.05", "Tereyağı ve sütten elde edilen diğer katı ve sıvı yağlar:"),
         row("0405.10.00.00.00", "- Tereyağı", "Kg", "130"), row("04.09", "Tabii bal"),
         row("0409.00.00.00.00", "Tabii bal", "Kg", "50")});
    velora::test::writeSuggestChapter(
        data, kYear, 15,
        {row("15.09", "Zeytinyağı ve fraksiyonları:"),
         row("1509.10.00.00.00", "- Natürel sızma zeytinyağı", "Kg", "131"),
         row("15.17", "Margarin; hayvansal veya bitkisel katı ve sıvı yağların karışımları:"),
         row("1517.90.00.00.00", "- Diğer yağ karışımları", "Kg", "27")});
}

class SuggestConfidenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        velora::test::writeSuggestTariff(data, kYear);
        writeFoodChapters(data);
        // Precedents that agree with the tariff wording: the evidence a sure suggestion needs.
        velora::test::writeRulings(
            data,
            {velora::test::ruling(u"TR.34.25.0101"_s, u"8471.30.00.00.00"_s, u"Dizüstü bilgisayar, 15 inç"_s),
             velora::test::ruling(u"TR.34.25.0102"_s, u"8518.30.00.00.00"_s, u"Kablolu kulaklık"_s),
             velora::test::ruling(u"TR.34.25.0103"_s, u"8517.13.00.00.00"_s, u"Akıllı telefon"_s),
             velora::test::ruling(u"TR.34.25.0104"_s, u"1509.10.00.00.00"_s,
                                  u"Natürel sızma zeytinyağı, cam şişede"_s)});
        index = SuggestIndex::build(sourcesOf(data));
    }
    TempDataRoot data;
    SuggestIndex index;
};

} // namespace

TEST_F(SuggestConfidenceTest, QualifyingWordsAloneAreNeverStrong) {
    for (const char* phrase : {"taze", "yağ", "sıvı yağ", "taze soğutulmuş", "deri", "kırmızı deri",
                               "plastik deri", "ayçiçek yağı", "taze elma"}) {
        SCOPED_TRACE(phrase);
        for (Level level : {Level::Heading, Level::Subheading, Level::Position}) {
            const std::vector<Suggestion> found = index.suggest(QString::fromUtf8(phrase), {level, 20, {}});
            ASSERT_FALSE(found.empty());
            for (const Suggestion& s : found)
                EXPECT_NE(s.confidence, Confidence::Strong) << s.code.toStdString();
        }
    }
}

TEST_F(SuggestConfidenceTest, ClearMatchesWithAgreeingPrecedentsAreStrong) {
    const struct {
        const char* phrase;
        const char* heading;
    } cases[] = {{"dizüstü bilgisayar", "8471"},
                 {"kulaklık", "8518"},
                 {"akıllı telefon", "8517"},
                 {"natürel sızma zeytinyağı", "1509"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const std::vector<Suggestion> found =
            index.suggest(QString::fromUtf8(c.phrase), {Level::Heading, 10, {}});
        ASSERT_FALSE(found.empty());
        EXPECT_EQ(found.front().code, QString::fromUtf8(c.heading));
        EXPECT_EQ(found.front().confidence, Confidence::Strong)
            << found.front().coverage << " " << found.front().margin;
        // What follows it from another heading is not as sure.
        for (size_t i = 1; i < found.size(); ++i) {
            if (!found[i].code.startsWith(QString::fromUtf8(c.heading))) {
                EXPECT_NE(found[i].confidence, Confidence::Strong) << found[i].code.toStdString();
            }
        }
    }
}

TEST_F(SuggestConfidenceTest, WordsThatMatchNothingAreNamed) {
    const struct {
        const char* phrase;
        QStringList unmatched;
        const char* head;
        bool headUnmatched;
    } cases[] = {
        {"ayçiçek yağı", {u"ayçiçek"_s}, "yağı", false},
        {"taze elma", {u"elma"_s}, "elma", true},
        {"AYÇİÇEK YAĞI", {u"ayçiçek"_s}, "yağı", false},
        // The tariff writes "zeytinyağı": the two words are found together, not apart.
        {"zeytin yağı", {}, "yağı", false},
        {"zeytin, yağı", {u"zeytin"_s}, "yağı", false},
        {"dizüstü bilgisayar", {}, "bilgisayar", false},
        {"mor qwxyz: kulaklık", {u"mor"_s, u"qwxyz"_s}, "qwxyz", true},
        {"8471.30", {}, "", false},
        {"", {}, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const PhraseCheck check = index.check(QString::fromUtf8(c.phrase));
        EXPECT_EQ(check.unmatched, c.unmatched) << check.unmatched.join(u',').toStdString();
        EXPECT_EQ(check.head, QString::fromUtf8(c.head));
        EXPECT_EQ(check.headUnmatched, c.headUnmatched);
        // An unknown head noun: whatever the other words find is weak.
        if (c.headUnmatched) {
            for (const Suggestion& s : index.suggest(QString::fromUtf8(c.phrase), {Level::Position, 20, {}}))
                EXPECT_EQ(s.confidence, Confidence::Weak) << s.code.toStdString();
        }
        // The window's tree carries the same check.
        const SuggestTree tree = suggestTree(index, QString::fromUtf8(c.phrase));
        EXPECT_EQ(tree.check.unmatched, c.unmatched);
    }
    // A word found only in the ruling left out (leave-one-out) counts as unmatched.
    velora::test::writeRulings(data,
                               {velora::test::ruling(u"TR.1"_s, u"1512.11.00.00.00"_s, u"Ayçiçek yağı"_s)});
    const SuggestIndex withRuling = SuggestIndex::build(sourcesOf(data));
    EXPECT_TRUE(withRuling.check(u"ayçiçek yağı"_s).unmatched.isEmpty());
    EXPECT_EQ(withRuling.check(u"ayçiçek yağı"_s, u"TR.1"_s).unmatched, QStringList{u"ayçiçek"_s});
}

TEST_F(SuggestConfidenceTest, TwoWordsTheTariffWritesAsOneFindIt) {
    const struct {
        const char* phrase;
        const char* heading; // "" = not the first heading
    } cases[] = {
        {"zeytin yağı", "1509"},
        {"ZEYTİN YAĞI", "1509"},
        {"natürel sızma zeytin yağı", "1509"},
        // Words of two clauses are not one word.
        {"zeytin, yağı", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const std::vector<Suggestion> found =
            index.suggest(QString::fromUtf8(c.phrase), {Level::Heading, 10, {}});
        ASSERT_FALSE(found.empty());
        if (*c.heading) {
            EXPECT_EQ(found.front().code, QString::fromUtf8(c.heading));
            // The compound holds both words: the head noun matched, and not as a qualifier alone.
            EXPECT_TRUE(found.front().headMatched);
            EXPECT_FALSE(found.front().modifiersOnly);
            EXPECT_GT(found.front().coverage, 0.99);
            // The window marks the word that matched.
            const SuggestTree tree = suggestTree(index, QString::fromUtf8(c.phrase));
            ASSERT_FALSE(tree.nodes.empty());
            EXPECT_NE(tree.nodes.front().wordingHtml.indexOf(u">Zeytinyağı</b>"_s), -1)
                << tree.nodes.front().wordingHtml.toStdString();
        } else {
            EXPECT_NE(found.front().code, u"1509"_s);
        }
    }
}

TEST_F(SuggestConfidenceTest, PrecedentsAboutOtherGoodsCountLess) {
    // Several rulings about oil seals, each holding "yağ"; the tariff names sunflower oil.
    velora::test::writeSuggestChapter(data, kYear, 15,
                                      {row("15.09", "Zeytinyağı ve fraksiyonları:"),
                                       row("1509.10.00.00.00", "- Natürel sızma zeytinyağı", "Kg", "131"),
                                       row("15.12", "Ayçiçeği tohumu, aspir veya pamuk tohumu yağları:"),
                                       row("1512.11.00.00.00", "- - Ham ayçiçeği yağı", "Kg", "36")});
    velora::test::writeRulings(
        data, {velora::test::ruling(u"TR.34.25.0201"_s, u"8484.20.00.00.00"_s, u"Yağ keçesi, kauçuktan"_s),
               velora::test::ruling(u"TR.34.25.0202"_s, u"8484.20.00.00.00"_s, u"Şanzıman yağ keçesi"_s),
               velora::test::ruling(u"TR.34.25.0203"_s, u"8484.20.00.00.00"_s, u"Yağ sızdırmazlık halkası"_s),
               velora::test::ruling(u"TR.34.25.0204"_s, u"8484.90.00.00.00"_s, u"Motor yağ contası"_s)});
    const SuggestIndex oils = SuggestIndex::build(sourcesOf(data));
    const std::vector<Suggestion> found = oils.suggest(u"ayçiçek yağı"_s, {Level::Heading, 10, {}});
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found.front().code, u"1512"_s);
    const auto seals =
        std::find_if(found.begin(), found.end(), [](const Suggestion& s) { return s.code == u"8484"_s; });
    ASSERT_NE(seals, found.end());
    EXPECT_LT(seals->score, found.front().score);
    // A phrase of qualifiers alone has nothing better to name: its precedents keep their weight.
    const std::vector<Suggestion> oil = oils.suggest(u"yağ"_s, {Level::Heading, 10, {}});
    ASSERT_FALSE(oil.empty());
    EXPECT_EQ(oil.front().code, u"8484"_s);
    EXPECT_EQ(oil.front().confidence, Confidence::Weak);

    // A shared material counts in full where the code's own wording names it: goods named by their
    // material belong to its chapter. Two identical precedents, one under each heading.
    velora::test::writeSuggestChapter(data, kYear, 73,
                                      {row("73.26", "Demir veya çelikten diğer eşya:"),
                                       row("7326.90.98.00.00", "- - Diğerleri", "Kg", "2,7")});
    velora::test::writeSuggestChapter(data, kYear, 83,
                                      {row("83.02", "Adi metallerden donanım ve tertibat:"),
                                       row("8302.42.00.00.00", "- - Mobilya için olanlar", "Kg", "2,7")});
    velora::test::writeRulings(
        data, {velora::test::ruling(u"TR.34.25.0221"_s, u"7326.90.98.00.00"_s, u"Çelikten mamul parça"_s),
               velora::test::ruling(u"TR.34.25.0222"_s, u"8302.42.00.00.00"_s, u"Çelikten mamul parça"_s)});
    const SuggestIndex steel = SuggestIndex::build(sourcesOf(data));
    const std::vector<Suggestion> clips =
        steel.suggest(u"çelikten mamul agraf, klips ve kelepçe"_s, {Level::Heading, 10, {}});
    const auto of = [&](const char* code) {
        return std::find_if(clips.begin(), clips.end(),
                            [&](const Suggestion& s) { return s.code == QString::fromUtf8(code); });
    };
    ASSERT_NE(of("7326"), clips.end());
    ASSERT_NE(of("8302"), clips.end());
    EXPECT_NEAR(of("7326")->rulingScore, 3 * of("8302")->rulingScore, 1e-9);

    // Rulings about solar lamps share "güneş" with sunglasses: the phrase's last word names the goods.
    velora::test::writeSuggestChapter(
        data, kYear, 90,
        {row("90.04", "Gözlükler (düzeltici, koruyucu veya diğer amaçlar için):"),
         row("9004.90.00.00.00", "- Diğerleri", "Adet", "2")});
    velora::test::writeSuggestChapter(
        data, kYear, 94,
        {row("94.05", "Aydınlatma cihazları:"),
         row("9405.40.00.00.00", "- Diğer elektrikli aydınlatma cihazları", "Adet", "4")});
    velora::test::writeRulings(
        data,
        {velora::test::ruling(u"TR.34.25.0211"_s, u"9405.40.00.00.00"_s, u"Güneş enerjili bahçe lambası"_s),
         velora::test::ruling(u"TR.34.25.0212"_s, u"9405.40.00.00.00"_s, u"Güneş panelli duvar lambası"_s),
         velora::test::ruling(u"TR.34.25.0213"_s, u"9405.40.00.00.00"_s, u"Güneş enerjili sokak lambası"_s)});
    const SuggestIndex lamps = SuggestIndex::build(sourcesOf(data));
    const std::vector<Suggestion> glasses = lamps.suggest(u"güneş gözlüğü"_s, {Level::Heading, 10, {}});
    ASSERT_GE(glasses.size(), 2u);
    EXPECT_EQ(glasses.front().code, u"9004"_s);
    // The lamps keep what they share with a phrase they do name.
    const std::vector<Suggestion> lamp = lamps.suggest(u"güneş lambası"_s, {Level::Heading, 10, {}});
    ASSERT_FALSE(lamp.empty());
    EXPECT_EQ(lamp.front().code, u"9405"_s);
    EXPECT_GT(lamp.front().rulingScore, 1.0);
}

TEST(SuggestHugeWording, AMegabyteChapterTitleIsReadOnceAndBounded) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, kYear);
    // Chapter 84 with many positions below one title of a megabyte.
    std::vector<QStringList> rows{row("84.71", "Otomatik bilgi işlem makinaları:")};
    for (int i = 0; i < 400; ++i)
        rows.push_back(row(QStringLiteral("8471.%1.%2.00.00")
                               .arg(10 + i / 10)
                               .arg(i % 10, 2, 10, QLatin1Char('0'))
                               .toUtf8()
                               .constData(),
                           "- - Bilgisayar parçaları"));
    velora::test::writeSuggestChapter(data, kYear, 84, rows);
    QString title;
    while (title.size() < 1024 * 1024)
        title += u"makina cihaz "_s;
    data.writeRecords(tariff::indexPath({kYear, tariff::Version::Turkish}),
                      {{u"84"_s, title}, {u"85"_s, u"Elektrikli makina ve cihazlar"_s}});
    const SuggestIndex index = SuggestIndex::build(sourcesOf(data));
    EXPECT_TRUE(index.failures().empty());
    const std::vector<Suggestion> found = index.suggest(u"bilgisayar parçası"_s, {Level::Position, 3, {}});
    ASSERT_FALSE(found.empty());
    ASSERT_FALSE(found.front().chain.isEmpty());
    // The title is cut, and says so.
    EXPECT_LE(found.front().chain.front().size(), 2001);
    EXPECT_TRUE(found.front().chain.front().endsWith(QChar(0x2026)));
}

TEST(SuggestBrokenIndex, APeriodIndexThatBreaksIsAFailureWithItsLine) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, kYear);
    // A quote that never closes on the second line.
    data.writeRaw(tariff::indexPath({kYear, tariff::Version::Turkish}),
                  QByteArray("\"04\",\"S\xFCt \xFCr\xFCnleri\"\r\n\"42\",\"Deri e\xFEya\r\n"));
    const SuggestIndex index = SuggestIndex::build(sourcesOf(data));
    ASSERT_FALSE(index.failures().empty());
    const Failure& f = index.failures().front();
    EXPECT_TRUE(f.file.endsWith(u".dll"_s, Qt::CaseInsensitive)) << f.file.toStdString();
    // The quote opened on line 2 runs to the end of the file, where the reader finds it open.
    EXPECT_GE(f.line, 2);
    // What was read still answers.
    EXPECT_EQ(index.positionCount(), 10);
    EXPECT_FALSE(index.suggest(u"kulaklık"_s, {Level::Position, 3, {}}).empty());
}

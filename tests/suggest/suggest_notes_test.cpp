// The chapters' explanatory notes as evidence: cut at the heading lines, read through the document
// text extraction, and a heading found by words that only its note holds.
#include "fulltext/fulltext_fixture.h"
#include "suggest/suggest_index.h"
#include "suggest/suggest_notes.h"
#include "suggest/suggest_test_data.h"
#include "suggest/suggest_tree.h"

#include <QTemporaryDir>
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

// Chapter 84's notes as the tree has them: general notes, then one note per heading, the last
// one ending with what it does not cover.
const QStringList kChapter84{
    u"FASIL 84 – NÜKLEER REAKTÖRLER, KAZANLAR, MAKİNALAR"_s,
    u"Genel açıklamalar: bu fasıl, başka fasıllarda yer almayan makinaları kapsar."_s,
    u"84.70 – Hesap makinaları"_s,
    u"Bu pozisyon cep tipi hesap makinalarını kapsar."_s,
    u"84.71 – Otomatik bilgi işlem makinaları ve üniteleri"_s,
    u"Bu pozisyon masaüstü bilgisayarları ve rafa monte edilen sunucuları kapsar."_s,
    u"Bu pozisyon şunları kapsamaz:"_s,
    u"(a) Hücresel şebekeler için telefonlar (85.17 pozisyonu)."_s,
};

} // namespace

TEST(HeadingNotes, ChapterTextIsCutAtItsHeadingLines) {
    const QString text = u"FASIL 84\n"
                         u"Genel notlar: 84.71 pozisyonundaki makinalar da dahil.\n"
                         u"84.70 - Hesap makinaları\n"
                         u"Cep tipi hesap makinaları.\n"
                         u"85.17 - Başka fasıldan bir satır\n"
                         u"ikinci satırı\n"
                         u"84.71– Otomatik bilgi işlem makinaları\n"
                         u"Masaüstü bilgisayarlar.\n"
                         u"(A) SUNUCULAR\n"
                         u"Rafa monte edilen sunucular.\n"
                         u"Bu pozisyon şunları kapsamaz:\n"
                         u"(a) Telefonlar (85.17 pozisyonu).\n"
                         u"(B) ÜNİTELER\n"
                         u"Klavyeler.\n"
                         u"  84.72 —Diğer büro makinaları\n"_s;
    const std::vector<HeadingNote> notes = splitHeadingNotes(text, 84);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0].heading, u"8470"_s);
    EXPECT_EQ(notes[0].title, u"84.70 - Hesap makinaları"_s);
    // A heading line of another chapter is text of the note it stands in.
    EXPECT_EQ(notes[0].text,
              u"Cep tipi hesap makinaları.\n85.17 - Başka fasıldan bir satır\nikinci satırı"_s);
    EXPECT_EQ(notes[1].heading, u"8471"_s);
    // What the heading does not cover is left out, up to its next lettered part.
    EXPECT_EQ(
        notes[1].text,
        u"Masaüstü bilgisayarlar.\n(A) SUNUCULAR\nRafa monte edilen sunucular.\n(B) ÜNİTELER\nKlavyeler."_s);
    EXPECT_EQ(notes[2].heading, u"8472"_s);
    EXPECT_TRUE(notes[2].text.isEmpty());
    // General notes alone give no heading note.
    EXPECT_TRUE(splitHeadingNotes(u"Genel notlar.\n84.71 pozisyonu dahil."_s, 84).empty());
}

TEST(HeadingNotes, AWordOnlyANoteHoldsSuggestsItsHeadingWithTheNoteAsEvidence) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, kYear);
    data.writeRaw(tariff::turkishNotesPath(84), velora::test::rtfText(kChapter84));
    const SuggestIndex index = SuggestIndex::build(sourcesOf(data));
    EXPECT_TRUE(index.failures().empty());
    EXPECT_EQ(index.noteCount(), 2);

    // "sunucu" is in no tariff wording, ruling or goods name: only 84.71's note knows it.
    const QString phrase = u"rafa monte sunucu"_s;
    EXPECT_TRUE(index.check(phrase).unmatched.isEmpty())
        << index.check(phrase).unmatched.join(u',').toStdString();
    const std::vector<Suggestion> headings = index.suggest(phrase, {Level::Heading, 5, {}});
    ASSERT_FALSE(headings.empty());
    EXPECT_EQ(headings.front().code, u"8471"_s);
    EXPECT_EQ(headings.front().noteHeading, u"84.71"_s);
    EXPECT_TRUE(headings.front().evidence.startsWith(u"İzahname 84.71: "_s))
        << headings.front().evidence.toStdString();
    EXPECT_TRUE(headings.front().evidence.contains(u"sunucu"_s));
    // Evidence from a note alone is never sure of itself.
    EXPECT_NE(headings.front().confidence, Confidence::Strong);
    // Below the heading, the note leads to the heading's first position.
    const std::vector<Suggestion> positions = index.suggest(phrase, {Level::Position, 5, {}});
    ASSERT_FALSE(positions.empty());
    EXPECT_TRUE(positions.front().code.startsWith(u"8471."_s)) << positions.front().code.toStdString();

    // The window's heading row names the note as a kind of evidence.
    const SuggestTree tree = suggestTree(index, phrase);
    ASSERT_FALSE(tree.nodes.empty());
    EXPECT_EQ(tree.nodes.front().code, u"8471"_s);
    EXPECT_TRUE(tree.nodes.front().why.contains(u"izahname 84.71"_s)) << tree.nodes.front().why.toStdString();

    // A word of the exclusions names other goods: it finds nothing through 84.71's note.
    for (const Suggestion& s : index.suggest(u"hücresel"_s, {Level::Heading, 5, {}}))
        EXPECT_TRUE(s.noteHeading.isEmpty()) << s.code.toStdString();
    // Without the notes the words are unknown.
    Sources without = sourcesOf(data);
    without.notes = false;
    EXPECT_EQ(SuggestIndex::build(without).check(phrase).unmatched, phrase.split(u' '));
}

TEST(HeadingNotes, ABrokenNotesFileIsReportedAndTheRestAnswers) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, kYear);
    data.writeRaw(tariff::turkishNotesPath(84), velora::test::rtfText(kChapter84));
    // A zip archive cut short saved under the notes' name; chapter 85 has no notes file at all.
    data.writeRaw(tariff::turkishNotesPath(91),
                  QByteArray("PK\x03\x04\x14\x00\x00\x00", 8) + QByteArray(40, 'x'));
    const SuggestIndex index = SuggestIndex::build(sourcesOf(data));
    ASSERT_EQ(index.failures().size(), 1u);
    EXPECT_TRUE(index.failures().front().file.endsWith(u"Fasıl Metinleri/91.doc"_s))
        << index.failures().front().file.toStdString();
    EXPECT_FALSE(index.failures().front().description.isEmpty());
    EXPECT_EQ(index.noteCount(), 2);
    const std::vector<Suggestion> found = index.suggest(u"sunucu"_s, {Level::Heading, 3, {}});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().code, u"8471"_s);
    const std::vector<Suggestion> watch = index.suggest(u"kol saati"_s, {Level::Heading, 3, {}});
    ASSERT_FALSE(watch.empty());
    EXPECT_EQ(watch.front().code, u"9102"_s);
}

TEST(HeadingNotes, KeptIndexHoldsTheNotesAndIsRebuiltWhenANoteChanges) {
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, kYear);
    data.writeRaw(tariff::turkishNotesPath(84), velora::test::rtfText(kChapter84));
    QTemporaryDir cache;
    SuggestIndex::open(sourcesOf(data), cache.path());
    OpenOutcome kept;
    const SuggestIndex loaded = SuggestIndex::open(sourcesOf(data), cache.path(), &kept);
    ASSERT_TRUE(kept.fromCache) << kept.rebuiltBecause.toStdString();
    EXPECT_EQ(loaded.noteCount(), 2);
    const std::vector<Suggestion> fromCache = loaded.suggest(u"sunucu"_s, {Level::Heading, 3, {}});
    ASSERT_FALSE(fromCache.empty());
    EXPECT_EQ(
        fromCache.front().evidence,
        SuggestIndex::build(sourcesOf(data)).suggest(u"sunucu"_s, {Level::Heading, 3, {}}).front().evidence);

    // A note added to another chapter: the kept index is stale.
    data.writeRaw(tariff::turkishNotesPath(91),
                  velora::test::rtfText(
                      {u"91.02 – Kol saatleri"_s, u"Kronograflar ve dalgıç saatleri bu pozisyondadır."_s}));
    OpenOutcome after;
    const SuggestIndex rebuilt = SuggestIndex::open(sourcesOf(data), cache.path(), &after);
    EXPECT_FALSE(after.fromCache);
    EXPECT_EQ(after.rebuiltBecause, u"files changed"_s);
    const std::vector<Suggestion> found = rebuilt.suggest(u"kronograf"_s, {Level::Position, 3, {}});
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().code, u"9102.11.00.00.00"_s);
}

/*
 * Tests the tariff word search. WordGrouping is the state machine that decides which rows around a
 * match are listed and where separators fall. wordSearchPass reads a period's index and chapters
 * and returns the listed items, a result count, per-chapter failures and any index failure.
 * Fixtures are written into a temporary data root with writeIndex and writeChapter and then
 * searched with folded terms. Two randomized tests toggle the switches in tariff::detail and
 * require the shortcut paths to list exactly what a full scan lists.
 */
#include "core/text_rules.h"
#include "tariff/tariff_files.h"
#include "tariff/word_search.h"
#include "tariff_test_data.h"

#include "core/folded_search.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>

using namespace velora;
using namespace velora::tariff;
using namespace Qt::Literals::StringLiterals;

namespace {

// One row fed to WordGrouping: nesting level, count of code digits (0 for a row without a number),
// the key given to step, and the answer of its match test.
struct FedRow {
    const char* name; // "" = a chapter starts here
    int level = 0;
    int digits = 0;
    const char* key = "";
    bool match = false;
};

// Feeds rows to the grouping and writes what is listed: row names, "|" for separators.
std::string trace(const std::vector<FedRow>& rows, int* separators = nullptr) {
    // A chapter is begun before the first row. An empty name begins another chapter on the same
    // grouping, so group state can carry across chapters.
    WordGrouping g;
    g.beginChapter();
    std::string out;
    auto add = [&out](const std::string& t) {
        if (!out.empty())
            out += ' ';
        out += t;
    };
    for (const FedRow& r : rows) {
        if (!*r.name) {
            g.beginChapter();
            continue;
        }
        // The match test is passed as a callable, so step decides whether to ask it at all. The
        // returned step says whether a separator precedes the row, whether the row is shown and
        // whether a separator follows.
        const WordGrouping::Step s = g.step(r.level, r.digits, r.key, [&] { return r.match; });
        if (s.separatorBefore)
            add("|");
        if (s.show)
            add(r.name);
        if (s.separatorAfter)
            add("|");
    }
    // The grouping's own separator tally, checked against the "|" marks written into the trace.
    if (separators)
        *separators = g.separators();
    return out;
}

} // namespace

// Each case runs on a fresh grouping. In the first case 01.01 matches and 0101.21 with its leaf
// and text rows is listed. The next subheading 0101.29 then closes the group with one separator,
// and 01.02 shows nothing.
TEST(WordGrouping, StateMachine) {
    const struct {
        const char* name;
        std::vector<FedRow> rows;
        std::string listed;
        int separators;
    } cases[] = {
        {"a matched heading shows its rows up to the first subheading, then its leaf rows",
         {{"01.01", 0, 4, "0101", true},
          {"0101.21", 1, 6, "0101"},
          {"0101.21.00.00.11", 3, 12, "0101"},
          {"text", 3, 0, ""},
          {"0101.21.00.00.19", 3, 12, "0101"},
          {"0101.29", 1, 6, "0101"},
          {"0101.29.00.00.00", 2, 12, "0101"},
          {"01.02", 0, 4, "0102"}},
         "01.01 0101.21 0101.21.00.00.11 text 0101.21.00.00.19 |",
         1},
        {"a subheading group ends at a twelve-digit row off the leaf level",
         {{"01.02", 0, 4, "0102"},
          {"0102.21", 1, 6, "0102", true},
          {"0102.21.10.00.00", 3, 12, "0102"},
          {"0102.21.30.00.00", 2, 12, "0102"},
          {"0102.29", 1, 6, "0102"}},
         "0102.21 0102.21.10.00.00 |",
         1},
        {"the ending row is tested itself and may start a group",
         {{"0102.21", 1, 6, "0102", true}, {"0102.21.10", 2, 8, "0102", true}, {"0102.29", 1, 6, "0102"}},
         "0102.21 | 0102.21.10 |",
         2},
        {"a matched text row shows the deeper rows after it",
         {{"01.01", 0, 4, "0101"},
          {"- Atlar:", 1, 0, "", true},
          {"0101.21", 2, 6, "0101"},
          {"0101.21.00.00.00", 3, 12, "0101"},
          {"- Eşekler", 1, 0, ""},
          {"0101.30", 1, 6, "0101", true}},
         "- Atlar: 0101.21 0101.21.00.00.00 | 0101.30",
         1},
        {"an eight-digit match stands alone with a separator",
         {{"0103.91.10", 3, 8, "0103", true}, {"0103.91.90", 3, 8, "0103"}},
         "0103.91.10 |",
         1},
        {"a new heading ends a heading group without a separator",
         {{"01.01", 0, 4, "0101", true},
          {"text", 1, 0, ""},
          {"01.02", 0, 4, "0102"},
          {"0102.21", 1, 6, "0102"}},
         "01.01 text",
         0},
        {"the group state carries into the next chapter until its first numbered row",
         {{"01.06", 0, 4, "0106", true},
          {"0106.90.00.00.00", 1, 12, "0106"},
          {""},
          {"chapter 2 text", 0, 0, ""},
          {"02.01", 0, 4, "0201"},
          {"0201.10", 1, 6, "0201"}},
         "01.06 0106.90.00.00.00 chapter 2 text",
         0},
        {"a text group carried over ends at a row not deeper than level 0",
         {{"- Diğerleri:", 1, 0, "", true},
          {""},
          {"- - alt", 2, 0, ""},
          {"üst", 0, 0, ""},
          {"02.01", 0, 4, "0201"}},
         "- Diğerleri: - - alt |",
         1},
        {"nothing matches", {{"01.01", 0, 4, "0101"}, {"0101.21", 1, 6, "0101"}}, "", 0},
    };
    // separators starts at -1 so a pass that never writes it fails the check.
    for (const auto& c : cases) {
        int separators = -1;
        EXPECT_EQ(trace(c.rows, &separators), c.listed) << c.name;
        EXPECT_EQ(separators, c.separators) << c.name;
    }
}

namespace {

// The one period every fixture below uses; its year selects the layout where readChapter is called
// with lookupLayout.
const Period kPeriod{2026, Version::Turkish};

// Four fields per record: position, description, unit and an empty last field.
QStringList rec(const QString& pos, const QString& desc, const QString& unit = {}) {
    return {pos, desc, unit, {}};
}

// A small schedule: chapters 1 and 2, chapter 3 missing, chapter 4.
void writeSchedule(const test::TempDataRoot& data) {
    // Chapter 3 is indexed but never written. The passes below report progress for it, yet list no
    // chapter failure for it.
    test::writeIndex(data, kPeriod,
                     {{u"B1"_s, u"Canlı hayvanlar; hayvansal ürünler"_s},
                      {u"01"_s, u"Canlı hayvanlar"_s},
                      {u"02"_s, u"Etler ve yenilen sakatat"_s},
                      {u"03"_s, u"Balıklar"_s},
                      {u"04"_s, u"Süt ve süt ürünleri"_s}});
    // "ka-" and "tırlar ve bardolar:" are separate records that only match "katırlar" once joined
    // at the hyphen.
    test::writeChapter(data, kPeriod, 1,
                       {rec(u"01.01"_s, u"Canlı atlar, eşekler, ka-"_s), rec({}, u"tırlar ve bardolar:"_s),
                        rec({}, u"- Atlar:"_s),
                        rec(u"0101.21.00.00.00"_s, u"- - Damızlık safkan olanlar"_s, u"Baş"_s),
                        rec(u"0101.29.90.00.00"_s, u"- - Diğerleri"_s, u"Baş"_s),
                        rec(u"01.06"_s, u"Diğer canlı hayvanlar:"_s),
                        rec(u"0106.90.00.00.00"_s, u"- Diğerleri"_s, u"Kg"_s)});
    // Chapter 2 opens with a row without a number; a group still open from chapter 1 shows it.
    test::writeChapter(data, kPeriod, 2,
                       {rec({}, u"Bu fasıldaki etler:"_s),
                        rec(u"02.01"_s, u"Sığır eti (taze veya soğutulmuş):"_s),
                        rec(u"0201.10.00.00.11"_s, u"- Bütün ve yarım karkaslar"_s, u"Kg"_s)});
    test::writeChapter(data, kPeriod, 4,
                       {rec(u"04.01"_s, u"Süt ve krema (konsantre edilmemiş):"_s),
                        rec(u"0401.10"_s, u"- Yağ oranı ağırlık itibariyle %1'i geçmeyenler:"_s),
                        rec(u"0401.10.10.00.00"_s, u"- - Hayvan sütü, ambalajlı"_s, u"Kg"_s)});
}

// Separators render as "|" and rows as their position, or as their description when the position
// is empty.
QString listing(const WordSearchOutcome& out) {
    QStringList parts;
    for (const ListItem& item : out.items)
        parts << (item.separator
                      ? u"|"_s
                      : (item.row.position().isEmpty() ? item.row.description() : item.row.position()));
    return parts.join(u' ');
}

} // namespace

TEST(WordSearch, PassesOverTheScheduleInIndexOrder) {
    test::TempDataRoot data;
    writeSchedule(data);
    // count is resultCount, which counts rows and not separators. The third case lists four rows
    // and no "|".
    const struct {
        QString phrase;
        QString listed;
        int count;
    } cases[] = {
        // The heading 01.01 matches only through the hyphen join of its two records.
        {u"katırlar"_s, u"01.01 - Atlar: 0101.21.00.00.00 0101.29.90.00.00"_s, 4},
        // Heading 01.06 carries its group into chapter 2's first row, which has no number.
        {u"diğer canlı"_s, u"01.06 0106.90.00.00.00 Bu fasıldaki etler:"_s, 3},
        // The heading group ends at the next heading without a separator.
        {u"hayvan"_s, u"01.06 0106.90.00.00.00 Bu fasıldaki etler: 0401.10.10.00.00"_s, 4},
        // Folding: "BÜTÜN" would not be typed folded; the phrase is folded as typed.
        {turkishFold(u"BÜTÜN"), u"0201.10.00.00.11"_s, 1},
        {u"yok böyle"_s, u""_s, 0},
    };
    // Each phrase is a one-term list, so it is searched whole.
    for (const auto& c : cases) {
        const WordSearchOutcome out = wordSearchPass(data.root(), kPeriod, {c.phrase});
        EXPECT_EQ(listing(out), c.listed) << c.phrase.toStdString();
        EXPECT_EQ(out.resultCount(), c.count) << c.phrase.toStdString();
        // The missing chapter 3 adds no chapter failure.
        EXPECT_TRUE(out.chapterFailures.empty());
        EXPECT_FALSE(out.indexFailure.has_value());
    }
}

// A tree copied from Windows may name a chapter file in other letters than the records do.
TEST(WordSearch, AChapterFileNamedInOtherLettersIsStillRead) {
    test::TempDataRoot data;
    writeSchedule(data);
    // chapterPath gives the stored relative path, and data.path places it under the temporary
    // root.
    const QString stored = chapterPath(kPeriod, 4);
    const QString real = data.path(stored);
    // Only the name after the last slash is upper-cased; the folders keep their letters.
    const QString upper =
        real.left(real.lastIndexOf(u'/') + 1) + real.mid(real.lastIndexOf(u'/') + 1).toUpper();
    // If the name had no letters to change, the rename would prove nothing.
    ASSERT_NE(upper, real);
    ASSERT_TRUE(QFile::rename(real, upper));
    const WordSearchOutcome out = wordSearchPass(data.root(), kPeriod, {u"hayvan"_s});
    // Chapter 4's row 0401.10.10.00.00 is still found under the renamed file.
    EXPECT_EQ(listing(out), u"01.06 0106.90.00.00.00 Bu fasıldaki etler: 0401.10.10.00.00"_s);
    EXPECT_TRUE(out.chapterFailures.empty());
}

// A chapter that is there but cannot be read (a folder stands in its place) is reported, and the
// other chapters are still listed.
TEST(WordSearch, AChapterThatCannotBeReadIsReportedNotSkipped) {
    test::TempDataRoot data;
    writeSchedule(data);
    const QString real = data.path(chapterPath(kPeriod, 4));
    // A folder under the same name keeps the path present while making it unreadable as a file.
    ASSERT_TRUE(QFile::remove(real));
    ASSERT_TRUE(QDir().mkpath(real));
    const WordSearchOutcome out = wordSearchPass(data.root(), kPeriod, {u"hayvan"_s});
    // Chapters 1 and 2 are still listed; only chapter 4's match is gone.
    EXPECT_EQ(listing(out), u"01.06 0106.90.00.00.00 Bu fasıldaki etler:"_s);
    ASSERT_EQ(out.chapterFailures.size(), 1u);
    EXPECT_EQ(out.chapterFailures[0].chapter, 4);
    EXPECT_EQ(out.chapterFailures[0].failure.number, ErrFileAccess);
}

TEST(WordSearch, RowsCarryTheirChains) {
    test::TempDataRoot data;
    writeSchedule(data);
    const WordSearchOutcome out = wordSearchPass(data.root(), kPeriod, {u"damızlık"_s});
    ASSERT_EQ(out.items.size(), 1u);
    const TariffRow& row = out.items[0].row;
    EXPECT_EQ(row.chapter, 1);
    // Level 2 comes from the two "- " prefixes of the description.
    EXPECT_EQ(row.level, 2);
    EXPECT_EQ(row.digits, 12);
    EXPECT_EQ(row.columns[UnitColumn], u"Baş"_s);
    // Lines are the position, an empty line, the chapter title from the index, the hyphen-joined
    // heading, the text row and the row's own description.
    EXPECT_EQ(wordingLines(row), (QStringList{u"0101.21.00.00.00"_s,
                                              {},
                                              u"Canlı hayvanlar"_s,
                                              u"Canlı atlar, eşekler, katırlar ve bardolar:"_s,
                                              u"- Atlar:"_s,
                                              u"- - Damızlık safkan olanlar"_s}));
}

TEST(WordSearch, WordByWordTermsAndTexts) {
    const struct {
        QString phrase;
        QStringList terms;
    } cases[] = {
        {u"canlı hayvan"_s, {u"canlı"_s, u"hayvan"_s}},
        {u"canlı+hayvan  sığır"_s, {u"canlı hayvan"_s, u"sığır"_s}},
        {u"hayvan"_s, {}},
        {u"+++"_s, {}},
        {u" hayvan "_s, {}},
    };
    // Terms come only from a phrase that splits into more than one: "+" binds words into one term
    // with a blank, and runs of blanks give no empty terms.
    for (const auto& c : cases)
        EXPECT_EQ(wordByWordTerms(c.phrase), c.terms) << c.phrase.toStdString();
    // The question quotes the phrase and breaks lines with CRLF.
    EXPECT_EQ(wordByWordQuestion(u"canlı at"_s),
              u"\"canlı at\"\r\nPozisyon metinlerinde bu tanıma rastlanılamamıştır.\r\n"
              u"Kelimeleri tek tek arattırmak ister misiniz?"_s);
    EXPECT_EQ(resultCountText(0), u"Toplam 0 sonuç bulundu"_s);

    // The second pass with the split terms finds what the whole phrase did not.
    test::TempDataRoot data;
    writeSchedule(data);
    // No single row holds both words, so the whole phrase lists nothing.
    EXPECT_TRUE(wordSearchPass(data.root(), kPeriod, {u"damızlık karkas"_s}).items.empty());
    const WordSearchOutcome split =
        wordSearchPass(data.root(), kPeriod, wordByWordTerms(u"damızlık karkas"_s));
    // Each term finds a row in a different chapter. The "|" between them counts in separators but
    // not in resultCount.
    EXPECT_EQ(listing(split), u"0101.21.00.00.00 | 0201.10.00.00.11"_s);
    EXPECT_EQ(split.resultCount(), 2);
    EXPECT_EQ(split.separators, 1);
    // Only "+" signs: one term of blanks, never a question, and no crash.
    EXPECT_TRUE(wordSearchPass(data.root(), kPeriod, splitPhrase(u"+++")).items.empty());
}

TEST(WordSearch, BrokenAndMissingChaptersProgressAndCancel) {
    test::TempDataRoot data;
    writeSchedule(data);
    // Chapter 2 ends inside a quote after one complete row.
    data.writeRaw(chapterPath(kPeriod, 2),
                  QByteArray("\"Notlar\"\r\n\"\"\r\n\"02.01\",\"S\xFD\xF0\xFDr eti\",\"\",\"\"\r\n"
                             "\"0201.10\",\"- Karkas\",\"Kg\",\"\"\r\n\"0201.20\",\"- S\xFD\xF0\xFDr"));
    // The callback receives each chapter's progress in index order.
    std::vector<int> chapters;
    const WordSearchOutcome out = wordSearchPass(
        data.root(), kPeriod, {u"sığır"_s}, [&](const ChapterProgress& p) { chapters.push_back(p.chapter); });
    // Missing chapter 3 and broken chapter 2 still get progress calls.
    EXPECT_EQ(chapters, (std::vector<int>{1, 2, 3, 4}));
    ASSERT_EQ(out.chapterFailures.size(), 1u);
    EXPECT_EQ(out.chapterFailures[0].chapter, 2);
    // The record left inside an open quote ends the read with ErrPastEndOfFile.
    EXPECT_EQ(out.chapterFailures[0].failure.number, ErrPastEndOfFile);
    EXPECT_EQ(listing(out), u"02.01"_s); // the rows handed on before the fault

    // A broken chapter without the word still reports its fault.
    const WordSearchOutcome other = wordSearchPass(data.root(), kPeriod, {u"damızlık"_s});
    ASSERT_EQ(other.chapterFailures.size(), 1u);
    EXPECT_EQ(other.chapterFailures[0].chapter, 2);
    EXPECT_EQ(other.resultCount(), 1);

    // The flag is already set when the pass starts, so it returns cancelled with nothing listed.
    std::atomic<bool> cancel{true};
    const WordSearchOutcome cancelled = wordSearchPass(data.root(), kPeriod, {u"sığır"_s}, {}, &cancel);
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.items.empty());

    // No index was written for this year, so the pass fails at the index.
    const WordSearchOutcome noIndex = wordSearchPass(data.root(), {2010, Version::Turkish}, {u"sığır"_s});
    ASSERT_TRUE(noIndex.indexFailure.has_value());
    EXPECT_EQ(noIndex.indexFailure->number, ErrFileNotFound);
}

TEST(WordSearch, FindsTermsAcrossJoinedRecords) {
    test::TempDataRoot data;
    test::writeIndex(data, kPeriod, {{u"01"_s, u"Canlı hayvanlar"_s}, {u"04"_s, u"Süt ürünleri"_s}});
    test::writeChapter(data, kPeriod, 1, {rec(u"01.01"_s, u"Atlar"_s)});
    // Chapter 4 has continuations of every shape: blank joins, a hyphen join, an all-empty record,
    // and a unit-only record between "ka-" and "tırlar dahil".
    test::writeChapter(data, kPeriod, 4,
                       {rec(u"04.09"_s, u"Tabii bal:"_s), rec(u"0409.00.00.00.11"_s, u"- Süzme bal, kovan"_s),
                        rec({}, u"arı"_s), rec({}, u"sütü katılmış olanlar"_s),
                        rec(u"0409.00.00.00.19"_s, u"- Diğerleri (petekli bal, kestane-"_s),
                        rec({}, u"balı dahil)"_s), rec({}, u"- Oğul"_s), rec({}, {}), rec({}, u"kovanı"_s),
                        rec(u"2201.10"_s, u"- Mineral sular ve"_s), rec({}, u"ka-"_s), rec({}, {}, u"Lt"_s),
                        rec({}, u"tırlar dahil"_s)});
    const struct {
        QString term;
        QString listed;
    } cases[] = {
        {u"kovan arı sütü"_s, u"0409.00.00.00.11"_s}, // over two blank joins and a short piece
        {u"kestanebalı"_s, u"0409.00.00.00.19"_s},    // over a hyphen join
        {u"kestane-balı"_s, u""_s},                   // the dash of the join is gone
        {u"oğul kovanı"_s, u""_s},                    // an all-empty record ends the row
        {u"kovanı"_s, u"kovanı"_s},                   // ... and the next record stands alone
        {u"arı sütü katılmış"_s, u"0409.00.00.00.11"_s},
        // A continuation with an empty description but another field still ends the hyphen join:
        // the row reads "- Mineral sular ve ka tırlar dahil", as the chapter listing shows it.
        {u"ka tırlar"_s, u"2201.10"_s},
        {u"katırlar"_s, u""_s},
    };
    // An empty expected listing means no row matched the term.
    for (const auto& c : cases)
        EXPECT_EQ(listing(wordSearchPass(data.root(), kPeriod, {c.term})), c.listed) << c.term.toStdString();
}

TEST(WordSearch, LooseFoldingFindsWordsTypedWithoutTurkishLetters) {
    test::TempDataRoot data;
    writeSchedule(data);
    // Chapter 2 is rewritten with capitals, dotted and dotless I, and words whose ASCII spellings
    // differ only in Turkish letters.
    test::writeChapter(data, kPeriod, 2,
                       {rec(u"0201.10.00.00.00"_s, u"GÜMRÜK VERGİSİNE TABİ ETLER"_s, u"Kg"_s),
                        rec(u"0201.20.00.00.00"_s, u"- Ilık tütsülenmiş"_s, u"Kg"_s),
                        rec(u"0201.30.00.00.00"_s, u"- İLİK KEMİĞİ"_s, u"Kg"_s)});
    const struct {
        QString typed;
        QString exact, loose; // listings with the Turkish and with the loose folding
    } cases[] = {
        {u"gumruk"_s, u""_s, u"0201.10.00.00.00"_s},
        {u"GÜMRÜK"_s, u"0201.10.00.00.00"_s, u"0201.10.00.00.00"_s},
        // "I" folds to "ı" and "İ" to "i": only the loose folding makes them one letter.
        {u"ilik"_s, u"0201.30.00.00.00"_s, u"0201.20.00.00.00 | 0201.30.00.00.00"_s},
        {u"ılık"_s, u"0201.20.00.00.00"_s, u"0201.20.00.00.00 | 0201.30.00.00.00"_s},
        // Across the hyphen join of two records ("ka-" + "tırlar").
        {u"KATIRLAR"_s, u"01.01 - Atlar: 0101.21.00.00.00 0101.29.90.00.00"_s,
         u"01.01 - Atlar: 0101.21.00.00.00 0101.29.90.00.00"_s},
        {u"katirlar"_s, u""_s, u"01.01 - Atlar: 0101.21.00.00.00 0101.29.90.00.00"_s},
        {u"tutsulenmis"_s, u""_s, u"0201.20.00.00.00"_s},
    };
    for (const auto& c : cases) {
        // The typed text is folded first, because wordSearchPass receives folded terms.
        const QString folded = turkishFold(c.typed);
        // Only the folding differs from the default options.
        WordSearchOptions loose;
        loose.folding = Folding::Loose;
        EXPECT_EQ(listing(wordSearchPass(data.root(), kPeriod, {folded})), c.exact) << c.typed.toStdString();
        EXPECT_EQ(listing(wordSearchPass(data.root(), kPeriod, {folded}, {}, nullptr, loose)), c.loose)
            << c.typed.toStdString();
    }
}

TEST(WordSearch, HugeDashRunEndsAndKeepsItsChain) {
    test::TempDataRoot data;
    test::writeIndex(data, kPeriod, {{u"01"_s, u"Canlı hayvanlar"_s}});
    // The description begins with 25000 dashes before "zebra".
    test::writeChapter(data, kPeriod, 1,
                       {rec(u"01.01"_s, u"Atlar"_s),
                        rec(u"0101.21.00.00.00"_s, QString(25000, u'-') + u" zebra"_s),
                        rec(u"0101.29.00.00.00"_s, u"- zebra"_s)});
    const WordSearchOutcome out = wordSearchPass(data.root(), kPeriod, {u"zebra"_s});
    ASSERT_EQ(listing(out), u"0101.21.00.00.00 | 0101.29.00.00.00"_s);
    // The level stops at 20000 even though 25000 dashes lead the description.
    EXPECT_EQ(out.items[0].row.level, 20000);
    // The chain holds 20002 entries, two more than the level.
    EXPECT_EQ(out.items[0].row.chainEntries().size(), 20002u);
    // items[2] is the next position, since items[1] is the separator. Its chain still has heading
    // 01.01 as its second entry.
    EXPECT_EQ(out.items[2].row.chainEntries()[1][DescriptionColumn], u"Atlar"_s);
}

namespace {

// A chapter file of random shapes: numbered rows, dash text rows, continuations with and without
// a description (some with only a unit), hyphen-broken words long and short, all-empty records.
// `hyphenOneIn`: one phrase in so many ends in a hyphen (0: none does); `oddTails`: the hyphen
// comes with blanks and more dashes around it.
std::vector<QStringList> randomChapter(std::mt19937& dice, int chapter, int hyphenOneIn = 3,
                                       bool oddTails = false) {
    static const QStringList words = {u"ka"_s,      u"tırlar"_s, u"mineral"_s, u"sular"_s, u"dahil"_s,
                                      u"ve"_s,      u"İÇKİ"_s,   u"ılık"_s,    u"bal"_s,   u"arı"_s,
                                      u"Kestane"_s, u"diğer"_s,  u"a"_s,       u"I"_s};
    // Draws from 0 to n-1. The engine is seeded by the caller, so every trial repeats exactly.
    auto pick = [&](int n) { return static_cast<int>(dice() % static_cast<unsigned>(n)); };
    auto phrase = [&] {
        QStringList p;
        for (int i = 0, n = 1 + pick(3); i < n; ++i)
            p << words[pick(static_cast<int>(words.size()))];
        QString t = p.join(u' ');
        // With hyphenOneIn 6, about one phrase in six ends in a break.
        if (hyphenOneIn > 0 && pick(hyphenOneIn) == 0) {
            // Odd tails put blanks, a tab, a line break or a second dash around the hyphen.
            static const QStringList tails = {u"-"_s, u"--"_s, u"- -"_s, u" -"_s, u"-\t"_s, u"-\r\n-"_s};
            t += oddTails ? tails[pick(static_cast<int>(tails.size()))] : u"-"_s; // a word broken at a hyphen
        }
        return t;
    };
    // Two-digit chapter prefix: chapter 3 gives "03".
    const QString head = QStringLiteral("%1").arg(chapter, 2, 10, QLatin1Char('0'));
    std::vector<QStringList> records;
    int position = 0;
    // Between 10 and 39 records. pick(7) picks the shape, and three of its seven values fall to a
    // description continuation.
    for (int i = 0, n = 10 + pick(30); i < n; ++i) {
        QString number, description, unit;
        switch (pick(7)) {
        case 0: // a heading or a position
            ++position;
            // One numbered row in three is a heading such as "03.15". The rest are positions such
            // as "0315.42.00.00.00", and the middle number wraps after 80.
            number = pick(3) == 0
                         ? head + u'.' + QString::number(10 + position % 80)
                         : head + QStringLiteral("%1.%2.00.00.00").arg(10 + position % 80).arg(pick(90) + 10);
            // Numbered rows get zero to two "- " prefixes.
            description = u"- "_s.repeated(pick(3)) + phrase();
            break;
        case 1: // a text row without number
            description = u"- "_s + phrase();
            break;
        case 2: // a continuation with only another field
            unit = u"Lt"_s;
            break;
        case 3: // all empty
            break;
        default: // a continuation of the description
            description = phrase();
            if (pick(4) == 0)
                unit = u"Kg"_s;
            break;
        }
        records.push_back({number, description, unit, {}});
    }
    return records;
}

// Each line holds both position and description, so rows that differ only in description still
// compare unequal.
QString numberedListing(const WordSearchOutcome& out) {
    QStringList parts;
    for (const ListItem& item : out.items)
        parts << (item.separator ? u"|"_s : item.row.position() + u':' + item.row.description());
    return parts.join(u'\n');
}

} // namespace

TEST(WordSearch, SkippingChaptersNeverChangesTheResult) {
    // Random continuation shapes; terms cut from the rows the chapter reader builds, so many of
    // them exist only across a join. The search that skips chapters without a term must list
    // exactly what a full scan of every chapter lists.
    int joinedOnly = 0, searches = 0;
    // Forty seeded trials of four chapters and twelve terms each give the 480 searches checked at
    // the end.
    for (unsigned trial = 1; trial <= 40; ++trial) {
        std::mt19937 dice(trial);
        test::TempDataRoot data;
        std::vector<QStringList> index;
        QStringList descriptions;
        for (int chapter = 1; chapter <= 4; ++chapter) {
            index.push_back({QString::number(chapter), u"Fasıl"_s});
            test::writeChapter(data, kPeriod, chapter, randomChapter(dice, chapter));
            // Reading the chapters back yields descriptions already joined, so many cut terms
            // exist only across a join.
            const Result<Chapter> read =
                readChapter(data.root(), kPeriod, chapter, {}, lookupLayout(kPeriod.year));
            ASSERT_TRUE(read.ok());
            for (const TariffRow& row : read.value.rows)
                descriptions << row.description();
        }
        test::writeIndex(data, kPeriod, index);
        ASSERT_FALSE(descriptions.isEmpty());
        for (int t = 0; t < 12; ++t) {
            const QString& d = descriptions[static_cast<qsizetype>(dice() % descriptions.size())];
            const qsizetype from = d.isEmpty() ? 0 : static_cast<qsizetype>(dice() % d.size());
            // A piece of 2 to 11 characters from a random start, folded like a typed term; mid
            // clips it at the end of the text.
            const QString term = turkishFold(d.mid(from, 2 + static_cast<qsizetype>(dice() % 10)));
            // Skipping is on for the shortcut run, off for the reference run, then on again so
            // later tests start with it on.
            tariff::detail::setChapterSkipping(true);
            const WordSearchOutcome shortcut = wordSearchPass(data.root(), kPeriod, {term});
            tariff::detail::setChapterSkipping(false);
            const WordSearchOutcome full = wordSearchPass(data.root(), kPeriod, {term});
            tariff::detail::setChapterSkipping(true);
            ASSERT_EQ(numberedListing(shortcut), numberedListing(full))
                << "trial " << trial << " term \"" << term.toStdString() << '"';
            EXPECT_EQ(shortcut.separators, full.separators);
            ++searches;
            // A term absent from every raw file but still listed was found only through a join.
            bool inAnyFile = false;
            for (int chapter = 1; chapter <= 4; ++chapter) {
                QFile f(data.path(chapterPath(kPeriod, chapter)));
                EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                inAnyFile = inAnyFile || containsFolded(f.readAll().toStdString(), FoldedNeedle(term));
            }
            joinedOnly += !inAnyFile && !full.items.empty();
        }
    }
    EXPECT_EQ(searches, 480);
    EXPECT_GT(joinedOnly, 10); // the comparison exercised rows found only across joins
}

TEST(WordSearch, ReadingOnlyFilesThatHoldATermNeverChangesTheResult) {
    // Schedules with few or no hyphen breaks, terms with and without blanks, both foldings, a
    // broken chapter now and then, each search the first of its session: files without a term's
    // bytes are only read through, and the result must be what a full scan lists and reports.
    int searches = 0, listed = 0, faults = 0;
    for (unsigned trial = 1; trial <= 30; ++trial) {
        // Seeds start at 1001, so these schedules differ from those of the test above.
        std::mt19937 dice(1000 + trial);
        test::TempDataRoot data;
        std::vector<QStringList> index;
        QStringList descriptions;
        for (int chapter = 1; chapter <= 4; ++chapter) {
            index.push_back({QString::number(chapter), u"Fasıl"_s});
            test::writeChapter(data, kPeriod, chapter,
                               randomChapter(dice, chapter, trial % 3 == 0 ? 0 : 6, trial % 2 == 0));
            const Result<Chapter> read =
                readChapter(data.root(), kPeriod, chapter, {}, lookupLayout(kPeriod.year));
            for (const TariffRow& row : read.value.rows)
                descriptions << row.description();
        }
        if (trial % 4 == 0) { // a chapter cut inside a quote
            QFile f(data.path(chapterPath(kPeriod, 2)));
            ASSERT_TRUE(f.open(QIODevice::Append));
            // An opening quote that is never closed is appended to chapter 2.
            f.write("\"0299.10\",\"- kesik");
        }
        test::writeIndex(data, kPeriod, index);
        ASSERT_FALSE(descriptions.isEmpty());
        for (int t = 0; t < 10; ++t) {
            const QString& d = descriptions[static_cast<qsizetype>(dice() % descriptions.size())];
            const qsizetype from = d.isEmpty() ? 0 : static_cast<qsizetype>(dice() % d.size());
            const QString term = turkishFold(d.mid(from, 2 + static_cast<qsizetype>(dice() % 10)));
            WordSearchOptions options;
            // Odd rounds use loose folding and even rounds Turkish folding.
            options.folding = t % 2 ? Folding::Loose : Folding::Turkish;
            // Clearing the remembered chapter facts makes each shortcut run the first of its
            // session.
            tariff::detail::forgetChapterFacts();
            const WordSearchOutcome shortcut =
                wordSearchPass(data.root(), kPeriod, {term}, {}, nullptr, options);
            tariff::detail::setChapterSkipping(false);
            const WordSearchOutcome full = wordSearchPass(data.root(), kPeriod, {term}, {}, nullptr, options);
            tariff::detail::setChapterSkipping(true);
            ASSERT_EQ(numberedListing(shortcut), numberedListing(full))
                << "trial " << trial << " term \"" << term.toStdString() << '"';
            EXPECT_EQ(shortcut.separators, full.separators);
            // Failures must agree in count and, one by one, in chapter, number and line.
            ASSERT_EQ(shortcut.chapterFailures.size(), full.chapterFailures.size()) << trial;
            for (size_t i = 0; i < full.chapterFailures.size(); ++i) {
                EXPECT_EQ(shortcut.chapterFailures[i].chapter, full.chapterFailures[i].chapter);
                EXPECT_EQ(shortcut.chapterFailures[i].failure.number, full.chapterFailures[i].failure.number);
                EXPECT_EQ(shortcut.chapterFailures[i].failure.line, full.chapterFailures[i].failure.line);
            }
            ++searches;
            listed += !full.items.empty();
            faults += !full.chapterFailures.empty();
        }
    }
    // Thirty trials of ten terms each.
    EXPECT_EQ(searches, 300);
    EXPECT_GT(listed, 150); // the terms were found
    EXPECT_GT(faults, 30);  // and broken chapters were met
}

TEST(WordSearch, ARepeatedIndexRecordSearchesItsChapterOnce) {
    test::TempDataRoot data;
    writeSchedule(data);
    // The index names chapter 1 thousands of times (and "1" and "01" are one chapter).
    std::vector<QStringList> index{{u"B1"_s, u"Canlı hayvanlar; hayvansal ürünler"_s}};
    // The 5000 repeats alternate "1" and "01".
    for (int i = 0; i < 5000; ++i)
        index.push_back({i % 2 ? u"01"_s : u"1"_s, u"Canlı hayvanlar"_s});
    index.push_back({u"02"_s, u"Etler ve yenilen sakatat"_s});
    test::writeIndex(data, kPeriod, index);
    std::vector<int> chapters;
    const WordSearchOutcome out =
        wordSearchPass(data.root(), kPeriod, {u"damızlık"_s}, [&](const ChapterProgress& p) {
            chapters.push_back(p.chapter);
            // total counts distinct chapters, here 2, not index records.
            EXPECT_EQ(p.total, 2);
        });
    // Chapter 1 is searched and reported once despite its repeats.
    EXPECT_EQ(chapters, (std::vector<int>{1, 2}));
    EXPECT_EQ(listing(out), u"0101.21.00.00.00"_s);
}

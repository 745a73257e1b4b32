/*
 * Tests the tariff comparison features: turning the two position boxes into a key, choosing
 * titles, file tags and year limits for each comparison mode, filtering rows by key, the bold
 * rule, marking the differences between two compared lists, pairing rows across lists, reading
 * chapter files and building the whole-schedule change report. The first half builds ComparedList
 * values in memory and checks both the message each marking call returns and the mark left on
 * every row, since the outcome is reported through both. The second half writes chapter files into
 * a TempDataRoot, reads them back through the same path pattern, and checks what survives a broken
 * or missing file.
 */
#include "platform/workbook.h"
#include "tariff/comparison.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora::tariff;

namespace {

// Bold is set by comparisonBold so the rows look as the marking code expects them. The mark is
// left at its default and is set only by the marking call under test.
ComparedList rows(std::initializer_list<std::pair<const char16_t*, const char16_t*>> items) {
    ComparedList list;
    for (const auto& [position, description] : items) {
        ComparedRow row;
        row.position = QString::fromUtf16(position);
        row.description = QString::fromUtf16(description);
        row.bold = comparisonBold(row.description);
        list.push_back(row);
    }
    return list;
}

// Collects the marks in row order, so a whole list's marking is checked with one vector
// comparison.
std::vector<RowMark> marks(const ComparedList& list) {
    std::vector<RowMark> out;
    for (const ComparedRow& r : list)
        out.push_back(r.mark);
    return out;
}

} // namespace

// Each case gives both boxes, the expected key and the expected refusal message; an empty refusal
// means none. Traced: "1" and " 1" pad to "01"; box1 joins after a dot, so "0101" and "21" give
// "0101.21". "0", empty and letters are refused with an empty key.
TEST(ComparisonKey, NormalisesOrRefusesTheBoxes) {
    struct Case {
        QString box0, box1, key, refusal;
    };
    const Case cases[] = {
        {u"0101"_s, u""_s, u"0101"_s, u""_s},
        {u"0101"_s, u"2"_s, u"0101.2"_s, u""_s},
        {u"0101"_s, u"21"_s, u"0101.21"_s, u""_s},
        {u"1"_s, u""_s, u"01"_s, u""_s},
        {u" 1"_s, u""_s, u"01"_s, u""_s},
        {u"01"_s, u""_s, u"01"_s, u""_s},
        {u"0"_s, u""_s, u""_s, u"GTİP numarası hatalı."_s},
        {u""_s, u""_s, u""_s, u"GTİP numarası hatalı."_s},
        {u"abc"_s, u""_s, u""_s, u"GTİP numarası hatalı."_s},
        {u"123"_s, u""_s, u""_s, u"GTİP numarası hatalı"_s},
    };
    for (const Case& c : cases) {
        const ComparisonKey k = normaliseComparisonKey(c.box0, c.box1);
        EXPECT_EQ(k.key, c.key) << c.box0.toStdString();
        // The refusal is optional; mapping its absence to an empty string lets one column cover
        // both outcomes. Streaming box0 names the failing case.
        EXPECT_EQ(k.refusal ? k.refusal->message : QString(), c.refusal) << c.box0.toStdString();
    }
}

// Turkish periods put the previous year on the left and the chosen year on the right: 2009 gives
// tags "08" and "09". English beside Turkish compares one year across languages ("Ing03" and
// "03"), and English periods give "Ing09" and "Ing10" for 2010. The lowest accepted year is 2004
// for Turkish and 2008 for English, and each limit is checked on both sides.
TEST(ComparisonSetup, TitlesTagsAndPeriodChecks) {
    const ComparisonSetup tr = comparisonSetup(ComparisonMode::TurkishPeriods, 2009);
    EXPECT_FALSE(tr.refusal);
    EXPECT_EQ(tr.leftTitle, u"2008 DÖNEMİNDE YÜRÜRLÜKTE OLAN TARİFE CETVELİ"_s);
    EXPECT_EQ(tr.rightTitle, u"2009 DÖNEMİNDE YÜRÜRLÜKTE OLAN TARİFE CETVELİ"_s);
    EXPECT_EQ(fileTag(tr.left), u"08"_s);
    EXPECT_EQ(fileTag(tr.right), u"09"_s);
    // The differences flag is set for the same-language period comparison and cleared for English
    // beside Turkish, which is marked by level instead.
    EXPECT_TRUE(tr.differences);

    const ComparisonSetup mixed = comparisonSetup(ComparisonMode::EnglishBesideTurkish, 2003);
    EXPECT_FALSE(mixed.refusal);
    EXPECT_EQ(mixed.leftTitle, u"2003 DÖNEMİNDE İNGİLİZCE TARİFE CETVELİ"_s);
    EXPECT_EQ(fileTag(mixed.left), u"Ing03"_s);
    EXPECT_EQ(fileTag(mixed.right), u"03"_s);
    EXPECT_FALSE(mixed.differences);

    const ComparisonSetup en = comparisonSetup(ComparisonMode::EnglishPeriods, 2010);
    EXPECT_EQ(fileTag(en.left), u"Ing09"_s);
    EXPECT_EQ(fileTag(en.right), u"Ing10"_s);
    EXPECT_FALSE(en.refusal);

    const ComparisonSetup tr2003 = comparisonSetup(ComparisonMode::TurkishPeriods, 2003);
    ASSERT_TRUE(tr2003.refusal);
    EXPECT_EQ(tr2003.refusal->message,
              u"Karılaştırmalı GTİP için dönem olarak en az 2004 yılı seçilmelidir."_s);
    EXPECT_EQ(tr2003.refusal->title, u"Hata"_s);
    EXPECT_FALSE(comparisonSetup(ComparisonMode::TurkishPeriods, 2004).refusal);

    const ComparisonSetup en2007 = comparisonSetup(ComparisonMode::EnglishPeriods, 2007);
    ASSERT_TRUE(en2007.refusal);
    EXPECT_EQ(en2007.refusal->message,
              u"İngilizce Karılaştırmalı GTİP için dönem olarak en az 2008 yılı seçilmelidir."_s);
    EXPECT_FALSE(comparisonSetup(ComparisonMode::EnglishPeriods, 2008).refusal);
}

// The filter keeps state between calls: a row with an empty position is shown only while the last
// numbered row was shown. Traced for "0101": the first blank row is hidden because nothing was
// shown yet; "01.01" is the heading and is shown, so the blank after it is too; "01.02" starts
// another heading, which hides it and the blank row after it.
TEST(ComparisonFilter, ShowsTheHeadingItsRowsAndFollowingTextRows) {
    struct Step {
        QString position;
        bool shown;
    };
    // Key "0101": the heading row, rows of the heading, text rows after a shown row.
    const std::vector<Step> heading = {
        {u""_s, false},
        {u"01.01"_s, true},
        {u""_s, true},
        {u"0101.21"_s, true},
        {u"0101.21.00.00.00"_s, true},
        {u"01.02"_s, false},
        {u""_s, false},
        {u"0102.10"_s, false},
    };
    // One filter is fed every step in order; a fresh filter per step would lose the state carried
    // from row to row.
    ComparisonFilter f(u"0101"_s);
    for (const Step& s : heading)
        EXPECT_EQ(f.shows(s.position), s.shown) << s.position.toStdString();

    // Key "01": the whole chapter.
    ComparisonFilter chapter(u"01"_s);
    for (const QString& p : {u"01.01"_s, u"0101.21"_s, u"01.06"_s, u"0106.90.00.00.00"_s})
        EXPECT_TRUE(chapter.shows(p)) << p.toStdString();
    EXPECT_FALSE(chapter.shows(u"02.01"_s));
}

// A description with no leading dash or a single "- " is bold. Two dashes, with or without a blank
// between them, are not bold, and neither is an empty description.
TEST(ComparisonBold, TopLevelAndSingleDashDescriptions) {
    EXPECT_TRUE(comparisonBold(u"Canlı atlar"_s));
    EXPECT_TRUE(comparisonBold(u"- Atlar:"_s));
    EXPECT_FALSE(comparisonBold(u"- - Damızlık"_s));
    EXPECT_FALSE(comparisonBold(u"-- Damızlık"_s));
    EXPECT_FALSE(comparisonBold(u""_s));
}

// Equal lists give noChangeMessage and leave every row unmarked.
TEST(ComparisonMarking, UnchangedHeadingGivesNoColourAndTheNoChangeMessage) {
    ComparedList left = rows({{u"01.01", u"Canlı atlar"}, {u"0101.21.00.00.00", u"- - Damızlık"}});
    ComparedList right = left;
    EXPECT_EQ(markDifferences(left, right, u"0101"_s), noChangeMessage());
    EXPECT_EQ(marks(left), (std::vector<RowMark>{RowMark::None, RowMark::None}));
    EXPECT_EQ(marks(right), (std::vector<RowMark>{RowMark::None, RowMark::None}));
}

// The left leaf "0101.10.10.00.00" has no equal on the right, so it is Removed, and the two new
// leaves are Added. The heading and the text row match and stay unmarked. An empty return means
// that differences were found.
TEST(ComparisonMarking, SplitPositionIsRedLeftAndGreenRight) {
    ComparedList left =
        rows({{u"01.01", u"Canlı atlar"}, {u"", u"- Atlar:"}, {u"0101.10.10.00.00", u"- - Safkan"}});
    ComparedList right = rows({{u"01.01", u"Canlı atlar"},
                               {u"", u"- Atlar:"},
                               {u"0101.10.10.00.11", u"- - - Yarış atı"},
                               {u"0101.10.10.00.19", u"- - - Diğerleri"}});
    EXPECT_EQ(markDifferences(left, right, u"0101"_s), QString());
    EXPECT_EQ(marks(left), (std::vector<RowMark>{RowMark::None, RowMark::None, RowMark::Removed}));
    EXPECT_EQ(marks(right),
              (std::vector<RowMark>{RowMark::None, RowMark::None, RowMark::Added, RowMark::Added}));

    // The sheet is expected to hold the left side in columns 1 and 2 and the right side in columns
    // 3 and 4, under a header in row 1. The removed left row sits on row 3 beside the first added
    // row, and on row 4 the second added row has an empty left cell.
    velora::Workbook book;
    correlationWorkbook(left, right, book);
    const velora::Worksheet& s = book.sheet(0);
    EXPECT_EQ(book.title(), u"Velora - Fasıl"_s);
    EXPECT_EQ(s.text(1, 1), u"Gtip 1"_s);
    EXPECT_EQ(s.text(1, 4), u"Aciklama 2"_s);
    EXPECT_EQ(s.text(2, 1), QString());
    EXPECT_EQ(s.text(3, 1), u"0101.10.10.00.00"_s);
    EXPECT_EQ(s.text(3, 2), u"- - Safkan"_s);
    EXPECT_EQ(s.text(4, 1), QString());
    EXPECT_EQ(s.text(3, 3), u"0101.10.10.00.11"_s);
    EXPECT_EQ(s.text(4, 3), u"0101.10.10.00.19"_s);
    EXPECT_EQ(s.text(4, 4), u"- - - Diğerleri"_s);
}

// Each call's message depends only on its own arguments: a call that finds differences, then one
// that finds none, then the first again, each returns its own result. Positions are compared
// without regard to case, so "(A)" and "(a)" count as equal.
TEST(ComparisonMarking, EachMarkingHasItsOwnMessageAndCaseIsIgnored) {
    // Differences, then none: the flag of the first marking does not leak into the second.
    ComparedList a = rows({{u"01.01", u"x"}});
    ComparedList b = rows({{u"01.02", u"y"}});
    EXPECT_EQ(markDifferences(a, b, u"01"_s), QString());
    ComparedList c = rows({{u"0101.21(A)", u"x"}});
    ComparedList d = rows({{u"0101.21(a)", u"x"}});
    EXPECT_EQ(markDifferences(c, d, u"0101"_s), noChangeMessage());
    // And the reverse order.
    EXPECT_EQ(markDifferences(a, b, u"01"_s), QString());

    ComparedList none1, none2;
    // Two empty lists give the not-found message, which quotes the key.
    EXPECT_EQ(markDifferences(none1, none2, u"0199"_s), u"\"0199\" Pozisyon Numaralı GTİP Bulunamadı."_s);
    // A missing chapter on one side marks every numbered row of the other.
    ComparedList only = rows({{u"01.01", u"x"}, {u"", u"- y"}, {u"0101.21", u"- - z"}});
    EXPECT_EQ(markDifferences(none1, only, u"0101"_s), QString());
    EXPECT_EQ(marks(only), (std::vector<RowMark>{RowMark::Added, RowMark::None, RowMark::Added}));
}

// The fourth argument gives whether each side was read in full, left first. A side that was cut
// short is not used to mark the other side. When the right is cut, the left's unmatched row is not
// Removed, but the right's extra row is still Added. When the left is cut, the right's extra row
// is not Added.
TEST(ComparisonMarking, AListCutShortMarksNothingAgainstIt) {
    const struct {
        const char* name;
        Completeness complete;
        std::vector<RowMark> left, right;
    } cases[] = {
        {"both whole", {true, true}, {RowMark::None, RowMark::Removed}, {RowMark::None, RowMark::Added}},
        {"right cut", {true, false}, {RowMark::None, RowMark::None}, {RowMark::None, RowMark::Added}},
        {"left cut", {false, true}, {RowMark::None, RowMark::Removed}, {RowMark::None, RowMark::None}},
        {"both cut", {false, false}, {RowMark::None, RowMark::None}, {RowMark::None, RowMark::None}},
    };
    for (const auto& c : cases) {
        ComparedList left = rows({{u"01.01", u"a"}, {u"0101.10", u"b"}});
        ComparedList right = rows({{u"01.01", u"a"}, {u"0101.20", u"c"}});
        EXPECT_EQ(markDifferences(left, right, u"0101"_s, c.complete), QString()) << c.name;
        EXPECT_EQ(marks(left), c.left) << c.name;
        EXPECT_EQ(marks(right), c.right) << c.name;
    }
    // No no-change or not-found message beside a read error.
    ComparedList same1 = rows({{u"01.01", u"a"}}), same2 = same1, none1, none2;
    // When either side is incomplete, the call returns neither the no-change message nor the
    // not-found message.
    EXPECT_EQ(markDifferences(same1, same2, u"0101"_s, {true, false}), QString());
    EXPECT_EQ(markDifferences(none1, none2, u"0101"_s, {false, true}), QString());
}

// With the setup for English beside Turkish, markComparison marks rows by level instead of by
// difference. The top heading is TopLevel, the single-dash text row is FirstLevel and deeper rows
// are None, even though the wording differs between the languages.
TEST(ComparisonMarking, LevelMarkingColoursTopAndFirstLevels) {
    ComparedList left =
        rows({{u"01.01", u"Live horses"}, {u"", u"- Horses:"}, {u"0101.21", u"- - Pure-bred"}});
    ComparedList right = rows({{u"01.01", u"Canlı atlar"}});
    const ComparisonSetup setup = comparisonSetup(ComparisonMode::EnglishBesideTurkish, 2010);
    EXPECT_EQ(markComparison(setup, left, right, u"0101"_s), QString());
    EXPECT_EQ(marks(left), (std::vector<RowMark>{RowMark::TopLevel, RowMark::FirstLevel, RowMark::None}));
    EXPECT_EQ(marks(right), (std::vector<RowMark>{RowMark::TopLevel}));
}

// pairedRow gives the index in the other list of the row that pairs with row i, or -1. An exact
// position wins first, then the first seven characters, such as "0101.10". A text row uses the
// nearest numbered row above it. "0199.99" shares nothing and gives -1, and so does a text row
// with no numbered row above it.
TEST(ComparisonPairing, ExactNumberThenSevenCharactersThenNearestNumberAbove) {
    const ComparedList left =
        rows({{u"01.01", u"a"}, {u"", u"- text"}, {u"0101.10.10.00.00", u"b"}, {u"0199.99", u"c"}});
    const ComparedList right =
        rows({{u"01.01", u"a"}, {u"0101.10.90.00.00", u"d"}, {u"0101.10.10.00.00", u"b"}});
    EXPECT_EQ(pairedRow(left, 0, right), 0);
    EXPECT_EQ(pairedRow(left, 1, right), 0); // the text row pairs through "01.01" above it
    EXPECT_EQ(pairedRow(left, 2, right), 2); // exact number before the seven-character rule
    EXPECT_EQ(pairedRow(left, 3, right), -1);
    const ComparedList other = rows({{u"0101.10.55.00.00", u"e"}});
    // There is no exact match here, so the shared seven characters decide.
    EXPECT_EQ(pairedRow(left, 2, other), 0); // "0101.10" in common
    const ComparedList textFirst = rows({{u"", u"- text"}, {u"01.01", u"a"}});
    EXPECT_EQ(pairedRow(textFirst, 0, right), -1);
}

// ---- Reading compared chapters and the whole-schedule report ---------------------------------

#include "support/fixture_builder.h"
#include "tariff/schedule_changes.h"

namespace {

using velora::test::TempDataRoot;

// Builds the backslash-separated path relative to the data root, with the tag and a two-digit,
// zero-padded chapter number. Tag "26" and chapter 2 give "Dosyalar\Tarife ve
// İzahname\Fasıl\26Fasıl02.dll".
QString chapterFile(const QString& tag, int chapter) {
    return u"Dosyalar\\Tarife ve İzahname\\Fasıl\\"_s + tag + u"Fasıl"_s +
           QStringLiteral("%1").arg(chapter, 2, 10, QLatin1Char('0')) + u".dll"_s;
}

// Header values, then records padded to `fields` fields.
void writeChapter(const TempDataRoot& data, const QString& tag, int chapter, int fields,
                  const std::vector<QStringList>& rows) {
    // The two leading records are the header; positions() never lists them, so the reader is
    // expected to skip them.
    std::vector<QStringList> records{{u"Notlar"_s}, {u""_s}};
    // r is a copy, so padding it leaves the caller's rows untouched and the same rows can be
    // written at another width.
    for (QStringList r : rows) {
        while (r.size() < fields)
            r << QString();
        records.push_back(r);
    }
    data.writeRecords(chapterFile(tag, chapter), records);
}

QStringList positions(const ComparedList& list) {
    QStringList out;
    for (const ComparedRow& r : list)
        out << r.position;
    return out;
}

} // namespace

TEST(ComparisonReader, SixFieldsOnlyForTurkishFilesBefore2006) {
    TempDataRoot data;
    // Six-field records read as four fields would shift every row: the 2005 file only reads right
    // with six, the 2006 and English 2005 files only with four.
    const std::vector<QStringList> rows = {
        {u"01.01"_s, u"Canlı atlar"_s, u"Baş"_s, u"10"_s, u"5"_s, u"0"_s},
        {u"0101.10"_s, u"- Damızlık"_s, u"Baş"_s, u"10"_s, u"5"_s, u"0"_s}};
    writeChapter(data, u"05"_s, 1, 6, rows);
    std::vector<QStringList> four = {{u"01.01"_s, u"Canlı atlar"_s, u"Baş"_s, u"0"_s},
                                     {u"0101.10"_s, u"- Damızlık"_s, u"Baş"_s, u"0"_s}};
    writeChapter(data, u"06"_s, 1, 4, four);
    writeChapter(data, u"Ing05"_s, 1, 4, four);

    for (const Period& p :
         {Period{2005, Version::Turkish}, Period{2006, Version::Turkish}, Period{2005, Version::English}}) {
        // Key "0101" reads chapter 1 of the period given.
        const ComparisonRead read = readComparisonList(data.root(), u"0101"_s, p);
        EXPECT_FALSE(read.failure) << p.year;
        EXPECT_EQ(positions(read.rows), (QStringList{u"01.01"_s, u"0101.10"_s})) << p.year;
    }
    // A missing chapter file: an empty list and no failure.
    const ComparisonRead missing = readComparisonList(data.root(), u"0201"_s, {2006, Version::Turkish});
    EXPECT_TRUE(missing.rows.empty());
    EXPECT_FALSE(missing.failure);
}

TEST(ComparisonReader, BrokenFileKeepsTheRowsShownBeforeTheFault) {
    TempDataRoot data;
    // The last record opens a quoted field that the file never closes, so the read runs into the
    // end of the file inside a field.
    data.writeRaw(chapterFile(u"10"_s, 1),
                  "\"n\"\r\n\"\"\r\n\"01.01\",\"Canl\xfd atlar\",\"\",\"\"\r\n"
                  "\"0101.10\",\"- Damizlik\",\"\",\"\"\r\n\"0101.90\",\"- D\xe2m\",\"\r\n");
    const ComparisonRead read = readComparisonList(data.root(), u"01"_s, {2010, Version::Turkish});
    ASSERT_TRUE(read.failure);
    // The row pending at the fault was never handed on; the ones before it stay.
    EXPECT_EQ(positions(read.rows), QStringList{u"01.01"_s});
    // The message is built from the key alone and names its chapter.
    EXPECT_EQ(comparisonErrorMessage(u"01"_s), u"01. Fasıl dosyasında hata tespit edildi."_s);
}

// The older period has chapter 1 only; the newer period also has chapter 2, whose position is
// expected in added. Removed lists positions missing from the newer period, and added lists
// positions new to it. A wording change is a position kept under a different description.
// chaptersCompared is expected to be 2 even though the older period lacks chapter 2.
TEST(ScheduleChanges, ListsRemovedAddedAndTheirReplacements) {
    TempDataRoot data;
    writeChapter(data, u"25"_s, 1, 4,
                 {{u"01.01"_s, u"Canlı atlar"_s},
                  {u"0101.10.10.00.00"_s, u"- - Safkan"_s},
                  {u"0101.90.00.00.11"_s, u"- - Eşekler"_s},
                  {u"0101.90.00.00.12"_s, u"- - Katırlar"_s}});
    writeChapter(data, u"26"_s, 1, 4,
                 {{u"01.01"_s, u"Canlı atlar"_s},
                  {u"0101.10.10.00.11"_s, u"- - - Yarış"_s},
                  {u"0101.10.10.00.19"_s, u"- - - Diğer"_s},
                  {u"0101.90.00.00.11"_s, u"- - Eşek ve katırlar"_s}});
    // A chapter only the newer period has.
    writeChapter(data, u"26"_s, 2, 4, {{u"02.01"_s, u"Sığır eti"_s}});

    const ScheduleChanges c =
        compareSchedules(data.root(), {2025, Version::Turkish}, {2026, Version::Turkish});
    EXPECT_EQ(c.chaptersCompared, 2);
    EXPECT_TRUE(c.failures.empty());
    QStringList removed, added, pairs;
    for (const auto& p : c.removed)
        removed << p.position;
    for (const auto& p : c.added)
        added << p.position;
    for (const auto& r : c.replacements)
        pairs << r.removed + (r.possibleMerge ? u" ? "_s : u" > "_s) + r.candidate;
    EXPECT_EQ(removed, (QStringList{u"0101.10.10.00.00"_s, u"0101.90.00.00.12"_s}));
    EXPECT_EQ(added, (QStringList{u"0101.10.10.00.11"_s, u"0101.10.10.00.19"_s, u"02.01"_s}));
    // The split goes to the two new positions; the merged one to the position that already existed.
    // The split goes to the two new positions; the removed one may have merged into the one
    // that already existed, which is only a possibility.
    EXPECT_EQ(pairs,
              (QStringList{u"0101.10.10.00.00 > 0101.10.10.00.11"_s, u"0101.10.10.00.00 > 0101.10.10.00.19"_s,
                           u"0101.90.00.00.12 ? 0101.90.00.00.11"_s}));
    ASSERT_EQ(c.wordings.size(), 1u);
    EXPECT_EQ(c.wordings[0].position, u"0101.90.00.00.11"_s);
    EXPECT_EQ(c.wordings[0].older, u"- - Eşekler"_s);
    EXPECT_EQ(c.wordings[0].newer, u"- - Eşek ve katırlar"_s);

    // Four sheets are expected. Sheet 0 lists the removed positions from row 2, and sheet 1 has
    // "02.01" on row 4 as the third added position. Sheet 2 leaves column 4 empty for a plain
    // replacement and writes the possible-merge note for the merge. Sheet 3 holds the position,
    // the older wording and the newer wording.
    velora::Workbook book;
    changesWorkbook(c, {2025, Version::Turkish}, {2026, Version::Turkish}, book);
    ASSERT_EQ(book.sheetCount(), 4);
    EXPECT_EQ(book.sheet(0).text(2, 1), u"0101.10.10.00.00"_s);
    EXPECT_EQ(book.sheet(1).text(4, 1), u"02.01"_s);
    EXPECT_EQ(book.sheet(2).text(4, 2), u"0101.90.00.00.11"_s);
    EXPECT_EQ(book.sheet(2).text(3, 4), QString());
    EXPECT_EQ(book.sheet(2).text(4, 4), u"olası birleşme"_s);
    EXPECT_EQ(book.sheet(3).name(), u"Değişen Tanımlar"_s);
    EXPECT_EQ(book.sheet(3).text(2, 1), u"0101.90.00.00.11"_s);
    EXPECT_EQ(book.sheet(3).text(2, 2), u"- - Eşekler"_s);
    EXPECT_EQ(book.sheet(3).text(2, 3), u"- - Eşek ve katırlar"_s);
}

// The newer chapter 2 file breaks partway through, so chapter 2 is left out entirely. It is not
// counted, "02.01" is not Added, and its rows are not compared for wording. The failure records
// the file and a line above zero. Chapter 1 is still compared.
TEST(ScheduleChanges, ABrokenChapterIsLeftOutAndAnEmptyPeriodRefused) {
    TempDataRoot data;
    writeChapter(data, u"25"_s, 1, 4,
                 {{u"01.01"_s, u"Canlı atlar"_s}, {u"0101.10.10.00.00"_s, u"- - Safkan"_s}});
    writeChapter(data, u"26"_s, 1, 4, {{u"01.01"_s, u"Canlı atlar"_s}});
    writeChapter(data, u"25"_s, 2, 4, {{u"02.01"_s, u"Sığır eti"_s}});
    data.writeRaw(chapterFile(u"26"_s, 2),
                  "\"n\"\r\n\"\"\r\n\"02.01\",\"S\xfd\xf0\xfdr\",\"\",\"\"\r\n\"02.02\",\"Dond\r\n");
    const ScheduleChanges c =
        compareSchedules(data.root(), {2025, Version::Turkish}, {2026, Version::Turkish});
    EXPECT_TRUE(c.refusal.isEmpty());
    ASSERT_EQ(c.failures.size(), 1u);
    EXPECT_TRUE(c.failures[0].file.endsWith(u"26Fasıl02.dll"_s)) << c.failures[0].file.toStdString();
    EXPECT_GT(c.failures[0].line, 0);
    EXPECT_EQ(c.chaptersCompared, 1);
    ASSERT_EQ(c.removed.size(), 1u);
    EXPECT_EQ(c.removed[0].position, u"0101.10.10.00.00"_s);
    EXPECT_TRUE(c.added.empty());
    EXPECT_TRUE(c.wordings.empty()); // "Sığır" read before the fault is not a rewording either
    EXPECT_TRUE(scheduleChangesFailureMessage(c.failures).contains(u"26Fasıl02.dll, satır "_s));

    // A period with no chapter files is refused by naming its year. When both periods are missing
    // (2023 and 2024), the older year is named. A refusal reports no change and no failures.
    const struct {
        int from, to;
        QString refusal;
    } periods[] = {
        {2024, 2026, u"2024 dönemine ait fasıl dosyaları bulunamadı."_s},
        {2025, 2027, u"2027 dönemine ait fasıl dosyaları bulunamadı."_s},
        {2023, 2024, u"2023 dönemine ait fasıl dosyaları bulunamadı."_s},
    };
    for (const auto& p : periods) {
        const ScheduleChanges none =
            compareSchedules(data.root(), {p.from, Version::Turkish}, {p.to, Version::Turkish});
        EXPECT_EQ(none.refusal, p.refusal);
        EXPECT_FALSE(none.anyChange());
        EXPECT_TRUE(none.failures.empty());
    }
}

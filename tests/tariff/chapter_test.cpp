/*
 * Tests reading of tariff chapter files, and the lookup, listing and display helpers built on
 * them. Each reading test writes chapter data into a fresh test::TempDataRoot with
 * test::writeChapter or writeRaw, then calls readChapter or readChapterNotes on that root. It
 * checks the logical rows, their levels, digit counts and heading keys, the ancestry chains and
 * the error numbers. The later tests feed hand-built TariffRow, ListItem and gtip::Boxes values
 * straight into the helpers, without files.
 */
#include "tariff/chapter.h"
#include "tariff_test_data.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace velora::tariff;
using namespace Qt::Literals::StringLiterals;

namespace {

// The period used by most tests; SixAndFourFieldLayouts builds its own 2005 and 2006 periods.
const Period kPeriod{2026, Version::Turkish};

// One four-field physical record (position, description, unit, rate), with the fields not given
// left empty.
QStringList rec(const QString& pos, const QString& desc, const QString& unit = {}, const QString& rate = {}) {
    return {pos, desc, unit, rate};
}

// Expected values of one logical row; an empty position expects digits 0 and an empty heading key.
struct RowText {
    QString position, description;
    int level, digits;
    QString headingKey;
};

} // namespace

// Each case lists physical records and the logical rows expected from them. A record without a
// position continues the previous row unless its description starts with a dash, and an all-empty
// record ends the row. Digits count the position's characters other than dots ("(0101.21)" gives
// 8), and the heading key is the first four such characters ("(010").
TEST(ChapterRows, LogicalRowsFromPhysicalRecords) {
    const struct {
        const char* name;
        std::vector<QStringList> records;
        std::vector<RowText> rows;
    } cases[] = {
        {"hyphen join over ten characters",
         {rec(u"01.01"_s, u"Canlı atlar, eşekler, ka-"_s), rec({}, u"tırlar ve bardolar:"_s)},
         {{u"01.01"_s, u"Canlı atlar, eşekler, katırlar ve bardolar:"_s, 0, 4, u"0101"_s}}},
        {"short dash text joined with a blank",
         {rec(u"0101.29"_s, u"- - -"_s), rec({}, u"Diğerleri"_s, u"Baş"_s)},
         {{u"0101.29"_s, u"- - - Diğerleri"_s, 3, 6, u"0101"_s}}},
        {"dash row without number starts a row",
         {rec(u"01.01"_s, u"Canlı atlar"_s), rec({}, u"- Atlar:"_s),
          rec(u"0101.21.00.00.00"_s, u"- - Damızlık"_s, u"Baş"_s)},
         {{u"01.01"_s, u"Canlı atlar"_s, 0, 4, u"0101"_s},
          {{}, u"- Atlar:"_s, 1, 0, {}},
          {u"0101.21.00.00.00"_s, u"- - Damızlık"_s, 2, 12, u"0101"_s}}},
        {"all-empty record ends the row and is dropped",
         {rec(u"01.02"_s, u"Canlı büyükbaş"_s), rec({}, {}), rec({}, u"hayvanlar"_s)},
         {{u"01.02"_s, u"Canlı büyükbaş"_s, 0, 4, u"0102"_s}, {{}, u"hayvanlar"_s, 0, 0, {}}}},
        {"blanks trimmed, other columns joined",
         {rec(u"  0102.21  "_s, u"  - - Saf  "_s, u" Kg "_s), rec({}, u"ırk"_s, u"Baş"_s)},
         {{u"0102.21"_s, u"- - Saf ırk"_s, 2, 6, u"0102"_s}}},
        {"first record without number is a row of its own",
         {rec({}, u"Fasıl başı"_s), rec({}, u"devamı"_s), rec(u"01.03"_s, u"Domuzlar"_s)},
         {{{}, u"Fasıl başı devamı"_s, 0, 0, {}}, {u"01.03"_s, u"Domuzlar"_s, 0, 4, u"0103"_s}}},
        {"number with parentheses",
         {rec(u"(0101.21)"_s, u"-- Damızlık"_s)},
         {{u"(0101.21)"_s, u"-- Damızlık"_s, 2, 8, u"(010"_s}}},
        {"only the header", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDataRoot data;
        // No notes argument is passed, and every case expects the notes to read back as "Notlar".
        test::writeChapter(data, kPeriod, 1, c.records);
        const Result<Chapter> read =
            readChapter(data.root(), kPeriod, 1, u"Canlı hayvanlar"_s, Layout::FourFields);
        ASSERT_TRUE(read.ok()) << read.failure->description.toStdString();
        EXPECT_EQ(read.value.notes, u"Notlar"_s);
        ASSERT_EQ(read.value.rows.size(), c.rows.size());
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const TariffRow& r = read.value.rows[i];
            EXPECT_EQ(r.position(), c.rows[i].position) << i;
            EXPECT_EQ(r.description(), c.rows[i].description) << i;
            EXPECT_EQ(r.level, c.rows[i].level) << i;
            EXPECT_EQ(r.digits, c.rows[i].digits) << i;
            EXPECT_EQ(r.headingKey, c.rows[i].headingKey) << i;
            // The chapter number passed to readChapter is expected on every row.
            EXPECT_EQ(r.chapter, 1);
        }
    }
}

// The year picks the layout through lookupLayout. A six-field record keeps all six columns, while
// a four-field record puts its fourth field into the last column and leaves the two columns before
// it empty.
TEST(ChapterRows, SixAndFourFieldLayouts) {
    test::TempDataRoot data;
    const Period p2005{2005, Version::Turkish}, p2006{2006, Version::Turkish};
    test::writeChapter(data, p2005, 1, {{u"01.01"_s, u"Atlar"_s, u"Baş"_s, u"13"_s, u"0"_s, u"5"_s}});
    test::writeChapter(data, p2006, 1, {{u"01.01"_s, u"Atlar"_s, u"Baş"_s, u"0"_s}});
    const Result<Chapter> six = readChapter(data.root(), p2005, 1, {}, lookupLayout(2005));
    const Result<Chapter> four = readChapter(data.root(), p2006, 1, {}, lookupLayout(2006));
    ASSERT_TRUE(six.ok() && four.ok());
    ASSERT_EQ(six.value.rows.size(), 1u);
    ASSERT_EQ(four.value.rows.size(), 1u);
    EXPECT_EQ(six.value.rows[0].columns,
              (Columns{u"01.01"_s, u"Atlar"_s, u"Baş"_s, u"13"_s, u"0"_s, u"5"_s}));
    EXPECT_EQ(four.value.rows[0].columns, (Columns{u"01.01"_s, u"Atlar"_s, u"Baş"_s, {}, {}, u"0"_s}));
    // A 2005 file read with four fields falls out of step: the six-field rule matters.
    const Result<Chapter> wrong = readChapter(data.root(), p2005, 1, {}, Layout::FourFields);
    EXPECT_FALSE(wrong.ok());
}

// chainEntries starts with the chapter entry, followed by the heading and each ancestor by level
// down to the row itself; a jump in levels leaves an empty entry at the skipped depth.
TEST(ChapterRows, AncestryChains) {
    test::TempDataRoot data;
    test::writeChapter(
        data, kPeriod, 1,
        {rec(u"01.01"_s, u"Canlı atlar, eşekler, katırlar ve bardolar:"_s), rec({}, u"- Atlar:"_s),
         rec(u"0101.21.00.00.00"_s, u"- - Damızlık safkan olanlar"_s, u"Baş"_s),
         rec(u"0101.29"_s, u"- - Diğerleri:"_s),
         rec(u"0101.29.10.00.00"_s, u"- - - Kasaplık olanlar"_s, u"Baş"_s), rec(u"0101.30"_s, u"- Eşekler"_s),
         rec(u"0101.30.00.00.11"_s, u"- - - Saf ırk"_s, u"Baş"_s)});
    const Result<Chapter> read =
        readChapter(data.root(), kPeriod, 1, u"Canlı hayvanlar"_s, Layout::FourFields);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value.rows.size(), 7u);
    auto descriptions = [](const TariffRow& row) {
        QStringList out;
        for (const Columns& e : row.chainEntries())
            out << e[DescriptionColumn];
        return out.join(u'|');
    };
    const QString expected[] = {
        u"Canlı hayvanlar|Canlı atlar, eşekler, katırlar ve bardolar:"_s,
        u"Canlı hayvanlar|Canlı atlar, eşekler, katırlar ve bardolar:|- Atlar:"_s,
        u"Canlı hayvanlar|Canlı atlar, eşekler, katırlar ve bardolar:|- Atlar:|- - Damızlık safkan olanlar"_s,
        u"Canlı hayvanlar|Canlı atlar, eşekler, katırlar ve bardolar:|- Atlar:|- - Diğerleri:"_s,
        u"Canlı hayvanlar|Canlı atlar, eşekler, katırlar ve bardolar:|- Atlar:|- - Diğerleri:|- - - Kasaplık olanlar"_s,
        u"Canlı hayvanlar|Canlı atlar, eşekler, katırlar ve bardolar:|- Eşekler"_s,
        // Level 3 right after level 1: the level-2 entry (depth 3) is empty.
        u"Canlı hayvanlar|Canlı atlar, eşekler, katırlar ve bardolar:|- Eşekler||- - - Saf ırk"_s,
    };
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(descriptions(read.value.rows[i]), expected[i]) << i;
    // The chapter entry's position holds "Fasıl" and the chapter number, while its description is
    // the title passed to readChapter.
    EXPECT_EQ(read.value.rows[6].chainEntries()[0][PositionColumn], u"Fasıl 1"_s);

    // The wording of a twelve-digit row at level 2: number, empty line, chapter, heading, level 1, itself.
    EXPECT_EQ(wordingLines(read.value.rows[2]), (QStringList{u"0101.21.00.00.00"_s,
                                                             {},
                                                             u"Canlı hayvanlar"_s,
                                                             u"Canlı atlar, eşekler, katırlar ve bardolar:"_s,
                                                             u"- Atlar:"_s,
                                                             u"- - Damızlık safkan olanlar"_s}));
    // wordingText ends each line with CRLF, and the empty entry for the skipped level shows as an
    // extra blank line before the row itself.
    EXPECT_EQ(wordingText(read.value.rows[6]),
              u"0101.30.00.00.11\r\n\r\nCanlı hayvanlar\r\nCanlı atlar, eşekler, katırlar ve bardolar:\r\n"
              u"- Eşekler\r\n\r\n- - - Saf ırk\r\n"_s);
}

// Each case writes the notes header ("Notlar", then an empty line) followed by a broken body. It
// checks the failure number and how many rows were kept before the fault; the date case keeps none
// even though its first record is well formed.
TEST(ChapterRows, BrokenFilesKeepTheRowsBefore) {
    const struct {
        const char* name;
        QByteArray body; // after the header
        int rowsKept;
        int error;
    } cases[] = {
        {"ends inside a quote",
         "\"01.01\",\"Atlar\",\"Ba\xFE\",\"0\"\r\n\"01.02\",\"S\xFDr\",\"Ba\xFE\",\"0\"\r\n\"01.03\",\"Domuz",
         1, ErrPastEndOfFile},
        {"too few fields",
         "\"01.01\",\"Atlar\",\"\",\"\"\r\n\"01.02\",\"Sığır\"\r\n\"01.03\",\"Domuzlar\",\"\"\r\n", 1,
         ErrPastEndOfFile},
        {"unreadable date value", "\"01.01\",\"Atlar\",\"\",\"\"\r\n\"01.02\",\"S\",#99.99#,\"\"\r\n", 0,
         ErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDataRoot data;
        // Raw bytes go in unchanged, so readChapter sees exactly this quoting and these CRLF line
        // ends.
        data.writeRaw(chapterPath(kPeriod, 7), QByteArray("\"Notlar\"\r\n\"\"\r\n") + c.body);
        const Result<Chapter> read = readChapter(data.root(), kPeriod, 7, {}, Layout::FourFields);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.failure->number, c.error);
        EXPECT_EQ(static_cast<int>(read.value.rows.size()), c.rowsKept);
        if (c.rowsKept > 0) {
            EXPECT_EQ(read.value.rows[0].position(), u"01.01"_s);
        }
    }
    // The message helpers put the chapter or error number into fixed Turkish text.
    EXPECT_EQ(chapterErrorMessage(7), u"7. Fasıl dosyasında hata tespit edildi."_s);
    EXPECT_EQ(errorTitle(62), u"Hata #62"_s);

    test::TempDataRoot data;
    // A chapter never written reports ErrFileNotFound for both the rows and the notes, with no
    // rows returned.
    const Result<Chapter> missing = readChapter(data.root(), kPeriod, 3, {}, Layout::FourFields);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure->number, ErrFileNotFound);
    EXPECT_TRUE(missing.value.rows.empty());
    EXPECT_EQ(readChapterNotes(data.root(), kPeriod, 3).failure->number, ErrFileNotFound);
    EXPECT_EQ(notesMissingMessage(3), u"3. fasıla ait açıklama bulunamadı."_s);
}

// A description of 25000 dashes is capped at level 20000, and the heading row after it still gets
// a chain of only two entries, the chapter and itself.
TEST(ChapterRows, HugeDashRunIsCappedAndEnds) {
    test::TempDataRoot data;
    const QString dashes(25000, u'-');
    test::writeChapter(data, kPeriod, 1,
                       {rec(u"01.01"_s, u"Atlar"_s), rec(u"0101.21"_s, dashes), rec(u"01.02"_s, u"Sığır"_s)});
    const Result<Chapter> read = readChapter(data.root(), kPeriod, 1, {}, Layout::FourFields);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value.rows.size(), 3u);
    EXPECT_EQ(read.value.rows[1].level, 20000);
    EXPECT_EQ(read.value.rows[2].chainEntries().size(), 2u);
    // indentLevel counts leading dashes whether or not blanks separate them; a dash after other
    // text does not count.
    EXPECT_EQ(indentLevel(dashes), 20000);
    EXPECT_EQ(indentLevel(u"- - Saf"), 2);
    EXPECT_EQ(indentLevel(u"--Saf"), 2);
    EXPECT_EQ(indentLevel(u"Saf - ırk"), 0);
    EXPECT_EQ(indentLevel(u""), 0);
}

// Notes that span several CRLF-separated lines come back unchanged.
TEST(ChapterRows, NotesHeader) {
    test::TempDataRoot data;
    test::writeChapter(data, kPeriod, 2, {rec(u"02.01"_s, u"Sığır eti"_s)},
                       u"Not 1.\r\nBu fasıl, aşağıdakileri kapsamaz:"_s);
    const Result<QString> notes = readChapterNotes(data.root(), kPeriod, 2);
    ASSERT_TRUE(notes.ok());
    EXPECT_EQ(notes.value, u"Not 1.\r\nBu fasıl, aşağıdakileri kapsamaz:"_s);
}

// Rows are built from positions with their heading keys, and each listing is written as positions,
// with "_" for an empty position and "|" for a separator. A separator is expected before a
// positioned row whose heading key differs from the row before, never before the first item, and
// never before a row without a position.
TEST(ChapterListing, SeparatorsBeforeNewHeadings) {
    auto row = [](const QString& pos) {
        TariffRow r;
        r.columns[PositionColumn] = pos;
        r.headingKey = gtip::headingKey(pos);
        return r;
    };
    const struct {
        std::vector<QString> positions;
        QString listing; // "|" for a separator
    } cases[] = {
        {{u"01.01"_s, u"0101.21"_s, u""_s, u"01.02"_s, u"0102.21"_s}, u"01.01 0101.21 _ | 01.02 0102.21"_s},
        {{u""_s, u"01.01"_s, u"01.02"_s}, u"_ | 01.01 | 01.02"_s},
        {{}, u""_s},
    };
    for (const auto& c : cases) {
        std::vector<TariffRow> rows;
        for (const QString& p : c.positions)
            rows.push_back(row(p));
        QStringList out;
        for (const ListItem& item : chapterListing(rows))
            out << (item.separator ? u"|"_s : (item.row.position().isEmpty() ? u"_"_s : item.row.position()));
        EXPECT_EQ(out.join(u' '), c.listing);
    }
}

// A code is valid once the first box has at least two characters, and the chapter comes from its
// first two. The dotted key joins boxes with dots up to and including the first box shorter than
// two characters ("0"). The heading key is the dotted heading, e.g. "01.01", only while the second
// box is missing or has one digit.
TEST(Lookup, KeysFromTheBoxes) {
    const struct {
        gtip::Boxes boxes;
        bool valid;
        int chapter;
        QString dotted, heading;
    } cases[] = {
        {{u"1"_s}, false, 1, u"1"_s, u"1"_s},
        {{u""_s}, false, 0, u""_s, u""_s},
        {{u"01"_s}, true, 1, u"01"_s, u"01"_s},
        {{u"0101"_s}, true, 1, u"0101"_s, u"01.01"_s},
        {{u"0101"_s, u"2"_s}, true, 1, u"0101.2"_s, u"01.01"_s},
        {{u"0101"_s, u"21"_s}, true, 1, u"0101.21"_s, u""_s},
        {{u"0101"_s, u"21"_s, u"00"_s, u"00"_s, u"11"_s}, true, 1, u"0101.21.00.00.11"_s, u""_s},
        {{u"0101"_s, u"21"_s, u"0"_s, u"00"_s, u"11"_s}, true, 1, u"0101.21.0"_s, u""_s},
        {{u"8471"_s, u"30"_s}, true, 84, u"8471.30"_s, u""_s},
        {{u"847"_s, u"30"_s}, true, 84, u"847.30"_s, u""_s},
        {{u"847"_s}, true, 84, u"847"_s, u"84.7"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dotted.toStdString());
        EXPECT_EQ(lookupCodeValid(c.boxes), c.valid);
        EXPECT_EQ(lookupChapter(c.boxes), c.chapter);
        const LookupKeys keys = lookupKeys(c.boxes);
        EXPECT_EQ(keys.dotted, c.dotted);
        EXPECT_EQ(keys.heading, c.heading);
    }
    // loadedChapterKey joins the chapter number and the given text with a dash.
    EXPECT_EQ(loadedChapterKey(1, u"08"_s), u"1-08"_s);
}

// The list holds an empty position at index 2 and a separator at index 4, neither of which can
// match. The search starts after the selected index (-1 means from the top) and wraps around; a
// sole match is found again at the selection itself, and no match gives -1.
TEST(Lookup, FindsFromTheRowAfterTheSelectionWithWrapAround) {
    std::vector<ListItem> items;
    for (const QString& pos : {u"01.01"_s, u"0101.21.00.00.00"_s, u""_s, u"0101.29"_s, u"SEP"_s, u"01.02"_s,
                               u"0102.21.00.00.00"_s}) {
        ListItem item;
        item.separator = pos == u"SEP"_s;
        if (!item.separator)
            item.row.columns[PositionColumn] = pos;
        items.push_back(item);
    }
    const struct {
        gtip::Boxes boxes;
        int selected;
        int found;
    } cases[] = {
        {{u"01"_s}, -1, 0},           // 01: the first row
        {{u"01"_s}, 0, 1},            // Enter: the next row
        {{u"0101"_s}, -1, 0},         // heading row 01.01
        {{u"0101"_s}, 0, 1},          // then rows beginning with 0101
        {{u"0101"_s}, 3, 0},          // wraps around to the first
        {{u"0101"_s, u"2"_s}, -1, 0}, // the heading key still counts
        {{u"0101"_s, u"2"_s}, 0, 1},  // then 0101.2…
        {{u"0101"_s, u"2"_s}, 1, 3},
        {{u"0101"_s, u"29"_s}, 3, 3}, // the only match, found again at the selection
        {{u"0102"_s, u"21"_s, u"00"_s, u"00"_s, u"00"_s}, -1, 6},
        {{u"0103"_s}, -1, -1},
        {{u"0103"_s}, 2, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findPosition(items, lookupKeys(c.boxes), c.selected), c.found)
            << c.boxes[0].toStdString() << "/" << c.boxes[1].toStdString() << " from " << c.selected;
}

// Dots and parentheses are dropped and the digits split into boxes of 4, 2, 2, 2 and 2, the last
// possibly short. Letters or blanks make the conversion fail, and the boxes are then not compared.
TEST(Lookup, CodeTextToBoxes) {
    const struct {
        QString code;
        bool ok;
        gtip::Boxes boxes;
    } cases[] = {
        {u"0101.21.00.00.00"_s, true, {u"0101"_s, u"21"_s, u"00"_s, u"00"_s, u"00"_s}},
        {u"010121000000"_s, true, {u"0101"_s, u"21"_s, u"00"_s, u"00"_s, u"00"_s}},
        {u"01012"_s, true, {u"0101"_s, u"2"_s}},
        {u"01.01"_s, true, {u"0101"_s}},
        {u"(8471.30)"_s, true, {u"8471"_s, u"30"_s}},
        {u"01a1"_s, false, {}},
        {u"01 01"_s, false, {}},
    };
    for (const auto& c : cases) {
        gtip::Boxes boxes;
        EXPECT_EQ(boxesFromCode(c.code, boxes), c.ok) << c.code.toStdString();
        if (c.ok) {
            EXPECT_EQ(boxes, c.boxes) << c.code.toStdString();
        }
    }
}

// wrapDescription breaks at the first blank from the 80th character on and drops that blank; text
// with no such blank stays one line. rowLook makes levels 0 and 1 bold and gives level 2 the
// window-text colour. Other levels up to 9 get fixed RGB values, and an empty row or level 10
// falls back to the default colour.
TEST(PositionTools, WordingRulesTooltipAndLook) {
    EXPECT_EQ(wordingDigits(Version::English), 8);
    EXPECT_EQ(wordingDigits(Version::Turkish), 12);
    EXPECT_EQ(wordingDigitsMessage(12),
              u"Yazım diline çevrilecek tarifenin GTİP nosu en az 12 haneli olmalıdır."_s);
    EXPECT_TRUE(hasNumericPosition(u"0101.21"_s));
    EXPECT_FALSE(hasNumericPosition(u""_s));
    EXPECT_FALSE(hasNumericPosition(u"B1"_s));

    const QString a(79, u'a'), b(30, u'b');
    const struct {
        QString text;
        QStringList lines;
    } wraps[] = {
        {u"kısa metin"_s, {u"kısa metin"_s}},
        {a + u' ' + b, {a, b}},                     // the blank at character 80 ends the line
        {a + u'x' + u' ' + b, {a + u'x', b}},       // first blank after 80
        {QString(120, u'c'), {QString(120, u'c')}}, // no blank from 80 on
        {a + u' ' + a + u' ' + b, {a, a, b}},
    };
    for (const auto& w : wraps)
        EXPECT_EQ(wrapDescription(w.text), w.lines);

    const struct {
        int level;
        bool empty;
        RowLook::Colour colour;
        int r, g, b;
        bool bold;
    } looks[] = {
        {0, false, RowLook::Colour::Rgb, 192, 0, 0, true},
        {0, true, RowLook::Colour::Default, 0, 0, 0, false},
        {1, false, RowLook::Colour::Rgb, 0, 0, 0, true},
        {2, false, RowLook::Colour::WindowText, 0, 0, 0, false},
        {3, false, RowLook::Colour::Rgb, 0, 0, 192, false},
        {4, false, RowLook::Colour::Rgb, 128, 0, 0, false},
        {5, false, RowLook::Colour::Rgb, 255, 0, 255, false},
        {6, false, RowLook::Colour::Rgb, 0, 192, 0, false},
        {7, false, RowLook::Colour::Rgb, 128, 64, 0, false},
        {8, false, RowLook::Colour::Rgb, 128, 128, 128, false},
        {9, false, RowLook::Colour::Rgb, 255, 192, 128, false},
        {10, false, RowLook::Colour::Default, 0, 0, 0, false},
    };
    for (const auto& l : looks) {
        const RowLook look = rowLook(l.level, l.empty);
        EXPECT_EQ(look.colour, l.colour) << l.level;
        EXPECT_EQ(look.bold, l.bold) << l.level;
        if (look.colour == RowLook::Colour::Rgb) {
            EXPECT_EQ(std::tie(look.red, look.green, look.blue), std::tie(l.r, l.g, l.b)) << l.level;
        }
    }
}

/*
 * Checks the helpers that name tariff files and read the chapter index: period years, file tags,
 * relative paths, the field layout chosen by year and version, index key parsing, and reading
 * index records into a display listing. The path and layout tests need no data. The index tests
 * build a temporary data root, write records through the test helpers and read them back with
 * readIndex. A broken index is checked to return a failure together with the records parsed before
 * the break, so the Result carries both.
 */
#include "tariff/tariff_files.h"
#include "tariff_test_data.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace velora::tariff;
using namespace Qt::Literals::StringLiterals;

TEST(TariffFiles, PeriodsTagsAndPaths) {
    // periodYears counts back one year at a time from the date's year to 2003. For 2026 that gives
    // 2026 down to 2003, which is 2026 - 2003 + 1 = 24 entries.
    EXPECT_EQ(periodYears(QDate(2026, 3, 1)).first(), u"2026"_s);
    EXPECT_EQ(periodYears(QDate(2026, 3, 1)).last(), u"2003"_s);
    EXPECT_EQ(periodYears(QDate(2026, 3, 1)).size(), 24);

    // Each case pairs a period with its tag and three paths. The tag is the two-digit year,
    // prefixed with Ing for the English version, and chapter paths put the chapter number in two
    // digits after the tag (1 gives 01).
    const struct {
        Period period;
        QString tag, index, chapter1, chapter85;
    } cases[] = {
        {{2008, Version::Turkish},
         u"08"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fasıl01.dll"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fasıl85.dll"_s},
        {{2008, Version::English},
         u"Ing08"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\Ing08Fihrist.dll"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\Ing08Fasıl01.dll"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\Ing08Fasıl85.dll"_s},
        {{2026, Version::Turkish},
         u"26"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\26Fihrist.dll"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\26Fasıl01.dll"_s,
         u"Dosyalar\\Tarife ve İzahname\\Fasıl\\26Fasıl85.dll"_s},
    };
    // The same period drives the tag, the index path and both chapter paths, so one wrong tag
    // shows up in all four checks.
    for (const auto& c : cases) {
        EXPECT_EQ(fileTag(c.period), c.tag);
        EXPECT_EQ(indexPath(c.period), c.index);
        EXPECT_EQ(chapterPath(c.period, 1), c.chapter1);
        EXPECT_EQ(chapterPath(c.period, 85), c.chapter85);
    }
    // Notes paths zero-pad the chapter (3 gives 03) and use separate folders for the Turkish and
    // EU notes; the three general documents have fixed paths that take no period.
    EXPECT_EQ(turkishNotesPath(3), u"Dosyalar\\Tarife ve İzahname\\İzahname\\Fasıl Metinleri\\03.doc"_s);
    EXPECT_EQ(euNotesPath(84), u"Dosyalar\\Tarife ve İzahname\\İzahname\\AB Aciklama\\84.doc"_s);
    EXPECT_EQ(abbreviationsPath(), u"Dosyalar\\Tarife ve İzahname\\Fasıl\\AcKısOlcu.doc"_s);
    EXPECT_EQ(interpretationPath(), u"Dosyalar\\Tarife ve İzahname\\Fasıl\\GenYorKur.doc"_s);
    EXPECT_EQ(classificationPath(), u"Dosyalar\\Tarife ve İzahname\\Siniflandirma Avi.doc"_s);
    // periodYear parses a year string; text without digits and an empty string both give 0.
    EXPECT_EQ(periodYear(u"2008"), 2008);
    EXPECT_EQ(periodYear(u"abcd"), 0);
    EXPECT_EQ(periodYear(u""), 0);
}

// The lookup layout depends on the year alone: 2003 and 2005 use six fields, 2006 and 2026 four.
// The comparison layout also depends on the version, so English 2005 uses four fields where
// Turkish 2005 uses six.
TEST(TariffFiles, LayoutRules) {
    const struct {
        Period period;
        Layout lookup, comparison;
    } cases[] = {
        {{2005, Version::Turkish}, Layout::SixFields, Layout::SixFields},
        {{2005, Version::English}, Layout::SixFields, Layout::FourFields},
        {{2006, Version::Turkish}, Layout::FourFields, Layout::FourFields},
        {{2003, Version::Turkish}, Layout::SixFields, Layout::SixFields},
        {{2026, Version::English}, Layout::FourFields, Layout::FourFields},
    };
    for (const auto& c : cases) {
        // Streaming the year into the expectation names the failing case in the test output.
        EXPECT_EQ(lookupLayout(c.period.year), c.lookup) << c.period.year;
        EXPECT_EQ(comparisonLayout(c.period), c.comparison) << c.period.year;
    }
}

// In these cases a key starting with B, after optional blanks, is a section key with number 0.
// Other keys give their leading digits after blanks, so " 07" and "07" both give 7 and "12a" gives
// 12; "x" and an empty key give 0.
TEST(TariffFiles, IndexKeyForms) {
    const struct {
        QString key;
        bool section;
        int number;
    } cases[] = {
        {u"B1"_s, true, 0}, {u" B XVI"_s, true, 0}, {u"07"_s, false, 7},  {u" 07"_s, false, 7},
        {u"1"_s, false, 1}, {u"01"_s, false, 1},    {u"85"_s, false, 85}, {u"x"_s, false, 0},
        {u""_s, false, 0},  {u"12a"_s, false, 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSectionKey(c.key), c.section) << c.key.toStdString();
        EXPECT_EQ(keyNumber(c.key), c.number) << c.key.toStdString();
    }
}

// Reading before any index exists fails with ErrFileNotFound. indexMissingMessage builds the user
// message from the year alone.
TEST(TariffFiles, IndexReadAndListing) {
    test::TempDataRoot data;
    const Period p{2008, Version::Turkish};
    const Result<std::vector<IndexRecord>> missing = readIndex(data.root(), p);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure->number, ErrFileNotFound);
    EXPECT_EQ(indexMissingMessage(2008), u"2008 Dönemine ait fihrist dosyası bulunamadı"_s);

    // Two section rows (B1, B2) are mixed with chapter rows, one keyed with a leading blank, to
    // check that lookups parse past the blank.
    test::writeIndex(data, p,
                     {{u"B1"_s, u"Canlı hayvanlar; hayvansal ürünler"_s},
                      {u"01"_s, u"Canlı hayvanlar"_s},
                      {u"02"_s, u"Etler"_s},
                      {u"B2"_s, u"Bitkisel ürünler"_s},
                      {u" 07"_s, u"Sebzeler"_s}});
    const Result<std::vector<IndexRecord>> index = readIndex(data.root(), p);
    ASSERT_TRUE(index.ok());
    ASSERT_EQ(index.value.size(), 5u);
    // chapterTitle matches on the parsed key number, so " 07" answers chapter 7; a chapter with no
    // record gives an empty title.
    EXPECT_EQ(chapterTitle(index.value, 7), u"Sebzeler"_s);
    EXPECT_EQ(chapterTitle(index.value, 1), u"Canlı hayvanlar"_s);
    EXPECT_EQ(chapterTitle(index.value, 3), u""_s);

    // indexListing turns each record into an item and here inserts a Separator before the second
    // section, so five records give six items.
    const std::vector<IndexItem> items = indexListing(index.value);
    using K = IndexItem::Kind;
    const std::vector<K> kinds{K::Section, K::Chapter, K::Chapter, K::Separator, K::Section, K::Chapter};
    ASSERT_EQ(items.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i)
        EXPECT_EQ(items[i].kind, kinds[i]) << i;
    // The item keeps the raw key with its blank, while chapter holds the parsed number 7.
    EXPECT_EQ(items[5].key, u" 07"_s);
    EXPECT_EQ(items[5].chapter, 7);
    // Chapter of a row: a section gives the chapter after it; separators and the end give none.
    const int chapters[] = {1, 1, 2, 0, 7, 7};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(chapterOfIndexItem(items, i), chapters[i]) << i;
    // Index 6 is one past the end and gives 0; a section with nothing after it also gives 0.
    EXPECT_EQ(chapterOfIndexItem(items, 6), 0);
    EXPECT_EQ(chapterOfIndexItem(indexListing({{u"B9"_s, u"Son"_s}}), 0), 0);
}

// The raw file is cut inside the quoted title of the third record, so the reader runs past the end
// of the file.
TEST(TariffFiles, BrokenIndexKeepsRecordsBeforeTheFault) {
    test::TempDataRoot data;
    const Period p{2026, Version::Turkish};
    data.writeRaw(indexPath(p),
                  QByteArray("\"01\",\"Canl\xFD hayvanlar\"\r\n\"02\",\"Etler\"\r\n\"03\",\"Bal"));
    const Result<std::vector<IndexRecord>> index = readIndex(data.root(), p);
    ASSERT_FALSE(index.ok());
    // readIndex reports ErrPastEndOfFile, yet value still holds the two complete records read
    // before the break.
    EXPECT_EQ(index.failure->number, ErrPastEndOfFile);
    ASSERT_EQ(index.value.size(), 2u);
    EXPECT_EQ(index.value[0].title, u"Canlı hayvanlar"_s);
}

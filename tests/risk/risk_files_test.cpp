/*
 * Checks the risk-file helpers against fixed tables of inputs and expected answers. It covers how
 * a typed query matches risk, rate and chapter code lines, and how yearly file names follow the
 * period and side. It also covers how descriptions, footnotes, notes, reference kinds, tooltips
 * and row colours are derived from raw text. The archive test writes records into a temporary data
 * root and checks the single lookup and the sorted code index against the same data. Each test
 * builds its own inputs, so none depends on another's order.
 */
#include "risk/risk_files.h"
#include "support/fixture_builder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;
using namespace velora::risk;

namespace {

// Strips the dotted text to digits with gtip::plain and cuts them into boxes with gtip::split, so
// the tables feed the matchers queries in the form a typed code reaches them.
GtipSorgu query(const QString& dotted) {
    return GtipSorgu(gtip::split(gtip::plain(dotted)));
}

// One row of the match table: a typed query, a code line as it stands in a file, and the expected
// answer of each of the three matchers.
struct MatchCase {
    const char* query;
    const char* code;
    bool riskNormal; // RiskSatiriUyar, normal mode
    bool riskTwelve; // RiskSatiriUyar, twelve-digit mode
    bool rate;       // OranSatiriUyar
};

// From the rows: a heading matches every longer code in normal mode, but twelve-digit mode rejects
// 0101.29.90.00.00 under 0101. The heading form 01.01 satisfies both risk modes and never the rate
// matcher. An empty code line matches nothing. Characters after the compared positions, as in
// "0101x", still match.
const MatchCase kMatchCases[] = {
    // A heading alone: every code under it, whatever its length, and the heading form.
    {"0101", "0101", true, true, true},
    {"0101", "0101.21", true, true, true},
    {"0101", "0101.29.90.00.00", true, false, true}, // twelve-digit mode: no G4, no 12-digit code
    {"0101", "01.01", true, true, false},
    {"0101", "0102.21", false, false, false},
    {"0101", "01", false, false, false},
    // A subheading: broader codes apply, siblings and the bare heading do not.
    {"0101.21", "0101.21", true, true, true},
    {"0101.21", "0101.21.00.00.00", true, false, true},
    {"0101.21", "01.01", true, true, false},
    {"0101.21", "0101", false, false, false},
    {"0101.21", "0101.29", false, false, false},
    {"0101.21", "0101.2", false, false, false},
    // A twelve-digit position: the twelve-digit mode keeps only its own last pair.
    {"0101.21.00.00.10", "0101.21.00.00.90", true, false, true},
    {"0101.21.00.00.10", "0101.21.00.00.10", true, true, true},
    {"0101.21.00.00.10", "0101.21", true, true, true},
    {"0101.21.00.00.10", "0101.21.00", true, true, true},
    {"0101.21.00.00.10", "0101.21.00.00", true, true, true},
    {"0101.21.00.00.10", "01.01", true, true, false},
    {"0101.21.00.00.10", "0101.21.00.01.10", false, false, false},
    // Broken code lines never match.
    {"0101", "", false, false, false},
    {"0101", "0101x", true, true, true},       // the pattern stops at the heading: "*" covers the rest
    {"0101.21", "0101.21x", true, true, true}, // the blanks' places are "?": any character
};

} // namespace

// Runs every row through all three matchers. SCOPED_TRACE puts the query and code into any failure
// message, so the failing row can be found in the table.
TEST(RiskMatching, EveryRuleOfTheTable) {
    for (const MatchCase& c : kMatchCases) {
        const GtipSorgu q = query(QString::fromLatin1(c.query));
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(std::string(c.query) + " / " + c.code);
        EXPECT_EQ(RiskSatiriUyar(q, code, false), c.riskNormal);
        EXPECT_EQ(RiskSatiriUyar(q, code, true), c.riskTwelve);
        EXPECT_EQ(OranSatiriUyar(q, code), c.rate);
    }
}

// Chapter "01" matches codes that start with 01 in both dotted forms. A one-digit chapter and a
// code shorter than the chapter both fail.
TEST(RiskMatching, ChapterLines) {
    EXPECT_TRUE(FasilSatiriUyar(u"01", u"0101.21"));
    EXPECT_TRUE(FasilSatiriUyar(u"01", u"01.01"));
    EXPECT_FALSE(FasilSatiriUyar(u"02", u"0101.21"));
    EXPECT_FALSE(FasilSatiriUyar(u"1", u"0101"));
    EXPECT_FALSE(FasilSatiriUyar(u"01", u"0"));
}

// Example: 010121000010 is split into boxes and rebuilt as 0101.21.00.00.10, while 0101.21 keeps
// only its two filled parts, so digits() gives 010121 with no zero padding.
TEST(RiskMatching, QueryTextsDropTrailingEmptyParts) {
    EXPECT_EQ(query(u"0101.21"_s).dotted(), u"0101.21"_s);
    EXPECT_EQ(query(u"010121000010"_s).dotted(), u"0101.21.00.00.10"_s);
    EXPECT_EQ(query(u"0101.21"_s).digits(), u"010121"_s);
}

// Import names change stem between 2014 and 2015 (Risk ithalat to Risk ithalati, VergiRejim to
// VergiRejimi), so the cases sit on both sides of that step. The rate name takes only the year,
// not the mode.
TEST(RiskFiles, NamesFollowThePeriod) {
    struct Case {
        Mode mode;
        const char* year;
        const char* risk;
        const char* rate;
    } cases[] = {{Mode::Import, "2010", "Risk ithalat2010.dll", "VergiRejim2010.dll"},
                 {Mode::Import, "2014", "Risk ithalat2014.dll", "VergiRejim2014.dll"},
                 {Mode::Import, "2015", "Risk ithalati2015.dll", "VergiRejimi2015.dll"},
                 {Mode::Export, "2016", "Risk ihracat2016.dll", "VergiRejimi2016.dll"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RiskDosyasiAdi(c.mode, QString::fromLatin1(c.year)), QString::fromLatin1(c.risk));
        EXPECT_EQ(OranDosyasiAdi(QString::fromLatin1(c.year)), QString::fromLatin1(c.rate));
    }
    EXPECT_EQ(KanuniVergiDosyasiAdi(u"2005"_s), u"KanuniVergi2005.dll"_s);
}

// Descriptions are trimmed. A blank text becomes "Tüm Alt Pozisyonlar" for 0101.21, 01.01 and
// 0101.21.00, but stays empty for the bare heading 0101 and for 0101.21.00.00. rateDescription
// widens a tab to eight spaces: "%0\tAB" gives "%0" plus eight spaces plus "AB". A gazette line
// needs the dotted "R.G." form.
TEST(RiskFiles, DescriptionsOfRiskAndRateLines) {
    EXPECT_EQ(riskDescription(u"   ", u"0101.21"), u"Tüm Alt Pozisyonlar"_s);
    EXPECT_EQ(riskDescription(u"", u"01.01"), u"Tüm Alt Pozisyonlar"_s);
    EXPECT_EQ(riskDescription(u"", u"0101.21.00"), u"Tüm Alt Pozisyonlar"_s);
    EXPECT_EQ(riskDescription(u" ", u"0101.21.00.00"), QString());
    EXPECT_EQ(riskDescription(u"", u"0101"), QString());
    EXPECT_EQ(riskDescription(u"  Damızlık atlar ", u"0101.21"), u"Damızlık atlar"_s);
    EXPECT_EQ(rateDescription(u"%0\tAB"), u"%0        AB"_s);
    EXPECT_TRUE(isGazetteLine(u"25.12.2025 tarihli R.G."));
    EXPECT_FALSE(isGazetteLine(u"RG"));
}

// Spaces inside the parentheses are allowed, as in "( b )", and a found footnote starts with an
// eight-space indent. A mark at the start followed by more text, the mark "(c)" and empty text all
// give an empty string.
TEST(RiskFiles, FootnotesIgnoreSpaces) {
    EXPECT_TRUE(DipnotBul(u"- - Damızlıklar %0 (a)").startsWith(u"        (a): GÜMRÜK MEVZUATININ"));
    EXPECT_TRUE(DipnotBul(u"Uçak parçaları %2,7 ( b )  ").startsWith(u"        (b): SİVİL HAVA"));
    EXPECT_EQ(DipnotBul(u"(a) Diğerleri"), QString());
    EXPECT_EQ(DipnotBul(u"(c)"), QString());
    EXPECT_EQ(DipnotBul(u""), QString());
}

// The footnote for the rate text's mark goes after the note's first line only when the note has a
// further line. Every line of the result ends in CRLF.
TEST(RiskFiles, FootnoteGoesAfterTheFirstLineOfTheNote) {
    const QString a = DipnotBul(u"(a)");
    EXPECT_EQ(notWithFootnote(u"Karar 2025/1\r\nEk liste"_s, u"%5 (a)"_s),
              u"Karar 2025/1\r\n"_s + a + u"\r\nEk liste\r\n"_s);
    // A note of one line shows no footnote.
    EXPECT_EQ(notWithFootnote(u"Karar 2025/1"_s, u"%5 (a)"_s), u"Karar 2025/1\r\n"_s);
    // Doubled line breaks become single ones, in one pass.
    EXPECT_EQ(notWithFootnote(u"A\r\n\r\nB"_s, u"%5"_s), u"A\r\nB\r\n"_s);
}

// A reference ending in " HÖ.doc" puts a header line above the note with the user name upper-cased
// by Turkish rules (ayşe to AYŞE). A note that already starts with the header comes back
// unchanged, so a second call adds nothing. An empty user still gets the header with a blank name.
// Any other reference leaves the note as it is.
TEST(RiskFiles, RestrictedNoticeOnce) {
    const QString ref = u"Dosyalar\\Risk\\Yazı 12 HÖ.doc"_s;
    const QString once = NotuHazirla(u"Not"_s, ref, u"ayşe"_s);
    EXPECT_EQ(once, u"SAYIN AYŞE, BU BİLGİLER HİZMETE ÖZELDİR.\r\nNot"_s);
    EXPECT_EQ(NotuHazirla(once, ref, u"ayşe"_s), once);
    EXPECT_EQ(NotuHazirla(u"Not"_s, ref, QString()), u"SAYIN , BU BİLGİLER HİZMETE ÖZELDİR.\r\nNot"_s);
    EXPECT_EQ(NotuHazirla(u"Not"_s, u"Dosyalar\\a.doc"_s, u"ayşe"_s), u"Not"_s);
}

TEST(RiskFiles, ReferencesByKind) {
    struct Case {
        QString ref;
        RefKind kind;
    } cases[] = {
        {QString(), RefKind::None},
        {u"Dosyalar\\Tarife ve İzahname\\BTB Listesi.doc"_s, RefKind::BtbList},
        {u"Dosyalar\\Genelgeler\\Yazı HÖ.doc"_s, RefKind::Restricted},
        {u"Dosyalar\\Tarife ve İzahname\\Tarife\\25Fasıl.dll"_s, RefKind::Tariff},
        {u"Dosyalar\\Tarife ve İzahname\\Tarife\\2025Fasıl.dll"_s, RefKind::Program},
        {u"Dosyalar\\Listeler\\Ek.XLS"_s, RefKind::Spreadsheet},
        {u"kiymetithalat"_s, RefKind::Archive},
        {u"kiymetihracat"_s, RefKind::Archive},
        {u"Programlar\\Hesap.exe"_s, RefKind::Program},
        {u"Dosyalar\\Genelgeler\\2025-3.DOC"_s, RefKind::Document},
    };
    for (const Case& c : cases)
        EXPECT_EQ(classifyReference(c.ref), c.kind) << c.ref.toStdString();
    // The two-digit prefix 25 of a tariff reference gives the period 2025. twelveDigits only drops
    // the dots and pads nothing.
    EXPECT_EQ(tariffReferencePeriod(u"Dosyalar\\Tarife ve İzahname\\Tarife\\25Fasıl.dll"), u"2025"_s);
    EXPECT_EQ(twelveDigits(u"0101.21.00.00.10"), u"010121000010"_s);
    EXPECT_EQ(twelveDigits(u"0101.21"), u"010121"_s);
}

// The break goes at the first space at or after character 80, and that space becomes CRLF.
// Example: 85 x's then " yy zz" breaks at character 86 and keeps the later spaces. Text of 80
// characters or fewer, or with no space at all, stays one line.
TEST(RiskFiles, TooltipWrapsAtTheFirstSpaceFromCharacter80) {
    const QString a(79, u'a');
    EXPECT_EQ(wrapTooltipText(a + u" b"_s), a + u"\r\nb"_s); // 81 characters, the space is character 80
    EXPECT_EQ(wrapTooltipText(a + u"b"_s), a + u"b"_s);      // 80 characters: one line
    const QString long1 = QString(85, u'x') + u" yy zz"_s;
    EXPECT_EQ(wrapTooltipText(long1), QString(85, u'x') + u"\r\nyy zz"_s);
    EXPECT_EQ(wrapTooltipText(QString(120, u'x')), QString(120, u'x')); // no space: one line
    EXPECT_EQ(wrapTooltipText(QString(80, u'k')), QString(80, u'k'));
}

// Groups 0 to 4 map through RenkVer to colours, and RenkCevir maps those colours to palette
// indexes 13, 0, 9, 11 and 10. Olive, the gazette rows' colour, maps to 12.
TEST(RiskFiles, ColoursOfGroupsAndTheirPaletteIndexes) {
    const int expected[] = {13, 0, 9, 11, 10}; // groups 0..4
    for (int g = 0; g < 5; ++g)
        EXPECT_EQ(RenkCevir(RenkVer(g)), expected[g]) << g;
    EXPECT_EQ(RenkCevir(RowColour::Olive), 12);
}

// The archive lookup matches the typed digits at the start of the declared code: 0101.21 does
// not find a declaration of 8501.01.21.00.00, which belongs to another product.
TEST(RiskArchive, TypedDigitsBeginTheDeclaredCode) {
    velora::test::TempDataRoot data;
    // Builds a 16-field record, the code and fifteen fillers, matching the field count 16 passed
    // to ArsivdeVarMi.
    auto record = [](const QString& code) {
        QStringList r{code};
        for (int i = 1; i < 16; ++i)
            r << u"alan"_s + QString::number(i);
        return r;
    };
    data.writeRecords(u"kiymetithalat.dll"_s, {record(u"8501.01.21.00.00"_s)});
    EXPECT_FALSE(ArsivdeVarMi(data.path(u"kiymetithalat.dll"_s), 16, query(u"0101.21"_s)).value);
    data.writeRecords(u"kiymetithalat.dll"_s, {record(u"8501.01.21.00.00"_s), record(u"0101.21.00.00.00"_s)});
    EXPECT_TRUE(ArsivdeVarMi(data.path(u"kiymetithalat.dll"_s), 16, query(u"0101.21"_s)).value);
    EXPECT_TRUE(ArsivdeVarMi(data.path(u"kiymetithalat.dll"_s), 16, query(u"8501"_s)).value);
    // A missing archive yields no hit and no failure.
    const Result<bool> missing = ArsivdeVarMi(data.path(u"yok.dll"_s), 16, query(u"0101"_s));
    EXPECT_FALSE(missing.value);
    EXPECT_TRUE(missing.ok()); // the archives are optional
    // An archive with fewer fields ends the read without a hit and says where.
    data.writeRaw(u"kiymetithalat2.dll"_s, "\"0101.21.00.00.00\",\"a\",\"b\"\r\n");
    const Result<bool> short15 = ArsivdeVarMi(data.path(u"kiymetithalat2.dll"_s), 15, query(u"0101.21"_s));
    EXPECT_FALSE(short15.value);
    ASSERT_FALSE(short15.ok());
    // The short record ran out of file while fields were still expected, so the failure number is
    // ErrPastEndOfFile.
    EXPECT_EQ(short15.failure->number, ErrPastEndOfFile);
    EXPECT_TRUE(archiveCodeMatches(u"0101.21.00.00.00", u"010121"));
    EXPECT_FALSE(archiveCodeMatches(u"8501.01.21.00.00", u"010121"));
    // The sorted index answers the same question for many codes.
    const Result<std::vector<QString>> index = archiveCodeIndex(data.path(u"kiymetithalat.dll"_s), 16);
    ASSERT_TRUE(index.ok());
    // The index answers a prefix question: 850101210000 begins the digits of 8501.01.21.00.00,
    // while 9, 85010122 and a 13-digit string begin no stored code.
    for (const char* digits : {"010121", "0101", "8501", "850101210000"})
        EXPECT_TRUE(archiveIndexHas(index.value, QString::fromLatin1(digits))) << digits;
    for (const char* digits : {"010122", "85010122", "9", "0101210000001"})
        EXPECT_FALSE(archiveIndexHas(index.value, QString::fromLatin1(digits))) << digits;
}

// A period is offered only if it is all digits and lies from 2002 up to the given year, both ends
// included.
TEST(RiskFiles, OfferedPeriods) {
    EXPECT_TRUE(isOfferedPeriod(u"2002"_s, 2026));
    EXPECT_TRUE(isOfferedPeriod(u"2026"_s, 2026));
    EXPECT_FALSE(isOfferedPeriod(u"2001"_s, 2026));
    EXPECT_FALSE(isOfferedPeriod(u"2027"_s, 2026));
    EXPECT_FALSE(isOfferedPeriod(u"20x6"_s, 2026));
}

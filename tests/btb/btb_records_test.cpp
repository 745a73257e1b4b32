/*
 * Tests the BTB record rules and searches: date parsing and the six-year cut-off, validity labels,
 * and the period, office and reference filters. It also covers code-prefix and word searches over
 * record files written into a TempDataRoot, list ordering with repealed rows, failure reporting on
 * broken files, picture lookup, and the record and list workbooks read back through XlsxReader. A
 * randomized test checks the byte-level searchBytes against plainListing, which decodes each
 * record and applies the same rules to text. A last test compares a large file's listing with the
 * listing of its bytes.
 */
#include "btb/btb_outputs.h"
#include "btb/btb_records.h"
#include "core/codepage.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "platform/workbook.h"
#include "support/fixture_builder.h"
#include "support/xlsx_reader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

using namespace velora;
using namespace velora::btb;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;
using velora::test::XlsxReader;

namespace {

// Dereferences parseDate's optional without a check, so it may only be given dates the tests know
// to be readable.
QDate d(const char* text) {
    return *parseDate(QStringView(QString::fromLatin1(text)));
}

// A record: reference, issue date, GTİP, description, legal basis, status.
QStringList rec(const QString& ref, const QString& date, const QString& gtip, const QString& desc = u"eşya"_s,
                const QString& basis = u"GYK 1"_s, const QString& status = {}) {
    // Fields come back in the order the record file holds them; the defaults give a description
    // and legal basis and leave the status empty.
    return {ref, date, gtip, desc, basis, status};
}

// Maps row indices, such as those from ListOrder, to the listing's reference field so expectations
// read as references.
QStringList references(const Listing& listing, const std::vector<int>& rows) {
    QStringList out;
    for (int i : rows)
        out << listing.field(i, Reference);
    return out;
}

} // namespace

// ---- Dates and validity -----------------------------------------------------------------------

TEST(BtbDates, IssueDatesAreReadOnlyAsRealTwoDigitDates) {
    // Only a two-digit day and month with a four-digit year that form a real calendar day parse;
    // 31.02, 29.02 of a non-leap year, other separators and a leading blank all fail.
    struct Case {
        const char* text;
        bool readable;
    } cases[] = {{"15.03.2008", true},  {"29.02.2016", true},  {"", false},           {"1.2.2008", false},
                 {"31.02.2010", false}, {"29.02.2015", false}, {"01/02/2008", false}, {"aa.bb.cccc", false},
                 {"01.13.2008", false}, {"01.02.08", false},   {" 01.02.2008", false}};
    for (const Case& c : cases)
        EXPECT_EQ(parseDate(QStringView(QString::fromLatin1(c.text))).has_value(), c.readable) << c.text;
}

TEST(BtbDates, CutOffIsSixYearsEarlierWith28FebruaryForAMissing29th) {
    struct Case {
        const char* data;
        const char* cutoff;
    } cases[] = {{"15.03.2014", "15.03.2008"}, {"29.02.2016", "28.02.2010"}, {"29.02.2012", "28.02.2006"},
                 {"28.02.2014", "28.02.2008"}, {"31.12.2020", "31.12.2014"}, {"29.02.2020", "29.02.2014"}};
    for (const Case& c : cases) {
        // Each case goes six years back from the data date; 29.02.2016 would give 29.02.2010,
        // which does not exist, so 28.02.2010 is expected.
        const QDate cut = cutoffDate(d(c.data));
        // 29.02.2014 does not exist either: the rule gives 28 February then.
        const QDate expected = QString::fromLatin1(c.data) == u"29.02.2020"_s ? d("28.02.2014") : d(c.cutoff);
        EXPECT_EQ(cut, expected) << c.data;
    }
}

TEST(BtbDates, AnUnreadableDataDateJudgesAgainstToday) {
    // An unreadable data date falls back to the given day, 13.12.2026, and gives 13.12.2020; a
    // readable data date ignores that day.
    EXPECT_EQ(cutoffFor(u"tarih", QDate(2026, 12, 13)), QDate(2020, 12, 13));
    EXPECT_EQ(cutoffFor(u"15.03.2014", QDate(2026, 12, 13)), QDate(2008, 3, 15));
}

// The rows show the order of the checks: a repealing status wins even over an unreadable date
// (Mülga with 1.2.2008), and an unknown status such as "x" acts like no status.
TEST(BtbValidity, StatusesAndDatesInTheOrderTheyAreTested) {
    // The cut-off is 15.03.2008, so 14.03.2008 is Expired while 15.03.2008 itself is still
    // InForce.
    const QDate cut = cutoffDate(d("15.03.2014"));
    struct Case {
        QString status;
        QString issued;
        Validity validity;
        QString label7;
        bool red;
        bool label9Shown;
    } cases[] = {
        {u"Mülga"_s, u"01.01.2013"_s, Validity::Repealed, u"YÜRÜRLÜKTEN KALDIRILMIŞTIR"_s, true, true},
        {u"GK9/5a"_s, u"01.01.2013"_s, Validity::Void95a, u"MÜLGA (4458 s.k.'un 9/5-a.Md.)"_s, true, true},
        {u""_s, u"14.03.2008"_s, Validity::Expired, u"MÜLGA (4458 s.k.'un 9/4.Md.)"_s, true, true},
        {u""_s, u"15.03.2008"_s, Validity::InForce, u"YÜRÜRLÜKTE / 15.03.2008"_s, false, false},
        {u"x"_s, u"01.01.2013"_s, Validity::InForce, u"YÜRÜRLÜKTE / 01.01.2013"_s, false, false},
        {u"Mülga"_s, u"1.2.2008"_s, Validity::Repealed, u"YÜRÜRLÜKTEN KALDIRILMIŞTIR"_s, true, true},
        {u""_s, u"31.02.2010"_s, Validity::UnreadableDate, u"YÜRÜRLÜĞÜ BELİRSİZ (Veriliş tarihi okunamadı)"_s,
         true, true},
        {u""_s, u""_s, Validity::UnreadableDate, u"YÜRÜRLÜĞÜ BELİRSİZ (Veriliş tarihi okunamadı)"_s, true,
         true},
    };
    for (const Case& c : cases) {
        Record r{u"TR.34.08.0001"_s, c.issued, u"0101.21.00.00.00"_s, {}, {}, c.status};
        const Validity v = validityOf(r, cut);
        EXPECT_EQ(v, c.validity) << c.status.toStdString() << " " << c.issued.toStdString();
        // Every validity other than InForce counts as repealed, UnreadableDate included.
        EXPECT_EQ(countsAsRepealed(v), c.validity != Validity::InForce);
        const ValidityText t = validityText(v, c.issued);
        EXPECT_EQ(t.label7, c.label7);
        EXPECT_EQ(t.red, c.red);
        EXPECT_EQ(t.showLabel9, c.label9Shown);
        // label9 always carries the raw issue text, even when it is hidden or the date could not
        // be read.
        EXPECT_EQ(t.label9, u"Veriliş Tarihi "_s + c.issued);
    }
}

// ---- Filters ----------------------------------------------------------------------------------

TEST(BtbFilters, PatternsFromTheControls) {
    // Year 0 means no period and gives an empty marker; any other year gives its last two digits
    // between dots.
    EXPECT_EQ(periodMarker(0), u""_s);
    EXPECT_EQ(periodMarker(2008), u".08."_s);
    EXPECT_EQ(periodMarker(2026), u".26."_s);
    // Office index 0 matches every reference; indexes 1, 3 and 6 put the codes 06, 34 and 33 into
    // a wildcard pattern.
    EXPECT_EQ(officePattern(0), u"*"_s);
    EXPECT_EQ(officePattern(1), u"*.*06?*.*"_s);
    EXPECT_EQ(officePattern(3), u"*.*34?*.*"_s);
    EXPECT_EQ(officePattern(6), u"*.*33?*.*"_s);
    // A reference filter of "0" or nothing matches all; other digits become a prefix pattern.
    EXPECT_EQ(referencePattern(u"0"), u"*"_s);
    EXPECT_EQ(referencePattern(u""), u"*"_s);
    EXPECT_EQ(referencePattern(u"12"), u"12*"_s);
    ASSERT_EQ(offices().size(), 7u);
    EXPECT_EQ(offices()[3].name, u"İstanbul Gümrük ve Muhafaza Başmüdürlüğü"_s);
    EXPECT_EQ(offices()[5].code, 35);
    // The year list runs from the given year down to 2000.
    EXPECT_EQ(periodYears(2026).first(), u"2026"_s);
    EXPECT_EQ(periodYears(2026).last(), u"2000"_s);
}

TEST(BtbFilters, ReferencesAgainstPeriodOfficeAndReferenceFilters) {
    struct Case {
        const char* reference;
        int year;
        int office;
        const char* refNo;
        bool passes;
    } cases[] = {
        {"TR.34.08.0123", 0, 0, "", true},     {"TR.34.08.0123", 2008, 3, "", true},
        {"TR.34.08.0123", 2009, 3, "", false}, {"TR.35.08.0123", 0, 3, "", false},
        {"TR.35.08.0123", 0, 5, "", true},     {"TR.35.08.0123", 0, 0, "", true},
        {"1234.34.08.17", 0, 3, "12", true},   {"1234.34.08.17", 0, 0, "0", true},
        {"TR.34.08.0123", 0, 0, "12", false},  {"1234.34.08.17", 0, 0, "123", true},
        {"3412.35.08.17", 0, 3, "", false},    {"TR.34", 0, 3, "", false},
        {"TR.06.12.00045", 2012, 1, "", true}, {"TR.16.12.00045", 2012, 1, "", false},
    };
    for (const Case& c : cases) {
        // The refNo rows show the reference pattern is a prefix of the whole reference:
        // 1234.34.08.17 passes "12" and "123", TR.34.08.0123 fails "12". TR.35.08.0123 fails
        // office 3 (code 34) but passes office 5.
        Filters f{periodMarker(c.year), officePattern(c.office),
                  referencePattern(QString::fromLatin1(c.refNo))};
        EXPECT_EQ(passesFilters(QString::fromLatin1(c.reference), f), c.passes)
            << c.reference << " year " << c.year << " office " << c.office << " ref " << c.refNo;
    }
}

// The year of a ruling is the third dot-separated field of its reference, whichever shape the
// reference has; a period lists only its own rulings, and a reference without a year field is
// listed under "Tümü" only.
TEST(BtbFilters, PeriodIsMatchedInTheYearFieldOnly) {
    struct Case {
        const char* reference;
        int year; // the one period it belongs to, 0 for none
    } cases[] = {
        {"TR.06.21.0300", 2021}, {"6098.41.24.8", 2024},
        {"TR.06.06.0001", 2006}, {"TR.00.21.0007", 2021},
        {"TR.16.25.0042", 2025}, {"TR.34.08.0123.5", 2008},
        {"1200.06.16.3", 2016},  {"TR.34", 0},
        {"TR.06.0300", 0},       {"TR.06.2021.0300", 0},
        {"TR.06.21", 0},         {"", 0},
        {"TR..06.1", 2006},      {"0600", 0},
    };
    // Each reference must fall in period 0 and in its own year and in no other listed period.
    // "TR..06.1" counts as 2006 because its second field is empty. Four-digit year fields or a
    // year field without a following dot belong to no period.
    const int periods[] = {0, 2000, 2006, 2008, 2016, 2021, 2024, 2025};
    for (const Case& c : cases) {
        const QString reference = QString::fromLatin1(c.reference);
        for (int period : periods) {
            const bool expected = period == 0 || period == c.year;
            // One expectation is checked through the QStringView overload, the byte string_view
            // overload and passesFilters, so all three paths must agree.
            EXPECT_EQ(inPeriod(QStringView(reference), periodMarker(period)), expected)
                << c.reference << " in " << period;
            EXPECT_EQ(inPeriod(std::string_view(c.reference), periodMarker(period).toStdString()), expected)
                << c.reference << " in " << period << " (bytes)";
            EXPECT_EQ(passesFilters(reference, {periodMarker(period), u"*"_s, u"*"_s}), expected)
                << c.reference << " in " << period << " (filters)";
        }
    }
}

TEST(BtbFilters, CodeKeyIgnoresBoxesAfterOneThatIsNotFull) {
    struct Case {
        gtip::Boxes boxes;
        QString key;
    } cases[] = {
        {gtip::Boxes{u"010"_s, u"21"_s}, u"010"_s},
        {gtip::Boxes{u"0101"_s, u"21"_s, u"00"_s}, u"0101.21.00"_s},
        {gtip::Boxes{u"0101"_s, u"2"_s, u"00"_s}, u"0101.2"_s},
        {gtip::Boxes{u"8471"_s, QString(), u"00"_s}, u"8471"_s},
        {gtip::Boxes{}, u""_s},
        {gtip::Boxes{u"0101"_s, u"21"_s, u"00"_s, u"00"_s, u"00"_s}, u"0101.21.00.00.00"_s},
    };
    // The key joins full boxes with dots and stops after the first short or empty one, keeping a
    // short box's digits: 0101, 2, 00 gives 0101.2, and 8471, empty, 00 gives 8471.
    for (const Case& c : cases)
        EXPECT_EQ(codeKey(c.boxes), c.key);
}

// ---- Listings ---------------------------------------------------------------------------------

class BtbListing : public ::testing::Test {
protected:
    // Writes the records as the record file under this fixture's data root.
    void write(const std::vector<QStringList>& records) { data.writeRecords(recordFile(), records); }
    QString file() const { return data.path(recordFile()); }
    // Both helpers search the file with the cut-off six years before 15.03.2014, that is
    // 15.03.2008.
    Listing code(const QString& key, Filters f = {}) {
        Query q;
        q.kind = Query::Kind::Code;
        q.code = key;
        q.filters = f;
        return search(file(), q, cutoffDate(d("15.03.2014")));
    }
    Listing words(const QStringList& terms, Filters f = {}) {
        Query q;
        q.kind = Query::Kind::Words;
        q.terms = terms;
        q.filters = f;
        return search(file(), q, cutoffDate(d("15.03.2014")));
    }
    TempDataRoot data;
};

TEST_F(BtbListing, CodeKeyMatchesTheBeginningOfTheGtip) {
    // The third record's description contains 0101 but its GTİP does not start with it, so code
    // keys never find it; an empty key lists every record in file order.
    write({rec(u"TR.34.08.0001"_s, u"01.01.2013"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.34.08.0002"_s, u"01.01.2013"_s, u"0102.21.30.00.00"_s),
           rec(u"TR.34.08.0003"_s, u"01.01.2013"_s, u"8471.30.00.00.00"_s, u"0101 yazan tanım"_s),
           rec(u"TR.34.08.0004"_s, u"01.01.2013"_s, u"0101.29.10.00.00"_s)});
    struct Case {
        QString key;
        QStringList refs;
    } cases[] = {
        {u"010"_s, {u"TR.34.08.0001"_s, u"TR.34.08.0002"_s, u"TR.34.08.0004"_s}},
        {u"0101"_s, {u"TR.34.08.0001"_s, u"TR.34.08.0004"_s}},
        {u"0101.21"_s, {u"TR.34.08.0001"_s}},
        {u""_s, {u"TR.34.08.0001"_s, u"TR.34.08.0002"_s, u"TR.34.08.0003"_s, u"TR.34.08.0004"_s}},
        {u"9999"_s, {}},
    };
    for (const Case& c : cases) {
        const Listing l = code(c.key);
        EXPECT_FALSE(l.failure());
        QStringList got;
        for (int i = 0; i < l.size(); ++i)
            got << l.field(i, Reference);
        EXPECT_EQ(got, c.refs) << c.key.toStdString();
    }
}

TEST_F(BtbListing, APeriodListingTakesOnlyThatPeriodsRulings) {
    // Ankara (office 06) rulings of 2021 and 2025, one of 2006, Bursa's (16), a general directorate
    // ruling (office 00) and a reference without a year field.
    write({rec(u"TR.06.21.0300"_s, u"01.01.2021"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.06.25.0012"_s, u"01.01.2025"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.34.06.0001"_s, u"01.01.2006"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.16.21.0044"_s, u"01.01.2021"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.00.24.0002"_s, u"01.01.2024"_s, u"0101.21.00.00.00"_s),
           rec(u"6098.41.24.8"_s, u"01.01.2024"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.06.16"_s, u"01.01.2016"_s, u"0101.21.00.00.00"_s)});
    // TR.06.16 is missing under 2016: the marker needs a dot after the year field, which this
    // reference lacks, so only period 0 lists it.
    struct Case {
        int year;
        QStringList refs;
    } cases[] = {
        {2006, {u"TR.34.06.0001"_s}},
        {2016, {}},
        {2000, {}},
        {2021, {u"TR.06.21.0300"_s, u"TR.16.21.0044"_s}},
        {2024, {u"TR.00.24.0002"_s, u"6098.41.24.8"_s}},
        {0,
         {u"TR.06.21.0300"_s, u"TR.06.25.0012"_s, u"TR.34.06.0001"_s, u"TR.16.21.0044"_s, u"TR.00.24.0002"_s,
          u"6098.41.24.8"_s, u"TR.06.16"_s}},
    };
    for (const Case& c : cases) {
        Query q;
        q.kind = Query::Kind::Period;
        q.filters.periodMarker = periodMarker(c.year);
        // This query uses the cut-off for 15.03.2026; only the period marker decides which rows
        // appear.
        const Listing l = search(file(), q, cutoffDate(d("15.03.2026")));
        QStringList got;
        for (int i = 0; i < l.size(); ++i)
            got << l.field(i, Reference);
        EXPECT_EQ(got, c.refs) << c.year;
        // A reference pattern that every reference matches takes the other path through the filters.
        const Listing filtered = code({}, {periodMarker(c.year), u"*"_s, u"*.*"_s});
        got.clear();
        for (int i = 0; i < filtered.size(); ++i)
            got << filtered.field(i, Reference);
        EXPECT_EQ(got, c.refs) << c.year << " (filters)";
    }
}

TEST_F(BtbListing, WordsAreSearchedInTheFoldedDescriptionAndLegalBasis) {
    write(
        {rec(u"TR.34.08.0001"_s, u"01.01.2013"_s, u"8471.30.00.00.00"_s, u"DİZÜSTÜ Bilgisayar"_s, u"GYK 1"_s),
         rec(u"TR.34.08.0002"_s, u"01.01.2013"_s, u"8517.13.00.00.00"_s, u"akıllı telefon"_s,
             u"IŞIK raporu"_s),
         rec(u"TR.35.09.0003"_s, u"01.01.2013"_s, u"8528.72.00.00.00"_s, u"televizyon"_s,
             u"İzahname notu"_s)});
    struct Case {
        QStringList terms;
        Filters filters;
        QStringList refs;
    } cases[] = {
        {{u"dizüstü bilgisayar"_s}, {}, {u"TR.34.08.0001"_s}},
        {{u"ışık"_s}, {}, {u"TR.34.08.0002"_s}},         // legal basis, "I" folds to "ı"
        {{u"izahname"_s}, {}, {u"TR.35.09.0003"_s}},     // "İ" folds to "i"
        {{u"  akıllı"_s}, {}, {u"TR.34.08.0002"_s}},     // the two leading blanks
        {{u"telefon ışık"_s}, {}, {u"TR.34.08.0002"_s}}, // description, blank, legal basis
        {{u"bilgisayar ışık"_s}, {}, {}},
        {{u"televizyon"_s, u"telefon"_s}, {}, {u"TR.34.08.0002"_s, u"TR.35.09.0003"_s}},
        {{u"televizyon"_s, u"telefon"_s}, {periodMarker(2009), u"*"_s, u"*"_s}, {u"TR.35.09.0003"_s}},
        {{u"televizyon"_s, u"telefon"_s}, {QString(), officePattern(3), u"*"_s}, {u"TR.34.08.0002"_s}},
        {{u"buzdolabı"_s}, {}, {}},
    };
    for (const Case& c : cases) {
        // The terms are folded with turkishFold before searching, and the search compares them
        // with folded record text.
        QStringList folded;
        for (const QString& t : c.terms)
            folded << turkishFold(t);
        const Listing l = words(folded, c.filters);
        QStringList got;
        for (int i = 0; i < l.size(); ++i)
            got << l.field(i, Reference);
        EXPECT_EQ(got, c.refs) << c.terms.join(u'|').toStdString();
    }
    // comparisonText puts two blanks before the description and one between it and the legal
    // basis. That is why "  akıllı" matches a description's start and "telefon ışık" matches
    // across both fields.
    EXPECT_EQ(comparisonText(u"a", u"b"), u"  a b"_s);
}

TEST_F(BtbListing, LooseWordsForgiveMissingTurkishLettersAndExactWordsDoNot) {
    write({rec(u"TR.34.08.0001"_s, u"01.01.2013"_s, u"8471.30.00.00.00"_s, u"DİZÜSTÜ Bilgisayar"_s,
               u"GÜMRÜK Kanunu"_s),
           rec(u"TR.34.08.0002"_s, u"01.01.2013"_s, u"8517.13.00.00.00"_s, u"akıllı telefon"_s,
               u"IŞIK raporu"_s),
           rec(u"TR.35.09.0003"_s, u"01.01.2013"_s, u"0102.21.30.00.00"_s, u"damızlık sığır"_s,
               u"hâlâ geçerli not"_s),
           rec(u"TR.35.09.0004"_s, u"01.01.2013"_s, u"8528.72.00.00.00"_s, u"çocuk oyuncağı"_s, u"GYK 6"_s)});
    struct Case {
        QString typed;
        QStringList exact;
        QStringList loose;
    } cases[] = {
        {u"gumruk"_s, {}, {u"TR.34.08.0001"_s}},
        {u"GÜMRÜK"_s, {u"TR.34.08.0001"_s}, {u"TR.34.08.0001"_s}}, // Turkish letters still find
        {u"DIZUSTU"_s, {}, {u"TR.34.08.0001"_s}},                  // "I" folds to "ı", then to "i"
        {u"isik"_s, {}, {u"TR.34.08.0002"_s}},
        {u"ışık"_s, {u"TR.34.08.0002"_s}, {u"TR.34.08.0002"_s}},
        {u"sigir"_s, {}, {u"TR.35.09.0003"_s}},
        {u"hala gecerli"_s, {}, {u"TR.35.09.0003"_s}}, // "â" and "ç", across a blank
        {u"cocuk oyuncagi"_s, {}, {u"TR.35.09.0004"_s}},
        {u"telefon isik"_s, {}, {u"TR.34.08.0002"_s}}, // description, blank, legal basis
        {u"oyuncak"_s, {}, {}},                        // "ğ" is "g", never "k"
        // A dotless "ı" finds the dotted "i" of "dizüstü" only when loose.
        {u"ı"_s,
         {u"TR.34.08.0002"_s, u"TR.35.09.0003"_s, u"TR.35.09.0004"_s},
         {u"TR.34.08.0001"_s, u"TR.34.08.0002"_s, u"TR.35.09.0003"_s, u"TR.35.09.0004"_s}},
    };
    for (const Case& c : cases) {
        // Each typed word runs once with Turkish folding and once with Loose folding; the expected
        // rows differ where the record or the word has Turkish letters the other lacks.
        for (const Folding folding : {Folding::Turkish, Folding::Loose}) {
            Query q;
            q.kind = Query::Kind::Words;
            // The typed text is Turkish-folded first in both modes. In Loose mode the search then
            // loose-folds both the term and the record text, as plainListing below does.
            q.terms = QStringList{turkishFold(c.typed)};
            q.folding = folding;
            const Listing l = search(file(), q, cutoffDate(d("15.03.2014")));
            EXPECT_FALSE(l.failure());
            QStringList got;
            for (int i = 0; i < l.size(); ++i)
                got << l.field(i, Reference);
            EXPECT_EQ(got, folding == Folding::Loose ? c.loose : c.exact)
                << c.typed.toStdString() << (folding == Folding::Loose ? " (loose)" : " (exact)");
        }
    }
}

TEST_F(BtbListing, TheWordByWordQuestionNeedsMoreThanOneTerm) {
    // Splits on blanks and returns the words only when there are at least two; one word, even
    // padded with blanks, gives an empty list.
    EXPECT_EQ(wordByWordTerms(u"kablo yok"_s), (QStringList{u"kablo"_s, u"yok"_s}));
    EXPECT_TRUE(wordByWordTerms(u"kablo"_s).isEmpty());
    EXPECT_TRUE(wordByWordTerms(u"  kablo  "_s).isEmpty());
}

TEST_F(BtbListing, ToggleOrderKeepsRepealedRowsAfterTheOthersOnceShownAgain) {
    // r2 is repealed by its status, r4 by its age (data date 15.03.2014).
    write({rec(u"TR.34.08.0001"_s, u"01.01.2013"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.34.08.0002"_s, u"01.01.2013"_s, u"0101.21.00.00.00"_s, u"x"_s, u"y"_s, u"GK9/5a"_s),
           rec(u"TR.34.08.0003"_s, u"01.01.2013"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.34.08.0004"_s, u"14.03.2008"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.34.08.0005"_s, u"15.03.2008"_s, u"0101.21.00.00.00"_s)});
    const Listing l = code({});
    ListOrder order;
    // With true, repealed rows are included, and here the rows come out in the reverse of the
    // file's order, 0005 down to 0001.
    order.fill(l, true);
    EXPECT_EQ(references(l, order.rows()),
              (QStringList{u"TR.34.08.0005"_s, u"TR.34.08.0004"_s, u"TR.34.08.0003"_s, u"TR.34.08.0002"_s,
                           u"TR.34.08.0001"_s}));
    EXPECT_EQ(references(l, order.repealedRows()), (QStringList{u"TR.34.08.0004"_s, u"TR.34.08.0002"_s}));
    // rowIsRepealed takes a position in rows(): position 1 is 0004, repealed by age, and position
    // 0 is 0005, issued on the cut-off day.
    EXPECT_TRUE(order.rowIsRepealed(1));
    EXPECT_FALSE(order.rowIsRepealed(0));
    order.hideRepealed();
    EXPECT_EQ(references(l, order.rows()),
              (QStringList{u"TR.34.08.0005"_s, u"TR.34.08.0003"_s, u"TR.34.08.0001"_s}));
    // Shown again, the repealed rows are appended after the others in repealedRows order instead
    // of returning to their old positions.
    order.showRepealed();
    EXPECT_EQ(references(l, order.rows()),
              (QStringList{u"TR.34.08.0005"_s, u"TR.34.08.0003"_s, u"TR.34.08.0001"_s, u"TR.34.08.0004"_s,
                           u"TR.34.08.0002"_s}));
    EXPECT_TRUE(order.rowIsRepealed(3));
    order.showRepealed(); // already shown: nothing doubles
    EXPECT_EQ(order.rows().size(), 5u);
    // Refilling with false leaves the repealed rows out of rows(), yet repealedRows still holds
    // both.
    order.fill(l, false);
    EXPECT_EQ(references(l, order.rows()),
              (QStringList{u"TR.34.08.0005"_s, u"TR.34.08.0003"_s, u"TR.34.08.0001"_s}));
    EXPECT_EQ(order.repealedRows().size(), 2u);
}

TEST_F(BtbListing, BrokenFilesKeepTheRecordsReadBeforeTheFault) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int number;
        int kept;
    } cases[] = {
        {"ends inside a quote",
         "\"TR.34.08.0001\",\"01.01.2013\",\"0101.21.00.00.00\",\"a\",\"b\",\"\"\r\n"
         "\"TR.34.08.0002\",\"01.01.2013\",\"0101.21.00.00.00\",\"a yarım",
         62, 1},
        {"last record of four fields",
         "\"TR.34.08.0001\",\"01.01.2013\",\"0101.21.00.00.00\",\"a\",\"b\",\"\"\r\n"
         "\"TR.34.08.0002\",\"01.01.2013\",\"0101.21.00.00.00\",\"a\"\r\n",
         62, 1},
    };
    for (const Case& c : cases) {
        // Each byte string holds one complete record and then a broken one. The search must report
        // a failure with the expected number and keep only the first record.
        data.writeRaw(recordFile(), c.bytes);
        const Listing l = code({});
        ASSERT_TRUE(l.failure()) << c.name;
        EXPECT_EQ(l.failure()->number, c.number) << c.name;
        EXPECT_EQ(l.size(), c.kept) << c.name;
        EXPECT_EQ(l.field(0, Reference), u"TR.34.08.0001"_s);
    }
    // With the file removed, the search fails with a different number and lists nothing.
    QFile::remove(file());
    const Listing missing = code({});
    ASSERT_TRUE(missing.failure());
    EXPECT_EQ(missing.failure()->number, 53);
    EXPECT_TRUE(missing.isEmpty());
}

TEST_F(BtbListing, AnUnreadableIssueDateNeverCountsAsInForce) {
    write({rec(u"TR.34.08.0001"_s, u"1.2.2008"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.34.08.0002"_s, u"31.02.2010"_s, u"0101.21.00.00.00"_s),
           rec(u"TR.34.08.0003"_s, u""_s, u"0101.21.00.00.00"_s)});
    const Listing l = code({});
    ASSERT_EQ(l.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // A single-digit day and month, an impossible date and an empty date all give
        // UnreadableDate, which the listing counts as repealed.
        EXPECT_EQ(l.validity(i), Validity::UnreadableDate);
        EXPECT_TRUE(l.repealed(i));
    }
}

// ---- Pictures ---------------------------------------------------------------------------------

TEST(BtbPictures, JpgThenGifThenThePlaceholder) {
    TempDataRoot data;
    // Picture files are named by the reference without its "TR." prefix; a .jpg wins over a .gif
    // of the same reference.
    data.writeRaw(folder() + u"34.08.0001.jpg"_s, "j");
    data.writeRaw(folder() + u"34.08.0001.gif"_s, "g");
    data.writeRaw(folder() + u"34.08.0002.gif"_s, "g");
    data.writeRaw(folder() + u"34.08.0004.JPG"_s, "j");
    data.writeRaw(noPictureFile(), "n");
    struct Case {
        QString reference;
        QString picture;
    } cases[] = {
        {u"TR.34.08.0001"_s, folder() + u"34.08.0001.jpg"_s},
        {u"TR.34.08.0002"_s, folder() + u"34.08.0002.gif"_s},
        {u"TR.34.08.0003"_s, noPictureFile()},
        {u"TR.34.08.0004"_s, folder() + u"34.08.0004.jpg"_s}, // letter case of the file ignored
        {u"TR"_s, noPictureFile()},
        {u"TR.\\..\\..\\x"_s, noPictureFile()},
        {u"TR./etc/passwd"_s, noPictureFile()},
        {u"TR..."_s, noPictureFile()},
    };
    // References with no remainder after "TR.", only dots, or slashes or backslashes in the rest
    // get the placeholder file instead of a picture path.
    for (const Case& c : cases)
        EXPECT_EQ(picturePath(data.root(), c.reference), c.picture) << c.reference.toStdString();
}

// ---- Spreadsheets -----------------------------------------------------------------------------

TEST(BtbSheets, RecordSheetReadsBackWithItsCellsSizesAndPicture) {
    // The workbook is written into a temporary directory and read back; the PNG file gives the
    // sheet a picture to embed.
    QTemporaryDir dir;
    // A 1×1 PNG: the picture the sheet carries.
    const QByteArray png = QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");
    QFile f(dir.filePath(u"p.png"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(png);
    f.close();
    ShownRecord r{u"TR.34.08.0004"_s,    u"MÜLGA (4458 s.k.'un 9/4.Md.)"_s,
                  u"8471.30.00.00.00"_s, u"    dizüstü"_s,
                  u"    GYK 1"_s,        f.fileName()};
    const QString out = dir.filePath(u"r.xlsx"_s);
    ASSERT_TRUE(
        writeXlsx(buildRecordWorkbook(r, {u"www.velora.example"_s, u"0 212 000"_s, u"0 212 001"_s}), out)
            .ok());
    XlsxReader x(out);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    // The description and the legal basis come back with a newline appended, and the picture is
    // anchored at A12, under the "Resim:" label in A11.
    const std::pair<const char*, QString> cells[] = {
        {"A1", u"BTB No:"_s},
        {"B1", u"TR.34.08.0004"_s},
        {"A3", u"Yürürlük Bşl. Tar.:"_s},
        {"B3", u"MÜLGA (4458 s.k.'un 9/4.Md.)"_s},
        {"A5", u"GTİP No:"_s},
        {"B5", u"8471.30.00.00.00"_s},
        {"A7", u"Eşyanın Tanımı:"_s},
        {"B7", u"    dizüstü\n"_s},
        {"A9", u"Mevzuat Dayanak:"_s},
        {"B9", u"    GYK 1\n"_s},
        {"A11", u"Resim:"_s},
        {"A36", u"Velora Not:"_s},
        {"B36", sheetNotice()},
    };
    for (const auto& [cell, text] : cells)
        EXPECT_EQ(x.cellText(QString::fromLatin1(cell)), text) << cell;
    EXPECT_TRUE(x.style(u"A1"_s).bold);
    EXPECT_TRUE(x.style(u"A36"_s).bold);
    EXPECT_FALSE(x.style(u"B1"_s).bold);
    EXPECT_EQ(x.style(u"B7"_s).vertical, u"top"_s);
    EXPECT_EQ(x.style(u"A36"_s).vertical, u"top"_s);
    EXPECT_EQ(x.rowHeight(7), 90);
    EXPECT_EQ(x.rowHeight(9), 80);
    EXPECT_EQ(x.rowHeight(36), 60);
    EXPECT_NEAR(*x.columnWidth(u"A"_s), 17, 0.01);
    EXPECT_NEAR(*x.columnWidth(u"B"_s), 65, 0.01);
    EXPECT_EQ(x.pictureCells(), QStringList{u"A12"_s});
    EXPECT_EQ(x.header().left, u"Velora - Gümrük ve Dış Ticaret Mevzuatı"_s);
    EXPECT_EQ(x.footer().center, u"www.velora.example - Tel: 0 212 000"_s);
}

TEST(BtbSheets, ListSheetReadsBackWithHeaderColoursAndNoBreakSpaces) {
    QTemporaryDir dir;
    std::vector<ListRow> rows{{u"TR.34.08.0001"_s, u"01.01.2013"_s, u"8471.30.00.00.00"_s, u"dizüstü"_s},
                              {u"1234.34.08.17"_s, u"02.01.2013"_s, u"8517.13.00.00.00"_s, u"telefon"_s},
                              {u"TR.35.09.0003"_s, u"03.01.2013"_s, u"8528.72.00.00.00"_s, u"televizyon"_s}};
    std::vector<int> told;
    const QString out = dir.filePath(u"l.xlsx"_s);
    // The progress callback is called once per row with 1-based numbers, so three rows give 1, 2,
    // 3.
    ASSERT_TRUE(writeXlsx(buildListWorkbook(rows, {u"www.velora.example"_s, {}, {}},
                                            [&](int n) { told.push_back(n); }),
                          out)
                    .ok());
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
    XlsxReader x(out);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.title(), u"Velora - Bağlayıcı Tarife Bilgileri"_s);
    const QString headers[] = {u"Referans No"_s, u"Yürürlük Bşl. Tar."_s, u"GTİP No"_s,
                               u"Eşyanın Tanımı / Tasviri ve Açıklamalar"_s};
    const double widths[] = {12, 17, 15, 70};
    for (int c = 0; c < 4; ++c) {
        // columnName(1) is "A", so the headers fill A1 to D1.
        const QString cell = columnName(c + 1) + u'1';
        EXPECT_EQ(x.cellText(cell), headers[c]);
        const test::XlsxStyle s = x.style(cell);
        EXPECT_TRUE(s.bold);
        EXPECT_EQ(s.fillColor, 0x808080);
        EXPECT_EQ(s.fontColor, 0xFFFFFF);
        EXPECT_EQ(s.vertical, u"center"_s);
        EXPECT_TRUE(s.borderTop && s.borderBottom);
        EXPECT_NEAR(*x.columnWidth(c + 1), widths[c], 0.01);
    }
    EXPECT_TRUE(x.style(u"A1"_s).borderLeft);
    EXPECT_TRUE(x.style(u"D1"_s).borderRight);
    EXPECT_EQ(x.rowHeight(1), 20);
    for (int i = 0; i < 3; ++i) {
        const QString row = QString::number(i + 2);
        // Each reference is written as text with a trailing no-break space, and the cell must not
        // be a number cell.
        EXPECT_EQ(x.cellText(u"A"_s + row), rows[static_cast<size_t>(i)].reference + QChar(0x00A0));
        EXPECT_FALSE(x.isNumber(u"A"_s + row));
        EXPECT_EQ(x.cellText(u"B"_s + row), rows[static_cast<size_t>(i)].issueDate);
        EXPECT_EQ(x.cellText(u"D"_s + row), rows[static_cast<size_t>(i)].description);
        // Rows at even i (sheet rows 2 and 4) have a font colour in column A; odd ones have none
        // (-1).
        EXPECT_EQ(x.style(u"A"_s + row).fontColor, i % 2 == 0 ? 0x800000 : -1) << i;
        EXPECT_EQ(x.style(u"C"_s + row).vertical, u"top"_s);
        EXPECT_TRUE(x.style(u"D"_s + row).wrap);
        EXPECT_FALSE(x.style(u"C"_s + row).wrap);
    }
    EXPECT_EQ(x.header().left, u"Velora - "_s);
    EXPECT_EQ(x.footer().center, u"www.velora.example"_s);
}

// ---- Byte scans against a plain reading ------------------------------------------------------

namespace {

// The defaulted == compares reference and validity, the two things the byte scan is checked on row
// by row.
struct PlainRow {
    QString reference;
    Validity validity;
    bool operator==(const PlainRow&) const = default;
};

// Every record read and decoded, the rules applied to the decoded text: what the byte scans must
// give row for row.
std::vector<PlainRow> plainListing(const QByteArray& bytes, const Query& q, const QDate& cutoff,
                                   std::optional<Failure>& failure) {
    RecordReader reader(bytes, u"Btbler.dll"_s);
    std::vector<FieldView> fields;
    std::vector<PlainRow> out;
    // Loose queries fold both the record text and each term with looseFold; other queries use
    // turkishFold.
    const auto fold = q.folding == Folding::Loose ? looseFold : turkishFold;
    while (!reader.atEnd()) {
        // When readFields fails on a broken record, its failure is kept and reading stops, so rows
        // already gathered remain as the expected listing.
        if (!reader.readFields(kFieldCount, fields)) {
            failure = reader.failure();
            break;
        }
        Record r;
        QString* texts[] = {&r.reference, &r.issueDate, &r.gtip, &r.description, &r.legalBasis, &r.status};
        for (int f = 0; f < kFieldCount; ++f)
            *texts[f] = cp1254::decode(fields[static_cast<size_t>(f)].bytes);
        bool pass = false;
        switch (q.kind) {
        case Query::Kind::Period:
            pass = inPeriod(r.reference, q.filters.periodMarker);
            break;
        case Query::Kind::Code:
            pass = r.gtip.startsWith(q.code) && passesFilters(r.reference, q.filters);
            break;
        case Query::Kind::Words: {
            const QString text = fold(comparisonText(r.description, r.legalBasis));
            // Any single term is enough to match; the filters then apply to every word hit.
            for (const QString& t : q.terms)
                pass = pass || text.contains(fold(t));
            pass = pass && passesFilters(r.reference, q.filters);
            break;
        }
        }
        if (pass)
            out.push_back({r.reference, validityOf(statusOf(r.status),
                                                   parseDate(QStringView(r.issueDate).trimmed()), cutoff)});
    }
    return out;
}

// Records in the spellings files hold: quoted and bare fields, blanks before a quote, text after a
// closing quote, CR LF, LF and CR line ends, line breaks and commas inside descriptions, codes with
// and without dots, words in every letter case with and without Turkish letters.
QByteArray randomRecords(std::mt19937& random, int count, bool mayBreak = true) {
    const auto pick = [&](std::initializer_list<const char*> list) {
        // Each draw takes random() modulo the list size, so the picks follow the seeded generator
        // and repeat from run to run.
        return QString::fromUtf8(list.begin()[random() % list.size()]);
    };
    const auto words = [&](int n) {
        QString out;
        for (int i = 0; i < n; ++i) {
            out += pick({"bilgisayar", "BİLGİSAYAR", "Bilgisayar", "bılgısayar", "DİZÜSTÜ", "dizustu",
                         "ışık",       "IŞIK",       "Işık",       "isik",       "gümrük",  "GUMRUK",
                         "8471.30",    "847130",     "hâlâ",       "çocuk",      "ÇOCUK",   "oyuncağı",
                         "telefon",    "Mülga",      "vana",       "polietilen", "sığır",   "SIGIR"});
            // The separators include LF and CR LF, so descriptions often carry line breaks, and
            // commas, which force quoting.
            out += pick({" ", " ", " ", ", ", "\r\n", "\t", "  ", "-", "\n"});
        }
        return out;
    };
    QByteArray out;
    for (int n = 0; n < count; ++n) {
        const QString fields[] = {
            pick({"TR.34.08.", "TR.06.21.", "TR.00.24.", "6098.41.", "TR.16.", "tr.35.10."}) +
                QString::number(random() % 2000),
            pick({"01.01.2013", "15.03.2008", "14.03.2008", "1.2.2008", "31.02.2010", "", "05.05.2024"}),
            pick({"8471.30.00.00.00", "8471300000", "8471.41.00.00.00", "84.71", "0101.21.00.00.00", "",
                  "8517.13.00.00.00", " 8471.30"}),
            words(static_cast<int>(random() % 12)),
            words(static_cast<int>(random() % 4)),
            pick({"", "", "", "Mülga", " Mülga ", "MÜLGA", "GK9/5a", "x"})};
        for (int f = 0; f < kFieldCount; ++f) {
            const QByteArray bytes = cp1254::encode(fields[f]);
            // A field is written bare only without a comma, line end, leading '#' or leading
            // blank, and then only one time in four; all others are quoted.
            const bool bare = !bytes.contains(',') && !bytes.contains('\r') && !bytes.contains('\n') &&
                              !bytes.startsWith('#') && !bytes.startsWith(' ') && random() % 4 == 0;
            // One field in ten gets two blanks before it, bare or quoted.
            if (random() % 10 == 0)
                out += "  ";
            if (bare) {
                out += bytes;
            } else {
                out += '"' + bytes + '"';
                if (random() % 20 == 0)
                    out += "tail"; // skipped up to the field's end
            }
            if (f + 1 < kFieldCount)
                out += ',';
        }
        // Three picks in five end the record with CR LF; the rest use LF or a lone CR.
        out += pick({"\r\n", "\r\n", "\r\n", "\n", "\r"}).toLatin1();
    }
    // random() % 4 is 0 or 1 about half the time, so about half the files end broken; without
    // mayBreak the value 3 adds nothing.
    switch (mayBreak ? random() % 4 : 3) {
    case 0: // a quote the file never closes
        out += "\"TR.34.08.9999\",\"01.01.2013\",\"8471.30.00.00.00\",\"bilgisayar yarım";
        break;
    case 1: // a record cut short
        out += "\"TR.34.08.9998\",\"01.01.2013\",\"8471.30.00.00.00\"\r\n";
        break;
    default:
        break;
    }
    return out;
}

} // namespace

TEST(BtbByteScan, AgreesWithAPlainReadingOfEveryRecord) {
    // A fixed seed builds the same 40 files and queries on every run, so a message's round number
    // can be reproduced.
    std::mt19937 random(2026);
    // The cut-off is 15.03.2008, as in the fixture searches.
    const QDate cutoff = cutoffDate(QDate(2014, 3, 15));
    const QString terms[] = {u"bilgisayar"_s, u"BİLGİSAYAR"_s, u"dizüstü"_s, u"isik"_s,       u"ışık"_s,
                             u"gumruk"_s,     u"8471.30"_s,    u"hala"_s,    u"r b"_s,        u"oyuncagi"_s,
                             u" "_s,          u"  bilgi"_s,    u"ş"_s,       u"sigir vana"_s, u"€"_s};
    const QString codes[] = {u"8471"_s, u"8471.30"_s, u"84"_s, u"847130"_s, u""_s, u"0101.21.00.00.00"_s};
    const Filters filters[] = {{},
                               {periodMarker(2008), u"*"_s, u"*"_s},
                               {QString(), officePattern(3), u"*"_s},
                               {QString(), u"*"_s, referencePattern(u"6098")}};
    int rows = 0, failures = 0;
    for (int round = 0; round < 40; ++round) {
        // Each round's file holds 1 to 300 records, plus a broken tail about half the time.
        const QByteArray bytes = randomRecords(random, 1 + static_cast<int>(random() % 300));
        std::vector<Query> queries;
        for (const Filters& f : filters) {
            for (const QString& t : terms)
                for (const Folding folding : {Folding::Turkish, Folding::Loose})
                    queries.push_back({Query::Kind::Words, f, {}, {turkishFold(t)}, folding});
            queries.push_back(
                {Query::Kind::Words, f, {}, {u"telefon"_s, u"vana"_s, u"çocuk"_s}, Folding::Loose});
            for (const QString& c : codes)
                queries.push_back({Query::Kind::Code, f, c, {}, Folding::Turkish});
            queries.push_back({Query::Kind::Period, f, {}, {}, Folding::Turkish});
        }
        for (const Query& q : queries) {
            std::optional<Failure> expectedFailure;
            const std::vector<PlainRow> expected = plainListing(bytes, q, cutoff, expectedFailure);
            // The byte scan gets the same bytes and name as plainListing's RecordReader, so
            // failure numbers and lines can be compared directly.
            const Listing l = searchBytes(bytes, u"Btbler.dll"_s, q, cutoff);
            std::vector<PlainRow> got;
            for (int i = 0; i < l.size(); ++i)
                got.push_back({l.field(i, Reference), l.validity(i)});
            const std::string what = "round " + std::to_string(round) + ", " + q.code.toStdString() + "|" +
                                     q.terms.join(u'|').toStdString() +
                                     (q.folding == Folding::Loose ? " (loose)" : "");
            // Sizes are asserted first so a mismatch stops the round before row comparison. The
            // failure's line is checked as well as its number.
            ASSERT_EQ(got.size(), expected.size()) << what;
            EXPECT_TRUE(got == expected) << what;
            ASSERT_EQ(l.failure().has_value(), expectedFailure.has_value()) << what;
            if (expectedFailure) {
                EXPECT_EQ(l.failure()->number, expectedFailure->number) << what;
                EXPECT_EQ(l.failure()->line, expectedFailure->line) << what;
                ++failures;
            }
            rows += static_cast<int>(got.size());
        }
    }
    // The table reached both kinds of answer.
    EXPECT_GT(rows, 1000);
    EXPECT_GT(failures, 100);
}

// A file of several megabytes is read into one buffer by other means than a small one: the
// listing from the file equals the listing from its bytes, the last record included.
TEST_F(BtbListing, ALargeFileListsAsItsBytesDo) {
    std::mt19937 random(6);
    QByteArray bytes;
    // Whole batches of 200 well-formed records are added until the buffer passes 9 MiB, so the
    // file has no broken record before the last one.
    while (bytes.size() < 9 * 1024 * 1024)
        bytes += randomRecords(random, 200, false);
    // A known last record containing the search word, so the final row's reference can be compared
    // between the two listings.
    bytes += "\"TR.34.08.7777\",\"01.01.2013\",\"8471.30.00.00.00\",\"son kayıt bilgisayar\",\"\",\"\"\r\n";
    data.writeRaw(recordFile(), bytes);
    Query q;
    q.kind = Query::Kind::Words;
    q.terms = QStringList{u"bilgisayar"_s};
    const QDate cutoff = cutoffDate(d("15.03.2014"));
    const Listing fromFile = search(file(), q, cutoff);
    const Listing fromBytes = searchBytes(bytes, file(), q, cutoff);
    ASSERT_EQ(fromFile.size(), fromBytes.size());
    ASSERT_GT(fromFile.size(), 1000);
    EXPECT_FALSE(fromFile.failure());
    EXPECT_FALSE(fromBytes.failure());
    // Every 97th row's description is compared, sampling the listing rather than walking all of
    // it.
    for (int i = 0; i < fromFile.size(); i += 97)
        EXPECT_EQ(fromFile.record(i).description, fromBytes.record(i).description);
    EXPECT_EQ(fromFile.record(fromFile.size() - 1).reference,
              fromBytes.record(fromBytes.size() - 1).reference);
}

// The Meursing table: reading, ranges, the code search and the exact amounts.
#include "tools/tools_fixtures.h"

#include "tools/meursing.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Turkish locale for every amount below: groups of thousands take a point and decimals a comma, so
// 12125 shows as "12.125,00".
const QLocale kTurkish(QLocale::Turkish, QLocale::Turkey);

// Builds a MeursingInput the way the form's boxes hold it: each value is split at its first comma
// into whole and decimal parts, so "1,49" becomes "1" and "49", and "45" keeps empty decimals.
MeursingInput composition(const QString& fat, const QString& protein, const QString& starch,
                          const QString& sugar) {
    auto split = [](const QString& v, QString& whole, QString& decimals) {
        // indexOf gives -1 when there is no comma, and then the whole text is taken as the whole
        // part.
        const qsizetype comma = v.indexOf(u',');
        whole = comma < 0 ? v : v.left(comma);
        decimals = comma < 0 ? QString() : v.mid(comma + 1);
    };
    MeursingInput in;
    split(fat, in.fat, in.fatDecimals);
    split(protein, in.protein, in.proteinDecimals);
    split(starch, in.starch, in.starchDecimals);
    split(sugar, in.sugar, in.sugarDecimals);
    return in;
}

// Each test gets a fresh temporary data root holding the fixture table from tools_fixtures.h,
// already loaded.
class MeursingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        writeMeursingFixture(data);
        const Result<MeursingTable> loaded = loadMeursingTable(data.path(kMeursingFile));
        // The failure is dereferenced only when the assertion fails, because gtest evaluates the
        // streamed message only then; a fatal failure here also stops the test body from running.
        ASSERT_TRUE(loaded.ok()) << loaded.failure->description.toStdString();
        table = loaded.value;
    }
    TempDataRoot data;
    MeursingTable table;
};

} // namespace

// Nine rows are the four heading rows plus the five data rows. The fat field loses its tab and
// turns its comma into a point. A bare tab takes the fat range of the row above. Amount texts get
// the same treatment: "12,5" becomes "12.5" and "\t4,75" becomes "4.75".
TEST_F(MeursingFixture, ReadsBothPartsAndCarriesTheFatRange) {
    ASSERT_EQ(table.rows.size(), 9u);
    for (const QStringList& row : table.rows)
        EXPECT_EQ(row.size(), kMeursingFields);
    // The heading rows come before any fat range, so their fat field is empty even though the file
    // writes "Süt Yağı" there.
    EXPECT_EQ(table.rows[0][0], QString()); // headings before the first fat range
    EXPECT_EQ(table.rows[4][0], u">=0<1.5"_s);
    EXPECT_EQ(table.rows[5][0], u">=0<1.5"_s); // carried over, tab removed
    EXPECT_EQ(table.rows[4][1], u">=0<2,5"_s); // other fields kept as written
    // The starch heading's second column keeps its "----" exactly as written.
    EXPECT_EQ(table.rows[1][3], u"----"_s);
    // 14 amounts: five data rows times three coded columns is 15, less 7092, which the fixture
    // leaves out of part 2.
    EXPECT_EQ(table.amounts.size(), 14u);
    EXPECT_EQ(table.amounts.front().code, u"7051"_s);
    EXPECT_EQ(table.amounts.front().t1, u"12.5"_s);
    EXPECT_EQ(table.amounts.front().t2, u"4.75"_s);
}

// A range with no upper bound, or an upper bound not above the lower one, reaches 100. Letters
// after a number are dropped, as in ">=2.5x<6y". A bound that is all letters gives 0. An empty
// text or a bare ">=" covers 0 to 100.
TEST(MeursingRanges, TableOfRanges) {
    struct Case {
        QString text;
        double lower, upper;
    };
    const Case cases[] = {
        {u">=1.5<3"_s, 1.5, 3},  {u">=1,5<3"_s, 1.5, 3}, {u">=70"_s, 70, 100},
        {u">=30<10"_s, 30, 100}, {u">=ab<cd"_s, 0, 0},   {u">=2.5x<6y"_s, 2.5, 6},
        {QString(), 0, 100},     {u">="_s, 0, 100},      {u">=0<2,49"_s, 0, 2.49},
    };
    for (const Case& c : cases) {
        const MeursingRange r = parseMeursingRange(c.text);
        EXPECT_DOUBLE_EQ(r.lower, c.lower) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(r.upper, c.upper) << c.text.toStdString();
    }
    // contains is half-open: [1.5, 3) holds 1.5 but neither 3 nor 1.49.
    EXPECT_TRUE(parseMeursingRange(u">=1.5<3"_s).contains(1.5));
    EXPECT_FALSE(parseMeursingRange(u">=1.5<3"_s).contains(3));
    EXPECT_FALSE(parseMeursingRange(u">=1.5<3"_s).contains(1.49));
}

// Each case is checked three ways: the search on the parsed composition, computeMeursing end to
// end, and a problem text that exists exactly when no code is found. For example, fat "1,50" is
// 1.5 and opens row 7 (fat [1.5, 3)). With starch 1 and sugar 1 it lands in column 1, giving 7071.
// Fat 60 with sugar 10 falls in row 9, column 2, which is 7092.
TEST_F(MeursingFixture, TableOfCompositions) {
    struct Case {
        const char* name;
        MeursingInput in;
        QString code;
    };
    const Case cases[] = {
        {"first row, first column", composition(u"1"_s, u"1"_s, u"1"_s, u"1"_s), u"7051"_s},
        {"1,49 stays below the 1.5 band", composition(u"1,49"_s, u"1"_s, u"1"_s, u"1"_s), u"7051"_s},
        {"1,50 opens the 1.5 band", composition(u"1,50"_s, u"1"_s, u"1"_s, u"1"_s), u"7071"_s},
        {"decimal comma in a protein bound", composition(u"1"_s, u"2,4"_s, u"1"_s, u"1"_s), u"7051"_s},
        {"carried fat range, second protein band", composition(u"1"_s, u"2,5"_s, u"1"_s, u"1"_s), u"7061"_s},
        {"fat 45 ignores the protein", composition(u"45"_s, u"99"_s, u"1"_s, u"1"_s), u"7081"_s},
        {"---- keeps the starch range: inside", composition(u"1"_s, u"1"_s, u"3"_s, u"10"_s), u"7052"_s},
        {"---- keeps the starch range: outside", composition(u"1"_s, u"1"_s, u"30"_s, u"10"_s), u"7053"_s},
        {"no row for the fat", composition(u"75"_s, u"1"_s, u"1"_s, u"1"_s), QString()},
        {"code with no amounts", composition(u"60"_s, u"1"_s, u"1"_s, u"10"_s), u"7092"_s},
    };
    for (const Case& c : cases) {
        // The expected code for each case follows the fixture's "7" + row + column rule, so for
        // example "7061" is row 6, column 1.
        EXPECT_EQ(findMeursingCode(table, meursingComposition(c.in)).code, c.code) << c.name;
        EXPECT_EQ(computeMeursing(table, c.in, kTurkish).code, c.code) << c.name;
        const MeursingComposition composition = meursingComposition(c.in);
        const QString why = meursingProblemText(findMeursingCode(table, composition), composition, kTurkish);
        EXPECT_EQ(why.isEmpty(), !c.code.isEmpty()) << c.name;
    }
    // The protein counts only below 40 % fat; at exactly 40 it is ignored.
    EXPECT_TRUE(milkProteinApplies(39.99));
    EXPECT_FALSE(milkProteinApplies(40));
}

// Euro amounts are T × kg / 100, and lira amounts are the rounded euro text times the rate. In the
// grouped-weight case, 2.000 kg with decimals 5 is 2000.5 kg, so 12.5 × 20.005 = 250.0625 shows as
// "250,06". The lira is then 250.06 × 2.5 = 625.15, not 625.16, because it is worked from the
// rounded euro.
TEST_F(MeursingFixture, AmountsFollowTheCodeAndTheWeight) {
    struct Case {
        const char* name;
        MeursingInput in;
        MeursingOutput out;
    };
    auto with = [](MeursingInput in, const QString& kg, const QString& kgDecimals, const QString& rate,
                   const QString& rateDecimals) {
        in.kg = kg;
        in.kgDecimals = kgDecimals;
        in.rate = rate;
        in.rateDecimals = rateDecimals;
        return in;
    };
    // Fat 1, protein 1, starch 1 and sugar 1 fall in the first row and column, which is code 7051.
    const MeursingInput base = composition(u"1"_s, u"1"_s, u"1"_s, u"1"_s);
    const Case cases[] = {
        {"2000 kg at 12.5 per 100 kg",
         with(base, u"2000"_s, {}, {}, {}),
         {u"7051"_s, u"12.5"_s, u"4.75"_s, u"250,00"_s, u"95,00"_s, {}, {}}},
        {"grouped weight as box 8 shows it",
         with(base, u"2.000"_s, u"5"_s, u"2"_s, u"5"_s),
         {u"7051"_s, u"12.5"_s, u"4.75"_s, u"250,06"_s, u"95,02"_s, u"625,15"_s, u"237,55"_s}},
        {"decimals only",
         with(base, {}, u"80"_s, u"1"_s, {}),
         {u"7051"_s, u"12.5"_s, u"4.75"_s, u"0,10"_s, u"0,04"_s, u"0,10"_s, u"0,04"_s}},
        {"today's euro rate, three whole digits",
         with(base, u"2.000"_s, {}, u"48"_s, u"50"_s),
         {u"7051"_s, u"12.5"_s, u"4.75"_s, u"250,00"_s, u"95,00"_s, u"12.125,00"_s, u"4.607,50"_s}},
        {"largest rate",
         with(base, u"100"_s, {}, u"999"_s, u"9999"_s),
         {u"7051"_s, u"12.5"_s, u"4.75"_s, u"12,50"_s, u"4,75"_s, u"12.500,00"_s, u"4.750,00"_s}},
        {"empty weight", with(base, {}, {}, u"2"_s, {}), {u"7051"_s, u"12.5"_s, u"4.75"_s, {}, {}, {}, {}}},
        {"code not in part 2",
         with(composition(u"60"_s, u"1"_s, u"1"_s, u"10"_s), u"100"_s, {}, u"2"_s, {}),
         {u"7092"_s, {}, {}, {}, {}, {}, {}}},
        {"no match clears everything",
         with(composition(u"75"_s, u"1"_s, u"1"_s, u"1"_s), u"100"_s, {}, u"2"_s, {}),
         {}},
    };
    // The two lira fields stay empty unless a rate is given, and all four amounts stay empty when
    // the weight is empty.
    for (const Case& c : cases) {
        const MeursingOutput out = computeMeursing(table, c.in, kTurkish);
        EXPECT_EQ(out.code, c.out.code) << c.name;
        EXPECT_EQ(out.t1, c.out.t1) << c.name;
        EXPECT_EQ(out.t2, c.out.t2) << c.name;
        EXPECT_EQ(out.eur1, c.out.eur1) << c.name;
        EXPECT_EQ(out.eur2, c.out.eur2) << c.name;
        EXPECT_EQ(out.tl1, c.out.tl1) << c.name;
        EXPECT_EQ(out.tl2, c.out.tl2) << c.name;
    }
}

TEST(MeursingAmounts, ExactArithmeticAndTheDisplayFormat) {
    const QLocale c = QLocale::c();
    struct Case {
        const char* name;
        QString perHundredKg;
        QString kg, kgDecimals;
        QString rate, rateDecimals;
        QString euro, lira; // Turkish separators
    };
    // A zero euro amount, as in the below-half-a-cent case, and a zero rate both leave the lira
    // empty. Text that is not a number leaves both empty.
    const Case cases[] = {
        {"largest weight, T1 and rate", u"9999.99"_s, u"9999999"_s, u"99"_s, u"9"_s, u"9999"_s,
         u"999.998.999,00"_s, u"9.999.889.990,10"_s},
        {"half a cent rounds up", u"1.005"_s, u"100"_s, {}, u"1"_s, {}, u"1,01"_s, u"1,01"_s},
        {"below half a cent", u"0.07"_s, u"1"_s, {}, u"1"_s, u"1"_s, u"0,00"_s, {}},
        {"negative amount", u"-12.5"_s, u"200"_s, {}, u"2"_s, {}, u"-25,00"_s, u"-50,00"_s},
        {"text that is not a number", u"abc"_s, u"200"_s, {}, u"2"_s, {}, {}, {}},
        {"zero rate", u"12.5"_s, u"200"_s, {}, u"0"_s, u"0000"_s, u"25,00"_s, {}},
        {"the lira amount users compare with",
         u"30.302"_s,
         u"100"_s,
         {},
         u"48"_s,
         u"5"_s,
         u"30,30"_s,
         u"1.469,55"_s},
        {"absurd amount does not overflow",
         u"999999999999999999.999999999"_s,
         u"9999999"_s,
         u"99"_s,
         u"9"_s,
         u"9999"_s,
         u"99.999.999.900.000.000.000.000,00"_s,
         {}},
    };
    for (const Case& k : cases) {
        // The weight passes through formattedWeight first, as the form's weight box shows it,
        // before weightKg reads it back.
        const ExactAmount weight = weightKg(formattedWeight(k.kg, kTurkish), k.kgDecimals, kTurkish);
        const QString euro = euroAmount(k.perHundredKg, weight, kTurkish);
        EXPECT_EQ(euro, k.euro) << k.name;
        // The lira is worked from the euro text just produced: 30.302 per 100 kg on 100 kg shows
        // as "30,30", and 30.30 × 48.5 = 1469.55, where the unrounded 1469.647 would give
        // "1.469,65".
        EXPECT_EQ(liraAmount(euro, boxPairAmount(k.rate, k.rateDecimals), kTurkish), k.lira) << k.name;
    }
    // formattedWeight regroups the whole kilograms by locale, accepts a weight already grouped,
    // drops leading zeros and returns empty for zero.
    EXPECT_EQ(formattedWeight(u"2000"_s, kTurkish), u"2.000"_s);
    EXPECT_EQ(formattedWeight(u"2.000"_s, kTurkish), u"2.000"_s);
    EXPECT_EQ(formattedWeight(u"9999999"_s, kTurkish), u"9.999.999"_s);
    EXPECT_EQ(formattedWeight(u"0"_s, kTurkish), QString());
    EXPECT_EQ(formattedWeight(u"0012"_s, kTurkish), u"12"_s);
    EXPECT_EQ(formattedWeight(u"1234567"_s, c), u"1,234,567"_s);
    // Two-decimal rounding takes halves up: 1469.654 gives 1469.65 and 0.005 gives 0.01.
    EXPECT_EQ(formatTwoDecimals(readExactAmount(u"1234.5"_s), c), u"1,234.50"_s);
    EXPECT_EQ(formatTwoDecimals(readExactAmount(u"1469.654"_s), kTurkish), u"1.469,65"_s);
    EXPECT_EQ(formatTwoDecimals(readExactAmount(u"0.005"_s), kTurkish), u"0,01"_s);
}

// A broken file still hands back the rows and amounts read before the fault, together with a
// failure. An empty case text means the file is removed rather than written.
TEST(MeursingFile, BrokenTablesKeepWhatWasRead) {
    TempDataRoot data;
    const QString whole = meursingFixtureText();
    // The part separator is the line holding only "" between CRLFs; adding 2 lands on that line,
    // so the cut keeps all of part 1 but not its end marker.
    const qsizetype partTwo = whole.indexOf(u"\r\n\"\"\r\n"_s) + 2;
    // The first field that is just a tab opens the sixth record, the first data row that carries
    // its fat range, so cutting there keeps five rows.
    const qsizetype row6 = whole.indexOf(u"\"\t\","_s);
    struct Case {
        const char* name;
        QString text;
        size_t rows, amounts;
        bool failed;
    };
    const Case cases[] = {
        {"short record at the end of part 1", whole.left(row6) + u"\"\t\",\">=2.5\",\"7061\"\r\n"_s, 5, 0,
         true},
        {"no end of part 1", whole.left(partTwo), 9, 0, true},
        {"short amounts record", whole + u"\"7999\",\"1\"\r\n"_s, 9, 14, true},
        {"missing file", QString(), 0, 0, true},
        {"whole file", whole, 9, 14, false},
    };
    for (const Case& c : cases) {
        if (c.text.isEmpty())
            QFile::remove(data.path(kMeursingFile));
        else
            data.writeText(kMeursingFile, c.text);
        const Result<MeursingTable> r = loadMeursingTable(data.path(kMeursingFile));
        EXPECT_EQ(r.value.rows.size(), c.rows) << c.name;
        EXPECT_EQ(r.value.amounts.size(), c.amounts) << c.name;
        EXPECT_EQ(!r.ok(), c.failed) << c.name;
    }
}

// Fat, protein (only below 40 % fat), starch and sugar are added together, and any sum over 100
// gives no code. For example 1 + 1 + 49 + 49 = 100 still yields 7053, while 30 + 40 + 20 + 20 =
// 110 yields none. With fat 45 the protein of 99 is left out, so 45 + 1 + 1 passes.
TEST_F(MeursingFixture, ContentsOverAHundredPercentOrOutsideTheTableSayWhy) {
    struct Case {
        const char* name;
        MeursingInput in;
        QString code;
        QString problem;
    };
    // Of the no-row cases, fat 3, which is below 40, is reported with its protein and fat 75
    // without.
    const Case cases[] = {
        {"exactly 100 % is a composition", composition(u"1"_s, u"1"_s, u"49"_s, u"49"_s), u"7053"_s, {}},
        {"100,01 % is not",
         composition(u"1"_s, u"1"_s, u"49"_s, u"49,01"_s),
         {},
         u"Bileşenlerin toplamı %100,01: %100'ü aşan bir bileşim için kod tespit edilmez."_s},
        {"the protein counts below 40 % fat",
         composition(u"30"_s, u"40"_s, u"20"_s, u"20"_s),
         {},
         u"Bileşenlerin toplamı %110,00: %100'ü aşan bir bileşim için kod tespit edilmez."_s},
        {"and not from 40 % on", composition(u"45"_s, u"99"_s, u"1"_s, u"1"_s), u"7081"_s, {}},
        {"over 100 % from 40 % fat on",
         composition(u"60"_s, {}, u"30"_s, u"20"_s),
         {},
         u"Bileşenlerin toplamı %110,00: %100'ü aşan bir bileşim için kod tespit edilmez."_s},
        {"no row for the fat",
         composition(u"75"_s, {}, u"1"_s, u"1"_s),
         {},
         u"Tabloda süt yağı %75,00 olan bir satır yok."_s},
        {"no row for fat and protein",
         composition(u"3"_s, u"1"_s, u"1"_s, u"1"_s),
         {},
         u"Tabloda süt yağı %3,00 ve süt proteini %1,00 olan bir satır yok."_s},
    };
    for (const Case& c : cases) {
        const MeursingComposition composition = meursingComposition(c.in);
        const MeursingMatch match = findMeursingCode(table, composition);
        EXPECT_EQ(computeMeursing(table, c.in, kTurkish).code, c.code) << c.name;
        EXPECT_EQ(match.code, c.code) << c.name;
        EXPECT_EQ(meursingProblemText(match, composition, kTurkish), c.problem) << c.name;
        // meursingOverHundred must agree with the problem text: it holds exactly for the cases
        // whose message speaks of going over 100 %.
        EXPECT_EQ(meursingOverHundred(meursingComposition(c.in)), c.problem.contains(u"%100'ü"_s)) << c.name;
    }
}

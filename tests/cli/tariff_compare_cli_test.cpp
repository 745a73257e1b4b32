/*
 * End-to-end tests of the tariff compare and tariff changes commands, run through the built CLI
 * against a temporary data root. The fixture writes a chapter 1 file for tag 25 (read as period
 * 2025) and one for tag 26 (period 2026). Heading 01.01 loses 0101.10.10.00.00 in 2026 and gains
 * .11 and .19 instead, while 01.02 stays the same. Each test checks stdout, stderr and the exit
 * code: 0 when something is printed, 1 when nothing is found or changed, 2 for a refused key or
 * period or a read fault. The last test builds the generated sample tree and checks its change
 * report.
 */
#include "support/built_programs.h"
#include "support/fixture_builder.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

using velora::test::CliRun;

// Puts "--data-root <root>" in front of the caller's arguments, so every run reads only this
// fixture's tree. The root is prepended first and the flag second, which leaves the flag ahead of
// its value: {"tariff","compare"} becomes {"--data-root", root, "tariff", "compare"}.
CliRun cli(const TempDataRoot& data, QStringList args) {
    args.prepend(data.root());
    args.prepend(u"--data-root"_s);
    return velora::test::runCli(args);
}

// Every chapter file starts with two records, "Notlar" and an empty one, ahead of the tariff rows.
// Each row is padded to four fields. The path is the tag plus "Fasıl" plus the chapter number
// zero-padded to two digits: tag "25" with chapter 1 gives "...\Fasıl\25Fasıl01.dll".
void writeChapter(const TempDataRoot& data, const QString& tag, int chapter,
                  const std::vector<QStringList>& rows) {
    std::vector<QStringList> records{{u"Notlar"_s}, {u""_s}};
    // The row is taken by value, so padding it leaves the caller's rows untouched.
    for (QStringList r : rows) {
        while (r.size() < 4)
            r << QString();
        records.push_back(r);
    }
    data.writeRecords(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\"_s + tag + u"Fasıl"_s +
                          QStringLiteral("%1").arg(chapter, 2, 10, QLatin1Char('0')) + u".dll"_s,
                      records);
}

class TariffCompareCli : public ::testing::Test {
protected:
    // Skips unless VELORA_BUILD_DIR is set, since every test runs the built programs. An empty
    // first field marks a text row such as "- Atlar:".
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        writeChapter(data, u"25"_s, 1,
                     {{u"01.01"_s, u"Canlı atlar"_s},
                      {u""_s, u"- Atlar:"_s},
                      {u"0101.10.10.00.00"_s, u"- - Safkan"_s},
                      {u"01.02"_s, u"Canlı sığırlar"_s}});
        writeChapter(data, u"26"_s, 1,
                     {{u"01.01"_s, u"Canlı atlar"_s},
                      {u""_s, u"- Atlar:"_s},
                      {u"0101.10.10.00.11"_s, u"- - - Yarış"_s},
                      {u"0101.10.10.00.19"_s, u"- - - Diğerleri"_s},
                      {u"01.02"_s, u"Canlı sığırlar"_s}});
    }
    TempDataRoot data;
};

} // namespace

// Output is the older period's rows, then "--", then the newer period's rows. Each row holds code,
// description and a mark. "red" marks an older code missing from the newer list, and "green" marks
// a newer code missing from the older list. Headings and text rows carry no mark. Each side stops
// before the next heading (01.02).
TEST_F(TariffCompareCli, CompareListsBothSidesWithTheirMarks) {
    const CliRun r = cli(data, {u"tariff"_s, u"compare"_s, u"0101"_s, u"--period"_s, u"2026"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"01.01\tCanlı atlar\t\n"
                     u"\t- Atlar:\t\n"
                     u"0101.10.10.00.00\t- - Safkan\tred\n"
                     u"--\n"
                     u"01.01\tCanlı atlar\t\n"
                     u"\t- Atlar:\t\n"
                     u"0101.10.10.00.11\t- - - Yarış\tgreen\n"
                     u"0101.10.10.00.19\t- - - Diğerleri\tgreen\n"_s);

    // With no difference under 0102, the newer side is followed by a fixed message line. Only the
    // tail is checked.
    const CliRun same = cli(data, {u"tariff"_s, u"compare"_s, u"0102"_s, u"--period"_s, u"2026"_s});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_TRUE(same.out.endsWith(
        u"--\n01.02\tCanlı sığırlar\t\nSöz konusu Pozisyon Numarasında bir önceki yıla göre herhangi bir değişiklik YOKTUR\n"_s))
        << same.out.toStdString();

    // With no rows on either side, stdout holds "--" and a not-found message on stdout, and the
    // exit code is 1.
    const CliRun none = cli(data, {u"tariff"_s, u"compare"_s, u"0199"_s, u"--period"_s, u"2026"_s});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, u"--\n\"0199\" Pozisyon Numaralı GTİP Bulunamadı.\n"_s);
}

// Each refused input exits 2 with its message on stderr and nothing on stdout. Messages are
// compared exactly: the three-digit key expects the text without a full stop, unlike "0" and
// "abc". The lowest period is 2004 for the Turkish tariff and 2008 with --mode en.
TEST_F(TariffCompareCli, RefusedKeysAndPeriodsExitTwoWithTheMessage) {
    struct Case {
        QStringList args;
        QString message;
    };
    const Case cases[] = {
        {{u"0"_s, u"--period"_s, u"2026"_s}, u"GTİP numarası hatalı.\n"_s},
        {{u"abc"_s, u"--period"_s, u"2026"_s}, u"GTİP numarası hatalı.\n"_s},
        {{u"123"_s, u"--period"_s, u"2026"_s}, u"GTİP numarası hatalı\n"_s},
        {{u"0101"_s, u"--period"_s, u"2003"_s},
         u"Karılaştırmalı GTİP için dönem olarak en az 2004 yılı seçilmelidir.\n"_s},
        {{u"0101"_s, u"--period"_s, u"2007"_s, u"--mode"_s, u"en"_s},
         u"İngilizce Karılaştırmalı GTİP için dönem olarak en az 2008 yılı seçilmelidir.\n"_s},
    };
    for (const Case& c : cases) {
        const CliRun r = cli(data, QStringList{u"tariff"_s, u"compare"_s} + c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.err, c.message) << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.out, QString());
    }
}

// Line kinds are "-" for removed, "+" for added and ">" for an old code paired with a candidate
// new code. The removed 0101.10.10.00.00 is paired with both added codes, .11 and .19, giving two
// ">" lines.
TEST_F(TariffCompareCli, ChangesListsRemovedAddedAndCandidatesAndWritesAWorkbook) {
    const CliRun r = cli(data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2025"_s, u"--to"_s, u"2026"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"-\t0101.10.10.00.00\t- - Safkan\n"
                     u"+\t0101.10.10.00.11\t- - - Yarış\n"
                     u"+\t0101.10.10.00.19\t- - - Diğerleri\n"
                     u">\t0101.10.10.00.00\t0101.10.10.00.11\n"
                     u">\t0101.10.10.00.00\t0101.10.10.00.19\n"_s);

    // The directory and the workbook in it are deleted when out leaves scope. The test checks only
    // that the file exists.
    QTemporaryDir out;
    const QString xlsx = out.filePath(u"changes.xlsx"_s);
    const CliRun w = cli(
        data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2025"_s, u"--to"_s, u"2026"_s, u"--xlsx"_s, xlsx});
    EXPECT_EQ(w.exitCode, 0) << w.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(xlsx));

    const CliRun nothing =
        cli(data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2026"_s, u"--to"_s, u"2026"_s});
    // Comparing a period with itself finds no change, so the exit code is 1.
    EXPECT_EQ(nothing.exitCode, 1);
    // Period 2010 has no chapter files in the fixture. The message names it and the exit code is
    // 2.
    const CliRun bad = cli(data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2010"_s, u"--to"_s, u"2011"_s});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.err, u"2010 dönemine ait fasıl dosyaları bulunamadı.\n"_s);
}

namespace {

// Builds the same path as writeChapter, for use with writeRaw where the bytes are written as
// given.
QString fasil(const QString& tag, int chapter) {
    return u"Dosyalar\\Tarife ve İzahname\\Fasıl\\"_s + tag + u"Fasıl"_s +
           QStringLiteral("%1").arg(chapter, 2, 10, QLatin1Char('0')) + u".dll"_s;
}

} // namespace

TEST_F(TariffCompareCli, ABrokenChapterStopsItsOwnListOnly) {
    // 2026's chapter ends inside a quote: its list keeps the rows before the fault, 2025's is read
    // whole, and no row is marked for lacking in the list that was cut short.
    data.writeRaw(fasil(u"26"_s, 1),
                  "\"Notlar\"\r\n\"\"\r\n\"01.01\",\"Canl\xfd atlar\",\"\",\"\"\r\n"
                  "\"\",\"- Atlar:\",\"\",\"\"\r\n\"0101.10.10.00.11\",\"- - - Yar\xfd\xfe\",\"\",\"\"\r\n"
                  "\"0101.10.10.00.19\",\"- - - Di");
    const CliRun r = cli(data, {u"tariff"_s, u"compare"_s, u"0101"_s, u"--period"_s, u"2026"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, u"01.01\tCanlı atlar\t\n"
                     u"\t- Atlar:\t\n"
                     u"0101.10.10.00.00\t- - Safkan\t\n"
                     u"--\n"
                     u"01.01\tCanlı atlar\t\n"
                     u"\t- Atlar:\t\n"_s);
    EXPECT_TRUE(r.err.startsWith(u"0101. Fasıl dosyasında hata tespit edildi. "_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"26Fasıl01.dll, satır 6"_s)) << r.err.toStdString();

    // The change report names the chapter and lists none of its positions.
    writeChapter(data, u"25"_s, 2, {{u"02.01"_s, u"Sığır eti"_s}, {u"0201.10.00.00.00"_s, u"- Karkas"_s}});
    writeChapter(data, u"26"_s, 2, {{u"02.01"_s, u"Sığır eti"_s}, {u"0201.10.00.00.11"_s, u"- Karkas"_s}});
    const CliRun changes =
        cli(data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2025"_s, u"--to"_s, u"2026"_s});
    EXPECT_EQ(changes.exitCode, 2);
    EXPECT_EQ(changes.out, u"-\t0201.10.00.00.00\t- Karkas\n+\t0201.10.00.00.11\t- Karkas\n"
                           u">\t0201.10.00.00.00\t0201.10.00.00.11\n"_s);
    EXPECT_TRUE(changes.err.contains(u"26Fasıl01.dll: error 62 at line 6"_s)) << changes.err.toStdString();
}

// The 2026 index file is cut off inside its second record. Each listed command still prints output
// read from the chapter files, and only its first line is compared. Each also names the index
// fault and exits 2.
TEST_F(TariffCompareCli, ABrokenIndexIsNeverASilentSuccess) {
    // Every command that reads the period: what was read is printed, the fault is named, exit 2.
    data.writeRaw(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\26Fihrist.dll"_s,
                  "\"01\",\"Canl\xfd hayvanlar\"\r\n\"02\",\"Etler");
    const struct {
        QStringList args;
        QString firstLine;
    } cases[] = {
        {{u"chapter"_s, u"1"_s}, u"0\t01.01\tCanlı atlar\t\t\t\t"_s},
        {{u"find"_s, u"0101.10.10.00.11"_s}, u"0101.10.10.00.11\t- - - Yarış\t\t\t\t"_s},
        {{u"compare"_s, u"0101"_s}, u"01.01\tCanlı atlar\t"_s},
    };
    for (const auto& c : cases) {
        // Every case gets "--period 2026" appended after its own arguments.
        const CliRun r = cli(data, QStringList{u"tariff"_s} + c.args + QStringList{u"--period"_s, u"2026"_s});
        const std::string name = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_EQ(r.out.section(u'\n', 0, 0), c.firstLine) << name;
        EXPECT_TRUE(r.err.contains(u"26Fihrist.dll: error 62 at line 2"_s))
            << name << ": " << r.err.toStdString();
    }
}

// Each case gets its own TempDataRoot, so chapter 84 is never mixed with the fixture's chapter 1.
// The expected order is "-", then "+", then "?" or ">" pairings, then "~" rewordings with old and
// new text. In case one, 8471.60.90 is removed while 8471.60.60 and .70 remain in its subheading,
// so it is paired with each of them by "?". The new 8471.80.00 gets only a "+" line. The heading
// 84.71 differs only in blanks and is not reported. Case two has no survivor in 8471.60, so the
// removal is paired with ">" to the heading's new code.
TEST_F(TariffCompareCli, ChangesReportEveryKindInItsOrder) {
    struct Case {
        const char* name;
        QString olderTag, newerTag;
        std::vector<QStringList> older, newer;
        QStringList args;
        QString out;
    };
    const Case cases[] = {
        {"a removed code with no new sibling may have merged into each surviving one; wording changes last",
         u"25"_s,
         u"26"_s,
         {{u"84.71"_s, u"Otomatik bilgi işlem makinaları"_s},
          {u"8471.60.60.00.00"_s, u"- - Klavyeler"_s},
          {u"8471.60.70.00.00"_s, u"- - Diğerleri"_s},
          {u"8471.60.90.00.00"_s, u"- - Disket sürücüler"_s},
          {u"8471.70.50.00.00"_s, u"- - Sabit manyetik disk  sürücüleri"_s}},
         {{u"84.71"_s, u"Otomatik  bilgi işlem makinaları "_s},
          {u"8471.60.60.00.00"_s, u"- - Klavyeler"_s},
          {u"8471.60.70.00.00"_s, u"- - Diğerleri"_s},
          {u"8471.70.50.00.00"_s, u"- - Sabit disk sürücüleri"_s},
          {u"8471.80.00.00.00"_s, u"- Diğer üniteler"_s}},
         {},
         u"-\t8471.60.90.00.00\t- - Disket sürücüler\n"
         u"+\t8471.80.00.00.00\t- Diğer üniteler\n"
         u"?\t8471.60.90.00.00\t8471.60.60.00.00\n"
         u"?\t8471.60.90.00.00\t8471.60.70.00.00\n"
         u"~\t8471.70.50.00.00\t- - Sabit manyetik disk  sürücüleri\t- - Sabit disk sürücüleri\n"_s},
        {"a code moved to another subheading goes to the heading's new codes",
         u"25"_s,
         u"26"_s,
         {{u"8471.60.90.00.00"_s, u"- - Disket sürücüler"_s}, {u"8471.70.50.00.00"_s, u"- - Sabit disk"_s}},
         {{u"8471.70.50.00.00"_s, u"- - Sabit disk"_s}, {u"8471.80.10.00.00"_s, u"- - Disket sürücüler"_s}},
         {},
         u"-\t8471.60.90.00.00\t- - Disket sürücüler\n"
         u"+\t8471.80.10.00.00\t- - Disket sürücüler\n"
         u">\t8471.60.90.00.00\t8471.80.10.00.00\n"_s},
        {"English: eight-digit codes are paired like the twelve-digit ones",
         u"Ing25"_s,
         u"Ing26"_s,
         {{u"84.10"_s, u"Hydraulic turbines"_s},
          {u"8410.90.00"_s, u"- Parts, including regulators"_s},
          {u"8410.11.00"_s, u"- - Of a power not exceeding 1 000 kW"_s}},
         {{u"84.10"_s, u"Hydraulic turbines"_s},
          {u"8410.90.10"_s, u"- - Regulators"_s},
          {u"8410.90.90"_s, u"- - Other"_s},
          {u"8410.11.00"_s, u"- - Of a power not exceeding 1 000 kW"_s}},
         {u"--english"_s},
         u"-\t8410.90.00\t- Parts, including regulators\n"
         u"+\t8410.90.10\t- - Regulators\n"
         u"+\t8410.90.90\t- - Other\n"
         u">\t8410.90.00\t8410.90.10\n"
         u">\t8410.90.00\t8410.90.90\n"_s},
    };
    for (const Case& c : cases) {
        TempDataRoot tree;
        writeChapter(tree, c.olderTag, 84, c.older);
        writeChapter(tree, c.newerTag, 84, c.newer);
        const CliRun r =
            cli(tree, QStringList{u"tariff"_s, u"changes"_s, u"--from"_s, u"2025"_s, u"--to"_s, u"2026"_s} +
                          c.args);
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.name;
    }
    // Only a rewording is still a change; blanks alone are not.
    TempDataRoot tree;
    // The descriptions differ only by a doubled inner blank and a leading blank. The run exits 1
    // with empty stdout.
    writeChapter(tree, u"25"_s, 1, {{u"01.01"_s, u"Canlı  atlar"_s}});
    writeChapter(tree, u"26"_s, 1, {{u"01.01"_s, u" Canlı atlar"_s}});
    const CliRun same = cli(tree, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2025"_s, u"--to"_s, u"2026"_s});
    EXPECT_EQ(same.exitCode, 1);
    EXPECT_EQ(same.out, QString());
}

// 2024 has an index but no chapter files, so it is refused. 2027 has nothing at all and is refused
// by name as the --to period. In both cases the exit code is 2 and stdout is empty.
TEST_F(TariffCompareCli, APeriodWithoutChapterFilesIsRefused) {
    data.writeRecords(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\24Fihrist.dll"_s,
                      {{u"01"_s, u"Canlı hayvanlar"_s}});
    const struct {
        QString from, to, err;
    } cases[] = {
        {u"2024"_s, u"2026"_s, u"2024 dönemine ait fasıl dosyaları bulunamadı.\n"_s},
        {u"2026"_s, u"2027"_s, u"2027 dönemine ait fasıl dosyaları bulunamadı.\n"_s},
    };
    for (const auto& c : cases) {
        const CliRun r = cli(data, {u"tariff"_s, u"changes"_s, u"--from"_s, c.from, u"--to"_s, c.to});
        EXPECT_EQ(r.exitCode, 2) << c.from.toStdString();
        EXPECT_EQ(r.out, QString()) << c.from.toStdString();
        EXPECT_EQ(r.err, c.err);
    }
}

// Runs velora-sample-data into a temporary directory, then compares the current year with the one
// before it. The expected codes are therefore tied to whatever the generator writes for those two
// years relative to today's date.
TEST(TariffCompareSample, ChangeReportOfTheSampleYearsListsItsSplitAndRemovedPositions) {
    const QString build = qEnvironmentVariable("VELORA_BUILD_DIR");
    if (build.isEmpty())
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir dir;
    const QString root = dir.filePath(u"Gümrük Mevzuatı/"_s);
    ASSERT_EQ(velora::test::runBuiltProgram(u"velora-sample-data"_s, {root}, 120000).exitCode, 0);
    const int year = QDate::currentDate().year();
    const CliRun r = velora::test::runCli({u"--data-root"_s, root, u"tariff"_s, u"changes"_s, u"--from"_s,
                                           QString::number(year - 1), u"--to"_s, QString::number(year)});
    // Stops the test when the run reports -1, before the exit code is compared.
    ASSERT_NE(r.exitCode, -1);
    EXPECT_EQ(r.exitCode, 0);
    const QStringList lines = r.out.split(u'\n');
    // True when any output line starts with the prefix. The checks therefore hold wherever the
    // lines appear in the report.
    auto has = [&](const QString& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& l) { return l.startsWith(prefix); });
    };
    EXPECT_TRUE(has(u"-\t0409.00.00.00.00\t"_s));                 // split into two
    EXPECT_TRUE(has(u">\t0409.00.00.00.00\t0409.00.00.00.11"_s)); // ... and its replacements
    EXPECT_TRUE(has(u">\t0409.00.00.00.00\t0409.00.00.00.19"_s));
    EXPECT_TRUE(has(u"-\t8471.60.90.00.00\t"_s)); // removed, with no new sibling:
    // every surviving code of its subheading may have absorbed it
    EXPECT_TRUE(has(u"?\t8471.60.90.00.00\t8471.60.60.00.00"_s));
    EXPECT_TRUE(has(u"?\t8471.60.90.00.00\t8471.60.70.00.00"_s));
    // The removed code is reported only with "?" candidates, never with a ">" pairing.
    EXPECT_FALSE(has(u">\t8471.60.90.00.00"_s));
    EXPECT_TRUE(has(u"~\t8471.70.50.00.00\t- - Sabit manyetik disk sürücüleri\t- - Sabit disk sürücüleri"_s));
    EXPECT_TRUE(has(u"+\t85.49\t"_s));  // a new heading
    EXPECT_FALSE(has(u"-\t01.01\t"_s)); // unchanged
}

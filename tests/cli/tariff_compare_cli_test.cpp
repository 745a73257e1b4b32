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

CliRun cli(const TempDataRoot& data, QStringList args) {
    args.prepend(data.root());
    args.prepend(u"--data-root"_s);
    return velora::test::runCli(args);
}

void writeChapter(const TempDataRoot& data, const QString& tag, int chapter,
                  const std::vector<QStringList>& rows) {
    std::vector<QStringList> records{{u"Notlar"_s}, {u""_s}};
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

    const CliRun same = cli(data, {u"tariff"_s, u"compare"_s, u"0102"_s, u"--period"_s, u"2026"_s});
    EXPECT_EQ(same.exitCode, 0);
    EXPECT_TRUE(same.out.endsWith(
        u"--\n01.02\tCanlı sığırlar\t\nSöz konusu Pozisyon Numarasında bir önceki yıla göre herhangi bir değişiklik YOKTUR\n"_s))
        << same.out.toStdString();

    const CliRun none = cli(data, {u"tariff"_s, u"compare"_s, u"0199"_s, u"--period"_s, u"2026"_s});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, u"--\n\"0199\" Pozisyon Numaralı GTİP Bulunamadı.\n"_s);
}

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

TEST_F(TariffCompareCli, ChangesListsRemovedAddedAndCandidatesAndWritesAWorkbook) {
    const CliRun r = cli(data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2025"_s, u"--to"_s, u"2026"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"-\t0101.10.10.00.00\t- - Safkan\n"
                     u"+\t0101.10.10.00.11\t- - - Yarış\n"
                     u"+\t0101.10.10.00.19\t- - - Diğerleri\n"
                     u">\t0101.10.10.00.00\t0101.10.10.00.11\n"
                     u">\t0101.10.10.00.00\t0101.10.10.00.19\n"_s);

    QTemporaryDir out;
    const QString xlsx = out.filePath(u"changes.xlsx"_s);
    const CliRun w = cli(
        data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2025"_s, u"--to"_s, u"2026"_s, u"--xlsx"_s, xlsx});
    EXPECT_EQ(w.exitCode, 0) << w.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(xlsx));

    const CliRun nothing =
        cli(data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2026"_s, u"--to"_s, u"2026"_s});
    EXPECT_EQ(nothing.exitCode, 1);
    const CliRun bad = cli(data, {u"tariff"_s, u"changes"_s, u"--from"_s, u"2010"_s, u"--to"_s, u"2011"_s});
    EXPECT_EQ(bad.exitCode, 2);
}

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
    ASSERT_NE(r.exitCode, -1);
    EXPECT_EQ(r.exitCode, 0);
    const QStringList lines = r.out.split(u'\n');
    auto has = [&](const QString& prefix) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& l) { return l.startsWith(prefix); });
    };
    EXPECT_TRUE(has(u"-\t0409.00.00.00.00\t"_s));                 // split into two
    EXPECT_TRUE(has(u">\t0409.00.00.00.00\t0409.00.00.00.11"_s)); // ... and its replacements
    EXPECT_TRUE(has(u">\t0409.00.00.00.00\t0409.00.00.00.19"_s));
    EXPECT_TRUE(has(u"-\t8471.60.90.00.00\t"_s)); // removed
    EXPECT_TRUE(has(u"+\t85.49\t"_s));            // a new heading
    EXPECT_FALSE(has(u"-\t01.01\t"_s));           // unchanged
}

#include "platform/workbook.h"
#include "risk/risk_fixture.h"
#include "support/built_programs.h"
#include "support/xlsx_reader.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

using velora::test::CliRun;

class RiskCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        velora::test::writeRiskFixture(data);
    }
    CliRun run(const QStringList& args) {
        return velora::test::runCli(QStringList{u"--data-root"_s, data.root(), u"risk"_s} + args);
    }
    TempDataRoot data;
};

} // namespace

TEST_F(RiskCli, RiskRowsThenRateRowsInListOrder) {
    const CliRun r = run({u"0101.21"_s, u"--year"_s, u"2026"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n');
    ASSERT_EQ(lines.size(), 12) << r.out.toStdString(); // 11 lines and the final line end
    EXPECT_EQ(lines[0], u"0101.21\tDamızlık atlar\t1\tGözetim\tDosyalar\\\\Genelgeler\\\\Gözetim.doc"_s);
    EXPECT_EQ(
        lines[1],
        u"01.01\tTüm Alt Pozisyonlar\t2\tTarım Kontrolü\tDosyalar\\\\Tarife ve İzahname\\\\BTB Listesi.doc"_s);
    // The criterion name only on a record's first row.
    EXPECT_EQ(
        lines[3],
        u"0101.21.00.00.90\tÖTV %25, ek, açıklama\t3\t\tDosyalar\\\\Tarife ve İzahname\\\\Tarife\\\\26Fasıl.dll"_s);
    EXPECT_EQ(lines[8], u"0101.21\tTarife,Menşei veya Kıymet yönünden emsal beyanname kayıtları.\t\tBey. "
                        u"Arşivim\tkiymetithalat"_s);
    EXPECT_EQ(lines[9], u"--"_s);
    EXPECT_EQ(lines[10], u"0101.21.00.00.00\t- - Damızlıklar        %0 (a)\t1"_s);
    EXPECT_EQ(lines[11], QString());
}

TEST_F(RiskCli, TwelveDigitModeAndExportSearch) {
    const CliRun normal = run({u"010121000010"_s, u"--year"_s, u"2026"_s});
    const CliRun twelve = run({u"010121000010"_s, u"--year"_s, u"2026"_s, u"--twelve"_s});
    EXPECT_TRUE(normal.out.contains(u"0101.21.00.00.90\t"_s));
    EXPECT_FALSE(twelve.out.contains(u"0101.21.00.00.90\t"_s));
    EXPECT_TRUE(twelve.out.contains(u"0101.21.00.00.10\t"_s));
    // An export search from 2006: the hidden import rates are printed after "--".
    const CliRun exp = run({u"0101"_s, u"--year"_s, u"2010"_s, u"--export"_s});
    EXPECT_EQ(exp.exitCode, 0);
    EXPECT_EQ(exp.out, u"0101\tAtlar\t1\tİhracat 2010\t\n--\n0101.21.00.00.00\t2010 oranı %0\t1\n"_s);
}

TEST_F(RiskCli, UnknownCodeIsFlagged) {
    const CliRun r = run({u"9999"_s, u"--year"_s, u"2026"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, u"--\nHatalı GTİP\n"_s);
}

TEST_F(RiskCli, BadInputIsRefused) {
    struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{u"0101.21"_s, u"--year"_s, u"2011"_s}, "2011 yılına ait kayıt bulunamadı."},
        {{u"01a1"_s}, "rakam"},
        {{u"010"_s}, "en az 4 haneli"},
        {{u"010"_s, u"--export"_s}, "en az 6 haneli"},
        {{u"0101"_s, u"--year"_s, u"1999"_s}, "1999"},
        {{u"0101"_s, u"--year"_s, QString::number(QDate::currentDate().year() + 1)}, "dönem"},
        {{u"0101"_s, u"--bogus"_s}, "unknown option"},
        {{u"0101"_s, u"--batch"_s, u"x"_s}, "--batch"},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
}

TEST_F(RiskCli, BatchGivesTheRowsOfSingleRuns) {
    const QStringList list{u"0101.21"_s,
                           u"0101"_s,
                           u"0101.21.00.00.10"_s,
                           u"8471.30"_s,
                           u"8471.30.00.00.00"_s,
                           u"0102.21"_s,
                           u"0102.21.10.00.00"_s,
                           u"9999"_s,
                           u"0101.29.10.00.00"_s,
                           u"0101.29"_s,
                           u"8471"_s,
                           u"0101.21.00"_s,
                           u"0101.21.00.00"_s,
                           u"0102"_s,
                           u"0101.90"_s,
                           u"8501.10"_s,
                           u"0101.21"_s,
                           u"2203.00"_s,
                           u"8517.13.00.00.00"_s,
                           u"0101.30.00.10.00"_s};
    data.writeText(u"liste.txt"_s, list.join(u"\r\n"_s) + u"\r\n"_s);
    const CliRun batch = run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s});
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();

    QString expected;
    for (const QString& code : list) {
        const CliRun single = run({code, u"--year"_s, u"2026"_s});
        bool rates = false;
        for (const QString& line : single.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u'\t');
            if (line == u"--") {
                rates = true;
            } else if (line == u"Hatalı GTİP") {
                expected += code + u"\tHatalı GTİP\t\n"_s;
            } else if (!rates && !f.value(3).isEmpty()) {
                expected += code + u"\trisk\t"_s + f[3] + u'\n';
            } else if (rates) {
                expected += code + u"\trate\t"_s + f[0] + u' ' + f[1] + u'\n';
            }
        }
    }
    EXPECT_EQ(batch.out, expected);
}

TEST_F(RiskCli, BatchWorkbookHasASummaryAndASheetPerCode) {
    data.writeText(u"liste.txt"_s, u"0101.21\n9999;ikinci sütun\n\n8471.30\n"_s);
    const QString out = data.path(u"sonuc.xlsx"_s);
    const CliRun r = run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s, u"--xlsx"_s, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    velora::test::XlsxReader x(out);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.sheetNames(), (QStringList{u"Özet"_s, u"0101.21"_s, u"9999"_s, u"8471.30"_s}));
    EXPECT_EQ(x.cellText(u"A2"_s), u"0101.21"_s);
    EXPECT_TRUE(x.cellText(u"B2"_s).startsWith(u"Gözetim; Tarım Kontrolü; ÖTV"));
    EXPECT_EQ(x.cellText(u"D2"_s), QString());
    EXPECT_EQ(x.cellText(u"D3"_s), u"Hatalı GTİP"_s);
    EXPECT_EQ(x.cellText(u"A1"_s, 1), u"GTİP No"_s);
    EXPECT_EQ(x.cellText(u"A2"_s, 1), u" 0101.21"_s);
    EXPECT_EQ(x.cellText(u"A2"_s, 3), u" 8471.30"_s);
}

TEST_F(RiskCli, BatchReadsTheFirstColumnOfAWorkbook) {
    velora::Workbook book;
    book.activeSheet().setText(1, 1, u"0101.21"_s);
    book.activeSheet().setText(2, 1, u"9999"_s);
    ASSERT_TRUE(velora::writeXlsx(book, data.path(u"liste.xlsx"_s)).ok());
    const CliRun r = run({u"--batch"_s, data.path(u"liste.xlsx"_s), u"--year"_s, u"2026"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(u"0101.21\trisk\tGözetim\n"_s)) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(u"9999\tHatalı GTİP\t\n"_s));
}

// The sample tree answers the everyday questions: criteria and rates for its codes, on both sides
// of 2006 and 2014, with no "Hatalı GTİP" for a code of the schedule.
TEST_F(RiskCli, SampleTreeAnswersForItsCodes) {
    ASSERT_EQ(
        velora::test::runBuiltProgram(u"velora-sample-data"_s, {data.root() + u"sample"_s}, 120000).exitCode,
        0);
    const QString root = data.root() + u"sample/"_s;
    auto sample = [&](const QStringList& args) {
        const CliRun r = velora::test::runCli(QStringList{u"--data-root"_s, root, u"risk"_s} + args);
        return std::pair{r.exitCode, r.out};
    };
    const QStringList cases[] = {
        {u"0101.21.00.00.00"_s, u"--year"_s, u"2026"_s},
        {u"8471.30.00.00.00"_s, u"--year"_s, u"2014"_s},
        {u"8517.13.00.00.00"_s, u"--year"_s, u"2015"_s},
        {u"2203.00.01.00.00"_s, u"--year"_s, u"2026"_s},
        {u"0101.29.90.00.00"_s, u"--year"_s, u"2005"_s, u"--export"_s},
        {u"0101.29.90.00.00"_s, u"--year"_s, u"2010"_s, u"--export"_s},
    };
    for (const QStringList& c : cases) {
        const auto [exit, out] = sample(c);
        EXPECT_EQ(exit, 0) << c.join(u' ').toStdString();
        EXPECT_FALSE(out.contains(u"Hatalı GTİP"_s)) << out.toStdString();
        EXPECT_TRUE(out.section(u"--\n"_s, 1).startsWith(c[0])) << out.toStdString(); // its rate line
    }
    EXPECT_TRUE(sample({u"0101.21"_s, u"--year"_s, u"2026"_s}).second.contains(u"HÖ.doc"_s));
    EXPECT_TRUE(sample({u"8471.30"_s, u"--year"_s, u"2015"_s}).second.contains(u"R.G."_s));
}

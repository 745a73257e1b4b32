/*
 * Runs the built command-line program as a child process against a fixture data root and checks
 * its risk subcommand. A single query prints tab-separated criterion rows, a "--" line, then rate
 * rows. --batch reads a text or workbook list and prints one code, kind, value row per answer, or
 * JSON, or an xlsx workbook. The RiskCli fixture writes the fixture files in SetUp and prefixes
 * every run with --data-root and risk, so tests give only the query arguments. Exit 0 means
 * answered, 1 an unknown code or faults found by check, and 2 refused input or a broken file.
 */
#include "platform/workbook.h"
#include "risk/risk_fixture.h"
#include "support/built_programs.h"
#include "support/xlsx_reader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

using velora::test::CliRun;

class RiskCli : public ::testing::Test {
protected:
    // When the build directory variable is empty, the test is skipped rather than failed;
    // otherwise the fixture files are written into the temporary data root before each test.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        velora::test::writeRiskFixture(data);
    }
    // Every run sees the fixture written in SetUp, because the data root and the risk subcommand
    // are always prepended.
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
    // A risk row is code, description, group number, criterion name and document path. Four
    // backslashes in the literal are two in the output, so each path separator is printed doubled.
    EXPECT_EQ(lines[0], u"0101.21\tDamızlık atlar\t1\tGözetim\tDosyalar\\\\Genelgeler\\\\Gözetim.doc"_s);
    EXPECT_EQ(
        lines[1],
        u"01.01\tTüm Alt Pozisyonlar\t2\tTarım Kontrolü\tDosyalar\\\\Tarife ve İzahname\\\\BTB Listesi.doc"_s);
    // The criterion name only on a record's first row.
    EXPECT_EQ(
        lines[3],
        u"0101.21.00.00.90\tÖTV %25, ek, açıklama\t3\t\tDosyalar\\\\Tarife ve İzahname\\\\Tarife\\\\26Fasıl.dll"_s);
    // The archive row has an empty group field, Bey. Arşivim in the criterion column and
    // kiymetithalat as its last field.
    EXPECT_EQ(lines[8], u"0101.21\tTarife,Menşei veya Kıymet yönünden emsal beyanname kayıtları.\t\tBey. "
                        u"Arşivim\tkiymetithalat"_s);
    // The separator follows all risk rows, the archive row included.
    EXPECT_EQ(lines[9], u"--"_s);
    // A rate row has three fields: the code, the rate text and a number.
    EXPECT_EQ(lines[10], u"0101.21.00.00.00\t- - Damızlıklar        %0 (a)\t1"_s);
    EXPECT_EQ(lines[11], QString());
}

// Without --twelve the twelve-digit query still brings the .90 row. With --twelve that row is gone
// and the .10 row shows, so the flag narrows the match to all twelve digits.
TEST_F(RiskCli, TwelveDigitModeAndExportSearch) {
    const CliRun normal = run({u"010121000010"_s, u"--year"_s, u"2026"_s});
    const CliRun twelve = run({u"010121000010"_s, u"--year"_s, u"2026"_s, u"--twelve"_s});
    EXPECT_TRUE(normal.out.contains(u"0101.21.00.00.90\t"_s));
    EXPECT_FALSE(twelve.out.contains(u"0101.21.00.00.90\t"_s));
    EXPECT_TRUE(twelve.out.contains(u"0101.21.00.00.10\t"_s));
    // An export search from 2006: the hidden import rates are printed after "--".
    const CliRun exp = run({u"0101"_s, u"--year"_s, u"2010"_s, u"--export"_s});
    EXPECT_EQ(exp.exitCode, 0);
    // The whole output is compared: one risk row with an empty last field, the separator and a
    // single rate row whose text names 2010.
    EXPECT_EQ(exp.out, u"0101\tAtlar\t1\tİhracat 2010\t\n--\n0101.21.00.00.00\t2010 oranı %0\t1\n"_s);
}

TEST_F(RiskCli, UnknownCodeIsFlagged) {
    const CliRun r = run({u"9999"_s, u"--year"_s, u"2026"_s});
    EXPECT_EQ(r.exitCode, 1);
    // An unknown code prints only the separator and the flag, and exits 1 rather than 0 or 2.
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
    // Every case must exit 2 and name its cause on stderr. The causes are a year with no records,
    // a letter in the code, too few digits (four for import, six for export), the year 1999, next
    // year, an unknown option and an unreadable --batch list. Next year comes from the current
    // date so the case never ages.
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
    // The list repeats 0101.21 and ends lines with CRLF, so duplicates and CR characters must not
    // create extra answers.
    data.writeText(u"liste.txt"_s, list.join(u"\r\n"_s) + u"\r\n"_s);
    const CliRun batch = run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s});
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();

    // Each code answered once, in the order of its first line; the archive row is no criterion.
    QString expected;
    // The expected batch output is rebuilt from single runs of each distinct code, in the order of
    // its first appearance. Each expected row starts with the list's code, not the code printed by
    // the single run.
    QStringList answered;
    for (const QString& code : list) {
        if (answered.contains(code))
            continue;
        answered << code;
        const CliRun single = run({code, u"--year"_s, u"2026"_s});
        // Lines before the "--" line are risk rows and lines after it rate rows; the flag flips
        // when the separator is reached.
        bool rates = false;
        for (const QString& line : single.out.split(u'\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(u'\t');
            if (line == u"--") {
                rates = true;
            } else if (line == u"Hatalı GTİP") {
                // The unknown-code row ends in a tab, leaving its value field empty.
                expected += code + u"\tHatalı GTİP\t\n"_s;
            } else if (!rates && !f.value(3).isEmpty()) {
                expected +=
                    code + (f.value(4) == u"kiymetithalat" ? u"\tarchive\t"_s : u"\trisk\t"_s) + f[3] + u'\n';
            } else if (rates) {
                // A rate row joins the rate row's code and rate text with one blank; the third
                // field is dropped.
                expected += code + u"\trate\t"_s + f[0] + u' ' + f[1] + u'\n';
            }
        }
    }
    EXPECT_EQ(batch.out, expected);
}

TEST_F(RiskCli, BatchWorkbookHasASummaryAndASheetPerCode) {
    // The last line, 0101.21 with a trailing dot, counts as the first code again, so it gets
    // neither a summary row nor a sheet. The text after the semicolon on the 9999 line is ignored.
    data.writeText(u"liste.txt"_s, u"0101.21\n9999;ikinci sütun\n\n8471.30\n0101.21.\n"_s);
    const QString out = data.path(u"sonuc.xlsx"_s);
    const CliRun r = run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s, u"--xlsx"_s, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    velora::test::XlsxReader x(out);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    // The summary sheet comes first, then one sheet per distinct code, named after it and in list
    // order.
    EXPECT_EQ(x.sheetNames(), (QStringList{u"Özet"_s, u"0101.21"_s, u"9999"_s, u"8471.30"_s}));
    EXPECT_EQ(x.cellText(u"A2"_s), u"0101.21"_s);
    // B2 joins the criterion names with "; " in row order. The archive goes to column E instead,
    // and column D holds text only for the unknown code.
    EXPECT_TRUE(x.cellText(u"B2"_s).startsWith(u"Gözetim; Tarım Kontrolü; ÖTV"));
    EXPECT_FALSE(x.cellText(u"B2"_s).contains(u"Bey. Arşivim"_s)); // the user's archive is no criterion
    EXPECT_EQ(x.cellText(u"E2"_s), u"Bey. Arşivim"_s);
    EXPECT_EQ(x.cellText(u"D2"_s), QString());
    EXPECT_EQ(x.cellText(u"D3"_s), u"Hatalı GTİP"_s);
    EXPECT_EQ(x.lastRowWithValue(), 4); // the repeated code has no second row
    // Sheet 1 is the first code's sheet, with the single-query layout and codes written after a
    // leading blank. Sheet 3 belongs to 8471.30, because sheet 2 is the one for 9999.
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
    // Only column A of the list workbook is read, so the output begins with 0101.21's first
    // criterion and ends with the flag for 9999.
    EXPECT_TRUE(r.out.startsWith(u"0101.21\trisk\tGözetim\n"_s)) << r.out.toStdString();
    EXPECT_TRUE(r.out.endsWith(u"9999\tHatalı GTİP\t\n"_s));
}

// The sample tree answers the everyday questions: criteria and rates for its codes, on both sides
// of 2006 and 2014, with no "Hatalı GTİP" for a code of the schedule.
TEST_F(RiskCli, SampleTreeAnswersForItsCodes) {
    // The sample tree is generated into a sample folder under the data root. Every later query in
    // this test points --data-root at that folder instead of the fixture.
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
    // Each case must exit 0 without the unknown-code flag, and the text after the first separator
    // must begin with the code exactly as queried.
    for (const QStringList& c : cases) {
        const auto [exit, out] = sample(c);
        EXPECT_EQ(exit, 0) << c.join(u' ').toStdString();
        EXPECT_FALSE(out.contains(u"Hatalı GTİP"_s)) << out.toStdString();
        EXPECT_TRUE(out.section(u"--\n"_s, 1).startsWith(c[0])) << out.toStdString(); // its rate line
    }
    EXPECT_TRUE(sample({u"0101.21"_s, u"--year"_s, u"2026"_s}).second.contains(u"HÖ.doc"_s));
    // Criteria belong to their chapters: no product-safety or IT registration criterion on live
    // horses, no live-animal criterion on computers.
    for (const char* year : {"2005", "2010", "2015", "2026"}) {
        // Collects the fourth field, the criterion name, of every line before the first separator
        // and joins them with "|". The checks below then match substrings against all criterion
        // names of one query.
        auto criteria = [&](const QString& code) {
            QStringList names;
            const QString risks =
                sample({code, u"--year"_s, QString::fromLatin1(year)}).second.section(u"--\n"_s, 0, 0);
            for (const QString& line : risks.split(u'\n', Qt::SkipEmptyParts))
                names << line.section(u'\t', 3, 3);
            return names.join(u'|');
        };
        const QString horses = criteria(u"0101"_s);
        EXPECT_TRUE(horses.contains(u"Veteriner"_s) || horses.contains(u"Tarım"_s))
            << year << horses.toStdString();
        // None of these names may show on live horses in any of the four years.
        for (const char* foreign : {"TAREKS", "BTK", "Gözetim", "Bandrol", "ÖTV", "KDV"})
            EXPECT_FALSE(horses.contains(QString::fromUtf8(foreign))) << year << " " << foreign;
        EXPECT_FALSE(criteria(u"8471"_s).contains(u"Veteriner"_s)) << year;
    }
    // One legal rate per code and year.
    for (const char* year : {"2005", "2010", "2026"}) {
        // The dump subcommand prints the records of the legal-rate file for the year, with four
        // fields each.
        const CliRun legal =
            velora::test::runCli({u"--data-root"_s, root, u"dump"_s, u"--fields"_s, u"4"_s,
                                  root + u"KanuniVergi"_s + QString::fromLatin1(year) + u".dll"_s});
        ASSERT_EQ(legal.exitCode, 0) << legal.err.toStdString();
        QHash<QString, QString> rates;
        for (const QString& line : legal.out.split(u'\n', Qt::SkipEmptyParts)) {
            // Field 0 holds several code lines joined by a literal backslash-r-backslash-n. Each
            // line is a code and its rate, split at the first semicolon.
            for (const QString& codeLine : line.section(u'\t', 0, 0).split(u"\\r\\n"_s)) {
                const QString code = codeLine.section(u';', 0, 0), rate = codeLine.section(u';', 1);
                // A code may occur only once in the whole file; the first check also shows when a
                // repeat carries a different rate.
                EXPECT_TRUE(!rates.contains(code) || rates[code] == rate) << code.toStdString();
                EXPECT_FALSE(rates.contains(code)) << "repeated " << code.toStdString();
                rates.insert(code, rate);
            }
        }
        // More than ten codes are required, so an empty or unread file cannot pass the checks
        // above.
        EXPECT_GT(rates.size(), 10) << year;
    }
    EXPECT_TRUE(sample({u"8471.30"_s, u"--year"_s, u"2015"_s}).second.contains(u"R.G."_s));
}

namespace {

// The user's settings file for a child program (the name of the official-use notice, the footer).
class SettingsFile {
public:
    // Writes the INI text to Velora/Velora.conf in a temporary directory and points
    // XDG_CONFIG_HOME there, so child programs started afterwards read it. The destructor puts
    // back the value read here.
    explicit SettingsFile(const QString& contents) : m_old(qgetenv("XDG_CONFIG_HOME")) {
        QDir(m_dir.path()).mkpath(u"Velora"_s);
        QFile f(m_dir.filePath(u"Velora/Velora.conf"_s)); // the INI syntax
        f.open(QIODevice::WriteOnly);
        f.write(contents.toUtf8());
        f.close();
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    }
    ~SettingsFile() { qputenv("XDG_CONFIG_HOME", m_old); }

private:
    // Holds the config file; the object must live until the test's child runs are done.
    QTemporaryDir m_dir;
    QByteArray m_old;
};

} // namespace

// A list as brokers save it: blank lines, a spreadsheet's "Unicode text", CR-only line ends, bad
// codes named by their physical line, --twelve with a short code, the rows as JSON.
TEST_F(RiskCli, BatchListsAndTheirMessages) {
    QString text;
    for (int line = 1; line <= 43; ++line)
        text += line == 1 ? u"0101.21\r\n"_s : u"\r\n"_s;
    text += u"01a1\r\n8471.30\r\n"_s; // 01a1 on line 44
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {{"UTF-8", text.toUtf8()},
                 {"UTF-16 with its mark",
                  QByteArray("\xFF\xFE", 2) +
                      QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
                 {"CR only", QString(text).replace(u"\r\n"_s, u"\r"_s).toUtf8()}};
    // The same list is given in three encodings and line-end styles, and each must give the same
    // line number and rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile f(data.path(u"liste.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const CliRun r = run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(u"liste.txt: 44: "_s)) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(u"0101.21\trisk\tGözetim\n"_s)) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(u"8471.30\trisk\tKriter 12\n"_s));
    }

    // --twelve: a code of fewer than twelve digits is refused, alone or in a list.
    const CliRun shortCode = run({u"0101.21"_s, u"--twelve"_s, u"--year"_s, u"2026"_s});
    EXPECT_EQ(shortCode.exitCode, 2);
    EXPECT_TRUE(shortCode.err.contains(u"12 haneli"_s)) << shortCode.err.toStdString();
    data.writeText(u"liste.txt"_s, u"010121000010\n\n0101.21\n"_s);
    const CliRun twelve =
        run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s, u"--twelve"_s});
    EXPECT_EQ(twelve.exitCode, 2);
    EXPECT_TRUE(twelve.err.contains(u"liste.txt: 3: --twelve 12 haneli"_s)) << twelve.err.toStdString();
    EXPECT_TRUE(twelve.out.contains(u"0101.21.00.00.10\trisk\tÖTV\n"_s)) << twelve.out.toStdString();

    // --json: the same rows as arrays of strings.
    data.writeText(u"liste.txt"_s, u"9999\n0101.21\n"_s);
    // --json is given before --data-root and the subcommand. The rows become arrays of three
    // strings, with an empty string for an empty field.
    const CliRun json =
        velora::test::runCli({u"--json"_s, u"--data-root"_s, data.root(), u"risk"_s, u"--batch"_s,
                              data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s});
    EXPECT_EQ(json.exitCode, 0) << json.err.toStdString();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.out.toStdString();
    const QJsonArray rows = doc.array();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows.first().toArray(), (QJsonArray{u"9999"_s, u"Hatalı GTİP"_s, QString()}));
    EXPECT_EQ(rows.at(1).toArray(), (QJsonArray{u"0101.21"_s, u"risk"_s, u"Gözetim"_s}));
    // The last array is a rate row, so rate rows still come after the risk rows.
    EXPECT_EQ(rows.last().toArray().at(1).toString(), u"rate"_s);
}

// The workbook of a batch takes the notice name and the footer from the settings, as the
// window's export does.
TEST_F(RiskCli, BatchWorkbookUsesTheSettings) {
    const SettingsFile settings(u"[user]\nname=ayşe\n[maker]\nweb=https://ornek.example\n"_s);
    data.writeText(u"liste.txt"_s, u"0101.21\n"_s);
    const QString out = data.path(u"sonuc.xlsx"_s);
    const CliRun r = run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s, u"--xlsx"_s, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    velora::test::XlsxReader x(out);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.footer(1).center, u"https://ornek.example"_s);
    // The name ayşe comes back upper-cased inside the notice that opens the D6 note. The maker
    // address becomes the first code sheet's centre footer.
    EXPECT_TRUE(x.cellText(u"D6"_s, 1).startsWith(u"SAYIN AYŞE, BU BİLGİLER HİZMETE ÖZELDİR.\n"_s))
        << x.cellText(u"D6"_s, 1).toStdString();
}

// Past 500 codes every row goes on one sheet with the code in its first column.
TEST_F(RiskCli, LongBatchPutsEveryRowOnOneSheet) {
    // 0101.21, then 600 codes from 99990000 to 99990599, then 0101.21 again: 601 distinct codes.
    // That passes the 500 past which one sheet replaces a sheet per code.
    QString list = u"0101.21\n"_s;
    for (int i = 0; i < 600; ++i)
        list += u"9999%1\n"_s.arg(i, 4, 10, QLatin1Char('0'));
    list += u"0101.21\n"_s;
    data.writeText(u"liste.txt"_s, list);
    const QString out = data.path(u"sonuc.xlsx"_s);
    const CliRun r = run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s, u"--xlsx"_s, out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    velora::test::XlsxReader x(out);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.sheetNames(), (QStringList{u"Özet"_s, u"Kritikler"_s}));
    EXPECT_EQ(x.lastRowWithValue(0), 602); // a row per distinct code below the header
    EXPECT_EQ(x.cellText(u"A1"_s, 1), u"Sorgulanan GTİP"_s);
    EXPECT_EQ(x.cellText(u"A2"_s, 1), u"0101.21"_s);
    EXPECT_EQ(x.cellText(u"B2"_s, 1), u"Risk Kriteri"_s);
    EXPECT_EQ(x.cellText(u"D2"_s, 1), u"Gözetim"_s);
    // 8 criterion rows (the archive row is not one) and the rate row of the one code that has any.
    EXPECT_EQ(x.lastRowWithValue(1), 1 + 8 + 1);
    EXPECT_EQ(x.cellText(u"B10"_s, 1), u"Vergi Oranı"_s);
}

// A broken file is never a silent success: the archive and the rate file name file and line,
// exit 2, keep the rows read; no "Hatalı GTİP" when the rate file was not read whole.
TEST_F(RiskCli, BrokenFilesExitTwoWithTheirPlace) {
    // The archive file ends inside an open quote. The run still prints the risk rows it read,
    // exits 2 and names file, error number and line; a batch run reports the same.
    data.writeRaw(u"kiymetithalat.dll"_s, "\"8471\",\"a\r\n");
    const CliRun archive = run({u"0101.21"_s, u"--year"_s, u"2026"_s});
    EXPECT_EQ(archive.exitCode, 2);
    EXPECT_TRUE(archive.err.contains(u"kiymetithalat.dll: error 62 at line 1"_s))
        << archive.err.toStdString();
    EXPECT_TRUE(archive.out.startsWith(u"0101.21\tDamızlık atlar"_s));
    data.writeText(u"liste.txt"_s, u"0101.21\n"_s);
    const CliRun batch = run({u"--batch"_s, data.path(u"liste.txt"_s), u"--year"_s, u"2026"_s});
    EXPECT_EQ(batch.exitCode, 2);
    EXPECT_TRUE(batch.err.contains(u"kiymetithalat.dll: error 62 at line 1"_s)) << batch.err.toStdString();

    // The rate file's second line leaves a quote open. Because the file was not read whole, 9999
    // must not be flagged as unknown.
    data.writeRaw(u"VergiRejimi2026.dll"_s,
                  "\"0101.21.00.00.00;%10\",\"n\",\"\",\"0\"\r\n\"9999;x,\"n\",\"\",\"0\"\r\n");
    const CliRun rates = run({u"9999"_s, u"--year"_s, u"2026"_s});
    EXPECT_EQ(rates.exitCode, 2);
    EXPECT_FALSE(rates.out.contains(u"Hatalı GTİP"_s)) << rates.out.toStdString();
    EXPECT_TRUE(rates.err.contains(u"VergiRejimi2026.dll: error 62 at line 2"_s)) << rates.err.toStdString();
    // Removing VergiRejim2010.dll must give exit 2 and that error number on stderr, again without
    // the unknown-code flag.
    QFile::remove(data.path(u"VergiRejim2010.dll"_s));
    const CliRun missing = run({u"0101"_s, u"--year"_s, u"2010"_s, u"--export"_s});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_FALSE(missing.out.contains(u"Hatalı GTİP"_s));
    EXPECT_TRUE(missing.err.contains(u"error 53"_s)) << missing.err.toStdString();

    // velora-cli check names the broken record of a risk file and of a rate file.
    data.writeRaw(u"Risk ithalati2026.dll"_s,
                  "\"1\",\"K\",\"0101,a\",\"n\",\"\",\"0\"\r\n\"1\",\"K2\",\"0101,b,\"n2\",\"\",\"0\"\r\n");
    const CliRun check = velora::test::runCli({u"--data-root"_s, data.root(), u"check"_s});
    EXPECT_EQ(check.exitCode, 1); // faults found
    EXPECT_TRUE(check.out.contains(u"Risk ithalati2026.dll\t2\t62"_s)) << check.out.toStdString();
    EXPECT_TRUE(check.out.contains(u"VergiRejimi2026.dll\t2\t62"_s)) << check.out.toStdString();
}

/*
 * Runs the built program's btb command as a child process against a temporary data root and checks
 * its standard output, standard error and exit code. SetUp seeds five rulings and an update file,
 * and run puts the data root and the command name in front of every argument list. Going by the
 * expected values, a run exits 0 when it prints lines, 1 when nothing matches and 2 for bad input
 * or a broken file. Some tests overwrite the record file with raw bytes, so that a record is cut
 * short and a page is written as a PDF.
 */
#include "btb/btb_records.h"
#include "support/built_programs.h"
#include "support/fixture_builder.h"
#include "support/pdf_text.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

class BtbCli : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the build directory the test is skipped rather than failed.
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        // Each record differs so that one case can single it out. The first has a tab inside its
        // description, and the second carries a legal-note field that shows as MÜLGA with its
        // article. The fourth has a reference without the TR prefix and a date of the form
        // 1.2.2012, which comes out as YÜRÜRLÜĞÜ BELİRSİZ. The fifth is marked Mülga, which comes
        // out as YÜRÜRLÜKTEN KALDIRILMIŞTIR. The fifth field (IŞIK) is searched by --words.
        data.writeRecords(
            velora::btb::recordFile(),
            {{u"TR.34.08.0001"_s, u"15.03.2008"_s, u"8471.30.00.00.00"_s, u"Dizüstü\tbilgisayar"_s,
              u"GYK 1"_s, u""_s},
             {u"TR.34.08.0002"_s, u"01.06.2012"_s, u"8471.30.00.00.00"_s, u"Tablet bilgisayar"_s, u"GYK 1"_s,
              u"GK9/5a"_s},
             {u"TR.35.10.0003"_s, u"02.02.2010"_s, u"8517.13.00.00.00"_s, u"Akıllı telefon"_s, u"IŞIK"_s,
              u""_s},
             {u"1234.06.12.17"_s, u"1.2.2012"_s, u"0101.21.00.00.00"_s, u"Damızlık aygır"_s, u""_s, u""_s},
             {u"TR.33.08.0005"_s, u"14.03.2008"_s, u"0102.21.30.00.00"_s, u"Damızlık inek"_s, u""_s,
              u"Mülga"_s}});
        // Cases without --data-date are judged against the 15.03.2014 in this file. At that date
        // the ruling of 15.03.2008 is still listed, but under --data-date 16.03.2014 it is not.
        data.writeRecords(u"Guncelleme\\Guncel.dll"_s, {{u"26"_s, u"15.03.2014"_s}});
    }
    // Callers pass only btb options, because the data root and the command name are always put in
    // front.
    velora::test::CliRun run(const QStringList& args) {
        return velora::test::runCli(QStringList{u"--data-root"_s, data.root(), u"btb"_s} + args);
    }
    TempDataRoot data;
};

} // namespace

// Every expected output with two lines lists its matches from the later written record to the
// earlier one. Without --all, repealed or expired rulings are left out, so the first case shows
// only the 2008 laptop. The tab stored in a description is printed as backslash-t, so each line
// keeps five tab-separated fields. With --split, a record matching any one of the words is listed.
// A loose phrase with a blank cannot match text that holds a tab.
TEST_F(BtbCli, LinesInListOrderWithValidityTexts) {
    struct Case {
        QStringList args;
        int exit;
        QString out;
    } cases[] = {
        {{u"--gtip"_s, u"8471"_s},
         0,
         u"TR.34.08.0001\t15.03.2008\t8471.30.00.00.00\tYÜRÜRLÜKTE / 15.03.2008\tDizüstü\\tbilgisayar\n"_s},
        {{u"--gtip"_s, u"8471"_s, u"--all"_s},
         0,
         u"TR.34.08.0002\t01.06.2012\t8471.30.00.00.00\tMÜLGA (4458 s.k.'un 9/5-a.Md.)\tTablet bilgisayar\n"
         "TR.34.08.0001\t15.03.2008\t8471.30.00.00.00\tYÜRÜRLÜKTE / 15.03.2008\tDizüstü\\tbilgisayar\n"_s},
        // The data date decides expiry: one day later the ruling of 15.03.2008 has expired.
        {{u"--gtip"_s, u"8471.30"_s, u"--data-date"_s, u"16.03.2014"_s}, 1, u""_s},
        {{u"--all"_s, u"--office"_s, u"33"_s},
         0,
         u"TR.33.08.0005\t14.03.2008\t0102.21.30.00.00\tYÜRÜRLÜKTEN KALDIRILMIŞTIR\tDamızlık inek\n"_s},
        {{u"--all"_s, u"--ref"_s, u"12"_s},
         0,
         u"1234.06.12.17\t1.2.2012\t0101.21.00.00.00\tYÜRÜRLÜĞÜ BELİRSİZ (Veriliş tarihi okunamadı)\tDamızlık aygır\n"_s},
        {{u"--year"_s, u"2010"_s},
         0,
         u"TR.35.10.0003\t02.02.2010\t8517.13.00.00.00\tYÜRÜRLÜKTE / 02.02.2010\tAkıllı telefon\n"_s},
        {{u"--words"_s, u"ışık"_s},
         0,
         u"TR.35.10.0003\t02.02.2010\t8517.13.00.00.00\tYÜRÜRLÜKTE / 02.02.2010\tAkıllı telefon\n"_s},
        {{u"--words"_s, u"AKILLI dizüstü"_s}, 1, u""_s},
        {{u"--words"_s, u"AKILLI dizüstü"_s, u"--split"_s},
         0,
         u"TR.35.10.0003\t02.02.2010\t8517.13.00.00.00\tYÜRÜRLÜKTE / 02.02.2010\tAkıllı telefon\n"
         "TR.34.08.0001\t15.03.2008\t8471.30.00.00.00\tYÜRÜRLÜKTE / 15.03.2008\tDizüstü\\tbilgisayar\n"_s},
        {{u"--gtip"_s, u"9999"_s}, 1, u""_s},
        // Loose matching: typed without Turkish letters, found with them; the output is the same.
        {{u"--words"_s, u"akilli"_s}, 1, u""_s},
        {{u"--words"_s, u"akilli"_s, u"--loose"_s},
         0,
         u"TR.35.10.0003\t02.02.2010\t8517.13.00.00.00\tYÜRÜRLÜKTE / 02.02.2010\tAkıllı telefon\n"_s},
        {{u"--words"_s, u"ISIK"_s, u"--loose"_s},
         0,
         u"TR.35.10.0003\t02.02.2010\t8517.13.00.00.00\tYÜRÜRLÜKTE / 02.02.2010\tAkıllı telefon\n"_s},
        {{u"--words"_s, u"DIZUSTU BILGISAYAR"_s, u"--loose"_s, u"--all"_s}, 1, u""_s}, // a tab, not a blank
        {{u"--words"_s, u"damizlik"_s, u"--loose"_s, u"--all"_s},
         0,
         u"TR.33.08.0005\t14.03.2008\t0102.21.30.00.00\tYÜRÜRLÜKTEN KALDIRILMIŞTIR\tDamızlık inek\n"
         "1234.06.12.17\t1.2.2012\t0101.21.00.00.00\tYÜRÜRLÜĞÜ BELİRSİZ (Veriliş tarihi okunamadı)\tDamızlık aygır\n"_s},
        {{u"--words"_s, u"tablet dizustu"_s, u"--loose"_s, u"--split"_s},
         0,
         u"TR.34.08.0001\t15.03.2008\t8471.30.00.00.00\tYÜRÜRLÜKTE / 15.03.2008\tDizüstü\\tbilgisayar\n"_s},
    };
    // A failure message names the arguments and the program's standard error, so a broken case in
    // the table can be found.
    for (const Case& c : cases) {
        const velora::test::CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(u' ').toStdString() << "\n" << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }
}

// Each argument list is refused with exit 2 and a message. The cases are: a GTİP with a letter,
// GTİP and words together, office 99, a reference with a letter, a two-digit year, the impossible
// date 31.02, blank words, --pdf without --ref-exact, an unknown option, and --loose without
// --words.
TEST_F(BtbCli, BadInputAndBrokenFilesExitWithTwo) {
    const QStringList bad[] = {{u"--gtip"_s, u"84a1"_s}, {u"--gtip"_s, u"8471"_s, u"--words"_s, u"x"_s},
                               {u"--office"_s, u"99"_s}, {u"--ref"_s, u"1a"_s},
                               {u"--year"_s, u"08"_s},   {u"--data-date"_s, u"31.02.2014"_s},
                               {u"--words"_s, u"  "_s},  {u"--pdf"_s, u"x.pdf"_s},
                               {u"--nonsense"_s},        {u"--gtip"_s, u"8471"_s, u"--loose"_s}};
    for (const QStringList& args : bad) {
        const velora::test::CliRun r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // A record cut short: the records before it, then the failure.
    data.writeRaw(
        velora::btb::recordFile(),
        "\"TR.34.08.0001\",\"15.03.2008\",\"8471.30.00.00.00\",\"a\",\"b\",\"\"\r\n\"TR.34.08.0002\",\"x");
    // The first record is printed before the cut one is reached, so its line appears on standard
    // output even though the run exits 2. Standard error must carry 62, the fault number for a
    // record that ends before its fields do.
    const velora::test::CliRun r = run({u"--data-date"_s, u"15.03.2014"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.out, u"TR.34.08.0001\t15.03.2008\t8471.30.00.00.00\tYÜRÜRLÜKTE / 15.03.2008\ta\n"_s);
    EXPECT_TRUE(r.err.contains(u"62"_s)) << r.err.toStdString();
    // With the record file gone, even a run with no options fails with exit 2.
    QFile::remove(data.path(velora::btb::recordFile()));
    EXPECT_EQ(run({}).exitCode, 2);
}

// A page goes only to the file named by --pdf. The test checks the PDF header and a size above
// 1000 bytes rather than the content. An unknown reference exits 1 and must leave no file behind.
TEST_F(BtbCli, WritesThePrintPageOfOneRecordAsPdf) {
    const QString pdf = data.root() + u"out.pdf"_s;
    velora::test::CliRun r = run({u"--ref-exact"_s, u"TR.33.08.0005"_s, u"--pdf"_s, pdf});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_GT(f.size(), 1000);
    r = run({u"--ref-exact"_s, u"TR.99.99.9999"_s, u"--pdf"_s, data.root() + u"none.pdf"_s});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(data.root() + u"none.pdf"_s));
}

// A broken file: the page of a record read before the fault is still written, and the fault is
// named on standard error with exit 2; a record after the fault is not found.
TEST_F(BtbCli, PdfOfARecordReadBeforeABrokenRecordIsWrittenAndTheFaultNamed) {
    // The description is stored as single-byte text, and the page text read back must show it
    // decoded. The second record stops inside its second field.
    data.writeRaw(velora::btb::recordFile(), "\"TR.34.21.0001\",\"15.03.2021\",\"8471.30.00.00.00\","
                                             "\"Diz\xFCst\xFC bilgisayar\",\"GYK 1\",\"\"\r\n"
                                             "\"TR.34.21.0002\",\"x");
    struct Case {
        QString reference;
        bool written;
    } cases[] = {{u"TR.34.21.0001"_s, true}, {u"TR.34.21.0002"_s, false}};
    for (const Case& c : cases) {
        const QString pdf = data.root() + c.reference + u".pdf"_s;
        const velora::test::CliRun r = run({u"--ref-exact"_s, c.reference, u"--pdf"_s, pdf});
        EXPECT_EQ(r.exitCode, 2) << c.reference.toStdString();
        // Both references exit 2 and name the file with fault 62, whether or not a page was
        // written.
        EXPECT_TRUE(r.err.contains(u"Btbler.dll"_s) && r.err.contains(u"62"_s)) << r.err.toStdString();
        EXPECT_EQ(QFile::exists(pdf), c.written) << c.reference.toStdString();
        if (c.written) {
            const std::optional<QStringList> pages = velora::test::pdfPageTexts(pdf);
            ASSERT_TRUE(pages);
            EXPECT_TRUE(pages->join(u' ').contains(u"Dizüstü bilgisayar"_s));
        }
    }
}

// velora-cli search: rows in list order, messages on standard error, exit codes.
#include "core/error_texts.h"
#include "core/errors.h"
#include "search/search_fixture.h"
#include "support/built_programs.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

using velora::test::CliRun;

// Each test gets a fresh data root filled by writeSearchTree and runs the built velora-cli against
// it as a separate process.
class SearchCli : public ::testing::Test {
protected:
    void SetUp() override {
        // The program is found through the build directory that CTest sets; without it the test is
        // skipped rather than failed.
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        velora::test::writeSearchTree(data);
    }
    CliRun run(const QStringList& args) {
        // Every run puts the data root and the search subcommand first, so each test passes only
        // options and the query.
        return velora::test::runCli(QStringList{u"--data-root"_s, data.root(), u"search"_s} + args);
    }
    TempDataRoot data;
};

} // namespace

TEST_F(SearchCli, RowsAsTabSeparatedLinesInListOrder) {
    // The query is upper case and still matches "Gümrük İşlemleri Genelgesi", so case is folded by
    // the Turkish rule. The --area value 5 lists a folder labelled 7, so the option value and the
    // folder digit are different numbers.
    const CliRun r = run({u"--area"_s, u"5"_s, u"GÜMRÜK"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Columns are subject, date, number, article and folder, then the path with each backslash
    // doubled; an absent article prints as "-".
    EXPECT_EQ(r.out, u"Gümrük İşlemleri Genelgesi\t2010\t15\t-\t7 Genelgelerde (Gümrükler Genel Müdürlüğü)\t"
                     u"Dosyalar\\\\Genelgeler\\\\2010\\\\15.doc\n"_s);
    EXPECT_TRUE(r.err.isEmpty());
}

// Exit 0 means rows were found, 1 means nothing was found, and 2 means the text or the arguments
// were refused; any nonzero exit must leave standard output empty.
TEST_F(SearchCli, ExitCodesAndMessages) {
    struct Case {
        QStringList args;
        int exit;
        QString err; // contained in standard error
    } cases[] = {
        {{u"kanunu"_s}, 0, {}},
        {{u"bulunmayan söz"_s}, 1, {}},
        {{u"2009/"_s}, 2, u"Lütfen yıldan sonra sayı giriniz..."_s},
        {{u"   "_s}, 2, u"Lütfen aranacak kelimeleri giriniz."_s},
        {{}, 2, u"Lütfen aranacak kelimeleri giriniz."_s},
        {{u"--area"_s, u"7"_s, u"x"_s}, 2, u"--area"_s},
        {{u"-"_s}, 2, u"Lütfen yıldan sonra sayı giriniz..."_s},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(u' ').toStdString();
        // An empty expected text means standard error is not checked for that case.
        if (!c.err.isEmpty()) {
            EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        }
        if (c.exit != 0) {
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
    }
}

TEST_F(SearchCli, MissingIndexIsReportedAndTheSearchGoesOn) {
    // Without the communiqué index the search reports it and goes on with the other areas.
    ASSERT_TRUE(QFile::remove(data.path(u"Dosyalar\\Diğer Tebliğler\\Teblig\\index.dll"_s)));
    // The decree index now names a category "Yok" that has no file: its name is reported and the
    // two real categories are still read.
    data.writeText(u"Dosyalar\\Diğerleri\\Bkk\\index.dll"_s, u"Kararnameler\r\nYok\r\nKararlar\r\n"_s);
    const CliRun r = run({u"gümrük"_s});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, u"Bkk dosyası bulunamadı.\nYok.dll\nTebliğ index dosyası bulunamadı.\n"_s);
    // The missing communiqué index drops both the two communiqués and the foreign-trade row: 14 −
    // 3 = 11 rows.
    EXPECT_EQ(r.out.count(u'\n'), 11);
}

TEST_F(SearchCli, ABrokenFileIsNamedWithItsLineAndTheRunEndsAsBrokenData) {
    // The second communiqué opens a quote that never closes.
    data.writeRaw(u"Dosyalar\\Diğer Tebliğler\\Teblig\\Gümrük Genel Tebliğleri.dll"_s,
                  QByteArray("\"11\",\"G\xFCmr\xFCk bir\",\"T\\\\a.doc\"\r\n\"2\",\"G\xFCmr\xFCk iki"));
    const CliRun r = run({u"gümrük"_s});
    // Exit 2 even though rows were printed: broken data outranks a found result.
    EXPECT_EQ(r.exitCode, 2);
    // The message names the file by its data-root path and gives the error number, the line of the
    // unclosed quote and the text for ErrPastEndOfFile.
    EXPECT_EQ(r.err,
              u"Dosyalar\\Diğer Tebliğler\\Teblig\\Gümrük Genel Tebliğleri.dll: error 62 at line 2: "_s +
                  velora::errorDescription(velora::ErrPastEndOfFile) + u'\n');
    // What was read stays: the rows before the fault and those of the areas after it.
    EXPECT_TRUE(r.out.contains(u"Gümrük bir\t"_s)) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(u"Gümrük İşlemleri Genelgesi\t"_s)) << r.out.toStdString();
    // The record cut short by the fault is never listed.
    EXPECT_FALSE(r.out.contains(u"Gümrük iki"_s));
}

TEST_F(SearchCli, ANumberAsTheNoColumnWritesItIsFound) {
    // In area 2 only the decree with that number matches; the communiqué sharing it belongs to
    // another area.
    const CliRun r = run({u"--area"_s, u"2"_s, u"2009/15481"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(u"Gümrük Kanununun Uygulanmasına İlişkin Karar\t2009\t2009/15481\t"_s))
        << r.out.toStdString();
}

TEST_F(SearchCli, LooseFindsTitlesTypedWithoutTurkishLetters) {
    const CliRun exact = run({u"--area"_s, u"5"_s, u"GUMRUK ISLEMLERI"_s});
    EXPECT_EQ(exact.exitCode, 1) << exact.err.toStdString();
    EXPECT_TRUE(exact.out.isEmpty());
    const CliRun loose = run({u"--area"_s, u"5"_s, u"--loose"_s, u"GUMRUK ISLEMLERI"_s});
    EXPECT_EQ(loose.exitCode, 0) << loose.err.toStdString();
    EXPECT_EQ(loose.out,
              u"Gümrük İşlemleri Genelgesi\t2010\t15\t-\t7 Genelgelerde (Gümrükler Genel Müdürlüğü)\t"
              u"Dosyalar\\\\Genelgeler\\\\2010\\\\15.doc\n"_s);
    // Every area: the rows of the word written with its Turkish letters, line for line.
    const CliRun all = run({u"gumruk"_s, u"--loose"_s});
    EXPECT_EQ(all.exitCode, 0);
    EXPECT_EQ(all.out, run({u"gümrük"_s}).out);
    // 14 rows: 2 laws, 4 decrees, 1 regulation, 1 annex, 2 communiqués, 1 foreign-trade row, 1
    // circular and 2 letters.
    EXPECT_EQ(all.out.count(u'\n'), 14);
}

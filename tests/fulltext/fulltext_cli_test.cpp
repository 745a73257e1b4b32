// velora-cli fulltext: hits as TSV lines, the index form, exit codes.
#include "fulltext/fulltext_fixture.h"
#include "support/built_programs.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using velora::test::CliRun;
using velora::test::TempDataRoot;

namespace {

// Each test skips unless VELORA_BUILD_DIR is set, writes the full-text tree into a temporary data
// root, and points XDG_CACHE_HOME at a temporary folder until TearDown puts back the old value.
class FullTextCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        velora::test::writeFullTextTree(data);
        m_oldCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8()); // the child's cache: never the real one
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", m_oldCache); }
    // Every run adds --data-root and the fulltext command in front of the test's own arguments.
    CliRun run(const QStringList& args) {
        return velora::test::runCli(QStringList{u"--data-root"_s, data.root(), u"fulltext"_s} + args);
    }
    TempDataRoot data;
    QTemporaryDir cache;
    QByteArray m_oldCache;
};

} // namespace

// One damaged PDF among the files: the first index run reads the documents and lists the failure,
// its backslash path written with forward slashes.
TEST_F(FullTextCli, IndexFormCountsDocumentsAndListsFailures) {
    data.writeRaw(u"Dosyalar\\Bozuk\\bozuk.pdf"_s, "%PDF-1.4 bozuk");
    CliRun r = run({u"--index"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(
        r.out,
        u"documents 11\nread 11\nfailed 1\nDosyalar/Bozuk/bozuk.pdf\tdamaged PDF: poppler cannot open it\n"_s);
    // Nothing has changed, so the second run reads 0 documents but still lists the failure.
    r = run({u"--index"_s});
    EXPECT_EQ(
        r.out,
        u"documents 11\nread 0\nfailed 1\nDosyalar/Bozuk/bozuk.pdf\tdamaged PDF: poppler cannot open it\n"_s);
    // Both runs kept their index in one single folder under Velora in the temporary cache.
    EXPECT_TRUE(QDir(cache.path() + u"/Velora"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 1);
}

// A quoted phrase searched in area 5 gives one hit of four TSV fields: a score with three
// decimals, the path, the title and a passage with the matched words in brackets.
TEST_F(FullTextCli, HitsAreScorePathTitleAndPassageWithTheWordsInBrackets) {
    const CliRun r = run({u"\"menşe ispat belgesi\""_s, u"--area"_s, u"5"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1) << r.out.toStdString();
    const QStringList fields = lines[0].split(u'\t');
    ASSERT_EQ(fields.size(), 4);
    EXPECT_TRUE(QRegularExpression(u"^\\d+\\.\\d{3}$"_s).match(fields[0]).hasMatch())
        << fields[0].toStdString();
    EXPECT_EQ(fields[1], u"Dosyalar/T/dahilde.doc"_s);
    EXPECT_EQ(fields[2], u"Dahilde İşleme Rejimi Tebliği"_s);
    EXPECT_TRUE(fields[3].contains(u"eşyanın [menşe ispat belgesi], ithalat"_s)) << fields[3].toStdString();

    // With --loose the unaccented capitals GUMRUK and MUSAVIRLERININ find "Gümrük" and
    // "müşavirlerinin", and the passage brackets the words as the text spells them.
    const CliRun loose = run({u"GUMRUK"_s, u"MUSAVIRLERININ"_s, u"--loose"_s});
    EXPECT_EQ(loose.exitCode, 0);
    EXPECT_TRUE(loose.out.contains(u"\tDosyalar/Duyuru/duyuru.htm\tduyuru\t"_s)) << loose.out.toStdString();
    EXPECT_TRUE(loose.out.contains(u"[Gümrük] [müşavirlerinin]"_s)) << loose.out.toStdString();
    // --top 2 keeps two hit lines.
    const CliRun top = run({u"gümrük"_s, u"--top"_s, u"2"_s});
    EXPECT_EQ(top.out.split(u'\n', Qt::SkipEmptyParts).size(), 2);
}

// Exit 0 means hits were found, 1 means none and 2 means bad input, with the message on standard
// error; every non-zero exit leaves standard output empty.
TEST_F(FullTextCli, ExitCodesAndMessages) {
    struct Case {
        QStringList args;
        int exit;
        QString err; // contained in standard error
    } cases[] = {
        {{u"NCTS"_s}, 0, {}},
        {{u"GUMRUK"_s}, 1, {}},
        {{u"NCTS"_s, u"--area"_s, u"5"_s}, 1, {}},
        {{}, 2, u"Lütfen aranacak kelimeleri giriniz."_s},
        {{u"( ) - :"_s}, 2, u"yalnız işaretler"_s},
        {{QString(10000, u'x')}, 2, u"en çok 500 karakter"_s},
        {{u"x"_s, u"--area"_s, u"11"_s}, 2, u"--area"_s},
        {{u"x"_s, u"--top"_s, u"0"_s}, 2, u"--top"_s},
        {{u"x"_s, u"--yok"_s}, 2, u"unknown option"_s},
        {{u"--index"_s, u"x"_s}, 2, u"--index takes no query"_s},
    };
    for (const Case& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exit) << c.args.join(u' ').left(60).toStdString() << r.err.toStdString();
        if (!c.err.isEmpty()) {
            EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        }
        if (c.exit != 0) {
            EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        }
    }
    // No index can be kept where the cache is a file: exit 2 with the place and the reason.
    QFile blocker(cache.filePath(u"dosya"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // With XDG_CACHE_HOME naming a regular file, no cache folder can be made beneath it.
    qputenv("XDG_CACHE_HOME", blocker.fileName().toUtf8());
    const CliRun r = run({u"NCTS"_s});
    EXPECT_EQ(r.exitCode, 2);
    // The message must name metin.sqlite, the index file that could not be kept.
    EXPECT_TRUE(r.err.contains(u"metin.sqlite"_s)) << r.err.toStdString();
}

TEST_F(FullTextCli, AnIndexInUseIsSearchedAsItIsOrTheFailureSaysWhy) {
    ASSERT_EQ(run({u"--index"_s}).exitCode, 0);
    const QStringList folders =
        QDir(cache.path() + u"/Velora"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    // The index lives at <cache>/Velora/<one folder>/metin.sqlite.
    const QString file = cache.path() + u"/Velora/"_s + folders[0] + u"/metin.sqlite"_s;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock and holds it until COMMIT, while other connections
    // can still read.
    ASSERT_EQ(
        sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM meta WHERE key='yok'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Another program is writing: the query is answered from the index as it is, with a note.
    CliRun r = run({u"NCTS"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"\tDosyalar/Genelgeler/2012/7.doc\t"_s)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(u"not brought up to date (the index is in use by another program"_s) &&
                r.err.contains(u"searched as it is"_s))
        << r.err.toStdString();
    // Building the index needs the write lock, so --index fails with exit 2 and says why.
    r = run({u"--index"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(u"in use by another program"_s)) << r.err.toStdString();
    // In EXCLUSIVE locking mode SQLite keeps the lock taken by BEGIN EXCLUSIVE after the COMMIT,
    // so even reading is now shut out.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // It keeps the file to itself: no result at all, and why — never "nothing found".
    r = run({u"NCTS"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(u"metin.sqlite"_s) && r.err.contains(u"in use by another program"_s))
        << r.err.toStdString();
    // Closing the other connection frees the file, and the search works again.
    sqlite3_close(other);
    EXPECT_EQ(run({u"NCTS"_s}).exitCode, 0);
}

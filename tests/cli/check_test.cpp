// velora-cli check over a data tree: the sample tree reads whole; each broken file is named with
// the line of its broken record.
#include "btb/btb_records.h"
#include "core/codepage.h"
#include "core/paths.h"
#include "support/built_programs.h"
#include "tariff/tariff_files.h"
#include "tools/dictionary.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

using test::CliRun;

CliRun run(const QString& program, const QStringList& args) {
    return test::runBuiltProgram(program, args, 120000);
}

class CheckCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        root = programs.path() + u"/Gümrük Mevzuatı/"_s;
        ASSERT_EQ(run(u"velora-sample-data"_s, {root, u"--scale"_s, u"2"_s}).exitCode, 0);
    }
    CliRun check() { return run(u"velora-cli"_s, {u"--data-root"_s, root, u"check"_s}); }
    // Replaces the first occurrence of `from` in a file of the tree (stored path).
    void breakFile(const QString& stored, const QByteArray& from, const QByteArray& to) {
        QFile f(resolvePath(root, stored));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        f.close();
        const qsizetype at = bytes.indexOf(from);
        ASSERT_GE(at, 0) << from.toStdString();
        bytes.replace(at, from.size(), to);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    int lineOf(const QString& stored, const QByteArray& text) {
        QFile f(resolvePath(root, stored));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        return int(bytes.left(bytes.indexOf(text)).count('\n')) + 1;
    }

    QTemporaryDir programs;
    QString root;
};

TEST_F(CheckCommand, SampleTreeReadsWhole) {
    const CliRun r = check();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(r.out, QString());
}

TEST_F(CheckCommand, BrokenRecordsAreNamedByFileAndLine) {
    // A favourite whose added value is not a date, on the second record.
    QFile fav(resolvePath(root, u"Favorities.dll"_s));
    ASSERT_TRUE(fav.open(QIODevice::WriteOnly | QIODevice::Truncate));
    fav.write("\"A\",\"S\",\"C\",\"\",#2024-01-01 "
              "10:00:00#,\"a.doc\"\r\n\"B\",\"S\",\"C\",\"\",\"dün\",\"b.doc\"\r\n");
    fav.close();
    // A category list cut short in its last record.
    QFile list(resolvePath(root, u"Tarife.dll"_s));
    ASSERT_TRUE(list.open(QIODevice::Append));
    list.write("\"Yarım kayıt\",\"Dosyalar\\\\x.doc\"\r\n");
    const qint64 size = list.size();
    list.close();
    QFile whole(resolvePath(root, u"Tarife.dll"_s));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const int brokenLine = int(whole.readAll().count('\n'));
    ASSERT_GT(size, 0);

    const CliRun r = check();
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(u"Favorities.dll\t2\t13\tThe added date is not a date"_s))
        << r.out.toStdString();
    EXPECT_TRUE(lines.contains(u"Tarife.dll\t"_s + QString::number(brokenLine) +
                               u"\t62\tKayıt tamamlanmadan dosyanın sonuna gelindi"_s))
        << r.out.toStdString();
    EXPECT_EQ(lines.size(), 2) << r.out.toStdString();
}

TEST_F(CheckCommand, IndexLineWithoutItsCategoryFileIsNamed) {
    const QString index = u"Dosyalar\\Diğer Tebliğler\\Teblig\\index.dll"_s;
    QFile f(resolvePath(root, index));
    ASSERT_TRUE(f.exists());
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(cp1254::encode(u"Kayıp Kategori\r\n"_s));
    f.close();
    const int line = lineOf(index, cp1254::encode(u"Kayıp Kategori"_s));

    const CliRun r = check();
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.out,
        u"Dosyalar/Diğer Tebliğler/Teblig/index.dll\t"_s + QString::number(line) +
            u"\t53\tThe category file is missing: Dosyalar\\Diğer Tebliğler\\Teblig\\Kayıp Kategori.dll\n"_s);
}

TEST(CheckCommandUse, MissingDataRootIsBadUse) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir dir;
    const CliRun r = run(u"velora-cli"_s, {u"--data-root"_s, dir.filePath(u"nowhere"_s), u"check"_s});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_FALSE(r.err.isEmpty());
}

} // namespace

TEST_F(CheckCommand, BrokenTariffAndBtbFilesAreNamed) {
    QString chapter = tariff::chapterPath({QDate::currentDate().year(), tariff::Version::Turkish}, 1);
    QFile c(resolvePath(root, chapter));
    ASSERT_TRUE(c.open(QIODevice::Append));
    c.write("\"0101.99\",\"- kesik");
    c.close();
    QFile b(resolvePath(root, btb::recordFile()));
    ASSERT_TRUE(b.open(QIODevice::Append));
    b.write("\"TR.26.99\",\"01.02.2026\",\"0101.21.00.00.00\"\r\n");
    b.close();

    const CliRun r = check();
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    EXPECT_TRUE(lines[0].startsWith(u"Dosyalar/Tarife ve İzahname/Btbler/Btbler.dll\t"_s) ||
                lines[1].startsWith(u"Dosyalar/Tarife ve İzahname/Btbler/Btbler.dll\t"_s))
        << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(chapter.replace(u'\\', u'/') + u'\t')) << r.out.toStdString();
}

TEST_F(CheckCommand, BrokenDictionaryFilesAreNamedByTheLineOfTheEntry) {
    // An entry cut after its Turkish term, and a meaning whose quote is never closed.
    const QString turkish = kDictionaryFolder + u"ta"_s;
    const QString english = kDictionaryFolder + u"ec"_s;
    QFile t(resolvePath(root, turkish));
    ASSERT_TRUE(t.open(QIODevice::Append));
    t.write(cp1254::encode(u"Yarım terim\r\n"_s));
    t.close();
    QFile e(resolvePath(root, english));
    ASSERT_TRUE(e.open(QIODevice::Append));
    e.write(cp1254::encode(u"Gümrük\r\ncustoms\r\n\"Kapanmayan tırnak\r\n\r\n"_s));
    e.close();

    const CliRun r = check();
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    const QString folder = QString(kDictionaryFolder).replace(u'\\', u'/');
    EXPECT_EQ(lines,
              (QStringList{
                  folder + u"ec\t"_s + QString::number(lineOf(english, cp1254::encode(u"Kapanmayan"_s)) - 2) +
                      u"\t62\tKayıt tamamlanmadan dosyanın sonuna gelindi"_s,
                  folder + u"ta\t"_s + QString::number(lineOf(turkish, cp1254::encode(u"Yarım terim"_s))) +
                      u"\t62\tKayıt tamamlanmadan dosyanın sonuna gelindi"_s,
              }))
        << r.out.toStdString();
}

// Every file the check can name is read: the declaration archives (both shapes), the installed
// update's date, the risk years down to the first the window offers; a category name that climbs
// out of the tree is named and the file it points at is not read.
TEST_F(CheckCommand, ReadsArchivesUpdateDateOldestRiskYearAndRefusesClimbingNames) {
    struct Case {
        QString stored; // file written into the tree
        QByteArray bytes;
        QString shown; // the path the fault names
        int line;
        int number;
    };
    const QByteArray sixteen =
        "\"8471.30.00.00.00\",\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",\"h\",\"i\",\"j\",\"k\",\"l\","
        "\"m\",\"n\",\"o\"\r\n";
    const Case cases[] = {
        // Whole first record, the second cut short after three fields.
        {u"kiymetithalat.dll"_s, sixteen + "\"0101.21\",\"a\",\"b\"\r\n", u"kiymetithalat.dll"_s, 2, 62},
        // The second archive's records have fifteen fields: the second record is cut.
        {u"kiymetihracat2.dll"_s, sixteen.left(sixteen.lastIndexOf(",\"o\"")) + "\r\n\"0101\"\r\n",
         u"kiymetihracat2.dll"_s, 2, 62},
        // The installed update without its date.
        {u"Guncelleme\\Guncel.dll"_s, "\"26\"\r\n", u"Guncelleme/Guncel.dll"_s, 2, 62},
        // A risk file of 2002 whose note never closes its quote.
        {u"Risk ithalat2002.dll"_s, "\"1\",\"Kriter\",\"0101.21,Atlar\",\"Not", u"Risk ithalat2002.dll"_s, 1,
         62},
    };
    for (const Case& c : cases) {
        QFile f(resolvePath(root, c.stored));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << c.stored.toStdString();
        f.write(c.bytes);
    }
    // A broken file beside the tree that a category line points at: reading it would name it.
    QFile outside(programs.path() + u"/outside.dll"_s);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("\"kesik");
    outside.close();
    const QString index = u"Dosyalar\\Diğer Tebliğler\\Teblig\\index.dll"_s;
    QFile f(resolvePath(root, index));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("..\\..\\..\\..\\outside\r\n");
    f.close();
    const int indexLine = lineOf(index, "..\\..\\..\\..\\outside");

    const CliRun r = check();
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    for (const Case& c : cases) {
        const QString start =
            c.shown + u'\t' + QString::number(c.line) + u'\t' + QString::number(c.number) + u'\t';
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(start); }),
            1)
            << start.toStdString() << "\n"
            << r.out.toStdString();
    }
    EXPECT_TRUE(lines.contains(
        u"Dosyalar/Diğer Tebliğler/Teblig/index.dll\t"_s + QString::number(indexLine) +
        u"\t75\tKategori adı veri klasörünün dışını gösteriyor, okunmadı: ..\\..\\..\\..\\outside"_s))
        << r.out.toStdString();
    EXPECT_FALSE(r.out.contains(u"outside.dll"_s)) << r.out.toStdString();
    EXPECT_EQ(lines.size(), std::size(cases) + 1) << r.out.toStdString();
}

// With --json the faults are an array of [path, line, number, description] strings, the
// description as read.
TEST_F(CheckCommand, JsonListsEachFaultAsAnArrayOfStrings) {
    const CliRun clean = run(u"velora-cli"_s, {u"--data-root"_s, root, u"--json"_s, u"check"_s});
    EXPECT_EQ(clean.exitCode, 0) << clean.out.toStdString();
    EXPECT_EQ(clean.out.trimmed(), u"[]"_s);

    QFile f(resolvePath(root, u"kiymetithalat2.dll"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\"0101.21\",\"a\"\r\n");
    f.close();
    const CliRun r = run(u"velora-cli"_s, {u"--data-root"_s, root, u"--json"_s, u"check"_s});
    EXPECT_EQ(r.exitCode, 1);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    ASSERT_TRUE(doc.isArray());
    ASSERT_EQ(doc.array().size(), 1) << r.out.toStdString();
    const QJsonArray fault = doc.array().at(0).toArray();
    ASSERT_EQ(fault.size(), 4);
    EXPECT_EQ(fault.at(0).toString(), u"kiymetithalat2.dll"_s);
    EXPECT_EQ(fault.at(1).toString(), u"1"_s); // the record that starts on line 1 is cut short
    EXPECT_EQ(fault.at(2).toString(), u"62"_s);
    EXPECT_FALSE(fault.at(3).toString().isEmpty());
}

// velora-cli suggest: the output format other tools parse, the exit codes, and the same ranking
// as the engine the window asks.
#include "suggest/suggest_index.h"
#include "suggest/suggest_test_data.h"
#include "support/built_programs.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;
using velora::test::TempDataRoot;

namespace {

using velora::test::CliRun;

// Puts --data-root and the given root in front of the arguments and allows the program 60 s.
CliRun runCli(const QString& root, const QStringList& args) {
    return velora::test::runBuiltProgram(u"velora-cli"_s, QStringList{u"--data-root"_s, root} + args, 60000);
}

// Each test gets a current-year tariff and two rulings on the same code, the second marked Mülga.
// The first ruling's description holds a raw tab for the escaping checks. An installed-update
// record is written as well.
class SuggestCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        velora::test::writeSuggestTariff(data, year);
        velora::test::writeRulings(
            data,
            {velora::test::ruling(u"TR.34.25.0050"_s, u"8517.62.00.00.00"_s, u"Akıllı saat\tnabız ölçer"_s),
             velora::test::ruling(u"TR.34.25.0051"_s, u"8517.62.00.00.00"_s, u"Akıllı saat"_s, u"Mülga"_s)});
        velora::test::writeInstalledUpdate(data);
    }
    // Every run is pointed at this fixture's root.
    CliRun run(const QStringList& args) { return runCli(data.root(), args); }

    // The lines the engine gives for the same tree, as the command prints them.
    QString engineLines(const QString& phrase, suggest::Level level, int top) {
        // The index is built in-process from the same root, period, today's date and data date, so
        // its lines can be compared with the program's.
        suggest::Sources s;
        s.dataRoot = data.root();
        s.period = year;
        s.today = QDate::currentDate();
        s.dataDate = velora::test::kSuggestDataDate;
        QString out;
        // The query is {level, top, {}}, with the third member left at its default, as the
        // command's options give it.
        for (const suggest::Suggestion& x : suggest::SuggestIndex::build(s).suggest(phrase, {level, top, {}}))
            out += x.code + u'\t' + QString::number(x.score, 'f', 3) + u'\t' +
                   QString(x.evidence).replace(u'\\', u"\\\\"_s).replace(u'\t', u"\\t"_s) + u'\n';
        return out;
    }

    // The year is read when the fixture is built, and the tariff, the queries and the period
    // argument all use it.
    const int year = QDate::currentDate().year();
    TempDataRoot data;
};

} // namespace

// Each case pairs command arguments with the level, top and phrase the engine is asked for.
// Options may come before or after the words, and several words join into one phrase. --level 4, 6
// and 12 map to Heading, Subheading and Position; with no options the level is Position and top is
// 10.
TEST_F(SuggestCli, LinesOfEachLevelAreTheEngineRanking) {
    const struct {
        QStringList args;
        const char* phrase;
        suggest::Level level;
        int top;
        // This pattern sets the code's shape for the level: four digits for 4, two groups for 6,
        // five groups for 12.
        const char* codePattern;
        const char* first;
    } cases[] = {
        {{u"akıllı saat"_s},
         "akıllı saat",
         suggest::Level::Position,
         10,
         R"(\d{4}\.\d{2}\.\d{2}\.\d{2}\.\d{2})",
         "8517.62.00.00.00"},
        {{u"akıllı"_s, u"saat"_s, u"--level"_s, u"4"_s},
         "akıllı saat",
         suggest::Level::Heading,
         10,
         R"(\d{4})",
         "8517"},
        {{u"--level"_s, u"6"_s, u"dizüstü bilgisayar"_s},
         "dizüstü bilgisayar",
         suggest::Level::Subheading,
         10,
         R"(\d{4}\.\d{2})",
         "8471.30"},
        {{u"ayakkabılar"_s, u"--top"_s, u"1"_s, u"--level"_s, u"12"_s},
         "ayakkabılar",
         suggest::Level::Position,
         1,
         R"(\d{4}\.\d{2}\.\d{2}\.\d{2}\.\d{2})",
         "6405.20.00.00.00"},
        {{u"bal"_s, u"--period"_s, QString::number(QDate::currentDate().year())},
         "bal",
         suggest::Level::Position,
         10,
         R"(\d{4}\.\d{2}\.\d{2}\.\d{2}\.\d{2})",
         "0409.00.00.00.00"},
        {{u"8471"_s, u"--level"_s, u"6"_s},
         "8471",
         suggest::Level::Subheading,
         10,
         R"(\d{4}\.\d{2})",
         "6403.91"},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE names the case's arguments in any failure inside this loop pass.
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = run(QStringList{u"suggest"_s} + c.args);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        // Exact equality with the engine's text pins the ranking, the scores and the escaping; the
        // checks below pin the shape.
        EXPECT_EQ(r.out, engineLines(QString::fromUtf8(c.phrase), c.level, c.top));
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_LE(lines.size(), c.top);
        EXPECT_TRUE(lines.front().startsWith(QString::fromUtf8(c.first) + u'\t'))
            << lines.front().toStdString();
        // A valid line is the code, a score with exactly three decimals, and evidence with no raw
        // tab.
        const QRegularExpression line(u"^"_s + QString::fromUtf8(c.codePattern) +
                                      uR"(\t\d+\.\d{3}\t[^\t]*$)"_s);
        for (const QString& l : lines)
            EXPECT_TRUE(line.match(l).hasMatch()) << l.toStdString();
    }
    // The evidence of a ruling: its reference, date and description, the tab written as \t.
    const CliRun r = run({u"suggest"_s, u"nabız"_s});
    ASSERT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, engineLines(u"nabız"_s, suggest::Level::Position, 10));
    // chopped(1) drops the final newline. Exactly three fields prove that the tab in the ruling's
    // description was written as \t.
    const QStringList fields = r.out.chopped(1).split(u'\t');
    ASSERT_EQ(fields.size(), 3) << r.out.toStdString();
    EXPECT_EQ(fields[0], u"8517.62.00.00.00"_s);
    // Only the first ruling's text holds nabız, so it gives the one line, and its evidence is the
    // reference, the date and the escaped description.
    EXPECT_EQ(fields[2], u"BTB TR.34.25.0050 (01.02.2025): Akıllı saat\\tnabız ölçer"_s);
}

TEST_F(SuggestCli, ExitCodesAndMessages) {
    QString longPhrase;
    // About 10000 characters of a repeated word; such a phrase must still be answered with exit 0.
    while (longPhrase.size() < 10000)
        longPhrase += u"ayakkabı "_s;
    const struct {
        QStringList args;
        int exit;
        const char* errorHolds;
    } cases[] = {
        {{}, 2, "phrase is empty"},
        {{u"   "_s}, 2, "phrase is empty"},
        {{u""_s, u" "_s}, 2, "phrase is empty"},
        {{u"bal"_s, u"--level"_s, u"5"_s}, 2, "--level takes 4, 6 or 12"},
        {{u"bal"_s, u"--top"_s, u"0"_s}, 2, "--top takes"},
        {{u"bal"_s, u"--top"_s}, 2, "--top takes"},
        {{u"bal"_s, u"--period"_s, u"20x6"_s}, 2, "--period needs"},
        {{u"bal"_s, u"--bogus"_s}, 2, "unknown option"},
        {{u"bal"_s, u"--period"_s, u"2010"_s}, 2, "no tariff positions for the period 2010"},
        {{u"zzzqqq"_s}, 1, "eşleşmeyen: zzzqqq"},
        {{u"a"_s}, 1, ""},
        {{u"ve"_s, u"ile"_s, u"için"_s}, 1, ""},
        {{u"9999"_s}, 1, ""},
        {{longPhrase}, 0, ""},
        {{u"8471.30"_s}, 0, ""},
    };
    for (const auto& c : cases) {
        // The trace is cut to 60 characters so the long phrase does not flood the failure output.
        SCOPED_TRACE(c.args.join(u'|').left(60).toStdString());
        const CliRun r = run(QStringList{u"suggest"_s} + c.args);
        EXPECT_EQ(r.exitCode, c.exit) << r.err.toStdString();
        // An empty errorHolds means stderr must be empty and stdout must be empty exactly when the
        // exit code is 1.
        if (*c.errorHolds) {
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errorHolds))) << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty());
        } else {
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
            EXPECT_EQ(r.out.isEmpty(), c.exit == 1);
        }
    }
}

// Only the tariff is written, with goods=false and no rulings, so the answer can come from the
// tariff wording alone.
TEST(SuggestCliSources, TreeWithoutBtbFileOrGoodsIndexAnswersFromTheTariff) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    TempDataRoot data;
    velora::test::writeSuggestTariff(data, QDate::currentDate().year(), /*goods=*/false);
    const CliRun r = runCli(data.root(), {u"suggest"_s, u"dizüstü"_s, u"bilgisayar"_s, u"--top"_s, u"2"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = lines.front().split(u'\t');
    ASSERT_EQ(fields.size(), 3);
    // With --top 2 only one line comes back; the code is given in full at the Position level.
    EXPECT_EQ(fields[0], u"8471.30.00.00.00"_s);
    // Both words found, in a wording longer than most: a strong match, short of a perfect one.
    EXPECT_GT(fields[1].toDouble(), 0.5);
    EXPECT_LE(fields[1].toDouble(), 1.0);
    EXPECT_EQ(fields[2], u"Otomatik bilgi işlem makinaları ve bunların üniteleri: › "
                         u"Ağırlığı 10 kg.ı geçmeyen dizüstü taşınabilir bilgisayarlar"_s);
}

TEST_F(SuggestCli, BatchListGivesEachItemsRankedLinesAndReportsBlankAndJunkLines) {
    QTemporaryDir folder;
    const QString list = folder.filePath(u"fatura.txt"_s);
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Akıllı saat\n\n#####\nzeytin kulaklık\nDizüstü bilgisayar\n");
    }
    const CliRun r = run({u"suggest"_s, u"--batch"_s, list, u"--top"_s, u"2"_s});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    const QRegularExpression shape(
        uR"(^(\d+)\t([12])\t(\d{4}\.\d{2}\.\d{2}\.\d{2}\.\d{2})\t\d+\.\d{3}\t(güçlü|orta|zayıf)\t[^\t]*$)"_s);
    QStringList itemLines;
    for (const QString& l : lines) {
        const QRegularExpressionMatch m = shape.match(l);
        ASSERT_TRUE(m.hasMatch()) << l.toStdString();
        itemLines << m.captured(1);
    }
    // removeDuplicates keeps the first-seen order, so the comparison also checks that the items
    // come out in file order.
    itemLines.removeDuplicates();
    // Item 4 is still answered from kulaklık; its unknown word is only reported, while items 2 and
    // 3 get no lines at all.
    EXPECT_EQ(itemLines, QStringList({u"1"_s, u"4"_s, u"5"_s}));
    // Each item's lines are the single phrase's ranking.
    QStringList first;
    for (const QString& l : lines)
        if (l.startsWith(u"1\t"_s))
            first << l.section(u'\t', 2, 3) + u'\t' + l.section(u'\t', 5);
    EXPECT_EQ(first.join(u'\n') + u'\n', engineLines(u"Akıllı saat"_s, suggest::Level::Position, 2));
    EXPECT_TRUE(r.err.contains(u"line 2: boş satır"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"line 3: sınıflandırılacak kelime yok: #####"_s));
    EXPECT_TRUE(r.err.contains(u"line 4: eşleşmeyen: zeytin"_s));

    // The same as a workbook: one row per item.
    const QString out = folder.filePath(u"sonuc.xlsx"_s);
    // With --xlsx nothing goes to stdout; only a non-empty workbook file is checked.
    const CliRun x =
        run({u"suggest"_s, u"--batch"_s, list, u"--top"_s, u"2"_s, u"--xlsx"_s, out, u"--level"_s, u"4"_s});
    ASSERT_EQ(x.exitCode, 0) << x.err.toStdString();
    EXPECT_TRUE(x.out.isEmpty());
    EXPECT_TRUE(QFileInfo(out).size() > 0);

    const struct {
        QStringList args;
        const char* errorHolds;
    } bad[] = {
        {{u"--batch"_s}, "--batch needs a list file"},
        {{u"--batch"_s, list, u"bal"_s}, "not both"},
        {{u"bal"_s, u"--xlsx"_s, out}, "--xlsx goes with --batch"},
        {{u"--batch"_s, folder.filePath(u"yok.txt"_s)}, "yok.txt"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.errorHolds);
        const CliRun e = run(QStringList{u"suggest"_s} + b.args);
        EXPECT_EQ(e.exitCode, 2);
        EXPECT_TRUE(e.err.contains(QString::fromUtf8(b.errorHolds))) << e.err.toStdString();
    }
}

TEST_F(SuggestCli, BrokenPeriodIndexIsSaidWithItsLineAndExits2KeepingWhatWasRead) {
    // The second record's quote never closes, so only the first index record can be read from this
    // period's index.
    data.writeRaw(tariff::indexPath({year, tariff::Version::Turkish}),
                  QByteArray("\"04\",\"S\xFCt \xFCr\xFCnleri\"\r\n\"42\",\"Deri e\xFEya\r\n"));
    const CliRun r = run({u"suggest"_s, u"kulaklık"_s});
    EXPECT_EQ(r.exitCode, 2);
    // The exit code is 2, yet the suggestions from what could be read are still printed first.
    EXPECT_TRUE(r.out.startsWith(u"8518.30.00.00.00\t"_s)) << r.out.toStdString();
    // The file and the line where the reader found the quote still open.
    EXPECT_TRUE(r.err.contains(
        QFileInfo(tariff::indexPath({year, tariff::Version::Turkish}).replace(u'\\', u'/')).fileName() +
        u": error"_s))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QRegularExpression(u"at line [23]:"_s))) << r.err.toStdString();
}

TEST_F(SuggestCli, SecondRunLoadsTheKeptIndex) {
    // The cache folder comes from the environment CTest sets; without it the test cannot find the
    // kept file.
    const QString folder = qEnvironmentVariable("VELORA_CACHE_DIR");
    ASSERT_FALSE(folder.isEmpty());
    suggest::Sources s;
    s.dataRoot = data.root();
    s.period = year;
    const QString kept = suggest::suggestCacheFile(folder, s);
    // Removing the file first makes the first run a cold one that has to build the index and write
    // it.
    QFile::remove(kept);
    const CliRun cold = run({u"suggest"_s, u"akıllı saat"_s});
    ASSERT_EQ(cold.exitCode, 0) << cold.err.toStdString();
    ASSERT_TRUE(QFile::exists(kept));
    const QDateTime written = QFileInfo(kept).lastModified();
    const CliRun warm = run({u"suggest"_s, u"akıllı saat"_s});
    EXPECT_EQ(warm.out, cold.out);
    // Loaded, not written again.
    EXPECT_EQ(QFileInfo(kept).lastModified(), written);
}

TEST_F(SuggestCli, EveryLineOfALongListIsAnsweredOrReported) {
    // An invoice list of 100 000 lines: goods, blank lines, junk, words known nowhere, codes.
    const char* kinds[] = {"Akıllı saat", "",        "#####",     "Dizüstü bilgisayar",
                           "zeytin",      "8471.30", "süzme bal;"};
    // 100000 lines cycle through the seven kinds, so line i+1 holds kinds[i % 7].
    constexpr int kLines = 100000;
    QTemporaryDir folder;
    const QString list = folder.filePath(u"uzun.txt"_s);
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; i < kLines; ++i)
            bytes += QByteArray(kinds[i % std::size(kinds)]) + "\r\n";
        f.write(bytes);
    }
    // The wider 600000 ms limit is for the 100000-line batch.
    const CliRun r = velora::test::runBuiltProgram(
        u"velora-cli"_s,
        {u"--data-root"_s, data.root(), u"suggest"_s, u"--batch"_s, list, u"--top"_s, u"1"_s}, 600000);
    ASSERT_EQ(r.exitCode, 0) << r.err.left(2000).toStdString();
    // Indexed by line number, with slot 0 unused. Bit 1 means answered and bit 2 means reported on
    // stderr.
    std::vector<char> seen(kLines + 1, 0);
    for (QStringView l : QStringView(r.out).split(u'\n', Qt::SkipEmptyParts)) {
        const int line = l.left(l.indexOf(u'\t')).toInt();
        ASSERT_TRUE(line >= 1 && line <= kLines) << l.toString().toStdString();
        // With --top 1 each answered line must appear once; a second line for the same number is
        // an error.
        EXPECT_EQ(seen[static_cast<size_t>(line)], 0) << "line " << line << " answered twice with --top 1";
        seen[static_cast<size_t>(line)] = 1;
    }
    const QRegularExpression reported(uR"(^velora-cli suggest: line (\d+): )"_s);
    for (QStringView l : QStringView(r.err).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = reported.match(l.toString());
        // Every stderr line must be a line report, so a general failure message would also fail
        // the test.
        ASSERT_TRUE(m.hasMatch()) << l.toString().toStdString();
        const int line = m.captured(1).toInt();
        ASSERT_TRUE(line >= 1 && line <= kLines);
        seen[static_cast<size_t>(line)] |= 2;
    }
    int answered = 0, reportedOnly = 0;
    for (int line = 1; line <= kLines; ++line) {
        ASSERT_NE(seen[static_cast<size_t>(line)], 0)
            << "line " << line << " got neither an answer nor a report";
        answered += seen[static_cast<size_t>(line)] & 1;
        reportedOnly += seen[static_cast<size_t>(line)] == 2;
    }
    // Four kinds of seven are answered; blank, junk and unknown lines are reported.
    EXPECT_EQ(answered, kLines / 7 * 4 + 2);
    // This counts the lines that have a report and no answer, which must be all the rest.
    EXPECT_EQ(reportedOnly, kLines - answered);
}

// The sample tariff tree reads back with the tariff engine: every chapter file without a fault,
// the differences between periods the comparison needs, wrapped descriptions joined, and goods
// index codes that the lookup finds.
#include "core/gtip.h"
#include "core/record_file.h"
#include "support/built_programs.h"
#include "tariff/chapter.h"
#include "tariff/goods_index.h"
#include "tariff/tariff_files.h"

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::tariff;
using namespace Qt::Literals::StringLiterals;

namespace {

class TariffSample : public ::testing::Test {
protected:
    // Generates the sample tree once for the whole suite into a temporary directory. Every test
    // reads this shared static state. Without VELORA_BUILD_DIR it returns early, and SetUp then
    // skips each test. A failed generation is kept in generated, so each test fails at its
    // assertion instead of reading a partial tree.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            return;
        programs = new QTemporaryDir;
        root = programs->path() + u"/Gümrük Mevzuatı/"_s;
        generated = velora::test::runBuiltProgram(u"velora-sample-data"_s, {root}, 120000).exitCode == 0;
    }
    // Deleting the temporary directory removes the generated tree.
    static void TearDownTestSuite() {
        delete programs;
        programs = nullptr;
    }
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(generated);
    }

    // Reads the period's index to get the chapter title, then reads the chapter with the layout
    // for that year. A read failure is reported as a non-fatal expectation, with its description.
    // The rows read so far are still returned, so a caller's own emptiness or content checks fail
    // as well.
    static std::vector<TariffRow> rows(const Period& p, int chapter) {
        const Result<std::vector<IndexRecord>> index = readIndex(root, p);
        Result<Chapter> c =
            readChapter(root, p, chapter, chapterTitle(index.value, chapter), lookupLayout(p.year));
        EXPECT_TRUE(c.ok()) << chapter << " " << (c.failure ? c.failure->description.toStdString() : "");
        return std::move(c.value.rows);
    }
    // Returns only the position codes of the chapter's rows, in file order, for membership checks.
    static QStringList positions(const Period& p, int chapter) {
        QStringList out;
        for (const TariffRow& r : rows(p, chapter))
            out << r.position();
        return out;
    }

    static inline QTemporaryDir* programs = nullptr;
    static inline QString root;
    static inline bool generated = false;
};

// Read once at start-up from today's date. The tests use it and the year before it as the two
// newest sample periods, the same pair the change report compares.
const int kYear = QDate::currentDate().year();

} // namespace

TEST_F(TariffSample, EveryPeriodHasAnIndexAndItsChaptersRead) {
    for (const QString& y : periodYears(QDate::currentDate())) {
        const Period p{y.toInt(), Version::Turkish};
        const Result<std::vector<IndexRecord>> index = readIndex(root, p);
        ASSERT_TRUE(index.ok()) << y.toStdString();
        // 97 chapter entries plus 21 section entries plus 20 separators, 138 listing entries per
        // period.
        EXPECT_EQ(indexListing(index.value).size(), 97u + 21u + 20u); // chapters, sections, separators
        // English indexes are expected only from 2008 on, matching the English floor in the
        // compare command.
        if (p.year >= 2008) {
            EXPECT_TRUE(readIndex(root, {p.year, Version::English}).ok()) << y.toStdString();
        }
    }
    for (const int y : {kYear, kYear - 1, 2008, 2005}) {
        for (const int chapter : {1, 2, 3, 4, 22, 84, 85}) {
            EXPECT_FALSE(rows({y, Version::Turkish}, chapter).empty()) << y << " " << chapter;
            if (y >= 2008) {
                EXPECT_FALSE(rows({y, Version::English}, chapter).empty()) << y << " " << chapter;
            }
        }
    }
    // 2005 has six fields: the statutory, concessional and Law 474 rates.
    const std::vector<TariffRow> old = rows({2005, Version::Turkish}, 1);
    const auto twelve =
        std::find_if(old.begin(), old.end(), [](const TariffRow& r) { return r.digits == 12; });
    ASSERT_NE(twelve, old.end());
    EXPECT_FALSE(twelve->columns[3].isEmpty());
    EXPECT_FALSE(twelve->columns[5].isEmpty());
}

TEST_F(TariffSample, PeriodsDifferAsTheComparisonNeeds) {
    const Period now{kYear, Version::Turkish}, before{kYear - 1, Version::Turkish};
    // A heading unchanged between the two years.
    auto heading = [](const std::vector<TariffRow>& all, const QString& key) {
        QStringList out;
        for (const TariffRow& r : all)
            if (r.headingKey == key)
                out << r.position() + u'|' + r.description() + u'|' + r.columns[UnitColumn];
        return out;
    };
    const QStringList unchanged = heading(rows(now, 1), u"0101"_s);
    EXPECT_GT(unchanged.size(), 5);
    EXPECT_EQ(unchanged, heading(rows(before, 1), u"0101"_s));
    // A position split into two, a position removed, a new heading, a chapter in one period only.
    EXPECT_TRUE(positions(before, 4).contains(u"0409.00.00.00.00"_s));
    EXPECT_TRUE(positions(now, 4).contains(u"0409.00.00.00.11"_s));
    EXPECT_TRUE(positions(now, 4).contains(u"0409.00.00.00.19"_s));
    EXPECT_FALSE(positions(now, 4).contains(u"0409.00.00.00.00"_s));
    EXPECT_TRUE(positions(before, 84).contains(u"8471.60.90.00.00"_s));
    EXPECT_FALSE(positions(now, 84).contains(u"8471.60.90.00.00"_s));
    EXPECT_TRUE(positions(now, 85).contains(u"85.49"_s));
    EXPECT_FALSE(positions(before, 85).contains(u"85.49"_s));
    EXPECT_FALSE(rows(now, 87).empty());
    // chapterPath uses backslashes, so they are replaced with '/' before asking whether the file
    // exists. Chapter 87 exists only in the newer period.
    EXPECT_FALSE(QFileInfo::exists(root + QString(chapterPath(before, 87)).replace(u'\\', u'/')));
}

TEST_F(TariffSample, WrappedDescriptionsAndChains) {
    const std::vector<TariffRow> machines = rows({kYear, Version::Turkish}, 84);
    const auto found = std::find_if(machines.begin(), machines.end(),
                                    [](const TariffRow& r) { return r.position() == u"84.29"; });
    ASSERT_NE(found, machines.end());
    // The expected text is one description joined from several records of the file.
    EXPECT_EQ(found->description(),
              u"Buldozerler, angldozerler, greyderler, nivelmanlar, skreyperler, mekanik küreyiciler, "
              u"ekskavatörler, "
              u"kepçeli yükleyiciler, tokmaklama makinaları ve yol silindirleri (kendinden hareketli):"_s);
    // The file holds wrapped records: more physical records than rows.
    const Result<std::vector<QStringList>> physical =
        readRecords(root + QString(chapterPath({kYear, Version::Turkish}, 84)).replace(u'\\', u'/'), 1);
    // The bound counts more than four physical records per parsed row, plus two. For example, 100
    // rows need more than 402 records.
    EXPECT_GT(physical.value.size(), machines.size() * 4 + 2);
    // A twelve-digit row at level 2 below a text row: its wording names the whole chain.
    const std::vector<TariffRow> animals = rows({kYear, Version::Turkish}, 1);
    const auto horse = std::find_if(animals.begin(), animals.end(),
                                    [](const TariffRow& r) { return r.position() == u"0101.21.00.00.00"; });
    ASSERT_NE(horse, animals.end());
    // The wording chain runs: the code, an empty line, the chapter title, the heading, the text
    // row "- Atlar:", then the row's own description.
    EXPECT_EQ(wordingLines(*horse), (QStringList{u"0101.21.00.00.00"_s,
                                                 {},
                                                 u"Canlı hayvanlar"_s,
                                                 u"Canlı atlar,eşekler,katırlar ve bardolar:"_s,
                                                 u"- Atlar:"_s,
                                                 u"- - Damızlıklar"_s}));
}

TEST_F(TariffSample, GoodsIndexCodesOpenInTheSchedule) {
    const QStringList files = goodsIndexFiles(root);
    EXPECT_GT(files.size(), 5);
    // Searches all goods index files with a single-blank phrase to gather a broad set of entries,
    // required to exceed 300.
    const GoodsSearchOutcome all = searchGoods(root, files, {u" "_s});
    ASSERT_FALSE(all.failure.has_value());
    EXPECT_GT(all.entries.size(), 300u);
    const Period now{kYear, Version::Turkish};
    const Result<std::vector<IndexRecord>> index = readIndex(root, now);
    int checked = 0;
    for (const GoodsEntry& e : all.entries) {
        const QString code = goodsCode(e);
        gtip::Boxes boxes;
        // Only twelve-digit codes that convert to boxes are checked. Entries such as "İzahname
        // 12.11" are skipped.
        if (gtip::digitCount(code) != 12 || !boxesFromCode(code, boxes))
            continue;
        const int chapter = lookupChapter(boxes);
        Result<Chapter> c =
            readChapter(root, now, chapter, chapterTitle(index.value, chapter), lookupLayout(kYear));
        const std::vector<ListItem> listing = chapterListing(std::move(c.value.rows));
        // A negative result means the code is missing from its chapter listing. The assertion then
        // stops the test, naming the goods entry.
        const int row = findPosition(listing, lookupKeys(boxes), -1);
        ASSERT_GE(row, 0) << e.name.toStdString() << " " << code.toStdString();
        EXPECT_EQ(listing[static_cast<size_t>(row)].row.position(), code) << e.name.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

TEST_F(TariffSample, GoodsNamesAreFoundByAnyWordWhateverTheirCapitals) {
    // Covers lower case against capitals and the dotted and dotless i: "ıhlamur" must find
    // "IHLAMUR", and "iş" must find "İŞ". Each expected line must match a whole output line
    // exactly.
    const struct {
        QString phrase;
        QString listed; // a line velora-cli goods prints
    } cases[] = {
        {u"ayakkabı"_s, u"Ayakkabı, spor\t64.04\t6404.11.00.00.00\t6404.11.00.00.00"_s},
        {u"Ayakkabı"_s, u"Ayakkabı, spor\t64.04\t6404.11.00.00.00\t6404.11.00.00.00"_s},
        {u"dizüstü bilgisayar"_s, u"Dizüstü bilgisayar\t84.71\t8471.30.00.00.00\t8471.30.00.00.00"_s},
        {u"iş güvenliği"_s,
         u"AYAKKABI, İŞ GÜVENLİĞİ (burnu metal)\t64.01\t6401.10.10.00.00\t6401.10.10.00.00"_s},
        {u"ıhlamur"_s, u"IHLAMUR ÇİÇEĞİ, KURUTULMUŞ\t12.11\tİzahname 12.11\tİzahname 12.11"_s},
    };
    for (const auto& c : cases) {
        const velora::test::CliRun r = velora::test::runCli({u"--data-root"_s, root, u"goods"_s, c.phrase});
        EXPECT_EQ(r.exitCode, 0) << c.phrase.toStdString() << ": " << r.err.toStdString();
        EXPECT_TRUE(r.out.split(u'\n').contains(c.listed)) << c.phrase.toStdString() << ":\n"
                                                           << r.out.toStdString();
    }
}

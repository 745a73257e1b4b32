// velora-cli tariff and goods: the output formats and exit codes other tools rely on.
#include "support/built_programs.h"
#include "support/fixture_builder.h"
#include "tariff/goods_index.h"
#include "tariff/tariff_files.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;
using velora::test::TempDataRoot;

namespace {

using velora::test::CliRun;

// SetUp writes a current-period Turkish index whose section rows (B1, B2) sit among the chapter
// rows. It also writes chapters 1 and 2 and a 2005 period with a single chapter. Two goods-index
// files are written as well.
class TariffCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        // now is the current year, which the commands use when no --period is given.
        const tariff::Period now{QDate::currentDate().year(), tariff::Version::Turkish};
        const tariff::Period old{2005, tariff::Version::Turkish};
        data.writeRecords(tariff::indexPath(now), {{u"B1"_s, u"Canlı hayvanlar; hayvansal ürünler"_s},
                                                   {u"01"_s, u"Canlı hayvanlar"_s},
                                                   {u"02"_s, u"Etler"_s},
                                                   {u"B2"_s, u"Bitkisel ürünler"_s},
                                                   {u"07"_s, u"Sebzeler"_s}});
        // The chapter file starts with a notes record and an empty record; the table rows follow.
        // "ka-" on one record and "tırlar" on the next are joined into "katırlar" in the output.
        data.writeRecords(tariff::chapterPath(now, 1),
                          {{u"Notlar"_s},
                           {u""_s},
                           {u"01.01"_s, u"Canlı atlar, eşekler, ka-"_s, u""_s, u""_s},
                           {u""_s, u"tırlar ve bardolar:"_s, u""_s, u""_s},
                           {u""_s, u"- Atlar:"_s, u""_s, u""_s},
                           {u"0101.21.00.00.00"_s, u"- - Damızlıklar"_s, u"Baş"_s, u"10"_s},
                           {u"0101.29.90.00.00"_s, u"- - Diğerleri"_s, u"Baş"_s, u"35"_s},
                           {u"01.02"_s, u"Canlı büyükbaş hayvanlar:"_s, u""_s, u""_s},
                           {u"0102.21.10.00.00"_s, u"- - - Düveler"_s, u"Baş"_s, u"10"_s}});
        data.writeRecords(tariff::chapterPath(now, 2),
                          {{u"Notlar"_s},
                           {u""_s},
                           {u"02.01"_s, u"Sığır eti:"_s, u""_s, u""_s},
                           {u"0201.10.00.00.11"_s, u"- Karkaslar (dana)"_s, u"Kg"_s, u""_s}});
        data.writeRecords(tariff::indexPath(old), {{u"01"_s, u"Canlı hayvanlar"_s}});
        // The 2005 row fills all six fields, while the current rows leave two value fields empty,
        // so the two periods give different column contents.
        data.writeRecords(tariff::chapterPath(old, 1), {{u"Notlar"_s},
                                                        {u""_s},
                                                        {u"0101.11.00.00.00"_s, u"Safkan damızlık atlar"_s,
                                                         u"Baş"_s, u"13"_s, u"6"_s, u"13"_s}});
        data.writeRecords(
            tariff::goodsIndexFolder() + u"EsyaFihristi E.dll"_s,
            {{u"Elma"_s, u"0808.10"_s, u"0808.10.80.00.11"_s}, {u"Kuru elma"_s, u"08.13"_s, u""_s}});
        // Only Elma has a third field; in the goods output the fourth column repeats that field,
        // or falls back to the second field when it is empty.
        data.writeRecords(
            tariff::goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s,
            {{u"Karamelalı elma"_s, u"17.04"_s, u"1704.90"_s}, {u"Şekerelma"_s, u"17.04"_s, u""_s}});
    }

    CliRun run(const QStringList& args) {
        // This goes through velora::test::runCli with the fixture's root in front of every
        // argument list.
        return velora::test::runCli(QStringList{u"--data-root"_s, data.root()} + args);
    }

    TempDataRoot data;
};

} // namespace

// In a chapter line the first column is the depth: 0 for a heading and otherwise the number of
// leading "- " marks. So "- Atlar" is 1, "- - Damızlıklar" is 2 and "- - - Düveler" is 3. A "-"
// line separates heading groups. find prints the row, the code, a blank line, the chapter name and
// then the path of descriptions down to the row.
TEST_F(TariffCli, OutputFormats) {
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{u"tariff"_s, u"index"_s},
         u"B1\tCanlı hayvanlar; hayvansal ürünler\n01\tCanlı hayvanlar\n02\tEtler\nB2\tBitkisel ürünler\n07\tSebzeler\n"_s},
        {{u"tariff"_s, u"chapter"_s, u"1"_s},
         u"0\t01.01\tCanlı atlar, eşekler, katırlar ve bardolar:\t\t\t\t\n"
         u"1\t\t- Atlar:\t\t\t\t\n"
         u"2\t0101.21.00.00.00\t- - Damızlıklar\tBaş\t\t\t10\n"
         u"2\t0101.29.90.00.00\t- - Diğerleri\tBaş\t\t\t35\n"
         u"-\n"
         u"0\t01.02\tCanlı büyükbaş hayvanlar:\t\t\t\t\n"
         u"3\t0102.21.10.00.00\t- - - Düveler\tBaş\t\t\t10\n"_s},
        {{u"tariff"_s, u"chapter"_s, u"01"_s, u"--period"_s, u"2005"_s},
         u"0\t0101.11.00.00.00\tSafkan damızlık atlar\tBaş\t13\t6\t13\n"_s},
        {{u"tariff"_s, u"find"_s, u"0101.21.00.00.00"_s},
         u"0101.21.00.00.00\t- - Damızlıklar\tBaş\t\t\t10\n0101.21.00.00.00\n\nCanlı hayvanlar\n"
         u"Canlı atlar, eşekler, katırlar ve bardolar:\n- Atlar:\n- - Damızlıklar\n"_s},
        // A partial code: 01012 → 0101 and 2; the heading row is the first match.
        {{u"tariff"_s, u"find"_s, u"01012"_s},
         u"01.01\tCanlı atlar, eşekler, katırlar ve bardolar:\t\t\t\t\n01.01\n\nCanlı hayvanlar\n"
         u"Canlı atlar, eşekler, katırlar ve bardolar:\n"_s},
        {{u"tariff"_s, u"find"_s, u"010221"_s},
         u"0102.21.10.00.00\t- - - Düveler\tBaş\t\t\t10\n0102.21.10.00.00\n\nCanlı hayvanlar\n"
         u"Canlı büyükbaş hayvanlar:\n\n\n- - - Düveler\n"_s},
        // Heading group up to the next heading, then a twelve-digit match with its separator
        // (the trailing one removed).
        {{u"tariff"_s, u"words"_s, u"BARDO"_s},
         u"0\t01.01\tCanlı atlar, eşekler, katırlar ve bardolar:\t\t\t\t\n1\t\t- Atlar:\t\t\t\t\n"
         u"2\t0101.21.00.00.00\t- - Damızlıklar\tBaş\t\t\t10\n2\t0101.29.90.00.00\t- - Diğerleri\tBaş\t\t\t35\n"_s},
        {{u"tariff"_s, u"words"_s, u"damızlık karkas"_s, u"--split"_s},
         u"2\t0101.21.00.00.00\t- - Damızlıklar\tBaş\t\t\t10\n-\n1\t0201.10.00.00.11\t- Karkaslar (dana)\tKg\t\t\t\n"_s},
        // Stored names are folded as the phrase is: "Elma" is found by "elma".
        {{u"goods"_s, u"elma"_s},
         u"Elma\t0808.10\t0808.10.80.00.11\t0808.10.80.00.11\nKuru elma\t08.13\t\t08.13\n"
         u"Karamelalı elma\t17.04\t1704.90\t1704.90\nŞekerelma\t17.04\t\t17.04\n"_s},
        // A blank matches every name: the comparison text starts with a blank.
        {{u"goods"_s, u" "_s},
         u"Elma\t0808.10\t0808.10.80.00.11\t0808.10.80.00.11\nKuru elma\t08.13\t\t08.13\n"
         u"Karamelalı elma\t17.04\t1704.90\t1704.90\nŞekerelma\t17.04\t\t17.04\n"_s},
        {{u"goods"_s, u" elma"_s},
         u"Elma\t0808.10\t0808.10.80.00.11\t0808.10.80.00.11\nKuru elma\t08.13\t\t08.13\n"
         u"Karamelalı elma\t17.04\t1704.90\t1704.90\n"_s},
        {{u"goods"_s, u"ELMA"_s},
         u"Elma\t0808.10\t0808.10.80.00.11\t0808.10.80.00.11\nKuru elma\t08.13\t\t08.13\n"
         u"Karamelalı elma\t17.04\t1704.90\t1704.90\nŞekerelma\t17.04\t\t17.04\n"_s},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.join(u' ').toStdString() << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.args.join(u' ').toStdString();
    }
}

// The English chapter 2 breaks on an open quote after two complete rows. The cases below check
// which rows are still printed before the Turkish error message with #62, and that every such case
// exits 2.
TEST_F(TariffCli, NothingFoundAndBadInput) {
    // Chapter 2 ends inside a quote after one complete row.
    data.writeRaw(tariff::chapterPath({2026, tariff::Version::English}, 2),
                  QByteArray("\"Notes\"\r\n\"\"\r\n\"02.01\",\"Meat of bovine animals\",\"\",\"\"\r\n"
                             "\"0201.10\",\"- Carcases\",\"\",\"\"\r\n\"0201.20\",\"- Other cuts"));
    data.writeRecords(tariff::indexPath({2026, tariff::Version::English}), {{u"02"_s, u"Meat"_s}});
    const struct {
        QStringList args;
        int exitCode;
        QString out, err;
    } cases[] = {
        {{u"tariff"_s, u"find"_s, u"1"_s}, 2, {}, u"GTİP numarası hatalı\n"_s},
        {{u"tariff"_s, u"find"_s, u"01a1"_s}, 2, {}, u"GTİP numarası hatalı\n"_s},
        {{u"tariff"_s, u"find"_s, u"0103"_s}, 1, {}, u"Aranılan GTİP bulunamadı.\n"_s},
        {{u"tariff"_s, u"find"_s, u"0701"_s},
         1,
         {},
         u"Aranılan GTİP bulunamadı.\n"_s}, // chapter file missing
        {{u"tariff"_s, u"words"_s, u"zürafa"_s}, 1, {}, {}},
        {{u"tariff"_s, u"words"_s, u"canlı zürafa"_s}, 1, {}, {}}, // no --split: the question is answered No
        {{u"tariff"_s, u"words"_s, u""_s}, 2, {}, u"Lütfen aranacak kelimeleri giriniz.\n"_s},
        {{u"tariff"_s, u"words"_s, u"  "_s}, 1, {}, {}}, // blanks are searched as typed (as the window does)
        {{u"tariff"_s, u"words"_s, u"+++"_s, u"--split"_s}, 1, {}, {}},
        {{u"tariff"_s, u"index"_s, u"--period"_s, u"2010"_s},
         2,
         {},
         u"2010 Dönemine ait fihrist dosyası bulunamadı\n"_s},
        {{u"tariff"_s, u"chapter"_s, u"7"_s}, 1, {}, {}},
        {{u"tariff"_s, u"chapter"_s, u"x"_s}, 2, {}, {}},
        {{u"tariff"_s, u"chapter"_s, u"2"_s, u"--period"_s, u"2026"_s, u"--english"_s},
         2,
         u"0\t02.01\tMeat of bovine animals\t\t\t\t\n"_s,
         u"2. Fasıl dosyasında hata tespit edildi. (Hata #62"_s},
        {{u"tariff"_s, u"words"_s, u"carcases"_s, u"--period"_s, u"2026"_s, u"--english"_s},
         2,
         {},
         u"2. Fasıl dosyasında hata tespit edildi."_s},
        {{u"tariff"_s, u"words"_s, u"meat"_s, u"--period"_s, u"2026"_s, u"--english"_s},
         2,
         u"0\t02.01\tMeat of bovine animals\t\t\t\t\n"_s,
         u"2. Fasıl dosyasında hata tespit edildi."_s},
        {{u"tariff"_s, u"find"_s, u"0201"_s, u"--period"_s, u"2026"_s, u"--english"_s},
         2,
         u"02.01\tMeat of bovine animals\t\t\t\t\n02.01\n\nMeat\nMeat of bovine animals\n"_s,
         u"2. Fasıl dosyasında hata tespit edildi."_s},
        {{u"tariff"_s, u"frob"_s}, 2, {}, u"usage"_s},
        {{u"tariff"_s, u"find"_s, u"0101"_s, u"--split"_s}, 2, {}, u"usage"_s},
        {{u"goods"_s, u""_s}, 2, {}, u"Lütfen aranacak kelimeleri giriniz.\n"_s},
        {{u"goods"_s, u"zürafa"_s}, 1, {}, {}},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        const std::string name = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << name;
        EXPECT_TRUE(r.err.contains(c.err)) << name << ": " << r.err.toStdString();
    }
}

// Without --loose, dotless ı and dotted i must match exactly. With it, ASCII and uppercase
// spellings also match. --loose may come before the subcommand, as in "tariff --loose words".
TEST_F(TariffCli, LooseMatchingIgnoresTheTurkishLetters) {
    const QString heading =
        u"0\t01.01\tCanlı atlar, eşekler, katırlar ve bardolar:\t\t\t\t\n1\t\t- Atlar:\t\t\t\t\n"
        u"2\t0101.21.00.00.00\t- - Damızlıklar\tBaş\t\t\t10\n"
        u"2\t0101.29.90.00.00\t- - Diğerleri\tBaş\t\t\t35\n"_s;
    const struct {
        QStringList args;
        int exitCode;
        QString out;
    } cases[] = {
        {{u"tariff"_s, u"words"_s, u"damizliklar"_s}, 1, {}},
        {{u"tariff"_s, u"words"_s, u"damizliklar"_s, u"--loose"_s},
         0,
         u"2\t0101.21.00.00.00\t- - Damızlıklar\tBaş\t\t\t10\n"_s},
        // Found across the hyphen join of two records, as the exact search finds "katırlar".
        {{u"tariff"_s, u"--loose"_s, u"words"_s, u"KATIRLAR"_s}, 0, heading},
        {{u"tariff"_s, u"words"_s, u"katirlar"_s}, 1, {}},
        {{u"tariff"_s, u"words"_s, u"sigir kuzu"_s, u"--split"_s, u"--loose"_s},
         0,
         u"0\t02.01\tSığır eti:\t\t\t\t\n1\t0201.10.00.00.11\t- Karkaslar (dana)\tKg\t\t\t\n"_s},
        {{u"goods"_s, u"sekerelma"_s}, 1, {}},
        {{u"goods"_s, u"SEKERELMA"_s, u"--loose"_s}, 0, u"Şekerelma\t17.04\t\t17.04\n"_s},
        {{u"goods"_s, u"--loose"_s, u"karamelali"_s}, 0, u"Karamelalı elma\t17.04\t1704.90\t1704.90\n"_s},
        {{u"goods"_s, u"zurafa sekerelma"_s, u"--split"_s, u"--loose"_s},
         0,
         u"Şekerelma\t17.04\t\t17.04\n"_s},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        const std::string name = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << name << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << name;
    }
    // The option belongs to the word search only.
    const CliRun chapter = run({u"tariff"_s, u"chapter"_s, u"1"_s, u"--loose"_s});
    EXPECT_EQ(chapter.exitCode, 2);
    EXPECT_TRUE(chapter.err.contains(u"--loose belongs to tariff words"_s)) << chapter.err.toStdString();
}

TEST_F(TariffCli, BrokenOrMissingGoodsIndexKeepsWhatWasFound) {
    // The K file's second record has two fields where the goods reader expects three, so it fails
    // after the first record.
    data.writeRaw(tariff::goodsIndexFolder() + u"EsyaFihristi K.dll"_s,
                  QByteArray("\"Kuru elma cipsi\",\"08.13\",\"\"\r\n\"Kayısı\",\"08.09\"\r\n"));
    const CliRun broken = run({u"goods"_s, u"elma"_s});
    EXPECT_EQ(broken.exitCode, 2);
    // Rows read before the failure stay, and the tumu file's rows are absent, so no file after the
    // broken one is printed.
    EXPECT_EQ(broken.out, u"Elma\t0808.10\t0808.10.80.00.11\t0808.10.80.00.11\nKuru elma\t08.13\t\t08.13\n"
                          u"Kuru elma cipsi\t08.13\t\t08.13\n"_s);
    EXPECT_TRUE(broken.err.contains(u"error 62"_s)) << broken.err.toStdString();

    // With the broken file and the tumu file removed, the E rows are still printed, but the
    // missing file is reported as error 53 with exit 2.
    QFile::remove(data.path(tariff::goodsIndexFolder() + u"EsyaFihristi K.dll"_s));
    QFile::remove(data.path(tariff::goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s));
    const CliRun missing = run({u"goods"_s, u"elma"_s});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.out,
              u"Elma\t0808.10\t0808.10.80.00.11\t0808.10.80.00.11\nKuru elma\t08.13\t\t08.13\n"_s);
    EXPECT_TRUE(missing.err.contains(u"error 53"_s)) << missing.err.toStdString();
}

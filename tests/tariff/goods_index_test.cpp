/*
 * Tests the goods index search: which index files are listed and in what order, how folded terms
 * match stored names, which code an entry gives, how a missing or broken file ends a search, loose
 * folding, and a randomised check of the search against folding every name. writeGoods fills a
 * temporary data root with one-letter files, the whole-index "tumu" file and two files that must
 * not be listed. The tests fold the typed phrase with turkishFold before calling searchGoods,
 * because the terms are passed in already folded, and results follow the order of the files and
 * then the order of the records in each file.
 */
#include "core/codepage.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "tariff/goods_index.h"
#include "tariff/word_search.h"

#include "support/fixture_builder.h"

#include <QFile>

#include <gtest/gtest.h>
#include <random>

using namespace velora;
using namespace velora::tariff;
using namespace Qt::Literals::StringLiterals;

namespace {

// The empty code fields of "Armut" and "Şekerelma" are expected to stay empty. "Elma" also appears
// in the two decoy files, so any match from them would show up in the "elma" results.
void writeGoods(const test::TempDataRoot& data) {
    data.writeRecords(goodsIndexFolder() + u"EsyaFihristi B.dll"_s,
                      {{u"Bal"_s, u"04.09"_s, u"0409.00.00.00.00"_s},
                       {u"Buğday unu"_s, u"11.01"_s, u"1101.00.15.00.00"_s}});
    data.writeRecords(goodsIndexFolder() + u"EsyaFihristi A.dll"_s,
                      {{u"Ahududu"_s, u"08.10"_s, u"0810.20.10.00.00"_s}, {u"Armut"_s, u"0808.30"_s, u""_s}});
    data.writeRecords(goodsIndexFolder() + u"EsyaFihristi E.dll"_s,
                      {{u"Elma"_s, u"0808.10"_s, u"0808.10.80.00.11"_s},
                       {u"Elma suyu"_s, u"20.09"_s, u"2009.71"_s},
                       {u"Kuru elma"_s, u"08.13"_s, u"0813.30.00.00.00"_s},
                       {u"ELMA PÜRESİ"_s, u"20.07"_s, u"İzahname 20.07"_s},
                       {u"Şekerelma"_s, u"17.04"_s, u""_s}});
    data.writeRecords(goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s,
                      {{u"Karamelalı elma"_s, u"17.04"_s, u"1704.90"_s}});
    // Not part of the index: a longer name and another extension.
    data.writeRecords(goodsIndexFolder() + u"EsyaFihristi AB.dll"_s, {{u"Elma kurusu"_s, u"x"_s, u"y"_s}});
    data.writeRecords(goodsIndexFolder() + u"EsyaFihristi C.txt"_s, {{u"Elma"_s, u"x"_s, u"y"_s}});
}

QStringList names(const GoodsSearchOutcome& out) {
    QStringList n;
    for (const GoodsEntry& e : out.entries)
        n << e.name;
    return n;
}

} // namespace

// One-letter files are listed first, sorted by name, and the "tumu" file comes last. The "tumu"
// file is listed even in an empty root; the missing-file test below relies on the failure that
// follows from this.
TEST(GoodsIndex, FilesSortedByNameThenTheWholeIndex) {
    test::TempDataRoot data;
    writeGoods(data);
    EXPECT_EQ(goodsIndexFiles(data.root()),
              (QStringList{u"Dosyalar\\Eşya Fihristi\\EsyaFihristi A.dll"_s,
                           u"Dosyalar\\Eşya Fihristi\\EsyaFihristi B.dll"_s,
                           u"Dosyalar\\Eşya Fihristi\\EsyaFihristi E.dll"_s,
                           u"Dosyalar\\Eşya Fihristi\\EsyaFihristi tumu.dll"_s}));
    test::TempDataRoot empty;
    EXPECT_EQ(goodsIndexFiles(empty.root()),
              (QStringList{u"Dosyalar\\Eşya Fihristi\\EsyaFihristi tumu.dll"_s}));
}

// Traced for "elma": A and B hold no match, file E gives its five names in record order, and
// "tumu" adds "Karamelalı elma" last. A leading blank drops "Şekerelma", where "elma" does not
// begin a word.
TEST(GoodsIndex, SearchMatchesABlankAndTheStoredName) {
    test::TempDataRoot data;
    writeGoods(data);
    const QStringList files = goodsIndexFiles(data.root());
    const struct {
        QString phrase;
        QStringList terms; // empty: the folded phrase
        QStringList found;
    } cases[] = {
        // Stored names are folded as the phrase is: a name is found by its first word too.
        {u"elma"_s,
         {},
         {u"Elma"_s, u"Elma suyu"_s, u"Kuru elma"_s, u"ELMA PÜRESİ"_s, u"Şekerelma"_s, u"Karamelalı elma"_s}},
        // A leading blank: only where a word begins, the first word of the name included.
        {u" elma"_s, {}, {u"Elma"_s, u"Elma suyu"_s, u"Kuru elma"_s, u"ELMA PÜRESİ"_s, u"Karamelalı elma"_s}},
        {u"ELMA"_s,
         {},
         {u"Elma"_s, u"Elma suyu"_s, u"Kuru elma"_s, u"ELMA PÜRESİ"_s, u"Şekerelma"_s, u"Karamelalı elma"_s}},
        {u" Elma"_s, {}, {u"Elma"_s, u"Elma suyu"_s, u"Kuru elma"_s, u"ELMA PÜRESİ"_s, u"Karamelalı elma"_s}},
        // Turkish capitals: "İ" folds to "i" and "I" to "ı", in the name as in the phrase.
        {u"püresi"_s, {}, {u"ELMA PÜRESİ"_s}},
        {u"PÜRESİ"_s, {}, {u"ELMA PÜRESİ"_s}},
        {u"püresı"_s, {}, {}},
        {u"buğday unu"_s, {}, {u"Buğday unu"_s}},
        {u" un"_s, {}, {u"Buğday unu"_s}},
        {u"ahududu armut"_s, {u"hududu"_s, u"rmut"_s}, {u"Ahududu"_s, u"Armut"_s}},
        {u"yok"_s, {}, {}},
    };
    // An empty terms list falls back to the folded phrase. Several terms, as in the "ahududu
    // armut" case, list a name that holds any of them.
    for (const auto& c : cases) {
        const QString folded = turkishFold(c.phrase);
        const GoodsSearchOutcome out =
            searchGoods(data.root(), files, c.terms.isEmpty() ? QStringList{folded} : c.terms);
        EXPECT_FALSE(out.failure.has_value());
        EXPECT_EQ(names(out), c.found) << c.phrase.toStdString();
    }
    // " elma" matches at the start of a name because the comparison text starts with a blank.
    data.writeRecords(goodsIndexFolder() + u"EsyaFihristi E.dll"_s, {{u"elma şekeri"_s, u"17.04"_s, u""_s}});
    EXPECT_EQ(names(searchGoods(data.root(), files, {u" elma"_s})),
              (QStringList{u"elma şekeri"_s, u"Karamelalı elma"_s}));

    // The callback receives the number of files done; four listed files leave it at 4.
    int progress = 0;
    searchGoods(data.root(), files, {u"x"_s}, [&](int done) { progress = done; });
    EXPECT_EQ(progress, 4);
    EXPECT_EQ(goodsWordByWordQuestion(u"kuru elma"_s),
              u"\"kuru elma\"\r\nEşya Fihristi metinlerinde bu tanıma rastlanılamamıştır.\r\n"
              u"Kelimeleri tek tek arattırmak ister misiniz?"_s);
    EXPECT_EQ(goodsResultText(0), u"Arama sonucu bulunamadı"_s);
    EXPECT_EQ(goodsResultText(3), u"Arama tamamlandı. Toplam 3 sonuç bulundu."_s);
}

// The reference (third field) is chosen when it is not empty and at least as long as the heading
// field; otherwise the heading is chosen. Traced: "0808.10" and "2009.71" both have 7 characters,
// so the reference wins, but "0808.10.80" has 10, so the heading wins.
TEST(GoodsIndex, CodeOfAnEntry) {
    const struct {
        GoodsEntry entry;
        QString code;
    } cases[] = {
        {{u"Elma"_s, u"0808.10"_s, u"0808.10.80.00.11"_s}, u"0808.10.80.00.11"_s},
        {{u"Elma"_s, u"0808.10"_s, u""_s}, u"0808.10"_s},
        {{u"Elma"_s, u"0808.10"_s, u"2009.71"_s}, u"2009.71"_s}, // equal length: the reference
        {{u"Elma"_s, u"0808.10.80"_s, u"2009.71"_s}, u"0808.10.80"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(goodsCode(c.entry), c.code);
}

TEST(GoodsIndex, MissingOrBrokenFilesEndTheSearchKeepingRows) {
    test::TempDataRoot data;
    writeGoods(data);
    // With "tumu" deleted, the search reads the three letter files and then fails with
    // ErrFileNotFound, keeping their matches.
    QFile::remove(data.path(goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s));
    const QStringList files = goodsIndexFiles(data.root());
    const GoodsSearchOutcome missing = searchGoods(data.root(), files, {u"elma"_s});
    ASSERT_TRUE(missing.failure.has_value());
    EXPECT_EQ(missing.failure->number, ErrFileNotFound);
    EXPECT_EQ(names(missing), (QStringList{u"Elma"_s, u"Elma suyu"_s, u"Kuru elma"_s, u"ELMA PÜRESİ"_s,
                                           u"Şekerelma"_s})); // the one-letter files were read

    // Rewrites B so that its second record has only two fields; reading three fields runs past the
    // end. The first record still matches, and nothing from E or "tumu" is reached after the
    // fault.
    data.writeRaw(goodsIndexFolder() + u"EsyaFihristi B.dll"_s,
                  QByteArray("\"Kuru elma \xE7"
                             "ekirde\xF0"
                             "i\",\"x\",\"y\"\r\n\"Bal\",\"04.09\"\r\n"));
    const GoodsSearchOutcome broken = searchGoods(data.root(), files, {u"elma"_s});
    ASSERT_TRUE(broken.failure.has_value());
    EXPECT_EQ(broken.failure->number, ErrPastEndOfFile);
    EXPECT_EQ(names(broken), (QStringList{u"Kuru elma çekirdeği"_s})); // nothing after the fault

    // A term with a character outside the code page matches nothing.
    EXPECT_TRUE(searchGoods(data.root(), {files[0]}, {u"€lma\u4e00"_s}).entries.empty());
}

// Loose folding also maps Turkish letters onto plain ones. "gumruk" finds the upper-case name only
// loosely. Exact folding keeps "I" as "ı" and "İ" as "i", so "ilik" and "ILIK" each find one name
// and loose folding finds both. A leading blank still has to meet the start of a word, so " ig"
// finds nothing inside "Çiğ".
TEST(GoodsIndex, LooseFoldingMatchesNamesTypedWithoutTurkishLetters) {
    test::TempDataRoot data;
    data.writeRecords(goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s,
                      {{u"GÜMRÜK MÜŞAVİRİ HİZMETİ"_s, u"99.99"_s, u""_s},
                       {u"Ilık su"_s, u"22.01"_s, u""_s},
                       {u"İlik kemiği"_s, u"05.06"_s, u""_s},
                       {u"Çiğ süt"_s, u"04.01"_s, u""_s}});
    const QStringList files = goodsIndexFiles(data.root());
    const struct {
        QString typed;
        QStringList exact, loose;
    } cases[] = {
        {u"gumruk"_s, {}, {u"GÜMRÜK MÜŞAVİRİ HİZMETİ"_s}},
        {u"Gümrük müşaviri"_s, {u"GÜMRÜK MÜŞAVİRİ HİZMETİ"_s}, {u"GÜMRÜK MÜŞAVİRİ HİZMETİ"_s}},
        // "I" folds to "ı" and "İ" to "i": only the loose folding makes them one letter.
        {u"ilik"_s, {u"İlik kemiği"_s}, {u"Ilık su"_s, u"İlik kemiği"_s}},
        {u"ILIK"_s, {u"Ilık su"_s}, {u"Ilık su"_s, u"İlik kemiği"_s}},
        // A leading blank still stands for the start of the name.
        {u" cig"_s, {}, {u"Çiğ süt"_s}},
        {u" ig"_s, {}, {}},
    };
    GoodsSearchOptions loose;
    loose.folding = Folding::Loose;
    for (const auto& c : cases) {
        const QString folded = turkishFold(c.typed);
        EXPECT_EQ(names(searchGoods(data.root(), files, {folded})), c.exact) << c.typed.toStdString();
        // Options go in the sixth argument; the fourth and fifth are passed empty.
        EXPECT_EQ(names(searchGoods(data.root(), files, {folded}, {}, nullptr, loose)), c.loose)
            << c.typed.toStdString();
    }
}

// Each trial's generator is seeded with the trial number, so a failing term can be reproduced.
TEST(GoodsIndex, ReadingOnlyRecordsThatHoldATermListsWhatComparingEveryNameLists) {
    // Random files: quoted names with commas and line breaks, unquoted ones, terms also in the
    // code fields. Every record's decoded name, folded and compared in full, must give the same
    // list as the search that compares only records holding a term's bytes.
    static const QStringList words = {u"Elma"_s, u"ÇİĞ"_s,  u"süt"_s,  u"ılık"_s, u"Işık"_s, u"kuru"_s,
                                      u"a"_s,    u"İÇKİ"_s, u"0808"_s, u"su,"_s,  u"ve"_s,   u"ĞÜŞ"_s};
    int compared = 0, found = 0;
    for (unsigned trial = 1; trial <= 30; ++trial) {
        std::mt19937 dice(trial);
        // Returns a value from 0 to n - 1 by modulo.
        auto pick = [&](int n) { return static_cast<int>(dice() % static_cast<unsigned>(n)); };
        auto text = [&] {
            QStringList p;
            for (int i = 0, n = 1 + pick(3); i < n; ++i)
                p << words[pick(static_cast<int>(words.size()))];
            // One text in four is joined with CRLF, so quoted fields also carry line breaks.
            return p.join(pick(4) == 0 ? u"\r\n"_s : u" "_s);
        };
        test::TempDataRoot data;
        QByteArray bytes;
        for (int r = 0, n = 5 + pick(20); r < n; ++r) {
            for (int f = 0; f < 3; ++f) {
                QString field = text();
                // One field in three is written unquoted, with commas and line breaks replaced,
                // since an unquoted field cannot hold them.
                if (pick(3) == 0) { // unquoted: no comma, no line break
                    field.replace(u',', u' ').replace(u"\r\n"_s, u" "_s);
                    bytes += cp1254::encode(field);
                } else {
                    bytes += '"' + cp1254::encode(field) + '"';
                }
                bytes += f < 2 ? "," : "\r\n";
            }
        }
        data.writeRaw(goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s, bytes);
        const QStringList files = goodsIndexFiles(data.root());
        // The records are read directly with three fields each to get the reference names.
        const Result<std::vector<QStringList>> records =
            readRecords(data.path(goodsIndexFolder() + u"EsyaFihristi tumu.dll"_s), 3);
        ASSERT_TRUE(records.ok()) << trial;
        for (int t = 0; t < 8; ++t) {
            const QString& name =
                records.value[static_cast<size_t>(pick(static_cast<int>(records.value.size())))][0];
            // The blank before the name matches the search, which compares a name with a blank in
            // front. A term cut from position 0 therefore begins with a blank and must meet the
            // start of a word.
            const QString whole = u' ' + name;
            const qsizetype from = pick(static_cast<int>(whole.size()));
            // A term is 1 to 6 characters long, taken from any starting point; mid() stops at the
            // end of the name.
            const QString term = turkishFold(whole.mid(from, 1 + pick(6)));
            for (const Folding folding : {Folding::Turkish, Folding::Loose}) {
                // The same folding is applied to both the name and the term, so the expected list
                // follows the folding under test.
                const auto fold = folding == Folding::Loose ? looseFold : turkishFold;
                QStringList expected;
                for (const QStringList& record : records.value)
                    if (fold(u' ' + record[0]).contains(fold(term)))
                        expected << record[0];
                GoodsSearchOptions options;
                options.folding = folding;
                const GoodsSearchOutcome out = searchGoods(data.root(), files, {term}, {}, nullptr, options);
                EXPECT_FALSE(out.failure.has_value());
                ASSERT_EQ(names(out), expected)
                    << "trial " << trial << " term \"" << term.toStdString() << '"';
                ++compared;
                found += static_cast<int>(expected.size());
            }
        }
    }
    // 30 trials times 8 terms times 2 foldings give 480.
    EXPECT_EQ(compared, 480);
    // Every term comes from a name that is present, so each comparison finds at least one name.
    EXPECT_GT(found, compared); // the terms were found, often more than once
}

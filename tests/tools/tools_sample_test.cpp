// The sample tree's dictionary and Meursing table: every shipped term is found from the letters a
// user types, and every code of the real EU Meursing table comes out of its own composition.
#include "core/paths.h"
#include "core/text_rules.h"
#include "support/built_programs.h"
#include "tools/dictionary.h"
#include "tools/meursing.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

class SampleTools : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tree.generate(); }
    static void TearDownTestSuite() { tree.release(); }
    void SetUp() override {
        if (!tree.available())
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(tree.generated());
    }
    static QString root() { return tree.root(); }

    static inline velora::test::SampleTreeForSuite tree;
};

// Every entry of a shipped letter file, read back with the program's own search ("a*").
std::vector<DictionaryEntry> wholeFile(const QString& root, DictionaryLanguage language, QChar letter) {
    return searchDictionary(root, language, QString(letter) + u'*').value;
}

// A letter in capitals the Turkish way ("i" → "İ", "ı" → "I").
QString turkishUpper(QChar letter) {
    if (letter == u'i')
        return u"İ"_s;
    if (letter == u'ı')
        return u"I"_s;
    return QString(letter.toUpper());
}

} // namespace

TEST_F(SampleTools, EveryInitialLetterHasAFileAndEveryTermIsFoundAsTyped) {
    const QString turkishLetters = u"abcçdefgğhıijklmnoöprsştuüvyz"_s;
    const QString englishLetters = u"abcdefghijklmnopqrstuvwxyz"_s;
    int entries = 0;
    for (const auto& [language, letters] : {std::pair{DictionaryLanguage::Turkish, turkishLetters},
                                            std::pair{DictionaryLanguage::English, englishLetters}}) {
        for (QChar letter : letters) {
            // Lower case and capital, as a user may type either.
            for (const QString& typed : {QString(letter), turkishUpper(letter)}) {
                EXPECT_FALSE(findDictionaryFile(root(), language, typed.at(0)).isEmpty())
                    << typed.toStdString();
            }
            const std::vector<DictionaryEntry> all = wholeFile(root(), language, letter);
            EXPECT_FALSE(all.empty()) << QString(letter).toStdString();
            for (const DictionaryEntry& e : all) {
                ++entries;
                const QString term = e.term(language);
                EXPECT_FALSE(e.turkish.isEmpty() || e.english.isEmpty() || e.meaning.isEmpty())
                    << term.toStdString();
                // The term typed as written, with leading blanks, finds itself.
                const Result<std::vector<DictionaryEntry>> found =
                    searchDictionary(root(), language, u"  "_s + term);
                ASSERT_TRUE(found.ok()) << term.toStdString();
                bool listed = false;
                for (const DictionaryEntry& f : found.value)
                    listed = listed || f.term(language) == term;
                EXPECT_TRUE(listed) << term.toStdString();
                // English terms typed in capitals find themselves too.
                if (language == DictionaryLanguage::English) {
                    const Result<std::vector<DictionaryEntry>> upper =
                        searchDictionary(root(), language, term.toUpper());
                    EXPECT_TRUE(std::any_of(upper.value.begin(), upper.value.end(),
                                            [&](const DictionaryEntry& f) { return f.english == term; }))
                        << term.toStdString();
                }
            }
        }
    }
    EXPECT_GT(entries, 400); // a few hundred terms, in both languages
}

TEST_F(SampleTools, EveryRealMeursingCodeComesOutOfItsComposition) {
    const Result<MeursingTable> table = loadMeursingTable(resolvePath(root(), kMeursingFile));
    ASSERT_TRUE(table.ok()) << table.failure->description.toStdString();
    QFile csv(qEnvironmentVariable("VELORA_SOURCE_DIR") + u"/sample-data/meursing/meursing_table.csv"_s);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    csv.readLine(); // heading
    int checked = 0;
    int overHundred = 0;
    while (!csv.atEnd()) {
        const QStringList f = QString::fromUtf8(csv.readLine()).trimmed().split(u',');
        ASSERT_EQ(f.size(), 13) << f.join(u',').toStdString();
        const QString code = f[0];
        // Columns 5 to 12: the min and max of fat, protein, starch and sucrose; an empty max is
        // "or more", an empty min (protein from 40 % fat on) any value.
        auto at = [&](int i, double otherwise) { return f[i].isEmpty() ? otherwise : f[i].toDouble(); };
        for (bool atMax : {false, true}) {
            MeursingComposition c;
            c.milkFat = atMax ? at(6, at(5, 0) + 5) : at(5, 0);
            c.milkProtein = atMax ? at(8, at(7, 0) + 5) : at(7, 0);
            c.starch = atMax ? at(10, at(9, 0) + 5) : at(9, 0);
            c.sugar = atMax ? at(12, at(11, 0) + 5) : at(11, 0);
            const MeursingMatch m = findMeursingCode(table.value, c);
            // Every code's lowest composition is one a good can have; at the top of its bands the
            // contents may add up to more than the whole, and then no code is given.
            if (atMax && meursingOverHundred(c)) {
                EXPECT_EQ(m.problem, MeursingMatch::Problem::OverHundred) << code.toStdString();
                EXPECT_TRUE(m.code.isEmpty()) << code.toStdString();
                ++overHundred;
            } else {
                EXPECT_EQ(m.code, code) << (atMax ? "max " : "min ") << code.toStdString();
            }
            EXPECT_NE(findMeursingAmounts(table.value, code), nullptr) << code.toStdString();
        }
        ++checked;
    }
    EXPECT_EQ(checked, 504);
    EXPECT_GT(overHundred, 0);
    EXPECT_LT(overHundred, checked);
    // The band the source writes "0 - 3.9" is 0-3.99 in the official table.
    EXPECT_EQ(findMeursingCode(table.value, {7, 3.95, 0, 0}).code, u"7860"_s);
}

// The head noun of a description: the word that names the goods, not the verb a Turkish sentence
// ends with, nor the maker's name, nor what follows the line that names the goods alone. Two
// neighbouring words read as one.
#include "suggest/suggest_text.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace velora::suggest;

namespace {

QString headOf(const QString& text) {
    for (const WeightedTerm& t : weightedTerms(text))
        if (t.head)
            return t.word;
    return {};
}

} // namespace

TEST(SuggestText, TheHeadIsTheWordThatNamesTheGoods) {
    const struct {
        const char* text;
        const char* head;
    } cases[] = {
        // The verb that ends the sentence is passed over.
        {"Y HEMOSTAZ VALFİ, TORK CİHAZI VE KILAVUZ TEL İĞNESİNDEN OLUŞUR.", "iğnesinden"},
        {"Bu cihaz evlerde hava temizleyici olarak kullanılmaktadır.", "temizleyici"},
        {"Eşyanın alüminyum alaşımlı bir soğutucu olduğu anlaşılmıştır.", "soğutucu"},
        {"Kamyonlarda tekerlek ölçüm cihazı olarak uygulanan", "cihazı"},
        // A noun with the copula is a name; short names that end like infinitives stay names.
        {"Multi-split sistem dış ünitesidir.", "ünitesidir"},
        {"TAZE EKMEK", "ekmek"},
        {"Plastik gövdeli çakmak", "çakmak"},
        // The maker's name before "marka" is no name of goods: the next sentence names them.
        {"OWLENZ MARKA, SD150 MODEL. Wifi bağlantılı projeksiyon cihazı.", "cihazı"},
        // A first line names the goods alone.
        {"MİKRODALGADA PATLATMALIK TUZLU MISIR\r\n\r\nTarifenin başka yerinde belirtilmeyen meyvalar",
         "mısır"},
        // A title before a colon still decides.
        {"ODA PARFÜMÜ: Finmanlife marka, 6 ml oda parfümü.", "parfümü"},
        // A first sentence of nothing but a number leaves the head to the next one.
        {"1234. Taze elma", "elma"},
        // Nothing but verbs: the last word serves.
        {"Üretilmektedir ve satılmaktadır", "satılmaktadır"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(headOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.head));
    }
}

TEST(SuggestText, NeighbouringWordsAreReadAsOneWord) {
    const struct {
        const char* text;
        std::vector<std::array<const char*, 3>> compounds; // written as one, then the two words
    } cases[] = {
        {"Zeytin yağı", {{"zeytinyağı", "zeytin", "yağı"}}},
        {"BUZ DOLABI ve çamaşır makinesi",
         {{"buzdolabı", "buz", "dolabı"}, {"çamaşırmakinesi", "çamaşır", "makinesi"}}},
        // Not across a clause, a stop word, a hyphen or a number.
        {"zeytin, yağı", {}},
        {"zeytin ve yağı", {}},
        {"zeytin-yağı", {}},
        {"A4 kağıt", {}},
        // Each compound once.
        {"zeytin yağı; zeytin yağı", {{"zeytinyağı", "zeytin", "yağı"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Compound> found = compounds(QString::fromUtf8(c.text));
        ASSERT_EQ(found.size(), c.compounds.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].term, stem(QString::fromUtf8(c.compounds[i][0])));
            EXPECT_EQ(found[i].left, stem(QString::fromUtf8(c.compounds[i][1])));
            EXPECT_EQ(found[i].right, stem(QString::fromUtf8(c.compounds[i][2])));
        }
    }
}

// The dictionary's file lookup, search and broken files.
#include "core/codepage.h"
#include "core/error_texts.h"
#include "tools/tools_fixtures.h"

#include "tools/dictionary.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>
#include <random>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Collects the term of each entry in the requested language, keeping the order in which the search
// returned them, so the cases below compare ordered lists of terms rather than whole entries.
QStringList terms(const std::vector<DictionaryEntry>& entries, DictionaryLanguage language) {
    QStringList out;
    for (const DictionaryEntry& e : entries)
        out << e.term(language);
    return out;
}

// Each test gets a fresh TempDataRoot, and SetUp writes five letter files into it, so every search
// reads only the entries written here.
class DictionarySearch : public ::testing::Test {
protected:
    void SetUp() override {
        // The "ti" file holds terms starting with a dotted i in either case; the fourth entry's
        // meaning contains a CRLF so a test can check that multi-line meanings survive reading.
        writeDictionaryFile(data, u"ti"_s,
                            {{u"İthalat"_s, u"import"_s, u"Eşyanın ülkeye getirilmesi."_s},
                             {u"ithalatçı"_s, u"importer"_s, u"İthal eden kişi."_s},
                             {u"İhracat"_s, u"export"_s, u"Eşyanın, ülkeden çıkarılması."_s},
                             {u"İade"_s, u"refund"_s, u"Geri ödeme.\r\nİkinci satır."_s}});
        writeDictionaryFile(data, u"tı"_s,
                            {{u"Islah"_s, u"improvement"_s, u"İyileştirme."_s},
                             {u"ısıl işlem"_s, u"heat treatment"_s, u"Isı ile işlem."_s}});
        writeDictionaryFile(data, u"tç"_s, {{u"Çeki listesi"_s, u"packing list"_s, u"Liste."_s}});
        // English files are chosen by the English term's initial, so "ei" repeats the import
        // entries to be found by "imp", while the Turkish spelling "ith" searched in English lists
        // nothing.
        writeDictionaryFile(data, u"ei"_s,
                            {{u"İthalat"_s, u"import"_s, u"Eşyanın ülkeye getirilmesi."_s},
                             {u"ithalatçı"_s, u"importer"_s, u"İthal eden kişi."_s},
                             {u"Fatura"_s, u"invoice"_s, u"Ticari belge."_s}});
        writeDictionaryFile(data, u"e1"_s, {{u"12 haneli kod"_s, u"12-digit code"_s, u"Kod."_s}});
    }
    // Searches the fixture's root and returns only the terms; a result that is not ok is reported
    // with the typed text, and whatever value it carries is still returned.
    QStringList search(const QString& text, DictionaryLanguage language = DictionaryLanguage::Turkish) {
        const Result<std::vector<DictionaryEntry>> r = searchDictionary(data.root(), language, text);
        EXPECT_TRUE(r.ok()) << text.toStdString();
        return terms(r.value, language);
    }
    TempDataRoot data;
};

} // namespace

TEST_F(DictionarySearch, TableOfSearches) {
    const auto tr = DictionaryLanguage::Turkish;
    const auto en = DictionaryLanguage::English;
    struct Case {
        const char* name;
        QString text;
        DictionaryLanguage language;
        QStringList expected;
    };
    // Matching is from the start of the term: "it" lists "İthalat". A key shorter than two
    // characters after trimming lists nothing. "*" spans any run, "?" one character, "[ah]" one of
    // the listed letters and "#" a digit, as in "1#-" matching "12-digit code". Results follow the
    // order of the file.
    const Case cases[] = {
        {"one letter lists nothing", u"i"_s, tr, {}},
        {"blank text lists nothing", u"     "_s, tr, {}},
        {"two letters search", u"it"_s, tr, {u"İthalat"_s, u"ithalatçı"_s}},
        {"lower-case i finds dotted capital", u"ithalat"_s, tr, {u"İthalat"_s, u"ithalatçı"_s}},
        {"dotted capital typed", u"İthalat"_s, tr, {u"İthalat"_s, u"ithalatçı"_s}},
        {"capital I matches dotless ı", u"Isı"_s, tr, {u"ısıl işlem"_s}},
        {"capital I does not open the i file", u"It"_s, tr, {}},
        {"leading blanks are skipped", u"   ithalat"_s, tr, {u"İthalat"_s, u"ithalatçı"_s}},
        {"trailing blanks are trimmed", u"ithalat   "_s, tr, {u"İthalat"_s, u"ithalatçı"_s}},
        {"Turkish letter file", u"çeki"_s, tr, {u"Çeki listesi"_s}},
        {"capital Turkish letter", u"ÇEKİ"_s, tr, {u"Çeki listesi"_s}},
        {"star inside the key", u"i*at"_s, tr, {u"İthalat"_s, u"ithalatçı"_s, u"İhracat"_s}},
        {"question mark", u"i?racat"_s, tr, {u"İhracat"_s}},
        {"character list", u"i[ah]"_s, tr, {u"İhracat"_s, u"İade"_s}},
        {"unclosed bracket matches nothing", u"i[ah"_s, tr, {}},
        {"only stars", u"**"_s, tr, {}},
        {"missing letter file", u"zz"_s, tr, {}},
        {"English by the English term", u"imp"_s, en, {u"import"_s, u"importer"_s}},
        {"English is not the Turkish file", u"ith"_s, en, {}},
        {"English capital I is the letter i", u"Import"_s, en, {u"import"_s, u"importer"_s}},
        {"English capitals", u"IMPORTER"_s, en, {u"importer"_s}},
        {"English dotless ı typed", u"ımp"_s, en, {u"import"_s, u"importer"_s}},
        {"digit initial", u"12"_s, en, {u"12-digit code"_s}},
        {"digit pattern", u"1#-"_s, en, {u"12-digit code"_s}},
    };
    // The case name is streamed with each failure so a mismatch in the table says which row broke.
    for (const Case& c : cases)
        EXPECT_EQ(search(c.text, c.language), c.expected) << c.name;
}

// An entry keeps its Turkish term, English term and meaning. Searched in Turkish, equivalent()
// gives the English term. The "ihr" search shows that a comma inside the quoted meaning is kept as
// text and does not split the field.
TEST_F(DictionarySearch, EntriesKeepAllThreeTextsAndMultiLineMeanings) {
    const Result<std::vector<DictionaryEntry>> r =
        searchDictionary(data.root(), DictionaryLanguage::Turkish, u"iade"_s);
    ASSERT_EQ(r.value.size(), 1u);
    EXPECT_EQ(r.value[0].turkish, u"İade"_s);
    EXPECT_EQ(r.value[0].english, u"refund"_s);
    EXPECT_EQ(r.value[0].meaning, u"Geri ödeme.\r\nİkinci satır."_s);
    EXPECT_EQ(r.value[0].equivalent(DictionaryLanguage::Turkish), u"refund"_s);
    const Result<std::vector<DictionaryEntry>> comma =
        searchDictionary(data.root(), DictionaryLanguage::Turkish, u"ihr"_s);
    ASSERT_EQ(comma.value.size(), 1u);
    EXPECT_EQ(comma.value[0].meaning, u"Eşyanın, ülkeden çıkarılması."_s);
}

// A stored name is kDictionaryFolder, then "t" or "e" for the language, then the initial in lower
// case. Turkish keeps I→ı and İ→i apart, while English folds I, ı and İ all to i. Slashes, a line
// feed and a null character give an empty string, meaning no file is looked up.
TEST(DictionaryFiles, NameRuleForEveryKindOfInitial) {
    const auto tr = DictionaryLanguage::Turkish;
    struct Case {
        QChar initial;
        DictionaryLanguage language;
        QString stored; // "" = nothing is looked up
    };
    const QString dir = kDictionaryFolder;
    const Case cases[] = {
        {u'a', tr, dir + u"ta"_s},
        {u'A', tr, dir + u"ta"_s},
        {u'Ç', tr, dir + u"tç"_s},
        {u'ç', tr, dir + u"tç"_s},
        {u'Ğ', tr, dir + u"tğ"_s},
        {u'İ', tr, dir + u"ti"_s},
        {u'i', tr, dir + u"ti"_s},
        {u'I', tr, dir + u"tı"_s},
        {u'ı', tr, dir + u"tı"_s},
        {u'Ö', tr, dir + u"tö"_s},
        {u'Ş', tr, dir + u"tş"_s},
        {u'Ü', tr, dir + u"tü"_s},
        {u'7', DictionaryLanguage::English, dir + u"e7"_s},
        {u'I', DictionaryLanguage::English, dir + u"ei"_s},
        {u'ı', DictionaryLanguage::English, dir + u"ei"_s},
        {u'İ', DictionaryLanguage::English, dir + u"ei"_s},
        {u'/', tr, QString()},
        {u'\\', tr, QString()},
        {QChar(u'\n'), tr, QString()},
        {QChar(), tr, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dictionaryFile(c.language, c.initial), c.stored) << QString(c.initial).toStdString();
    // dictionaryInitial skips leading blanks and returns the first letter in lower case, or a null
    // QChar when the text is all blanks.
    EXPECT_EQ(dictionaryInitial(u"   şeker"_s), QChar(u'ş'));
    EXPECT_TRUE(dictionaryInitial(u"   "_s).isNull());
}

// Letter files whose names use capitals for the language letter or the initial are still found.
// Turkish pairs them as "tİ" for i and "tI" for ı, and English takes "eI" for i.
TEST(DictionaryFiles, DataNamedInOtherLetterCasesIsFound) {
    TempDataRoot data;
    // Data copied from a system that ignores letter case may name its files in capitals.
    writeDictionaryFile(data, u"TÇ"_s, {{u"Çıkış"_s, u"exit"_s, u"x"_s}});
    writeDictionaryFile(data, u"tİ"_s, {{u"İade"_s, u"refund"_s, u"x"_s}});
    writeDictionaryFile(data, u"tI"_s, {{u"Islah"_s, u"improvement"_s, u"x"_s}});
    writeDictionaryFile(data, u"EA"_s, {{u"Antrepo"_s, u"a warehouse"_s, u"x"_s}});
    writeDictionaryFile(data, u"eI"_s, {{u"Fatura"_s, u"Invoice"_s, u"x"_s}});
    struct Case {
        QString text;
        DictionaryLanguage language;
        QString expected;
    };
    const Case cases[] = {
        {u"çı"_s, DictionaryLanguage::Turkish, u"Çıkış"_s},
        {u"ia"_s, DictionaryLanguage::Turkish, u"İade"_s},
        {u"İa"_s, DictionaryLanguage::Turkish, u"İade"_s},
        {u"ıs"_s, DictionaryLanguage::Turkish, u"Islah"_s},
        {u"Is"_s, DictionaryLanguage::Turkish, u"Islah"_s},
        {u"a "_s, DictionaryLanguage::English, QString()}, // one character after trimming
        {u"a w"_s, DictionaryLanguage::English, u"a warehouse"_s},
        {u"inv"_s, DictionaryLanguage::English, u"Invoice"_s},
        {u"INV"_s, DictionaryLanguage::English, u"Invoice"_s},
    };
    for (const Case& c : cases) {
        const Result<std::vector<DictionaryEntry>> r = searchDictionary(data.root(), c.language, c.text);
        EXPECT_TRUE(r.ok());
        // value(0) returns an empty QString on an empty list, so expecting QString() checks that
        // nothing was found.
        EXPECT_EQ(terms(r.value, c.language).value(0), c.expected) << c.text.toStdString();
    }
}

// When reading breaks, the search keeps the entries read before the break and carries a failure.
// checkDictionaryFile reports the error and the line where the broken entry starts.
TEST(DictionaryFiles, BrokenFilesKeepWhatWasReadAndSayWhy) {
    TempDataRoot data;
    // Entries of four lines: the third entry starts on line 9.
    const QString whole = dictionaryText({{u"Ab1"_s, u"a1"_s, u"m1"_s}, {u"Ab2"_s, u"a2"_s, u"m2"_s}});
    const QStringList two{u"Ab1"_s, u"Ab2"_s};
    struct Case {
        const char* name;
        QString text;
        QStringList kept; // by the search
        int error;        // 0: no failure
        int entryLine;    // named by the check: where the broken entry starts
    };
    // Cutting the third entry anywhere up to an unclosed quote gives ErrPastEndOfFile, and a
    // malformed #…# date as the meaning gives ErrTypeMismatch. Leaving out only the final blank
    // line still reads the third entry without failure, and an empty file lists nothing and fails
    // nothing.
    const Case cases[] = {
        {"whole", whole, two, 0, 0},
        {"cut after the Turkish term", whole + u"Ab3\r\n"_s, two, ErrPastEndOfFile, 9},
        {"cut after the English term", whole + u"Ab3\r\na3\r\n"_s, two, ErrPastEndOfFile, 9},
        {"English term without its line end", whole + u"Ab3\r\na3"_s, two, ErrPastEndOfFile, 9},
        {"unclosed quote", whole + u"Ab3\r\na3\r\n\"m3\r\n"_s, two, ErrPastEndOfFile, 9},
        {"bad date as the meaning", whole + u"Ab3\r\na3\r\n#32.13.2020#\r\n\r\n"_s, two, ErrTypeMismatch, 9},
        {"last skipped line missing", whole + u"Ab3\r\na3\r\n\"m3\""_s, {u"Ab1"_s, u"Ab2"_s, u"Ab3"_s}, 0, 0},
        {"empty file", QString(), {}, 0, 0},
    };
    // The same file is rewritten for each case, so the search and the check always read the text
    // of the current case.
    const QString path = data.path(kDictionaryFolder + u"ta"_s);
    for (const Case& c : cases) {
        data.writeText(kDictionaryFolder + u"ta"_s, c.text);
        const Result<std::vector<DictionaryEntry>> r =
            searchDictionary(data.root(), DictionaryLanguage::Turkish, u"ab"_s);
        EXPECT_EQ(terms(r.value, DictionaryLanguage::Turkish), c.kept) << c.name;
        // An absent failure is compared as 0, matching the cases' convention for "no failure".
        EXPECT_EQ(r.failure ? r.failure->number : 0, c.error) << c.name;
        if (r.failure) {
            // The title is "Hata #" plus the error number, and the text names the file, the line
            // where reading stopped and the error's description.
            EXPECT_EQ(dictionaryFailureTitle(*r.failure), u"Hata #"_s + QString::number(c.error));
            // The letter file, the line where the reading stopped and what went wrong, in Turkish.
            EXPECT_EQ(dictionaryFailureText(*r.failure),
                      u"Sözlük dosyalarında hata tespit edildi.\r\nta, satır "_s +
                          QString::number(r.failure->line) + u": "_s + errorDescription(c.error))
                << c.name;
            // The search may stop on a later line inside the broken entry, so only a lower bound
            // is checked here. checkDictionaryFile below must give exactly the entry's first line.
            EXPECT_GE(r.failure->line, c.entryLine) << c.name;
        }
        const std::optional<Failure> checked = checkDictionaryFile(path);
        EXPECT_EQ(checked ? checked->number : 0, c.error) << c.name;
        EXPECT_EQ(checked ? checked->line : 0, c.entryLine) << c.name;
        // With no failure this compares the path to itself, so only a reported failure must name
        // the checked file.
        EXPECT_EQ(checked ? checked->file : path, path) << c.name;
    }
    // A missing letter file is reported as ErrFileNotFound; value_or gives a default Failure
    // instead of reading an empty optional.
    EXPECT_EQ(checkDictionaryFile(data.path(kDictionaryFolder + u"tz"_s)).value_or(Failure{}).number,
              ErrFileNotFound);
}

// Only plain files with two-character names starting with t or e, in either case, are listed:
// "T1-1.doc", "t", "tab", "xa" and the folder "tb" are left out. The upper-case folder is still
// found, and each name comes back after kDictionaryFolder, spelled as it is stored.
TEST(DictionaryFiles, EveryLetterFileOfTheFolderIsListed) {
    TempDataRoot data;
    // The folder as copied from a system that ignores letter case.
    const QString folder = u"DOSYALAR\\tasarruflu yazılar\\DISDATA\\"_s;
    for (const QString& name : {u"ta"_s, u"TÇ"_s, u"eI"_s, u"e1"_s, u"T1-1.doc"_s, u"t"_s, u"tab"_s, u"xa"_s})
        data.writeText(folder + name, QString());
    data.makeFolder(folder + u"tb"_s);
    const QStringList files = dictionaryFiles(data.root());
    QStringList names;
    for (const QString& stored : files) {
        EXPECT_TRUE(stored.startsWith(kDictionaryFolder)) << stored.toStdString();
        names << stored.mid(kDictionaryFolder.size());
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{u"TÇ"_s, u"e1"_s, u"eI"_s, u"ta"_s}));
    // A root with no dictionary folder lists nothing.
    EXPECT_TRUE(dictionaryFiles(TempDataRoot().root()).isEmpty());
}

// Loose folding lets plain letters match Turkish ones, so "ithalatci" finds "ithalatçı" and "isil"
// finds "ısıl işlem", while the Turkish folding lists nothing for them. It also reads every letter
// file whose initial folds alike: "ce" reads "tc" and then "tç".
TEST_F(DictionarySearch, LooseFoldingReadsEveryLetterFileThatFoldsAlike) {
    writeDictionaryFile(data, u"tc"_s, {{u"Cezai şart"_s, u"penalty clause"_s, u"Ceza."_s}});
    const auto loose = [this](const QString& text) {
        const Result<std::vector<DictionaryEntry>> r =
            searchDictionary(data.root(), DictionaryLanguage::Turkish, text, Folding::Loose);
        EXPECT_TRUE(r.ok()) << text.toStdString();
        return terms(r.value, DictionaryLanguage::Turkish);
    };
    struct Case {
        const char* name;
        QString text;
        QStringList exact; // the Turkish folding
        QStringList loose;
    };
    const Case cases[] = {
        {"Turkish letters left out", u"ithalatci"_s, {}, {u"ithalatçı"_s}},
        {"the typed letter's file first, then the others",
         u"ce"_s,
         {u"Cezai şart"_s},
         {u"Cezai şart"_s, u"Çeki listesi"_s}},
        {"dotless ı reached from i", u"isil"_s, {}, {u"ısıl işlem"_s}},
        {"capital I", u"ISLAH"_s, {u"Islah"_s}, {u"Islah"_s}},
        {"Turkish letters typed still match", u"çeki"_s, {u"Çeki listesi"_s}, {u"Çeki listesi"_s}},
        {"wildcards", u"i?il"_s, {}, {u"ısıl işlem"_s}},
        {"one letter lists nothing", u"ı"_s, {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.text), c.exact) << c.name;
        EXPECT_EQ(loose(c.text), c.loose) << c.name;
    }
    // The files read: the typed letter's file first.
    QStringList names;
    // The typed letter's own file comes first, which fixes the order of the loose results above.
    for (const QString& path :
         findDictionaryFiles(data.root(), DictionaryLanguage::Turkish, u'ç', Folding::Loose))
        names << QFileInfo(path).fileName();
    EXPECT_EQ(names, (QStringList{u"tç"_s, u"tc"_s}));
}

namespace {

// Entries as the plain full read gives them (every entry decoded and folded), to hold the byte
// comparison of searchDictionary against.
QStringList decodedSearch(const QString& root, DictionaryLanguage language, const QString& text,
                          Folding folding, std::optional<Failure>& failure) {
    // Reference search that decodes and folds every entry. It folds the key, requires two
    // characters, and tests each folded term with DictionaryMatcher across the files
    // findDictionaryFiles gives, in their order. It stops at the first file that fails, keeping
    // what was listed before it.
    QStringList out;
    // Cleared first so that a key too short to search leaves no failure behind.
    failure.reset();
    const QString key = dictionaryKey(text, language, folding);
    if (key.size() < 2)
        return out;
    const DictionaryMatcher matches(key);
    for (const QString& path : findDictionaryFiles(root, language, dictionaryInitial(text), folding)) {
        // readDictionaryEntries hands each entry to the callback and returns the failure that
        // stopped it, if any.
        failure = readDictionaryEntries(path, [&](const DictionaryEntry& e) {
            if (matches(dictionaryFold(e.term(language), language, folding)))
                out << e.turkish + u'|' + e.english + u'|' + e.meaning;
        });
        if (failure)
            break;
    }
    return out;
}

} // namespace

// Random terms and keys are searched both ways, and the byte comparison must list the same entries
// and the same failure as the decoded reference, for both languages and both foldings.
TEST(DictionaryBytes, ByteComparisonListsWhatTheDecodedReadLists) {
    // Terms of every byte of the code page after an "a" in its three forms, keys cut from them
    // in several letter cases and with wildcards; a last entry cut off.
    TempDataRoot data;
    // The fixed seed makes every run produce the same terms and keys.
    std::mt19937 random(7);
    const auto randomTerm = [&random](int length) {
        // Every term starts with one of three forms of a, so all of them belong to the "a" letter
        // files.
        static const char first[] = {'a', 'A', '\xE2' /* â */};
        QByteArray term(1, first[random() % 3]);
        while (term.size() < length) {
            // Bytes range from 32 to 255 with 0x7F left out, so no byte below 32 appears in a term
            // and no CR or LF can split it.
            const char b = static_cast<char>(32 + random() % 224);
            if (b != '\x7F')
                term += b;
        }
        return term;
    };
    std::vector<QByteArray> terms;
    QByteArray file;
    // Both terms of each of the 400 entries are kept as sources for keys, and the numbered meaning
    // keeps the entries distinct.
    for (int i = 0; i < 400; ++i) {
        terms.push_back(randomTerm(2 + static_cast<int>(random() % 6)));
        const QByteArray english = randomTerm(2 + static_cast<int>(random() % 6));
        file += terms.back() + "\r\n" + english + "\r\n\"meaning " + QByteArray::number(i) + "\"\r\n\r\n";
        terms.push_back(english);
    }
    // The same content goes into "ta", "ea" and "t" plus â, each ending with an entry cut after
    // its Turkish term. Any search that reads to the end must therefore report the same failure
    // from both implementations.
    for (const char* name : {"ta", "ea", "t\xE2"})
        data.writeRaw(kDictionaryFolder + cp1254::decode(name), file + "a cut\r\n");
    int listed = 0;
    // Each of the 600 keys is a term's first two to four characters. A quarter are upper-cased,
    // and a quarter get one wildcard placed after the first character, so the character that picks
    // the file is left alone.
    for (int k = 0; k < 600; ++k) {
        const QByteArray& term = terms[random() % terms.size()];
        QString key = cp1254::decode(std::string_view(term.constData(), static_cast<size_t>(term.size())))
                          .left(2 + static_cast<int>(random() % 3));
        switch (random() % 4) {
        case 0:
            key = key.toUpper();
            break;
        case 1:
            key[1 + static_cast<int>(random() % (key.size() - 1))] = u"*?#["[random() % 4];
            break;
        default:
            break;
        }
        for (const DictionaryLanguage language : {DictionaryLanguage::Turkish, DictionaryLanguage::English})
            for (const Folding folding : {Folding::Turkish, Folding::Loose}) {
                const Result<std::vector<DictionaryEntry>> r =
                    searchDictionary(data.root(), language, key, folding);
                QStringList got;
                for (const DictionaryEntry& e : r.value)
                    got << e.turkish + u'|' + e.english + u'|' + e.meaning;
                std::optional<Failure> failure;
                const QStringList expected = decodedSearch(data.root(), language, key, folding, failure);
                // ASSERT stops at the first disagreement so that a single faulty key does not
                // flood the output.
                ASSERT_EQ(got, expected) << key.toStdString();
                ASSERT_EQ(r.failure.has_value(), failure.has_value()) << key.toStdString();
                if (failure) {
                    EXPECT_EQ(r.failure->number, failure->number);
                    EXPECT_EQ(r.failure->line, failure->line);
                }
                listed += static_cast<int>(got.size());
            }
    }
    // Across 2400 searches the keys must list more than 600 entries in all, so the comparison is
    // not passing on empty lists.
    EXPECT_GT(listed, 600); // the keys do list entries
}

// The legislation search over the sample tree the build writes.
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"
#include "search/legislation_search.h"
#include "support/built_programs.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

class SampleSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            return;
        dir = new QTemporaryDir;
        generated =
            velora::test::runBuiltProgram(u"velora-sample-data"_s, {dir->path()}, 120000).exitCode == 0;
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }
    void SetUp() override {
        if (!dir)
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(generated);
    }
    static QString root() { return dir->path() + u'/'; }
    static SearchRunResult search(const QString& typed, int area = kAllAreas) {
        return runLegislationSearch(root(), normaliseQuery(typed), area);
    }

    static inline QTemporaryDir* dir = nullptr;
    static inline bool generated = false;
};

} // namespace

TEST_F(SampleSearch, EveryAreaIsFoundAndEveryDocumentExists) {
    const SearchRunResult r = search(u"a"_s);
    EXPECT_TRUE(r.messages.empty()) << (r.messages.empty() ? "" : r.messages[0].text.toStdString());
    QSet<int> sources;
    for (const SearchHit& h : r.hits) {
        sources.insert(h.source);
        EXPECT_TRUE(fileExists(root(), h.path)) << h.path.toStdString();
    }
    EXPECT_EQ(sources.size(), 8);
}

TEST_F(SampleSearch, SampleCasesOfTheSearch) {
    const SearchRunResult r = search(u"İthalat Rejimi Kararına Ek Karar"_s);
    QStringList folders;
    for (const SearchHit& h : r.hits)
        folders << h.columns[SearchHit::Number] + u' ' + h.columns[SearchHit::Folder].left(1);
    // The decree numbered 2004/1 and the communiqué with that series number are two documents.
    EXPECT_TRUE(folders.contains(u"2004/1 2"_s)) << folders.join(u", "_s).toStdString();
    EXPECT_TRUE(folders.contains(u"2004/1 5"_s)) << folders.join(u", "_s).toStdString();

    // A letter filed under two categories is found once; a letter with flag 2 never.
    int shared = 0;
    for (const SearchHit& h : search(u"İthalde KDV"_s).hits)
        shared += h.source == 8;
    EXPECT_EQ(shared, 1);

    const SearchRunResult letters = search(u"HÖ.doc"_s);
    ASSERT_FALSE(letters.hits.empty());
    for (const SearchHit& h : letters.hits) {
        EXPECT_EQ(h.source, 8);
        EXPECT_TRUE(h.subject().endsWith(u"  "_s)) << h.subject().toStdString();
        EXPECT_EQ(h.colour, isRepealed(h.subject()) ? HitColour::Grey : HitColour::DarkRed);
    }

    int withoutNumber = 0;
    for (const SearchHit& h : search(u"k"_s).hits)
        withoutNumber += h.source == 2 && h.columns[SearchHit::Number] == u"-"_s;
    // Decrees without a number are different documents: each is listed ("Kaçakçılık Tüzüğü" and
    // "Gümrük Vergilerinin Askıya Alınmasına İlişkin Karar" in the sample).
    EXPECT_EQ(withoutNumber, 2);
}

namespace {

// Where each source of the title search keeps its records, read here on their own: the fields a
// record has, which is its subject and which its document path.
struct SampleSource {
    const char16_t* list;        // a list file, or
    const char16_t* indexFolder; // the folder of an index and its category files
    int fields, firstFileFields, subject, path;
    const char16_t* pathPrefix;
};

const SampleSource kSampleSources[] = {
    {u"Kanunlar.dll", nullptr, 4, 4, 2, 3, u""},
    {nullptr, u"Dosyalar\\Diğerleri\\Bkk\\", 4, 5, 3, 4, u""},
    {u"Yönetmelikler.dll", nullptr, 3, 3, 1, 2, u""},
    {u"Dosyalar\\Yönetmelik 2009\\Yekleri.dll", nullptr, 4, 4, 2, 4, u"Dosyalar\\Yönetmelik 2009\\"},
    {nullptr, u"Dosyalar\\Diğer Tebliğler\\Teblig\\", 3, 3, 2, 3, u""},
    {nullptr, u"Dosyalar\\Ticaret Politikaları\\Ticaret\\", 3, 3, 2, 3, u""},
    {nullptr, u"Dosyalar\\Genelgeler\\Genelgeler\\", 4, 4, 3, 4, u"Dosyalar\\Genelgeler\\"},
    {nullptr, u"Dosyalar\\Tasarruflu Yazılar\\TYazilar\\", 7, 7, 7, 6, u"Dosyalar\\Tasarruflu Yazılar\\"},
};

// The document key of every record whose subject holds the word (letters: their primary copy).
QSet<QString> documentsWithSubjectHolding(const QString& root, const QString& word) {
    QSet<QString> keys;
    const QString folded = turkishFold(word);
    for (const SampleSource& source : kSampleSources) {
        QStringList files;
        if (source.list) {
            files << QString::fromUtf16(source.list);
        } else {
            const QString folder = QString::fromUtf16(source.indexFolder);
            Result<RecordReader> index = RecordReader::open(resolvePath(root, folder + u"index.dll"_s));
            EXPECT_TRUE(index.ok());
            QString name;
            while (index.ok() && !index.value.atEnd() && index.value.readLine(name))
                files << folder + name + u".dll"_s;
        }
        for (qsizetype f = 0; f < files.size(); ++f) {
            const int count = f == 0 ? source.firstFileFields : source.fields;
            const Result<std::vector<QStringList>> records = readRecords(resolvePath(root, files[f]), count);
            EXPECT_TRUE(records.ok()) << files[f].toStdString();
            for (const QStringList& r : records.value) {
                if (source.subject == 7 && r.value(0) != u"1"_s)
                    continue;
                if (turkishFold(r.value(source.subject - 1)).contains(folded))
                    keys.insert(
                        documentKey(QString::fromUtf16(source.pathPrefix) + r.value(source.path - 1)));
            }
        }
    }
    return keys;
}

} // namespace

TEST_F(SampleSearch, EveryDistinctDocumentHoldingTheWordIsListedOnce) {
    for (const QString& word : {u"tebliğ"_s, u"ithalat"_s}) {
        SCOPED_TRACE(word.toStdString());
        const SearchRunResult r = search(word);
        EXPECT_TRUE(r.messages.empty());
        QSet<QString> listed;
        for (const SearchHit& h : r.hits) {
            EXPECT_FALSE(listed.contains(documentKey(h.path))) << "listed twice: " << h.path.toStdString();
            listed.insert(documentKey(h.path));
        }
        const QSet<QString> expected = documentsWithSubjectHolding(root(), word);
        EXPECT_GT(expected.size(), 10);
        for (const QString& key : expected)
            EXPECT_TRUE(listed.contains(key)) << "missing: " << key.toStdString();
    }
    // The one the old number test dropped.
    bool found = false;
    for (const SearchHit& h : search(u"ithalat"_s).hits)
        found |= h.subject() == u"İthalat Rejimi Kararına Ek Karar Uyarınca Uygulanacak Tebliğ"_s;
    EXPECT_TRUE(found);
}

TEST_F(SampleSearch, NumbersTypedAsTheNoColumnShowsThemAreFound) {
    for (const QString& typed : {u"2004/1"_s, u"2005/9495"_s}) {
        QStringList numbers;
        for (const SearchHit& h : search(typed).hits)
            numbers << h.columns[SearchHit::Number];
        EXPECT_TRUE(numbers.contains(typed))
            << typed.toStdString() << ": " << numbers.join(u", "_s).toStdString();
    }
}

TEST_F(SampleSearch, ByteScanListsWhatTheRecordByRecordReadLists) {
    // The sample's files are one record per line: the scan goes straight to the lines holding a
    // piece of the query. The rows must be those of reading every record.
    for (const QString& typed :
         {u"gümrük"_s, u"a"_s, u"ithalat rejimi"_s, u"2004/1"_s, u"HÖ.doc"_s, u"mülga"_s}) {
        for (const Folding folding : {Folding::Turkish, Folding::Loose}) {
            SearchQuery q = normaliseQuery(typed);
            q.folding = folding;
            const SearchRunResult fast = runLegislationSearch(root(), q, kAllAreas);
            detail::setLegislationByteScan(false);
            const SearchRunResult plain = runLegislationSearch(root(), q, kAllAreas);
            detail::setLegislationByteScan(true);
            ASSERT_EQ(fast.hits.size(), plain.hits.size()) << typed.toStdString();
            for (size_t i = 0; i < fast.hits.size(); ++i) {
                EXPECT_EQ(fast.hits[i].path, plain.hits[i].path) << typed.toStdString();
                for (int c = 0; c < SearchHit::ColumnCount; ++c)
                    EXPECT_EQ(fast.hits[i].columns[c], plain.hits[i].columns[c]) << typed.toStdString();
                EXPECT_EQ(fast.hits[i].colour, plain.hits[i].colour);
                EXPECT_EQ(fast.hits[i].opener, plain.hits[i].opener);
            }
            EXPECT_EQ(fast.messages.size(), plain.messages.size());
        }
    }
}

/*
 * Tests the legislation search: how typed text becomes a query, the fixed user messages, and what
 * runLegislationSearch lists from a data tree written into a temporary root. The fixture writes
 * the standard search tree before each test, and a test may rewrite, rename or remove files in it
 * before searching. Results are compared as whole row lists ("source subject"), as hidden per-row
 * values, as messages and as progress texts. The last part writes random trees and checks that the
 * byte scan lists exactly what the record-by-record read lists, switching the scan off through a
 * scoped guard.
 */
#include "core/codepage.h"
#include "core/error_texts.h"
#include "search/legislation_search.h"
#include "search/search_fixture.h"

#include <QFile>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <random>

using namespace velora;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

// "digit subject" per row, the order and content a user sees.
QStringList rowsOf(const SearchRunResult& r) {
    QStringList out;
    for (const SearchHit& h : r.hits)
        out << QString::number(h.source) + u' ' + h.subject();
    return out;
}

// Only the texts are collected; icons, titles and failure details are checked one by one in the
// tests that need them.
QStringList messagesOf(const SearchRunResult& r) {
    QStringList out;
    for (const SearchMessage& m : r.messages)
        out << m.text;
    return out;
}

// Returns the first hit, in list order, whose subject begins with the given text, or nullptr; the
// pointer points into r.hits. The match is case-sensitive and by prefix: "Gümrük Kanunu" also
// begins "Gümrük Kanununun Uygulanmasına…", but the law comes first in the list, so the law is
// returned.
const SearchHit* findHit(const SearchRunResult& r, const QString& subjectStart) {
    for (const SearchHit& h : r.hits)
        if (h.subject().startsWith(subjectStart))
            return &h;
    return nullptr;
}

// Each test gets its own temporary root with the search tree written in SetUp, so a file a test
// rewrites or renames never reaches another test.
class LegislationSearchTest : public ::testing::Test {
protected:
    void SetUp() override { velora::test::writeSearchTree(data); }
    // The area defaults to all areas. EXPECT is used rather than ASSERT because gtest's ASSERT
    // cannot be used in a function that returns a value, so a query with a problem is still run
    // and the failure names the typed text.
    SearchRunResult search(const QString& typed, int area = kAllAreas) {
        const SearchQuery q = normaliseQuery(typed);
        EXPECT_EQ(q.problem, SearchQuery::Problem::None) << typed.toStdString();
        return runLegislationSearch(data.root(), q, area);
    }
    // The tree every search of the test reads; tests change it through writeRecords, writeRaw,
    // writeText or a rename before searching.
    TempDataRoot data;
};

} // namespace

// ---- The typed text ----

struct QueryCase {
    // UTF-8, so Turkish letters can be written in the literals.
    const char* typed;
    const char* searched; // "" with a problem
    SearchQuery::Problem problem;
};

class QueryNormalisation : public ::testing::TestWithParam<QueryCase> {};

// Worked cases: "2009/5" becomes "2009-05", with the number padded to two digits; "2009/15" keeps
// its two digits; "2009-7-ek" loses the trailing text. A year with no number, or a lone separator,
// gives MissingNumber with empty text. Other text is lower-cased by the Turkish rule ("İ" to "i",
// "I" to "ı", as "IĞDIR" to "ığdır"), with punctuation kept, as in "seri no: a-12".
TEST_P(QueryNormalisation, FoldsAndAppliesTheYearNumberRule) {
    const QueryCase& c = GetParam();
    const SearchQuery q = normaliseQuery(QString::fromUtf8(c.typed));
    EXPECT_EQ(q.problem, c.problem);
    EXPECT_EQ(q.text, QString::fromUtf8(c.searched));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QueryNormalisation,
    ::testing::Values(QueryCase{"2009/5", "2009-05", SearchQuery::Problem::None},
                      QueryCase{"2009/15", "2009-15", SearchQuery::Problem::None},
                      QueryCase{"2009-7-ek", "2009-07", SearchQuery::Problem::None},
                      QueryCase{"2009/", "", SearchQuery::Problem::MissingNumber},
                      QueryCase{"/", "", SearchQuery::Problem::MissingNumber},
                      QueryCase{"-", "", SearchQuery::Problem::MissingNumber},
                      QueryCase{"GÜMRÜK İTHALAT", "gümrük ithalat", SearchQuery::Problem::None},
                      QueryCase{"IĞDIR Gümrük", "ığdır gümrük", SearchQuery::Problem::None},
                      QueryCase{"   ", "", SearchQuery::Problem::Blank},
                      QueryCase{"", "", SearchQuery::Problem::Blank},
                      QueryCase{"Seri No: A-12", "seri no: a-12", SearchQuery::Problem::None}));

// forms() gives the dashed form first and then the typed form when the two differ. "2009-05",
// typed already dashed, and plain words each give a single form.
TEST(QueryForms, TheDashedFormAndTheTypedForm) {
    struct Case {
        const char* typed;
        QStringList forms;
    };
    const Case cases[] = {
        {"2004/1", {u"2004-01"_s, u"2004/1"_s}},       {"2005/9495", {u"2005-9495"_s, u"2005/9495"_s}},
        {"2009-7-ek", {u"2009-07"_s, u"2009-7-ek"_s}}, {"2009-05", {u"2009-05"_s}},
        {"GÜMRÜK İTHALAT", {u"gümrük ithalat"_s}},
    };
    // The typed text is streamed so a failing case names itself.
    for (const Case& c : cases)
        EXPECT_EQ(normaliseQuery(QString::fromUtf8(c.typed)).forms(), c.forms) << c.typed;
}

// The texts are compared exactly as users see them, so any change to the wording must be made here
// too. A count of zero gives its own sentence rather than a total of 0.
TEST(QueryMessages, TextsIconsAndTitles) {
    const SearchMessage blank = queryProblemMessage(SearchQuery::Problem::Blank);
    EXPECT_EQ(blank.text, u"Lütfen aranacak kelimeleri giriniz."_s);
    EXPECT_EQ(blank.icon, MessageIcon::Information);
    EXPECT_EQ(blank.title, u"Hata"_s);
    const SearchMessage number = queryProblemMessage(SearchQuery::Problem::MissingNumber);
    EXPECT_EQ(number.text, u"Lütfen yıldan sonra sayı giriniz..."_s);
    EXPECT_EQ(number.icon, MessageIcon::Information);
    EXPECT_EQ(searchSummary(3), u"Arama tamalandı. Toplam 3 sonuç bulundu."_s);
    EXPECT_EQ(searchSummary(0), u"Arama sonucu bulunamadı"_s);
}

// ---- Order, rows and duplicates ----

TEST_F(LegislationSearchTest, AllAreasInOrderWithEveryDocumentListedOnce) {
    // No messages means every file the fixture tree names was found.
    const SearchRunResult r = search(u"GÜMRÜK"_s);
    EXPECT_TRUE(r.messages.empty()) << messagesOf(r).join(u" | "_s).toStdString();
    // The list is compared whole, so the order of sources (ascending, each in one block) and the
    // absence of extra rows are both checked.
    EXPECT_EQ(rowsOf(r), (QStringList{
                             u"1 Gümrük Kanunu"_s,
                             u"1 GÜMRÜK KANUNU (Mülga)"_s,
                             u"2 Gümrük Bakanlığı KHK"_s,
                             u"2 Gümrük Kanununun Uygulanmasına İlişkin Karar"_s,
                             // two decrees without a number are two documents
                             u"2 Gümrük Vergilerinin Askıya Alınması"_s,
                             u"2 Gümrük Tarife Cetveli Kararı"_s,
                             u"3 Gümrük Müşavirleri Yönetmeliği"_s,
                             u"4 Gümrük Beyannamesi"_s,
                             // numbered like a decree, but a document of its own
                             u"5 Gümrük tebliği, kararla aynı numara"_s,
                             u"5 Gümrük Genel Tebliği (Kıymet)"_s,
                             u"6 Serbest Bölgelerde Gümrük İşlemleri"_s,
                             u"7 Gümrük İşlemleri Genelgesi"_s,
                             u"8 Gümrükte KDV ve ÖTV ortak yazısı"_s,
                             u"8 Gümrük hizmete özel yazı  "_s,
                         }));
}

// A tree copied from Windows may hold a category file in other letters than its index line.
TEST_F(LegislationSearchTest, ACategoryFileNamedInOtherLettersIsStillSearched) {
    // The reference run, taken before the rename.
    const SearchRunResult before = search(u"GÜMRÜK"_s);
    // Stored paths use backslashes, as the index files write them; data.path gives the file's
    // place under the temporary root.
    const QString folder = u"Dosyalar\\Diğerleri\\Bkk\\"_s;
    ASSERT_TRUE(
        QFile::rename(data.path(folder + u"Kararnameler.dll"_s), data.path(folder + u"KARARNAMELER.DLL"_s)));
    const SearchRunResult after = search(u"GÜMRÜK"_s);
    EXPECT_TRUE(after.messages.empty()) << messagesOf(after).join(u" | "_s).toStdString();
    // The same rows in the same order show that the category file is found whatever the letter
    // case of its name and extension.
    EXPECT_EQ(rowsOf(after), rowsOf(before));
}

TEST_F(LegislationSearchTest, RowsAreDuplicatesOnlyWhenTheyNameTheSameDocument) {
    // The communiqué file also lists the decree's document (another letter case, "/" for "\"),
    // a document of its own with the decree's number, and one row without a document path.
    data.writeRecords(u"Dosyalar\\Diğer Tebliğler\\Teblig\\Gümrük Genel Tebliğleri.dll"_s,
                      {{u"7"_s, u"Gümrük kararı tebliğlerde de"_s, u"dosyalar/bkk/1.DOC"_s},
                       {u"2009/15481"_s, u"Gümrük tebliği, kararla aynı numara"_s, u"Dosyalar\\T\\1.doc"_s},
                       {u"8"_s, u"Gümrük belgesiz bir"_s, u""_s},
                       {u"9"_s, u"Gümrük belgesiz iki"_s, u""_s},
                       {u"10"_s, u"Gümrük aynı tebliğ iki kez"_s, u"Dosyalar\\T\\1.doc"_s}});
    // Typed in lower case, and still matching the capitalised subjects.
    const QStringList rows = rowsOf(search(u"gümrük"_s));
    const struct {
        const char* row;
        bool listed;
    } cases[] = {
        {"2 Gümrük Kanununun Uygulanmasına İlişkin Karar", true},
        {"5 Gümrük kararı tebliğlerde de", false}, // the decree's document, listed by area 2
        {"5 Gümrük tebliği, kararla aynı numara", true},
        {"5 Gümrük belgesiz bir", true},
        {"5 Gümrük belgesiz iki", true},
        {"5 Gümrük aynı tebliğ iki kez", false},
    };
    // A row is dropped only when its document key was already listed. "dosyalar/bkk/1.DOC" has the
    // same key as the decree's "Dosyalar\BKK\1.doc", and the last record repeats
    // "Dosyalar\T\1.doc" from the second. The two rows with an empty path are both kept.
    for (const auto& c : cases)
        EXPECT_EQ(rows.contains(QString::fromUtf8(c.row)), c.listed) << c.row;
    // Searched alone, the communiqués' area lists its copy of the decree.
    EXPECT_TRUE(rowsOf(search(u"gümrük"_s, 4)).contains(u"5 Gümrük kararı tebliğlerde de"_s));
}

// Letter case, including the Turkish dotted İ, and "/" versus "\" give equal keys. A different
// file name, and "2004-1" against "2004-01", do not, so keys do not apply the year-number padding.
TEST(DocumentKeys, CaseAndSeparatorsDoNotMakeAnotherDocument) {
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Dosyalar\\BKK\\1.doc", "dosyalar/bkk/1.DOC", true},
        {"Dosyalar\\İthalat\\A.doc", "DOSYALAR\\ithalat\\a.doc", true},
        {"Dosyalar\\BKK\\1.doc", "Dosyalar\\BKK\\2.doc", false},
        {"Dosyalar\\T\\2004-1.doc", "Dosyalar\\T\\2004-01.doc", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(documentKey(QString::fromUtf8(c.a)) == documentKey(QString::fromUtf8(c.b)), c.same)
            << c.a << " / " << c.b;
    // A path of blanks gives an empty key.
    EXPECT_TRUE(documentKey(u"  "_s).isEmpty());
}

// Expected values for the row whose subject starts with subjectStart.
struct RowCase {
    const char* subjectStart;
    // The five visible columns, by index: subject, date (SearchHit::Date), number, article, and
    // the folder label (SearchHit::Folder) made of the source number and area text. "-" stands for
    // an empty field.
    const char* columns[5];
    const char* path;
    // "xls" for the .xls documents in these cases, empty for .doc.
    const char* opener;
    // The source's name, with " - category" added when the row comes from a category file.
    const char* sourceLabel;
    // Grey for the law whose subject carries "(Mülga)", DarkRed for one letter, Normal otherwise.
    HitColour colour;
};

TEST_F(LegislationSearchTest, RowsCarryColumnsHiddenValuesAndColours) {
    const SearchRunResult r = search(u"gümrük"_s);
    const RowCase cases[] = {
        {"Gümrük Kanunu",
         {"Gümrük Kanunu", "-", "4458", "-", "1 Kanunlarda"},
         "Dosyalar\\Kanunlar\\4458.doc",
         "",
         "Kanunlar",
         HitColour::Normal},
        {"GÜMRÜK KANUNU",
         {"GÜMRÜK KANUNU (Mülga)", "-", "1615", "-", "1 Kanunlarda"},
         "Dosyalar\\Kanunlar\\1615.doc",
         "",
         "Kanunlar",
         HitColour::Grey},
        {"Gümrük Vergilerinin",
         {"Gümrük Vergilerinin Askıya Alınması", "-", "-", "-", "2 K.H.K, Tüzük ve B.K.K'lerde (Kararlar)"},
         "Dosyalar\\BKK\\2.xls",
         "xls",
         "K.H.K, Tüzük ve B.K.K - Kararlar",
         HitColour::Normal},
        {"Gümrük Müşavirleri",
         {"Gümrük Müşavirleri Yönetmeliği", "-", "-", "-", "3 Yönetmeliklerde"},
         "Dosyalar\\Y\\1.doc",
         "",
         "Yönetmelikler",
         HitColour::Normal},
        {"Gümrük Beyannamesi",
         {"Gümrük Beyannamesi", "-", "1", "Md. 143", "4 Yönetmelik Eklerinde"},
         "Dosyalar\\Yönetmelik 2009\\Ekler\\Ek-1.xls",
         "xls",
         "Gümrük Yönetmeliği - Yönetmelik Ekleri",
         HitColour::Normal},
        {"Gümrük Genel Tebliği",
         {"Gümrük Genel Tebliği (Kıymet)", "-", "2009/5", "-", "5 Tebliğlerde (Gümrük Genel Tebliğleri)"},
         "Dosyalar\\T\\2009-05.xls",
         "xls",
         "Tebliğler - Gümrük Genel Tebliğleri",
         HitColour::Normal},
        {"Serbest Bölgelerde",
         {"Serbest Bölgelerde Gümrük İşlemleri", "-", "2017", "-",
          "6 Dış Ticaret Mevzuatında (Serbest Bölgeler)"},
         "Dosyalar\\Tic\\1.doc",
         "",
         "Dış Ticaret Mevzuatı - Serbest Bölgeler",
         HitColour::Normal},
        {"Gümrük İşlemleri Genelgesi",
         {"Gümrük İşlemleri Genelgesi", "2010", "15", "-", "7 Genelgelerde (Gümrükler Genel Müdürlüğü)"},
         "Dosyalar\\Genelgeler\\2010\\15.doc",
         "",
         "Genelgeler - Gümrükler Genel Müdürlüğü",
         HitColour::Normal},
        {"Gümrük hizmete",
         {"Gümrük hizmete özel yazı  ", "02.01.2015", "100", "-", "8 Tasarruflu Yazılarda (KDV)"},
         "Dosyalar\\Tasarruflu Yazılar\\DisData\\T3HÖ.doc",
         "",
         "Tasarruflu Yazılar - KDV",
         HitColour::DarkRed},
    };
    // SCOPED_TRACE tags every failure with the row being checked. ASSERT_NE ends the whole test
    // when a row is missing, before the null pointer is used.
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.subjectStart);
        const SearchHit* h = findHit(r, QString::fromUtf8(c.subjectStart));
        ASSERT_NE(h, nullptr);
        // The column index is streamed so a failure says which column differs. The two trailing
        // blanks of the letter's subject show that subjects are not trimmed.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(h->columns[i], QString::fromUtf8(c.columns[i])) << i;
        EXPECT_EQ(h->path, QString::fromUtf8(c.path));
        EXPECT_EQ(h->opener, QString::fromUtf8(c.opener));
        EXPECT_EQ(h->sourceLabel, QString::fromUtf8(c.sourceLabel));
        EXPECT_EQ(h->colour, c.colour);
    }
}

TEST_F(LegislationSearchTest, LettersAreFoundOnceByTheirPrimaryCopyAndNeverWithFlagTwo) {
    // Area 6 holds only the letters (source 8). Each letter appears once, and the second search
    // must find nothing in any area.
    const SearchRunResult r = search(u"yazı"_s, 6);
    EXPECT_EQ(rowsOf(r),
              (QStringList{u"8 Gümrükte KDV ve ÖTV ortak yazısı"_s, u"8 Gümrük hizmete özel yazı  "_s}));
    EXPECT_TRUE(search(u"hiç listelenmez"_s).hits.empty());
}

TEST_F(LegislationSearchTest, PhraseMatchesWordsTogetherInOrder) {
    // The phrase only has to appear as a run of characters, so "gümrük kanunu" also matches
    // "Gümrük Kanununun". Words in the other order find nothing.
    EXPECT_EQ(rowsOf(search(u"gümrük kanunu"_s)),
              (QStringList{u"1 Gümrük Kanunu"_s, u"1 GÜMRÜK KANUNU (Mülga)"_s,
                           u"2 Gümrük Kanununun Uygulanmasına İlişkin Karar"_s}));
    EXPECT_TRUE(search(u"kanunu gümrük"_s).hits.empty());
}

TEST_F(LegislationSearchTest, PhraseAcrossFieldsAndDatesAsTheirText) {
    // " subject number path marker": the words of two fields meet at a blank.
    EXPECT_EQ(rowsOf(search(u"kanunu 4458"_s)), QStringList{u"1 Gümrük Kanunu"_s});
    // Searching across fields: the subject with "(Mülga)", the number 1615 and the start of the
    // path, each separated by one blank.
    EXPECT_EQ(rowsOf(search(u"kanunu (mülga) 1615 dosyalar"_s)), QStringList{u"1 GÜMRÜK KANUNU (Mülga)"_s});
    // A date field is searched and shown as users read dates (dd.mm.yyyy), whatever its written form.
    data.writeRaw(u"Kanunlar.dll"_s, QByteArray("\"5607\",\"Ka\xE7"
                                                "ak\xE7\xFDl\xFDk Kanunu\",\"K\\5607.doc\",#31.3.2007#\r\n"
                                                "\"3065\",\"KDV Kanunu\",\"K\\3065.doc\",\"\"\r\n"));
    // The date is written "31.3.2007" but found as "31.03.2007", padded to two digits. The ISO
    // form finds nothing, and the empty date does not keep the KDV law from being found.
    EXPECT_EQ(rowsOf(search(u"31.03.2007"_s, 1)), QStringList{u"1 Kaçakçılık Kanunu"_s});
    EXPECT_TRUE(search(u"2007-03-31"_s, 1).hits.empty());
    EXPECT_EQ(rowsOf(search(u"kdv kanunu"_s, 1)), QStringList{u"1 KDV Kanunu"_s});
    // A circular whose first field is a #yyyy-mm-dd# date; area 5 holds the circulars (source 7).
    data.writeRaw(u"Dosyalar\\Genelgeler\\Genelgeler\\Gümrükler Genel Müdürlüğü.dll"_s,
                  QByteArray("#2016-07-14#,\"15\",\"G\xFCmr\xFCk tarihli genelge\",\"2016\\15.doc\"\r\n"));
    // A circular's date (not part of its search text) is shown so as well.
    const SearchRunResult dated = search(u"gümrük tarihli"_s, 5);
    ASSERT_EQ(rowsOf(dated), QStringList{u"7 Gümrük tarihli genelge"_s});
    // The same date is shown as dd.mm.yyyy in the Date column.
    EXPECT_EQ(dated.hits[0].columns[SearchHit::Date], u"14.07.2016"_s);
}

TEST_F(LegislationSearchTest, YearNumberQueryFindsTheDashedAndTheTypedForm) {
    const struct {
        const char* typed;
        QStringList rows;
    } cases[] = {
        // "2009-05" in the document path, "2009/5" in the "No" column: one row
        {"2009/5", {u"5 Gümrük Genel Tebliği (Kıymet)"_s}},
        // written "2009/15481" in the "No" column only
        {"2009/15481",
         {u"2 Gümrük Kanununun Uygulanmasına İlişkin Karar"_s, u"5 Gümrük tebliği, kararla aynı numara"_s}},
        {"2009/9", {}},
    };
    // Whole lists are compared, so a row listed twice or in another order fails.
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(search(QString::fromUtf8(c.typed))), c.rows) << c.typed;
}

TEST_F(LegislationSearchTest, ProgressNamesSourcesAndCategories) {
    // Area 4 covers sources 5 (communiqués) and 6 (foreign trade). Each source gets one progress
    // text, then one per category file, in search order.
    const SearchRunResult r = search(u"gümrük"_s, 4);
    EXPECT_EQ(r.progress,
              (QStringList{u"Tebliğlerde Aranıyor."_s, u"Tebliğlerde Aranıyor. (Gümrük Genel Tebliğleri)"_s,
                           u"Dış Ticaret Aranıyor."_s, u"Dış Ticaret Aranıyor. (Serbest Bölgeler)"_s}));
}

TEST_F(LegislationSearchTest, TextOutsideTheCodePageOrVeryLongFindsNothing) {
    // Both queries normalise without a problem and reach the engine, which returns an empty hit
    // list for each rather than failing.
    EXPECT_TRUE(search(u"gümrük €€"_s).hits.empty());
    EXPECT_TRUE(search(QString(10000, u'ğ')).hits.empty());
}

// ---- Missing and broken files ----

struct MissingCase {
    const char* name;
    // Backslash form, as in the index files.
    const char* storedPath;  // removed before the search
    const char* message;     // the one message shown
    int area;                // searched alone
    QStringList sourcesLeft; // sources still listed under "(Tümü)"
};

TEST_F(LegislationSearchTest, MissingFilesShowTheirMessageAndEndTheirArea) {
    // Removing the regulations file also loses source 4 because the annexes come after it in area
    // 3, while removing the annexes keeps source 3. The communiqué index takes 5 and 6 with it,
    // and the foreign-trade index only 6. So a missing file ends the rest of its area and nothing
    // before it.
    const MissingCase cases[] = {
        {"laws",
         "Kanunlar.dll",
         "Kanun dosyası bulunamadı.",
         1,
         {u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s}},
        {"decree index",
         "Dosyalar\\Diğerleri\\Bkk\\index.dll",
         "Bkk index dosyası bulunamadı.",
         2,
         {u"1"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s}},
        {"regulations",
         "Yönetmelikler.dll",
         "Yönetmelik dosyası bulunamadı.",
         3,
         {u"1"_s, u"2"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s}},
        {"annexes",
         "Dosyalar\\Yönetmelik 2009\\Yekleri.dll",
         "Yönetmelik ekleri dosyası bulunamadı.",
         3,
         {u"1"_s, u"2"_s, u"3"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s}},
        {"communiqué index",
         "Dosyalar\\Diğer Tebliğler\\Teblig\\index.dll",
         "Tebliğ index dosyası bulunamadı.",
         4,
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"7"_s, u"8"_s}},
        {"foreign-trade index",
         "Dosyalar\\Ticaret Politikaları\\Ticaret\\index.dll",
         "Ticaret index dosyası bulunamadı.",
         4,
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"7"_s, u"8"_s}},
        {"circular index",
         "Dosyalar\\Genelgeler\\Genelgeler\\index.dll",
         "Genelgeler index dosyası bulunamadı.",
         5,
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"8"_s}},
        {"letter index",
         "Dosyalar\\Tasarruflu Yazılar\\TYazilar\\index.dll",
         "Tasarruflu Yazılar index dosyası bulunamadı.",
         6,
         {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}},
    };
    // Each case builds its own tree, so the file removed in one case is back for the next.
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataRoot tree;
        velora::test::writeSearchTree(tree);
        ASSERT_TRUE(QFile::remove(tree.path(QString::fromUtf8(c.storedPath))));
        const SearchRunResult all = runLegislationSearch(tree.root(), u"gümrük"_s, kAllAreas);
        // Exactly one message, with no icon and no failure details: a missing file is reported as
        // a notice, not as an error.
        ASSERT_EQ(all.messages.size(), 1u);
        EXPECT_EQ(all.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(all.messages[0].icon, MessageIcon::None);
        EXPECT_FALSE(all.messages[0].failure.has_value());
        QStringList sources;
        for (const SearchHit& h : all.hits)
            if (!sources.contains(QString::number(h.source)))
                sources << QString::number(h.source);
        EXPECT_EQ(sources, c.sourcesLeft);
        // Searched alone, the area reports the same single message.
        const SearchRunResult alone = runLegislationSearch(tree.root(), u"gümrük"_s, c.area);
        EXPECT_EQ(messagesOf(alone), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST_F(LegislationSearchTest, MissingCategoryFileIsReportedAndTheNextCategorySearched) {
    // Three categories, of which the middle one has no file.
    data.writeText(u"Dosyalar\\Diğerleri\\Bkk\\index.dll"_s, u"Kararnameler\r\nYok\r\nKararlar\r\n"_s);
    const SearchRunResult r = search(u"gümrük"_s, 2);
    // The message names the missing category with ".dll" added, after a CR LF.
    EXPECT_EQ(messagesOf(r), QStringList{u"Bkk dosyası bulunamadı.\r\nYok.dll"_s});
    EXPECT_EQ(r.hits.size(), 4u); // the KHK and the three decrees of "Kararlar"
    // The last row comes from the category after the missing one, so the search went on.
    EXPECT_EQ(r.hits.back().columns[SearchHit::Folder], u"2 K.H.K, Tüzük ve B.K.K'lerde (Kararlar)"_s);
}

TEST_F(LegislationSearchTest, BrokenCategoryFileKeepsRowsFoundAndEndsOnlyItsArea) {
    // Record two leaves its quoted field open at the end of the file, while record one is
    // complete.
    data.writeRaw(u"Dosyalar\\Diğer Tebliğler\\Teblig\\Gümrük Genel Tebliğleri.dll"_s,
                  QByteArray("\"11\",\"G\xFCmr\xFCk bir\",\"T\\\\a.doc\"\r\n\"2\",\"G\xFCmr\xFCk iki"));
    const SearchRunResult r = search(u"gümrük"_s);
    ASSERT_EQ(r.messages.size(), 1u);
    // The text begins with the file's name in brackets, then a CR LF.
    EXPECT_TRUE(r.messages[0].text.startsWith(u"Hata Oluştu.. (Gümrük Genel Tebliğleri.dll)\r\n"_s))
        << r.messages[0].text.toStdString();
    EXPECT_EQ(r.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(r.messages[0].title, u"Hata"_s);
    // The failure names the file under the data root, the line and what is wrong, in Turkish.
    ASSERT_TRUE(r.messages[0].failure.has_value());
    EXPECT_EQ(r.messages[0].failure->file,
              u"Dosyalar\\Diğer Tebliğler\\Teblig\\Gümrük Genel Tebliğleri.dll"_s);
    EXPECT_EQ(r.messages[0].failure->line, 2);
    EXPECT_EQ(r.messages[0].failure->number, ErrPastEndOfFile);
    // The whole text: the heading, the library's error description, then the error number and line
    // as shown.
    EXPECT_EQ(r.messages[0].text, u"Hata Oluştu.. (Gümrük Genel Tebliğleri.dll)\r\n"_s +
                                      errorDescription(ErrPastEndOfFile) + u" (Hata #62, satır 2)"_s);
    const QStringList rows = rowsOf(r);
    EXPECT_TRUE(rows.contains(u"5 Gümrük bir"_s));
    // The foreign-trade legislation of the same area is not searched; the circulars are.
    EXPECT_FALSE(rows.join(u'|').contains(u"6 "_s));
    EXPECT_TRUE(rows.contains(u"7 Gümrük İşlemleri Genelgesi"_s));
}

TEST_F(LegislationSearchTest, IndexLineCannotNameAFileOutsideItsFolder) {
    // A matching file where "../x" would lead.
    data.writeRecords(u"Dosyalar\\Diğer Tebliğler\\x.dll"_s, {{u"9"_s, u"Gümrük dışarıda"_s, u"a.doc"_s}});
    data.writeText(u"Dosyalar\\Diğer Tebliğler\\Teblig\\index.dll"_s,
                   u"../x\r\nGümrük Genel Tebliğleri\r\n"_s);
    const SearchRunResult r = search(u"gümrük"_s, 4);
    // The escaping line is reported like a missing category file, and the next index line is still
    // searched.
    EXPECT_EQ(messagesOf(r), QStringList{u"Tebliğ dosyası bulunamadı.\r\n../x.dll"_s});
    EXPECT_FALSE(rowsOf(r).contains(u"5 Gümrük dışarıda"_s));
    EXPECT_TRUE(rowsOf(r).contains(u"5 Gümrük Genel Tebliği (Kıymet)"_s));
}

TEST_F(LegislationSearchTest, CancelStopsTheRun) {
    // The flag is already set when the run starts.
    std::atomic<bool> cancel{true};
    // A sink that only counts hits and ignores progress and messages.
    struct Count : SearchSink {
        int hits = 0;
        void progress(const QString&) override {}
        void hit(SearchHit&&) override { ++hits; }
        void message(const SearchMessage&) override {}
    } sink;
    // The engine takes the root, the typed text and a pointer to the cancel flag, which it reads
    // during the run.
    LegislationSearch engine(data.root(), u"gümrük"_s, &cancel);
    engine.run(kAllAreas, sink);
    EXPECT_EQ(sink.hits, 0);
}

// ---- Loose folding ----

TEST_F(LegislationSearchTest, LooseFoldingFindsTitlesTypedWithoutTurkishLetters) {
    // Sets the folding after normalising, so the same typed text runs once under each folding.
    const auto rows = [this](const QString& typed, Folding folding, int area = kAllAreas) {
        SearchQuery q = normaliseQuery(typed);
        q.folding = folding;
        return rowsOf(runLegislationSearch(data.root(), q, area));
    };
    const QStringList gumruk = rows(u"gümrük"_s, Folding::Turkish);
    // 14 rows, the same as the all-areas list checked earlier.
    ASSERT_EQ(gumruk.size(), 14);
    const struct {
        const char* typed;
        QStringList exact; // with the Turkish folding
        QStringList loose;
    } cases[] = {
        {"GUMRUK", {}, gumruk},
        {"gümrük", gumruk, gumruk},
        {"gumruk islemleri",
         {},
         {u"6 Serbest Bölgelerde Gümrük İşlemleri"_s, u"7 Gümrük İşlemleri Genelgesi"_s}},
        {"otv", {}, {u"8 Gümrükte KDV ve ÖTV ortak yazısı"_s}},
        // "I" folds to "ı" first, then loosely to "i": the Turkish rule still holds for the
        // typed capital, and the loose step joins the two i's.
        {"MUSAVIRLERI", {}, {u"3 Gümrük Müşavirleri Yönetmeliği"_s}},
        {"ozel yazi", {}, {u"8 Gümrük hizmete özel yazı  "_s}},
        {"2009/5", {u"5 Gümrük Genel Tebliği (Kıymet)"_s}, {u"5 Gümrük Genel Tebliği (Kıymet)"_s}},
    };
    // Without Turkish letters (GUMRUK, otv, ozel yazi), only the loose folding matches. Text
    // already in Turkish letters, and the year-number query, give the same rows both ways.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(rows(QString::fromUtf8(c.typed), Folding::Turkish), c.exact);
        EXPECT_EQ(rows(QString::fromUtf8(c.typed), Folding::Loose), c.loose);
    }
    // One area alone, and the grey colour still told by the subject.
    const SearchRunResult laws = [this] {
        SearchQuery q = normaliseQuery(u"gumruk kanunu"_s);
        q.folding = Folding::Loose;
        return runLegislationSearch(data.root(), q, 1);
    }();
    ASSERT_EQ(rowsOf(laws), (QStringList{u"1 Gümrük Kanunu"_s, u"1 GÜMRÜK KANUNU (Mülga)"_s}));
    EXPECT_EQ(laws.hits[1].colour, HitColour::Grey);
}

// ---- The byte scan against the record-by-record read ----

namespace {

// Everything a run shows, one line per row, message and progress text.
QStringList everything(const SearchRunResult& r) {
    // Each hit becomes one line joining its source, path, opener, label, colour as a number and
    // every column. Then come the messages, marked, and the progress texts, so a comparison covers
    // all that a run shows.
    QStringList out;
    for (const SearchHit& h : r.hits) {
        QStringList parts{QString::number(h.source), h.path, h.opener, h.sourceLabel,
                          QString::number(static_cast<int>(h.colour))};
        for (const QString& c : h.columns)
            parts << c;
        out << parts.join(u'|');
    }
    for (const SearchMessage& m : r.messages)
        out << u"message "_s + m.text;
    out << r.progress;
    return out;
}

// A tree of every source with random records: words in every letter case, quoted and bare
// fields, blanks, commas and line breaks inside quotes, CR LF, LF and CR line ends, documents
// named twice, letters with every flag.
void writeRandomTree(const TempDataRoot& data, std::mt19937& random) {
    // Mixed letter cases of Turkish words, both year-number forms, dotted and dotless capital I,
    // and a path-like word.
    static const char16_t* const words[] = {
        u"Gümrük",  u"GÜMRÜK", u"gumruk",  u"İthalat", u"ITHALAT", u"ithalat", u"IĞDIR",
        u"ığdır",   u"Kanunu", u"KANUNU",  u"(Mülga)", u"tebliğ",  u"Tebliği", u"2009/5",
        u"2009-05", u"2004/1", u"Müşavir", u"çıkış",   u"ÇIKIŞ",   u"Karar",   u"R.G.",
        u"a",       u"İ",      u"I",       u"ÖTV",     u"HÖ.doc"};
    // A value from 0 to n-1.
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // One to three words, joined by two blanks one time in four and by one blank otherwise.
    const auto text = [&] {
        QStringList parts;
        for (int i = 0, n = 1 + pick(3); i < n; ++i)
            parts << QString::fromUtf16(words[pick(std::size(words))]);
        return parts.join(pick(4) == 0 ? u"  "_s : u" "_s);
    };
    // One field in ten is bare, with its commas turned to blanks so it stays one field, and blanks
    // around it. One in ten is quoted with a comma and a CR LF inside. The rest are plainly
    // quoted.
    const auto field = [&](const QString& value) {
        switch (pick(10)) {
        case 0: // bare, with blanks around
            return u"  "_s + QString(value).replace(u',', u' ') + u" "_s;
        case 1: // a comma and a line break inside the quotes
            return u"\""_s + value + u", "_s + text() + u"\r\n"_s + text() + u"\""_s;
        default:
            return u"\""_s + value + u"\""_s;
        }
    };
    // In letter files, field 0 is a flag from 0 to 2. The last field, and one other field in five,
    // is a path drawn from 40 names, so documents repeat across records and files. Three line ends
    // in five are CR LF, one LF and one CR.
    const auto file = [&](const QString& stored, int fieldCount, int records, bool letters) {
        QString out;
        for (int r = 0; r < records; ++r) {
            for (int f = 0; f < fieldCount; ++f) {
                QString value = text();
                if (letters && f == 0)
                    value = QString::number(pick(3));
                else if (f == fieldCount - 1 || pick(5) == 0)
                    value =
                        u"Dosyalar\\D\\"_s + QString::number(pick(40)) + (pick(3) ? u".doc"_s : u".xls"_s);
                out += field(value) + (f + 1 < fieldCount ? u","_s : QString());
            }
            static const char16_t* const ends[] = {u"\r\n", u"\r\n", u"\r\n", u"\n", u"\r"};
            out += QString::fromUtf16(ends[pick(5)]);
        }
        // Encoded to the code page before writing, as the real files are stored.
        data.writeRaw(stored, cp1254::encode(out));
    };
    file(u"Kanunlar.dll"_s, 4, 60, false);
    file(u"Yönetmelikler.dll"_s, 3, 60, false);
    file(u"Dosyalar\\Yönetmelik 2009\\Yekleri.dll"_s, 4, 60, false);
    // Field counts for the first and second category file of each indexed source; only the letters
    // get flag fields.
    const struct {
        const char16_t* folder;
        int first, rest;
        bool letters;
    } indexed[] = {{u"Dosyalar\\Diğerleri\\Bkk\\", 5, 4, false},
                   {u"Dosyalar\\Diğer Tebliğler\\Teblig\\", 3, 3, false},
                   {u"Dosyalar\\Ticaret Politikaları\\Ticaret\\", 3, 3, false},
                   {u"Dosyalar\\Genelgeler\\Genelgeler\\", 4, 4, false},
                   {u"Dosyalar\\Tasarruflu Yazılar\\TYazilar\\", 7, 7, true}};
    for (const auto& source : indexed) {
        const QString folder = QString::fromUtf16(source.folder);
        // Every index names two categories, the second beginning with a dotted capital İ.
        data.writeText(folder + u"index.dll"_s, u"Bir\r\nİki\r\n"_s);
        file(folder + u"Bir.dll"_s, source.first, 40, source.letters);
        file(folder + u"İki.dll"_s, source.rest, 40, source.letters);
    }
}

// Turns the byte scan off for the guard's lifetime and sets it back to true in the destructor,
// even when the search throws.
struct ByteScanOff {
    ByteScanOff() { detail::setLegislationByteScan(false); }
    ~ByteScanOff() { detail::setLegislationByteScan(true); }
};

} // namespace

TEST(LegislationByteScan, ListsWhatTheRecordByRecordReadLists) {
    // A fixed seed gives the same six trees on every run, so a failure can be reproduced.
    std::mt19937 random(25);
    int rows = 0;
    for (int tree = 0; tree < 6; ++tree) {
        TempDataRoot data;
        writeRandomTree(data, random);
        // Words, pieces of words, two words and the pieces that span two fields.
        const QStringList typed = {u"gümrük"_s,
                                   u"GUMRUK"_s,
                                   u"ığdır"_s,
                                   u"IGDIR"_s,
                                   u"kanunu (mülga)"_s,
                                   u"2009/5"_s,
                                   u"2004/1"_s,
                                   u"müş"_s,
                                   u"r.g. karar"_s,
                                   u"doc gümrük"_s,
                                   u"hö.doc"_s,
                                   u"xls"_s,
                                   u"a"_s,
                                   u"ş ithalat"_s,
                                   u"ÇIKIŞ ÖTV"_s,
                                   u"tebliği  a"_s,
                                   u"i"_s,
                                   u"dosyalar\\d\\1"_s,
                                   u"€ gümrük"_s};
        for (const QString& t : typed) {
            for (const Folding folding : {Folding::Turkish, Folding::Loose}) {
                SearchQuery q = normaliseQuery(t);
                q.folding = folding;
                // The default run, with the byte scan on.
                const SearchRunResult fast = runLegislationSearch(data.root(), q, kAllAreas);
                // The guard lives only inside this lambda, so the scan is on again before the next
                // query.
                const SearchRunResult plain = [&] {
                    ByteScanOff off;
                    return runLegislationSearch(data.root(), q, kAllAreas);
                }();
                // Stops at the first difference and names the query and the folding by number.
                ASSERT_EQ(everything(fast), everything(plain))
                    << t.toStdString() << " loose " << int(folding);
                rows += static_cast<int>(fast.hits.size());
            }
        }
    }
    // Checks that the random trees do produce matches, so the equal lists are not all empty.
    EXPECT_GT(rows, 1000); // the words do find rows
}

/*
 * Tests the search-result helpers without a window, on hits built by the local hit() helper. The
 * checks cover which program Oku uses for a hit, the description text with its official-use
 * notice, the details and caption of a favourite, the list filter and sort order. They also check
 * the spreadsheet export, which buildSearchWorkbook produces and writeXlsx writes; the file is
 * then read back cell by cell. Each helper takes SearchHit values or pointers and returns plain
 * data, so no data tree is needed.
 */
#include "search/search_results.h"
#include "support/xlsx_reader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fills all five visible columns, always with "-" as the article, and a fixed source label so
// favourite checks can compare against it.
SearchHit hit(const QString& subject, const QString& date, const QString& number, const QString& folder,
              const QString& path = {}, const QString& opener = {}) {
    SearchHit h;
    h.columns[SearchHit::Subject] = subject;
    h.columns[SearchHit::Date] = date;
    h.columns[SearchHit::Number] = number;
    h.columns[SearchHit::Article] = u"-"_s;
    h.columns[SearchHit::Folder] = folder;
    h.path = path;
    h.opener = opener;
    h.sourceLabel = u"Kaynak"_s;
    return h;
}

} // namespace

// The lower-case opener "xls" alone chooses the spreadsheet: the file extension is ignored, "XLS"
// does not count, and an "HÖ" official-use path overrides the marker.
TEST(SearchResults, OkuOpensSpreadsheetsByMarkerExceptOfficialUseLetters) {
    struct Case {
        const char* path;
        const char* opener;
        bool spreadsheet;
    } cases[] = {
        {"a\\b.xls", "xls", true},    {"a\\b.doc", "xls", true}, // the marker decides, as in the list
        {"a\\b.xls", "", false},      {"a\\b.XLS", "XLS", false},
        {"a\\yHÖ.doc", "xls", false}, {"a\\b.doc", "", false},
    };
    for (const Case& c : cases) {
        const SearchHit h =
            hit(u"x"_s, u"-"_s, u"-"_s, u"1 K"_s, QString::fromUtf8(c.path), QString::fromUtf8(c.opener));
        EXPECT_EQ(opensAsSpreadsheet(h), c.spreadsheet) << c.path << " " << c.opener;
    }
}

TEST(SearchResults, RestrictedNoticeOnTheFirstLine) {
    // The subject ends with two spaces, as official-use subjects do in the results.
    const SearchHit letter = hit(u"Hizmete özel yazı  "_s, u"01.01.2015"_s, u"7"_s, u"8 T"_s);
    EXPECT_TRUE(hasRestrictedMarker(letter.subject()));
    // The notice line comes first, with the given name, joined by CRLF; the trailing spaces are
    // dropped from the subject.
    EXPECT_EQ(hitDescription(letter, u"AHMET YILMAZ"_s),
              u"SAYIN AHMET YILMAZ BU BİLGİ HİZMETE ÖZELDİR\r\nHizmete özel yazı"_s);
    const SearchHit plain = hit(u"Gümrük Kanunu"_s, u"-"_s, u"4458"_s, u"1 K"_s);
    EXPECT_EQ(hitDescription(plain, u"AHMET"_s), u"Gümrük Kanunu"_s);
}

// Details join "Tarih:" and "Sayı:" with "|" and leave out any part whose value is "-"; with both
// dashes they are empty.
TEST(SearchResults, FavouriteDetailsLeaveOutDashes) {
    struct Case {
        const char* date;
        const char* number;
        const char* details;
    } cases[] = {
        {"2010", "15", "Tarih:2010|Sayı:15"},
        {"-", "4458", "Sayı:4458"},
        {"14.07.2016", "-", "Tarih:14.07.2016"},
        {"-", "-", ""},
    };
    for (const Case& c : cases) {
        const SearchHit h = hit(u"Konu"_s, QString::fromUtf8(c.date), QString::fromUtf8(c.number), u"7 G"_s,
                                u"Dosyalar\\a.doc"_s);
        const FavouriteCandidate f = favouriteForHit(h);
        EXPECT_EQ(f.details, QString::fromUtf8(c.details));
        EXPECT_EQ(f.subject, u"Konu"_s);
        EXPECT_EQ(f.source, u"Kaynak"_s);
        EXPECT_EQ(f.path, u"Dosyalar\\a.doc"_s);
    }
    // With empty details the caption is the subject alone, with no brackets.
    EXPECT_EQ(favouriteCaption(u"Konu"_s, favouriteForHit(hit(u"Konu"_s, u"-"_s, u"-"_s, u"1"_s)).details),
              u"Konu"_s);
}

// The typed text is matched under Turkish case folding against the subject, the path, or the path
// with the opener marker appended. ".docxls" matches b because "Dosyalar\b.doc" plus "xls" ends
// that way, and "KIYMET" matches a's path "Kıymet".
TEST(SearchResults, FilterLooksAtSubjectAndPathWithMarker) {
    const SearchHit a = hit(u"GÜMRÜK İşlemleri"_s, u"-"_s, u"1"_s, u"1 K"_s, u"Dosyalar\\Kıymet\\a.doc"_s);
    const SearchHit b = hit(u"Antrepo"_s, u"-"_s, u"2"_s, u"1 K"_s, u"Dosyalar\\b.doc"_s, u"xls"_s);
    struct Case {
        const char* typed;
        bool keepsA, keepsB;
    } cases[] = {
        {"", true, true},    {"gümrük işlem", true, false}, {"KIYMET", true, false},
        {"doc", true, true}, {".docxls", false, true},      {"yok", false, false},
    };
    for (const Case& c : cases) {
        const HitFilter filter(QString::fromUtf8(c.typed));
        EXPECT_EQ(filter.keeps(a), c.keepsA) << c.typed;
        EXPECT_EQ(filter.keeps(b), c.keepsB) << c.typed;
    }
}

// Rows with equal folders keep their list order in both directions. Ascending by folder gives 1,3
// (both "1 Kanunlarda"), then 0 (5), then 2 (8). Descending gives 2, 0, then still 1,3.
TEST(SearchResults, SortByFolderKeepsAreaOrderAndReverses) {
    const std::vector<SearchHit> hits = {hit(u"c"_s, u"-"_s, u"1"_s, u"5 Tebliğlerde (A)"_s),
                                         hit(u"a"_s, u"-"_s, u"2"_s, u"1 Kanunlarda"_s),
                                         hit(u"b"_s, u"-"_s, u"3"_s, u"8 Tasarruflu Yazılarda (Ç)"_s),
                                         hit(u"d"_s, u"-"_s, u"4"_s, u"1 Kanunlarda"_s)};
    EXPECT_EQ(sortedOrder(hits, SearchHit::Folder, true), (std::vector<int>{1, 3, 0, 2}));
    EXPECT_EQ(sortedOrder(hits, SearchHit::Folder, false), (std::vector<int>{2, 0, 1, 3}));
    EXPECT_EQ(sortedOrder(hits, SearchHit::Subject, true), (std::vector<int>{1, 2, 0, 3}));
}

TEST(SearchResults, ExportWritesGroupRowsReadBack) {
    const std::vector<SearchHit> hits = {
        hit(u"Gümrük Kanunu"_s, u"-"_s, u"4458"_s, u"1 Kanunlarda"_s),
        hit(u"Kaçakçılık Kanunu"_s, u"-"_s, u"5607"_s, u"1 Kanunlarda"_s),
        hit(u"Serbest Bölgeler"_s, u"-"_s, u"3218"_s, u"1 Kanunlarda"_s),
        hit(u"Kıymet Tebliği"_s, u"-"_s, u"2009/5"_s, u"5 Tebliğlerde (Gümrük)"_s),
        hit(u"KDV yazısı"_s, u"14.07.2016"_s, u"52831"_s, u"8 Tasarruflu Yazılarda (KDV)"_s),
    };
    // The export takes pointers, so the caller's current order and filter decide which rows are
    // written and in what order.
    std::vector<const SearchHit*> pointers;
    for (const SearchHit& h : hits)
        pointers.push_back(&h);
    std::vector<int> progress;
    const Workbook book = buildSearchWorkbook(pointers, u"https://velora.example"_s,
                                              [&progress](int n) { progress.push_back(n); });
    // The progress callback runs once per hit, with the count written so far.
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5}));
    QTemporaryDir dir;
    const QString file = dir.filePath(u"arama.xlsx"_s);
    ASSERT_TRUE(writeXlsx(book, file).ok());
    test::XlsxReader x(file);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.title(), u"Velora - Mevzaut Arama"_s);

    // Header.
    EXPECT_EQ(x.cellText(u"A1"_s), u"Konu"_s);
    EXPECT_EQ(x.cellText(u"D1"_s), u"Yön. Mad."_s);
    EXPECT_TRUE(x.style(u"B1"_s).bold);
    EXPECT_EQ(x.style(u"C1"_s).fillColor, palette::rgb(palette::Grey));
    EXPECT_EQ(x.style(u"C1"_s).fontColor, palette::rgb(palette::White));
    // The header row is 20 high, and column widths are 55 for the subject and 9 for the fourth
    // column.
    EXPECT_EQ(x.rowHeight(1), 20.0);
    EXPECT_EQ(x.columnWidth(1), 55.0);
    EXPECT_EQ(x.columnWidth(4), 9.0);

    // Group rows: row 2, then one empty row before each later group.
    EXPECT_EQ(x.mergedRanges(), (QStringList{u"A2:D2"_s, u"A7:D7"_s, u"A10:D10"_s}));
    // Group labels are the folder text without its leading area digit and space.
    EXPECT_EQ(x.cellText(u"A2"_s), u"Kanunlarda"_s);
    EXPECT_EQ(x.cellText(u"A7"_s), u"Tebliğlerde (Gümrük)"_s);
    EXPECT_EQ(x.cellText(u"A10"_s), u"Tasarruflu Yazılarda (KDV)"_s);
    for (const QString& cell : {u"A2"_s, u"A7"_s, u"A10"_s}) {
        EXPECT_TRUE(x.style(cell).bold) << cell.toStdString();
        EXPECT_EQ(x.style(cell).fillColor, palette::rgb(palette::Silver)) << cell.toStdString();
        EXPECT_EQ(x.style(cell).fontColor, -1) << cell.toStdString();
    }
    for (const QString& cell : {u"A6"_s, u"B6"_s, u"A9"_s, u"D9"_s})
        EXPECT_EQ(x.cellText(cell), QString()) << cell.toStdString();
    EXPECT_EQ(x.lastRowWithValue(), 11);

    // Hits: a leading space on the subject; dark red first in each group, then by turns.
    EXPECT_EQ(x.cellText(u"A3"_s), u" Gümrük Kanunu"_s);
    EXPECT_EQ(x.cellText(u"C3"_s), u"4458"_s);
    // Numbers such as 4458 are stored as text, not as numeric cells.
    EXPECT_FALSE(x.isNumber(u"C3"_s));
    // Colours alternate within each group and restart with dark red at each group's first hit.
    // They apply to every column of the row, as D8 and B11 show.
    const std::pair<const char*, int> colours[] = {{"A3", palette::rgb(palette::DarkRed)},
                                                   {"A4", -1},
                                                   {"A5", palette::rgb(palette::DarkRed)},
                                                   {"D8", palette::rgb(palette::DarkRed)},
                                                   {"B11", palette::rgb(palette::DarkRed)}};
    for (const auto& [cell, colour] : colours)
        EXPECT_EQ(x.style(QString::fromLatin1(cell)).fontColor, colour) << cell;
    EXPECT_EQ(x.cellText(u"B11"_s), u"14.07.2016"_s);
    EXPECT_TRUE(x.style(u"A11"_s).wrap);
    EXPECT_EQ(x.style(u"D11"_s).vertical, u"top"_s);

    // The page header carries the full folder label, digit included, of the last group here, KDV.
    EXPECT_EQ(x.header().left, u"Velora - 8 Tasarruflu Yazılarda (KDV)"_s);
    // The footer centre is the address passed to buildSearchWorkbook.
    EXPECT_EQ(x.footer().center, u"https://velora.example"_s);
}

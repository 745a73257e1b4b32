/*
 * Tests the list export end to end. Each test builds a ListExportRequest, and exportAndRead turns
 * it into a workbook with buildListWorkbook, writes it as .xlsx into a temporary directory and
 * opens the file again with XlsxReader. The tests then check the sheet title, page header and
 * footer, column widths, cell text and cell styles against a table of expected values per layout
 * kind. Data cells must come back as text even when they look like numbers, and some columns gain
 * a leading space.
 */
#include "collections/list_export.h"
#include "support/xlsx_reader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velora {
namespace {

using test::XlsxReader;

// Rows from UTF-8 literals.
std::vector<QStringList> rows(std::initializer_list<std::initializer_list<const char*>> texts) {
    // Each inner list becomes one row, decoded from UTF-8 so Turkish letters survive.
    std::vector<QStringList> out;
    for (const auto& row : texts) {
        QStringList cells;
        for (const char* t : row)
            cells << QString::fromUtf8(t);
        out.push_back(cells);
    }
    return out;
}

// Colours are 0xRRGGBB integers, compared with XlsxStyle's fillColor and fontColor; a font colour
// read back as -1 is the automatic one.
constexpr int kDarkRed = 0x800000;
constexpr int kGrey = 0x808080;
constexpr int kWhite = 0xFFFFFF;

// Builds, writes and reads back one export.
class ListExportFile : public ::testing::Test {
protected:
    // Every call writes the same file name in the one temporary directory, so a second export in a
    // test rewrites liste.xlsx. A failed write is only an EXPECT, so the test goes on and the
    // reader's ok() reports the problem.
    XlsxReader exportAndRead(const ListExportRequest& request,
                             const QString& makerWeb = QStringLiteral("www.velora.example")) {
        // makerWeb is expected back as the centre page footer.
        const Workbook workbook = buildListWorkbook(request, makerWeb);
        const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
        const Result<bool> written = writeXlsx(workbook, path);
        EXPECT_TRUE(written.ok());
        return XlsxReader(path);
    }
    QTemporaryDir dir;
};

// The first column's "1" comes back as " 1" in every layout, and Khk also pads its second column.
// Input cells beyond the layout's headers are dropped, so Teblig writes only " 1" and "2" from
// "1","2","3".
TEST_F(ListExportFile, HeadersTitlesAndWidthsOfEveryLayout) {
    const struct {
        ListExportKind kind;
        const char* title;
        std::vector<const char*> headers;
        std::vector<double> widths;
        std::vector<const char*> cells; // first data row as written, from the input "1","2","3"
    } cases[] = {
        {ListExportKind::Teblig, "Tebliğler", {"Seri No", "Tebliğin Konusu"}, {8, 78}, {" 1", "2"}},
        {ListExportKind::Genelge, "Genelgeler", {"Yıl", "No", "Konusu"}, {12, 12, 70}, {" 1", "2", "3"}},
        {ListExportKind::Khk,
         "K.H.K., Tüzükler, B.K.K",
         {"Yıl", "Sayı", "Konu"},
         {6, 6, 70},
         {" 1", " 2", "3"}},
        {ListExportKind::Ticaret, "Dış Ticaret Mevzuatı", {"Tarih", "Konu"}, {10, 76}, {" 1", "2"}},
        {ListExportKind::Tasarruflu,
         "Tasarruflu Yazılar",
         {"Konusu", "Tarih", "No"},
         {70, 12, 12},
         {" 1", "2", "3"}},
        {ListExportKind::YEkleriAnnexes,
         "GÜMRÜK YÖNETMELİĞİ  EKLERİ",
         {"Ek No.", "Konusu", "Yön. Md."},
         {12, 70, 12},
         {" 1", "2", "3"}},
        {ListExportKind::YEkleriLaws,
         "İLGİLİ DİĞER KANUNLAR",
         {"Sayı", "Kanun Konusu", ""},
         {12, 70, 12},
         {" 1", "2", "3"}},
        {ListExportKind::Favorities, "Sık Kullanılanlar", {"Konu", "Mevzuat Türü"}, {70, 16}, {" 1", "2"}},
    };
    for (const auto& c : cases) {
        const QString title = QString::fromUtf8(c.title);
        // For these kinds the title comes from the layout, so the request's own title text is
        // expected to have no effect.
        ListExportRequest request{c.kind, QStringLiteral("yok sayılır"), rows({{"1", "2", "3"}})};
        EXPECT_EQ(listExportTitle(request), title);
        const XlsxReader sheet = exportAndRead(request);
        ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
        // The sheet title and the left page header are both "Velora - " followed by the layout
        // title.
        EXPECT_EQ(sheet.title(), QStringLiteral("Velora - ") + title) << c.title;
        EXPECT_EQ(sheet.header().left, QStringLiteral("Velora - ") + title) << c.title;
        EXPECT_EQ(sheet.footer().center, QStringLiteral("www.velora.example")) << c.title;
        for (size_t i = 0; i < c.headers.size(); ++i) {
            const int column = static_cast<int>(i) + 1;
            // Column letters come from an offset from 'A', which holds for up to 26 columns; the
            // widest layout here has three. For example, i = 2 gives "C1" and "C2".
            const QString headerCell = QString(QChar(u'A' + static_cast<char16_t>(i))) + QStringLiteral("1");
            const QString dataCell = QString(QChar(u'A' + static_cast<char16_t>(i))) + QStringLiteral("2");
            EXPECT_EQ(sheet.cellText(headerCell), QString::fromUtf8(c.headers[i]))
                << c.title << " " << column;
            EXPECT_EQ(sheet.columnWidth(column), c.widths[i]) << c.title << " " << column;
            EXPECT_EQ(sheet.cellText(dataCell), QString::fromUtf8(c.cells[i])) << c.title << " " << column;
            // Values stay text even though the inputs are all digits.
            EXPECT_FALSE(sheet.isNumber(dataCell)) << c.title << " " << column;
        }
        // Columns past the layout stay empty: Ticaret's hidden path column is not exported.
        const QString pastLast =
            QString(QChar(u'A' + static_cast<char16_t>(c.headers.size()))) + QStringLiteral("2");
        // pastLast is the column after the last header; for Ticaret that is "C2", which must not
        // exist even though the input row had a third cell.
        EXPECT_FALSE(sheet.hasCell(pastLast)) << c.title;
    }
}

// Hepsi is a single column: A1 holds the request's own title, data starts at A2 with no added
// space, the width is 90, and "2024" stays text.
TEST_F(ListExportFile, HepsiUsesTheListTitleAndNoLeadingSpace) {
    const XlsxReader sheet = exportAndRead(
        {ListExportKind::Hepsi, QStringLiteral("TARİFE MEVZUATI"), rows({{"4458 Sayılı Kanun"}, {"2024"}})});
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.cellText(QStringLiteral("A1")), QStringLiteral("TARİFE MEVZUATI"));
    EXPECT_EQ(sheet.cellText(QStringLiteral("A2")), QStringLiteral("4458 Sayılı Kanun"));
    EXPECT_EQ(sheet.cellText(QStringLiteral("A3")), QStringLiteral("2024"));
    EXPECT_FALSE(sheet.isNumber(QStringLiteral("A3")));
    EXPECT_EQ(sheet.columnWidth(1), 90.0);
    EXPECT_EQ(sheet.title(), QStringLiteral("Velora - TARİFE MEVZUATI"));
    EXPECT_FALSE(sheet.hasCell(QStringLiteral("B1")));
}

// Header row: height 20, bold white text on grey, vertically centred. The borders form one
// outline: A1 carries the left edge, C1 the right edge, and all three carry top and bottom, while
// the data row below has no top border.
TEST_F(ListExportFile, HeaderStyleAndBorderAroundTheBlock) {
    const XlsxReader sheet = exportAndRead({ListExportKind::Genelge, {}, rows({{"2024", "5", "Konu"}})});
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.rowHeight(1), 20.0);
    for (const char* cell : {"A1", "B1", "C1"}) {
        const test::XlsxStyle s = sheet.style(QString::fromLatin1(cell));
        EXPECT_TRUE(s.bold) << cell;
        EXPECT_EQ(s.fillColor, kGrey) << cell;
        EXPECT_EQ(s.fontColor, kWhite) << cell;
        EXPECT_EQ(s.vertical, QStringLiteral("center")) << cell;
        EXPECT_TRUE(s.borderTop && s.borderBottom) << cell;
    }
    // Around the block only: no edges between the header cells.
    EXPECT_TRUE(sheet.style(QStringLiteral("A1")).borderLeft);
    EXPECT_FALSE(sheet.style(QStringLiteral("A1")).borderRight);
    EXPECT_FALSE(sheet.style(QStringLiteral("B1")).borderLeft);
    EXPECT_FALSE(sheet.style(QStringLiteral("B1")).borderRight);
    EXPECT_TRUE(sheet.style(QStringLiteral("C1")).borderRight);
    EXPECT_FALSE(sheet.style(QStringLiteral("A2")).borderTop);
}

// The styled header block runs from A1 to the last column with a header text; YEkleri's third
// column has none in the laws layout, so C1 is only centred like the others.
TEST_F(ListExportFile, YEkleriHeaderBlockEndsAtTheLastHeaderAndC1IsOnlyCentred) {
    // In the laws layout the third header is empty, so B1 ends the grey block and carries its
    // right edge. In the annexes layout the block reaches C1.
    const XlsxReader laws =
        exportAndRead({ListExportKind::YEkleriLaws, {}, rows({{"4458", "Gümrük Kanunu", ""}})});
    ASSERT_TRUE(laws.ok());
    EXPECT_EQ(laws.cellText(QStringLiteral("C1")), QString());
    const test::XlsxStyle c1 = laws.style(QStringLiteral("C1"));
    EXPECT_NE(c1.fillColor, kGrey);
    EXPECT_FALSE(c1.bold);
    EXPECT_FALSE(c1.borderTop || c1.borderBottom || c1.borderLeft || c1.borderRight);
    EXPECT_EQ(c1.vertical, QStringLiteral("center"));
    const test::XlsxStyle b1 = laws.style(QStringLiteral("B1"));
    EXPECT_EQ(b1.fillColor, kGrey);
    EXPECT_TRUE(b1.borderRight); // the block's right edge
    EXPECT_TRUE(b1.bold);

    const XlsxReader annexes =
        exportAndRead({ListExportKind::YEkleriAnnexes, {}, rows({{"1", "Beyanname", "Md. 5"}})});
    ASSERT_TRUE(annexes.ok());
    EXPECT_EQ(annexes.style(QStringLiteral("C1")).fillColor, kGrey);
    EXPECT_TRUE(annexes.style(QStringLiteral("C1")).borderRight);
    EXPECT_FALSE(annexes.style(QStringLiteral("B1")).borderRight);
}

// Rows keep the order given, not sorted. Header plus three rows puts the last value in row 4. Data
// rows 2 and 4 are dark red and row 3 is automatic (-1). Only the first column gets the leading
// space.
TEST_F(ListExportFile, RowsAlternateDarkRedAndAutomaticInTheOrderGiven) {
    const XlsxReader sheet = exportAndRead(
        {ListExportKind::Favorities, {}, rows({{"Üçüncü", "S3"}, {"Birinci", "S1"}, {"İkinci", "S2"}})});
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.lastRowWithValue(), 4);
    EXPECT_EQ(sheet.cellText(QStringLiteral("A2")), QStringLiteral(" Üçüncü"));
    EXPECT_EQ(sheet.cellText(QStringLiteral("A3")), QStringLiteral(" Birinci"));
    EXPECT_EQ(sheet.cellText(QStringLiteral("B4")), QStringLiteral("S2"));
    for (const char* cell : {"A2", "B2", "A4", "B4"})
        EXPECT_EQ(sheet.style(QString::fromLatin1(cell)).fontColor, kDarkRed) << cell;
    for (const char* cell : {"A3", "B3"})
        EXPECT_EQ(sheet.style(QString::fromLatin1(cell)).fontColor, -1) << cell;
}

// wrapped is one cell in the second data row that must wrap, while the header cell of its column
// must not. top lists cells aligned to the top, and notTop lists cells with no vertical alignment
// at all.
TEST_F(ListExportFile, WrapAndTopAlignmentFollowTheLayout) {
    const struct {
        ListExportKind kind;
        const char* wrapped;
        std::vector<const char*> top;
        std::vector<const char*> notTop;
    } cases[] = {
        {ListExportKind::Teblig, "B3", {"A2", "B3"}, {}},
        {ListExportKind::Genelge, "C3", {"A2", "B2", "C3"}, {}},
        {ListExportKind::Tasarruflu, "A3", {"A2", "B2", "C3"}, {}},
        {ListExportKind::YEkleriAnnexes, "B3", {"A2", "B3"}, {"C2", "C3"}},
        {ListExportKind::Hepsi, "A3", {"A2", "A3"}, {}},
    };
    for (const auto& c : cases) {
        const XlsxReader sheet =
            exportAndRead({c.kind, QStringLiteral("Liste"), rows({{"1", "2", "3"}, {"4", "5", "6"}})});
        ASSERT_TRUE(sheet.ok());
        const QString wrapped = QString::fromLatin1(c.wrapped);
        EXPECT_TRUE(sheet.style(wrapped).wrap) << c.wrapped;
        // left(1) keeps the column letter, so "B3" checks "B1".
        EXPECT_FALSE(sheet.style(wrapped.left(1) + QStringLiteral("1")).wrap) << c.wrapped;
        for (const char* cell : c.top)
            EXPECT_EQ(sheet.style(QString::fromLatin1(cell)).vertical, QStringLiteral("top")) << cell;
        for (const char* cell : c.notTop)
            EXPECT_EQ(sheet.style(QString::fromLatin1(cell)).vertical, QString()) << cell;
    }
}

} // namespace
} // namespace velora

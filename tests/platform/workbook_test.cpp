/*
 * Tests the in-memory workbook model and writeXlsx. Unit checks cover palette indexes, A1-style
 * range parsing and naming, style sharing and merge rules in Worksheet. The write tests build a
 * book, call writeXlsx, and read the file back with XlsxReader. They check values, fonts, fills,
 * borders, alignment, sizes, page setup and pictures. They also cover cutting of over-long text,
 * sheet-name cleanup and replacing an old file. Failures must leave neither the target nor a
 * ".part" file behind.
 */
#include "platform/workbook.h"
#include "support/xlsx_reader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace velora;
using velora::test::XlsxReader;

namespace {

// A 1x1 PNG.
QByteArray tinyPng() {
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
}

} // namespace

TEST(PaletteTest, ClassicIndexes) {
    // rgb gives a 0xRRGGBB value for the listed indexes, and -1 for indexes outside the table such
    // as 0, 57 and -4142.
    const std::pair<int, int> cases[] = {{1, 0x000000},  {2, 0xFFFFFF},  {3, 0xFF0000},  {5, 0x0000FF},
                                         {9, 0x800000},  {10, 0x008000}, {11, 0x000080}, {12, 0x808000},
                                         {13, 0x800080}, {15, 0xC0C0C0}, {16, 0x808080}, {56, 0x333333}};
    for (const auto& [index, rgb] : cases)
        EXPECT_EQ(palette::rgb(index), rgb) << index;
    EXPECT_EQ(palette::rgb(0), -1);
    EXPECT_EQ(palette::rgb(57), -1);
    EXPECT_EQ(palette::rgb(-4142), -1);
}

// CellRange fields are top row, left column, bottom row, right column, so "b3" is {3, 2, 3, 2}.
// Parsing ignores case and swaps reversed corners. A zero row, a leading digit, a missing row,
// empty text or a dangling colon all give nullopt.
TEST(CellRangeTest, ParsesAndNamesCells) {
    struct Case {
        const char* text;
        std::optional<CellRange> range;
        const char* name;
    };
    const Case cases[] = {
        {"A1", CellRange{1, 1, 1, 1}, "A1"},
        {"b3", CellRange{3, 2, 3, 2}, "B3"},
        {"A1:C1", CellRange{1, 1, 1, 3}, "A1:C1"},
        {"C3:A1", CellRange{1, 1, 3, 3}, "A1:C3"},
        {"AA10", CellRange{10, 27, 10, 27}, "AA10"},
        {"AZ2", CellRange{2, 52, 2, 52}, "AZ2"},
        {"A0", std::nullopt, ""},
        {"3B", std::nullopt, ""},
        {"A", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"A1:", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = CellRange::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(parsed, c.range) << c.text;
        if (parsed) {
            // name() writes a single cell without a colon and a block as two corners, always in
            // upper case.
            EXPECT_EQ(parsed->name(), QString::fromLatin1(c.name));
        }
    }
    // 702 = 26 + 26 × 26 is the last two-letter column, ZZ, so 703 starts the three-letter columns
    // at AAA.
    EXPECT_EQ(columnName(702), QStringLiteral("ZZ"));
    EXPECT_EQ(columnName(703), QStringLiteral("AAA"));
}

TEST(WorksheetTest, RangeOperationsChangeOnePropertyAndShareStyles) {
    Worksheet sheet(QStringLiteral("Sayfa1"));
    sheet.setBold(CellRange{1, 1, 1, 3});
    sheet.setFillColor(CellRange{1, 1, 1, 3}, palette::Grey);
    sheet.setBorderAround(CellRange{1, 1, 1, 3});
    // Even rows get DarkRed and odd rows Automatic. Automatic leaves a cell at the default look,
    // so row 3 stays default even though a color was set on it.
    for (int row = 2; row <= 1001; ++row) {
        sheet.setText(row, 1, QStringLiteral(" %1").arg(row));
        sheet.setFontColor(CellRange{row, 1, row, 3}, row % 2 == 0 ? palette::DarkRed : palette::Automatic);
    }

    const CellStyle a1 = sheet.styleAt(1, 1);
    EXPECT_TRUE(a1.bold);
    EXPECT_EQ(a1.fillColor, palette::Grey);
    // A border around A1:C1 gives A1 its left edge, C1 its right edge, and all three cells their
    // top and bottom edges.
    EXPECT_TRUE(a1.borderTop && a1.borderBottom && a1.borderLeft);
    EXPECT_FALSE(a1.borderRight);
    const CellStyle b1 = sheet.styleAt(1, 2);
    EXPECT_TRUE(b1.borderTop && b1.borderBottom);
    EXPECT_FALSE(b1.borderLeft || b1.borderRight);
    EXPECT_TRUE(sheet.styleAt(1, 3).borderRight);
    EXPECT_EQ(sheet.styleAt(2, 3).fontColor, palette::DarkRed);
    EXPECT_TRUE(sheet.styleAt(3, 3).isDefault());
    // Looks are shared, not one per cell: default, three header looks, dark red.
    std::set<int> used;
    for (int row = 1; row <= sheet.rowCount(); ++row)
        for (const Cell& cell : sheet.row(row))
            used.insert(cell.style);
    EXPECT_EQ(used.size(), 5u);
}

TEST(WorksheetTest, MergesMustNotOverlap) {
    Worksheet sheet(QStringLiteral("Sayfa1"));
    // The second merge shares C1 with the first and is refused. A single cell is not a valid
    // merge. A2:A3 touches nothing already merged and is accepted.
    EXPECT_TRUE(sheet.merge(CellRange{1, 1, 1, 3}));
    EXPECT_FALSE(sheet.merge(CellRange{1, 3, 2, 4}));
    EXPECT_FALSE(sheet.merge(CellRange::cell(5, 5)));
    EXPECT_TRUE(sheet.merge(CellRange{2, 1, 3, 1}));
    EXPECT_EQ(sheet.merges().size(), 2u);
}

TEST(WriteXlsxTest, WritesValuesLooksSizesAndPageSetup) {
    QTemporaryDir dir;
    // The target sits in a folder that does not exist yet and whose name has non-ASCII letters, so
    // writeXlsx must create the folder.
    const QString path = dir.filePath(QStringLiteral("Dışa Aktarım/liste.xlsx"));
    Workbook book;
    book.setTitle(QStringLiteral("Velora - Tebliğler"));
    Worksheet& s = book.activeSheet();
    s.setText(1, 1, QStringLiteral("Seri No"));
    s.setText(1, 2, QStringLiteral("Tebliğin Konusu"));
    const CellRange header{1, 1, 1, 2};
    s.setBold(header);
    s.setBorderAround(header);
    s.setFillColor(header, palette::Grey);
    s.setFontColor(header, palette::White);
    s.setVerticalAlignment(header, VerticalAlignment::Center);
    s.setRowHeight(1, 20);
    s.setColumnWidth(1, 8);
    s.setColumnWidth(2, 78);
    // Texts with a leading space, like " 12", must stay text rather than become numbers, and
    // setText also accepts an A1-style name.
    s.setText(QStringLiteral("A2"), QStringLiteral(" 2006/1"));
    s.setText(2, 2, QStringLiteral("İthalat & İhracat; ĞÜŞİÖÇ ğüşıöç"));
    s.setText(3, 1, QStringLiteral(" 12"));
    s.setText(3, 2, QStringLiteral("İkinci"));
    s.setFontColor(CellRange{2, 1, 2, 2}, palette::DarkRed);
    s.setFontColor(CellRange{3, 1, 3, 2}, palette::Automatic);
    s.setWrap(CellRange{2, 2, 3, 2});
    s.setVerticalAlignment(CellRange{2, 1, 3, 2}, VerticalAlignment::Top);
    s.setHorizontalAlignment(CellRange::cell(3, 2), HorizontalAlignment::Justify);
    s.setFontName(CellRange::cell(3, 2), QStringLiteral("Arial"));
    s.setFontSize(CellRange::cell(3, 2), 9);
    s.setNumber(4, 1, 12.5);
    s.pageHeader().left = QStringLiteral("Velora - Ar & Ge");
    s.pageFooter().center = QStringLiteral("www.velora.example");
    s.pageFooter().right = QStringLiteral("Sayfa");
    s.setLandscape();
    // Row 6, column 2, with no path and the image bytes given directly, is read back as an anchor
    // at B6.
    s.insertPicture(Picture{6, 2, {}, tinyPng()});

    const Result<bool> written = writeXlsx(book, path);
    ASSERT_TRUE(written.ok()) << written.failure->description.toStdString();
    EXPECT_TRUE(written.value);
    // No ".part" file may remain next to the target after a successful write.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));

    XlsxReader xlsx(path);
    ASSERT_TRUE(xlsx.ok()) << xlsx.error().toStdString();
    EXPECT_EQ(xlsx.title(), QStringLiteral("Velora - Tebliğler"));
    EXPECT_EQ(xlsx.sheetNames(), QStringList{QStringLiteral("Sayfa1")});
    EXPECT_EQ(xlsx.cellText(QStringLiteral("A1")), QStringLiteral("Seri No"));
    EXPECT_EQ(xlsx.cellText(QStringLiteral("B2")), QStringLiteral("İthalat & İhracat; ĞÜŞİÖÇ ğüşıöç"));
    EXPECT_EQ(xlsx.cellText(QStringLiteral("A3")), QStringLiteral(" 12"));
    EXPECT_FALSE(xlsx.isNumber(QStringLiteral("A3")));
    EXPECT_TRUE(xlsx.isNumber(QStringLiteral("A4")));
    EXPECT_EQ(xlsx.cellText(QStringLiteral("A4")).toDouble(), 12.5);
    EXPECT_EQ(xlsx.lastRowWithValue(), 4);

    const auto h = xlsx.style(QStringLiteral("A1"));
    EXPECT_TRUE(h.bold);
    // Grey and White are read back as 0x808080 and 0xFFFFFF, DarkRed as 0x800000, and Automatic as
    // -1.
    EXPECT_EQ(h.fillColor, 0x808080);
    EXPECT_EQ(h.fontColor, 0xFFFFFF);
    EXPECT_EQ(h.vertical, QStringLiteral("center"));
    EXPECT_TRUE(h.borderTop && h.borderBottom && h.borderLeft && !h.borderRight);
    EXPECT_TRUE(xlsx.style(QStringLiteral("B1")).borderRight);
    EXPECT_EQ(xlsx.style(QStringLiteral("A2")).fontColor, 0x800000);
    EXPECT_EQ(xlsx.style(QStringLiteral("A2")).vertical, QStringLiteral("top"));
    EXPECT_TRUE(xlsx.style(QStringLiteral("B2")).wrap);
    EXPECT_EQ(xlsx.style(QStringLiteral("A3")).fontColor, -1);
    const auto b3 = xlsx.style(QStringLiteral("B3"));
    EXPECT_EQ(b3.horizontal, QStringLiteral("justify"));
    EXPECT_EQ(b3.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(b3.fontSize, 9);
    EXPECT_FALSE(b3.bold);

    // Rows and columns never sized explicitly have no size in the file and read back as nullopt.
    EXPECT_EQ(xlsx.rowHeight(1), 20);
    EXPECT_EQ(xlsx.rowHeight(2), std::nullopt);
    EXPECT_EQ(xlsx.columnWidth(QStringLiteral("A")), 8);
    EXPECT_EQ(xlsx.columnWidth(2), 78);
    EXPECT_EQ(xlsx.columnWidth(3), std::nullopt);
    EXPECT_EQ(xlsx.header().left, QStringLiteral("Velora - Ar & Ge"));
    EXPECT_EQ(xlsx.footer().center, QStringLiteral("www.velora.example"));
    EXPECT_EQ(xlsx.footer().right, QStringLiteral("Sayfa"));
    EXPECT_TRUE(xlsx.landscape());
    EXPECT_EQ(xlsx.pictureCells(), QStringList{QStringLiteral("B6")});
}

TEST(WriteXlsxTest, ATextLongerThanACellHoldsIsCutWithAMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("uzun.xlsx"));
    Workbook book;
    // A ruling of 40 000 characters ending in a letter outside the basic plane at the cut.
    QString ruling = QString(32765, QLatin1Char('a')) + QStringLiteral("𝐀") + QString(7233, QLatin1Char('b'));
    book.activeSheet().setText(1, 1, ruling);
    // Exactly 32767 units of ğ, which is two bytes each in UTF-8, is kept whole, so the limit
    // counts characters and not encoded bytes.
    const QString fits(32767, QChar(0x011F));
    book.activeSheet().setText(2, 1, fits);
    ASSERT_TRUE(writeXlsx(book, path).ok());
    XlsxReader xlsx(path);
    ASSERT_TRUE(xlsx.ok()) << xlsx.error().toStdString();
    const QString cut = xlsx.cellText(QStringLiteral("A1"));
    EXPECT_LE(cut.size(), 32767);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    EXPECT_TRUE(ruling.startsWith(cut.chopped(1)));
    EXPECT_FALSE(cut.chopped(1).back().isHighSurrogate());
    EXPECT_EQ(xlsx.cellText(QStringLiteral("A2")), fits);
}

TEST(WriteXlsxTest, MergedBlocksKeepTheFirstValueAndTheBorderAround) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("merge.xlsx"));
    Workbook book;
    Worksheet& s = book.addSheet(QStringLiteral("BTB: 1/2"));
    // ':' and '/' are replaced with '_'. The second name equals the first when case is ignored, so
    // it gets " (2)" appended.
    book.addSheet(QStringLiteral("btb_ 1_2")); // same name once cleaned, ignoring case
    s.setText(2, 1, QStringLiteral("Eşyanın Tanımı"));
    s.setText(2, 3, QStringLiteral("kaybolur"));
    const CellRange block{2, 1, 3, 3};
    s.merge(block);
    s.setBorderAround(block);
    s.setVerticalAlignment(block, VerticalAlignment::Top);
    s.setWrap(block);

    ASSERT_TRUE(writeXlsx(book, path).ok());
    XlsxReader xlsx(path);
    ASSERT_TRUE(xlsx.ok());
    EXPECT_EQ(xlsx.sheetNames(), (QStringList{QStringLiteral("BTB_ 1_2"), QStringLiteral("btb_ 1_2 (2)")}));
    // Only the top-left value of a merged block is written, so the text in C2 disappears.
    EXPECT_EQ(xlsx.mergedRanges(), QStringList{QStringLiteral("A2:C3")});
    EXPECT_EQ(xlsx.cellText(QStringLiteral("A2")), QStringLiteral("Eşyanın Tanımı"));
    EXPECT_EQ(xlsx.cellText(QStringLiteral("C2")), QString());
    // A border set around a merged block lands on the block's outer edges: C3 has right and
    // bottom, and B2 has top but no left.
    EXPECT_TRUE(xlsx.style(QStringLiteral("C3")).borderRight);
    EXPECT_TRUE(xlsx.style(QStringLiteral("C3")).borderBottom);
    EXPECT_FALSE(xlsx.style(QStringLiteral("B2")).borderLeft);
    EXPECT_TRUE(xlsx.style(QStringLiteral("B2")).borderTop);
    EXPECT_EQ(xlsx.style(QStringLiteral("B3")).vertical, QStringLiteral("top"));
}

TEST(WriteXlsxTest, ReplacesAnOldFileAndReportsAnUnwritablePlace) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    Workbook book;
    book.activeSheet().setText(1, 1, QStringLiteral("yeni"));
    ASSERT_TRUE(writeXlsx(book, path).ok());
    EXPECT_EQ(XlsxReader(path).cellText(QStringLiteral("A1")), QStringLiteral("yeni"));

    // A file where the folder should be.
    const QString blocked = path + QStringLiteral("/içinde.xlsx");
    const Result<bool> failed = writeXlsx(book, blocked);
    ASSERT_FALSE(failed.ok());
    EXPECT_FALSE(failed.value);
    EXPECT_EQ(failed.failure->number, ErrFileAccess);
    EXPECT_EQ(failed.failure->file, blocked);
    EXPECT_FALSE(failed.failure->description.isEmpty());
}

TEST(WriteXlsxTest, AMissingPictureFails) {
    QTemporaryDir dir;
    Workbook book;
    // A picture that names a missing file fails the whole write, and neither the target nor its
    // ".part" file may remain.
    book.activeSheet().insertPicture(Picture{1, 1, dir.filePath(QStringLiteral("yok.jpg")), {}});
    const QString path = dir.filePath(QStringLiteral("p.xlsx"));
    const Result<bool> r = writeXlsx(book, path);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
}

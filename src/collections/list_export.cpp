/*
 * Turns a document list, as shown, into a one-sheet workbook. layoutFor maps each list kind to a
 * fixed layout: sheet title, column headers and widths, a wrapping column and a top-alignment
 * span. listExportTitle and buildListWorkbook both read that same table, so the export title and
 * the sheet title always agree. buildListWorkbook writes and styles the header in row 1 and then
 * writes one row per entry from row 2. The wrap and alignment ranges are set last because their
 * height depends on the entry count.
 */
#include "collections/list_export.h"

namespace velora {

namespace {

// One sheet column. An empty header means no header cell is written for it, and `width` goes
// straight to setColumnWidth.
struct ColumnLayout {
    QString header;
    bool leadingSpace; // keeps a value made only of digits as text in the sheet
    double width;
};

// The layout of one export. `wrapColumn` and `topAlignColumns` are applied to data rows only,
// never to row 1.
struct SheetLayout {
    QString title;
    std::vector<ColumnLayout> columns;
    int wrapColumn;      // 1-based
    int topAlignColumns; // data rows aligned to the top in columns 1..this
};

// Every listed kind except Hepsi has a fixed title and fixed columns. Hepsi breaks out of the
// switch to the fallback below.
SheetLayout layoutFor(const ListExportRequest& request) {
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    switch (request.kind) {
    case ListExportKind::Teblig:
        // For example, Teblig gives two columns: the series number gets a leading space, and
        // column 2 (the subject) wraps, with both columns top-aligned.
        return {s("Tebliğler"), {{s("Seri No"), true, 8}, {s("Tebliğin Konusu"), false, 78}}, 2, 2};
    case ListExportKind::Genelge:
        return {
            s("Genelgeler"), {{s("Yıl"), true, 12}, {s("No"), false, 12}, {s("Konusu"), false, 70}}, 3, 3};
    case ListExportKind::Khk:
        return {s("K.H.K., Tüzükler, B.K.K"),
                {{s("Yıl"), true, 6}, {s("Sayı"), true, 6}, {s("Konu"), false, 70}},
                3,
                3};
    case ListExportKind::Ticaret:
        return {s("Dış Ticaret Mevzuatı"), {{s("Tarih"), true, 10}, {s("Konu"), false, 76}}, 2, 2};
    case ListExportKind::Tasarruflu:
        // Tasarruflu wraps column 1 because its subject comes first, yet top-aligns all three
        // columns. Its leading space goes on the subject, not on a number.
        return {s("Tasarruflu Yazılar"),
                {{s("Konusu"), true, 70}, {s("Tarih"), false, 12}, {s("No"), false, 12}},
                1,
                3};
    case ListExportKind::YEkleriAnnexes:
        return {s("GÜMRÜK YÖNETMELİĞİ  EKLERİ"),
                {{s("Ek No."), true, 12}, {s("Konusu"), false, 70}, {s("Yön. Md."), false, 12}},
                2,
                2};
    case ListExportKind::YEkleriLaws:
        // The third column has no header text, so it is sized and filled but left out of the
        // styled header block.
        return {s("İLGİLİ DİĞER KANUNLAR"),
                {{s("Sayı"), true, 12}, {s("Kanun Konusu"), false, 70}, {QString(), false, 12}},
                2,
                2};
    case ListExportKind::Favorities:
        return {s("Sık Kullanılanlar"), {{s("Konu"), true, 70}, {s("Mevzuat Türü"), false, 16}}, 2, 2};
    case ListExportKind::Hepsi:
        break;
    }
    // Hepsi: a single 90-wide column whose header and sheet title are both the request's own
    // title.
    return {request.title, {{request.title, false, 90}}, 1, 1};
}

} // namespace

QString listExportTitle(const ListExportRequest& request) {
    // The whole layout is built just to read its title, which keeps this in step with the sheet's
    // title.
    return layoutFor(request).title;
}

Workbook buildListWorkbook(const ListExportRequest& request, const QString& makerWeb,
                           const std::function<void(int)>& progress) {
    const SheetLayout layout = layoutFor(request);
    const int columns = static_cast<int>(layout.columns.size());
    const int entries = static_cast<int>(request.rows.size());

    Workbook workbook;
    workbook.setTitle(QStringLiteral("Velora - ") + layout.title);
    Worksheet& sheet = workbook.activeSheet();

    // Header row. The styled block ends at the last column with a header text (a column without
    // one, YEkleri's laws, is only centred like the others).
    int lastHeader = 0;
    // `lastHeader` ends as the 1-based index of the last column with header text. For YEkleriLaws
    // ("Sayı", "Kanun Konusu", "") it is 2, so the styling covers A1:B1 only.
    for (int c = 0; c < columns; ++c) {
        const ColumnLayout& column = layout.columns[static_cast<size_t>(c)];
        if (!column.header.isEmpty()) {
            sheet.setText(1, c + 1, column.header);
            lastHeader = c + 1;
        }
        sheet.setColumnWidth(c + 1, column.width);
    }
    // When no column has a header, lastHeader stays 0 and no styled range from column 1 to column
    // 0 is built.
    if (lastHeader > 0) {
        const CellRange header = CellRange::rows(1, 1, 1, lastHeader);
        sheet.setBold(header);
        sheet.setBorderAround(header);
        sheet.setFillColor(header, palette::Grey);
        sheet.setFontColor(header, palette::White);
    }
    sheet.setRowHeight(1, 20);
    sheet.setVerticalAlignment(CellRange::rows(1, 1, 1, columns), VerticalAlignment::Center);

    // One row per entry, in the order shown.
    for (int i = 0; i < entries; ++i) {
        const QStringList& cells = request.rows[static_cast<size_t>(i)];
        // Row 1 holds the header, so entry i is written to row i + 2.
        const int row = i + 2;
        // The progress callback receives the 1-based entry number before that entry's cells are
        // written.
        if (progress)
            progress(i + 1);
        for (int c = 0; c < columns; ++c) {
            // Missing cells are written as empty text. Cells beyond the layout's column count are
            // never read.
            const QString value = c < cells.size() ? cells[c] : QString();
            const bool space = layout.columns[static_cast<size_t>(c)].leadingSpace;
            // The leading blank is added even to an empty value, which gives a cell holding one
            // space.
            sheet.setText(row, c + 1, space ? QLatin1Char(' ') + value : value);
        }
        // Entries 0, 2, 4… are dark red and the others use the automatic colour, so colours
        // alternate starting at row 2.
        sheet.setFontColor(CellRange::rows(row, row, 1, columns),
                           i % 2 == 0 ? palette::DarkRed : palette::Automatic);
    }

    // With zero entries the range would run from row 2 to row 1, so it is skipped. With 5 entries,
    // wrap and alignment cover rows 2..6.
    if (entries > 0) {
        sheet.setWrap(CellRange::rows(2, entries + 1, layout.wrapColumn, layout.wrapColumn));
        sheet.setVerticalAlignment(CellRange::rows(2, entries + 1, 1, layout.topAlignColumns),
                                   VerticalAlignment::Top);
    }
    sheet.pageHeader().left = QStringLiteral("Velora - ") + layout.title;
    sheet.pageFooter().center = makerWeb;
    return workbook;
}

} // namespace velora

/*
 * Turns a TariffExportRequest into a one-sheet workbook. A styled header row for the chosen layout
 * comes first, then one sheet row per request row. Text colour and bold follow how the list drew
 * each row, or alternate by chapter in the index layout. The progress callback gets each row
 * number before that row is written.
 */
#include "tariff/tariff_list_export.h"

namespace velora {

namespace {
// A no-break space after the number keeps a code such as 01.01 as text in the sheet.
const QChar kNoBreakSpace(0x00A0);
// These are the RGB values tariffRowLook() gives indent levels 4 and 3. paletteOfDrawn() maps only
// these two, so any other drawn colour, the -1 default included, is written in the automatic
// colour.
constexpr int kDrawnDarkRed = 0x800000;
constexpr int kDrawnBlue = 0x0000C0;

int paletteOfDrawn(int rgb) {
    if (rgb == kDrawnDarkRed)
        return palette::DarkRed;
    if (rgb == kDrawnBlue)
        return palette::Blue;
    return palette::Automatic;
}

void styleHeader(Worksheet& sheet, const CellRange& range) {
    sheet.setBold(range);
    sheet.setBorderAround(range);
    sheet.setFillColor(range, palette::Grey);
    sheet.setFontColor(range, palette::White);
}
} // namespace

QString tariffExportTitle() {
    return QStringLiteral("Fasıl");
}

Workbook buildTariffWorkbook(const TariffExportRequest& request, const QString& makerWeb,
                             const std::function<void(int)>& progress) {
    const bool index = request.layout == TariffExportLayout::Index;
    const int n = static_cast<int>(request.rows.size());

    Workbook workbook;
    workbook.setTitle(QStringLiteral("Velora - ") + tariffExportTitle());
    Worksheet& sheet = workbook.activeSheet();

    if (index) {
        sheet.setText(1, 1, QStringLiteral("Fasıl Numarası"));
        sheet.setText(1, 2, QStringLiteral("Fasıl Açıklaması"));
        styleHeader(sheet, CellRange::rows(1, 1, 1, 2));
        sheet.setColumnWidth(1, 15);
        sheet.setColumnWidth(2, 70);
        sheet.setColumnWidth(3, 10);
    } else {
        sheet.setText(1, 1, QStringLiteral("Pozisyon Numarası"));
        sheet.setText(1, 2, QStringLiteral("Esyanın Tanımı"));
        sheet.setText(1, 3, QStringLiteral("Ölçü Birimi"));
        sheet.setText(1, 4, request.column6Header);
        styleHeader(sheet, CellRange::rows(1, 1, 1, 4));
        sheet.setColumnWidth(1, 15);
        sheet.setColumnWidth(2, 50);
        sheet.setColumnWidth(3, 10);
        sheet.setColumnWidth(4, 10);
    }
    sheet.setRowHeight(1, 20);
    // Applied across columns 1 to 4 in both layouts, though the index layout fills only two.
    sheet.setVerticalAlignment(CellRange::rows(1, 1, 1, 4), VerticalAlignment::Center);

    // Index layout only: the colour of the next chapter row. It flips between dark red and
    // automatic after each chapter and resets at every section, so rows B1, 01, 02, B2, 03 give 01
    // dark red, 02 automatic and 03 dark red.
    int alternation = palette::DarkRed;
    for (int i = 0; i < n; ++i) {
        const TariffExportRow& source = request.rows[static_cast<size_t>(i)];
        // Row 1 holds the header, so list row i goes to sheet row i + 2.
        const int row = i + 2;
        if (progress)
            progress(i + 1);
        sheet.setText(row, 1, source.number + kNoBreakSpace);
        sheet.setText(row, 2, source.description);
        if (index) {
            const CellRange cells = CellRange::rows(row, row, 1, 2);
            // Any 'B' anywhere in the number text marks a section here.
            if (source.number.contains(QLatin1Char('B'))) {
                // A section: bold in the automatic colour; the next chapter starts dark red again.
                sheet.setBold(cells);
                alternation = palette::DarkRed;
                continue;
            }
            if (alternation != palette::Automatic)
                sheet.setFontColor(cells, alternation);
            alternation = alternation == palette::DarkRed ? palette::Automatic : palette::DarkRed;
        } else {
            sheet.setText(row, 3, source.column3);
            sheet.setText(row, 4, source.column6);
            const CellRange cells = CellRange::rows(row, row, 1, 4);
            // A row drawn in the window's default colour comes out as -1 and stays automatic.
            const int colour = paletteOfDrawn(source.drawnRgb);
            if (colour != palette::Automatic)
                sheet.setFontColor(cells, colour);
            if (source.bold)
                sheet.setBold(cells);
        }
    }

    if (n > 0) {
        // Guarded so an empty list never makes a range running from row 2 back to row 1.
        sheet.setWrap(CellRange::rows(2, n + 1, 2, 2));
        sheet.setVerticalAlignment(CellRange::rows(2, n + 1, 1, 3), VerticalAlignment::Top);
    }
    // Written in both layouts after the rows, so it does not depend on the row count.
    sheet.pageHeader().left = QStringLiteral("Velora - ");
    sheet.pageFooter().center = makerWeb;
    return workbook;
}

} // namespace velora

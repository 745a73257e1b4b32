/*
 * Turns a BTB record into what the window shows, and into the texts and spreadsheets it prints and
 * exports. shownRecord combines a Record with its validity label and a picture path resolved under
 * the data root. buildRecordWorkbook lays that ShownRecord out as a label and value sheet, and
 * buildListWorkbook writes one row per ListRow under a styled header. Both workbooks take their
 * footer from MakerDetails. The two notices are the same fixed Turkish sentence with different
 * line breaks.
 */
#include "btb/btb_outputs.h"

#include "core/paths.h"

namespace velora::btb {

namespace {
// Decodes a UTF-8 literal so the Turkish letters in labels and notices reach Qt intact.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}
constexpr QChar kNoBreakSpace(0x00A0);
} // namespace

// The validity label is built from the record's stored issue date. Description and legal basis get
// a four-blank indent, matching the header's comments.
ShownRecord shownRecord(const Record& record, Validity validity, const QString& dataRoot) {
    ShownRecord shown;
    shown.reference = record.reference;
    shown.validity = validityLabel(validity, record.issueDate);
    shown.gtip = record.gtip;
    shown.description = QStringLiteral("    ") + record.description;
    shown.legalBasis = QStringLiteral("    ") + record.legalBasis;
    const QString stored = picturePath(dataRoot, record.reference);
    // picturePath already falls back to the no-picture image. That file must also exist under the
    // data root, otherwise the field stays empty and the record sheet inserts no picture.
    shown.picturePath = fileExists(dataRoot, stored) ? resolvePath(dataRoot, stored) : QString();
    return shown;
}

// The CRLF breaks fall inside the sentence, so the print page breaks where the text does.
// sheetNotice has the same words on one line, ending in a single LF.
QString printNotice() {
    return u8("İş bu BTB ile ilgili olarak yürürlükte olup olmadığı ve verilişinden sonra herhangi bir "
              "değişiklik yapılıp yapılmadığı hususunda nihayi bilgiye \r\n"
              "Gümrükler Genel Müdürlüğü ilgili mercilerden ulaşılması gerekmektedir.\r\n");
}

QString sheetNotice() {
    return u8("İş bu BTB ile ilgili olarak yürürlükte olup olmadığı ve verilişinden sonra herhangi bir "
              "değişiklik yapılıp yapılmadığı hususunda nihayi bilgiye Gümrükler Genel Müdürlüğü ilgili "
              "mercilerden ulaşılması gerekmektedir.\n");
}

Workbook buildRecordWorkbook(const ShownRecord& record, const MakerDetails& maker) {
    Workbook workbook;
    workbook.setTitle(u8("Velora - Bağlayıcı Tarife Bilgisi"));
    Worksheet& sheet = workbook.activeSheet();
    sheet.setText(QStringLiteral("A1"), QStringLiteral("BTB No:"));
    sheet.setText(QStringLiteral("A3"), u8("Yürürlük Bşl. Tar.:"));
    sheet.setText(QStringLiteral("A5"), u8("GTİP No:"));
    sheet.setText(QStringLiteral("A7"), u8("Eşyanın Tanımı:"));
    sheet.setText(QStringLiteral("B7"), record.description + u'\n');
    sheet.setText(QStringLiteral("A9"), QStringLiteral("Mevzuat Dayanak:"));
    sheet.setText(QStringLiteral("B9"), record.legalBasis + u'\n');
    sheet.setText(QStringLiteral("A36"), QStringLiteral("Velora Not:"));
    sheet.setText(QStringLiteral("B36"), sheetNotice());
    // Bold runs down the label column to row 40, past the last label in A36.
    sheet.setBold(*CellRange::parse(QStringLiteral("A1:A40")));
    sheet.setRowHeight(7, 90);
    sheet.setRowHeight(9, 80);
    sheet.setRowHeight(36, 60);
    sheet.setColumnWidth(1, 17);
    sheet.setColumnWidth(2, 65);
    // Each range covers columns A:B of one row. Columns are 1-based here, as setColumnWidth(1) for
    // A shows, so the wrapped cell is that row's B.
    for (const char* range : {"A7:B7", "A9:B9", "A36:B36"}) {
        const CellRange r = *CellRange::parse(QLatin1String(range));
        sheet.setVerticalAlignment(r, VerticalAlignment::Top);
        // Long texts stay inside their cell's height instead of running across the page.
        sheet.setWrap(CellRange::cell(r.firstRow, 2));
    }
    sheet.setText(QStringLiteral("B1"), record.reference);
    sheet.setText(QStringLiteral("B3"), record.validity);
    sheet.setText(QStringLiteral("B5"), record.gtip);
    sheet.setText(QStringLiteral("A11"), QStringLiteral("Resim:"));
    // An empty path means that neither the ruling's picture nor the no-picture image exists, so
    // the area under A11 stays blank.
    if (!record.picturePath.isEmpty()) {
        Picture picture;
        picture.row = 12;
        picture.column = 1;
        picture.file = record.picturePath;
        sheet.insertPicture(picture);
    }
    sheet.pageHeader().left = u8("Velora - Gümrük ve Dış Ticaret Mevzuatı");
    sheet.pageFooter().center = maker.web + QStringLiteral(" - ") + QStringLiteral("Tel: ") + maker.phone;
    return workbook;
}

QString listWorkbookTitle() {
    return u8("Velora - Bağlayıcı Tarife Bilgileri");
}

Workbook buildListWorkbook(const std::vector<ListRow>& rows, const MakerDetails& maker,
                           const std::function<void(int)>& progress) {
    Workbook workbook;
    workbook.setTitle(listWorkbookTitle());
    Worksheet& sheet = workbook.activeSheet();
    const QString headers[] = {QStringLiteral("Referans No"), u8("Yürürlük Bşl. Tar."), u8("GTİP No"),
                               u8("Eşyanın Tanımı / Tasviri ve Açıklamalar")};
    const double widths[] = {12, 17, 15, 70};
    for (int c = 0; c < 4; ++c) {
        sheet.setText(1, c + 1, headers[c]);
        sheet.setColumnWidth(c + 1, widths[c]);
    }
    const CellRange header = CellRange::rows(1, 1, 1, 4);
    sheet.setBold(header);
    sheet.setBorderAround(header);
    sheet.setFillColor(header, palette::Grey);
    sheet.setFontColor(header, palette::White);
    sheet.setVerticalAlignment(header, VerticalAlignment::Center);
    sheet.setRowHeight(1, 20);

    // Entry i goes to sheet row i + 2, below the header. progress is told i + 1 before the row is
    // written, so three entries report 1, 2 and 3 on rows 2, 3 and 4.
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        const ListRow& r = rows[static_cast<size_t>(i)];
        const int row = i + 2;
        if (progress)
            progress(i + 1);
        sheet.setText(row, 1, r.reference + kNoBreakSpace);
        sheet.setText(row, 2, r.issueDate);
        sheet.setText(row, 3, r.gtip);
        sheet.setText(row, 4, r.description);
        // Even indexes (sheet rows 2, 4, …) are dark red and odd ones automatic.
        sheet.setFontColor(CellRange::rows(row, row, 1, 4),
                           i % 2 == 0 ? palette::DarkRed : palette::Automatic);
    }
    // The ranges are skipped when there are no rows, since they would run from row 2 to row 1.
    // With three rows, wrap covers D2:D4 and top alignment covers A2:D4.
    if (n > 0) {
        sheet.setWrap(CellRange::rows(2, n + 1, 4, 4));
        sheet.setVerticalAlignment(CellRange::rows(2, n + 1, 1, 4), VerticalAlignment::Top);
    }
    sheet.pageHeader().left = QStringLiteral("Velora - ");
    sheet.pageFooter().center = maker.web;
    return workbook;
}

} // namespace velora::btb

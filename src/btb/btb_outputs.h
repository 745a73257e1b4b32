#pragma once

// The three outputs of a BTB record: the print page's texts, the record spreadsheet and the list
// spreadsheet. The window, the command line and the tests build them here.

#include "btb/btb_records.h"
#include "platform/workbook.h"

#include <QString>
#include <functional>
#include <vector>

namespace velora::btb {

// The chosen record as the window shows it.
struct ShownRecord {
    QString reference;   // the selected row of `Liste`
    QString validity;    // `Label7`
    QString gtip;        // `Text3`
    QString description; // `Text1`: four blanks and the description
    QString legalBasis;  // `Text2`: four blanks and the legal basis
    QString picturePath; // file-system path of the picture shown ("" when none)
};

// Builds what the window shows for a record (picture resolved under the data root).
ShownRecord shownRecord(const Record& record, Validity validity, const QString& dataRoot);

// The maker's details printed in footers (implementer's values, from the settings).
struct MakerDetails {
    QString web;
    QString phone;
    QString fax;
};

// Notice texts of the print page (with its line breaks) and of the record spreadsheet.
QString printNotice();
QString sheetNotice();

// The record spreadsheet: labels in A1..A36, values in B, the picture's top left corner at A12,
// bold A1:A40, heights, widths, top alignment, page header and footer.
Workbook buildRecordWorkbook(const ShownRecord& record, const MakerDetails& maker);

// One row of the list spreadsheet.
struct ListRow {
    QString reference;
    QString issueDate; // as shown
    QString gtip;
    QString description; // field 4 as stored
};
// The list spreadsheet: header row 1, one row per entry in list order with dark red and
// automatic text alternating. `progress`, when set, is told each row number (1..N).
Workbook buildListWorkbook(const std::vector<ListRow>& rows, const MakerDetails& maker,
                           const std::function<void(int)>& progress = {});
QString listWorkbookTitle(); // "Velora - Bağlayıcı Tarife Bilgileri"

} // namespace velora::btb

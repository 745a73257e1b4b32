#pragma once

#include "core/errors.h"
#include "platform/workbook.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace velora {

// The document lists that can be sent to a spreadsheet; each has its own sheet layout.
enum class ListExportKind {
    Teblig,         // cells: series number, subject
    Genelge,        // cells: year, number, subject
    Khk,            // cells: year, number, subject
    Ticaret,        // cells: date, subject (the hidden path column is not passed)
    Tasarruflu,     // cells: subject, date, letter number
    YEkleriAnnexes, // sources 0 and 1; cells: annex number, subject, regulation article
    YEkleriLaws,    // source 2; cells: law number, subject, the list's (empty) third column
    Favorities,     // cells: title, source
    Hepsi,          // cells: the entry's text
};

// A document list as shown: what kind, and its visible entries in display order.
struct ListExportRequest {
    ListExportKind kind = ListExportKind::Hepsi;
    QString title; // Hepsi only: the list's title; the other kinds have fixed titles
    // One row per entry in the order shown, its cells in the order of the comments above (the
    // sheet's columns A, B, C). Extra cells are ignored, missing ones are written empty.
    std::vector<QStringList> rows;
};

// The title of the export ("Tebliğler", the Hepsi list's title...).
QString listExportTitle(const ListExportRequest& request);

// Builds the sheet: header row 1 (bold white on grey, thin border around it, 20 points high,
// centred vertically), one row per entry below it with dark red and automatic text alternating,
// the wrapping column, top-aligned data, widths, and the page header "Velora - " + title on the
// left and `makerWeb` centred in the footer. `progress`, when set, is told each row number (1..N)
// as it is written.
Workbook buildListWorkbook(const ListExportRequest& request, const QString& makerWeb,
                           const std::function<void(int)>& progress = {});

} // namespace velora

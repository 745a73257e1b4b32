#pragma once

#include "platform/workbook.h"

#include <QString>
#include <functional>
#include <vector>

namespace velora {

// What the tariff window lists when it is sent to a spreadsheet: chapter rows or search results
// (row layout), or the chapter index (index layout).
enum class TariffExportLayout { Rows, Index };

struct TariffExportRow {
    QString number;      // column 1: position number, or the index key
    QString description; // column 2: description, or the index title
    QString column3;     // row layout only
    QString column6;     // row layout only
    int drawnRgb = -1;   // 0xRRGGBB the row's number and description are drawn in; -1 default
    bool bold = false;   // the description is drawn bold
};

struct TariffExportRequest {
    TariffExportLayout layout = TariffExportLayout::Rows;
    QString column6Header; // header text of list column 6 (row layout, cell D1)
    std::vector<TariffExportRow> rows;
};

// The file title of a tariff export.
QString tariffExportTitle();

// Builds the sheet of the tariff list: the header of the layout, one sheet row per list row, text
// colours from the drawn colours (row layout) or alternating by section (index layout), wrapped
// descriptions, the page header "Velora - " and `makerWeb` centred in the footer. `progress`, when
// set, is told each row number (1..N) as it is written.
Workbook buildTariffWorkbook(const TariffExportRequest& request, const QString& makerWeb,
                             const std::function<void(int)>& progress = {});

} // namespace velora

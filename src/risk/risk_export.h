#pragma once

#include "platform/workbook.h"
#include "risk/risk_search.h"

#include <QString>
#include <functional>
#include <vector>

namespace velora::risk {

// The two lists of a risk window as the export reads them.
struct RiskExportInput {
    std::vector<RiskRow> risk; // the risk list, in list order (the archive row, if any, last)
    std::vector<RiskRow> rate; // the rate list, visible or not
    QString baslik;            // caption of the risk list's title (Command3)
    QString rateTitle;         // caption of the rate list's title (Command4)
};

// Steps of the export, for the progress window.
struct RiskExportProgress {
    std::function<void(const QString&)> text; // progress text changes
    std::function<void(int)> value;           // bar position
};

// Height in points of a wrapped text in a column `widthChars` characters wide, in Times New Roman
// of `fontPoints` (the sheet's own measure: greedy word wrap, one line per paragraph at least).
double wrappedTextHeight(const QString& text, double widthChars, double fontPoints = 9);

// The note as a cell holds it: CR LF as a line feed, a tab as four spaces.
QString noteCellText(const QString& note);

// The printable table: risk criteria with their notes merged down each record's rows, then
// (after an import search) the duty rates with their notes. Caption "Velora - " + baslik.
Workbook buildRiskWorkbook(const RiskExportInput& input, const QString& makerWeb,
                           const RiskExportProgress& progress = {});
// The same table on a given sheet (the batch check writes one sheet per code).
void writeRiskSheet(Worksheet& sheet, const RiskExportInput& input, const QString& makerWeb,
                    const RiskExportProgress& progress = {});

} // namespace velora::risk

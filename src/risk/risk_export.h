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

// The fonts an export sheet shows its cells in: the table's Times New Roman 9, or the sheet's
// default font (Calibri 11) where the table font is not set.
enum class SheetFont { TimesNewRoman9, Default };
// A spreadsheet row is at most this high; a cell holds at most this many characters.
inline constexpr double kMaxRowHeight = 409;
inline constexpr qsizetype kMaxCellChars = 32767;

// One line of a wrapped text: [start, end) in the text; the blank or line feed at a break is in
// neither line.
struct WrappedLine {
    qsizetype start = 0;
    qsizetype end = 0;
};
// The lines of a text wrapped in a column `widthChars` standard characters wide, measured with
// the font's character widths (greedy word wrap, a word wider than the column broken inside,
// every line feed a new line). A measure that errs wide, so a row is never too low for its text.
std::vector<WrappedLine> wrapText(const QString& text, double widthChars, SheetFont font);
// Points a wrapped line takes.
double lineHeight(SheetFont font);
// Height in points of a wrapped text (one line at least).
double wrappedTextHeight(const QString& text, double widthChars, SheetFont font = SheetFont::TimesNewRoman9);

// The note as a cell holds it: CR LF as a line feed, a tab as four spaces.
QString noteCellText(const QString& note);

// The printable table: risk criteria with their notes merged down each record's rows, then
// (after an import search) the duty rates with their notes. Caption "Velora - " + baslik.
Workbook buildRiskWorkbook(const RiskExportInput& input, const QString& makerWeb,
                           const RiskExportProgress& progress = {});
// The same table on a given sheet (the batch check writes one sheet per code).
void writeRiskSheet(Worksheet& sheet, const RiskExportInput& input, const QString& makerWeb,
                    const RiskExportProgress& progress = {});

// The workbook of a batch search: "Özet" with one row per code (its criteria, its rate line count,
// "Hatalı GTİP", the declaration archive), then one sheet per code laid out as the window's export
// while there are at most kBatchSheetCodes codes; past that, every row of every code on one sheet
// "Kritikler" with the code in its first column. `userName` is already in the batch's notes.
inline constexpr size_t kBatchSheetCodes = 500;
Workbook buildBatchWorkbook(const BatchOutcome& batch, const SearchPlan& plan, const QString& makerWeb);
// Writes the batch workbook to `path`: built whole up to kBatchSheetCodes codes, written row by
// row past that (a sheet that fills up goes on in "Kritikler (2)" and so on).
Result<bool> writeBatchWorkbook(const BatchOutcome& batch, const SearchPlan& plan, const QString& makerWeb,
                                const QString& path);

} // namespace velora::risk

#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace velora::risk {

// The codes of a list a broker keeps for a multi-line declaration: a text file with one code a
// line (the first tab-, semicolon- or comma-separated column; UTF-8 or Windows-1254), or a
// workbook (.xlsx) whose first sheet holds the codes in column A. Empty lines and cells are
// skipped. A code stored as a number in a workbook lost its leading zero: it gets it back when
// its digit count is odd.
Result<QStringList> readCodeList(const QString& path);
QStringList codesOfText(const QByteArray& bytes);

// A code of a list with where it stands: the physical line of a text list (1-based, blank lines
// counted), or 0 for a workbook cell.
struct ListedCode {
    QString code;
    int line = 0;
};
// The codes of a text list with their lines. UTF-8 (with or without a byte-order mark), UTF-16
// with its byte-order mark (a spreadsheet's "Unicode text") or Windows-1254; CR LF, LF and a lone
// CR each end a line.
std::vector<ListedCode> listedCodesOfText(const QByteArray& bytes);
// The text of a list file as a spreadsheet or an editor saved it: UTF-16 with its byte-order
// mark, UTF-8 (with or without one), else Windows-1254.
QString decodeListText(const QByteArray& bytes);
// readCodeList with the lines of a text list; a list larger than kMaxCodeListBytes is refused.
Result<std::vector<ListedCode>> readListedCodes(const QString& path);
inline constexpr qint64 kMaxCodeListBytes = 64LL * 1024 * 1024;
// Column A of the first sheet of an .xlsx file's bytes; a failure when the bytes are no workbook.
Result<QStringList> codesOfWorkbook(const QByteArray& bytes, const QString& fileName);

// A cell of column A of a workbook's first sheet: its row and its text as the sheet holds it
// (shared strings resolved, numbers as written).
struct ListCell {
    int row = 0;
    QString text;
    bool number = false; // a numeric cell (a code stored as a number lost its leading zero)
};
Result<std::vector<ListCell>> firstColumnOfWorkbook(const QByteArray& bytes, const QString& fileName);

} // namespace velora::risk

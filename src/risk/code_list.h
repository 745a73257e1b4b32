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

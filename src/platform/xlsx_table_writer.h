#pragma once

#include "core/errors.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace velora {

// Plain tables written straight into an .xlsx file, row by row: each row leaves memory as the
// next one begins (the writer's constant-memory mode), for exports too long to build as a Workbook
// first. Text and number cells, a bold grey header row, column widths, page header and footer.
// Rows go to each sheet in order; sheets may take turns. A sheet holds at most kMaxRows rows.
class XlsxTableWriter {
public:
    static constexpr int kMaxRows = 1048576;

    XlsxTableWriter(const QString& path, const QString& title);
    ~XlsxTableWriter();
    XlsxTableWriter(const XlsxTableWriter&) = delete;
    XlsxTableWriter& operator=(const XlsxTableWriter&) = delete;

    // A new sheet with its header row; the sheet's index, -1 when the writer has failed.
    int addSheet(const QString& name, const QStringList& header, const std::vector<double>& widths,
                 const QString& pageHeaderLeft, const QString& pageFooterCenter);
    // The next row of a sheet: QString cells as text, numbers as numbers. False once a write failed
    // or the sheet is full.
    bool row(int sheet, const QList<QVariant>& cells);
    int rowCount(int sheet) const; // rows written, the header included
    // Finishes the file and renames it into place; the failure of any earlier step otherwise.
    Result<bool> close();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace velora

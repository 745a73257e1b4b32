#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velora::test {

// The bytes of one entry of a zip file; nullopt when the file or the entry is missing.
std::optional<QByteArray> readZipEntry(const QString& zipPath, const QString& entryName);
// Names of all entries of a zip file, in stored order.
QStringList zipEntryNames(const QString& zipPath);

// The look of a cell as stored in the file. Colours are 0xRRGGBB, -1 when none is set.
struct XlsxStyle {
    bool bold = false;
    QString fontName;
    double fontSize = 0;
    int fontColor = -1;
    int fillColor = -1; // solid fill colour
    QString vertical;   // "top", "center", "bottom" or "" (default)
    QString horizontal; // "left", "center", "right", "justify" or ""
    bool wrap = false;
    bool borderTop = false; // thin edges
    bool borderBottom = false;
    bool borderLeft = false;
    bool borderRight = false;
};

struct XlsxHeaderFooter {
    QString left;
    QString center;
    QString right;
    QString raw; // as stored, with its "&L"/"&C"/"&R" codes
};

// Reads an .xlsx file back for tests: values, looks, merges, sizes, page setup and pictures.
// Everything is parsed once in the constructor. Sheets are numbered from 0 in workbook order;
// cells are named like "B3".
class XlsxReader {
public:
    explicit XlsxReader(const QString& path);

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    QString title() const { return title_; }
    QStringList sheetNames() const;
    int sheetCount() const { return static_cast<int>(sheets_.size()); }

    // Text of a cell (shared, inline or number as written); "" when empty or absent.
    QString cellText(const QString& cell, int sheet = 0) const;
    bool hasCell(const QString& cell, int sheet = 0) const;
    // Is the cell stored as a number?
    bool isNumber(const QString& cell, int sheet = 0) const;
    // Highest row number that holds a value.
    int lastRowWithValue(int sheet = 0) const;
    XlsxStyle style(const QString& cell, int sheet = 0) const;

    QStringList mergedRanges(int sheet = 0) const; // "A1:C1", in file order
    // Column width in characters of the standard font, as the user set it (the file stores it
    // with padding); nullopt when the column keeps the default width. column: "B" or 1-based.
    std::optional<double> columnWidth(const QString& column, int sheet = 0) const;
    std::optional<double> columnWidth(int column, int sheet = 0) const;
    std::optional<double> rowHeight(int row, int sheet = 0) const; // points; nullopt = default
    XlsxHeaderFooter header(int sheet = 0) const;
    XlsxHeaderFooter footer(int sheet = 0) const;
    bool landscape(int sheet = 0) const;
    // Top-left cells of the pictures of a sheet ("B3"), in file order.
    QStringList pictureCells(int sheet = 0) const;

private:
    struct CellData {
        QString text;
        bool number = false;
        bool hasValue = false;
        int styleIndex = 0;
    };
    struct Sheet {
        QString name;
        QHash<QString, CellData> cells;
        QStringList merges;
        QHash<int, double> columnWidths; // stored widths by 1-based column
        QHash<int, double> rowHeights;
        XlsxHeaderFooter header;
        XlsxHeaderFooter footer;
        bool landscape = false;
        QStringList pictures;
    };

    void parse();
    const Sheet* sheetAt(int index) const;

    QString path_;
    QString error_;
    QString title_;
    QStringList sharedStrings_;
    std::vector<XlsxStyle> cellStyles_; // by xf index
    std::vector<Sheet> sheets_;
};

} // namespace velora::test

#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velora {

// Colour indexes of the classic 56-colour spreadsheet palette.
namespace palette {
inline constexpr int Automatic = 0; // black text, no fill
inline constexpr int Black = 1;
inline constexpr int White = 2;
inline constexpr int Red = 3;
inline constexpr int Blue = 5;
inline constexpr int Yellow = 6;
inline constexpr int DarkRed = 9; // #800000
inline constexpr int Green = 10;  // #008000
inline constexpr int Navy = 11;   // #000080
inline constexpr int Olive = 12;  // #808000
inline constexpr int Purple = 13; // #800080
inline constexpr int Teal = 14;   // #008080
inline constexpr int Silver = 15; // #C0C0C0
inline constexpr int Grey = 16;   // #808080
inline constexpr int Count = 56;
// 0xRRGGBB of a palette index 1..56; -1 for 0 (automatic) and for indexes outside the palette.
int rgb(int index);
} // namespace palette

enum class VerticalAlignment { Default, Top, Center, Bottom };
enum class HorizontalAlignment { Default, Left, Center, Right, Justify };

// The look of one cell. Default values mean "as the sheet's default".
struct CellStyle {
    bool bold = false;
    QString fontName;                   // "" = default font
    double fontSize = 0;                // points; 0 = default size
    int fontColor = palette::Automatic; // palette index
    int fillColor = palette::Automatic; // palette index, solid fill; 0 = none
    VerticalAlignment vertical = VerticalAlignment::Default;
    HorizontalAlignment horizontal = HorizontalAlignment::Default;
    bool wrap = false;
    // Thin continuous edges.
    bool borderTop = false;
    bool borderBottom = false;
    bool borderLeft = false;
    bool borderRight = false;

    bool operator==(const CellStyle&) const = default;
    bool isDefault() const { return *this == CellStyle{}; }
};

struct CellStyleHash {
    size_t operator()(const CellStyle& s) const noexcept;
};

// A block of cells, 1-based and inclusive like the sheet's own "A1:C3".
struct CellRange {
    int firstRow = 1;
    int firstColumn = 1;
    int lastRow = 1;
    int lastColumn = 1;

    static CellRange cell(int row, int column) { return {row, column, row, column}; }
    static CellRange rows(int firstRow, int lastRow, int firstColumn, int lastColumn) {
        return {firstRow, firstColumn, lastRow, lastColumn};
    }
    // "B3" or "A1:C3" (letters in any case); nullopt when malformed.
    static std::optional<CellRange> parse(const QString& text);
    bool valid() const {
        return firstRow >= 1 && firstColumn >= 1 && lastRow >= firstRow && lastColumn >= firstColumn;
    }
    bool contains(int row, int column) const {
        return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
    }
    bool intersects(const CellRange& o) const {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstColumn <= o.lastColumn &&
               o.firstColumn <= lastColumn;
    }
    bool isSingleCell() const { return firstRow == lastRow && firstColumn == lastColumn; }
    QString name() const; // "A1:C3", or "B3" for one cell
    bool operator==(const CellRange&) const = default;
};

// "A" for 1, "Z" for 26, "AA" for 27.
QString columnName(int column);
// "B3" for (3, 2).
QString cellName(int row, int column);

struct HeaderFooter {
    QString left;
    QString center;
    QString right;
    bool isEmpty() const { return left.isEmpty() && center.isEmpty() && right.isEmpty(); }
};

// A picture placed with its top-left corner in a cell. Either a file or the image bytes
// (PNG, JPEG, GIF or BMP).
struct Picture {
    int row = 1;
    int column = 1;
    QString file;
    QByteArray data;
    double xScale = 1.0;
    double yScale = 1.0;
    int xOffset = 0; // pixels from the cell's left edge
    int yOffset = 0; // pixels from the cell's top edge
};

struct Cell {
    enum class Kind : unsigned char { Empty, Text, Number };
    Kind kind = Kind::Empty;
    QString text;
    double number = 0;
    int style = 0; // index into the sheet's style table; 0 = default look
};

// One sheet: values, the look of cells, merged blocks, sizes and page setup. Rows and columns
// are 1-based like the sheet's own names (A1 = row 1, column 1).
class Worksheet {
public:
    explicit Worksheet(const QString& name);

    const QString& name() const { return name_; }
    void setName(const QString& name) { name_ = name; }

    // Values.
    void setText(int row, int column, const QString& text);
    void setText(const QString& cell, const QString& text); // "B3"
    void setNumber(int row, int column, double value);
    // Text of a cell ("" for empty cells; numbers as written by the sheet).
    QString text(int row, int column) const;
    const Cell* cellAt(int row, int column) const; // nullptr when never touched

    // Look of a block; each call changes one property and keeps the others, like the
    // spreadsheet's own range operations.
    void setBold(const CellRange& range, bool on = true);
    void setFontName(const CellRange& range, const QString& name);
    void setFontSize(const CellRange& range, double points);
    void setFontColor(const CellRange& range, int paletteIndex);
    void setFillColor(const CellRange& range, int paletteIndex);
    void setVerticalAlignment(const CellRange& range, VerticalAlignment alignment);
    void setHorizontalAlignment(const CellRange& range, HorizontalAlignment alignment);
    void setWrap(const CellRange& range, bool on = true);
    // A thin continuous border around the block (outer edges only).
    void setBorderAround(const CellRange& range);
    // Thin borders on every edge of every cell of the block.
    void setAllBorders(const CellRange& range);
    // Any other change of the look.
    void changeStyle(const CellRange& range, const std::function<void(CellStyle&)>& change);
    CellStyle styleAt(int row, int column) const;

    // Merged blocks; false when the block is invalid, a single cell, or overlaps another merge.
    bool merge(const CellRange& range);
    const std::vector<CellRange>& merges() const { return merges_; }

    // Sizes: row height in points, column width in characters of the standard font.
    void setRowHeight(int row, double points);
    void setColumnWidth(int column, double characters);
    std::optional<double> rowHeight(int row) const;
    std::optional<double> columnWidth(int column) const;
    const std::unordered_map<int, double>& rowHeights() const { return rowHeights_; }
    const std::unordered_map<int, double>& columnWidths() const { return columnWidths_; }

    // Page setup.
    HeaderFooter& pageHeader() { return header_; }
    HeaderFooter& pageFooter() { return footer_; }
    const HeaderFooter& pageHeader() const { return header_; }
    const HeaderFooter& pageFooter() const { return footer_; }
    void setLandscape(bool on = true) { landscape_ = on; }
    bool landscape() const { return landscape_; }

    void insertPicture(const Picture& picture) { pictures_.push_back(picture); }
    const std::vector<Picture>& pictures() const { return pictures_; }

    // Extent of the touched cells (0 when none).
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const;
    // The cells of a row (index 0 = column 1); empty when the row was never touched.
    const std::vector<Cell>& row(int row) const;
    const std::vector<CellStyle>& styles() const { return styles_; }

private:
    Cell& touch(int row, int column);
    int intern(const CellStyle& style);

    QString name_;
    std::vector<std::vector<Cell>> rows_;
    std::vector<CellStyle> styles_;
    std::unordered_map<CellStyle, int, CellStyleHash> styleIndex_;
    std::vector<CellRange> merges_;
    std::unordered_map<int, double> rowHeights_;
    std::unordered_map<int, double> columnWidths_;
    HeaderFooter header_;
    HeaderFooter footer_;
    bool landscape_ = false;
    std::vector<Picture> pictures_;
};

// A workbook as the exports build it: sheets plus the document title.
class Workbook {
public:
    Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;
    Workbook(Workbook&&) = default;
    Workbook& operator=(Workbook&&) = default;

    // Adds a sheet; without a name it is called "Sayfa" and its number, as a new workbook's are.
    Worksheet& addSheet(const QString& name = {});
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    Worksheet& sheet(int index) { return *sheets_.at(index); }
    const Worksheet& sheet(int index) const { return *sheets_.at(index); }
    // The first sheet, created on first use (the "active sheet" of a new workbook).
    Worksheet& activeSheet();

    void setTitle(const QString& title) { title_ = title; }
    const QString& title() const { return title_; }

private:
    std::vector<std::unique_ptr<Worksheet>> sheets_;
    QString title_;
};

// Writes the workbook as an .xlsx file (replacing the file). ErrFileAccess when it cannot be
// written, with the writer's reason as the description.
Result<bool> writeXlsx(const Workbook& workbook, const QString& path);

} // namespace velora

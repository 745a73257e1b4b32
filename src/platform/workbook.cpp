/*
 * Models a spreadsheet in memory: a workbook owns worksheets, each a ragged grid of rows that
 * grows only when a cell is written or styled, addressed by A1-style names. Each worksheet interns
 * looks: styles_ lists distinct CellStyle values with the default at index 0, styleIndex_ maps a
 * style back to its index, and a cell stores only that index. Merges, row heights and column
 * widths are kept apart from the cells.
 */
#include "platform/workbook.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace velora {

namespace palette {

namespace {
// The classic palette, index 1 first.
constexpr std::array<int, Count> kColours = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, // 1-8
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, // 9-16
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, // 17-24
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, // 25-32
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, // 33-40
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, // 41-48
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333, // 49-56
};
} // namespace

// Indices 1 to Count read kColours[index - 1]; 0 or anything out of range gives -1.
int rgb(int index) {
    if (index < 1 || index > Count)
        return -1;
    return kColours[static_cast<size_t>(index - 1)];
}

} // namespace palette

// Starts from the font name's hash and folds in each other field; alignments and the six flags are
// packed into small bit fields first, e.g. bold with borderLeft gives 1 | 16 = 17.
size_t CellStyleHash::operator()(const CellStyle& s) const noexcept {
    size_t h = qHash(s.fontName);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<double>{}(s.fontSize));
    mix(static_cast<size_t>(s.fontColor));
    mix(static_cast<size_t>(s.fillColor) << 8);
    mix(static_cast<size_t>(s.vertical) | static_cast<size_t>(s.horizontal) << 4);
    mix(static_cast<size_t>(s.bold) | static_cast<size_t>(s.wrap) << 1 |
        static_cast<size_t>(s.borderTop) << 2 | static_cast<size_t>(s.borderBottom) << 3 |
        static_cast<size_t>(s.borderLeft) << 4 | static_cast<size_t>(s.borderRight) << 5);
    return h;
}

// ---- cell names -------------------------------------------------------------------------------

QString columnName(int column) {
    // Bijective base 26: subtracting 1 before each step makes A..Z stand for 1..26. For 28, rest 1
    // gives "B" and leaves 1, then rest 0 gives "A", so "AB"; 0 or less gives "".
    QString name;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        name.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return name;
}

QString cellName(int row, int column) {
    return columnName(column) + QString::number(row);
}

namespace {

// "B3" -> (3, 2); false when malformed.
bool parseCell(QStringView text, int& row, int& column) {
    // Reads ASCII letters as a base-26 column, stopping before int can overflow on long letter
    // runs, then the rest as the row. "b3" gives column 2, row 3; the isDigit check rejects a sign
    // that toInt would accept, as in "B+3".
    qsizetype i = 0;
    column = 0;
    while (i < text.size() && text[i].isLetter() && text[i].unicode() < 128) {
        const int letter = text[i].toUpper().unicode() - u'A';
        if (letter < 0 || letter >= 26 || column > 100000)
            return false;
        column = column * 26 + letter + 1;
        ++i;
    }
    // No letters, or nothing after them, as in "3" or "AB", is malformed.
    if (column == 0 || i == text.size())
        return false;
    bool ok = false;
    row = text.mid(i).toInt(&ok);
    return ok && row >= 1 && text[i].isDigit();
}

} // namespace

// Trims the outer text only, so "A1: C3" fails on the space after the colon.
std::optional<CellRange> CellRange::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    CellRange r;
    if (colon < 0) {
        if (!parseCell(trimmed, r.firstRow, r.firstColumn))
            return std::nullopt;
        r.lastRow = r.firstRow;
        r.lastColumn = r.firstColumn;
        return r;
    }
    if (!parseCell(QStringView(trimmed).left(colon), r.firstRow, r.firstColumn) ||
        !parseCell(QStringView(trimmed).mid(colon + 1), r.lastRow, r.lastColumn))
        return std::nullopt;
    // "C3:A1" means the same block as "A1:C3".
    if (r.lastRow < r.firstRow)
        std::swap(r.lastRow, r.firstRow);
    // Each axis is ordered on its own, so "A3:C1" becomes rows 1..3 and columns A..C.
    if (r.lastColumn < r.firstColumn)
        std::swap(r.lastColumn, r.firstColumn);
    return r;
}

// A one-cell range prints without a colon, so "B2:B2" comes back as "B2".
QString CellRange::name() const {
    const QString first = cellName(firstRow, firstColumn);
    return isSingleCell() ? first : first + QLatin1Char(':') + cellName(lastRow, lastColumn);
}

// ---- worksheet ----------------------------------------------------------------------------------

Worksheet::Worksheet(const QString& name) : name_(name) {
    // Seeds the style table so that interning the default style returns 0.
    styles_.push_back(CellStyle{});
    styleIndex_.emplace(CellStyle{}, 0);
}

// Grows rows_ and then that row just far enough to hold the cell, so each row's length is its
// highest touched column. Growing a row invalidates references into it.
Cell& Worksheet::touch(int row, int column) {
    Q_ASSERT(row >= 1 && column >= 1);
    if (static_cast<size_t>(row) > rows_.size())
        rows_.resize(static_cast<size_t>(row));
    auto& cells = rows_[static_cast<size_t>(row - 1)];
    if (static_cast<size_t>(column) > cells.size())
        cells.resize(static_cast<size_t>(column));
    return cells[static_cast<size_t>(column - 1)];
}

// styles_ and styleIndex_ must stay in step, and styles are never removed, so a cell's index stays
// valid.
int Worksheet::intern(const CellStyle& style) {
    const auto it = styleIndex_.find(style);
    if (it != styleIndex_.end())
        return it->second;
    const int index = static_cast<int>(styles_.size());
    styles_.push_back(style);
    styleIndex_.emplace(style, index);
    return index;
}

void Worksheet::setText(int row, int column, const QString& text) {
    if (row < 1 || column < 1)
        return;
    Cell& c = touch(row, column);
    c.kind = Cell::Kind::Text;
    c.text = text;
    c.number = 0;
}

// Writes the top-left cell of the parsed name, so "B2:D4" writes B2; an unparseable name writes
// nothing.
void Worksheet::setText(const QString& cell, const QString& text) {
    if (const auto r = CellRange::parse(cell))
        setText(r->firstRow, r->firstColumn, text);
}

void Worksheet::setNumber(int row, int column, double value) {
    if (row < 1 || column < 1)
        return;
    Cell& c = touch(row, column);
    c.kind = Cell::Kind::Number;
    c.text.clear();
    c.number = value;
}

// Never grows storage; a cell past the end of its row reads as null.
const Cell* Worksheet::cellAt(int row, int column) const {
    if (row < 1 || column < 1 || static_cast<size_t>(row) > rows_.size())
        return nullptr;
    const auto& cells = rows_[static_cast<size_t>(row - 1)];
    if (static_cast<size_t>(column) > cells.size())
        return nullptr;
    return &cells[static_cast<size_t>(column - 1)];
}

// Numbers print with up to 15 significant digits, e.g. 1234567 gives "1234567"; empty or missing
// cells give "".
QString Worksheet::text(int row, int column) const {
    const Cell* c = cellAt(row, column);
    if (!c)
        return {};
    switch (c->kind) {
    case Cell::Kind::Text:
        return c->text;
    case Cell::Kind::Number:
        return QString::number(c->number, 'g', 15);
    case Cell::Kind::Empty:
        break;
    }
    return {};
}

// An untouched row gives a shared empty vector, so callers can iterate without a null check.
const std::vector<Cell>& Worksheet::row(int row) const {
    static const std::vector<Cell> kEmpty;
    if (row < 1 || static_cast<size_t>(row) > rows_.size())
        return kEmpty;
    return rows_[static_cast<size_t>(row - 1)];
}

// Rows are ragged, so the widest one counts; styling creates cells, so styled empty cells count
// too.
int Worksheet::columnCount() const {
    size_t widest = 0;
    for (const auto& r : rows_)
        widest = std::max(widest, r.size());
    return static_cast<int>(widest);
}

// Walks the range row by row, touching every cell, so styling creates cells. One from-to pair is
// cached: ten default cells in a row call change and intern once.
void Worksheet::changeStyle(const CellRange& range, const std::function<void(CellStyle&)>& change) {
    if (!range.valid())
        return;
    // Cells of one row mostly share a look: remember the last translation.
    int lastFrom = -1;
    int lastTo = 0;
    for (int r = range.firstRow; r <= range.lastRow; ++r) {
        for (int c = range.firstColumn; c <= range.lastColumn; ++c) {
            Cell& cell = touch(r, c);
            // lastFrom starts at -1, which no style index has, so the first cell always computes
            // its style.
            if (cell.style != lastFrom) {
                CellStyle style = styles_[static_cast<size_t>(cell.style)];
                change(style);
                lastFrom = cell.style;
                lastTo = intern(style);
            }
            cell.style = lastTo;
        }
    }
}

// A missing cell reports the default style.
CellStyle Worksheet::styleAt(int row, int column) const {
    const Cell* c = cellAt(row, column);
    return c ? styles_[static_cast<size_t>(c->style)] : CellStyle{};
}

// Each setter changes one field and keeps the rest of every cell's style.
void Worksheet::setBold(const CellRange& range, bool on) {
    changeStyle(range, [on](CellStyle& s) { s.bold = on; });
}
void Worksheet::setFontName(const CellRange& range, const QString& name) {
    changeStyle(range, [&name](CellStyle& s) { s.fontName = name; });
}
void Worksheet::setFontSize(const CellRange& range, double points) {
    changeStyle(range, [points](CellStyle& s) { s.fontSize = points; });
}
void Worksheet::setFontColor(const CellRange& range, int paletteIndex) {
    changeStyle(range, [paletteIndex](CellStyle& s) { s.fontColor = paletteIndex; });
}
void Worksheet::setFillColor(const CellRange& range, int paletteIndex) {
    changeStyle(range, [paletteIndex](CellStyle& s) { s.fillColor = paletteIndex; });
}
void Worksheet::setVerticalAlignment(const CellRange& range, VerticalAlignment alignment) {
    changeStyle(range, [alignment](CellStyle& s) { s.vertical = alignment; });
}
void Worksheet::setHorizontalAlignment(const CellRange& range, HorizontalAlignment alignment) {
    changeStyle(range, [alignment](CellStyle& s) { s.horizontal = alignment; });
}
void Worksheet::setWrap(const CellRange& range, bool on) {
    changeStyle(range, [on](CellStyle& s) { s.wrap = on; });
}

// One pass per edge, each setting only its flag: for B2:D4, B2 gets top and left, and inner cells
// keep their borders.
void Worksheet::setBorderAround(const CellRange& range) {
    if (!range.valid())
        return;
    changeStyle({range.firstRow, range.firstColumn, range.firstRow, range.lastColumn},
                [](CellStyle& s) { s.borderTop = true; });
    changeStyle({range.lastRow, range.firstColumn, range.lastRow, range.lastColumn},
                [](CellStyle& s) { s.borderBottom = true; });
    changeStyle({range.firstRow, range.firstColumn, range.lastRow, range.firstColumn},
                [](CellStyle& s) { s.borderLeft = true; });
    changeStyle({range.firstRow, range.lastColumn, range.lastRow, range.lastColumn},
                [](CellStyle& s) { s.borderRight = true; });
}

void Worksheet::setAllBorders(const CellRange& range) {
    changeStyle(range,
                [](CellStyle& s) { s.borderTop = s.borderBottom = s.borderLeft = s.borderRight = true; });
}

// Rejects single cells and any overlap with an earlier merge, so after A1:B2, merging B2:C3 fails.
bool Worksheet::merge(const CellRange& range) {
    if (!range.valid() || range.isSingleCell())
        return false;
    for (const CellRange& m : merges_)
        if (m.intersects(range))
            return false;
    merges_.push_back(range);
    return true;
}

// Non-positive rows and negative heights are ignored; 0 is kept, and a later call replaces the
// value.
void Worksheet::setRowHeight(int row, double points) {
    if (row >= 1 && points >= 0)
        rowHeights_[row] = points;
}

void Worksheet::setColumnWidth(int column, double characters) {
    if (column >= 1 && characters >= 0)
        columnWidths_[column] = characters;
}

// nullopt means never set, told apart from a set 0.
std::optional<double> Worksheet::rowHeight(int row) const {
    const auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? std::nullopt : std::optional<double>(it->second);
}

std::optional<double> Worksheet::columnWidth(int column) const {
    const auto it = columnWidths_.find(column);
    return it == columnWidths_.end() ? std::nullopt : std::optional<double>(it->second);
}

// ---- workbook -----------------------------------------------------------------------------------

Worksheet& Workbook::addSheet(const QString& name) {
    // An empty name gives "Sayfa" plus the 1-based position, e.g. "Sayfa3"; sheets live behind
    // unique_ptr, so references survive later additions.
    const QString sheetName =
        name.isEmpty() ? QStringLiteral("Sayfa") + QString::number(sheets_.size() + 1) : name;
    sheets_.push_back(std::make_unique<Worksheet>(sheetName));
    return *sheets_.back();
}

// Creates a first sheet on demand; returns the first sheet, not the last added.
Worksheet& Workbook::activeSheet() {
    if (sheets_.empty())
        addSheet();
    return *sheets_.front();
}

} // namespace velora

// Writes a Workbook as .xlsx with libxlsxwriter.
#include "core/text_rules.h"
#include "platform/workbook.h"
#include "platform/xlsx_table_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <deque>
#include <optional>
#include <xlsxwriter.h>

namespace velora {

namespace {

// Row and column caps of a sheet; writeSheet fails when the touched extent exceeds them, while
// merges, row heights and column widths beyond them are skipped silently.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr qsizetype kMaxCellText = 32767;   // the sheet's own limit
constexpr qsizetype kMaxHeaderFooter = 255; // likewise, for the whole header or footer string
constexpr qsizetype kMaxSheetName = 31;

// A sheet cell holds at most 32 767 characters: a longer text is cut with a visible mark, never
// silently, and never inside a surrogate pair.
QByteArray cellUtf8(const QString& text) {
    // Texts up to 32 767 characters pass untouched; a longer one goes through cutWithMark with a
    // budget one below the limit, and the result is encoded as UTF-8 for the writer.
    return (text.size() <= kMaxCellText ? text : cutWithMark(text, kMaxCellText - 1)).toUtf8();
}

// Maps a palette index to a writer colour: index 0 and indexes outside the palette (rgb gives -1)
// become LXW_COLOR_UNSET, so callers can skip setting the colour at all.
lxw_color_t colour(int paletteIndex) {
    const int rgb = palette::rgb(paletteIndex);
    if (rgb < 0)
        return LXW_COLOR_UNSET;
    // The writer reads 0 as "unset"; black has its own constant.
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : static_cast<lxw_color_t>(rgb);
}

// Every writer error is reported as ErrFileAccess on the target path, so a failing cell, sheet,
// picture or close all reach the caller the same way, told apart only by the description.
Failure failure(const QString& path, const QString& what, lxw_error error) {
    Failure f;
    f.number = ErrFileAccess;
    f.file = path;
    f.description = what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(error));
    return f;
}

// "&" is the header/footer escape character; a literal one is doubled.
QString escapeHeaderPart(const QString& text) {
    QString out = text;
    out.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return out;
}

// Builds the writer's header or footer string: each non-empty part gets its section code (&L, &C,
// &R) in left-centre-right order, and empty parts are left out entirely.
QByteArray headerFooterString(const HeaderFooter& hf) {
    QString s;
    if (!hf.left.isEmpty())
        s += QStringLiteral("&L") + escapeHeaderPart(hf.left);
    if (!hf.center.isEmpty())
        s += QStringLiteral("&C") + escapeHeaderPart(hf.center);
    if (!hf.right.isEmpty())
        s += QStringLiteral("&R") + escapeHeaderPart(hf.right);
    // The length cap is applied after escaping, so doubled ampersands count toward the 255
    // characters.
    if (s.size() > kMaxHeaderFooter) {
        s.truncate(kMaxHeaderFooter);
        // Never end on half of an escape ("&" alone would start a control code).
        qsizetype amps = 0;
        // Counts the run of ampersands at the very end; an odd count means the last one lost its
        // partner in the cut. For example, a tail "x&&&" has 3, so one is chopped, leaving "x&&",
        // a literal ampersand.
        for (qsizetype i = s.size() - 1; i >= 0 && s[i] == QLatin1Char('&'); --i)
            ++amps;
        if (amps % 2 == 1)
            s.chop(1);
    }
    return s.toUtf8();
}

// Sheet names: at most 31 characters, none of []:*?/\, unique ignoring case.
QString sheetName(const QString& wanted, QSet<QString>& used) {
    // Makes a name the writer accepts: each forbidden character becomes "_", e.g. "Q1/Q2" gives
    // "Q1_Q2".
    QString name;
    for (const QChar c : wanted)
        name += QStringLiteral("[]:*?/\\").contains(c) ? QLatin1Char('_') : c;
    // Leading and trailing apostrophes are stripped before the 31-character cut, so the cut works
    // on the cleaned name.
    while (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('\'')))
        name.chop(1);
    name = name.left(kMaxSheetName);
    if (name.isEmpty())
        name = QStringLiteral("Sayfa");
    QString unique = name;
    // On a case-insensitive clash a numbered suffix is tried from 2 upward, and the base is
    // shortened to make room: a 31-character name that clashes becomes its first 27 characters
    // plus " (2)".
    for (int n = 2; used.contains(unique.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        unique = name.left(kMaxSheetName - suffix.size()) + suffix;
    }
    // Stored lower-cased so that later sheets in the same workbook compare against it
    // case-insensitively.
    used.insert(unique.toLower());
    return unique;
}

// Turns CellStyle values into writer formats, one format per distinct style for the life of the
// workbook, and owns the byte arrays whose pointers are handed to the writer.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* book) : book_(book) {}

    lxw_format* get(const CellStyle& style) {
        // Equal styles share one format; this keeps the workbook's format table as small as the
        // number of distinct looks.
        const auto it = formats_.find(style);
        if (it != formats_.end())
            return it->second;
        // Properties left at their defaults are not set on the format, so CellStyle{} yields a
        // format with nothing set, used as the plain look for merged cells.
        lxw_format* f = workbook_add_format(book_);
        if (style.bold)
            format_set_bold(f);
        if (!style.fontName.isEmpty())
            format_set_font_name(f, keep(style.fontName.toUtf8()));
        if (style.fontSize > 0)
            format_set_font_size(f, style.fontSize);
        if (const lxw_color_t c = colour(style.fontColor); c != LXW_COLOR_UNSET)
            format_set_font_color(f, c);
        // A fill needs both a solid pattern and a background colour; automatic (index 0) sets
        // neither, meaning no fill.
        if (const lxw_color_t c = colour(style.fillColor); c != LXW_COLOR_UNSET) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, c);
        }
        switch (style.vertical) {
        case VerticalAlignment::Top:
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
            break;
        case VerticalAlignment::Center:
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
            break;
        case VerticalAlignment::Bottom:
            format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
            break;
        case VerticalAlignment::Default:
            break;
        }
        switch (style.horizontal) {
        case HorizontalAlignment::Left:
            format_set_align(f, LXW_ALIGN_LEFT);
            break;
        case HorizontalAlignment::Center:
            format_set_align(f, LXW_ALIGN_CENTER);
            break;
        case HorizontalAlignment::Right:
            format_set_align(f, LXW_ALIGN_RIGHT);
            break;
        case HorizontalAlignment::Justify:
            format_set_align(f, LXW_ALIGN_JUSTIFY);
            break;
        case HorizontalAlignment::Default:
            break;
        }
        if (style.wrap)
            format_set_text_wrap(f);
        if (style.borderTop)
            format_set_top(f, LXW_BORDER_THIN);
        if (style.borderBottom)
            format_set_bottom(f, LXW_BORDER_THIN);
        if (style.borderLeft)
            format_set_left(f, LXW_BORDER_THIN);
        if (style.borderRight)
            format_set_right(f, LXW_BORDER_THIN);
        formats_.emplace(style, f);
        return f;
    }

    // Strings handed to the writer stay alive until the workbook is closed.
    const char* keep(QByteArray bytes) {
        // std::deque keeps existing elements in place on push_back, so pointers returned earlier
        // stay valid as more strings are kept.
        strings_.push_back(std::move(bytes));
        return strings_.back().constData();
    }

private:
    lxw_workbook* book_;
    std::unordered_map<CellStyle, lxw_format*, CellStyleHash> formats_;
    std::deque<QByteArray> strings_;
};

// Writes one cell (value and look); a cell with neither is skipped unless `always`.
lxw_error writeCell(lxw_worksheet* ws, int row, int column, const Cell& cell, lxw_format* format,
                    bool always) {
    // Converts the sheet's 1-based coordinates to the writer's 0-based ones: cell B3 (row 3,
    // column 2) becomes (2, 1).
    const auto r = static_cast<lxw_row_t>(row - 1);
    const auto c = static_cast<lxw_col_t>(column - 1);
    switch (cell.kind) {
    case Cell::Kind::Text:
        // An empty text is not written as a string; it falls through to the blank-or-skip rule
        // below, like an Empty cell.
        if (!cell.text.isEmpty())
            return worksheet_write_string(ws, r, c, cellUtf8(cell.text).constData(), format);
        break;
    case Cell::Kind::Number:
        return worksheet_write_number(ws, r, c, cell.number, format);
    case Cell::Kind::Empty:
        break;
    }
    // A blank is written only to carry a format or when the caller insists; an Empty cell with no
    // format and always false writes nothing and succeeds.
    if (format || always)
        return worksheet_write_blank(ws, r, c, format);
    return LXW_NO_ERROR;
}

Result<bool> writeSheet(const Worksheet& sheet, lxw_workbook* book, FormatCache& formats,
                        QSet<QString>& names, const QString& path) {
    Result<bool> result;
    // The unique name is chosen before the sheet is added, and the shared names set makes later
    // sheets avoid it.
    const QByteArray name = formats.keep(sheetName(sheet.name(), names).toUtf8());
    lxw_worksheet* ws = workbook_add_worksheet(book, name.constData());
    if (!ws) {
        result.failure =
            failure(path, QStringLiteral("Sheet ") + sheet.name(), LXW_ERROR_MEMORY_MALLOC_FAILED);
        return result;
    }
    // The extent check runs on the whole touched area, so one cell past the last allowed row fails
    // the whole sheet rather than being dropped.
    if (sheet.rowCount() > kMaxRows || sheet.columnCount() > kMaxColumns) {
        result.failure =
            failure(path, QStringLiteral("Sheet ") + sheet.name(), LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
        return result;
    }
    const auto& styles = sheet.styles();
    // Style 0 means the default look and gives no format; any other index selects from this
    // sheet's own style table, since style indexes are per sheet.
    auto formatOf = [&](const Cell& cell) -> lxw_format* {
        return cell.style == 0 ? nullptr : formats.get(styles[static_cast<size_t>(cell.style)]);
    };

    // Rows and cells are walked in increasing order; cells beyond a row's vector were never
    // touched and are not written.
    for (int r = 1; r <= sheet.rowCount(); ++r) {
        const auto& cells = sheet.row(r);
        for (size_t i = 0; i < cells.size(); ++i) {
            const lxw_error e =
                writeCell(ws, r, static_cast<int>(i) + 1, cells[i], formatOf(cells[i]), false);
            if (e != LXW_NO_ERROR) {
                result.failure = failure(path, cellName(r, static_cast<int>(i) + 1), e);
                return result;
            }
        }
    }

    // A merged block shows its first cell's value; every cell keeps its own look, so a border
    // around the block stays on its outer edges.
    lxw_format* plain = formats.get(CellStyle{});
    // Merges are written after all plain cells, so the loop below overwrites any values those
    // cells got from the first pass.
    for (const CellRange& m : sheet.merges()) {
        if (m.lastRow > kMaxRows || m.lastColumn > kMaxColumns)
            continue;
        const Cell* first = sheet.cellAt(m.firstRow, m.firstColumn);
        // The merge call writes an empty string into the block with the first cell's format; the
        // real first value is written by the loop below.
        lxw_error e = worksheet_merge_range(
            ws, static_cast<lxw_row_t>(m.firstRow - 1), static_cast<lxw_col_t>(m.firstColumn - 1),
            static_cast<lxw_row_t>(m.lastRow - 1), static_cast<lxw_col_t>(m.lastColumn - 1), "",
            first ? formatOf(*first) : nullptr);
        for (int r = m.firstRow; r <= m.lastRow && e == LXW_NO_ERROR; ++r) {
            for (int c = m.firstColumn; c <= m.lastColumn && e == LXW_NO_ERROR; ++c) {
                const Cell* cell = sheet.cellAt(r, c);
                const bool isFirst = r == m.firstRow && c == m.firstColumn;
                // Only the top-left cell keeps its value; the others become blanks that still
                // carry their own format, so an outer border set per cell stays visible.
                Cell shown = cell ? *cell : Cell{};
                if (!isFirst)
                    shown.kind = Cell::Kind::Empty;
                lxw_format* f = cell ? formatOf(*cell) : nullptr;
                // always is true so every cell of the block is written, falling back to the plain
                // format when the cell has no style of its own.
                e = writeCell(ws, r, c, shown, f ? f : plain, true);
            }
        }
        if (e != LXW_NO_ERROR) {
            result.failure = failure(path, m.name(), e);
            return result;
        }
    }

    // Heights and widths are set independently per row or column, so the unordered iteration order
    // does not matter.
    for (const auto& [row, height] : sheet.rowHeights())
        if (row <= kMaxRows)
            worksheet_set_row(ws, static_cast<lxw_row_t>(row - 1), height, nullptr);
    for (const auto& [column, width] : sheet.columnWidths())
        if (column <= kMaxColumns)
            worksheet_set_column(ws, static_cast<lxw_col_t>(column - 1), static_cast<lxw_col_t>(column - 1),
                                 width, nullptr);

    // Empty headers and footers are not written at all, and kept strings stay alive until the
    // workbook is closed.
    if (!sheet.pageHeader().isEmpty())
        worksheet_set_header(ws, formats.keep(headerFooterString(sheet.pageHeader())));
    if (!sheet.pageFooter().isEmpty())
        worksheet_set_footer(ws, formats.keep(headerFooterString(sheet.pageFooter())));
    if (sheet.landscape())
        worksheet_set_landscape(ws);

    for (const Picture& p : sheet.pictures()) {
        lxw_image_options options{};
        options.x_scale = p.xScale;
        options.y_scale = p.yScale;
        options.x_offset = p.xOffset;
        options.y_offset = p.yOffset;
        // Picture positions below 1 are clamped to the first row or column before the 0-based
        // conversion.
        const auto r = static_cast<lxw_row_t>(std::max(1, p.row) - 1);
        const auto c = static_cast<lxw_col_t>(std::max(1, p.column) - 1);
        lxw_error e;
        // Embedded bytes take precedence; the file name is used only when no bytes are given,
        // encoded with the platform's file name encoding.
        if (!p.data.isEmpty()) {
            e = worksheet_insert_image_buffer_opt(ws, r, c,
                                                  reinterpret_cast<const unsigned char*>(p.data.constData()),
                                                  static_cast<size_t>(p.data.size()), &options);
        } else {
            e = worksheet_insert_image_opt(ws, r, c, formats.keep(QFile::encodeName(p.file)), &options);
        }
        if (e != LXW_NO_ERROR) {
            // The first picture that fails stops the sheet; the error names the file, or "Picture"
            // for an embedded one.
            result.failure = failure(path, p.file.isEmpty() ? QStringLiteral("Picture") : p.file, e);
            return result;
        }
    }
    result.value = true;
    return result;
}

} // namespace

Result<bool> writeXlsx(const Workbook& workbook, const QString& path) {
    Result<bool> result;
    const QFileInfo target(path);
    // The target's folder is created first, so writing into a new folder works; a failure here
    // shows up later as a writer error.
    QDir().mkpath(target.absolutePath());
    // Written beside the target and renamed over it, so a failed write leaves no broken file.
    const QString partial = target.absoluteFilePath() + QStringLiteral(".part");
    const QByteArray partialName = QFile::encodeName(partial);

    lxw_workbook_options options{};
    // zip64 is off for this whole-workbook path, unlike the row-by-row writer below.
    options.use_zip64 = LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(partialName.constData(), &options);
    if (!book) {
        result.failure = failure(path, QStringLiteral("Workbook"), LXW_ERROR_MEMORY_MALLOC_FAILED);
        return result;
    }
    FormatCache formats(book);

    lxw_doc_properties properties{};
    if (!workbook.title().isEmpty()) {
        // The title bytes are kept in the cache because the writer reads the properties only when
        // the workbook is closed.
        properties.title = const_cast<char*>(formats.keep(workbook.title().toUtf8()));
        workbook_set_properties(book, &properties);
    }

    QSet<QString> names;
    // A workbook with no sheets still gets one empty sheet, so the written file always holds at
    // least one sheet.
    if (workbook.sheetCount() == 0) {
        Worksheet empty(QStringLiteral("Sayfa1"));
        result = writeSheet(empty, book, formats, names, path);
    }
    // Sheets are written in index order and the loop stops at the first failure, leaving result
    // holding that failure.
    for (int i = 0; i < workbook.sheetCount() && result.ok(); ++i)
        result = writeSheet(workbook.sheet(i), book, formats, names, path);

    // Close is called even after a failure, so the writer releases its resources; its own error is
    // reported only when nothing failed before.
    const lxw_error closed = workbook_close(book);
    if (result.ok() && closed != LXW_NO_ERROR)
        result.failure = failure(path, QStringLiteral("Workbook"), closed);
    // On any failure the partial file is removed and the existing target is left as it was.
    if (!result.ok()) {
        QFile::remove(partial);
        result.value = false;
        return result;
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed just before
    // the rename.
    QFile::remove(target.absoluteFilePath());
    if (!QFile::rename(partial, target.absoluteFilePath())) {
        QFile::remove(partial);
        result.failure = failure(path, QStringLiteral("Rename"), LXW_ERROR_CREATING_XLSX_FILE);
        result.value = false;
        return result;
    }
    result.value = true;
    return result;
}

} // namespace velora

// ---- Tables written row by row --------------------------------------------------------------

namespace velora {

// State shared by the XlsxTableWriter methods; failure keeps only the first error, and once set
// every later write is refused.
struct XlsxTableWriter::Private {
    QString path;
    QString partial;
    lxw_workbook* book = nullptr;
    std::unique_ptr<FormatCache> formats;
    lxw_format* headerFormat = nullptr;
    std::vector<lxw_worksheet*> sheets;
    // Per sheet, the 0-based index of the next row to write, which also equals the number of rows
    // written including the header.
    std::vector<int> rows;
    QSet<QString> names;
    std::optional<Failure> failure;

    void fail(const QString& what, lxw_error e) {
        if (!failure)
            failure = velora::failure(path, what, e);
    }
};

XlsxTableWriter::XlsxTableWriter(const QString& path, const QString& title) : d(std::make_unique<Private>()) {
    const QFileInfo target(path);
    QDir().mkpath(target.absolutePath());
    d->path = path;
    d->partial = target.absoluteFilePath() + QStringLiteral(".part");
    lxw_workbook_options options{};
    // Constant-memory mode makes the writer flush rows as it goes, so rows must be written in
    // increasing order per sheet, which row() keeps by only ever advancing.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    d->book = workbook_new_opt(QFile::encodeName(d->partial).constData(), &options);
    if (!d->book) {
        d->fail(QStringLiteral("Workbook"), LXW_ERROR_MEMORY_MALLOC_FAILED);
        return;
    }
    d->formats = std::make_unique<FormatCache>(d->book);
    // Header format: bold white text on grey, vertically centred, made once and shared by every
    // sheet's first row.
    CellStyle header;
    header.bold = true;
    header.fillColor = palette::Grey;
    header.fontColor = palette::White;
    header.vertical = VerticalAlignment::Center;
    d->headerFormat = d->formats->get(header);
    if (!title.isEmpty()) {
        lxw_doc_properties properties{};
        properties.title = const_cast<char*>(d->formats->keep(title.toUtf8()));
        workbook_set_properties(d->book, &properties);
    }
}

XlsxTableWriter::~XlsxTableWriter() {
    // A writer dropped without close() still closes the workbook but throws the partial file away,
    // leaving the target untouched; after close() book is null and nothing happens here.
    if (d->book) {
        workbook_close(d->book);
        QFile::remove(d->partial);
    }
}

int XlsxTableWriter::addSheet(const QString& name, const QStringList& header,
                              const std::vector<double>& widths, const QString& pageHeaderLeft,
                              const QString& pageFooterCenter) {
    // Returns -1 once anything has failed or the workbook could not be created, so callers need
    // check only this index.
    if (d->failure || !d->book)
        return -1;
    const char* stored = d->formats->keep(sheetName(name, d->names).toUtf8());
    lxw_worksheet* ws = workbook_add_worksheet(d->book, stored);
    if (!ws) {
        d->fail(QStringLiteral("Sheet ") + name, LXW_ERROR_MEMORY_MALLOC_FAILED);
        return -1;
    }
    // Widths are applied to columns 0, 1, … in order; columns past the list keep the default
    // width.
    for (size_t c = 0; c < widths.size(); ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), widths[c], nullptr);
    HeaderFooter top, bottom;
    top.left = pageHeaderLeft;
    bottom.center = pageFooterCenter;
    if (!top.isEmpty())
        worksheet_set_header(ws, d->formats->keep(headerFooterString(top)));
    if (!bottom.isEmpty())
        worksheet_set_footer(ws, d->formats->keep(headerFooterString(bottom)));
    // Every table sheet is printed in landscape, with only a left header part and a centred footer
    // part.
    worksheet_set_landscape(ws);
    d->sheets.push_back(ws);
    d->rows.push_back(0);
    const int index = static_cast<int>(d->sheets.size()) - 1;
    worksheet_set_row(ws, 0, 20, nullptr);
    // A failing header cell records the failure but the index is still returned; later row() calls
    // then refuse.
    for (qsizetype c = 0; c < header.size(); ++c) {
        const lxw_error e = worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c),
                                                   cellUtf8(header[c]).constData(), d->headerFormat);
        if (e != LXW_NO_ERROR)
            d->fail(QStringLiteral("Sheet ") + name, e);
    }
    // Data starts on the second row even when the header list is empty.
    d->rows[static_cast<size_t>(index)] = 1;
    return index;
}

bool XlsxTableWriter::row(int sheet, const QList<QVariant>& cells) {
    // Refuses after any failure, for an unknown sheet index, and once the sheet holds the maximum
    // number of rows.
    if (d->failure || sheet < 0 || sheet >= static_cast<int>(d->sheets.size()))
        return false;
    int& next = d->rows[static_cast<size_t>(sheet)];
    if (next >= kMaxRows)
        return false;
    lxw_worksheet* ws = d->sheets[static_cast<size_t>(sheet)];
    const auto r = static_cast<lxw_row_t>(next);
    for (qsizetype c = 0; c < cells.size(); ++c) {
        const QVariant& v = cells[c];
        lxw_error e = LXW_NO_ERROR;
        if (v.typeId() == QMetaType::QString) {
            const QString text = v.toString();
            if (!text.isEmpty())
                e = worksheet_write_string(ws, r, static_cast<lxw_col_t>(c), cellUtf8(text).constData(),
                                           nullptr);
        } else if (v.isValid()) {
            e = worksheet_write_number(ws, r, static_cast<lxw_col_t>(c), v.toDouble(), nullptr);
        }
        if (e != LXW_NO_ERROR) {
            // The 0-based next is turned into a 1-based cell name: a failure in the first column
            // of the first data row (next = 1) reports "A2".
            d->fail(cellName(next + 1, static_cast<int>(c) + 1), e);
            return false;
        }
    }
    ++next;
    return true;
}

int XlsxTableWriter::rowCount(int sheet) const {
    // Returns the rows written including the header, and 0 for any index that was never returned
    // by addSheet.
    return sheet >= 0 && sheet < static_cast<int>(d->rows.size()) ? d->rows[static_cast<size_t>(sheet)] : 0;
}

Result<bool> XlsxTableWriter::close() {
    Result<bool> result;
    if (d->book) {
        const lxw_error closed = workbook_close(d->book);
        // Cleared so that the destructor does not close the workbook a second time.
        d->book = nullptr;
        if (closed != LXW_NO_ERROR)
            d->fail(QStringLiteral("Workbook"), closed);
    }
    // The rename happens only when every step succeeded; the target is removed first because
    // rename will not replace it.
    if (!d->failure) {
        QFile::remove(d->path);
        if (!QFile::rename(d->partial, d->path))
            d->fail(QStringLiteral("Rename"), LXW_ERROR_CREATING_XLSX_FILE);
    }
    // Any failure, from a row, a sheet, the close or the rename, removes the partial file and
    // returns the first one recorded.
    if (d->failure) {
        QFile::remove(d->partial);
        result.failure = d->failure;
        return result;
    }
    result.value = true;
    return result;
}

} // namespace velora

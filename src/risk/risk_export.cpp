#include "risk/risk_export.h"

#include "platform/xlsx_table_writer.h"

#include <QStringList>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace velora::risk {

namespace {

constexpr double kHeaderHeight = 20;
constexpr double kWidthA = 13, kWidthB = 9, kWidthC = 35, kWidthD = 70;
constexpr int kA = 1, kB = 2, kC = 3, kD = 4;

// The archive row stands for the user's own declarations, not for a criterion: not exported.
size_t exportedRiskRows(const std::vector<RiskRow>& rows) {
    if (!rows.empty() && rows.back().archive)
        return rows.size() - 1;
    return rows.size();
}

void formatHeaderRange(Worksheet& s, const CellRange& r) {
    s.setBold(r);
    s.setBorderAround(r);
    s.setFillColor(r, palette::Grey);
    s.setFontColor(r, palette::White);
    s.setRowHeight(r.firstRow, kHeaderHeight);
    s.setVerticalAlignment(r, VerticalAlignment::Center);
}

void formatHeader(Worksheet& s, int row) {
    formatHeaderRange(s, CellRange::rows(row, row, kA, kD));
}

// End (exclusive) of the group that starts at `first`: rows with the same group number.
size_t groupEnd(const std::vector<RiskRow>& rows, size_t first, size_t limit) {
    size_t end = first + 1;
    while (end < limit && !rows[end].archive && rows[end].group == rows[first].group)
        ++end;
    return end;
}

// One cell of a list row's own part (A to C) and how wide it shows.
struct RowCell {
    int column;
    QString text;
    double widthChars;
};

// Text pieces of a cell, each at most a row's height and a cell's characters, cut between lines.
std::vector<QString> cellPieces(const QString& text, double widthChars, SheetFont font) {
    const std::vector<WrappedLine> lines = wrapText(text, widthChars, font);
    const size_t perRow = static_cast<size_t>(std::floor(kMaxRowHeight / lineHeight(font)));
    std::vector<QString> pieces;
    for (size_t first = 0; first < lines.size();) {
        size_t last = first + 1; // exclusive
        while (last < lines.size() && last - first < perRow &&
               lines[last].end - lines[first].start <= kMaxCellChars)
            ++last;
        pieces.push_back(text.mid(lines[first].start, lines[last - 1].end - lines[first].start));
        first = last;
    }
    if (pieces.empty())
        pieces.push_back(QString());
    return pieces;
}

// Note pieces, each as many lines as a cell holds characters, with its line count (a piece spans
// as many rows as it needs).
std::vector<std::pair<QString, int>> notePieces(const QString& text, SheetFont font) {
    const std::vector<WrappedLine> lines = wrapText(text, kWidthD, font);
    std::vector<std::pair<QString, int>> pieces;
    for (size_t first = 0; first < lines.size();) {
        size_t last = first + 1;
        while (last < lines.size() && lines[last].end - lines[first].start <= kMaxCellChars)
            ++last;
        pieces.push_back({text.mid(lines[first].start, lines[last - 1].end - lines[first].start),
                          static_cast<int>(last - first)});
        first = last;
    }
    if (pieces.empty())
        pieces.push_back({QString(), 1});
    return pieces;
}

// Writes the rows [0, count) of a list below `headerRow` in groups and returns the last sheet row
// written. `cellsOf` gives a list row's cells in A to C; `styleRow` colours a sheet row (and merges
// what the layout merges). A row is at most kMaxRowHeight high: a cell that needs more continues
// in the rows below, and so does a group's note, merged down as many rows as it needs; a note
// longer than a cell holds goes on in a new merged cell below. The block a note is merged over is
// as high as the note plus 15 points.
template <class CellsOf, class StyleRow>
int writeGroups(Worksheet& s, const std::vector<RiskRow>& rows, size_t count, int headerRow, SheetFont font,
                CellsOf cellsOf, StyleRow styleRow, const std::function<void(int)>& progress,
                int progressBase) {
    const double lh = lineHeight(font);
    int next = headerRow + 1; // the next free sheet row
    for (size_t first = 0; first < count;) {
        const size_t end = groupEnd(rows, first, count);
        const int groupFirst = next;
        std::vector<double> heights; // height of each sheet row of the group
        for (size_t k = first; k < end; ++k) {
            if (progress)
                progress(progressBase + static_cast<int>(k) + 1);
            const std::vector<RowCell> cells = cellsOf(rows[k]);
            std::vector<std::vector<QString>> pieces;
            size_t sheetRows = 1;
            for (const RowCell& c : cells) {
                pieces.push_back(cellPieces(c.text, c.widthChars, font));
                sheetRows = std::max(sheetRows, pieces.back().size());
            }
            for (size_t j = 0; j < sheetRows; ++j) {
                double h = lh;
                for (size_t c = 0; c < cells.size(); ++c) {
                    if (j >= pieces[c].size())
                        continue;
                    s.setText(next, cells[c].column, pieces[c][j]);
                    h = std::max(h, wrappedTextHeight(pieces[c][j], cells[c].widthChars, font));
                }
                styleRow(next, rows[k]);
                heights.push_back(h);
                ++next;
            }
        }
        const size_t itemRows = heights.size();

        const QString note = noteCellText(rows[first].note);
        const int noteColour = RenkCevir(RenkVer(rows[first].group));
        const auto pieces = notePieces(note, font);
        size_t at = 0; // group row where the next piece starts
        for (size_t p = 0; p < pieces.size(); ++p) {
            const double need = pieces[p].second * lh + 15;
            size_t spanEnd = at;
            double room = 0;
            while (room < need) {
                if (spanEnd >= heights.size()) {
                    heights.push_back(0); // a row the note continues in
                    styleRow(groupFirst + static_cast<int>(spanEnd), rows[end - 1]);
                }
                room += kMaxRowHeight;
                ++spanEnd;
            }
            if (p + 1 == pieces.size())
                spanEnd = std::max(spanEnd, itemRows); // the last piece is merged down the group
            double missing = need;
            for (size_t r = at; r < spanEnd; ++r)
                missing -= heights[r];
            for (size_t r = spanEnd; r-- > at && missing > 0;) {
                const double add = std::min(missing, kMaxRowHeight - heights[r]);
                heights[r] += add;
                missing -= add;
            }
            const int top = groupFirst + static_cast<int>(at);
            const int bottom = groupFirst + static_cast<int>(spanEnd) - 1;
            s.setText(top, kD, pieces[p].first);
            s.setFontColor(CellRange::rows(top, bottom, kD, kD), noteColour);
            s.setWrap(CellRange::rows(top, bottom, kD, kD));
            if (bottom > top)
                s.merge(CellRange::rows(top, bottom, kD, kD));
            at = spanEnd;
        }
        for (size_t r = 0; r < heights.size(); ++r)
            s.setRowHeight(groupFirst + static_cast<int>(r), std::min(kMaxRowHeight, heights[r]));
        next = groupFirst + static_cast<int>(heights.size());
        first = end;
    }
    return next - 1;
}

// Advance widths in thousandths of an em of the printable ASCII characters (space to "~"): Times
// New Roman, and the sheet's default font (Calibri).
constexpr short kTimesWidths[95] = {
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
    556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
    722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
    278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541};
constexpr short kCalibriWidths[95] = {
    226, 326, 401, 498, 507, 715, 682, 221, 303, 303, 498, 498, 250, 306, 252, 386, 507, 507, 507,
    507, 507, 507, 507, 507, 507, 507, 268, 268, 498, 498, 498, 463, 894, 579, 544, 533, 615, 488,
    459, 631, 623, 252, 319, 520, 420, 855, 646, 662, 517, 673, 543, 459, 487, 642, 567, 890, 519,
    487, 468, 307, 386, 307, 498, 498, 291, 479, 525, 423, 525, 498, 305, 471, 525, 229, 239, 455,
    229, 799, 525, 527, 525, 525, 349, 391, 335, 525, 452, 715, 433, 453, 395, 314, 460, 314, 498};

double fontPoints(SheetFont font) {
    return font == SheetFont::TimesNewRoman9 ? 9 : 11;
}

// Width of a character in pixels at 96 dpi. Accented letters measure as their base letter (the
// Turkish dotless ı as i); anything else outside ASCII as a whole em, so a text is never thought
// narrower than it shows.
double charPixels(QChar c, SheetFont font) {
    char16_t u = c.unicode();
    if (u >= 0x80) {
        if (u == 0x0131) {
            u = u'i';
        } else {
            const QString d = c.decomposition();
            if (!d.isEmpty() && d[0].unicode() < 0x80)
                u = d[0].unicode();
        }
    }
    const short* table = font == SheetFont::TimesNewRoman9 ? kTimesWidths : kCalibriWidths;
    const double em = u >= 0x20 && u < 0x7F ? table[u - 0x20] / 1000.0 : 1.0;
    return em * fontPoints(font) * 96.0 / 72.0;
}

// Room for text in a column `widthChars` standard characters wide: the sheet's pixel width
// (7 pixels a character and 5 of padding) less the cell's margins, with a twentieth kept spare.
double columnPixels(double widthChars) {
    return std::max(7.0, (std::floor(widthChars * 7 + 5) - 6) * 0.95);
}

} // namespace

double lineHeight(SheetFont font) {
    return std::ceil(fontPoints(font) * 4.0 / 3.0);
}

std::vector<WrappedLine> wrapText(const QString& text, double widthChars, SheetFont font) {
    const double room = columnPixels(widthChars);
    std::vector<WrappedLine> lines;
    const qsizetype n = text.size();
    for (qsizetype paragraph = 0;;) {
        qsizetype paragraphEnd = text.indexOf(u'\n', paragraph);
        if (paragraphEnd < 0)
            paragraphEnd = n;
        // Greedy fill: each word (a run of non-blanks) with the blanks before it.
        qsizetype lineStart = paragraph, lineEnd = paragraph;
        double used = 0;
        for (qsizetype pos = paragraph; pos < paragraphEnd;) {
            qsizetype wordStart = pos;
            double gap = 0;
            while (wordStart < paragraphEnd && text[wordStart] == u' ')
                gap += charPixels(text[wordStart++], font);
            if (wordStart >= paragraphEnd)
                break;
            qsizetype wordEnd = wordStart;
            double word = 0;
            while (wordEnd < paragraphEnd && text[wordEnd] != u' ')
                word += charPixels(text[wordEnd++], font);
            if (used + gap + word <= room) {
                used += gap + word;
                lineEnd = pos = wordEnd;
            } else if (lineEnd > lineStart) {
                lines.push_back({lineStart, lineEnd}); // the word starts the next line
                lineStart = lineEnd = pos = wordStart;
                used = 0;
            } else {
                // A word wider than a line breaks where the line is full.
                qsizetype cut = wordStart;
                double w = used + gap;
                while (cut < wordEnd && (cut == wordStart || w + charPixels(text[cut], font) <= room))
                    w += charPixels(text[cut++], font);
                lines.push_back({lineStart, cut});
                lineStart = lineEnd = pos = cut;
                used = 0;
            }
        }
        lines.push_back({lineStart, lineEnd});
        if (paragraphEnd >= n)
            break;
        paragraph = paragraphEnd + 1;
    }
    return lines;
}

double wrappedTextHeight(const QString& text, double widthChars, SheetFont font) {
    return static_cast<double>(std::max<size_t>(1, wrapText(text, widthChars, font).size())) *
           lineHeight(font);
}

QString noteCellText(const QString& note) {
    QString out = note;
    out.replace(u"\r\n"_s, u"\n"_s);
    out.replace(u'\t', u"    "_s);
    return out;
}

Workbook buildRiskWorkbook(const RiskExportInput& input, const QString& makerWeb,
                           const RiskExportProgress& progress) {
    Workbook book;
    if (progress.text)
        progress.text(u"İlk değerler atanıyor"_s);
    book.setTitle(u"Velora - "_s + input.baslik);
    writeRiskSheet(book.activeSheet(), input, makerWeb, progress);
    return book;
}

void writeRiskSheet(Worksheet& s, const RiskExportInput& input, const QString& makerWeb,
                    const RiskExportProgress& progress) {
    auto say = [&](const QString& t) {
        if (progress.text)
            progress.text(t);
    };
    s.setLandscape();
    s.setColumnWidth(kA, kWidthA);
    s.setColumnWidth(kB, kWidthB);
    s.setColumnWidth(kC, kWidthC);
    s.setColumnWidth(kD, kWidthD);

    const int n = static_cast<int>(input.risk.size() + input.rate.size());
    const size_t riskCount = exportedRiskRows(input.risk);
    // The table font is set only when the risk list has rows; otherwise the sheet's default shows.
    const SheetFont font = input.risk.empty() ? SheetFont::Default : SheetFont::TimesNewRoman9;
    int rateHeaderRow = 2;
    int lastRow = 1;
    if (!input.risk.empty()) {
        s.setText(1, kA, u"GTİP No"_s);
        s.setText(1, kB, u"Kritik Adı"_s);
        s.setText(1, kC, u"Kritiğe Konu Eşya ve/veya Açıklamalar"_s);
        s.setText(1, kD, u"Mevzuatla İlgili Açıklama"_s);
        formatHeader(s, 1);
        say(input.baslik);
        lastRow = writeGroups(
            s, input.risk, riskCount, 1, font,
            [](const RiskRow& r) {
                return std::vector<RowCell>{
                    {kA, u" "_s + r.code, kWidthA}, {kB, r.criterion, kWidthB}, {kC, r.description, kWidthC}};
            },
            [&s](int row, const RiskRow& r) {
                s.setFontColor(CellRange::rows(row, row, kA, kC), RenkCevir(r.colour()));
                s.setWrap(CellRange::cell(row, kC));
            },
            progress.value, 0);
        s.setVerticalAlignment(CellRange::rows(2, lastRow + 1, kA, kD), VerticalAlignment::Top);
        s.setHorizontalAlignment(CellRange::rows(2, lastRow + 1, kC, kD), HorizontalAlignment::Justify);
        rateHeaderRow = riskCount > 0 ? lastRow + 2 : 2;
    }

    if (!input.rate.empty() && !input.baslik.startsWith(u"İh")) {
        say(input.rateTitle);
        const int hr = rateHeaderRow;
        s.setText(hr, kA, u"Gtip Numarası"_s);
        s.setText(hr, kB, u"Vergi Oranları ve Tanımı"_s);
        s.setText(hr, kD, u"Rejim Kararı Açıklaması"_s);
        s.merge(CellRange::rows(hr, hr, kB, kC));
        formatHeader(s, hr);
        lastRow = writeGroups(
            s, input.rate, input.rate.size(), hr, font,
            [](const RiskRow& r) {
                return std::vector<RowCell>{{kA, u" "_s + r.code, kWidthA},
                                            {kB, r.description, kWidthB + kWidthC}};
            },
            [&s](int row, const RiskRow& r) {
                s.merge(CellRange::rows(row, row, kB, kC));
                s.setWrap(CellRange::cell(row, kB));
                s.setFontColor(CellRange::rows(row, row, kA, kB), RenkCevir(r.colour()));
            },
            progress.value, hr - 2);
        s.setVerticalAlignment(CellRange::rows(hr + 1, lastRow + 1, kA, kD), VerticalAlignment::Top);
        s.setHorizontalAlignment(CellRange::rows(hr + 1, lastRow + 1, kD, kD), HorizontalAlignment::Justify);
    }
    if (font == SheetFont::TimesNewRoman9) {
        // The table area, grown by the rows long cells and notes continue in.
        const CellRange table = CellRange::rows(1, std::max(n + 5, lastRow + 1), kA, kD);
        s.setFontName(table, u"Times New Roman"_s);
        s.setFontSize(table, 9);
    }

    say(u"Son değerler atanıyor."_s);
    s.pageHeader().left = u"Velora - "_s + input.baslik;
    s.pageFooter().center = makerWeb;
}

namespace {

const QString& summaryHeader(int column) {
    static const QString headers[] = {u"GTİP"_s, u"Risk Kritikleri"_s, u"Vergi Oranı Satırları"_s, u"Durum"_s,
                                      u"Beyanname Arşivi"_s};
    return headers[column];
}
constexpr double kSummaryWidths[] = {18, 60, 12, 14, 16};

// The summary of one code: its criteria (the archive row stands for the user's own declarations,
// not for a criterion), its rate line count, the end check and the archive.
QList<QVariant> summaryRow(const BatchOutcome& batch, size_t i) {
    QStringList criteria;
    for (const RiskRow& r : batch.rows(ListKind::Risk, i))
        if (r.firstOfRecord && !r.archive)
            criteria << r.criterion;
    return {batch.query(i), criteria.join(u"; "_s), static_cast<double>(batch.rowCount(ListKind::Rate, i)),
            batch.wrongCode(i) ? QString::fromUtf8(text::kWrongCodeTitle) : QString(),
            batch.inArchive(i) ? u"Bey. Arşivim"_s : QString()};
}

void writeBatchSummary(Worksheet& summary, const BatchOutcome& batch, const QString& makerWeb) {
    for (int c = 1; c <= 5; ++c) {
        summary.setText(1, c, summaryHeader(c - 1));
        summary.setColumnWidth(c, kSummaryWidths[c - 1]);
    }
    summary.setBold(CellRange::rows(1, 1, 1, 5));
    for (size_t i = 0; i < batch.size(); ++i) {
        const int row = static_cast<int>(i) + 2;
        const QList<QVariant> cells = summaryRow(batch, i);
        for (int c = 0; c < cells.size(); ++c) {
            if (cells[c].typeId() == QMetaType::Double)
                summary.setNumber(row, c + 1, cells[c].toDouble());
            else
                summary.setText(row, c + 1, cells[c].toString());
        }
    }
    summary.setLandscape();
    summary.pageFooter().center = makerWeb;
}

} // namespace

Workbook buildBatchWorkbook(const BatchOutcome& batch, const SearchPlan& plan, const QString& makerWeb) {
    Workbook book;
    book.setTitle(u"Velora - Risk Kritikleri"_s);
    writeBatchSummary(book.addSheet(u"Özet"_s), batch, makerWeb);
    for (size_t i = 0; i < batch.size(); ++i) {
        const RiskExportInput input{batch.rows(ListKind::Risk, i), batch.rows(ListKind::Rate, i),
                                    plan.riskTitle, plan.rateTitle};
        writeRiskSheet(book.addSheet(batch.query(i)), input, makerWeb);
    }
    return book;
}

Result<bool> writeBatchWorkbook(const BatchOutcome& batch, const SearchPlan& plan, const QString& makerWeb,
                                const QString& path) {
    if (batch.size() <= kBatchSheetCodes)
        return writeXlsx(buildBatchWorkbook(batch, plan, makerWeb), path);

    // Every row of every code on one sheet, the code in the first column: one sheet per code would
    // make a workbook of thousands of sheets. Written row by row, so the list's length costs no memory.
    XlsxTableWriter out(path, u"Velora - Risk Kritikleri"_s);
    QStringList summaryHeaders;
    for (int c = 0; c < 5; ++c)
        summaryHeaders << summaryHeader(c);
    const int summary = out.addSheet(
        u"Özet"_s, summaryHeaders, std::vector<double>(std::begin(kSummaryWidths), std::end(kSummaryWidths)),
        QString(), makerWeb);
    const QStringList tableHeaders{u"Sorgulanan GTİP"_s, u"Liste"_s, u"GTİP No"_s, u"Kritik Adı"_s,
                                   u"Kritiğe Konu Eşya / Vergi Oranları ve Tanımı"_s};
    const std::vector<double> tableWidths{18, 12, 18, 30, 80};
    const QString pageHeader = u"Velora - "_s + plan.riskTitle;
    int tables = 0, table = -1;
    auto tableRow = [&](const QList<QVariant>& cells) {
        if (table < 0 || out.rowCount(table) >= XlsxTableWriter::kMaxRows) {
            ++tables;
            table = out.addSheet(tables == 1 ? u"Kritikler"_s : u"Kritikler (%1)"_s.arg(tables), tableHeaders,
                                 tableWidths, pageHeader, makerWeb);
        }
        out.row(table, cells);
    };
    const QString riskKind = u"Risk Kriteri"_s, rateKind = u"Vergi Oranı"_s;
    const bool rates = !plan.riskTitle.startsWith(u"İh"); // as the export: rates after an import search
    for (size_t i = 0; i < batch.size(); ++i) {
        out.row(summary, summaryRow(batch, i));
        const QString query = batch.query(i);
        for (const RiskRow& r : batch.rows(ListKind::Risk, i))
            if (!r.archive)
                tableRow({query, riskKind, r.code, r.criterion, r.description});
        if (rates)
            for (const RiskRow& r : batch.rows(ListKind::Rate, i))
                tableRow({query, rateKind, r.code, QString(), r.description});
    }
    if (table < 0)
        tableRow({});
    return out.close();
}

} // namespace velora::risk

#include "risk/risk_export.h"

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

void formatHeader(Worksheet& s, int row) {
    const CellRange r = CellRange::rows(row, row, kA, kD);
    s.setBold(r);
    s.setBorderAround(r);
    s.setFillColor(r, palette::Grey);
    s.setFontColor(r, palette::White);
    s.setRowHeight(row, kHeaderHeight);
    s.setVerticalAlignment(r, VerticalAlignment::Center);
}

// End (exclusive) of the group that starts at `first`: rows with the same group number.
size_t groupEnd(const std::vector<RiskRow>& rows, size_t first, size_t limit) {
    size_t end = first + 1;
    while (end < limit && !rows[end].archive && rows[end].group == rows[first].group)
        ++end;
    return end;
}

// Writes the rows [0, count) of a list below `headerRow` in groups; `writeRow` fills A to C of a
// sheet row and returns the height that row's own cells need.
template <class WriteRow>
void writeGroups(Worksheet& s, const std::vector<RiskRow>& rows, size_t count, int headerRow,
                 WriteRow writeRow, const std::function<void(int)>& progress, int progressBase) {
    for (size_t first = 0; first < count;) {
        const size_t end = groupEnd(rows, first, count);
        const int firstSheetRow = headerRow + 1 + static_cast<int>(first);
        const int lastSheetRow = headerRow + static_cast<int>(end);
        const QString note = noteCellText(rows[first].note);
        const CellRange noteCell = CellRange::cell(firstSheetRow, kD);
        s.setText(firstSheetRow, kD, note);
        s.setFontColor(noteCell, RenkCevir(RenkVer(rows[first].group)));
        s.setWrap(noteCell);
        const double noteHeight = wrappedTextHeight(note, kWidthD);
        double h = 2 * noteHeight;
        for (size_t k = first; k < end; ++k) {
            const int sheetRow = headerRow + 1 + static_cast<int>(k);
            if (progress)
                progress(progressBase + static_cast<int>(k) + 1);
            double rowHeight = writeRow(sheetRow, rows[k]);
            if (k == first)
                rowHeight = std::max(rowHeight, noteHeight); // the note is still in this row alone
            s.setRowHeight(sheetRow, rowHeight);
            h -= rowHeight;
        }
        if (lastSheetRow > firstSheetRow)
            s.merge(CellRange::rows(firstSheetRow, lastSheetRow, kD, kD));
        if (15 + h > s.rowHeight(lastSheetRow).value_or(0))
            s.setRowHeight(lastSheetRow, 15 + h);
        first = end;
    }
}

} // namespace

double wrappedTextHeight(const QString& text, double widthChars, double fontPoints) {
    // Times New Roman is narrower than the standard font the widths are counted in.
    const int capacity = std::max(1, static_cast<int>(std::floor(widthChars * 1.2 * 9.0 / fontPoints)));
    const double lineHeight = std::ceil(fontPoints * 4.0 / 3.0);
    int lines = 0;
    for (const QString& paragraph : text.split(u'\n')) {
        int used = 0;
        int paragraphLines = 1;
        for (const QString& word : paragraph.split(u' ')) {
            const int len = static_cast<int>(word.size());
            const int need = used == 0 ? len : used + 1 + len;
            if (need <= capacity) {
                used = need;
            } else if (used == 0) {
                paragraphLines += (len - 1) / capacity; // a word longer than the line breaks inside
                used = len % capacity == 0 ? capacity : len % capacity;
            } else {
                ++paragraphLines;
                paragraphLines += std::max(0, (len - 1) / capacity);
                used = len % capacity == 0 ? std::min(len, capacity) : len % capacity;
            }
        }
        lines += paragraphLines;
    }
    return std::max(1, lines) * lineHeight;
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
    int rateHeaderRow = 2;
    if (!input.risk.empty()) {
        s.setText(1, kA, u"GTİP No"_s);
        s.setText(1, kB, u"Kritik Adı"_s);
        s.setText(1, kC, u"Kritiğe Konu Eşya ve/veya Açıklamalar"_s);
        s.setText(1, kD, u"Mevzuatla İlgili Açıklama"_s);
        formatHeader(s, 1);
        say(input.baslik);
        const CellRange table = CellRange::rows(1, n + 5, kA, kD);
        s.setFontName(table, u"Times New Roman"_s);
        s.setFontSize(table, 9);
        writeGroups(
            s, input.risk, riskCount, 1,
            [&s](int row, const RiskRow& r) {
                const int colour = RenkCevir(r.colour());
                s.setText(row, kA, u" "_s + r.code);
                s.setText(row, kB, r.criterion);
                s.setText(row, kC, r.description);
                s.setFontColor(CellRange::rows(row, row, kA, kC), colour);
                s.setWrap(CellRange::cell(row, kC));
                return std::max({wrappedTextHeight(r.description, kWidthC),
                                 wrappedTextHeight(r.criterion, kWidthB),
                                 wrappedTextHeight(r.code, kWidthA)});
            },
            progress.value, 0);
        const int after = static_cast<int>(riskCount) + 2;
        s.setVerticalAlignment(CellRange::rows(2, after, kA, kD), VerticalAlignment::Top);
        s.setHorizontalAlignment(CellRange::rows(2, after, kC, kD), HorizontalAlignment::Justify);
        rateHeaderRow = riskCount > 0 ? static_cast<int>(riskCount) + 3 : 2;
    }

    if (!input.rate.empty() && !input.baslik.startsWith(u"İh")) {
        say(input.rateTitle);
        const int hr = rateHeaderRow;
        s.setText(hr, kA, u"Gtip Numarası"_s);
        s.setText(hr, kB, u"Vergi Oranları ve Tanımı"_s);
        s.setText(hr, kD, u"Rejim Kararı Açıklaması"_s);
        s.merge(CellRange::rows(hr, hr, kB, kC));
        formatHeader(s, hr);
        writeGroups(
            s, input.rate, input.rate.size(), hr,
            [&s](int row, const RiskRow& r) {
                const int colour = RenkCevir(r.colour());
                s.setText(row, kA, u" "_s + r.code);
                s.setText(row, kB, r.description);
                s.merge(CellRange::rows(row, row, kB, kC));
                s.setWrap(CellRange::cell(row, kB));
                s.setFontColor(CellRange::rows(row, row, kA, kB), colour);
                return std::max(wrappedTextHeight(r.description, kWidthB + kWidthC),
                                wrappedTextHeight(r.code, kWidthA));
            },
            progress.value, hr - 2);
        const int after = hr + static_cast<int>(input.rate.size()) + 1;
        s.setVerticalAlignment(CellRange::rows(hr + 1, after, kA, kD), VerticalAlignment::Top);
        s.setHorizontalAlignment(CellRange::rows(hr + 1, after, kD, kD), HorizontalAlignment::Justify);
    }

    say(u"Son değerler atanıyor."_s);
    s.pageHeader().left = u"Velora - "_s + input.baslik;
    s.pageFooter().center = makerWeb;
}

} // namespace velora::risk

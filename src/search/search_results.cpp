/*
 * Turns search hits into what the results window shows and does: whether a hit opens as a
 * spreadsheet, the text shown for a clicked hit, the favourite it becomes, the narrowing filter, a
 * stable sort order by one column, and the exported workbook. The functions share no state.
 * sortedOrder returns indexes so the caller moves its own rows. buildSearchWorkbook expects hits
 * already ordered by "Klasör" so that each group is written once.
 */
#include "search/search_results.h"

#include "collections/list_text_order.h"
#include "core/text_rules.h"

#include <QCollatorSortKey>
#include <algorithm>
#include <numeric>

namespace velora {

namespace {

QString u(const char16_t* text) {
    return QString::fromUtf16(text);
}

// Shared by hasRestrictedMarker and hitDescription, so the test and the removal use the same pair
// of spaces.
const QString kMarker = QStringLiteral("  ");

} // namespace

bool opensAsSpreadsheet(const SearchHit& hit) {
    // The "HÖ.doc" test comes first and wins: such a path opens as a document even when its opener
    // is "xls". The suffix compare is case-sensitive.
    return !hit.path.endsWith(u(u"HÖ.doc")) && hit.opener == QLatin1String("xls");
}

bool hasRestrictedMarker(const QString& subject) {
    return subject.contains(kMarker);
}

QString hitDescription(const SearchHit& hit, const QString& officialUseName) {
    const QString& subject = hit.subject();
    if (!hasRestrictedMarker(subject))
        return subject;
    QString plain = subject;
    // replace removes each pair in turn, so "A  B" is shown as "AB", and three spaces in a row
    // leave one.
    plain.replace(kMarker, QString());
    return u(u"SAYIN ") + officialUseName + u(u" BU BİLGİ HİZMETE ÖZELDİR\r\n") + plain;
}

FavouriteCandidate favouriteForHit(const SearchHit& hit) {
    FavouriteCandidate candidate;
    candidate.source = hit.sourceLabel;
    candidate.subject = hit.subject();
    candidate.path = hit.path;
    const QString& date = hit.columns[SearchHit::Date];
    const QString& number = hit.columns[SearchHit::Number];
    // A "-" means no value. With date D and number N the details read "Tarih:D|Sayı:N"; with only
    // N they read "Sayı:N", with no leading bar.
    if (date != u'-')
        candidate.details = QStringLiteral("Tarih:") + date;
    if (number != u'-') {
        if (!candidate.details.isEmpty())
            candidate.details += u'|';
        candidate.details += u(u"Sayı:") + number;
    }
    return candidate;
}

// The typed text is folded once here; keeps() folds each hit's text on every call.
HitFilter::HitFilter(const QString& typed) : m_text(turkishFold(typed)) {}

bool HitFilter::keeps(const SearchHit& hit) const {
    if (m_text.isEmpty())
        return true;
    // The path and opener are joined before the search, so a text spanning both also matches: path
    // "x.doc" with opener "xls" is searched as "x.docxls".
    return turkishFold(hit.subject()).contains(m_text) || turkishFold(hit.path + hit.opener).contains(m_text);
}

std::vector<int> sortedOrder(const std::vector<SearchHit>& hits, int column, bool ascending) {
    std::vector<int> order(hits.size());
    std::iota(order.begin(), order.end(), 0);
    // An out-of-range column returns the identity order, leaving the rows as they are.
    if (column < 0 || column >= SearchHit::ColumnCount)
        return order;
    // One collation key per hit, then cheap comparisons.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(hits.size());
    for (const SearchHit& hit : hits)
        keys.push_back(listTextSortKey(hit.columns[column]));
    // The sort is stable and descending only flips the comparison, so equal texts keep their
    // search order in both directions.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = keys[static_cast<size_t>(a)].compare(keys[static_cast<size_t>(b)]);
        return ascending ? c < 0 : c > 0;
    });
    return order;
}

Workbook buildSearchWorkbook(const std::vector<const SearchHit*>& hits, const QString& makerWeb,
                             const std::function<void(int)>& progress) {
    // Four columns only: "Klasör" becomes the group rows rather than a column of its own.
    constexpr int kColumns = 4;
    Workbook workbook;
    workbook.setTitle(QStringLiteral("Velora - ") + u(kSearchExportTitle));
    Worksheet& sheet = workbook.activeSheet();

    const QString headers[kColumns] = {QStringLiteral("Konu"), QStringLiteral("Tarih"), QStringLiteral("No"),
                                       u(u"Yön. Mad.")};
    const double widths[kColumns] = {55, 10, 9, 9};
    for (int c = 0; c < kColumns; ++c) {
        sheet.setText(1, c + 1, headers[c]);
        sheet.setColumnWidth(c + 1, widths[c]);
    }
    const CellRange header = CellRange::rows(1, 1, 1, kColumns);
    sheet.setBold(header);
    sheet.setBorderAround(header);
    sheet.setFillColor(header, palette::Grey);
    sheet.setFontColor(header, palette::White);
    sheet.setVerticalAlignment(header, VerticalAlignment::Center);
    sheet.setRowHeight(1, 20);

    int row = 1;
    int inGroup = 0;
    const QString* previousFolder = nullptr;
    for (size_t i = 0; i < hits.size(); ++i) {
        const SearchHit& hit = *hits[i];
        if (progress)
            progress(static_cast<int>(i) + 1);
        const QString& folder = hit.columns[SearchHit::Folder];
        // A group row starts whenever the folder differs from the previous hit's, so unsorted
        // input repeats a folder's group. Trace: the first group goes to row 2 with its hits from
        // row 3. After a last hit in row 5, the next group skips row 6 and lands in row 7.
        if (!previousFolder || *previousFolder != folder) {
            ++row;
            if (row != 2)
                ++row; // one empty row between groups
            const CellRange group = CellRange::rows(row, row, 1, kColumns);
            sheet.merge(group);
            sheet.setBold(group);
            sheet.setFillColor(group, palette::Silver);
            // mid(2) drops the first two characters of the folder text.
            sheet.setText(row, 1, folder.mid(2));
            sheet.setFontColor(group, palette::Automatic);
            inGroup = 0;
        }
        previousFolder = &folder;
        ++row;
        sheet.setText(row, 1, QLatin1Char(' ') + hit.subject());
        sheet.setText(row, 2, hit.columns[SearchHit::Date]);
        sheet.setText(row, 3, hit.columns[SearchHit::Number]);
        sheet.setText(row, 4, hit.columns[SearchHit::Article]);
        // inGroup restarts at every group, so each group's first hit is dark red and the colours
        // alternate from there.
        sheet.setFontColor(CellRange::rows(row, row, 1, kColumns),
                           inGroup % 2 == 0 ? palette::DarkRed : palette::Automatic);
        ++inGroup;
    }
    if (!hits.empty()) {
        // Both ranges run to row + 1, one row past the last written row.
        sheet.setWrap(CellRange::rows(2, row + 1, 1, 1));
        sheet.setVerticalAlignment(CellRange::rows(2, row + 1, 1, kColumns), VerticalAlignment::Top);
        // The page header takes the folder of the last hit only.
        sheet.pageHeader().left = QStringLiteral("Velora - ") + hits.back()->columns[SearchHit::Folder];
    }
    sheet.pageFooter().center = makerWeb;
    return workbook;
}

} // namespace velora

/*
 * Turns a list of goods descriptions into entries to classify: plain text one a line, the first
 * field of separated lines, or column A of an .xlsx workbook. Every source feeds one EntrySorter
 * per list, which marks each entry as an item, a skipped line or the header. forEachBatchEntry
 * streams those entries to a callback, while readBatchList and batchListOfText collect them
 * through addTo. BatchWorkbook then writes a heading row and one row per item, with three columns
 * per suggestion.
 */
#include "suggest/suggest_batch.h"

#include "core/csv_fields.h"
#include "core/text_rules.h"
#include "risk/code_list.h"
#include "suggest/suggest_text.h"

#include <QFile>
#include <QFileInfo>

namespace velora::suggest {

namespace {

using namespace Qt::Literals::StringLiterals;

// How much of a junk line the report quotes.
constexpr qsizetype kQuoted = 40;

// Runs of whitespace, line breaks included, collapse to one space before the cut to kQuoted
// characters, so the quote stays on one line of the report.
QString quoted(const QString& text) {
    const QString t = text.simplified();
    return cutWithMark(t, kQuoted);
}

// Tells the entries of a list apart, a cell at a time: blank ones and those with no word to
// classify are left out with the reason, and a first row that names no goods is a header.
class EntrySorter {
public:
    explicit EntrySorter(const SuggestIndex& index) : m_index(index) {}
    // Blank entries return before the first-entry flag is cleared, so a header is still found
    // after leading blank lines. Only the first non-blank entry can be a header, and only when
    // isCodePhrase rejects it and the index leaves every query term unmatched.
    BatchEntry operator()(int line, const QString& raw) {
        const QString text = raw.trimmed();
        if (text.isEmpty())
            return {BatchEntry::Kind::Skipped, line, u"boş satır"_s};
        const bool first = m_first;
        m_first = false;
        const QStringList words = SuggestIndex::queryTerms(text);
        const bool code = isCodePhrase(text);
        if (first && !code && m_index.check(text).unmatched.size() == words.size())
            return {BatchEntry::Kind::Header, line, text};
        if (words.isEmpty() && !code)
            return {BatchEntry::Kind::Skipped, line, u"sınıflandırılacak kelime yok: "_s + quoted(text)};
        return {BatchEntry::Kind::Item, line, text};
    }

private:
    const SuggestIndex& m_index;
    bool m_first = true;
};

// A sorter marks at most one entry as the header, so headerLine is set once per list.
void addTo(BatchList& list, const BatchEntry& e) {
    switch (e.kind) {
    case BatchEntry::Kind::Item:
        list.items.push_back({e.line, e.text});
        break;
    case BatchEntry::Kind::Skipped:
        list.skipped.push_back({e.line, e.text});
        break;
    case BatchEntry::Kind::Header:
        list.headerLine = e.line;
        break;
    }
}

// Only the first line decides. A tab wins outright; otherwise the semicolon is chosen only when it
// occurs more often than the comma, and a tie goes to the comma. "a;b,c" gives ',' and "a;b;c,d"
// gives ';'.
QChar separatorOf(const QString& text) {
    const QStringView firstLine =
        QStringView(text).left(text.indexOf(u'\n') < 0 ? text.size() : text.indexOf(u'\n'));
    if (firstLine.contains(u'\t'))
        return u'\t';
    if (firstLine.count(u';') > firstLine.count(u','))
        return u';';
    return u',';
}

} // namespace

namespace {

// The entries of list text: one a line, or the first column of separated lines when `csv`.
void forEachEntryOfText(const QString& text, bool csv, const SuggestIndex& index,
                        const std::function<void(const BatchEntry&)>& take) {
    EntrySorter sort(index);
    if (csv) {
        for (const CsvRecord& r : csvRecords(text, separatorOf(text)))
            take(sort(r.line, r.fields.value(0)));
        return;
    }
    // A line at a time from the text; the line break after the last line starts no line of its own.
    int line = 0;
    for (qsizetype at = 0; at < text.size();) {
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0)
            end = text.size();
        take(sort(++line, text.mid(at, end - at)));
        at = end + 1;
    }
}

} // namespace

BatchList batchListOfText(const QString& text, bool csv, const SuggestIndex& index) {
    BatchList list;
    forEachEntryOfText(text, csv, index, [&](const BatchEntry& e) { addTo(list, e); });
    return list;
}

std::optional<Failure> forEachBatchEntry(const QString& path, const SuggestIndex& index,
                                         const std::function<void(const BatchEntry&)>& take) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Failure{file.exists() ? ErrFileAccess : ErrFileNotFound, path, 0, file.errorString()};
    // The size is checked before readAll, so an oversized list is never read into memory; the
    // message reports the limit as 64 MB.
    if (file.size() > kMaxBatchBytes)
        return Failure{ErrFileAccess, path, 0,
                       u"the list is larger than %1 MB"_s.arg(kMaxBatchBytes / (1024 * 1024))};
    const QByteArray bytes = file.readAll();
    file.close();
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The zip signature overrides the name: any file that starts with it is read as a workbook
    // whatever its suffix, while an .xlsx without it fails as a type mismatch.
    const bool zip = bytes.startsWith("PK\x03\x04");
    if (suffix == u"xlsx" || zip) {
        if (!zip)
            return Failure{ErrTypeMismatch, path, 0, u"not an .xlsx workbook"_s};
        const Result<std::vector<risk::ListCell>> cells = risk::firstColumnOfWorkbook(bytes, path);
        EntrySorter sort(index);
        // Cells read before a workbook failure are still handed over, and the failure is returned
        // afterwards.
        for (const risk::ListCell& c : cells.value)
            take(sort(c.row, c.text));
        return cells.failure;
    }
    forEachEntryOfText(risk::decodeListText(bytes), suffix == u"csv" || suffix == u"tsv", index, take);
    return std::nullopt;
}

Result<BatchList> readBatchList(const QString& path, const SuggestIndex& index) {
    Result<BatchList> result;
    result.failure = forEachBatchEntry(path, index, [&](const BatchEntry& e) { addTo(result.value, e); });
    return result;
}

BatchWorkbook::BatchWorkbook(int top) : m_sheet(&m_book.addSheet(u"GTİP önerileri"_s)) {
    m_book.setTitle(u"GTİP önerileri"_s);
    m_sheet->setText(1, 1, u"Satır"_s);
    m_sheet->setText(1, 2, u"Eşyanın tanımı"_s);
    m_sheet->setColumnWidth(2, 50);
    for (int i = 0; i < top; ++i) {
        const QString n = QString::number(i + 1);
        m_sheet->setText(1, 3 + 3 * i, n + u". GTİP"_s);
        m_sheet->setText(1, 4 + 3 * i, n + u". Tanım"_s);
        m_sheet->setText(1, 5 + 3 * i, n + u". Güven"_s);
        m_sheet->setColumnWidth(3 + 3 * i, 18);
        m_sheet->setColumnWidth(4 + 3 * i, 40);
    }
    // With top 3, the suggestion headings fill columns 3 to 11, and the bold range runs from
    // column 1 to 2 + 3 × 3 = 11.
    m_sheet->setBold(CellRange::rows(1, 1, 1, 2 + 3 * top));
}

void BatchWorkbook::add(const BatchItem& item, const std::vector<Suggestion>& suggestions) {
    // m_row starts on the heading row, so the first item lands in row 2. When there are fewer
    // suggestions than top, the remaining columns stay blank.
    ++m_row;
    m_sheet->setNumber(m_row, 1, item.line);
    m_sheet->setText(m_row, 2, item.text);
    for (size_t i = 0; i < suggestions.size(); ++i) {
        const int column = 3 + 3 * static_cast<int>(i);
        m_sheet->setText(m_row, column, suggestions[i].code);
        m_sheet->setText(m_row, column + 1, suggestions[i].wording);
        m_sheet->setText(m_row, column + 2, confidenceWord(suggestions[i].confidence));
    }
}

} // namespace velora::suggest

#include "suggest/suggest_batch.h"

#include "core/csv_fields.h"
#include "risk/code_list.h"
#include "suggest/suggest_text.h"

#include <QFile>
#include <QFileInfo>

namespace velora::suggest {

namespace {

using namespace Qt::Literals::StringLiterals;

// How much of a junk line the report quotes.
constexpr qsizetype kQuoted = 40;

QString quoted(const QString& text) {
    const QString t = text.simplified();
    return t.size() > kQuoted ? t.left(kQuoted) + QChar(0x2026) : t;
}

// Adds the non-empty cells in order; blank ones and those with no word to classify are reported,
// and a first row that names no goods is a header.
BatchList collect(const std::vector<std::pair<int, QString>>& cells, const SuggestIndex& index) {
    BatchList list;
    bool first = true;
    for (const auto& [line, raw] : cells) {
        const QString text = raw.trimmed();
        if (text.isEmpty()) {
            list.skipped.push_back({line, u"boş satır"_s});
            continue;
        }
        const QStringList words = SuggestIndex::queryTerms(text);
        const PhraseCheck check = index.check(text);
        const bool code = isCodePhrase(text);
        if (first && !code && check.unmatched.size() == words.size()) {
            first = false;
            list.headerLine = line;
            continue;
        }
        first = false;
        if (words.isEmpty() && !code) {
            list.skipped.push_back({line, u"sınıflandırılacak kelime yok: "_s + quoted(text)});
            continue;
        }
        list.items.push_back({line, text});
    }
    return list;
}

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

BatchList batchListOfText(const QString& text, bool csv, const SuggestIndex& index) {
    std::vector<std::pair<int, QString>> cells;
    if (csv) {
        for (const CsvRecord& r : csvRecords(text, separatorOf(text)))
            cells.emplace_back(r.line, r.fields.value(0));
    } else {
        int line = 0;
        for (const QStringView l : QStringView(text).split(u'\n')) {
            ++line;
            cells.emplace_back(line, l.toString());
        }
        // The line break after the last line starts no line of its own.
        if (!cells.empty() && cells.back().second.isEmpty() && text.endsWith(u'\n'))
            cells.pop_back();
    }
    return collect(cells, index);
}

Result<BatchList> readBatchList(const QString& path, const SuggestIndex& index) {
    Result<BatchList> result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.failure =
            Failure{file.exists() ? ErrFileAccess : ErrFileNotFound, path, 0, file.errorString()};
        return result;
    }
    if (file.size() > kMaxBatchBytes) {
        result.failure = Failure{ErrFileAccess, path, 0,
                                 u"the list is larger than %1 MB"_s.arg(kMaxBatchBytes / (1024 * 1024))};
        return result;
    }
    const QByteArray bytes = file.readAll();
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool zip = bytes.startsWith("PK\x03\x04");
    if (suffix == u"xlsx" || zip) {
        if (!zip) {
            result.failure = Failure{ErrTypeMismatch, path, 0, u"not an .xlsx workbook"_s};
            return result;
        }
        const Result<std::vector<risk::ListCell>> cells = risk::firstColumnOfWorkbook(bytes, path);
        std::vector<std::pair<int, QString>> rows;
        for (const risk::ListCell& c : cells.value)
            rows.emplace_back(c.row, c.text);
        result.value = collect(rows, index);
        result.failure = cells.failure;
        return result;
    }
    result.value = batchListOfText(risk::decodeListText(bytes), suffix == u"csv" || suffix == u"tsv", index);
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
    m_sheet->setBold(CellRange::rows(1, 1, 1, 2 + 3 * top));
}

void BatchWorkbook::add(const BatchItem& item, const std::vector<Suggestion>& suggestions) {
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

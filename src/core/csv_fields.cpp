/*
 * Splits comma-separated text into records in one pass, with a flag that tracks whether the scan
 * is inside quotes. Quoted fields keep separators and line breaks, and a doubled quote stands for
 * one quote. Each record notes the line it starts on. csvFields runs the same parser and keeps
 * only the first record.
 */
#include "core/csv_fields.h"

namespace velora {

std::vector<CsvRecord> csvRecords(QStringView text, QChar separator) {
    std::vector<CsvRecord> out;
    CsvRecord record{1, {}};
    QString field;
    bool quoted = false;
    // Line breaks inside quotes also advance the count, so the next record's start line stays
    // right.
    int line = 1;
    auto endRecord = [&] {
        record.fields << field;
        field.clear();
        out.push_back(std::move(record));
        record = {line, {}};
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < n && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
        } else if (c == u'"') {
            // A quote in the middle of a field also opens quoting; the text before it stays in the
            // field.
            quoted = true;
        } else if (c == separator) {
            record.fields << field;
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            // CR LF, LF and a lone CR each end one line.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    // A trailing line break leaves both the field and the record empty, so no empty record is
    // added; an empty text gives no records.
    if (!field.isEmpty() || !record.fields.isEmpty())
        endRecord();
    return out;
}

QStringList csvFields(QStringView line, QChar separator) {
    const std::vector<CsvRecord> records = csvRecords(line, separator);
    // An empty line yields one empty field, the same as a line with nothing between separators.
    return records.empty() ? QStringList{QString()} : records.front().fields;
}

} // namespace velora

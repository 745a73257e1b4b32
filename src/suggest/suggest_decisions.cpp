/*
 * Keeps the user's decisions in one record file. readDecisions parses it record by record into
 * phrase, code and date. addDecision and removeDecisions get the whole list through readForChange,
 * edit it in memory and rewrite the file with save. decisionsWorkbook lays a list out as a sheet.
 * A change goes ahead only when the read succeeded or the file did not exist yet.
 */
#include "suggest/suggest_decisions.h"

#include "core/error_texts.h"
#include "core/paths.h"
#include "core/record_file.h"
#include "core/text_rules.h"

#include <algorithm>

namespace velora::suggest {

namespace {

using namespace Qt::Literals::StringLiterals;

// Fields per record: phrase, code and date, in the order save writes them.
constexpr int kFields = 3;

QString decisionsPath(const QString& dataRoot) {
    return resolvePath(dataRoot, kDecisionsFile);
}

QString samePhraseKey(const QString& phrase) {
    // Runs of blanks collapse and the ends are trimmed first, so "  zeytin   yağı" and "zeytin
    // yağı" give the same key.
    return turkishFold(phrase.simplified());
}

Result<bool> save(const QString& dataRoot, const std::vector<Decision>& decisions) {
    RecordWriter writer;
    for (const Decision& d : decisions)
        writer.string(d.phrase).string(d.code).date(d.decided).endRecord();
    Result<bool> saved = writer.saveAtomically(decisionsPath(dataRoot));
    // The failure names the decisions file, whatever the writer reported.
    if (saved.failure)
        saved.failure->file = kDecisionsFile;
    return saved;
}

// The decisions for a change: refused unless the file was read whole (or is not there yet).
Result<std::vector<Decision>> readForChange(const QString& dataRoot) {
    Result<std::vector<Decision>> read = readDecisions(dataRoot);
    // Only "not found" is cleared, leaving an empty list so the first add creates the file; any
    // other failure keeps a partial list from being written over the records after the fault.
    if (read.failure && read.failure->number == ErrFileNotFound)
        read.failure.reset();
    return read;
}

} // namespace

Result<std::vector<Decision>> readDecisions(const QString& dataRoot) {
    Result<std::vector<Decision>> result;
    // Checked before opening so a missing file fails with ErrFileNotFound, the case readForChange
    // accepts.
    if (!fileExists(dataRoot, kDecisionsFile)) {
        result.failure = Failure{ErrFileNotFound, kDecisionsFile, 0, errorDescription(ErrFileNotFound)};
        return result;
    }
    Result<RecordReader> opened = RecordReader::open(decisionsPath(dataRoot));
    if (!opened.ok()) {
        result.failure = opened.failure;
        result.failure->file = kDecisionsFile;
        return result;
    }
    RecordReader& reader = opened.value;
    std::vector<FieldView> fields;
    while (!reader.atEnd()) {
        // Taken before reading so a failure points at the line where the broken record starts.
        const int recordLine = reader.line();
        if (!reader.readFields(kFields, fields)) {
            result.failure = reader.failure();
            result.failure->file = kDecisionsFile;
            result.failure->line = recordLine;
            break;
        }
        // The third field must be a valid date; text there stops the read like a damaged record.
        if (fields[2].kind != FieldView::Kind::Date || !fields[2].date.isValid()) {
            result.failure =
                Failure{ErrTypeMismatch, kDecisionsFile, recordLine, u"The decision date is not a date"_s};
            break;
        }
        result.value.push_back({fields[0].text(), fields[1].text(), fields[2].date});
    }
    return result;
}

Result<bool> addDecision(const QString& dataRoot, const QString& phrase, const QString& code,
                         const QDateTime& now) {
    Result<bool> result;
    Result<std::vector<Decision>> read = readForChange(dataRoot);
    if (read.failure) {
        result.failure = read.failure;
        return result;
    }
    const QString key = samePhraseKey(phrase);
    // Every earlier decision with the same key goes before the new one is appended, so each phrase
    // appears once and the newest sits last.
    std::erase_if(read.value, [&](const Decision& d) { return samePhraseKey(d.phrase) == key; });
    read.value.push_back({phrase.simplified(), code, now});
    return save(dataRoot, read.value);
}

Result<int> removeDecisions(const QString& dataRoot, const std::vector<Decision>& chosen) {
    Result<int> result;
    Result<std::vector<Decision>> read = readForChange(dataRoot);
    if (read.failure) {
        result.failure = read.failure;
        return result;
    }
    const size_t before = read.value.size();
    std::erase_if(read.value, [&](const Decision& d) {
        // Matches on phrase, code and date together; an entry differing in any one removes
        // nothing.
        return std::find(chosen.begin(), chosen.end(), d) != chosen.end();
    });
    result.value = static_cast<int>(before - read.value.size());
    // Nothing matched: the file is left untouched.
    if (result.value == 0)
        return result;
    const Result<bool> saved = save(dataRoot, read.value);
    if (saved.failure) {
        result.failure = saved.failure;
        // The file was not rewritten, so nothing counts as removed.
        result.value = 0;
    }
    return result;
}

Workbook decisionsWorkbook(const std::vector<Decision>& decisions) {
    Workbook book;
    book.setTitle(u"Kararlarım"_s);
    Worksheet& sheet = book.addSheet(u"Kararlarım"_s);
    sheet.setText(1, 1, u"Eşyanın tanımı"_s);
    sheet.setText(1, 2, u"GTİP"_s);
    sheet.setText(1, 3, u"Tarih"_s);
    sheet.setBold(CellRange::rows(1, 1, 1, 3));
    sheet.setColumnWidth(1, 60);
    sheet.setColumnWidth(2, 18);
    sheet.setColumnWidth(3, 18);
    // Row 1 holds the headings, so the first decision lands on row 2.
    int row = 1;
    for (const Decision& d : decisions) {
        ++row;
        sheet.setText(row, 1, d.phrase);
        sheet.setText(row, 2, d.code);
        sheet.setText(row, 3, d.decided.toString(u"dd.MM.yyyy HH:mm"_s));
    }
    return book;
}

} // namespace velora::suggest

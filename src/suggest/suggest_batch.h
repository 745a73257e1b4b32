#pragma once

// A whole list of goods at once (an invoice's lines): the items read from a text file (one
// description a line), a CSV file (the first column) or a workbook (.xlsx: column A of the first
// sheet), each asked like a single phrase.
//
//   Result<BatchList> list = readBatchList(path, index);
//   for (const BatchItem& item : list.value.items) index.suggest(item.text, options);

#include "core/errors.h"
#include "platform/workbook.h"
#include "suggest/suggest_index.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace velora::suggest {

struct BatchItem {
    int line = 0; // 1-based line of the file (the row of the sheet)
    QString text;
};

struct SkippedLine {
    int line = 0;
    QString why; // "boş satır", "sınıflandırılacak kelime yok: …"
};

struct BatchList {
    std::vector<BatchItem> items;
    std::vector<SkippedLine> skipped; // blank lines and junk, in file order
    int headerLine = 0;               // the header row left out (0: none)
};

// Largest list file read.
inline constexpr qint64 kMaxBatchBytes = 64ll * 1024 * 1024;

// One entry of a list as it is read: an item to classify, a line left out (`text` says why), or
// the header row.
struct BatchEntry {
    enum class Kind { Item, Skipped, Header };
    Kind kind = Kind::Item;
    int line = 0;
    QString text;
};

// Reads a list file and hands over its entries in file order as they are read, keeping none: a
// list of any number of lines costs the memory of its file (at most kMaxBatchBytes) and of one
// entry. Rules as readBatchList. The failure, if any, comes after the entries read before it.
std::optional<Failure> forEachBatchEntry(const QString& path, const SuggestIndex& index,
                                         const std::function<void(const BatchEntry&)>& take);

// The items of a list file. A first row that names no goods (no word of it is known to the
// index, "Eşyanın Tanımı") is taken as a header and left out. A file that is not what its name
// or content says (an ".xlsx" that is no workbook) fails with the file and what is wrong.
Result<BatchList> readBatchList(const QString& path, const SuggestIndex& index);
// The items of pasted text: one a line, or the first column of comma-, semicolon- or
// tab-separated lines when `csv`.
BatchList batchListOfText(const QString& text, bool csv, const SuggestIndex& index);

// The results as one workbook row per item: line, description, then for each suggestion its
// code, wording and confidence.
class BatchWorkbook {
public:
    explicit BatchWorkbook(int top);
    void add(const BatchItem& item, const std::vector<Suggestion>& suggestions);
    const Workbook& workbook() const { return m_book; }

private:
    Workbook m_book;
    Worksheet* m_sheet;
    int m_row = 1;
};

} // namespace velora::suggest

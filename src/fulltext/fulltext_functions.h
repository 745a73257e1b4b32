#pragma once

#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace velora::fulltext {

// Registers the index's own FTS5 functions on a connection.
//
// "velora_rank(title weight, body weight)": BM25 (k1 1.2, b 0.75) with
// the inverse document frequency ln(1 + (N - n + 0.5) / (n + 0.5)), which stays above zero for a
// word that nearly every document holds, so such a query still ranks its hits by how often and in
// which column the word occurs. Like FTS5's bm25(), it returns the score negated (lower is better).
//
// "velora_plan()": where a hit's passage lies (planText()), as FTS5's snippet() would choose it:
// 24 words of the body around the most distinct matched phrases, or the whole title for a hit in
// the title only. The index keeps no text: the passage is made from the document read again.
// `context` (may be null; kept by the caller) spares the rank two costs per query: the documents'
// lengths in tokens (else FTS5 looks up each hit's size record) and the weight of each phrase of
// the query about to run (else each phrase is run once more over the whole table to count the
// documents holding it). A row the lengths lack is looked up; weights that do not fit the query's
// phrases are counted.
struct RankContext {
    std::unordered_map<qint64, int> lengths; // by row id
    std::vector<double> idf;                 // per phrase, in the order of the expression
};
bool registerFunctions(sqlite3* db, const RankContext* context);

// The columns of the index: the body first, as FTS5 marks every word's positions in any later
// column with two more bytes, and a body has thousands of words where a title has a few.
inline constexpr int kBodyColumn = 0;
inline constexpr int kTitleColumn = 1;

// Where a hit's passage lies: the column (-1: no match there), the words from..until (token
// numbers, until excluded) and the matched runs among them (first..last, inclusive).
struct PassagePlan {
    int column = -1;
    int from = 0;
    int until = 0;
    std::vector<std::pair<int, int>> marks;
};
std::string planText(const PassagePlan& plan); // "column from until first-last ..."
std::optional<PassagePlan> parsePlan(std::string_view text);
// The passage of a text (UTF-8) by its plan: the words as written, the matched runs between
// kMarkOpen and kMarkClose, "…" where the text goes on before or after.
std::string planPassage(const std::string& text, const PassagePlan& plan);
// True when the text holds at least `count` words.
bool holdsWords(const std::string& text, int count);

// ln(1 + (N - n + 0.5) / (n + 0.5)): N documents, n of them holding the word.
double inverseDocumentFrequency(double documents, double holding);

// Reads the lengths FTS5 keeps (table "<fts>_docsize": one varint per column per row).
bool readDocumentLengths(sqlite3* db, const char* docsizeTable, RankContext& out);

} // namespace velora::fulltext

#pragma once

#include <QtGlobal>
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
// "velora_passage()": the passage of a hit, as FTS5's snippet() makes it (24 words of the body
// around the most distinct matched phrases, matches between kMarkOpen and kMarkClose, "…" where
// the body goes on) but reading the body only up to the passage's end: a hit deep in a long
// document, or many hits, no longer cost a pass over the whole text per hit. A hit in the title
// only gives the title, marked.
// `context` (may be null; kept by the caller) spares the rank two costs per query: the documents'
// lengths in tokens (else FTS5 looks up each hit's size record) and the weight of each phrase of
// the query about to run (else each phrase is run once more over the whole table to count the
// documents holding it). A row the lengths lack is looked up; weights that do not fit the query's
// phrases are counted.
struct RankContext {
    std::unordered_map<qint64, int> lengths; // by row id
    std::vector<double> idf;                 // per phrase, in the order of the expression
    sqlite3_stmt* row = nullptr;             // a row's packed body by id (?1), for passages
};
bool registerFunctions(sqlite3* db, const RankContext* context);

// ln(1 + (N - n + 0.5) / (n + 0.5)): N documents, n of them holding the word.
double inverseDocumentFrequency(double documents, double holding);

// Reads the lengths FTS5 keeps (table "<fts>_docsize": one varint per column per row).
bool readDocumentLengths(sqlite3* db, const char* docsizeTable, RankContext& out);

} // namespace velora::fulltext

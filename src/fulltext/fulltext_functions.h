#pragma once

struct sqlite3;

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
bool registerFunctions(sqlite3* db);

} // namespace velora::fulltext

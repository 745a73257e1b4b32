#pragma once

#include <QString>

namespace velora::fulltext {

// What the user typed, made into an FTS5 expression the user cannot steer: words in any order
// (all must occur), "a quoted phrase", a trailing "*" for a prefix. Every other character, FTS5's
// own syntax included (NEAR, -, :, ^, parentheses), is plain text that only separates words.
struct MatchExpression {
    QString match;   // the FTS5 MATCH text; empty when the query cannot be searched
    QString problem; // the Turkish message shown instead
    int terms = 0;
};

inline constexpr int kMaxQueryChars = 500;
inline constexpr int kMaxQueryTerms = 32;

MatchExpression buildMatchExpression(const QString& typed, bool loose);

} // namespace velora::fulltext

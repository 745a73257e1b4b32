#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace velora::fulltext {

// What the user typed, made into an FTS5 expression the user cannot steer: words in any order
// (all must occur), "a quoted phrase", a trailing "*" for a prefix. Every other character, FTS5's
// own syntax included (NEAR, -, :, ^, parentheses), is plain text that only separates words.
struct MatchPhrase {
    std::vector<std::string> tokens; // folded, as the index holds them
    bool prefix = false;             // the last token is a prefix
};
struct MatchExpression {
    QString match;   // the FTS5 MATCH text; empty when the query cannot be searched
    QString problem; // the Turkish message shown instead
    int terms = 0;
    std::vector<MatchPhrase> phrases; // the phrases of `match`, in the order FTS5 numbers them
};

inline constexpr int kMaxQueryChars = 500;
inline constexpr int kMaxQueryTerms = 32;

// The index's spellings of a loose form: the words whose loose form it is; for a prefix, the
// distinct beginnings of that many letters of the words whose loose form starts with it.
using SpellingLookup = std::function<std::vector<std::string>(const std::string& loose, bool prefix)>;
// A loose term stands for every spelling of its words (at most this many phrases).
inline constexpr int kMaxLoosePhrases = 64;

// Whether any document holds a phrase (every one of its words, at least).
using PhraseFilter = std::function<bool(const MatchPhrase&)>;

// `loose`: each word matches every spelling of its loose form that `spellings` names, and itself;
// the spellings `held` says no document holds are left out (one is kept when none is held).
MatchExpression buildMatchExpression(const QString& typed, bool loose, const SpellingLookup& spellings = {},
                                     const PhraseFilter& held = {});

} // namespace velora::fulltext

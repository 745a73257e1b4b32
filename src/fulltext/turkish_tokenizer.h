#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

struct sqlite3;
struct fts5_api;

namespace velora::fulltext {

// The tokenizer of the index, registered on each connection as "velora_tr". Words are runs of
// letters and digits; each is folded the Turkish way (İ→i, I→ı, lower case) and keeps its byte
// offsets into the original text, so passages show the text as written. Only that form is indexed:
// a loose query asks for every spelling the index holds of its loose form (see SpellingSink).
inline constexpr const char* kTokenizerName = "velora_tr";
// Longer runs are no words (encoded data, lines of dashes) and are not indexed.
inline constexpr int kMaxTokenChars = 64;

// The words met while documents are indexed whose loose form (no Turkish letters) differs from
// them, each once per connection: the index keeps them so a loose query can name their spellings.
struct SpellingSink {
    bool on = false; // documents are being indexed
    // The text handed over is a list of words as the index holds them, one space between: each is
    // taken as it is (a document is taken out of the index by its words, not its text).
    bool verbatim = false;
    std::vector<std::pair<std::string, std::string>> met; // (loose form, word), not yet kept
    std::unordered_set<std::string> seen;                 // words already handed over
};

// The connection's FTS5 interface (null when SQLite has no FTS5).
fts5_api* fts5Api(sqlite3* db);

// true on success. `sink` (may be null) collects the spellings of the documents indexed.
bool registerTurkishTokenizer(sqlite3* db, SpellingSink* sink = nullptr);

// The tokens of a UTF-8 text as the index sees them: the folded word, its loose form when that
// differs ("" otherwise), and its start and end byte; `forms` says which of them are made.
struct Token {
    std::string text;
    std::string loose;
    int start = 0;
    int end = 0;
};
enum class TokenForms {
    Folded,         // the folded word
    FoldedAndLoose, // and its loose form
    BoundsOnly,     // neither: the start and end only (where a text's words are)
};
void tokenize(std::string_view utf8, const std::function<bool(const Token&)>& sink,
              TokenForms forms = TokenForms::FoldedAndLoose);

// The loose form of a folded token ("müşavir" → "musavir").
std::string looseForm(const Token& token);

} // namespace velora::fulltext

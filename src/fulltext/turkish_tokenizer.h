#pragma once

#include <QString>
#include <functional>
#include <string>
#include <string_view>

struct sqlite3;

namespace velora::fulltext {

// The tokenizer of the index, registered on each connection as "velora_tr". Words are runs of
// letters and digits; each is folded the Turkish way (İ→i, I→ı, lower case) and keeps its byte
// offsets into the original text, so passages show the text as written. A word whose loose form
// (no Turkish letters) differs is indexed a second time at the same place as "~" + loose form.
inline constexpr const char* kTokenizerName = "velora_tr";
// A query string that starts with this character asks for the loose forms.
inline constexpr char16_t kLooseMark = 0xE000;
// Longer runs are no words (encoded data, lines of dashes) and are not indexed.
inline constexpr int kMaxTokenChars = 64;

// true on success.
bool registerTurkishTokenizer(sqlite3* db);

// The tokens of a UTF-8 text as the index sees them: (token, start byte, end byte, colocated).
// `query`: text of a query string (a leading kLooseMark asks for the loose alternatives).
struct Token {
    std::string text;
    int start = 0;
    int end = 0;
    bool colocated = false;
};
void tokenize(std::string_view utf8, bool query, const std::function<bool(const Token&)>& sink);

} // namespace velora::fulltext

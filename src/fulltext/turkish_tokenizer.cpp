/*
 * Splits UTF-8 text into words, folds each word the Turkish way and optionally makes its loose
 * form, and plugs this splitter into SQLite FTS5 as a custom tokenizer. tokenize() is the one
 * scanner: the query code calls it directly, and xTokenize calls it whenever FTS5 indexes or
 * queries text. The SpellingSink registered with a connection becomes the tokenizer handle. While
 * its on flag is set, document tokenization records each new word whose loose form differs. While
 * verbatim is set, document text is taken as words separated by spaces, with no folding.
 */
#include "fulltext/turkish_tokenizer.h"

#include "core/text_rules.h"

#include <QChar>
#include <sqlite3.h>

namespace velora::fulltext {

namespace {

// One code point from UTF-8; malformed bytes are taken one at a time as U+FFFD (no letter).
char32_t nextCodePoint(std::string_view s, size_t& i) {
    // ASCII bytes are returned as they are. For any other lead byte, its high bits give the number
    // of continuation bytes; a stray continuation byte (0x80–0xBF) or a byte from 0xF8 up gets -1
    // and becomes one U+FFFD.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        ++i;
        return c;
    }
    const int extra = c >= 0xF8 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: 0x3F >> 1 = 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // A sequence cut short by the end of the text or by a byte that is not a continuation
        // consumes only its lead byte, so the following byte is read again as a fresh start and a
        // valid character there is not lost.
        if (i + static_cast<size_t>(k) >= s.size()) {
            ++i;
            return 0xFFFD;
        }
        const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

// Standard UTF-8 encoding chosen by range: one byte below 0x80, two below 0x800, three below
// 0x10000, four above.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Below 0x80 only ASCII letters and digits count, so spaces and punctuation always separate words;
// combining marks count as word characters, so a letter followed by a combining accent stays one
// word.
inline bool isWordChar(char32_t cp) {
    if (cp < 0x80)
        return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= '0' && cp <= '9');
    if (cp == 0xFFFD)
        return false;
    // Latin-1 and Latin Extended-A letters (the Turkish ones among them) without the table look-up.
    if (cp >= 0xC0 && cp <= 0x17F)
        return cp != 0xD7 && cp != 0xF7;
    const QChar::Category cat = QChar::category(cp);
    return QChar::isLetterOrNumber(cp) || cat == QChar::Mark_NonSpacing ||
           cat == QChar::Mark_SpacingCombining;
}

// A tokenizer instance is the connection's spelling sink; a connection without one gets a sink
// that is never switched on (FTS5 needs a non-null handle).
int xCreate(void* sink, const char**, int, Fts5Tokenizer** out) {
    // The static sink outlives every tokenizer instance; its on and verbatim flags are never set,
    // so a connection registered without a sink neither records spellings nor reads text verbatim.
    static SpellingSink off;
    *out = reinterpret_cast<Fts5Tokenizer*>(sink ? sink : &off);
    return SQLITE_OK;
}

// Nothing to free: the handle is either the connection's sink, owned outside this code, or the
// static one.
void xDelete(Fts5Tokenizer*) {}

int xTokenize(Fts5Tokenizer* handle, void* ctx, int flags, const char* text, int size,
              int (*xToken)(void*, int, const char*, int, int, int)) {
    int rc = SQLITE_OK;
    auto* sink = reinterpret_cast<SpellingSink*>(handle);
    // Verbatim reading applies only to document text, flagged by FTS5_TOKENIZE_DOCUMENT, never to
    // queries. Each run between spaces is passed unchanged with its byte range, and i goes up to
    // size inclusive so the last word is flushed: "ab cd" yields ab at [0,2) and cd at [3,5).
    if (sink->verbatim && (flags & FTS5_TOKENIZE_DOCUMENT) != 0) {
        int start = 0;
        for (int i = 0; i <= size && rc == SQLITE_OK; ++i) {
            if (i < size && text[i] != ' ')
                continue;
            if (i > start)
                rc = xToken(ctx, 0, text + start, i - start, start, i);
            start = i + 1;
        }
        // A callback result of SQLITE_DONE ends the scan but is reported as success; any other
        // error is passed back to FTS5.
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    // Spellings are recorded only while documents are indexed with the sink switched on; only then
    // are loose forms computed, so query tokenization skips that work.
    const bool record = (flags & FTS5_TOKENIZE_DOCUMENT) != 0 && sink->on;
    tokenize(
        std::string_view(text, static_cast<size_t>(std::max(size, 0))),
        [&](const Token& t) {
            rc = xToken(ctx, 0, t.text.data(), static_cast<int>(t.text.size()), t.start, t.end);
            // seen holds every word already handed over on this connection, so each spelling
            // reaches met once; words whose loose form equals the folded word carry an empty loose
            // form and are not recorded.
            if (record && !t.loose.empty() && sink->seen.insert(t.text).second)
                sink->met.emplace_back(t.loose, t.text);
            return rc == SQLITE_OK;
        },
        record ? TokenForms::FoldedAndLoose : TokenForms::Folded);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace

std::string looseForm(const Token& token) {
    return token.loose.empty() ? token.text : token.loose;
}

// A single pass over the text: code points that are not word characters are skipped, and each
// maximal run of word characters becomes one token with its byte range [start, end) in the input.
void tokenize(std::string_view s, const std::function<bool(const Token&)>& sink, TokenForms forms) {
    const bool withLoose = forms == TokenForms::FoldedAndLoose;
    const bool folded = forms != TokenForms::BoundsOnly;
    size_t i = 0;
    Token t;
    while (i < s.size()) {
        size_t at = i;
        char32_t cp = nextCodePoint(s, i);
        if (!isWordChar(cp))
            continue;
        // One Token is reused for every word, so its strings keep their capacity; both forms are
        // cleared for each new word.
        t.text.clear();
        t.loose.clear();
        int chars = 0;
        bool differs = false;
        size_t end = at;
        // The look-ahead decodes into a copy of the index, so i moves only past code points that
        // belong to the word; end is therefore the byte just after the word's last character.
        for (;;) {
            if (folded) {
                const char32_t f = turkishFoldChar(cp);
                appendUtf8(t.text, f);
                if (withLoose) {
                    const char32_t l = looseFoldChar(f);
                    // differs turns true when any folded character has another loose form:
                    // "müşavir" differs, "kitap" does not, and then its loose form is cleared
                    // below.
                    differs |= l != f;
                    appendUtf8(t.loose, l);
                }
            }
            ++chars;
            end = i;
            if (i >= s.size())
                break;
            size_t next = i;
            cp = nextCodePoint(s, next);
            if (!isWordChar(cp))
                break;
            i = next;
        }
        // A run longer than kMaxTokenChars is dropped whole, not cut; the limit counts code
        // points, not bytes, and applies in BoundsOnly mode too.
        if (chars > kMaxTokenChars)
            continue;
        if (!differs)
            t.loose.clear();
        t.start = static_cast<int>(at);
        t.end = static_cast<int>(end);
        // The sink returning false stops the whole scan; hasWord uses this to stop at the first
        // word, and xTokenize uses it when FTS5 reports an error.
        if (!sink(t))
            return;
    }
}

// The fts5() SQL function writes the API pointer into a bound pointer of type "fts5_api_ptr"; if
// the statement cannot be prepared, FTS5 is absent, and the pointer stays null whenever nothing
// was written.
fts5_api* fts5Api(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &stmt, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_bind_pointer(stmt, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    return api;
}

bool registerTurkishTokenizer(sqlite3* db, SpellingSink* sink) {
    fts5_api* api = fts5Api(db);
    if (!api)
        return false;
    // The callback table is static so it lives on after this call; sink is passed as the user data
    // that FTS5 hands to xCreate, so each tokenizer instance made on this connection gets it as
    // its handle.
    static fts5_tokenizer tokenizer{xCreate, xDelete, xTokenize};
    return api->xCreateTokenizer(api, kTokenizerName, sink, &tokenizer, nullptr) == SQLITE_OK;
}

} // namespace velora::fulltext

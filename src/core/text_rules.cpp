/*
 * Folds text for comparisons that ignore Turkish letter case, matches wildcard patterns, splits
 * search phrases, reads leading numbers and cuts text with a mark. A table built once holds the
 * folded form of the first 256 code units, with "I" set to dotless ı; foldChar reads it, maps İ to
 * plain i, leaves surrogate halves as they are and lowers everything else through QChar. looseFold
 * runs the Turkish fold first and then the loose step, so looseFoldChar expects a character that
 * is already folded. wildcardMatch compiles its pattern into tokens and a shared range list on
 * each call, then matches with a single backtrack point.
 */
#include "core/text_rules.h"

#include <algorithm>
#include <array>
#include <vector>

namespace velora {
namespace {

struct FoldTable {
    std::array<char16_t, 256> low{};
    FoldTable() {
        for (int c = 0; c < 256; ++c)
            low[c] = static_cast<char16_t>(QChar::toLower(static_cast<char32_t>(c)));
        // Set after the loop so that it overrides QChar's own lowering of "I" to "i".
        low['I'] = 0x0131; // dotless ı
    }
};

const FoldTable& foldTable() {
    // Built on the first call only, as a function-local static.
    static const FoldTable t;
    return t;
}

inline char16_t foldChar(char16_t c, const FoldTable& t) {
    if (c < 0x100)
        return t.low[c];
    if (c == 0x0130) // İ
        return u'i';
    // A lone surrogate half is returned as it is, so characters outside the basic plane keep their
    // case in turkishFold, which works one code unit at a time.
    if (QChar::isSurrogate(c))
        return c;
    return static_cast<char16_t>(QChar::toLower(static_cast<char32_t>(c)));
}

struct Token {
    enum Type { Literal, Any, Digit, Set, Star } type = Literal;
    char16_t ch = 0;
    bool negate = false;
    // Half-open span [rangeBegin, rangeEnd) of the shared range list, used only by a Set token.
    int rangeBegin = 0, rangeEnd = 0; // into the range list
};

struct Range {
    char16_t lo, hi;
};

// Compiles a pattern; false for a malformed one ("[" without "]", a reversed range).
bool compile(QStringView pattern, std::vector<Token>& tokens, std::vector<Range>& ranges) {
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const char16_t c = pattern[i].unicode();
        Token tok;
        if (c == u'*') {
            // Consecutive stars collapse into one token, since "**" matches the same texts as "*".
            if (!tokens.empty() && tokens.back().type == Token::Star)
                continue;
            tok.type = Token::Star;
        } else if (c == u'?') {
            tok.type = Token::Any;
        } else if (c == u'#') {
            tok.type = Token::Digit;
        } else if (c == u'[') {
            // The list runs to the first "]" after the "[", and its characters are taken
            // literally, so "[*]" matches only a star.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            QStringView list = pattern.mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue; // "[]" matches the empty string
            tok.type = Token::Set;
            // "!" negates only when something follows it, so "[!]" is a set that holds "!" itself.
            if (list.size() > 1 && list[0] == u'!') {
                tok.negate = true;
                list = list.mid(1);
            }
            tok.rangeBegin = static_cast<int>(ranges.size());
            for (qsizetype k = 0; k < list.size(); ++k) {
                const char16_t lo = list[k].unicode();
                // A dash forms a range only when a character stands on each side of it: "[a-]"
                // holds 'a' and '-' as single members.
                if (k + 2 < list.size() && list[k + 1] == u'-') {
                    const char16_t hi = list[k + 2].unicode();
                    // A reversed range such as "[z-a]" makes the whole pattern malformed, and
                    // wildcardMatch then rejects every text.
                    if (hi < lo)
                        return false;
                    ranges.push_back({lo, hi});
                    k += 2;
                } else {
                    ranges.push_back({lo, lo});
                }
            }
            tok.rangeEnd = static_cast<int>(ranges.size());
        } else {
            tok.ch = c;
        }
        tokens.push_back(tok);
    }
    return true;
}

inline bool matchesOne(const Token& tok, char16_t c, const std::vector<Range>& ranges) {
    switch (tok.type) {
    case Token::Literal:
        return c == tok.ch;
    case Token::Any:
        return true;
    case Token::Digit:
        return c >= u'0' && c <= u'9';
    case Token::Set: {
        bool in = false;
        for (int r = tok.rangeBegin; r < tok.rangeEnd && !in; ++r)
            in = c >= ranges[r].lo && c <= ranges[r].hi;
        // A negated set flips the answer: "[!0-9]" accepts any character outside the digits.
        return in != tok.negate;
    }
    case Token::Star:
        break;
    }
    return false;
}

inline bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

} // namespace

QString turkishFold(QStringView text) {
    const FoldTable& t = foldTable();
    QString out(text.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const char16_t* src = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        dst[i] = foldChar(src[i], t);
    return out;
}

char32_t turkishFoldChar(char32_t c) {
    if (c <= 0xFFFF && !QChar::isSurrogate(c))
        return foldChar(static_cast<char16_t>(c), foldTable());
    return QChar::toLower(c);
}

char32_t looseFoldChar(char32_t folded) {
    switch (folded) {
    case 0x00E7:
        return u'c'; // ç
    case 0x011F:
        return u'g'; // ğ
    case 0x0131:
        return u'i'; // ı
    case 0x00F6:
        return u'o'; // ö
    case 0x015F:
        return u's'; // ş
    case 0x00FC:
        return u'u'; // ü
    case 0x00E2:
        return u'a'; // â
    case 0x00EE:
        return u'i'; // î
    case 0x00FB:
        return u'u'; // û
    default:
        return folded;
    }
}

QString looseFold(QStringView text) {
    QString out = turkishFold(text);
    for (QChar& c : out)
        c = QChar(static_cast<char16_t>(looseFoldChar(c.unicode())));
    return out;
}

bool wildcardMatch(QStringView text, QStringView pattern) {
    std::vector<Token> tokens;
    std::vector<Range> ranges;
    // A malformed pattern matches nothing, not even an empty text.
    if (!compile(pattern, tokens, ranges))
        return false;
    // Every token but "*" takes exactly one character, so going back to the last "*" only is
    // enough: the work stays within text length times pattern length.
    const size_t n = static_cast<size_t>(text.size());
    const size_t m = tokens.size();
    size_t t = 0, p = 0;
    size_t starP = SIZE_MAX, starT = 0;
    while (t < n) {
        if (p < m && tokens[p].type == Token::Star) {
            // A star first takes no characters; the tokens after it are tried at the current
            // position.
            starP = p++;
            starT = t;
        } else if (p < m && matchesOne(tokens[p], text[t].unicode(), ranges)) {
            ++t;
            ++p;
        } else if (starP != SIZE_MAX) {
            // After a mismatch, the last star takes one more character and the tokens after it are
            // retried. For "abcd" against "a*d", the star grows over "b" and then "c" until "d"
            // matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest, so an empty text matches only an empty pattern, "[]" or
    // stars alone.
    while (p < m && tokens[p].type == Token::Star)
        ++p;
    return p == m;
}

QStringList splitPhrase(QStringView phrase) {
    QStringList terms;
    qsizetype i = 0;
    const qsizetype n = phrase.size();
    while (i < n) {
        while (i < n && isBlank(phrase[i]))
            ++i;
        const qsizetype start = i;
        while (i < n && !isBlank(phrase[i]))
            ++i;
        if (i > start) {
            QString term = phrase.mid(start, i - start).toString();
            // The replacement happens after the split, so "a+b c" gives the terms "a b" and "c"; a
            // phrase that is empty or all blanks gives no terms.
            term.replace(u'+', u' ');
            terms.append(term);
        }
    }
    return terms;
}

bool isRepealed(QStringView text) {
    static const QString word = QStringLiteral("mülga");
    // The fold keeps one code unit per code unit, so a text shorter than the word cannot contain
    // it.
    if (text.size() < word.size())
        return false;
    return turkishFold(text).contains(word);
}

double leadingNumber(QStringView text) {
    // Blanks (spaces, tabs, line feeds) are ignored anywhere, as the classic Val did.
    QByteArray digits;
    digits.reserve(32);
    bool seenDigit = false, seenPoint = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
            ++i;
    };
    skip();
    // A sign counts only before the first digit; "+" is dropped, and "-" is passed on for the
    // conversion.
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            digits.append('-');
        ++i;
    }
    for (;; ++i) {
        // Blanks are skipped between digits too: " 1 2.5" reads as 12.5. A second point ends the
        // number.
        skip();
        if (i >= n)
            break;
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            digits.append(static_cast<char>(c));
            seenDigit = true;
        } else if (c == u'.' && !seenPoint) {
            digits.append('.');
            seenPoint = true;
        } else {
            break;
        }
    }
    // Text with no digits gives 0, even "-" or "." alone.
    if (!seenDigit)
        return 0.0;
    // Exponent: E or D, optional sign, digits.
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        qsizetype j = i + 1;
        QByteArray exponent("e");
        // Only spaces and tabs are skipped inside the exponent, while the number before it also
        // skips CR and LF.
        while (j < n && isBlank(text[j]))
            ++j;
        if (j < n && (text[j] == u'-' || text[j] == u'+'))
            exponent.append(static_cast<char>(text[j++].unicode()));
        bool any = false;
        for (; j < n; ++j) {
            if (isBlank(text[j]))
                continue;
            if (text[j] < u'0' || text[j] > u'9')
                break;
            exponent.append(static_cast<char>(text[j].unicode()));
            any = true;
        }
        // An exponent with no digits is dropped: "12e" reads as 12, and "1.5D3" reads as 1500.
        if (any)
            digits.append(exponent);
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    // A text that Qt's conversion rejects gives 0.
    return ok ? value : 0.0;
}

QString cutWithMark(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text;
    // A negative length keeps nothing, so the result is "…" alone. The mark comes on top of the
    // kept characters: "abcdef" cut to 3 gives "abc…", four characters.
    qsizetype keep = std::max<qsizetype>(length, 0);
    // If the cut would fall between a high surrogate and its low half, the high half is dropped
    // too, and the result is one character shorter.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

} // namespace velora

/*
 * Turns what the user typed into an FTS5 MATCH string, plus the folded phrases it contains, or
 * into a Turkish message when the text cannot be searched. buildMatchExpression first splits the
 * text into terms, each a bare word or a quoted phrase that may be a prefix, and drops any term
 * with no word as the tokenizer sees it. It then quotes each term, so FTS5 syntax inside it stays
 * plain text. In loose mode, loosePhrases expands a term into every combination of the spellings
 * the lookup names, and the held filter prunes those no document holds. The alternatives of a term
 * are joined with OR and the terms with AND.
 */
#include "fulltext/fulltext_query.h"

#include "fulltext/turkish_tokenizer.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace velora::fulltext {

namespace {

// The callback returns false on the first token, so the scan stops there whatever the text's
// length; a string of only punctuation or spaces yields false.
bool hasWord(const QString& text) {
    bool any = false;
    const QByteArray utf8 = text.toUtf8();
    tokenize(
        std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
        [&any](const Token&) {
            any = true;
            return false;
        },
        TokenForms::Folded);
    return any;
}

// The FTS5 strings a loose term stands for: every combination of the spellings of its words (the
// last one as a prefix when asked). Empty when there are more than kMaxLoosePhrases.
QStringList loosePhrases(const QString& text, bool prefix, const SpellingLookup& spellings) {
    // Tokenized with the default forms, which include the loose form that looseForm() needs; a
    // word without Turkish letters has an empty loose form, and looseForm() falls back to its
    // folded text.
    std::vector<Token> tokens;
    const QByteArray utf8 = text.toUtf8();
    tokenize(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), [&](const Token& t) {
        tokens.push_back(t);
        return true;
    });
    // Starts from one empty phrase, so the first word's forms become the phrases themselves and
    // each later word multiplies the count: two words with 3 and 2 forms give 6 phrases, from "a
    // c", "a d" to "b d".
    QStringList phrases{QString()};
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string loose = looseForm(tokens[i]);
        QStringList forms{QString::fromStdString(loose)};
        // Only the last word is looked up as a prefix; a spelling equal to the loose form is
        // skipped because the loose form already leads the list.
        if (spellings)
            for (const std::string& w : spellings(loose, prefix && i + 1 == tokens.size()))
                if (w != loose)
                    forms << QString::fromStdString(w);
        // Checked before the next list is built, so the count never passes kMaxLoosePhrases: with
        // 8 phrases so far, a word of 9 forms would give 72 (over 64), and the whole term is
        // refused with an empty list.
        if (phrases.size() * forms.size() > kMaxLoosePhrases)
            return {};
        QStringList next;
        for (const QString& p : phrases)
            for (const QString& f : forms)
                next << (p.isEmpty() ? f : p + u' ' + f);
        phrases = next;
    }
    return phrases;
}

} // namespace

MatchExpression buildMatchExpression(const QString& typed, bool loose, const SpellingLookup& spellings,
                                     const PhraseFilter& held) {
    MatchExpression m;
    // Trimmed before both checks, so whitespace alone counts as empty; the length limit counts
    // UTF-16 units of the trimmed text.
    const QString text = typed.trimmed();
    if (text.isEmpty()) {
        m.problem = u"Lütfen aranacak kelimeleri giriniz."_s;
        return m;
    }
    if (text.size() > kMaxQueryChars) {
        m.problem = u"Aranacak metin çok uzun: en çok %1 karakter yazılabilir."_s.arg(kMaxQueryChars);
        return m;
    }
    struct Term {
        QString text;
        bool prefix = false;
    };
    QList<Term> terms;
    // A quote opens a phrase that runs to the next quote, or to the end when none closes it; any
    // other term runs up to whitespace or a quote, so a"b gives the two terms a and b.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Term t;
        if (c == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            t.text = text.mid(i + 1, end - i - 1);
            i = close < 0 ? end : close + 1;
        } else {
            qsizetype end = i;
            while (end < text.size() && !text[end].isSpace() && text[end] != u'"')
                ++end;
            t.text = text.mid(i, end - i);
            i = end;
        }
        // A star right after a closing quote makes the quoted phrase a prefix; trailing stars on a
        // bare word are stripped by the loop below, any number of them, so abc** becomes abc with
        // prefix set.
        if (i < text.size() && text[i] == u'*' && !t.text.isEmpty()) { // "a phrase"*
            t.prefix = true;
            ++i;
        }
        while (t.text.endsWith(u'*')) {
            t.text.chop(1);
            t.prefix = true;
        }
        // Quotes left inside a term are removed so they cannot close the FTS5 string it is wrapped
        // in later; a term such as "*" or "--" with no word is dropped.
        t.text.remove(u'"');
        if (hasWord(t.text))
            terms << t;
    }
    if (terms.isEmpty()) {
        m.problem = u"Aranacak bir kelime yok: yalnız işaretler yazılmış."_s;
        return m;
    }
    // The term limit applies after wordless terms were dropped, so punctuation typed between words
    // does not count toward it.
    if (terms.size() > kMaxQueryTerms) {
        m.problem = u"Çok fazla kelime: en çok %1 kelime aranabilir."_s.arg(kMaxQueryTerms);
        return m;
    }
    QStringList parts;
    for (const Term& t : terms) {
        // Outside loose mode the term text goes into the quotes unchanged and FTS5 runs the
        // table's tokenizer over it; loose mode names the folded spellings explicitly.
        const QStringList phrases = loose ? loosePhrases(t.text, t.prefix, spellings) : QStringList{t.text};
        if (phrases.isEmpty()) {
            m.problem =
                u"\"%1\" Türkçe karakterler yok sayılınca çok fazla yazılışa karşılık geliyor; daha uzun yazınız."_s
                    .arg(t.text);
            return m;
        }
        QStringList alternatives;
        std::vector<MatchPhrase> kept;
        for (const QString& p : phrases) {
            MatchPhrase phrase;
            phrase.prefix = t.prefix;
            const QByteArray utf8 = p.toUtf8();
            // The phrase keeps the folded tokens as the index holds them, which is what the held
            // filter and the callers of m.phrases compare against.
            tokenize(
                std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())),
                [&phrase](const Token& token) {
                    phrase.tokens.push_back(token.text);
                    return true;
                },
                TokenForms::Folded);
            // Compared by address to find the list's final element; when nothing before it was
            // held, the last alternative is kept anyway, so every term keeps at least one
            // alternative and the expression is never empty.
            const bool last = &p == &phrases.back();
            if (loose && held && !held(phrase) && !(last && kept.empty()))
                continue; // a spelling no document holds only slows the query down
            // Each alternative is a quoted FTS5 phrase with the star after the closing quote for a
            // prefix; a loose term musavir with the spelling müşavir held gives ("musavir" OR
            // "müşavir").
            alternatives << u'"' + p + u'"' + (t.prefix ? u"*"_s : QString());
            kept.push_back(std::move(phrase));
        }
        // Kept phrases are appended in the same order as their alternatives, term after term,
        // which matches the order in which FTS5 numbers the phrases of the whole expression.
        for (MatchPhrase& phrase : kept)
            m.phrases.push_back(std::move(phrase));
        parts << (alternatives.size() == 1 ? alternatives[0] : u'(' + alternatives.join(u" OR "_s) + u')');
    }
    // Terms are joined with AND so every one must occur; terms counts typed terms, not the phrases
    // they expanded to.
    m.match = parts.join(u" AND "_s);
    m.terms = static_cast<int>(terms.size());
    return m;
}

} // namespace velora::fulltext

#include "fulltext/fulltext_query.h"

#include "fulltext/turkish_tokenizer.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace velora::fulltext {

namespace {

bool hasWord(const QString& text) {
    bool any = false;
    const QByteArray utf8 = text.toUtf8();
    tokenize(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())), false,
             [&any](const Token&) {
                 any = true;
                 return false;
             });
    return any;
}

} // namespace

MatchExpression buildMatchExpression(const QString& typed, bool loose) {
    MatchExpression m;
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
        if (i < text.size() && text[i] == u'*' && !t.text.isEmpty()) { // "a phrase"*
            t.prefix = true;
            ++i;
        }
        while (t.text.endsWith(u'*')) {
            t.text.chop(1);
            t.prefix = true;
        }
        t.text.remove(u'"');
        t.text.remove(QChar(kLooseMark));
        if (hasWord(t.text))
            terms << t;
    }
    if (terms.isEmpty()) {
        m.problem = u"Aranacak bir kelime yok: yalnız işaretler yazılmış."_s;
        return m;
    }
    if (terms.size() > kMaxQueryTerms) {
        m.problem = u"Çok fazla kelime: en çok %1 kelime aranabilir."_s.arg(kMaxQueryTerms);
        return m;
    }
    QStringList parts;
    for (const Term& t : terms) {
        QString part = u"\""_s;
        if (loose)
            part += QChar(kLooseMark);
        part += t.text;
        part += u'"';
        if (t.prefix)
            part += u'*';
        parts << part;
    }
    m.match = parts.join(u' ');
    m.terms = static_cast<int>(terms.size());
    return m;
}

} // namespace velora::fulltext

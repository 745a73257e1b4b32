#include "suggest/suggest_text.h"

#include "core/text_rules.h"

#include <QSet>
#include <array>

namespace velora::suggest {

namespace {

const QSet<QString>& stopWords() {
    static const QSet<QString> words = [] {
        QSet<QString> s;
        for (const char16_t* w :
             {u"ve", u"veya", u"ile", u"ya", u"da", u"de", u"için", u"gibi", u"olan", u"olanlar", u"olarak",
              u"olup", u"diğer", u"diğerleri", u"dahil", u"bir", u"bu", u"şu", u"her", u"türlü", u"türde",
              u"cins", u"cinsten", u"ait", u"göre", u"ise", u"en", u"az", u"çok", u"fazla", u"kadar",
              u"üzere", u"dolayı", u"aşan", u"aşmayan", u"pozisyon", u"pozisyonundaki", u"pozisyonlarındaki",
              u"pozisyonda", u"fasıl", u"fasılda", u"fasıldaki", u"bölüm", u"tarife", u"gtip", u"not",
              u"notu", u"adı", u"adet", u"kg", u"marka", u"model", u"modeli", u"markalı", u"tip", u"tipi",
              u"ürün", u"ürünü", u"ürünler", u"eşya", u"eşyası", u"the", u"and", u"of", u"or", u"for",
              u"with", u"other", u"others", u"not", u"than",
              // Wording every description uses, whatever the goods.
              u"birlikte", u"bulunan", u"bulunduran", u"sahip", u"kullanılan", u"kullanılır", u"kullanılmak",
              u"mamul", u"yapılmış", u"üzerinde", u"içerisinde", u"içinde", u"olmak", u"vb", u"edilen",
              u"eden", u"yapan", u"sağlayan", u"tarafından", u"teknik", u"rapor", u"rapora", u"raporuna",
              u"ticari", u"tanımlı", u"numaralı", u"adedi", u"adet", u"cm", u"mm", u"ml", u"gr", u"lt",
              u"tarifenin", u"başka", u"yerinde", u"belirtilmeyen", u"belirtilmeyenler", u"belirtilmemiş",
              u"sadece", u"esas", u"itibariyle", u"şekilde", u"şeklinde", u"halinde", u"hale", u"amacıyla",
              u"dair", u"ilişkin", u"vasıtasıyla", u"sayesinde", u"yoluyla", u"eşyadır", u"üründür", u"olup",
              u"olduğu", u"olduğundan", u"bulunmaktadır", u"oluşmaktadır", u"olmaktadır", u"kullanılmaktadır",
              u"tasarlanmış", u"özel"})
            s.insert(QString::fromUtf16(w));
        return s;
    }();
    return words;
}

bool isNegation(QStringView w) {
    return w == u"hariç" || w == u"dışındaki" || w == u"dışında" || w == u"olmayan" || w == u"olmayanlar" ||
           w == u"değil" || w == u"excluding" || w == u"except";
}

bool isClauseEnd(QChar c) {
    return c == u',' || c == u';' || c == u':' || c == u'(' || c == u')' || c == u'[' || c == u']' ||
           c == u'.';
}

// Suffixes removed from the end of a word, longest first within each group.
constexpr std::array<const char16_t*, 63> kSuffixes = {
    u"dır",     u"dir",     u"dur",   u"dür",   u"tır",   u"tir",   u"tur",    u"tür",      u"ması",
    u"mesi",    u"masın",   u"mesin", u"ma",    u"me",    u"yla",   u"yle",    u"larından", u"lerinden",
    u"larında", u"lerinde", u"ların", u"lerin", u"ları",  u"leri",  u"lardan", u"lerden",   u"larda",
    u"lerde",   u"lar",     u"ler",   u"ından", u"inden", u"undan", u"ünden",  u"nın",      u"nin",
    u"nun",     u"nün",     u"dan",   u"den",   u"tan",   u"ten",   u"lık",    u"lik",      u"luk",
    u"lük",     u"sı",      u"si",    u"su",    u"sü",    u"lı",    u"li",     u"lu",       u"lü",
    u"da",      u"de",      u"ı",     u"i",     u"u",     u"ü",     u"a",      u"e",        u"ın"};

constexpr qsizetype kMinStem = 3;

} // namespace

bool isStopWord(QStringView foldedWord) {
    return stopWords().contains(foldedWord.toString());
}

QString stem(QStringView foldedWord) {
    QString w = foldedWord.toString();
    // Digits and codes stay as they are.
    if (!w.isEmpty() && w.front().isDigit())
        return w;
    // A consonant softened before a vowel ending ("kitabı" → "kitab", "kulaklığı" → "kulaklığ")
    // meets its hard form again, and stripping goes on from there ("kulaklık" → "kulak").
    auto harden = [](QString& word) {
        if (word.size() <= kMinStem)
            return;
        QChar& last = word.back();
        if (last == u'b')
            last = u'p';
        else if (last == u'ğ')
            last = u'k';
        else if (last == u'd')
            last = u't';
        else if (last == u'c')
            last = u'ç';
    };
    bool changed = true;
    while (changed) {
        changed = false;
        for (const char16_t* s : kSuffixes) {
            const QStringView suffix(s);
            if (w.size() - suffix.size() >= kMinStem && w.endsWith(suffix)) {
                w.chop(suffix.size());
                harden(w);
                changed = true;
                break;
            }
        }
    }
    harden(w);
    return w;
}

QStringList terms(QStringView text) {
    const QString folded = turkishFold(text);
    QStringList out;
    QStringList clause;
    bool negated = false;
    auto endClause = [&] {
        if (!negated)
            out += clause;
        clause.clear();
        negated = false;
    };
    qsizetype i = 0;
    const qsizetype n = folded.size();
    while (i < n) {
        const QChar c = folded[i];
        if (c.isLetterOrNumber()) {
            qsizetype j = i + 1;
            while (j < n && folded[j].isLetterOrNumber())
                ++j;
            const QStringView word = QStringView(folded).mid(i, j - i);
            if (isNegation(word))
                negated = true;
            else if (word.size() > 1 && !isStopWord(word) && !word.front().isDigit())
                clause << stem(word);
            i = j;
            continue;
        }
        if (isClauseEnd(c))
            endClause();
        ++i;
    }
    endClause();
    return out;
}

} // namespace velora::suggest

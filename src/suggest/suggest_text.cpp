#include "suggest/suggest_text.h"

#include "core/text_rules.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <vector>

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
// A title before a colon has at most this many words.
constexpr int kTitleWords = 8;
// A word of this length or more that holds a digit is a model or part code.
constexpr qsizetype kCodeLength = 4;
// Query weights by where a word stands: in a leading title, among the last words of the first
// sentence, elsewhere.
constexpr double kTitleWeight = 2.0;
constexpr double kHeadWeight = 1.5;
constexpr double kLaterWeight = 1.0;
// Words at the end of the first sentence that name the goods when there is no title.
constexpr int kHeadTerms = 3;

// The reduced forms of a list of words.
QSet<QString> stems(std::initializer_list<const char16_t*> words) {
    QSet<QString> s;
    for (const char16_t* w : words)
        s.insert(stem(QString::fromUtf16(w)));
    return s;
}

} // namespace

bool isMaterial(const QString& term) {
    static const QSet<QString> materials =
        stems({u"plastik", u"metal",     u"demir",  u"çelik",    u"paslanmaz", u"alüminyum", u"bakır",
               u"ahşap",   u"ağaç",      u"cam",    u"deri",     u"kumaş",     u"pamuk",     u"yün",
               u"ipek",    u"kağıt",     u"karton", u"kauçuk",   u"seramik",   u"porselen",  u"altın",
               u"gümüş",   u"polyester", u"naylon", u"sentetik", u"dokuma",    u"örme",      u"tekstil"});
    return materials.contains(term);
}

bool isModifier(const QString& term) {
    static const QSet<QString> qualifiers =
        stems({// state and use
               u"taze", u"soğutulmuş", u"dondurulmuş", u"kurutulmuş", u"kuru", u"yaş", u"işlenmiş", u"ham",
               u"yeni", u"kullanılmış", u"büyük", u"küçük", u"uzun", u"kısa", u"ağır", u"hafif", u"sıvı",
               u"katı", u"toz", u"erkek", u"kadın", u"çocuk", u"bebek", u"dişi", u"canlı", u"yağ", u"yağlı",
               u"elektrikli", u"otomatik", u"dijital", u"kablosuz", u"tek", u"çift", u"parça", u"aksam",
               // colours
               u"kırmızı", u"mavi", u"yeşil", u"sarı", u"siyah", u"beyaz", u"gri", u"pembe", u"mor",
               u"turuncu", u"kahverengi", u"lacivert", u"renkli"});
    return qualifiers.contains(term) || isMaterial(term);
}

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

namespace {

struct Token {
    qsizetype start = 0, end = 0;
    int clause = 0, sentence = 0;
    bool title = false;
    bool drop = false;
    bool brand = false; // before "marka" in its clause: a maker's name, not the goods'
};

// The words of a folded text with where they stand: the clause and the sentence, and whether they come before
// the colon of a leading title ("ODA PARFÜMÜ: ...").
std::vector<Token> tokenize(const QString& folded) {
    std::vector<Token> out;
    int clause = 0, sentence = 0;
    bool titled = false;
    const qsizetype n = folded.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = folded[i];
        if (c.isLetterOrNumber()) {
            qsizetype j = i + 1;
            while (j < n && folded[j].isLetterOrNumber())
                ++j;
            out.push_back({i, j, clause, sentence, false, false});
            i = j;
            continue;
        }
        if (isClauseEnd(c))
            ++clause;
        // A line break ends a sentence too: a ruling's first line often names the goods alone.
        if (c == u'\n' && !out.empty() && out.back().sentence == sentence) {
            ++sentence;
            ++clause;
        } else if ((c == u'.' || c == u'!' || c == u'?') && (i + 1 >= n || folded[i + 1].isSpace())) {
            // "vb." and other short abbreviations end no sentence.
            const bool abbreviation =
                !out.empty() && out.back().end == i && out.back().end - out.back().start <= 2;
            if (!abbreviation)
                ++sentence;
        }
        if (c == u':' && !titled) {
            titled = true;
            if (sentence == 0 && out.size() <= static_cast<size_t>(kTitleWords))
                for (Token& t : out)
                    t.title = true;
        }
        ++i;
    }
    return out;
}

// A word that is a verb form, not a name: the predicate a Turkish sentence ends with ("...
// oluşur", "... edilmektedir", "... anlaşılmıştır") or a participle before it ("uygulanan"). Only
// endings no name of goods has; long enough that "ekmek" or "çakmak" stay names.
bool isVerbForm(QStringView w) {
    static const std::array<const char16_t*, 5> kWords = {u"oluşur", u"gösterir", u"içerir", u"sağlar",
                                                          u"yarar"};
    for (const char16_t* v : kWords)
        if (w == QStringView(v))
            return true;
    static const std::array<const char16_t*, 28> kAlways = {
        u"maktadır", u"mektedir", u"makta", u"mekte", u"mıştır", u"miştir", u"muştur",
        u"müştür",   u"ılır",     u"ilir",  u"ulur",  u"ülür",   u"lanan",  u"lenen",
        u"mayan",    u"meyen",    u"dığı",  u"diği",  u"duğu",   u"düğü",   u"tığı",
        u"tiği",     u"tuğu",     u"tüğü",  u"acak",  u"ecek",   u"acağı",  u"eceği"};
    for (const char16_t* e : kAlways)
        if (w.size() >= 7 && w.endsWith(QStringView(e)))
            return true;
    static const std::array<const char16_t*, 6> kLong = {u"mış", u"miş", u"muş", u"müş", u"mak", u"mek"};
    for (const char16_t* e : kLong)
        if (w.size() >= 8 && w.endsWith(QStringView(e)))
            return true;
    return false;
}

QStringView wordOf(const QString& folded, const Token& t) {
    return QStringView(folded).mid(t.start, t.end - t.start);
}

// Marks what carries no meaning for classification: negated clauses, stop words, numbers and
// model or part codes.
void markDropped(const QString& folded, std::vector<Token>& tokens) {
    auto word = [&](const Token& t) { return wordOf(folded, t); };
    const size_t n = tokens.size();
    // A clause that holds a negation is dropped whole.
    for (size_t i = 0; i < n;) {
        size_t j = i;
        bool negated = false;
        for (; j < n && tokens[j].clause == tokens[i].clause; ++j)
            negated = negated || isNegation(word(tokens[j]));
        if (negated)
            for (size_t k = i; k < j; ++k)
                tokens[k].drop = true;
        i = j;
    }
    for (size_t i = 0; i < n; ++i) {
        const QStringView w = word(tokens[i]);
        if (w != u"marka" && w != u"markalı" && w != u"markası")
            continue;
        for (size_t k = i; k-- > 0 && tokens[k].clause == tokens[i].clause;)
            tokens[k].brand = true;
    }
    for (Token& t : tokens) {
        const QStringView w = word(t);
        bool digit = false;
        for (QChar c : w)
            digit = digit || c.isDigit();
        if (w.size() <= 1 || isStopWord(w) || isNegation(w) || w.front().isDigit() ||
            (digit && w.size() >= kCodeLength))
            t.drop = true;
    }
}

// A text folded and split into words, each marked kept or dropped.
struct Analysis {
    QString folded;
    std::vector<Token> tokens;
};

Analysis analyse(QStringView text) {
    Analysis a{turkishFold(text), {}};
    a.tokens = tokenize(a.folded);
    markDropped(a.folded, a.tokens);
    return a;
}

} // namespace

QStringList terms(QStringView text) {
    const Analysis a = analyse(text);
    QStringList out;
    for (const Token& t : a.tokens)
        if (!t.drop)
            out << stem(wordOf(a.folded, t));
    return out;
}

std::vector<Compound> compounds(QStringView text) {
    const Analysis a = analyse(text);
    std::vector<Compound> out;
    QSet<QString> seen;
    const auto letters = [](QStringView w) {
        return std::all_of(w.begin(), w.end(), [](QChar c) { return c.isLetter(); });
    };
    for (size_t k = 0; k + 1 < a.tokens.size(); ++k) {
        const Token& t = a.tokens[k];
        const Token& u = a.tokens[k + 1];
        if (t.drop || u.drop || t.clause != u.clause || t.sentence != u.sentence)
            continue;
        const QStringView between = QStringView(a.folded).mid(t.end, u.start - t.end);
        if (!std::all_of(between.begin(), between.end(), [](QChar c) { return c.isSpace(); }))
            continue;
        const QStringView left = wordOf(a.folded, t), right = wordOf(a.folded, u);
        if (!letters(left) || !letters(right))
            continue;
        QString term = stem(left.toString().append(right));
        if (seen.contains(term))
            continue;
        seen.insert(term);
        out.push_back({std::move(term), stem(left), stem(right)});
    }
    return out;
}

std::vector<WeightedTerm> weightedTerms(QStringView text) {
    const Analysis a = analyse(text);
    const std::vector<Token>& tokens = a.tokens;
    std::vector<WeightedTerm> out;
    QHash<QString, size_t> seen; // term -> its place in out
    // The goods a description is about are named in its title or at the end of its first
    // sentence ("... soğutma cihazının dış ünitesidir."); later sentences tell what it does.
    bool anyTitle = false;
    for (const Token& t : tokens)
        anyTitle = anyTitle || (t.title && !t.drop);
    int fromEnd = 0;
    std::vector<double> weight(tokens.size(), 1.0);
    size_t head = tokens.size();
    // The head: the last word of the title, else of the first sentence that names anything but
    // its maker; verb forms are passed over.
    size_t lastOfHeadPart = tokens.size(); // the first sentence's last word, when nothing else serves
    int headSentence = -1, firstSentence = -1;
    if (!anyTitle)
        for (const Token& t : tokens) {
            if (t.drop)
                continue;
            if (firstSentence < 0)
                firstSentence = t.sentence;
            if (!t.brand && !isVerbForm(wordOf(a.folded, t))) {
                headSentence = t.sentence;
                break;
            }
        }
    for (size_t k = tokens.size(); k-- > 0;) {
        const Token& t = tokens[k];
        if (t.drop)
            continue;
        if (lastOfHeadPart == tokens.size() && (anyTitle ? t.title : t.sentence == firstSentence))
            lastOfHeadPart = k;
        if (head == tokens.size() && (anyTitle ? t.title : t.sentence == headSentence) && !t.brand &&
            !isVerbForm(wordOf(a.folded, t)))
            head = k;
        if (t.title)
            weight[k] = kTitleWeight;
        else if (t.sentence > 0)
            weight[k] = kLaterWeight;
        else if (!anyTitle && fromEnd++ < kHeadTerms)
            weight[k] = kHeadWeight;
    }
    if (head == tokens.size())
        head = lastOfHeadPart;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].drop)
            continue;
        const QString term = stem(wordOf(a.folded, tokens[k]));
        if (const auto at = seen.constFind(term); at != seen.constEnd()) {
            out[*at].weight = std::max(out[*at].weight, weight[k]);
            out[*at].head = out[*at].head || k == head;
        } else {
            seen.insert(term, out.size());
            out.push_back({term, weight[k], wordOf(a.folded, tokens[k]).toString(), k == head});
        }
    }
    return out;
}

} // namespace velora::suggest

/*
 * Checks the text helpers through tables of input and expected output, each failure printing the
 * input that broke it: Turkish-aware case folding and a looser ASCII fold, wildcard patterns,
 * phrase splitting, the repealed-text test, leading-number parsing and cutting with a mark. One
 * test guards against exponential time in the wildcard matcher, and one against cutting through a
 * surrogate pair.
 */
#include "core/text_rules.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

TEST(TurkishFold, Cases) {
    const std::pair<QString, QString> cases[] = {
        {u"İSTANBUL"_s, u"istanbul"_s},           {u"IRMAK"_s, u"ırmak"_s}, {u"Işık İçin"_s, u"ışık için"_s},
        {u"ÇĞÖŞÜ çğöşü"_s, u"çğöşü çğöşü"_s},     {u"MÜLGA"_s, u"mülga"_s}, {u"ÀÉ Ÿ Š"_s, u"àé ÿ š"_s},
        {u"0101.21 - ABC"_s, u"0101.21 - abc"_s}, {u""_s, u""_s},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(turkishFold(in), out) << in.toStdString();
}

// looseFold maps the Turkish letters to their ASCII base (ğ→g, ı→i, ş→s) and drops circumflexes,
// but other accented letters such as À and É are only lowercased.
TEST(LooseFold, Cases) {
    const std::pair<QString, QString> cases[] = {
        {u"GÜMRÜK"_s, u"gumruk"_s},
        {u"gumruk"_s, u"gumruk"_s},
        {u"İŞLEME IŞIK"_s, u"isleme isik"_s},
        {u"Çığ Öğüt"_s, u"cig ogut"_s},
        {u"hâlâ îtibar ûfuk"_s, u"hala itibar ufuk"_s},
        {u"Âİ ÎÛ"_s, u"ai iu"_s},
        {u"menşe"_s, u"mense"_s},
        {u"ÀÉ"_s, u"àé"_s},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(looseFold(in), out) << in.toStdString();
        for (QChar c : in) // the character step agrees with the text step
            EXPECT_EQ(looseFoldChar(turkishFoldChar(c.unicode())), looseFold(QString(c)).at(0).unicode());
    }
}

// `*` takes any run of characters, `?` exactly one, `#` one digit, and [..] takes sets with ranges
// and ! for negation; a dash at the end or a star inside brackets is literal, "[]" consumes
// nothing, and an unclosed bracket or a reversed range never matches.
TEST(WildcardMatch, Cases) {
    struct Case {
        QString text, pattern;
        bool match;
    };
    const Case cases[] = {
        {u"0101.21"_s, u"0101*"_s, true},
        {u"0101.21"_s, u"01??.21"_s, true},
        {u"0101.21"_s, u"####.##"_s, true},
        {u"01a1.21"_s, u"####.##"_s, false},
        {u"abc"_s, u"a*c"_s, true},
        {u"abc"_s, u"a*b"_s, false},
        {u"abc"_s, u"ABC"_s, false}, // exact comparison
        {u"abc"_s, u"*"_s, true},
        {u""_s, u"*"_s, true},
        {u""_s, u"?"_s, false},
        {u"b"_s, u"[a-c]"_s, true},
        {u"d"_s, u"[a-c]"_s, false},
        {u"d"_s, u"[!a-c]"_s, true},
        {u"-"_s, u"[a-]"_s, true},
        {u"*"_s, u"[*]"_s, true},
        {u"a*"_s, u"a[*]"_s, true},
        {u"ax"_s, u"a[*]"_s, false},
        {u"ab"_s, u"a[]b"_s, true},
        {u"ş"_s, u"[ç-ş]"_s, true},
        {u"a"_s, u"[a"_s, false},    // malformed
        {u"b"_s, u"[z-a]"_s, false}, // reversed range
        {u"mississippi"_s, u"*sip*"_s, true},
        {u"mississippi"_s, u"m*i*s*i*p*i"_s, true},
        {u"mississippi"_s, u"m*i*s*x*p*i"_s, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcardMatch(c.text, c.pattern), c.match)
            << c.text.toStdString() << " / " << c.pattern.toStdString();
}

TEST(WildcardMatch, ManyStarsOnLongTextStaysPolynomial) {
    // A naive backtracking matcher takes exponential time here; this one finishes at once.
    const QString text(5000, u'a');
    // The pattern is "*a" thirty times and then "b"; 5000 a's with no b must fail, and the same
    // text ending in b must match.
    const QString pattern = QString(u"*a"_s).repeated(30) + u"b"_s;
    EXPECT_FALSE(wildcardMatch(text, pattern));
    EXPECT_TRUE(wildcardMatch(text + u"b"_s, pattern));
}

// Terms are split on runs of blanks, and + joins words into one term with a space ("canlı+hayvan"
// → "canlı hayvan"); blank or empty input gives an empty list.
TEST(SplitPhrase, Cases) {
    const std::pair<QString, QStringList> cases[] = {
        {u"canlı hayvan"_s, {u"canlı"_s, u"hayvan"_s}},
        {u"  canlı   hayvan  "_s, {u"canlı"_s, u"hayvan"_s}},
        {u"canlı+hayvan at"_s, {u"canlı hayvan"_s, u"at"_s}},
        {u"tek"_s, {u"tek"_s}},
        {u"   "_s, {}},
        {u""_s, {}},
    };
    for (const auto& [phrase, terms] : cases)
        EXPECT_EQ(splitPhrase(phrase), terms) << phrase.toStdString();
}

// "mülga" is found regardless of case and inside a longer word, but the ü must stay ü: "Mulga" is
// false.
TEST(IsRepealed, Cases) {
    const std::pair<QString, bool> cases[] = {
        {u"(Mülga) 2005/12 sayılı tebliğ"_s, true},
        {u"MÜLGA"_s, true},
        {u"mülgadır"_s, true},
        {u"MüLgA"_s, true},
        {u"Mulga"_s, false},
        {u"Gümrük Kanunu"_s, false},
        {u""_s, false},
    };
    for (const auto& [text, repealed] : cases)
        EXPECT_EQ(isRepealed(text), repealed) << text.toStdString();
}

// Blanks inside the number are skipped (" 12 3abc" → 123), reading stops at the first character
// that cannot continue it ("1.2.3" → 1.2, "3,5" → 3), an exponent counts only when digits follow
// ("2e" → 2), and no leading digit gives 0.
TEST(LeadingNumber, Cases) {
    const std::pair<QString, double> cases[] = {
        {u"12abc"_s, 12},  {u" 12 3abc"_s, 123}, {u"1 2 3"_s, 123}, {u"-4.5x"_s, -4.5},
        {u"+7"_s, 7},      {u"abc"_s, 0},        {u""_s, 0},        {u".5"_s, 0.5},
        {u"1.2.3"_s, 1.2}, {u"07"_s, 7},         {u"2e3"_s, 2000},  {u"2e"_s, 2},
        {u"B1"_s, 0},      {u"  \t26"_s, 26},    {u"-"_s, 0},       {u"3,5"_s, 3},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(text), value) << text.toStdString();
}

// Text no longer than `length` comes back unchanged; longer text keeps `length` units plus "…",
// one unit fewer when the cut would fall inside a surrogate pair, and length 0 gives "…" alone.
TEST(CutWithMark, ACutAlwaysShowsAndNeverSplitsASurrogatePair) {
    const QString emoji = QString::fromUcs4(U"\U0001F4E6"); // two UTF-16 units
    const struct {
        QString text;
        qsizetype length;
        QString expected;
    } cases[] = {
        {u"Gümrük"_s, 6, u"Gümrük"_s},
        {u"Gümrük"_s, 10, u"Gümrük"_s},
        {u"Gümrük Kanunu"_s, 6, u"Gümrük…"_s},
        {u"ab"_s + emoji + u"cd"_s, 3, u"ab…"_s}, // 3 would end between the pair's halves
        {u"ab"_s + emoji + u"cd"_s, 4, u"ab"_s + emoji + u"…"_s},
        {u"abc"_s, 0, u"…"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutWithMark(c.text, c.length), c.expected) << c.text.toStdString() << " " << c.length;
}

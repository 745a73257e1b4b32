#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace velora {

// "İ" → "i", "I" → "ı", then lower case. Comparisons after folding are exact.
QString turkishFold(QStringView text);
// The same folding for one character (a code point), for scanners that walk bytes.
char32_t turkishFoldChar(char32_t c);

// Loose folding, for what a broker types on a keyboard without Turkish letters: the Turkish
// folding, then ç→c, ğ→g, ı→i, ö→o, ş→s, ü→u, â→a, î→i, û→u ("GÜMRÜK" and "gumruk" agree).
QString looseFold(QStringView text);
// The loose step alone for one already folded character.
char32_t looseFoldChar(char32_t folded);

// Wildcards: "*" any run, "?" one character, "#" one digit, "[list]" / "[!list]" with ranges
// ("a-z"); every other character compares exactly. The whole text must match.
bool wildcardMatch(QStringView text, QStringView pattern);

// Blanks separate terms, a run of blanks is one separator, "+" inside a term becomes a blank.
QStringList splitPhrase(QStringView phrase);

// True when the text contains "mülga" in any letter case.
bool isRepealed(QStringView text);

// Numeric value the classic way: the longest leading decimal number (blanks ignored), 0 if none.
double leadingNumber(QStringView text);

// The text kept to `length` characters: a longer one keeps its beginning and ends in "…", so a cut
// always shows, and it is never cut inside a surrogate pair.
QString cutWithMark(const QString& text, qsizetype length);

} // namespace velora

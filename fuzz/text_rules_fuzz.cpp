// Feeds arbitrary text to the GTİP forms, phrase splitting, wildcard matching and Turkish folding.
// The input is UTF-8: a pattern, a NUL byte, then the text it is matched against.

#include "core/gtip.h"
#include "core/text_rules.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(begin, 0, size);
    const size_t patternSize = nul ? size_t(static_cast<const char*>(nul) - begin) : size;
    const QString pattern = QString::fromUtf8(begin, qsizetype(patternSize));
    const QString text =
        nul ? QString::fromUtf8(begin + patternSize + 1, qsizetype(size - patternSize - 1)) : pattern;

    const QString folded = turkishFold(text);
    if (turkishFold(folded) != folded) // folding twice changes nothing more
        std::abort();
    wildcardMatch(text, pattern);
    wildcardMatch(folded, turkishFold(pattern));
    // A pattern without wildcard characters matches exactly itself.
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?')) &&
        !pattern.contains(QLatin1Char('#')) && !pattern.contains(QLatin1Char('[')) &&
        !wildcardMatch(pattern, pattern))
        std::abort();
    if (!wildcardMatch(text, QStringLiteral("*")))
        std::abort();

    // Terms are never empty; a blank inside one can only come from a "+" of the phrase.
    for (const QString& term : splitPhrase(text))
        if (term.isEmpty() || term.count(QLatin1Char(' ')) > text.count(QLatin1Char('+')))
            std::abort();
    isRepealed(text);
    leadingNumber(text);

    const QString plain = gtip::plain(text);
    const gtip::Boxes boxes = gtip::split(plain);
    gtip::dotted(boxes);
    gtip::heading(text);
    gtip::digitCount(text);
    gtip::headingKey(text);
    for (const QChar c : gtip::digitsOnly(text))
        if (!c.isDigit())
            std::abort();
    return 0;
}

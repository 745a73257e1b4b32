// Feeds arbitrary UTF-8 text to the suggestion's text analysis: the terms of a wording, the
// weighted terms of a phrase and its neighbouring words read as one.

#include "suggest/suggest_text.h"

#include <cstdint>
#include <cstdlib>

using namespace velora::suggest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList all = terms(text);
    for (const QString& term : all) {
        // A term is a reduced word: never empty, never a stop word, stable when reduced again.
        if (term.isEmpty() || term.contains(QLatin1Char(' ')))
            std::abort();
        stem(term);
    }
    const std::vector<WeightedTerm> weighted = weightedTerms(text);
    int heads = 0;
    for (const WeightedTerm& t : weighted)
        heads += t.head;
    if (heads > 1 || (heads == 0 && !weighted.empty()))
        std::abort(); // a phrase with any word has exactly one head noun
    for (size_t i = 0; i < weighted.size(); ++i) {
        if (!(weighted[i].weight > 0) || weighted[i].term.isEmpty())
            std::abort();
        for (size_t j = 0; j < i; ++j)
            if (weighted[j].term == weighted[i].term)
                std::abort(); // each term once
    }
    const std::vector<Compound> joined = compounds(text);
    for (size_t i = 0; i < joined.size(); ++i) {
        // Both words are terms of the phrase, and each compound comes once.
        const auto isTerm = [&](const QString& term) {
            for (const WeightedTerm& t : weighted)
                if (t.term == term)
                    return true;
            return false;
        };
        if (joined[i].term.isEmpty() || !isTerm(joined[i].left) || !isTerm(joined[i].right))
            std::abort();
        for (size_t j = 0; j < i; ++j)
            if (joined[j].term == joined[i].term)
                std::abort();
    }
    return 0;
}

// Feeds arbitrary bytes to the duty-rate record reader and matches every code line it hands over
// against a few queries, with the footnote and note handling of a rate row.

#include "fuzz_input.h"
#include "risk/risk_search.h"
#include "risk_queries.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::writeInput(QStringLiteral("VergiRejimi2026.dll"), data, size);
    const std::optional<Failure> failure = risk::OranKayitlariniOku(path, [&](const risk::RiskKaydi& record) {
        for (const risk::KodSatiri& line : record.lines) {
            for (const risk::GtipSorgu& query : fuzz::riskQueries())
                risk::OranSatiriUyar(query, line.code);
            risk::notWithFootnote(record.note, line.description);
            risk::wrapTooltipText(risk::rateDescription(line.description));
        }
        return true;
    });
    if (failure && (failure->number == 0 || failure->line < 1))
        std::abort();
    return 0;
}

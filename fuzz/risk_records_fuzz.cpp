// Feeds arbitrary bytes to the risk-criteria record reader and matches every code line it hands
// over against a few queries, as the risk search does.

#include "fuzz_input.h"
#include "risk/risk_search.h"
#include "risk_queries.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::writeInput(QStringLiteral("risk.dll"), data, size);
    int records = 0;
    const std::optional<Failure> failure = risk::RiskKayitlariniOku(path, [&](const risk::RiskKaydi& record) {
        ++records;
        for (const risk::KodSatiri& line : record.lines)
            for (const risk::GtipSorgu& query : fuzz::riskQueries()) {
                risk::RiskSatiriUyar(query, line.code, false);
                risk::RiskSatiriUyar(query, line.code, true);
                risk::riskDescription(line.description, line.code);
            }
        risk::NotuHazirla(record.note, record.reference, QStringLiteral("AHMET YILMAZ"));
        return true;
    });
    if (failure && (failure->number == 0 || failure->line < 1))
        std::abort(); // a broken record names its line
    return 0;
}

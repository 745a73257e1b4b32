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

    // The search of one code passes most records by a byte search: it must list the same code
    // lines as reading every record, and stop at the same fault.
    for (const risk::GtipSorgu& query : fuzz::riskQueries()) {
        QStringList expected;
        const std::optional<Failure> whole =
            risk::RiskKayitlariniOku(path, [&](const risk::RiskKaydi& record) {
                for (const risk::KodSatiri& line : record.lines)
                    if (risk::RiskSatiriUyar(query, line.code, false))
                        expected << line.code;
                return true;
            });
        std::vector<std::vector<risk::RiskRow>> rows;
        const std::optional<Failure> scanned =
            risk::scanRecordFile(path, risk::ListKind::Risk, {query}, false, QString(), rows, nullptr,
                                 nullptr, risk::RowNotes::Left);
        QStringList got;
        for (const risk::RiskRow& row : rows[0])
            got << row.code;
        if (got != expected || whole.has_value() != scanned.has_value() ||
            (whole && (whole->number != scanned->number || whole->line != scanned->line)))
            std::abort();
    }
    return 0;
}

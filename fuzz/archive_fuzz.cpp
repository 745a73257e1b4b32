// Feeds arbitrary bytes to the declaration-archive reader in both of its record shapes (16 and
// 15 fields), for a few queries.

#include "fuzz_input.h"
#include "risk/risk_files.h"
#include "risk_queries.h"

using namespace velora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::writeInput(QStringLiteral("kiymetithalat.dll"), data, size);
    for (const risk::GtipSorgu& query : fuzz::riskQueries()) {
        risk::ArsivdeVarMi(path, 16, query);
        risk::ArsivdeVarMi(path, 15, query);
    }
    return 0;
}

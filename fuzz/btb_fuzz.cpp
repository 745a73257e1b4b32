// Feeds arbitrary bytes to the BTB rulings reader: a period listing, a code search and a word
// search over the same bytes, then every kept record's fields and validity.

#include "btb/btb_records.h"
#include "fuzz_input.h"

#include <QDate>

using namespace velora;
using namespace velora::btb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QDate cutoff(2024, 1, 1);

    Query all;
    Query byCode;
    byCode.kind = Query::Kind::Code;
    byCode.code = QStringLiteral("8471.30");
    Query byWords;
    byWords.kind = Query::Kind::Words;
    byWords.terms = wordByWordTerms(QStringLiteral("klavye kablosuz"));
    byWords.filters.periodMarker = periodMarker(2023);
    byWords.filters.officePattern = officePattern(1);

    const Listing listed = searchBytes(bytes, QStringLiteral("Btbler.dll"), all, cutoff);
    for (const Query& query : {byCode, byWords}) {
        const Listing found = searchBytes(bytes, QStringLiteral("Btbler.dll"), query, cutoff);
        // A narrower query never keeps more records, and stops where the full listing stops.
        if (found.size() > listed.size() || found.failure().has_value() != listed.failure().has_value())
            std::abort();
    }
    for (int i = 0; i < listed.size(); ++i) {
        const Record record = listed.record(i);
        validityText(listed.validity(i), record.issueDate);
        comparisonText(record.description, record.legalBasis);
        for (int f = 0; f < kFieldCount; ++f)
            if (listed.bytes(i, Field(f)).size() > size_t(size))
                std::abort();
    }
    if (const auto& failure = listed.failure(); failure && (failure->number == 0 || failure->line < 1))
        std::abort();
    return 0;
}

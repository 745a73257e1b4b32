#pragma once
// Queries of the risk-file targets: a heading alone, a six-digit and a full twelve-digit code,
// and a chapter heading with a blank part.

#include "core/gtip.h"
#include "risk/risk_files.h"

#include <vector>

namespace velora::fuzz {

inline const std::vector<risk::GtipSorgu>& riskQueries() {
    static const std::vector<risk::GtipSorgu> queries = [] {
        std::vector<risk::GtipSorgu> out;
        for (const char* code : {"0101", "847130", "847130000011", "0901210000"})
            out.emplace_back(gtip::split(QString::fromLatin1(code)));
        return out;
    }();
    return queries;
}

} // namespace velora::fuzz

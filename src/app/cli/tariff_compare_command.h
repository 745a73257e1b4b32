#pragma once

#include "cli_command.h"

namespace velora::cli {

// `tariff compare KEY ...` and `tariff changes ...` (args start with "compare" or "changes").
inline bool isTariffComparisonAction(const QStringList& args) {
    return !args.isEmpty() && (args.first() == u"compare" || args.first() == u"changes");
}

// Runs them: set by tariff_compare_command.cpp, which writes workbooks and so is linked into the
// full program only; null in velora-cli, which hands such a command line over.
using TariffComparisonRunner = int (*)(const QStringList& args, const CliOptions& options);
extern TariffComparisonRunner tariffComparisonRunner;

} // namespace velora::cli

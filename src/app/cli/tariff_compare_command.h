#pragma once

#include "cli_command.h"

namespace velora::cli {

// `tariff compare KEY ...` and `tariff changes ...` (args start with "compare" or "changes").
bool isTariffComparisonAction(const QStringList& args);
int runTariffComparison(const QStringList& args, const CliOptions& options);

} // namespace velora::cli

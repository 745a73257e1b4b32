#pragma once

// risk: what the single search (risk_command.cpp) and the batch over a list (risk_batch_command.cpp)
// share. The batch reads and writes workbooks, so only the full program links it.

#include "cli_command.h"

#include "core/gtip.h"
#include "risk/risk_files.h"

#include <QList>
#include <optional>

namespace velora::cli {
namespace risk_cli {

extern const char* const kUsage;

struct Options {
    QString code;
    QString batchFile;
    QString xlsxOut;
    QString year;
    bool exportSearch = false;
    bool twelve = false;
};

// The boxes of a code typed on the command line, as the split form fills them; an error text
// when the code cannot be searched.
std::optional<QString> codeBoxes(const QString& given, risk::Mode mode, gtip::Boxes& boxes);
// Twelve-digit mode filters twelve-digit criteria by the code's last pair: it needs all twelve.
std::optional<QString> twelveDigitCheck(const QString& given, const gtip::Boxes& boxes);
// Reports each failure on standard error; ExitBadUse.
int reportFailures(const QList<Failure>& failures);

// The settings the window's export reads: the name of the official-use notice and the footer.
struct ExportSettings {
    QString userName;
    QString makerWeb;
};
ExportSettings exportSettings();

} // namespace risk_cli

// `risk --batch FILE`: set by risk_batch_command.cpp in the full program; null in velora-cli, which
// hands such a command line over.
using RiskBatchRunner = int (*)(const risk_cli::Options& o, const CliOptions& options);
extern RiskBatchRunner riskBatchRunner;

} // namespace velora::cli

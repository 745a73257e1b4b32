// check: reads every record file of the data tree the program knows and lists each fault.
#include "cli_command.h"

#include "core/record_check.h"

#include <QFileInfo>

namespace velora::cli {
namespace {

constexpr const char* kUsage =
    "check  every known record file of the data tree read whole; one line per fault: "
    "path TAB line TAB error number TAB description (--json: an array of these four strings a fault)";

int runCheck(const QStringList& args, const CliOptions& options) {
    if (!args.isEmpty())
        return badUse(QStringLiteral("unknown argument \"%1\"").arg(args.front()), kUsage);
    if (!QFileInfo(options.dataRoot).isDir()) {
        printErr(QStringLiteral("%1: no such folder\n").arg(options.dataRoot));
        return ExitBadUse;
    }
    const std::vector<RecordFault> faults = checkDataTree(options.dataRoot);
    if (options.json) {
        // The description as read (line breaks and tabs kept): JSON needs no blanking.
        RowPrinter printer(options);
        for (const RecordFault& fault : faults)
            printer.row(
                {fault.path, QString::number(fault.line), QString::number(fault.number), fault.description});
        printer.finish();
    } else {
        QString out;
        for (const RecordFault& fault : faults)
            out += recordFaultLine(fault) + u'\n';
        printOut(out);
    }
    return faults.empty() ? ExitFound : ExitNothingFound;
}

VELORA_CLI_COMMAND(check, kUsage, runCheck);

} // namespace
} // namespace velora::cli

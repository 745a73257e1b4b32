// dump: every record of a record file, one line per record.
#include "cli_command.h"

#include "core/record_file.h"

namespace velora::cli {
namespace {

constexpr const char* kUsage = "dump --fields N FILE  every record of N fields, one line per record";

int runDump(const QStringList& args, const CliOptions& options) {
    int fieldCount = 0;
    QString file;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A --fields with no value after it falls through to the option check below and is
        // reported as an unknown option.
        if (a == u"--fields" && i + 1 < args.size()) {
            bool ok = false;
            fieldCount = args[++i].toInt(&ok);
            if (!ok || fieldCount <= 0)
                return badUse(QStringLiteral("--fields needs a positive number"), kUsage);
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return badUse(QStringLiteral("unknown option \"%1\"").arg(a), kUsage);
        } else if (file.isEmpty()) {
            file = a;
        } else {
            return badUse(QStringLiteral("one file only"), kUsage);
        }
    }
    if (fieldCount <= 0 || file.isEmpty())
        return badUse(QStringLiteral("dump needs --fields N and a file"), kUsage);

    // The path as given if it exists, else the stored path under the data root.
    Result<RecordReader> opened = RecordReader::open(commandLineFile(file, options));
    if (!opened.ok())
        return reportFailure(*opened.failure);
    RecordReader& reader = opened.value;
    RowPrinter printer(options);
    std::vector<FieldView> fields;
    QStringList row;
    while (!reader.atEnd()) {
        // Each call fills the views with exactly fieldCount fields; on a bad record the rows
        // printed so far are closed off before the reader's failure is reported, with exit 2.
        if (!reader.readFields(fieldCount, fields)) {
            printer.finish();
            return reportFailure(reader.failure());
        }
        row.clear();
        for (const FieldView& f : fields)
            row << f.text();
        printer.row(row);
    }
    printer.finish();
    return printer.rows() > 0 ? ExitFound : ExitNothingFound;
}

} // namespace

VELORA_CLI_SEARCH_COMMAND(dump, kUsage, runDump);

} // namespace velora::cli

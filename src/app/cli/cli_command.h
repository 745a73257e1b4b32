#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace velora::cli {

// Exit codes of every subcommand.
enum Exit : int { ExitFound = 0, ExitNothingFound = 1, ExitBadUse = 2 };

// Options every subcommand receives (parsed before the subcommand runs).
struct CliOptions {
    QString dataRoot; // absolute, ending with "/"
    bool json = false;
};

// A subcommand: `velora-cli NAME ARGS...`. `args` are the arguments after NAME with the global
// options removed. `usage` is one line of the form "NAME ARGS  description".
struct CliCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args, const CliOptions& options);
    // A search over the data files runs without the application object: it needs no events, timers
    // or child processes, and setting the object up (with the C library's locale) costs a search on
    // a small tree a tenth of its time. Anything else gets it.
    bool needsApplication = true;
};

bool registerCommand(const CliCommand& command);
const std::vector<CliCommand>& commands();

// Adds a subcommand from its own source file:
//   VELORA_CLI_COMMAND(dump, "dump --fields N FILE  ...", runDump);
#define VELORA_CLI_COMMAND(id, usage, function)                                                              \
    static const bool velora_cli_registered_##id = ::velora::cli::registerCommand({#id, usage, function})
// The same for a search that runs without the application object (see CliCommand).
#define VELORA_CLI_SEARCH_COMMAND(id, usage, function)                                                       \
    static const bool velora_cli_registered_##id =                                                           \
        ::velora::cli::registerCommand({#id, usage, function, false})

// ---- Output ---------------------------------------------------------------------------------

// Text to standard output / standard error as UTF-8.
void printOut(const QString& text);
void printErr(const QString& text);

// One field for a TSV line: backslash, CR, LF and TAB written as \\ \r \n \t.
QString tsvField(const QString& field);
// The fields escaped, a tab between, a line end after: appended to `out` without a copy per field.
void appendTsvLine(QString& out, const QStringList& fields);
// A JSON string literal (with quotes).
QString jsonString(const QString& text);

// Rows to standard output: TSV lines, or with --json one array of arrays of strings.
class RowPrinter {
public:
    explicit RowPrinter(const CliOptions& options);
    ~RowPrinter();
    void row(const QStringList& fields);
    void finish(); // closes the JSON array and flushes; called by the destructor when not done
    int rows() const { return m_rows; }

private:
    void flush(bool force);
    bool m_json;
    bool m_finished = false;
    int m_rows = 0;
    QByteArray m_buffer;
    QString m_line;
};

// Reports a failure on standard error ("FILE: error N at line L: description") and returns ExitBadUse.
int reportFailure(const Failure& failure);
// Reports bad use (with the command's usage line) and returns ExitBadUse.
int badUse(const QString& message, const char* usage = nullptr);

// A file named on the command line: the path as given when it exists, else a stored path under
// the data root (so "Dosyalar\x.dll" works as well as a real path).
QString commandLineFile(const QString& given, const CliOptions& options);

} // namespace velora::cli

#pragma once

#include <QString>
#include <QStringList>

namespace velora {

// What the conventional options of a desktop program ask for, read before any window exists
// (so "--help" works without a display).
struct CommandOptions {
    enum class Action {
        Run,     // start the program: the rest of the line is its own (switches, --data-root)
        Help,    // print `output` on standard output, exit 0
        Version, // likewise
        BadUse,  // print `output` on standard error, exit 2
    };
    Action action = Action::Run;
    QString output;
};

// Reads -h/--help, --version and --data-root DIR (or --data-root=DIR) from the arguments after
// the program name. The program's own switches ("/pef", "/auto"...) are positional; anything
// after the first of them is theirs, even when it starts with "-" (a search word may). An
// unknown option before them is bad use.
CommandOptions parseCommandOptions(const QStringList& argumentsWithProgram, const QString& programName,
                                   const QString& helpText);

// The arguments of main() as text (the locale's encoding), program name included.
QStringList argumentsOf(int argc, char** argv);
// Prints what a Help, Version or BadUse answer says and returns the exit status (0 or 2).
int printCommandOptions(const CommandOptions& options);

} // namespace velora

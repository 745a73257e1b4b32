/*
 * Turns the command line into a CommandOptions answer before any window exists.
 * parseCommandOptions runs QCommandLineParser over -h/--help, --version and --data-root,
 * argumentsOf converts main's argv, and printCommandOptions writes the answer and picks the exit
 * status. --data-root is declared only so the parser accepts it: its value is not stored, and the
 * action stays Run.
 */
#include "core/command_options.h"

#include <QCommandLineParser>
#include <cstdio>

namespace velora {

CommandOptions parseCommandOptions(const QStringList& argumentsWithProgram, const QString& programName,
                                   const QString& helpText) {
    QCommandLineParser parser;
    // Everything after the first positional argument stays positional, so a search word that
    // starts with "-" is not taken as an option.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    // A single-dash word such as -data-root is read as a long option, not as a cluster of
    // one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption dataRoot(QStringLiteral("data-root"), QString(), QStringLiteral("dir"));
    parser.addOptions({help, version, dataRoot});

    CommandOptions out;
    QStringList arguments = argumentsWithProgram;
    // Keeps the list from being empty so the parser has a program name to drop.
    if (arguments.isEmpty())
        arguments << programName; // the parser skips the program name
    if (!parser.parse(arguments)) {
        out.action = CommandOptions::Action::BadUse;
        out.output = programName + QStringLiteral(": ") + parser.errorText() + u'\n' +
                     QStringLiteral("Kullanım bilgisi için: ") + programName + QStringLiteral(" --help\n");
        return out;
    }
    // Help wins when --help and --version are both given.
    if (parser.isSet(help)) {
        out.action = CommandOptions::Action::Help;
        out.output = helpText;
    } else if (parser.isSet(version)) {
        out.action = CommandOptions::Action::Version;
        out.output = programName + QStringLiteral(" " VELORA_VERSION "\n");
    }
    return out;
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList out;
    for (int i = 0; i < argc; ++i)
        out << QString::fromLocal8Bit(argv[i]);
    return out;
}

int printCommandOptions(const CommandOptions& options) {
    const bool bad = options.action == CommandOptions::Action::BadUse;
    std::FILE* stream = bad ? stderr : stdout;
    std::fputs(options.output.toLocal8Bit().constData(), stream);
    std::fflush(stream);
    // Exit status 2 for bad use, 0 for help or version.
    return bad ? 2 : 0;
}

} // namespace velora

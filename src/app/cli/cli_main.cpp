#include "cli_command.h"
#include "full_program.h"

#include "core/mapped_files.h"
#include "core/paths.h"
#include "platform/app_settings.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <memory>
#ifdef VELORA_CLI_FULL_PROGRAM
#include <QGuiApplication>
#endif

using namespace velora;
using namespace velora::cli;

namespace {

QString generalUsage() {
    QString text = QStringLiteral("usage: velora-cli [--data-root DIR] [--json] COMMAND [ARGS...]\n"
                                  "       velora-cli --version | --help\n\n"
                                  "Commands:\n");
    std::vector<CliCommand> list = commands();
    std::sort(list.begin(), list.end(),
              [](const CliCommand& a, const CliCommand& b) { return qstrcmp(a.name, b.name) < 0; });
    for (const CliCommand& c : list)
        text += QStringLiteral("  ") + QString::fromUtf8(c.usage) + u'\n';
    text += QStringLiteral("\nOutput is TSV (\\\\ \\t \\r \\n escaped inside fields), or JSON with --json.\n"
                           "Exit status: 0 found, 1 nothing found, 2 bad use or broken data.\n");
    return text;
}

const CliCommand* findCommand(const QString& name) {
    for (const CliCommand& c : commands())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// "--version" among the options (before "--"; the value of --data-root is no option): answered
// before anything else is set up, as a version check is what scripts run first.
bool asksVersionOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--version") == 0)
            return true;
        if (std::strcmp(argv[i], "--data-root") == 0) {
            if (i + 1 >= argc)
                return false; // the parser reports the missing folder
            ++i;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
#ifdef VELORA_CLI_FULL_PROGRAM
    setCommandLine(argc, argv, true);
#else
    setCommandLine(argc, argv, false);
#endif
    if (asksVersionOnly(argc, argv)) {
        printOut(QStringLiteral("velora-cli " VELORA_VERSION "\n"));
        return ExitFound;
    }
    // Drawing a page into a PDF file (btb --pdf) needs the fonts of a GUI application; it runs
    // on the offscreen platform, so no display is needed.
    const bool drawsPages =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--pdf") == 0; });
    std::unique_ptr<QCoreApplication> app;
#ifdef VELORA_CLI_FULL_PROGRAM
    if (drawsPages) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
#else
    if (drawsPages)
        return handOverToFullProgram();
#endif
    QCoreApplication::setApplicationName(QStringLiteral("velora-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELORA_VERSION));

    // The arguments as the application object would give them, before there is one.
    QStringList all;
    for (int i = 1; i < argc; ++i)
        all << QString::fromLocal8Bit(argv[i]);
    CliOptions options;
    bool help = false;
    QString dataRootArg;
    QStringList rest;
    bool positionalOnly = false;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QString& a = all[i];
        if (positionalOnly) {
            rest << a;
        } else if (a == u"--") {
            positionalOnly = true;
        } else if (a == u"--help" || a == u"-h") {
            help = true;
        } else if (a == u"--json") {
            options.json = true;
        } else if (a == u"--data-root") {
            if (i + 1 >= all.size())
                return badUse(QStringLiteral("--data-root needs a folder"));
            dataRootArg = all[++i];
        } else if (a.startsWith(QStringLiteral("--data-root="))) {
            dataRootArg = a.mid(12);
        } else {
            rest << a;
        }
    }

    // The usage texts name every command, and a command this program lacks is the full one's.
    if (!isFullProgram() && (help || rest.isEmpty() || rest.first() == u"help" || !findCommand(rest.first())))
        return handOverToFullProgram();

    QStringList rootArgs;
    if (!dataRootArg.isEmpty())
        rootArgs << QStringLiteral("--data-root") << dataRootArg;
    const QString setting = dataRootArg.isEmpty() ? AppSettings().dataRootSetting() : QString();
    options.dataRoot = resolveDataRoot(rootArgs, setting, programFolder());

    if (rest.isEmpty()) {
        if (help) {
            printOut(generalUsage());
            return ExitFound;
        }
        printErr(generalUsage());
        return ExitBadUse;
    }
    const QString name = rest.takeFirst();
    if (name == u"help") {
        const CliCommand* c = rest.isEmpty() ? nullptr : findCommand(rest.first());
        printOut(c ? QStringLiteral("usage: velora-cli ") + QString::fromUtf8(c->usage) + u'\n'
                   : generalUsage());
        return ExitFound;
    }
    const CliCommand* command = findCommand(name);
    if (!command)
        return badUse(QStringLiteral("unknown command \"%1\" (see --help)").arg(name));
    if (help) {
        printOut(QStringLiteral("usage: velora-cli ") + QString::fromUtf8(command->usage) + u'\n');
        return ExitFound;
    }
    if (!app && command->needsApplication)
        app = std::make_unique<QCoreApplication>(argc, argv);
    mapLargeFilesInThisProcess();
    const int code = command->run(rest, options);
    // A file rewritten in place while it was read: what came of it may be wrong or missing.
    const QStringList cut = filesCutWhileMapped();
    for (const QString& file : cut)
        reportFailure(Failure{ErrFileAccess, file, 0, QStringLiteral("the file changed while it was read")});
    return cut.isEmpty() ? code : ExitBadUse;
}

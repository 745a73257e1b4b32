#include "cli_command.h"

#include "core/paths.h"
#include "platform/app_settings.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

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

} // namespace

int main(int argc, char** argv) {
    // Drawing a page into a PDF file (btb --pdf) needs the fonts of a GUI application; it runs
    // on the offscreen platform, so no display is needed.
    const bool drawsPages =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return qstrcmp(a, "--pdf") == 0; });
    if (drawsPages && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app(drawsPages ? new QGuiApplication(argc, argv)
                                                           : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("velora-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELORA_VERSION));

    const QStringList all = QCoreApplication::arguments().mid(1);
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
        } else if (a == u"--version") {
            printOut(QStringLiteral("velora-cli " VELORA_VERSION "\n"));
            return ExitFound;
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

    QStringList rootArgs;
    if (!dataRootArg.isEmpty())
        rootArgs << QStringLiteral("--data-root") << dataRootArg;
    const QString setting = dataRootArg.isEmpty() ? AppSettings().dataRootSetting() : QString();
    options.dataRoot = resolveDataRoot(rootArgs, setting, QCoreApplication::applicationDirPath());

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
    return command->run(rest, options);
}

/*
 * Starts the updater. It parses the command options first, so help and version are answered
 * without a window, then sets up the Qt application with Turkish texts. It then resolves the
 * updater's working folder from the command line, the data-root setting and its own folder. An
 * auto mode, read from the command line with the data-root option and program name removed, is
 * passed to the updater window, which is shown only when it starts.
 */
#include "core/command_options.h"
#include "core/paths.h"
#include "platform/app_settings.h"
#include "platform/ui/production_context.h"
#include "platform/ui/turkish_texts.h"
#include "update/ui/updater_window.h"
#include "update/updater_launch.h"
#include "update/updater_steps.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    const velora::CommandOptions options = velora::parseCommandOptions(
        velora::argumentsOf(argc, argv), QStringLiteral("Guncelleme"), velora::updaterHelp());
    if (options.action != velora::CommandOptions::Action::Run)
        return velora::printCommandOptions(options);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Guncelleme"));
    QApplication::setApplicationVersion(QStringLiteral(VELORA_VERSION));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("net.velora.Velora")));
    velora::installTurkishTranslations();

    const QStringList withProgram = QCoreApplication::arguments();
    // The updater works in "<data root>/Guncelleme/", next to the installed-update record,
    // wherever its own executable is (installed, it lives in the library-exec folder).
    const QString folder = velora::resolveUpdaterFolder(withProgram, velora::AppSettings().dataRootSetting(),
                                                        QCoreApplication::applicationDirPath());
    // mid(1) drops the program name, so isAutoCommandLine sees only the user's arguments.
    const QStringList arguments = velora::withoutDataRootOption(withProgram).mid(1);
    velora::ProductionContext production(QStringLiteral("Guncelleme"), withProgram,
                                         QCoreApplication::applicationDirPath());

    velora::UpdaterOptions updater;
    updater.autoMode = velora::isAutoCommandLine(arguments);
    updater.folder = folder;
    velora::UpdaterWindow window(production.context(), updater);
    // When start returns false, the program ends with 0 without showing any window.
    if (!window.start())
        return 0;
    window.show();
    return QApplication::exec();
}

#include "platform/ui/production_context.h"
#include "update/ui/updater_window.h"
#include "update/updater_steps.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Guncelleme"));

    const QStringList arguments = QCoreApplication::arguments().mid(1);
    // The updater lives in "<data root>/Guncelleme/", next to the installed-update record.
    const QString folder = QCoreApplication::applicationDirPath();
    velora::ProductionContext production(QStringLiteral("Guncelleme"), arguments, folder);

    velora::UpdaterOptions options;
    options.autoMode = velora::isAutoCommandLine(arguments);
    options.folder = folder;
    velora::UpdaterWindow window(production.context(), options);
    if (!window.start())
        return 0;
    window.show();
    return QApplication::exec();
}

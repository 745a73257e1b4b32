#include "btb/ui/btbler.h"
#include "collections/ui/register_views.h"
#include "platform/ui/production_context.h"
#include "risk/ui/risk_arama.h"
#include "search/ui/find_mevzuat.h"
#include "shell/command_line.h"
#include "shell/ui/shell_setup.h"
#include "shell/ui/start_window.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/view_registry.h"
#include "tariff/ui/register_tariff_tools.h"
#include "tariff/ui/tarife_karsilastirma.h"
#include "tools/ui/register_tools.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char** argv) {
    // Chromium's sandbox cannot run as root; it stays on for everyone else.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Qt WebEngine leaves web pages out of the accessibility tree on Linux unless asked; the
    // home page, the references and the offline page are read by screen readers like the rest.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velora"));

    const QStringList arguments = QCoreApplication::arguments();
    const QString programFolder = QCoreApplication::applicationDirPath();
    velora::ProductionContext production(QStringLiteral("Velora"), arguments, programFolder);

    velora::ViewRegistry views;
    velora::registerCollectionViews(views);
    velora::ToolWindowRegistry tools;
    velora::registerBtbTools(tools);
    velora::registerTariffTools(tools);
    velora::registerRiskTools(tools);
    velora::registerSearchTools(tools);
    velora::registerComparisonWindow(tools);
    velora::registerReferenceTools(tools);

    velora::ShellSetup setup;
    setup.context = &production.context();
    setup.views = &views;
    setup.tools = &tools;
    setup.programFolder = programFolder;
    setup.commandLine = velora::commandLineText(arguments);

    velora::Start start(setup);
    if (!start.load())
        return 0; // another instance runs: end silently
    start.show();
    return app.exec();
}

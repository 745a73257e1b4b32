#include "btb/ui/btbler.h"
#include "collections/ui/register_views.h"
#include "core/command_options.h"
#include "core/paths.h"
#include "fulltext/background_indexer.h"
#include "fulltext/ui/find_metin.h"
#include "platform/ui/production_context.h"
#include "platform/ui/turkish_texts.h"
#include "risk/ui/risk_arama.h"
#include "sample_data.h"
#include "search/ui/find_mevzuat.h"
#include "shell/command_line.h"
#include "shell/program_help.h"
#include "shell/ui/first_start.h"
#include "shell/ui/shell_setup.h"
#include "shell/ui/start_window.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/view_registry.h"
#include "suggest/ui/gtip_oner.h"
#include "tariff/ui/register_tariff_tools.h"
#include "tariff/ui/tarife_karsilastirma.h"
#include "tools/ui/register_tools.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <unistd.h>

namespace {
// The first-start window's "Örnek Verileri Yaz": the sample generator's parts, linked in.
QString writeSampleTree(const QString& dataRoot) {
    velora::sample::SampleTree tree;
    tree.root = dataRoot;
    if (!QDir().mkpath(tree.root))
        return QStringLiteral("Klasör oluşturulamadı: ") + QDir::toNativeSeparators(tree.root);
    velora::sample::writeSampleTree(tree);
    return tree.errors.join(QStringLiteral("\r\n"));
}
} // namespace

int main(int argc, char** argv) {
    // --help and --version answer before any window exists, so they work without a display.
    const velora::CommandOptions options = velora::parseCommandOptions(
        velora::argumentsOf(argc, argv), QStringLiteral("Velora"), velora::mainProgramHelp());
    if (options.action != velora::CommandOptions::Action::Run)
        return velora::printCommandOptions(options);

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
    QApplication::setApplicationVersion(QStringLiteral(VELORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("net.velora.Velora"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("net.velora.Velora")));
    // Standard buttons, file and print dialogs in Turkish.
    velora::installTurkishTranslations();

    const QStringList arguments = QCoreApplication::arguments();
    const QString programFolder = QCoreApplication::applicationDirPath();
    velora::ProductionContext production(QStringLiteral("Velora"), arguments, programFolder);

    if (!velora::looksLikeDataTree(production.context().dataRoot)) {
        if (!production.acquireSingleInstance())
            return 0; // another instance runs: end silently
        velora::FirstStart first(production.context(), production.context().dataRoot, writeSampleTree);
        if (first.exec() != QDialog::Accepted)
            return 0;
        production.context().dataRoot = first.dataRoot();
    }

    velora::ViewRegistry views;
    velora::registerCollectionViews(views);
    velora::ToolWindowRegistry tools;
    velora::registerBtbTools(tools);
    velora::registerTariffTools(tools);
    velora::registerRiskTools(tools);
    velora::registerSearchTools(tools);
    velora::registerFullTextTools(tools);
    velora::registerComparisonWindow(tools);
    velora::registerSuggestWindow(tools);
    velora::registerReferenceTools(tools);

    velora::ShellSetup setup;
    setup.context = &production.context();
    setup.views = &views;
    setup.tools = &tools;
    // An installed copy keeps its offline page in its shared folder.
    const auto installed = velora::installLayoutOf(programFolder);
    setup.programFolder = installed ? installed->shareFolder : programFolder;
    setup.commandLine = velora::commandLineText(arguments);

    velora::Start start(setup);
    if (!start.load())
        return 0; // another instance runs: end silently
    start.show();
    // The text index of the documents is brought up to date in the background once the program
    // has started (and so again after an installed update, which restarts the program).
    QTimer::singleShot(5000, &app, [root = production.context().dataRoot] {
        velora::fulltext::BackgroundIndexer::ensureInstance(root)->start();
    });
    const int code = app.exec();
    delete velora::fulltext::BackgroundIndexer::instance(); // cancels a run and waits for it
    return code;
}

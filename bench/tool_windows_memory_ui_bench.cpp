// Memory of the windows at full size: every tool window of the registry opened on a sample tree
// (scale 100 unless told) and a search done in each, as a user would have them all open at once;
// then the program's peak resident size (VmHWM) and its size now (VmRSS). Goal: <= 250 MB.
//   bench_tool_windows_memory_ui_bench [--scale N] [--tree DIR] [--main-window]
// --main-window first starts the program's own start and main windows (with the embedded web
// view, offline: the server is never reached), as Velora runs them.
#include "quiet_seams.h"
#include "sample_tree.h"

#include "btb/ui/btbler.h"
#include "collections/ui/register_views.h"
#include "fulltext/ui/find_metin.h"
#include "risk/ui/risk_arama.h"
#include "search/ui/find_mevzuat.h"
#include "shell/ui/shell_setup.h"
#include "shell/ui/start_window.h"
#include "shell/ui/tool_windows.h"
#include "suggest/ui/gtip_oner.h"
#include "tariff/ui/register_tariff_tools.h"
#include "tariff/ui/tarife_karsilastirma.h"
#include "tools/ui/register_tools.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QThread>
#include <cstdio>
#include <memory>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// "VmHWM" or "VmRSS" of this process, in MB.
double statusMb(const char* field) {
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Lets the window work (searches on worker threads deliver their rows through the event loop).
void settle(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
}

// Types `text` into the named box (a line edit or an editable combo box) and presses Enter, as a
// user of a window without a tool interface does.
bool typeAndEnter(QWidget* window, const QString& boxName, const QString& text) {
    QWidget* box = window->findChild<QWidget*>(boxName);
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        edit = combo->lineEdit();
    if (!edit)
        return false;
    edit->setFocus();
    edit->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int scale = 100;
    QString folder;
    bool mainWindow = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--scale" && i + 1 < argc)
            scale = std::max(1, std::atoi(argv[++i]));
        else if (a == "--tree" && i + 1 < argc)
            folder = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--main-window")
            mainWindow = true;
        else {
            std::fprintf(stderr, "usage: %s [--scale N] [--tree DIR] [--main-window]\n", argv[0]);
            return 2;
        }
    }
    const bench::SampleTree tree(scale, folder);
    const double atStart = statusMb("VmRSS:"), peakAtStart = statusMb("VmHWM:");
    bench::QuietContext seams(tree.root());
    QTemporaryDir exports;
    seams.settings.values.insert(u"paths/export_folder"_s, exports.path() + u'/');

    ToolWindowRegistry tools;
    registerBtbTools(tools);
    registerTariffTools(tools);
    registerRiskTools(tools);
    registerSearchTools(tools);
    registerFullTextTools(tools);
    registerComparisonWindow(tools);
    registerSuggestWindow(tools);
    registerReferenceTools(tools);

    ViewRegistry views;
    std::unique_ptr<Start> start;
    ShellSetup setup;
    if (mainWindow) {
        registerCollectionViews(views);
        setup.context = &seams.context;
        setup.views = &views;
        setup.tools = &tools;
        setup.programFolder = QCoreApplication::applicationDirPath() + u"/../bin"_s; // holds net.html
        setup.endProgram = [] {};
        start = std::make_unique<Start>(setup);
        if (!start->load())
            return 1;
        start->show();
        settle(8000); // the start sequence, then the main window and its offline page
    }

    const QString year = QString::number(QDate::currentDate().year());
    const struct {
        const char* name;
        const char* search;
    } windows[] = {
        {"Tarife", "words hayvan"},           {"FindEsya", "taze"},      {"Btbler", "words bilgisayar"},
        {"RiskArama", "import 8471.30"},      {"FindMevzuat", "gümrük"}, {"FindMetin", "gümrük"},
        {"GtipOner", "bilgisayar"},           {"Dictionary", "cert"},    {"TarifeKarsilastirma", "8471 30"},
        {"Meursing", "(none: a calculator)"},
    };
    std::vector<std::unique_ptr<QWidget>> open;
    std::printf("tree: %s (scale %d)\n%-22s %-24s %10s %10s\n", qPrintable(tree.root()), scale, "window",
                "search", "VmRSS MB", "VmHWM MB");
    std::printf("%-22s %-24s %10.1f %10.1f\n", "(none)", "", atStart, peakAtStart);
    if (mainWindow)
        std::printf("%-22s %-24s %10.1f %10.1f\n", "Start, Main", "", statusMb("VmRSS:"), statusMb("VmHWM:"));
    for (const auto& w : windows) {
        QWidget* window = tools.create(QString::fromLatin1(w.name), seams.context, seams.shell, nullptr);
        if (!window) {
            std::printf("%-22s not registered\n", w.name);
            continue;
        }
        open.emplace_back(window);
        window->resize(1200, 800);
        window->show();
        settle(300);
        bool searched = true;
        if (auto* t = dynamic_cast<TariffTool*>(window)) {
            t->setWord(u"hayvan"_s);
            t->runWordSearch();
        } else if (auto* g = dynamic_cast<GoodsIndexTool*>(window)) {
            g->setWord(u"taze"_s);
            g->runSearch();
        } else if (auto* b = dynamic_cast<BtbTool*>(window)) {
            b->setWord(u"bilgisayar"_s);
            b->runWordSearch();
        } else if (auto* r = dynamic_cast<RiskTool*>(window)) {
            r->setPeriodText(year);
            r->setCodeBox(0, u"8471"_s);
            r->setCodeBox(1, u"30"_s);
            r->runImportSearch();
        } else if (auto* l = dynamic_cast<LegislationSearchTool*>(window)) {
            l->setWord(u"gümrük"_s);
            l->runSearch();
        } else if (auto* c = dynamic_cast<TariffComparisonTool*>(window)) {
            c->compare(TariffComparisonTool::TurkishPeriods, u"8471"_s, u"30"_s, year);
        } else if (qstrcmp(w.name, "FindMetin") == 0) {
            searched = typeAndEnter(window, u"Kelime"_s, u"gümrük"_s);
        } else if (qstrcmp(w.name, "GtipOner") == 0) {
            searched = typeAndEnter(window, u"Ifade"_s, u"bilgisayar"_s);
        } else if (qstrcmp(w.name, "Dictionary") == 0) {
            searched = typeAndEnter(window, u"Text1"_s, u"cert"_s);
        } else {
            searched = false;
        }
        settle(3000); // the searches run on workers; rows arrive through the event loop
        std::printf("%-22s %-24s %10.1f %10.1f\n", w.name, searched ? w.search : "(not searched)",
                    statusMb("VmRSS:"), statusMb("VmHWM:"));
        std::fflush(stdout);
    }
    std::printf("\nevery window open: VmRSS %.1f MB, peak VmHWM %.1f MB (goal <= 250 MB)\n",
                statusMb("VmRSS:"), statusMb("VmHWM:"));
    open.clear();
    start.reset();
    return 0;
}

/*
 * Runs the start-up splash. load() takes the single-instance lock, lays out the picture, labels
 * and progress bar, centres the window and starts Timer1. Each tick adds one to the hidden Sayac
 * label, whose text is the counter itself. onCount asks startStep what that count brings: status
 * text, bar width, a server reachability test or the finish. finish() builds the main window once
 * and hands it the shared pop-up menus and the offline result. It then carries out any start
 * switch parsed from the command line and hides the splash.
 */
#include "shell/ui/start_window.h"

#include "shell/server_pages.h"
#include "shell/start_sequence.h"
#include "shell/ui/main_window.h"
#include "shell/ui/popup_menus.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/twips.h"
#include "update/update_check.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

// The shell's pictures live in a static library: register them explicitly.
static void initShellResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this wrapper at file scope.
    Q_INIT_RESOURCE(shell);
}

namespace velora {

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// ProgLab: the green bar along the bottom edge.
class ProgressBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 192, 0));
    }
};

// Plain text keeps captions from being read as rich text.
void whiteText(QLabel* label, bool bold, int pixelSize) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(p);
    QFont f = label->font();
    f.setBold(bold);
    f.setPixelSize(pixelSize);
    label->setFont(f);
    label->setTextFormat(Qt::PlainText);
}

} // namespace

// The bar width starts at kInitialProgressWidth, but the bar is placed only in load(), because its
// position depends on the final height.
Start::Start(ShellSetup& setup)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_setup(setup),
      m_menus(new PopupMenus(this)), m_picture(new QLabel(this)),
      m_status(new QLabel(u("Lütfen bekleyiniz..."), this)),
      m_version(new QLabel(QString::fromUtf8(kVersionText), this)),
      m_notice(new QLabel(u("© 2019 Velora Yazılım. Tüm hakları saklıdır. Bu program lisanslı kullanıcıları "
                            "içindir."),
                          this)),
      m_sayac(new QLabel(QStringLiteral("0"), this)), m_progress(new ProgressBar(this)),
      m_timer1(new QTimer(this)), m_progressTwips(kInitialProgressWidth) {
    // Resources must be registered before the ":/shell/start.png" pixmap is loaded below.
    initShellResources();
    setObjectName(QStringLiteral("Start"));
    setWindowTitle(QStringLiteral("Velora"));
    setAccessibleName(QStringLiteral("Velora"));
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setPixmap(QPixmap(QStringLiteral(":/shell/start.png")));
    m_picture->setScaledContents(true);
    m_picture->setAccessibleName(QStringLiteral("Velora"));
    m_status->setObjectName(QStringLiteral("Label2"));
    whiteText(m_status, true, 12);
    m_version->setObjectName(QStringLiteral("Label3"));
    whiteText(m_version, true, 12);
    m_notice->setObjectName(QStringLiteral("Label4"));
    whiteText(m_notice, false, 10);
    m_sayac->setObjectName(QStringLiteral("Sayac"));
    m_sayac->hide();
    m_progress->setObjectName(QStringLiteral("ProgLab"));
    m_progress->setAccessibleName(QStringLiteral("ProgLab"));
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(m_setup.tickIntervalMs);
    connect(m_timer1, &QTimer::timeout, this, &Start::tick);
    resize(tw(kStartWindowWidth), tw(kStartWindowHeight));
}

Start::~Start() = default;

// Returns false when another instance already holds the lock. The window is then neither laid out
// nor ticking.
bool Start::load() {
    if (!m_setup.context->singleInstance->acquire(
            instanceName(QStringLiteral("Velora"), m_setup.context->dataRoot)))
        return false;
    m_notice->setText(noticeWithYear(m_notice->text(), m_setup.context->clock->now().date().year()));
    // The size is set again before width() and height() are read. Every child below is placed from
    // them: status 50 pixels and notice 26 pixels above the bottom edge.
    resize(tw(kStartWindowWidth), tw(kStartWindowHeight));
    const int w = width();
    const int h = height();
    m_picture->setGeometry(0, 0, w, h);
    m_version->adjustSize();
    m_version->move(30, 150);
    m_status->setGeometry(18, h - 50, w / 2, 20);
    m_notice->setGeometry(18, h - 26, w - 36, 16);
    setProgressWidth(m_progressTwips);
    // Screen centre minus own centre gives the top-left corner that centres the splash.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_timer1->start(m_setup.tickIntervalMs);
    return true;
}

// The counter lives in Sayac's text. Text that is not a number reads as 0.
int Start::count() const {
    return m_sayac->text().toInt();
}
QString Start::status() const {
    return m_status->text();
}
QString Start::notice() const {
    return m_notice->text();
}
int Start::progressWidth() const {
    return m_progressTwips;
}

// The bar is 4 pixels high at the bottom edge, and its width is converted from twips. raise()
// keeps it above the full-window picture.
void Start::setProgressWidth(int twips) {
    m_progressTwips = twips;
    const int barHeight = 4;
    m_progress->setGeometry(0, height() - barHeight, tw(twips), barHeight);
    m_progress->raise();
}

void Start::tick() {
    setCount(count() + 1);
}

// A repeated count returns early, so each count's step runs at most once.
void Start::setCount(int count) {
    if (count == this->count())
        return;
    m_sayac->setText(QString::number(count));
    onCount(count);
}

// Counts with no step do nothing.
void Start::onCount(int count) {
    const auto step = startStep(count);
    if (!step)
        return;
    // The timer stops first so no tick arrives during finish(). A finishing step must carry a
    // width, because it is dereferenced unchecked.
    if (step->finish) {
        m_timer1->stop();
        setProgressWidth(*step->progressWidth);
        finish();
        return;
    }
    if (!step->status.isEmpty())
        m_status->setText(step->status);
    if (step->progressWidth)
        setProgressWidth(*step->progressWidth);
    if (step->reachabilityTest) {
        // repaint() draws the new status at once, before the reachability test blocks. Its result
        // becomes the offline flag passed to Main::load().
        m_status->repaint();
        m_offline = !serverReachable(*m_setup.context->http, *m_setup.context->settings);
    }
}

// A second call returns at once because the main window already exists.
void Start::finish() {
    if (m_main)
        return;
    const StartCommand command = parseStartCommand(m_setup.commandLine);
    if (command.putsLineOnClipboard()) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(m_setup.commandLine);
    }
    // The main window shares m_menus, which this window owns.
    m_main = std::make_unique<Main>(m_setup, m_menus);
    // Without a window manager "maximised" means nothing: start with the whole screen anyway.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_main->setGeometry(screen->availableGeometry());
    m_main->showMaximized();
    m_main->load(m_offline);
    // The splash is hidden, not closed, so it keeps owning the main window.
    runStartSwitch(command);
    hide();
}

void Start::runStartSwitch(const StartCommand& command) {
    Main& main = *m_main;
    switch (command.kind) {
    case StartSwitch::None:
    case StartSwitch::Unknown:
        return;
    case StartSwitch::Pef:
        // This lookup uses toolWindow's default second argument, unlike the Tarife and Btbler
        // lookups, which pass false.
        if (QWidget* w = main.toolWindow(QStringLiteral("FindEsya"))) {
            if (auto* goods = dynamic_cast<GoodsIndexTool*>(w)) {
                goods->setWord(command.argument);
                goods->runSearch();
            }
            w->show();
            w->raise();
        }
        return;
    case StartSwitch::Ptc:
        // A code argument goes straight to TarifeAc. Otherwise the window opens empty and the
        // argument is run as a word search.
        if (command.argumentIsCode) {
            main.TarifeAc(command.argument, QString(), 2);
        } else {
            main.TarifeAc(QString(), QString(), 2);
            if (auto* tariff = dynamic_cast<TariffTool*>(main.toolWindow(QStringLiteral("Tarife"), false))) {
                tariff->setWord(command.argument);
                tariff->runWordSearch();
            }
        }
        return;
    case StartSwitch::Pri:
        // The risk window is marked so that closing it ends the program, and the main window is
        // hidden. Boxes 0 to 4 get the parsed codes before the import or export search runs.
        if (auto* risk = dynamic_cast<RiskTool*>(main.newRiskWindow())) {
            risk->setMeUnloadToEnd(true);
            main.hide();
            if (auto* w = dynamic_cast<QWidget*>(risk))
                w->activateWindow();
            for (int i = 0; i < 5; ++i)
                risk->setCodeBox(i, command.riskBoxes[i]);
            if (command.riskImport)
                risk->runImportSearch();
            else
                risk->runExportSearch();
        }
        return;
    case StartSwitch::Pbt:
        if (command.argumentIsCode) {
            main.BtbAc(command.argument, QString());
        } else {
            main.BtbAc(QString(), QString());
            if (auto* btb = dynamic_cast<BtbTool*>(main.toolWindow(QStringLiteral("Btbler"), false))) {
                btb->setWord(command.argument);
                btb->runWordSearch();
            }
        }
        return;
    case StartSwitch::Pon:
        // The updater is launched before endProgram, which with an empty endProgram setting closes
        // every window and quits.
        main.launchUpdater();
        main.endProgram();
        return;
    }
}

} // namespace velora

/*
 * Builds the home page and fills it once, during construction. The injected factory supplies two
 * web panes: a fixed-height header pane above and a stretching announcements pane below, with a
 * coloured caption between them and a grid of exchange-rate labels under them. load() chooses
 * between the server pages and the local offline page, then fetches the rate text and puts the
 * parsed values into the labels. Pointer movement is passed to the host through onPointerMoved.
 */
#include "shell/ui/anasayfa.h"

#include "shell/exchange_rates.h"
#include "shell/server_pages.h"
#include "shell/ui/link_label.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace velora {

namespace {

// Converts UTF-8 literals, which hold Turkish letters, to QString.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Plain-text format shows text set later, such as rates from the server, literally rather than as
// rich text; the object name lets each label be found by name.
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

Anasayfa::Anasayfa(AppContext& context, ShellHooks& shell, const WebPaneFactory& panes,
                   const QString& programFolder, QWidget* parent)
    : QWidget(parent), m_context(context), m_shell(shell), m_programFolder(programFolder) {
    setWindowTitle(QStringLiteral("Ana Sayfa"));
    // Mouse tracking makes mouseMoveEvent fire without a pressed button, which onPointerMoved
    // relies on.
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    auto* layout = new QVBoxLayout(this);
    // The large view keeps 460 twips of the width free (about 30 pixels).
    layout->setContentsMargins(10, 8, 20, 8);
    layout->setSpacing(6);

    // The factory decides what kind of pane is built; this page only names, sizes, navigates,
    // shows and hides it.
    m_webBrowser3 = panes(this);
    m_webBrowser3->setObjectName(QStringLiteral("WebBrowser3"));
    m_webBrowser3->setAccessibleName(QStringLiteral("Başlık"));
    m_webBrowser3->setFixedHeight(90);
    layout->addWidget(m_webBrowser3);

    auto* caption =
        makeLabel(QStringLiteral("Label1"), u("Günübirlik Güncellemeler ve Duyurular"), this, true);
    caption->setContentsMargins(8, 4, 8, 4);
    caption->setAutoFillBackground(true);
    QPalette cp = caption->palette();
    cp.setColor(QPalette::Window, QColor(105, 15, 121));
    cp.setColor(QPalette::WindowText, Qt::white);
    caption->setPalette(cp);
    layout->addWidget(caption);

    m_webBrowser1 = panes(this);
    m_webBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    m_webBrowser1->setAccessibleName(u("Günübirlik Güncellemeler ve Duyurular"));
    // Stretch factor 1 gives the announcements pane all spare height, while the header stays at 90
    // pixels.
    layout->addWidget(m_webBrowser1, 1);

    // The exchange-rate strip.
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("DovizKurlari"));
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(2);
    m_title = makeLabel(QStringLiteral("DovizBaslik"), u("DÖVİZ KURLARI"), strip, true);
    QPalette tp = m_title->palette();
    tp.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_title->setPalette(tp);
    grid->addWidget(m_title, 0, 0, 1, 3);
    grid->addWidget(makeLabel(QStringLiteral("AlisBaslik"), u("Alış"), strip, true), 1, 1);
    grid->addWidget(makeLabel(QStringLiteral("SatisBaslik"), u("Satış"), strip, true), 1, 2);
    grid->addWidget(makeLabel(QStringLiteral("DolarBaslik"), u("ABD Doları"), strip, true), 2, 0);
    grid->addWidget(makeLabel(QStringLiteral("EuroBaslik"), u("Euro"), strip, true), 3, 0);
    // Rate cells show "-" until load() sets them; offline they keep it, because load() returns
    // before the rate fetch.
    m_dollarBuying = makeLabel(QStringLiteral("DolarAlis"), QStringLiteral("-"), strip);
    m_dollarSelling = makeLabel(QStringLiteral("DolarSatis"), QStringLiteral("-"), strip);
    m_euroBuying = makeLabel(QStringLiteral("EuroAlis"), QStringLiteral("-"), strip);
    m_euroSelling = makeLabel(QStringLiteral("EuroSatis"), QStringLiteral("-"), strip);
    grid->addWidget(m_dollarBuying, 2, 1);
    grid->addWidget(m_dollarSelling, 2, 2);
    grid->addWidget(m_euroBuying, 3, 1);
    grid->addWidget(m_euroSelling, 3, 2);
    m_archive = new LinkLabel(QStringLiteral("ArsivLink"), u("Arşiv için tıklayınız"), QColor(0, 0, 160),
                              QColor(145, 0, 0), strip);
    grid->addWidget(m_archive, 3, 3);
    // The empty fifth column takes the spare width, so the strip's columns stay packed to the
    // left.
    grid->setColumnStretch(4, 1);
    // The archive link opens the bank's rate file through the desktop service, whether or not the
    // server was reachable.
    connect(m_archive, &LinkLabel::clicked, this,
            [this] { m_context.desktop->openUrl(QUrl(QString::fromUtf8(kCentralBankRates))); });
    auto* stripRow = new QHBoxLayout;
    // The strip sits 50 twips right of the web view's left edge.
    stripRow->setContentsMargins(3, 0, 0, 0);
    stripRow->addWidget(strip);
    layout->addLayout(stripRow);

    // The reachability test and the rate fetch return their results directly, so both finish
    // before the constructor returns.
    load();
}

void Anasayfa::load() {
    // When the shell reports offline, the && skips the reachability test entirely.
    const bool online = !m_shell.offline() && serverReachable(*m_context.http, *m_context.settings);
    if (!online) {
        const QUrl local =
            QUrl::fromLocalFile(QDir(m_programFolder).absoluteFilePath(QStringLiteral("net.html")));
        // The notice shows once, in the large view; the header has nothing to show.
        m_webBrowser1->navigate(local);
        m_webBrowser3->hide();
        return;
    }
    m_webBrowser3->show();
    m_webBrowser1->navigate(serverPage(*m_context.settings, page::kAnnouncements));
    m_webBrowser3->navigate(serverPage(*m_context.settings, page::kHeader));
    // The rates page is fetched as text with the settings' request timeout; after a failed fetch
    // nothing is parsed, and every label, the title included, takes the fields of an empty
    // ExchangeRates.
    const HttpText answer = m_context.http->fetchText(serverPage(*m_context.settings, page::kRates),
                                                      m_context.settings->requestTimeoutMs());
    const ExchangeRates rates = answer.ok ? parseExchangeRates(answer.text) : ExchangeRates{};
    m_title->setText(rates.title);
    m_dollarBuying->setText(rates.dollarBuying);
    m_dollarSelling->setText(rates.dollarSelling);
    m_euroBuying->setText(rates.euroBuying);
    m_euroSelling->setText(rates.euroSelling);
}

void Anasayfa::mouseMoveEvent(QMouseEvent* event) {
    // The hook runs before the base handler; with no hook set, only the default handling happens.
    if (onPointerMoved)
        onPointerMoved();
    QWidget::mouseMoveEvent(event);
}

} // namespace velora

// The main window itself: its bars and layout, the load sequence, the state other windows read,
// the breadcrumb and closing. The operations it offers live in main_window_tools.cpp, the menu
// and dispatcher in main_window_menu.cpp, the command-line switches in main_window_switches.cpp
// and the automatic update check in main_update_check.cpp.

#include "shell/ui/main_window.h"

#include "shell/breadcrumb.h"
#include "shell/document_opener.h"
#include "shell/provinces.h"
#include "shell/server_pages.h"
#include "shell/ui/anasayfa.h"
#include "shell/ui/link_label.h"
#include "shell/ui/main_window_pieces.h"
#include "shell/ui/menu_column.h"
#include "shell/ui/popup_menus.h"
#include "shell/ui/twips.h"
#include "shell/ui/web_pane.h"
#include "update/update_check.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>
#include <QVBoxLayout>

namespace velora {

using namespace mainwindow;

namespace {

// Turns a UTF-8 literal into a QString; every caption with Turkish letters goes through it.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Indexed by link number: captions 0-3 sit on the band and 4-7 on the strip. The padding spaces
// are part of the text, so adjustSize widens each label by them, and layoutTopBar right-aligns
// those widths.
const char* const kLinkCaptions[8] = {
    "Muayene && Risk Havuzu   ",
    " Tarife Tespiti  ",
    " Mevzuat Arama  ",
    " İngilizce && Türkçe Sözlük",
    "           Güncelleme Takibi",
    "          Sık Kullanılanlar",
    "          İletişim",
    // The stored caption ends in a lone "&&" that only showed as a stray "&".
    "           Sunuş && Yardım        ",
};

} // namespace

// ======================================================================= construction

Main::Main(ShellSetup& setup, PopupMenus* menus, QWidget* parent)
    : QMainWindow(parent), m_setup(setup), m_context(*setup.context), m_menus(menus) {
    setObjectName(QStringLiteral("Main"));
    // The title starts without an update date; showInstalledUpdate replaces it during load.
    setWindowTitle(mainWindowCaption(std::nullopt));
    setMinimumSize(tw(18500), tw(6000));
    // With no shared set, the window makes its own menus as its child, so they are deleted with
    // it. Either set is attached to this window.
    if (!m_menus)
        m_menus = new PopupMenus(this);
    m_menus->attach(this);
    // The pane factory has to be set before buildBars, which calls m_setup.webPanes to create the
    // references browser.
    if (!m_setup.webPanes)
        m_setup.webPanes = webEnginePanes();
    // A registration that already exists for "Anasayfa" is kept. The pointer-moved hook resets the
    // references band to its resting purple, so a band highlighted on hover does not stay lit once
    // the pointer is over the home page.
    if (m_setup.views && !m_setup.views->has(QStringLiteral("Anasayfa"))) {
        m_setup.views->add(
            QStringLiteral("Anasayfa"), [this](AppContext& context, ShellHooks& shell, QWidget* p) {
                auto* home = new Anasayfa(context, shell, m_setup.webPanes, m_setup.programFolder, p);
                home->onPointerMoved = [this] { setBackground(m_refBand, QColor(105, 15, 121)); };
                return home;
            });
    }
    // Single-shot, with the delay from the setup. load starts it as its last step, and it runs
    // runUpdateCheck once.
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setSingleShot(true);
    m_timer2->setInterval(m_setup.updateCheckDelayMs);
    connect(m_timer2, &QTimer::timeout, this, &Main::runUpdateCheck);
    buildBars();
    // F6 / Shift+F6 reach every region of the window, also from inside a web page.
    auto* nextRegion = new QShortcut(QKeySequence(Qt::Key_F6), this);
    nextRegion->setObjectName(QStringLiteral("NextRegion"));
    connect(nextRegion, &QShortcut::activated, this, [this] { cycleRegion(+1); });
    auto* previousRegion = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), this);
    previousRegion->setObjectName(QStringLiteral("PreviousRegion"));
    connect(previousRegion, &QShortcut::activated, this, [this] { cycleRegion(-1); });
}

// Walks in reverse load order. A QPointer whose window is already gone reads as null and is
// skipped, and widgets that are not windows are left to their Qt parents.
Main::~Main() {
    // Windows this window loaded and that are still open go with it.
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it)
        if (*it && (*it)->isWindow())
            delete it->data();
}

// The client is a vertical stack: a fixed-height top bar, a middle row (menu column, the MDI area
// taking all spare width, the references panel) and a 26-pixel bottom bar. Widgets inside the two
// bars are placed by hand from their onResize hooks, not by layouts.
void Main::buildBars() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainClient"));
    auto* outer = new QVBoxLayout(client);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // ---- top bar
    auto* top = new TopBar(client);
    m_topBar = top;
    top->setObjectName(QStringLiteral("TopBar"));
    // The band is the upper part, holding the banner and links 0-3. The strip below holds links
    // 4-7, the home link and the breadcrumb.
    top->setFixedHeight(kBandHeight + kStripHeight);
    auto* banner = new BannerPicture(top);
    banner->setObjectName(QStringLiteral("Image21"));
    banner->setAccessibleName(QStringLiteral("Velora"));
    banner->setAccessibleDescription(u("Ana Sayfa"));
    banner->setCursor(Qt::PointingHandCursor);
    banner->setGeometry(0, 0, kMenuWidth + 40, kBandHeight - 3);
    banner->onClick = [this] { showHome(); };
    m_banner = banner;
    QFont linkFont = font();
    linkFont.setBold(true);
    // Links 0-3 are white on the band. Links 4-7 are dark on the strip and are also collected in
    // iconLinks. Each click passes the link's index to clickLink.
    for (int i = 0; i < 8; ++i) {
        const bool onBand = i < 4;
        auto* link = new LinkLabel(QStringLiteral("Link(%1)").arg(i), shownCaption(u(kLinkCaptions[i])),
                                   onBand ? QColor(Qt::white) : QColor(Qt::black),
                                   onBand ? QColor(220, 220, 220) : QColor(145, 0, 0), top);
        link->setFont(linkFont);
        // adjustSize fixes the width that layoutTopBar subtracts when it right-aligns the links.
        link->adjustSize();
        connect(link, &LinkLabel::clicked, this, [this, i] { clickLink(i); });
        m_links.push_back(link);
        if (!onBand)
            top->iconLinks.push_back(link);
    }
    m_fullTextLink = new LinkLabel(QStringLiteral("LinkMetin"), u(" Metinde Ara  "), QColor(Qt::white),
                                   QColor(220, 220, 220), top);
    m_fullTextLink->setFont(linkFont);
    m_fullTextLink->adjustSize();
    connect(m_fullTextLink, &LinkLabel::clicked, this, &Main::openFullTextSearch);
    auto* fullTextKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this);
    connect(fullTextKey, &QShortcut::activated, this, &Main::openFullTextSearch);
    // The breadcrumb is four widgets: Image5 as background, Label1 as caption, Label6 as the "
    // ..." shown only when the caption is cut, and Image6 as marker. CaptionAyarla positions all
    // four.
    m_image5 = new BreadcrumbPiece(top);
    m_image5->setObjectName(QStringLiteral("Image5"));
    m_home = new LinkLabel(QStringLiteral("Label2"), u("• Ana Sayfa"), QColor(128, 0, 0), QColor(200, 40, 40),
                           top);
    m_home->setFont(linkFont);
    m_home->adjustSize();
    connect(m_home, &LinkLabel::clicked, this, &Main::showHome);
    m_label1 = new QLabel(QStringLiteral("Velora"), top);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setTextFormat(Qt::PlainText);
    // The "tag" property keeps the full top text, while the label's own text may be a cut caption;
    // breadcrumbTop reads the tag.
    m_label1->setProperty("tag", QStringLiteral("Velora"));
    QFont crumbFont = font();
    crumbFont.setBold(true);
    m_label1->setFont(crumbFont);
    QPalette lp = m_label1->palette();
    lp.setColor(QPalette::WindowText, QColor(40, 20, 70));
    m_label1->setPalette(lp);
    m_label6 = new QLabel(QStringLiteral(" ..."), top);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->setFont(crumbFont);
    m_label6->setPalette(lp);
    // Measured once here, because CaptionAyarla passes this width to layoutBreadcrumb to reserve
    // room for the ellipsis.
    m_label6->adjustSize();
    m_label6->hide();
    m_image6 = new BreadcrumbMarker(top);
    m_image6->setObjectName(QStringLiteral("Image6"));
    m_image6->resize(8, 12);
    // Every resize of the top bar re-places the links and then the breadcrumb.
    top->onResize = [this] { layoutTopBar(); };
    outer->addWidget(top);

    // ---- middle: menu, child views, references
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    m_menu = new MenuColumn(client);
    m_menu->setFixedWidth(kMenuWidth);
    connect(m_menu, &MenuColumn::topLevelClicked, this, &Main::selectTopLevel);
    connect(m_menu, &MenuColumn::subEntryClicked, this, [this](int k) { selectSubEntry(k); });
    // A double click on the first two rows opens the customs law and the customs regulation.
    connect(m_menu, &MenuColumn::rowDoubleClicked, this, [this](int row) {
        if (row == 1)
            open_document(m_context, u("Gümrük Kanunu .doc"));
        else if (row == 2)
            open_document(m_context, u("Dosyalar\\Yönetmelik 2009\\Gümrük Yönetmeliği 08.10.2009.doc"));
    });
    middle->addWidget(m_menu);

    m_mdi = new QMdiArea(client);
    m_mdi->setObjectName(QStringLiteral("MdiArea"));
    m_mdi->setBackground(QColor(236, 236, 242));
    m_mdi->setFrameShape(QFrame::NoFrame);
    // Stretch 1: the MDI area takes whatever width the fixed menu and references columns leave.
    middle->addWidget(m_mdi, 1);

    auto* refPanel = new QWidget(client);
    m_refPanel = refPanel;
    refPanel->setObjectName(QStringLiteral("ReferencesPanel"));
    refPanel->setFixedWidth(kRefWidth);
    setBackground(refPanel, Qt::white);
    auto* refLayout = new QVBoxLayout(refPanel);
    refLayout->setContentsMargins(0, 0, 0, 0);
    refLayout->setSpacing(4);
    // White text on a purple background set by setBackground. The hovered signal switches between
    // two purples, and a click opens the reference request page on the server.
    m_refBand = new LinkLabel(QStringLiteral("ReferencesBand"),
                              u("       Referanslardan ulaşılmak ister misiniz?    "), Qt::white, Qt::white,
                              refPanel);
    m_refBand->setFont(linkFont);
    m_refBand->setWordWrap(true);
    m_refBand->setContentsMargins(4, 6, 4, 6);
    setBackground(m_refBand, QColor(105, 15, 121));
    connect(m_refBand, &LinkLabel::hovered, this, [this](bool inside) {
        setBackground(m_refBand, inside ? QColor(153, 44, 125) : QColor(105, 15, 121));
    });
    connect(m_refBand, &LinkLabel::clicked, this,
            [this] { m_context.desktop->openUrl(serverPage(*m_context.settings, page::kReferenceRequest)); });
    refLayout->addWidget(m_refBand);
    // Item 0 is the "İl Seçiniz" prompt, which chooseProvince treats as no province. Only
    // activated is connected, so the setCurrentIndex(0) in load does not navigate.
    m_refCombo = new QComboBox(refPanel);
    m_refCombo->setObjectName(QStringLiteral("RefCombo"));
    setScreenReaderName(m_refCombo, u("İl Seçiniz"));
    m_refCombo->addItem(u("İl Seçiniz"));
    m_refCombo->addItems(provinceNames());
    m_refCombo->setMaxVisibleItems(20);
    connect(m_refCombo, &QComboBox::activated, this, &Main::chooseProvince);
    auto* comboRow = new QHBoxLayout;
    comboRow->setContentsMargins(4, 0, 4, 0);
    comboRow->addWidget(m_refCombo);
    refLayout->addLayout(comboRow);
    m_webBrowser2 = m_setup.webPanes(refPanel);
    m_webBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    m_webBrowser2->setAccessibleName(QStringLiteral("Referanslar"));
    refLayout->addWidget(m_webBrowser2, 1);
    middle->addWidget(refPanel);
    outer->addLayout(middle, 1);

    // ---- bottom bar
    auto* bottom = new BottomBar(client);
    bottom->setObjectName(QStringLiteral("BottomBar"));
    bottom->setFixedHeight(26);
    auto* notice = new QLabel(u("© Velora Yazılım  •  Gümrük ve Dış Ticaret Mevzuatı Kütüphanesi"), bottom);
    notice->setObjectName(QStringLiteral("Label4"));
    QPalette np = notice->palette();
    np.setColor(QPalette::WindowText, QColor(232, 214, 176));
    notice->setPalette(np);
    notice->adjustSize();
    m_label7 = new QLabel(bottom);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setTextFormat(Qt::PlainText);
    m_label7->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette sp = m_label7->palette();
    sp.setColor(QPalette::WindowText, Qt::white);
    m_label7->setPalette(sp);
    m_allReferences = new LinkLabel(QStringLiteral("TumReferanslar"), u("Tüm Referanslar"),
                                    QColor(232, 214, 176), Qt::white, bottom);
    m_allReferences->setFont(linkFont);
    m_allReferences->adjustSize();
    connect(m_allReferences, &LinkLabel::clicked, this,
            [this] { m_context.desktop->openUrl(serverPage(*m_context.settings, page::kAllReferences)); });
    // Notice at x 10 and the all-references link at the right, both centred vertically plus one
    // pixel. Label7 fills the gap, 20 pixels after the notice and 30 before the link. With the
    // notice ending at 400 and the link at x 876, Label7 starts at 420 and is 426 wide. The width
    // is clamped at 0 on a narrow bar.
    bottom->onResize = [this, bottom, notice] {
        const int h = bottom->height();
        notice->move(10, (h - notice->height()) / 2 + 1);
        m_allReferences->move(bottom->width() - tw(360) - m_allReferences->width(),
                              (h - m_allReferences->height()) / 2 + 1);
        // Label7 is widened to the bar, up to the "Tüm Referanslar" link.
        const int left = notice->geometry().right() + 20;
        m_label7->setGeometry(left, 2, std::max(0, m_allReferences->x() - 30 - left), h - 2);
    };
    outer->addWidget(bottom);

    // Hidden state labels other windows know by name.
    m_label8 = new QLabel(QStringLiteral("tarih"), client);
    m_label8->setObjectName(QStringLiteral("Label8"));
    m_label8->hide();
    m_netsizAc = new QLabel(QStringLiteral("0"), client);
    m_netsizAc->setObjectName(QStringLiteral("NetsizAc"));
    m_netsizAc->hide();

    setCentralWidget(client);
}

// The band row is placed right to left: Link(3), LinkMetin, Link(2), Link(1), Link(0), starting 14
// pixels from the edge with 6-pixel gaps. Their bottoms sit 10 pixels above the banner's lower
// edge. With width 1000 and Link(3) 120 wide, Link(3) lands at 866 and the next link ends at 860.
void Main::layoutTopBar() {
    const int w = m_topBar->width();
    // Links 0-3 on the band, right-aligned; links 4-7 on the strip, right-aligned.
    int x = w - 14;
    for (LinkLabel* l : {m_links[3], m_fullTextLink, m_links[2], m_links[1], m_links[0]}) {
        x -= l->width();
        l->move(x, kBandHeight - 3 - l->height() - 10);
        x -= 6;
    }
    x = w - 10;
    // The strip row runs from link 7 down to link 4 with 4-pixel gaps, centred in the strip's
    // height.
    for (int i = 7; i >= 4; --i) {
        LinkLabel* l = m_links[i];
        x -= l->width();
        l->move(x, kBandHeight + (kStripHeight - l->height()) / 2);
        x -= 4;
    }
    m_home->move(14, kBandHeight + (kStripHeight - m_home->height()) / 2);
    // The breadcrumb is redrawn after the links move, because its right limit is read from
    // Link(4)'s new x.
    CaptionAyarla();
    m_topBar->update();
}

// ======================================================================= load sequence

void Main::load(bool offlineAtStart) {
    // Set first, so that every later step and each offline() reader sees the start window's
    // result.
    setOffline(offlineAtStart);
    m_officialUseName = m_context.settings->userName();
    // 1-2. Data root (held by the context) and the menu.
    ListeAt();
    // 3-4. References panel.
    const bool online = !offlineAtStart && serverReachable(*m_context.http, *m_context.settings);
    m_webBrowser2->navigate(online ? referencesPage(*m_context.settings) : localNetPage(true));
    m_refCombo->setCurrentIndex(0);
    // 5-6. Installed update.
    showInstalledUpdate();
    // 7. Home page.
    showChildView(QStringLiteral("Anasayfa"));
    // 8. Main-window switches.
    runMainCommandLine(m_setup.commandLine);
    // 9. The automatic update check, a second later.
    m_timer2->start();
    // The keyboard starts in the menu column, not inside a web page of the home page.
    m_menu->setFocus(Qt::OtherFocusReason);
}

// ======================================================================= keyboard regions

namespace {

// The first control of `view` the Tab key would reach, or nullptr when it has none.
QWidget* firstTabStop(QWidget* view) {
    // Tried in order: the widget that last had focus inside the view, then the view itself, then
    // the focus chain from the view until it comes back round. A candidate needs tab focus, must
    // be enabled and must be visible relative to the view.
    if (!view)
        return nullptr;
    auto takesFocus = [view](QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(view);
    };
    if (QWidget* remembered = view->focusWidget();
        remembered && view->isAncestorOf(remembered) && takesFocus(remembered))
        return remembered;
    if (takesFocus(view))
        return view;
    for (QWidget* w = view->nextInFocusChain(); w && w != view; w = w->nextInFocusChain())
        if (view->isAncestorOf(w) && takesFocus(w))
            return w;
    return nullptr;
}

} // namespace

Main::Region Main::focusedRegion() const {
    // Focus in another top-level window counts as no region, so F6 then starts from the menu or
    // the links.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != this)
        return Region::None;
    auto within = [focus](const QWidget* area) { return area == focus || area->isAncestorOf(focus); };
    // The areas are tested in this order, and the first one that is or contains the focus widget
    // gives the region.
    if (within(m_menu))
        return Region::Menu;
    if (within(m_mdi))
        return Region::Content;
    if (within(m_refPanel))
        return Region::References;
    if (within(m_topBar))
        return Region::Links;
    return Region::None;
}

bool Main::focusRegion(Region region) {
    QWidget* target = nullptr;
    switch (region) {
    case Region::Menu:
        target = m_menu;
        break;
    case Region::Content: {
        // activeSubWindow is null while the main window itself is inactive; the current subwindow
        // is used instead.
        QMdiSubWindow* sub = m_mdi->activeSubWindow() ? m_mdi->activeSubWindow() : m_mdi->currentSubWindow();
        target = sub ? firstTabStop(sub->widget()) : nullptr;
        break;
    }
    case Region::References:
        target = m_refCombo;
        break;
    case Region::Links:
        target = m_links.front();
        break;
    case Region::None:
        break;
    }
    // Returning false lets cycleRegion move on to the next region.
    if (!target || !target->isVisible() || !target->isEnabled())
        return false;
    target->setFocus(Qt::TabFocusReason);
    return true;
}

void Main::cycleRegion(int step) {
    constexpr int kRegions = 4;
    const Region now = focusedRegion();
    // From nowhere, F6 starts at the menu column and Shift+F6 at the links.
    int index = now == Region::None ? (step > 0 ? -1 : kRegions) : int(now);
    for (int tried = 0; tried < kRegions; ++tried) {
        index = ((index + step) % kRegions + kRegions) % kRegions;
        if (focusRegion(Region(index)))
            return;
    }
}

// Label8 is only overwritten when a date is read, so it keeps its earlier text otherwise. Label7
// and the title are set in both cases, from the date or from nullopt.
void Main::showInstalledUpdate() {
    const auto record = readInstalledUpdate(dataRoot());
    const std::optional<QString> date =
        record.ok() ? std::optional<QString>(record.value.date) : std::nullopt;
    if (date)
        m_label8->setText(*date);
    m_label7->setText(updateStatusText(date));
    setWindowTitle(mainWindowCaption(date));
}

QUrl Main::localNetPage(bool references) const {
    // net.html in the program folder. For the references pane, the "referanslar" fragment selects
    // its short form.
    QUrl page = QUrl::fromLocalFile(QDir(m_setup.programFolder).absoluteFilePath(QStringLiteral("net.html")));
    if (references)
        page.setFragment(QStringLiteral("referanslar"));
    return page;
}

QString Main::NetsizAc() const {
    return m_netsizAc->text();
}
void Main::setOffline(bool offline) {
    // The flag lives as text in the hidden label; any text other than "1" counts as online.
    m_netsizAc->setText(offline ? QStringLiteral("1") : QStringLiteral("0"));
}
bool Main::offline() const {
    return NetsizAc() == QLatin1String("1");
}
QString Main::Label8() const {
    return m_label8->text();
}
QString Main::Label7() const {
    return m_label7->text();
}
int Main::UstMenuInd() const {
    return m_menu->UstMenuInd;
}
int Main::AltMenuInd() const {
    return m_menu->AltMenuInd;
}
QString Main::breadcrumbTop() const {
    return m_label1->property("tag").toString();
}
QString Main::breadcrumbSub() const {
    return m_image6Tag;
}

// ======================================================================= breadcrumb

void Main::setBreadcrumb(const QString& top, const QString& sub) {
    // Both full texts are stored before the redraw, because CaptionAyarla reads them back from the
    // tag and m_image6Tag.
    m_label1->setProperty("tag", top);
    m_image6Tag = sub;
    CaptionAyarla();
}

// The caption starts 16 pixels right of the menu column and must end 8 pixels before Link(4), so
// the links must already be placed. layoutBreadcrumb measures with Label1's font and returns the
// cut caption, its width, whether the ellipsis shows, the marker's left edge and the background
// piece's right edge.
void Main::CaptionAyarla() {
    BreadcrumbGeometry g;
    g.captionLeft = kMenuWidth + 16;
    g.rightLimit = m_links[4]->x() - 8;
    g.markerWidth = m_image6->width();
    g.keepClear = tw(220);
    g.cutEnd = tw(350);
    g.markerGap = tw(200);
    g.cutMarkerGap = tw(60);
    g.pieceOverlap = tw(20);
    const QFontMetrics fm(m_label1->font());
    const BreadcrumbLayout l = layoutBreadcrumb(
        breadcrumbTop(), m_image6Tag, g, [&fm](const QString& t) { return fm.horizontalAdvance(t); },
        m_label6->width());
    const int y = kBandHeight + (kStripHeight - fm.height()) / 2;
    m_label1->setText(l.caption);
    m_label1->setAccessibleName(breadcrumbFullText()); // a cut caption is read in full
    m_label1->setGeometry(g.captionLeft, y, std::max(0, l.captionWidth), fm.height());
    m_label6->setVisible(l.ellipsis);
    m_label6->move(g.captionLeft + l.captionWidth, y);
    m_image6->move(l.markerLeft, kBandHeight + (kStripHeight - m_image6->height()) / 2);
    // The background piece begins 10 pixels left of the caption, leaves 4 pixels of strip above
    // and below, and is lowered behind the caption and marker. Both widths are clamped so a very
    // narrow window never gives negative geometry.
    const int pieceLeft = g.captionLeft - 10;
    m_image5->setGeometry(pieceLeft, kBandHeight + 4, std::max(0, l.pieceRight - pieceLeft),
                          kStripHeight - 8);
    m_image5->lower();
}

QString Main::mainTitle() const {
    return m_label1->text();
}
QString Main::breadcrumbFullText() const {
    // Without a sub entry the text is the top alone, with no trailing " - ".
    return m_image6Tag.isEmpty() ? breadcrumbTop() : breadcrumbTop() + QStringLiteral(" - ") + m_image6Tag;
}

QString Main::breadcrumbCaption() const {
    return m_label1->text();
}

// ======================================================================= references and the maker's pages

void Main::chooseProvince(int index) {
    // Reachability is tested again for each choice, so the pane follows the server coming and
    // going. Index 0 sends an empty province, and focus moves into the browser so the keyboard
    // lands on the result.
    const bool online = serverReachable(*m_context.http, *m_context.settings);
    const QString province = index > 0 ? m_refCombo->itemText(index) : QString();
    m_webBrowser2->navigate(online ? referencesPage(*m_context.settings, province) : localNetPage(true));
    m_webBrowser2->setFocus();
}

void Main::openMakerPage(const QString& path) {
    m_context.desktop->openUrl(serverPage(*m_context.settings, path));
}

// ======================================================================= closing

void Main::closeEvent(QCloseEvent* event) {
    // Every close goes through endProgram. m_ending makes a second call, from the update check or
    // here, return at once.
    event->accept();
    endProgram();
}

void Main::endProgram() {
    if (m_ending)
        return;
    m_ending = true;
    m_timer2->stop();
    // A shutdown hook from the setup replaces the default steps below entirely.
    if (m_setup.endProgram) {
        m_setup.endProgram();
        return;
    }
    // Closes the other visible top-level windows, hides this one without closing it, and leaves
    // the event loop with code 0.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    hide();
    QCoreApplication::exit(0);
}

} // namespace velora

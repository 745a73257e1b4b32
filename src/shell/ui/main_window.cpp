#include "shell/ui/main_window.h"

#include "core/gtip.h"
#include "core/paths.h"
#include "shell/breadcrumb.h"
#include "shell/dispatch.h"
#include "shell/document_opener.h"
#include "shell/provinces.h"
#include "shell/server_pages.h"
#include "shell/ui/anasayfa.h"
#include "shell/ui/link_label.h"
#include "shell/ui/menu_column.h"
#include "shell/ui/popup_menus.h"
#include "shell/ui/twips.h"
#include "shell/ui/web_pane.h"
#include "update/update_check.h"
#include "update/updater_launch.h"
#include "widgets/accessible_control.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace velora {

namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

constexpr int kBandHeight = 64;  // dark banner band, pixels
constexpr int kStripHeight = 30; // light strip with the breadcrumb and links 4-7
constexpr int kMenuWidth = 280;  // menu column, pixels (scroll bar included)
constexpr int kRefWidth = 236;   // references panel

const char* const kLinkCaptions[8] = {
    "Muayene && Risk Havuzu   ",
    " Tarife Tespiti  ",
    " Mevzuat Arama  ",
    " İngilizce && Türkçe Sözlük",
    "           Güncelleme Takibi",
    "          Sık Kullanılanlar",
    "          İletişim",
    "           Sunuş && Yardım &&        ",
};

// Tool windows that Pencereset leaves open.
bool keptByPencereset(const QString& name) {
    static const QStringList kept{QStringLiteral("FindEsya"), QStringLiteral("RiskArama"),
                                  QStringLiteral("FindMevzuat"), QStringLiteral("Tarife"),
                                  QStringLiteral("Btbler")};
    return kept.contains(name);
}

bool isOrdinaryWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

void setBackground(QWidget* w, const QColor& colour) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

// The top bar: a dark banner band above a light strip.
class TopBar : public QWidget {
public:
    std::function<void()> onResize;
    std::vector<LinkLabel*> iconLinks; // links 4-7: an icon is drawn in their leading blanks
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient band(0, 0, width(), 0);
        band.setColorAt(0, QColor(46, 10, 34));
        band.setColorAt(0.45, QColor(98, 14, 38));
        band.setColorAt(1, QColor(30, 24, 70));
        p.fillRect(QRect(0, 0, width(), kBandHeight), band);
        // Fine diagonal lines give the band some texture.
        p.setPen(QColor(255, 255, 255, 14));
        for (int x = -kBandHeight; x < width(); x += 9)
            p.drawLine(x, kBandHeight, x + kBandHeight, 0);
        p.fillRect(QRect(0, kBandHeight - 3, width(), 3), QColor(196, 150, 64));
        QLinearGradient strip(0, kBandHeight, 0, kBandHeight + kStripHeight);
        strip.setColorAt(0, QColor(250, 250, 252));
        strip.setColorAt(1, QColor(228, 230, 238));
        p.fillRect(QRect(0, kBandHeight, width(), kStripHeight), strip);
        p.setPen(QColor(196, 198, 210));
        p.drawLine(0, height() - 1, width(), height() - 1);
        static const QString icons[4] = {u("⟳"), u("★"), u("✉"), u("?")};
        for (int i = 0; i < int(iconLinks.size()) && i < 4; ++i) {
            const QRect r = iconLinks[i]->geometry();
            const QRectF circle(r.left() + 6, r.center().y() - 8, 16, 16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(128, 0, 0));
            p.drawEllipse(circle);
            p.setPen(Qt::white);
            QFont f = font();
            f.setPixelSize(11);
            f.setBold(true);
            p.setFont(f);
            p.drawText(circle, Qt::AlignCenter, icons[i]);
        }
    }
    void resizeEvent(QResizeEvent*) override {
        if (onResize)
            onResize();
    }
};

// Image21: the program's banner picture; a click goes home. Readers see a link to the home page.
class BannerPicture : public QWidget, public AccessibleControl {
public:
    std::function<void()> onClick;
    explicit BannerPicture(QWidget* parent) : QWidget(parent) { accessibleControlReady(this); }
    QAccessible::Role accessibleRole() const override { return QAccessible::Link; }
    bool canPress() const override { return bool(onClick); }
    void accessiblePress() override { onClick(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Emblem: a globe of meridians in gold.
        const QRectF globe(14, 10, 42, 42);
        p.setPen(QPen(QColor(214, 170, 80), 2));
        p.setBrush(QColor(255, 255, 255, 18));
        p.drawEllipse(globe);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(214, 170, 80, 200), 1.2));
        p.drawEllipse(globe.adjusted(11, 0, -11, 0));
        p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
        p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
        p.drawLine(QPointF(globe.left() + 4, globe.top() + 11), QPointF(globe.right() - 4, globe.top() + 11));
        p.drawLine(QPointF(globe.left() + 4, globe.bottom() - 11),
                   QPointF(globe.right() - 4, globe.bottom() - 11));
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(66, 6, width() - 66, 34), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Velora"));
        QFont small(font());
        small.setPixelSize(11);
        p.setFont(small);
        p.setPen(QColor(232, 214, 176));
        p.drawText(QRectF(67, 38, width() - 67, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   u("Gümrük ve Dış Ticaret Mevzuatı"));
    }
    void mouseReleaseEvent(QMouseEvent*) override {
        if (onClick)
            onClick();
    }
};

// Image5: the background piece behind the breadcrumb.
class BreadcrumbPiece : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(234, 230, 244));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        p.fillPath(path, g);
        p.setPen(QColor(200, 190, 218));
        p.drawPath(path);
    }
};

// Image6: the breadcrumb's marker.
class BreadcrumbMarker : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(1, 1);
        arrow.lineTo(width() - 1, height() / 2.0);
        arrow.lineTo(1, height() - 1);
        arrow.closeSubpath();
        p.fillPath(arrow, QColor(128, 0, 0));
    }
};

// The bottom bar's background.
class BottomBar : public QWidget {
public:
    std::function<void()> onResize;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(62, 16, 40));
        g.setColorAt(1, QColor(36, 10, 26));
        p.fillRect(rect(), g);
        p.fillRect(QRect(0, 0, width(), 2), QColor(196, 150, 64));
    }
    void resizeEvent(QResizeEvent*) override {
        if (onResize)
            onResize();
    }
};

} // namespace

// ======================================================================= construction

Main::Main(ShellSetup& setup, PopupMenus* menus, QWidget* parent)
    : QMainWindow(parent), m_setup(setup), m_context(*setup.context), m_menus(menus) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(mainWindowCaption(std::nullopt));
    setMinimumSize(tw(18500), tw(6000));
    if (!m_menus)
        m_menus = new PopupMenus(this);
    m_menus->attach(this);
    if (!m_setup.webPanes)
        m_setup.webPanes = webEnginePanes();
    if (m_setup.views && !m_setup.views->has(QStringLiteral("Anasayfa"))) {
        m_setup.views->add(
            QStringLiteral("Anasayfa"), [this](AppContext& context, ShellHooks& shell, QWidget* p) {
                auto* home = new Anasayfa(context, shell, m_setup.webPanes, m_setup.programFolder, p);
                home->onPointerMoved = [this] { setBackground(m_refBand, QColor(105, 15, 121)); };
                return home;
            });
    }
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    m_timer2->setSingleShot(true);
    m_timer2->setInterval(m_setup.updateCheckDelayMs);
    connect(m_timer2, &QTimer::timeout, this, &Main::runUpdateCheck);
    buildBars();
}

Main::~Main() {
    // Windows this window loaded and that are still open go with it.
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it)
        if (*it && (*it)->isWindow())
            delete it->data();
}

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
    for (int i = 0; i < 8; ++i) {
        const bool onBand = i < 4;
        auto* link = new LinkLabel(QStringLiteral("Link(%1)").arg(i), shownCaption(u(kLinkCaptions[i])),
                                   onBand ? QColor(Qt::white) : QColor(Qt::black),
                                   onBand ? QColor(220, 220, 220) : QColor(145, 0, 0), top);
        link->setFont(linkFont);
        link->adjustSize();
        connect(link, &LinkLabel::clicked, this, [this, i] { clickLink(i); });
        m_links.push_back(link);
        if (!onBand)
            top->iconLinks.push_back(link);
    }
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
    m_label6->adjustSize();
    m_label6->hide();
    m_image6 = new BreadcrumbMarker(top);
    m_image6->setObjectName(QStringLiteral("Image6"));
    m_image6->resize(8, 12);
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
    middle->addWidget(m_mdi, 1);

    auto* refPanel = new QWidget(client);
    refPanel->setObjectName(QStringLiteral("ReferencesPanel"));
    refPanel->setFixedWidth(kRefWidth);
    setBackground(refPanel, Qt::white);
    auto* refLayout = new QVBoxLayout(refPanel);
    refLayout->setContentsMargins(0, 0, 0, 0);
    refLayout->setSpacing(4);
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

void Main::layoutTopBar() {
    const int w = m_topBar->width();
    // Links 0-3 on the band, right-aligned; links 4-7 on the strip, right-aligned.
    int x = w - 14;
    for (int i = 3; i >= 0; --i) {
        LinkLabel* l = m_links[i];
        x -= l->width();
        l->move(x, kBandHeight - 3 - l->height() - 10);
        x -= 6;
    }
    x = w - 10;
    for (int i = 7; i >= 4; --i) {
        LinkLabel* l = m_links[i];
        x -= l->width();
        l->move(x, kBandHeight + (kStripHeight - l->height()) / 2);
        x -= 4;
    }
    m_home->move(14, kBandHeight + (kStripHeight - m_home->height()) / 2);
    CaptionAyarla();
    m_topBar->update();
}

// ======================================================================= load sequence

void Main::load(bool offlineAtStart) {
    setOffline(offlineAtStart);
    m_officialUseName = m_context.settings->userName();
    // 1-2. Data root (held by the context) and the menu.
    ListeAt();
    // 3-4. References panel.
    const bool online = !offlineAtStart && serverReachable(*m_context.http, *m_context.settings);
    m_webBrowser2->navigate(online ? referencesPage(*m_context.settings) : localNetPage());
    m_refCombo->setCurrentIndex(0);
    // 5-6. Installed update.
    showInstalledUpdate();
    // 7. Home page.
    showChildView(QStringLiteral("Anasayfa"));
    // 8. Main-window switches.
    runMainCommandLine(m_setup.commandLine);
    // 9. The automatic update check, a second later.
    m_timer2->start();
}

void Main::showInstalledUpdate() {
    const auto record = readInstalledUpdate(dataRoot());
    const std::optional<QString> date =
        record.ok() ? std::optional<QString>(record.value.date) : std::nullopt;
    if (date)
        m_label8->setText(*date);
    m_label7->setText(updateStatusText(date));
    setWindowTitle(mainWindowCaption(date));
}

QUrl Main::localNetPage() const {
    return QUrl::fromLocalFile(QDir(m_setup.programFolder).absoluteFilePath(QStringLiteral("net.html")));
}

QString Main::NetsizAc() const {
    return m_netsizAc->text();
}
void Main::setOffline(bool offline) {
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

// ======================================================================= menu and dispatcher

void Main::ListeAt() {
    auto built = buildCatalogue(dataRoot());
    m_catalogue = built.value;
    m_menu->build(m_catalogue);
    m_menu->UstMenuInd = 0;
    m_menu->AltMenuInd = 0;
    if (!built.ok())
        m_context.dialogs->message(catalogueFailureText(*built.failure), MessageIcon::Error,
                                   catalogueFailureTitle(*built.failure));
}

void Main::MenuAc(int item) {
    m_menu->MenuAc(item);
}

void Main::ScrollAyarla() {
    m_menu->ScrollAyarla();
}

void Main::selectTopLevel(int row) {
    if (!m_menu->row(row))
        return;
    setBreadcrumb(m_menu->captionOfRow(row), QString());
    MenuAc(row);
    IslemYap(m_menu->areaKeyOfRow(row), 0);
}

void Main::selectSubEntry(int k) {
    // Without an expanded area there is nothing to select.
    if (m_menu->UstMenuInd <= 0)
        return;
    m_menu->markSubEntry(k);
    setBreadcrumb(m_menu->captionOfRow(m_menu->UstMenuInd), k > 0 ? m_menu->subCaption(k) : QString());
    IslemYap(m_menu->areaKeyOfRow(m_menu->UstMenuInd), k);
    m_menu->keepSubEntryVisible(k);
}

void Main::IslemYap(const QString& key, int no) {
    if (!shouldDispatch(m_lastDispatched, key, no))
        return;
    m_lastDispatched = dispatchMark(key, no);
    const auto step = dispatchStep(key, no);
    if (!step)
        return;

    switch (step->action) {
    case DispatchAction::TariffWindow:
        if (auto* tool = dynamic_cast<TariffTool*>(showToolWindow(step->view))) {
            tool->selectFirstPeriod();
            tool->setOpenedFromMenu();
        }
        return;
    case DispatchAction::BtbWindow:
        if (auto* tool = dynamic_cast<BtbTool*>(showToolWindow(step->view)))
            tool->focusFirstCodeBox();
        return;
    case DispatchAction::GoodsIndexWindow:
        m_lastDispatched.clear();
        if (QWidget* w = toolWindow(step->view)) {
            w->showNormal();
            w->raise();
            w->activateWindow();
        }
        return;
    default:
        break;
    }

    QWidget* view = showChildView(step->view);
    if (!view)
        return;
    auto* list = dynamic_cast<DocumentListView*>(view);
    auto* browser = dynamic_cast<CategoryBrowserView*>(view);
    switch (step->action) {
    case DispatchAction::LoadList:
        if (list)
            list->ListeyiYenile(step->title, step->file);
        break;
    case DispatchAction::LoadSource:
        if (browser)
            browser->loadSource(step->number);
        break;
    case DispatchAction::SelectPosition:
        if (browser)
            browser->selectCategoryPosition(step->number);
        break;
    case DispatchAction::SelectPositionFocus:
        if (browser) {
            browser->selectCategoryPosition(step->number);
            browser->focusCategoryCombo();
        }
        break;
    case DispatchAction::SelectName:
        if (browser)
            browser->selectCategoryName(step->name);
        break;
    default:
        break;
    }
}

void Main::expandArea(const QString& areaKey) {
    if (m_menu->areaKeyOfRow(m_menu->UstMenuInd) != areaKey)
        MenuAc(m_menu->rowOfArea(areaKey));
}

void Main::TarifeAc(const QString& gtip, const QString& yilim, int secenek) {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("Tarife")))
        return;
    expandArea(QStringLiteral("tarife"));
    selectSubEntry(1);
    QString code = gtip;
    code.remove(QLatin1Char('.'));
    if (code.size() <= 1)
        return;
    auto* tool = dynamic_cast<TariffTool*>(toolWindow(QStringLiteral("Tarife"), false));
    if (!tool)
        return;
    if (!yilim.isEmpty())
        tool->setPeriodText(yilim);
    const gtip::Boxes boxes = gtip::split(code);
    for (int i = 0; i < 5; ++i)
        tool->setCodeBox(i, boxes[i]);
    if (secenek >= 1 && secenek <= 3)
        tool->setWording(secenek);
    tool->runCodeSearch();
}

void Main::BtbAc(const QString& gtip, const QString& /*yilim*/) {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("Btbler")))
        return;
    expandArea(QStringLiteral("tarife"));
    selectSubEntry(2);
    QString code = gtip;
    code.remove(QLatin1Char('.'));
    if (code.size() <= 1)
        return;
    auto* tool = dynamic_cast<BtbTool*>(toolWindow(QStringLiteral("Btbler"), false));
    if (!tool)
        return;
    const gtip::Boxes boxes = gtip::split(code);
    for (int i = 0; i < 5; ++i)
        tool->setCodeBox(i, boxes[i]);
    tool->runCodeSearch();
}

void Main::EsyaAc(const QString& esyaIsmi) {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("FindEsya")))
        return;
    expandArea(QStringLiteral("tarife"));
    selectSubEntry(3);
    if (esyaIsmi.isEmpty())
        return;
    if (auto* tool = dynamic_cast<GoodsIndexTool*>(toolWindow(QStringLiteral("FindEsya"), false))) {
        tool->setWord(esyaIsmi);
        tool->runSearch();
    }
}

void Main::tarifeAc(const QString& gtip, const QString& period, int option) {
    TarifeAc(gtip, period, option);
}
void Main::btbAc(const QString& gtip, const QString& period) {
    BtbAc(gtip, period);
}
void Main::esyaAc(const QString& goodsName) {
    EsyaAc(goodsName);
}

// ======================================================================= windows

void Main::track(QWidget* window) {
    // Forget windows that are gone; keep the load order of the others.
    std::erase_if(m_loaded, [](const QPointer<QWidget>& w) { return w.isNull(); });
    m_loaded.emplace_back(window);
}

QWidget* Main::childView(const QString& name) const {
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name)
            return sub->widget();
    return nullptr;
}

QWidget* Main::showChildView(const QString& name) {
    QWidget* view = childView(name);
    if (!view) {
        if (!m_setup.views)
            return nullptr;
        view = m_setup.views->create(name, m_context, *this, nullptr);
        if (!view)
            return nullptr;
        QMdiSubWindow* sub = m_mdi->addSubWindow(view, Qt::FramelessWindowHint);
        sub->setObjectName(name + QStringLiteral("Pencere"));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        track(view);
    }
    // The frameless child shows no title, but screen readers name the window by it: a view
    // without a title of its own is named after what the breadcrumb says was opened.
    if (view->windowTitle().isEmpty())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget()))
            sub->setWindowTitle(breadcrumbFullText());
    Pencereset(view);
    return view;
}

QWidget* Main::toolWindow(const QString& name, bool create) {
    for (const auto& w : m_loaded)
        if (w && w->isWindow() && w->objectName() == name)
            return w;
    if (!create || !m_setup.tools)
        return nullptr;
    // The goods index is owned by the main window; the others are free-standing.
    QWidget* owner = name == QLatin1String("FindEsya") ? this : nullptr;
    QWidget* window = m_setup.tools->create(name, m_context, *this, owner);
    if (!window)
        return nullptr;
    if (owner)
        window->setWindowFlag(Qt::Window, true);
    window->setAttribute(Qt::WA_DeleteOnClose);
    track(window);
    return window;
}

QWidget* Main::showToolWindow(const QString& name) {
    QWidget* w = toolWindow(name);
    if (!w)
        return nullptr;
    if (w->isMinimized())
        w->showNormal();
    else
        w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void Main::Pencereset(QWidget* form) {
    auto isKept = [&](QWidget* w) {
        return w == this || w == form || w->objectName() == QLatin1String("Start") ||
               keptByPencereset(w->objectName());
    };
    std::vector<QWidget*> closing;
    // Windows other windows opened (help, comparison, dictionary ...) were loaded after ours.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !isOrdinaryWindow(w) || isKept(w))
            continue;
        const bool ours = std::any_of(m_loaded.begin(), m_loaded.end(),
                                      [w](const QPointer<QWidget>& t) { return t.data() == w; });
        if (!ours)
            closing.push_back(w);
    }
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it)
        if (*it && !isKept(it->data()))
            closing.push_back(it->data());
    for (QWidget* w : closing) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
    }
    std::erase_if(m_loaded, [](const QPointer<QWidget>& w) { return w.isNull(); });
    if (!form)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->showMaximized();
        m_mdi->setActiveSubWindow(sub);
    } else {
        form->showMaximized();
    }
}

QObject* Main::activeChildView() const {
    QMdiSubWindow* sub = m_mdi->currentSubWindow();
    if (!sub) {
        const auto all = m_mdi->subWindowList();
        sub = all.isEmpty() ? nullptr : all.last();
    }
    return sub ? sub->widget() : nullptr;
}

// ======================================================================= breadcrumb

void Main::setBreadcrumb(const QString& top, const QString& sub) {
    m_label1->setProperty("tag", top);
    m_image6Tag = sub;
    CaptionAyarla();
}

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
    const int pieceLeft = g.captionLeft - 10;
    m_image5->setGeometry(pieceLeft, kBandHeight + 4, std::max(0, l.pieceRight - pieceLeft),
                          kStripHeight - 8);
    m_image5->lower();
}

QString Main::mainTitle() const {
    return m_label1->text();
}
QString Main::breadcrumbFullText() const {
    return m_image6Tag.isEmpty() ? breadcrumbTop() : breadcrumbTop() + QStringLiteral(" - ") + m_image6Tag;
}

QString Main::breadcrumbCaption() const {
    return m_label1->text();
}

QString Main::openTopLevelKey() const {
    const int i = m_menu->UstMenuInd;
    return i > 0 ? QLatin1Char('a') + m_menu->areaKeyOfRow(i) : QString();
}

// ======================================================================= links and home

void Main::showHome() {
    MenuAc(0);
    setBreadcrumb(QStringLiteral("Velora"), QString());
    IslemYap(QString(), 0);
}

void Main::clickLink(int i) {
    LinkLabel* link = m_links[i];
    switch (i) {
    case 0:
        openRiskWindow();
        break;
    case 1:
        showPopupMenu(QStringLiteral("ptarife"),
                      link->mapToGlobal(QPoint(-tw(210), link->height() + tw(60))));
        break;
    case 2:
        openLegislationSearch();
        break;
    case 3:
        openDictionary();
        break;
    case 4:
        showUpdateList();
        break;
    case 5:
        selectTopLevel(m_menu->rowOfArea(QStringLiteral("favorities")));
        break;
    case 6:
        openMakerPage(QString::fromUtf8(page::kContact));
        break;
    case 7:
        showPopupMenu(QStringLiteral("Yardims"), link->mapToGlobal(QPoint(0, link->height() + tw(100))));
        break;
    default:
        break;
    }
}

QWidget* Main::openRiskWindow() {
    return qobject_cast<QWidget*>(newRiskWindow());
}

QObject* Main::newRiskWindow() {
    const QString name = QStringLiteral("RiskArama");
    if (!m_setup.tools || !m_setup.tools->has(name))
        return nullptr;
    QWidget* w = m_setup.tools->create(name, m_context, *this, nullptr);
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    track(w);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

void Main::openLegislationSearch() {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("FindMevzuat")))
        return;
    m_lastDispatched.clear();
    MenuAc(0);
    setBreadcrumb(QStringLiteral("Mevzuat Arama"), QString());
    showToolWindow(QStringLiteral("FindMevzuat"));
}

void Main::openDictionary() {
    if (!m_setup.tools || !m_setup.tools->has(QStringLiteral("Dictionary")))
        return;
    m_lastDispatched.clear();
    setBreadcrumb(u("Terimler Sözlüğü"), QString());
    if (QWidget* w = showToolWindow(QStringLiteral("Dictionary")))
        w->setFocus();
}

void Main::showUpdateList() {
    m_lastDispatched.clear();
    MenuAc(0);
    setBreadcrumb(u("Güncelleme Takibi"), QString());
    if (auto* list = dynamic_cast<DocumentListView*>(showChildView(QStringLiteral("Hepsi"))))
        list->ListeyiYenile(updateListTitle(Label7()), QString::fromUtf8(kUpdateListFile));
}

void Main::chooseProvince(int index) {
    const bool online = serverReachable(*m_context.http, *m_context.settings);
    const QString province = index > 0 ? m_refCombo->itemText(index) : QString();
    m_webBrowser2->navigate(online ? referencesPage(*m_context.settings, province) : localNetPage());
    m_webBrowser2->setFocus();
}

void Main::openMakerPage(const QString& path) {
    m_context.desktop->openUrl(serverPage(*m_context.settings, path));
}

void Main::showPopupMenu(const QString& name, const QPoint& globalPos) {
    m_menus->popup(name, globalPos);
}

void Main::activateMainWindow() {
    if (isHidden() || isMinimized())
        showMaximized();
    raise();
    activateWindow();
}

// ======================================================================= command line

void Main::runMainCommandLine(const QString& commandLine) {
    const MainCommand cmd = parseMainCommand(commandLine);
    auto fillCode = [&cmd](auto* tool) {
        for (int i = 0; i < cmd.codeParts.size() && i < 5; ++i)
            tool->setCodeBox(i, cmd.codeParts.at(i));
    };
    switch (cmd.kind) {
    case MainSwitch::None:
        return;
    case MainSwitch::Risk:
        if (auto* risk = dynamic_cast<RiskTool*>(openRiskWindow())) {
            fillCode(risk);
            if (cmd.riskImport())
                risk->runImportSearch();
            else
                risk->runExportSearch();
        }
        return;
    case MainSwitch::Tari:
        if (auto* tariff = dynamic_cast<TariffTool*>(showToolWindow(QStringLiteral("Tarife")))) {
            if (cmd.codeMode()) {
                fillCode(tariff);
                tariff->runCodeSearch();
            } else if (cmd.wordMode()) {
                tariff->setWord(cmd.word);
                tariff->runWordSearch();
            }
        }
        return;
    case MainSwitch::Btbl:
        if (auto* btb = dynamic_cast<BtbTool*>(showToolWindow(QStringLiteral("Btbler")))) {
            if (cmd.codeMode()) {
                fillCode(btb);
                btb->runSearch();
            } else if (cmd.wordMode()) {
                btb->setWord(cmd.word);
                btb->runSearch();
            }
        }
        return;
    case MainSwitch::Mevz:
        if (auto* search =
                dynamic_cast<LegislationSearchTool*>(showToolWindow(QStringLiteral("FindMevzuat")))) {
            search->setWord(cmd.word);
            search->runSearch();
        }
        return;
    }
}

// ======================================================================= updates

void Main::launchUpdater() {
    const auto updater = findUpdater(dataRoot(), QCoreApplication::applicationDirPath());
    if (!updater) {
        m_context.dialogs->message(updaterMissingText(), MessageIcon::Error, updaterMissingTitle());
        return;
    }
    m_context.desktop->startProgram(updater->program, updater->arguments, updater->workingFolder);
}

void Main::runUpdateCheck() {
    m_timer2->stop();
    if (offline())
        return;
    const HttpText answer = m_context.http->fetchText(serverPage(*m_context.settings, page::kUpdateStatus),
                                                      m_context.settings->requestTimeoutMs());
    const auto record = readInstalledUpdate(dataRoot());
    switch (decideUpdate(false, answer, record)) {
    case UpdateDecision::Skip:
    case UpdateDecision::UpToDate:
        return;
    case UpdateDecision::StartUpdater: {
        const auto updater = findUpdater(dataRoot(), QCoreApplication::applicationDirPath());
        if (updater &&
            m_context.desktop->startProgram(updater->program, updater->arguments, updater->workingFolder))
            return;
        break;
    }
    case UpdateDecision::MustUpdate:
        break;
    }
    m_context.dialogs->message(mustUpdateText(), MessageIcon::Information);
    endProgram();
}

// ======================================================================= closing

void Main::closeEvent(QCloseEvent* event) {
    event->accept();
    endProgram();
}

void Main::endProgram() {
    if (m_ending)
        return;
    m_ending = true;
    m_timer2->stop();
    if (m_setup.endProgram) {
        m_setup.endProgram();
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    hide();
    QCoreApplication::exit(0);
}

} // namespace velora

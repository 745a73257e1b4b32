/*
 * Tests the main window against a ShellFixture that supplies fake data files, settings, HTTP,
 * desktop and message dialogs, and records what registered views and tool windows are asked to do
 * in a log. Each test builds Main from the fixture's setup, shows it and calls load, offline
 * unless told otherwise, then drives it by clicks, key presses, accessibility actions or direct
 * calls such as MenuAc, TarifeAc and setBreadcrumb. Results are read from widgets found by object
 * name, from the menu column's state, from lastDispatched, which joins the area tag and sub-entry
 * index with a dash, and from the recorded log lines. Without registered views or tools their
 * operations change nothing, so most tests register them before opening the window.
 */
#include "shell/ui/main_window.h"

#include "shell/ui/link_label.h"
#include "shell/ui/menu_column.h"
#include "shell/ui/popup_menus.h"
#include "shell/ui/twips.h"
#include "shell_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;

namespace {

// Index of the Tebliğler area's sub-entries, one caption per CRLF-terminated line; data file paths
// use backslashes.
const QString kTebligIndex = u("Dosyalar\\Diğer Tebliğler\\Teblig\\index.dll");

class MainWindowTest : public ::testing::Test {
protected:
    ShellFixture f;
    std::unique_ptr<Main> main;

    // Builds, sizes, shows and loads the window; offline by default, so load asks no server unless
    // a test passes false.
    Main& open(bool offline = true) {
        main = std::make_unique<Main>(f.setup);
        main->resize(1400, 900);
        main->show();
        main->load(offline);
        return *main;
    }
    QLabel* label(const QString& name) const { return main->findChild<QLabel*>(name); }
    template <class T = QWidget> T* child(const QString& name) const { return main->findChild<T*>(name); }
    // Clicks three pixels in from the top-left corner, inside even small labels.
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }
    // Clicks the caption label of the row holding the given area tag, as a user would.
    void clickRow(const QString& area) { click(main->menu()->row(main->menu()->rowOfArea(area))->caption()); }
    void clickSub(int k) { click(main->menu()->subRow(k)->caption()); }
    // A caption's colour is its WindowText palette entry.
    QColor textColour(QWidget* w) const { return w->palette().color(QPalette::WindowText); }
    void writeInstalledRecord(const QString& number, const QString& date) {
        // An installed-update record of number and date; the date then shows in the title and
        // status labels.
        f.data.writeRecords(u("Guncelleme\\Guncel.dll"), {{number, date}});
    }
};

} // namespace

// ---------------------------------------------------------------- load sequence

TEST_F(MainWindowTest, LoadBuildsTheMenuAndShowsTheHomePage) {
    // The recorded update and the user name should appear in the title, the status labels and
    // HizmeteOzelIsim.
    writeInstalledRecord(u("26"), u("12.03.2019"));
    f.fake->settings.setValue(u("user/name"), u("Ayşe Yılmaz"));
    Main& m = open();

    // Twenty-four rows and four pooled sub-entry rows by default; a seven-line index raises the
    // pool to seven, as a later test shows.
    EXPECT_EQ(m.menu()->rowCount(), 24);
    EXPECT_EQ(m.menu()->poolSize(), 4);
    EXPECT_EQ(label(u("Label(1)"))->text(), u("Gümrük Kanunu"));
    EXPECT_EQ(label(u("Label(9)"))->text(), u("Muafiyetler & Yolcu İşlemleri"));
    // The area tag is held in the caption label's tag property.
    EXPECT_EQ(label(u("Label(3)"))->property("tag").toString(), u("tarife"));
    // Rows are coloured by group: dark red, navy, magenta, blue, and the palette's highlight
    // colour for the last row.
    EXPECT_EQ(textColour(label(u("Label(1)"))), QColor(128, 0, 0));
    EXPECT_EQ(textColour(label(u("Label(4)"))), QColor(0, 0, 128));
    EXPECT_EQ(textColour(label(u("Label(9)"))), QColor(192, 0, 192));
    EXPECT_EQ(textColour(label(u("Label(18)"))), QColor(0, 0, 192));
    EXPECT_EQ(textColour(label(u("Label(24)"))), m.palette().color(QPalette::Highlight));
    // With everything collapsed the menu is exactly as tall as its rows.
    EXPECT_EQ(m.menu()->menuHeightTwips(), 24 * MenuColumn::kRowHeight);
    EXPECT_EQ(m.UstMenuInd(), 0);
    EXPECT_EQ(m.AltMenuInd(), 0);

    EXPECT_EQ(m.windowTitle(), u("Velora v2.0.5  (12.03.2019)"));
    EXPECT_EQ(m.Label8(), u("12.03.2019"));
    // Date, 14 spaces, then the version; without a record the status is 15 spaces and the version.
    EXPECT_EQ(m.Label7(), u("12.03.2019") + QString(14, QLatin1Char(' ')) + u("Sürüm 2.0.5"));
    EXPECT_EQ(label(u("Label1"))->text(), u("Velora"));
    EXPECT_EQ(m.HizmeteOzelIsim(), u("Ayşe Yılmaz"));
    // 1 because the window loaded offline; the online test expects 0.
    EXPECT_EQ(m.NetsizAc(), u("1"));

    ASSERT_NE(m.childView(u("Anasayfa")), nullptr);
    // The home page dispatches with an empty area tag and sub-entry 0.
    EXPECT_EQ(m.lastDispatched(), u("-0"));
    // Load starts a single-shot timer of one second.
    EXPECT_TRUE(m.updateTimer()->isActive());
    EXPECT_EQ(m.updateTimer()->interval(), 1000);
    EXPECT_TRUE(m.updateTimer()->isSingleShot());

    // Offline at start: the references panel shows the local page without asking the server.
    EXPECT_EQ(child<WebPane>(u("WebBrowser2"))->address(), f.netPageBeside());
    // Offline, no HTTP request is made.
    EXPECT_TRUE(f.fake->http.requests.empty());
    auto* combo = child<QComboBox>(u("RefCombo"));
    // The placeholder item followed by the 81 provinces.
    ASSERT_EQ(combo->count(), 82);
    EXPECT_EQ(combo->itemText(0), u("İl Seçiniz"));
    EXPECT_EQ(combo->itemText(1), u("ADANA"));
    EXPECT_EQ(combo->itemText(81), u("ZONGULDAK"));
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(MainWindowTest, WithoutInstalledRecordTheStatusShowsTheVersionOnly) {
    Main& m = open();
    // Without an installed record the title has no date and Label8 shows the word tarih.
    EXPECT_EQ(m.windowTitle(), u("Velora v2.0.5"));
    EXPECT_EQ(m.Label8(), u("tarih"));
    EXPECT_EQ(m.Label7(), QString(15, QLatin1Char(' ')) + u("Sürüm 2.0.5"));
}

TEST_F(MainWindowTest, OnlineReferencesAndProvinceChoice) {
    // With the fake server answering, load(false) fetches the references page from the configured
    // base URL.
    f.online();
    Main& m = open(false);
    auto* web = child<WebPane>(u("WebBrowser2"));
    EXPECT_EQ(web->address().toString(), u("http://127.0.0.1:9/lisans_v2/mini_referans.php?v=normal"));
    EXPECT_EQ(m.NetsizAc(), u("0"));

    auto* combo = child<QComboBox>(u("RefCombo"));
    const int icel = combo->findText(u("İÇEL"));
    ASSERT_GT(icel, 0);
    m.chooseProvince(icel);
    // The chosen province goes into the page address as sehir.
    EXPECT_EQ(web->address().query(QUrl::FullyDecoded), u("v=normal&sehir=İÇEL"));

    // The server stops answering: the local page.
    f.fake->http.answers.clear();
    m.chooseProvince(5);
    // With no answer the reachability check fails, and the local page beside the program is shown
    // instead.
    EXPECT_EQ(web->address(), f.netPageBeside());
}

TEST_F(MainWindowTest, MinimumSizeAndClosingEndsTheProgram) {
    Main& m = open();
    m.resize(100, 100);
    // The 100 by 100 request is refused: the window stays at its minimum size.
    EXPECT_EQ(m.width(), tw(18500));
    EXPECT_EQ(m.height(), tw(6000));
    EXPECT_EQ(f.endCalls, 0);
    m.close();
    // Closing the window calls the fixture's end hook once.
    EXPECT_EQ(f.endCalls, 1);
}

// ---------------------------------------------------------------- menu

TEST_F(MainWindowTest, ExpandCollapseAndTheRepeatRule) {
    // Views are registered so that dispatched entries reach recording views and show up in the
    // log.
    f.registerAllViews();
    Main& m = open();
    MenuColumn* menu = m.menu();
    const int row = menu->rowOfArea(u("tarife"));
    ASSERT_EQ(row, 3);

    // The first click expands the area, turns its caption white and dispatches its top-level
    // entry.
    clickRow(u("tarife"));
    EXPECT_EQ(m.UstMenuInd(), 3);
    EXPECT_TRUE(menu->subPanelVisible());
    EXPECT_EQ(menu->row(3)->picture(), MenuRow::Picture::Expanded);
    EXPECT_EQ(textColour(menu->row(3)->caption()), QColor(Qt::white));
    EXPECT_EQ(menu->subEntryCount(), 4);
    EXPECT_EQ(menu->subCaption(2), u("Bağlayıcı Tarife Bilgileri (BTB'ler)"));
    EXPECT_TRUE(menu->subRow(4)->isVisible());
    // The rows below move down by the panel: four sub-entry rows less 20 twips.
    const int panel = 4 * MenuColumn::kSubRowHeight - 20;
    // Row tops are counted from the menu's top, so row 4 starts below three rows and the open
    // panel.
    EXPECT_EQ(menu->rowTopTwips(4), 3 * MenuColumn::kRowHeight + panel);
    // The panel itself starts where row 4 stands when nothing is expanded.
    EXPECT_EQ(menu->altMenuBack()->y(), tw(3 * MenuColumn::kRowHeight));
    EXPECT_EQ(menu->menuHeightTwips(), 24 * MenuColumn::kRowHeight + panel);
    EXPECT_EQ(label(u("Label1"))->text(), u("Tarife Mevzuatı"));
    EXPECT_EQ(m.lastDispatched(), u("tarife-0"));
    // The tariff area's top-level entry reloads the Hepsi view with its caption and record file.
    EXPECT_EQ(f.log, QStringList({u("Hepsi ListeyiYenile(TARİFE MEVZUATI|Tarife.dll)")}));

    // The second click folds the panel; the entry stays current and nothing is loaded again.
    f.log.clear();
    clickRow(u("tarife"));
    EXPECT_FALSE(menu->subPanelVisible());
    // Folded, the area keeps the Selected picture rather than Plain, and row positions and height
    // go back.
    EXPECT_EQ(menu->row(3)->picture(), MenuRow::Picture::Selected);
    EXPECT_EQ(m.UstMenuInd(), 3);
    EXPECT_EQ(menu->rowTopTwips(4), 3 * MenuColumn::kRowHeight);
    EXPECT_EQ(menu->menuHeightTwips(), 24 * MenuColumn::kRowHeight);
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_EQ(m.lastDispatched(), u("tarife-0"));

    // A third click expands it again.
    clickRow(u("tarife"));
    EXPECT_TRUE(menu->subPanelVisible());

    // Another area: the previous one returns to its plain picture and colour.
    clickRow(u("kanunu"));
    EXPECT_EQ(menu->row(3)->picture(), MenuRow::Picture::Plain);
    // The caption returns to its own group colour, dark red.
    EXPECT_EQ(textColour(menu->row(3)->caption()), QColor(128, 0, 0));
    EXPECT_EQ(menu->row(1)->picture(), MenuRow::Picture::Selected); // no sub-entries
    EXPECT_FALSE(menu->subPanelVisible());
    EXPECT_EQ(f.log.last(), u("BirLink ListeyiYenile(Gümrük Kanunu|Gümrük Kanunu .doc)"));

    // MenuAc(0) collapses everything and marks no entry.
    m.MenuAc(0);
    EXPECT_EQ(m.UstMenuInd(), 0);
    EXPECT_EQ(menu->row(1)->picture(), MenuRow::Picture::Plain);
}

TEST_F(MainWindowTest, SubEntrySelectionColoursMarkerBreadcrumbAndDispatch) {
    f.registerAllViews();
    f.registerAllTools();
    Main& m = open();
    MenuColumn* menu = m.menu();
    clickRow(u("tarife"));
    f.log.clear();

    clickSub(4);
    EXPECT_EQ(m.AltMenuInd(), 4);
    // The chosen sub-row gets a light blue background and its marker.
    EXPECT_EQ(menu->subRow(4)->background(), QColor(192, 192, 255));
    EXPECT_TRUE(menu->subRow(4)->markerShown());
    EXPECT_EQ(m.breadcrumbTop(), u("Tarife Mevzuatı"));
    EXPECT_EQ(m.breadcrumbSub(), u("Tarifeyle İlgili Tasarruflu Yazılar"));
    // The Tasarruflu view is given the area caption as its name.
    EXPECT_EQ(f.logOf(u("Tasarruflu")), QStringList({u("Tasarruflu name(Tarife Mevzuatı)")}));
    EXPECT_EQ(m.lastDispatched(), u("tarife-4"));

    // The tariff window comes to the front on every click.
    f.log.clear();
    clickSub(1);
    EXPECT_EQ(menu->subRow(4)->background(), QColor(Qt::white));
    EXPECT_FALSE(menu->subRow(4)->markerShown());
    // Each click on the tariff entry logs firstPeriod and Kapatma=1; the second click doubles the
    // count to four.
    EXPECT_EQ(f.logOf(u("Tarife")), QStringList({u("Tarife firstPeriod"), u("Tarife Kapatma=1")}));
    clickSub(1);
    EXPECT_EQ(f.logOf(u("Tarife")).size(), 4);
    EXPECT_TRUE(m.toolWindow(u("Tarife"), false)->isVisible());
    // The Tasarruflu view is untouched: tool windows are not child views.
    EXPECT_NE(m.childView(u("Tasarruflu")), nullptr);

    // The BTB window: focus into its first code field.
    f.log.clear();
    clickSub(2);
    // The BTB entry only asks its tool to focus its first code field.
    EXPECT_EQ(f.log, QStringList({u("Btbler focusGtip0")}));
    // The goods index clears the last dispatched entry.
    clickSub(3);
    EXPECT_EQ(m.lastDispatched(), QString());
    EXPECT_TRUE(m.toolWindow(u("FindEsya"), false)->isVisible());
}

TEST_F(MainWindowTest, DispatchRowsThroughTheMenu) {
    f.registerAllViews();
    // Five Tebliğler groups, so sub-entry 5 exists; the kdvotv cases expect its KDV and ÖTV
    // entries to reach Teblig positions 4 and 5.
    f.data.writeText(kTebligIndex,
                     u("Gümrük\r\nİthalat\r\nİhracat\r\nKDV Genel Tebliğleri\r\nÖTV Genel Tebliğleri\r\n"));
    // Three groups for the Tasarruflu area, so its sub-entry 2 exists.
    f.data.writeText(u("Dosyalar\\Tasarruflu Yazılar\\TYazilar\\index.dll"),
                     u("Antrepo\r\nBeyanname\r\nTarife Mevzuatı\r\n"));
    Main& m = open();
    struct Case {
        const char* area;
        int sub; // 0: the top-level entry
        const char* expected;
    };
    const Case cases[] = {
        {"yonetmeligi", 0,
         "BirLink ListeyiYenile(Gümrük Yönetmeliği ve GİKY|Dosyalar\\Yönetmelik 2009\\Gümrük "
         "Yönetmeliği 08.10.2009.doc)"},
        {"yonetmeligi", 1, "YEkleri source(1)"},
        {"yonetmeligi", 2, "YEkleri source(0)"},
        {"tebligler", 0, "Teblig position(0)"},
        {"tebligler", 5, "Teblig position(5)"},
        {"tasarruflu", 2, "Tasarruflu focusCombo"},
        {"ithalat", 1, "Teblig name(İthalat Tebliğleri (Gözetim,Kota,Damping Hariç))"},
        {"muafiyet", 1, "Hepsi ListeyiYenile(MUAFİYETLERLE İLGİLİ DİĞER MER'İ MEVZUAT|muafiyetler2.dll)"},
        {"kacakcilik", 2, "Khk position(5)"},
        {"ilgkan", 0, "YEkleri source(2)"},
        {"kdvotv", 1, "Teblig position(4)"},
        {"kdvotv", 3, "Teblig position(5)"},
        {"kdvotv", 4, "Tasarruflu name(Özel Tüketim Vergisi (ÖTV))"},
        {"kambiyo", 0, "Hepsi ListeyiYenile(KAMBİYO MEVZUATI|Kambiyo.dll)"},
    };
    for (const Case& c : cases) {
        m.showHome(); // every case starts from a collapsed menu
        clickRow(u(c.area));
        if (c.sub > 0)
            clickSub(c.sub);
        ASSERT_FALSE(f.log.isEmpty()) << c.area;
        // Only the last logged operation of each click is compared.
        EXPECT_EQ(f.log.last(), u(c.expected)) << c.area << " " << c.sub;
    }
    // "tasarruflu" n selects position n before the focus.
    EXPECT_TRUE(f.log.contains(u("Tasarruflu position(2)")));

    // Favourites: the view loads itself; Link(5) is the same as its menu row.
    f.log.clear();
    // Link(5) opens the favourites as its menu row does, which is row 24.
    click(child<LinkLabel>(u("Link(5)")));
    ASSERT_NE(m.childView(u("Favorities")), nullptr);
    EXPECT_EQ(m.UstMenuInd(), 24);
    EXPECT_EQ(m.lastDispatched(), u("favorities-0"));
}

TEST_F(MainWindowTest, IndexFilesDriveTheSubEntriesAndThePool) {
    f.registerAllViews();
    QStringList lines;
    for (int i = 1; i <= 7; ++i)
        lines << u("Tebliğ Grubu %1").arg(i);
    f.data.writeText(kTebligIndex, lines.join(u("\r\n")) + u("\r\n"));
    Main& m = open();
    // Seven index lines raise the shared pool from four to seven rows.
    EXPECT_EQ(m.menu()->poolSize(), 7);
    clickRow(u("tebligler"));
    EXPECT_EQ(m.menu()->subEntryCount(), 7);
    EXPECT_EQ(m.menu()->subCaption(7), u("Tebliğ Grubu 7"));
    // The other areas share the same rows; rows beyond an area's count are not shown.
    clickRow(u("tarife"));
    EXPECT_EQ(m.menu()->subEntryCount(), 4);
    // Rows past the tariff area's four are hidden, though the pool has seven.
    EXPECT_FALSE(m.menu()->subRow(5)->isVisible());
}

TEST_F(MainWindowTest, MissingIndexOpensTheBrowserWithoutAPanel) {
    f.registerAllViews();
    Main& m = open();
    clickRow(u("tebligler"));
    // Without its index file the area shows no panel and takes the Selected picture.
    EXPECT_FALSE(m.menu()->subPanelVisible());
    EXPECT_EQ(m.menu()->row(4)->picture(), MenuRow::Picture::Selected);
    EXPECT_EQ(f.log.last(), u("Teblig position(0)"));
}

TEST_F(MainWindowTest, BrokenIndexShowsTheBuildMessage) {
    // An unterminated quote in this index makes the menu build fail.
    f.data.writeText(u("Dosyalar\\Ticaret Politikaları\\Ticaret\\index.dll"), u("\"Yarım kalan"));
    Main& m = open();
    ASSERT_EQ(f.fake->dialogs.messages().size(), 1u);
    const auto msg = f.fake->dialogs.messages().front();
    EXPECT_TRUE(msg.text.startsWith(
        u("Liste yapılandırılırken hata oluştu.\r\nLütfen index dosyalarını kontrol ediniz.\r\n")));
    // The title starts with Hata # and the error icon is used.
    EXPECT_TRUE(msg.title.startsWith(u("Hata #")));
    EXPECT_EQ(msg.icon, MessageIcon::Error);
    // The menu keeps the areas read before the fault.
    EXPECT_EQ(m.menu()->rowCount(), 13);
}

TEST_F(MainWindowTest, LongSubEntryCaptionGetsATooltip) {
    f.data.writeText(
        kTebligIndex,
        u("Kısa\r\nGümrük Kanunu Kapsamında Yayımlanan Gümrük Genel Tebliğleri (Gümrük İşlemleri ve "
          "Serbest Dolaşım)\r\n"));
    Main& m = open();
    clickRow(u("tebligler"));
    // The short first caption fits, so it has no tooltip.
    EXPECT_TRUE(m.menu()->subRow(1)->toolTip().isEmpty());
    EXPECT_EQ(m.menu()->subRow(1)->caption()->text(), u("Kısa"));
    const QString whole =
        u("Gümrük Kanunu Kapsamında Yayımlanan Gümrük Genel Tebliğleri (Gümrük İşlemleri ve "
          "Serbest Dolaşım)");
    EXPECT_EQ(m.menu()->subCaption(2), whole);
    EXPECT_EQ(m.menu()->subRow(2)->toolTip(), whole);
    // Cut where the panel ends, with "…", never clipped mid-letter without a mark.
    QLabel* shown = m.menu()->subRow(2)->caption();
    // The long caption is cut with a single ellipsis character, U+2026.
    EXPECT_TRUE(shown->text().endsWith(QChar(0x2026))) << shown->text().toStdString();
    // Without the ellipsis the shown text is a prefix of the whole caption.
    EXPECT_TRUE(whole.startsWith(shown->text().chopped(1)));
    EXPECT_LE(shown->geometry().right(), m.menu()->subRow(2)->width());
    // The accessible name, like the tooltip, keeps the whole caption.
    EXPECT_EQ(m.menu()->subRow(2)->accessibleName(), whole);
    // The breadcrumb is built from the whole caption.
    clickSub(2);
    EXPECT_EQ(m.breadcrumbSub(), whole);
}

TEST_F(MainWindowTest, SelectedRowIsScrolledIntoView) {
    f.registerAllViews();
    QStringList lines;
    for (int i = 1; i <= 30; ++i)
        lines << u("Karar Grubu %1").arg(i);
    // Thirty entries in two areas make an expanded panel taller than the menu's visible part.
    f.data.writeText(u("Dosyalar\\Diğerleri\\Bkk\\index.dll"), lines.join(u("\r\n")) + u("\r\n"));
    f.data.writeText(kTebligIndex, lines.join(u("\r\n")) + u("\r\n"));
    Main& m = open();
    QScrollBar* scroll = m.menu()->scrollBar();
    EXPECT_FALSE(scroll->isVisible()); // the collapsed menu fits
    clickRow(u("khkbkk"));
    ASSERT_TRUE(scroll->isVisible());
    // One scroll unit is 10 twips, and the range covers how far the menu exceeds its client area.
    EXPECT_EQ(scroll->maximum(), (m.menu()->menuHeightTwips() - m.menu()->clientHeightTwips()) / 10);
    // One page is the client height less one row.
    EXPECT_EQ(scroll->pageStep(), (m.menu()->clientHeightTwips() - MenuColumn::kRowHeight) / 10);
    EXPECT_EQ(scroll->singleStep(), 35);
    const int before = scroll->value();
    m.selectSubEntry(30); // far below the visible part
    // Selecting an entry below the view scrolls one page further, capped at the maximum.
    EXPECT_EQ(scroll->value(), std::min(scroll->maximum(), before + scroll->pageStep()));
    // The menu background is moved up by the scrolled distance.
    EXPECT_EQ(m.menu()->menuBack()->y(), -tw(10 * scroll->value()));
    // MenuAc of a row above the visible part scrolls it to the top.
    scroll->setValue(scroll->maximum());
    m.MenuAc(m.menu()->rowOfArea(u("tebligler")));
    ASSERT_TRUE(scroll->isVisible());
    // A row above the view is scrolled to the top: the value is its top in 10-twip units.
    EXPECT_EQ(scroll->value(), m.menu()->rowTopTwips(4) / 10);
}

// ---------------------------------------------------------------- breadcrumb, home, links

TEST_F(MainWindowTest, BreadcrumbCutRules) {
    Main& m = open();
    auto* crumb = label(u("Label1"));
    auto* ellipsis = label(u("Label6"));
    m.setBreadcrumb(u("Tebliğler"), u("KDV"));
    // The pair fits, so the ellipsis label stays hidden.
    EXPECT_EQ(crumb->text(), u("Tebliğler - KDV"));
    EXPECT_FALSE(ellipsis->isVisible());
    const QString longSub = QString(60, QLatin1Char('x')) + u(" Tas.Yazılar");
    m.setBreadcrumb(QString(40, QLatin1Char('T')), longSub);
    // 40 + 3 + 72 = 115 characters: too long together, so only the sub-entry is shown.
    EXPECT_EQ(crumb->text(), longSub); // the pair does not fit: the sub-entry alone
    const QString veryLong = QString(400, QLatin1Char('y'));
    m.setBreadcrumb(u("Tebliğler"), veryLong);
    EXPECT_EQ(crumb->text(), veryLong);
    // Four hundred characters pass the limit even alone: the caption is cut and the ellipsis label
    // shows just right of it.
    EXPECT_TRUE(ellipsis->isVisible());
    EXPECT_EQ(ellipsis->x(), crumb->geometry().right() + 1);
    // The cut keeps Image6 clear of Link(4).
    EXPECT_LT(child<QWidget>(u("Image6"))->geometry().right(), child<QWidget>(u("Link(4)"))->x());
    m.setBreadcrumb(u("Velora"), QString());
    EXPECT_EQ(crumb->text(), u("Velora"));
    EXPECT_FALSE(ellipsis->isVisible());
}

TEST_F(MainWindowTest, HomeLinkCollapsesAndShowsTheHomePage) {
    f.registerAllViews();
    Main& m = open();
    clickRow(u("tarife"));
    // Opening the tariff area closed the home view.
    ASSERT_EQ(m.childView(u("Anasayfa")), nullptr);
    // The home link collapses the menu, resets the breadcrumb and dispatches home.
    click(child<QWidget>(u("Label2")));
    EXPECT_EQ(m.UstMenuInd(), 0);
    EXPECT_FALSE(m.menu()->subPanelVisible());
    EXPECT_EQ(label(u("Label1"))->text(), u("Velora"));
    EXPECT_NE(m.childView(u("Anasayfa")), nullptr);
    EXPECT_EQ(m.lastDispatched(), u("-0"));
    // The banner picture does the same.
    clickRow(u("kanunu"));
    click(child<QWidget>(u("Image21")));
    EXPECT_NE(m.childView(u("Anasayfa")), nullptr);
}

TEST_F(MainWindowTest, LinksAndTheirColours) {
    f.registerAllViews();
    f.registerAllTools();
    writeInstalledRecord(u("26"), u("12.03.2019"));
    Main& m = open();
    for (int i = 0; i < 8; ++i) {
        auto* link = child<LinkLabel>(u("Link(%1)").arg(i));
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->accessibleName().isEmpty());
        // Links 0 to 3 are white with a light grey hover; links 4 to 7 are black with a dark red
        // hover.
        const QColor normal = i < 4 ? QColor(Qt::white) : QColor(Qt::black);
        const QColor hover = i < 4 ? QColor(220, 220, 220) : QColor(145, 0, 0);
        EXPECT_EQ(link->colour(), normal) << i;
        // Sending Enter and Leave events imitates the mouse passing over the link.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(link, &enter);
        EXPECT_EQ(link->colour(), hover) << i;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_EQ(link->colour(), normal) << i;
    }
    // The text is padded with spaces; the accessible name checked later is the trimmed caption.
    EXPECT_EQ(child<LinkLabel>(u("Link(7)"))->text(), u("           Sunuş & Yardım        "));

    // Link(0): another risk window on every click.
    click(child<QWidget>(u("Link(0)")));
    click(child<QWidget>(u("Link(0)")));
    int risks = 0;
    // Counts visible top-level risk windows: two clicks made two.
    for (QWidget* w : QApplication::topLevelWidgets())
        risks += w->objectName() == u("RiskArama") && w->isVisible();
    EXPECT_EQ(risks, 2);

    // Link(2): legislation search, menu collapsed, breadcrumb.
    clickRow(u("tarife"));
    click(child<QWidget>(u("Link(2)")));
    // The search link collapses the menu and clears the last dispatched entry.
    EXPECT_EQ(m.UstMenuInd(), 0);
    EXPECT_EQ(label(u("Label1"))->text(), u("Mevzuat Arama"));
    EXPECT_EQ(m.lastDispatched(), QString());
    EXPECT_TRUE(m.toolWindow(u("FindMevzuat"), false)->isVisible());

    // Link(3): the dictionary; the menu keeps its state.
    clickRow(u("tarife"));
    click(child<QWidget>(u("Link(3)")));
    // The dictionary link leaves the open tariff area as it was.
    EXPECT_EQ(m.UstMenuInd(), 3);
    EXPECT_EQ(label(u("Label1"))->text(), u("Terimler Sözlüğü"));
    EXPECT_TRUE(m.toolWindow(u("Dictionary"), false)->isVisible());

    // Link(4): the update list.
    f.log.clear();
    click(child<QWidget>(u("Link(4)")));
    EXPECT_EQ(label(u("Label1"))->text(), u("Güncelleme Takibi"));
    EXPECT_EQ(m.UstMenuInd(), 0);
    EXPECT_EQ(m.lastDispatched(), QString());
    // The update list is titled with Label7's text in parentheses and loads Güncel.dll.
    EXPECT_EQ(f.log.last(), u("Hepsi ListeyiYenile(GÜNCELLEMELER (12.03.2019") +
                                QString(14, QLatin1Char(' ')) + u("Sürüm 2.0.5)|Güncel.dll)"));

    // Link(6) and the references links open the maker's pages in the browser.
    click(child<QWidget>(u("Link(6)")));
    click(child<QWidget>(u("ReferencesBand")));
    click(child<QWidget>(u("TumReferanslar")));
    // The three pages open in click order.
    EXPECT_EQ(f.fake->desktop.openedUrls,
              QList<QUrl>({f.page("index.php?id=iletisim"), f.page("index.php?id=referans_talep"),
                           f.page("index.php?id=referans")}));
}

TEST_F(MainWindowTest, ReferencesBandColours) {
    open();
    auto* band = child<QWidget>(u("ReferencesBand"));
    // Purple at rest, a lighter purple while hovered, purple again on leave.
    EXPECT_EQ(band->palette().color(QPalette::Window), QColor(105, 15, 121));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(band, &enter);
    EXPECT_EQ(band->palette().color(QPalette::Window), QColor(153, 44, 125));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(band, &leave);
    EXPECT_EQ(band->palette().color(QPalette::Window), QColor(105, 15, 121));
}

TEST_F(MainWindowTest, WithoutToolWindowsTheirOperationsDoNothing) {
    Main& m = open();
    // With no tool windows registered, the calls, links and command line below change nothing and
    // log nothing.
    m.TarifeAc(u("8471.30"), QString(), 2);
    m.BtbAc(u("8471"), QString());
    m.EsyaAc(u("elma"));
    click(child<QWidget>(u("Link(0)")));
    click(child<QWidget>(u("Link(2)")));
    click(child<QWidget>(u("Link(3)")));
    m.runMainCommandLine(u("/tari gtp 8471.30"));
    EXPECT_EQ(m.UstMenuInd(), 0);
    EXPECT_EQ(label(u("Label1"))->text(), u("Velora"));
    EXPECT_EQ(m.lastDispatched(), u("-0"));
    EXPECT_TRUE(f.log.isEmpty());
}

// ---------------------------------------------------------------- TarifeAc, BtbAc, EsyaAc

TEST_F(MainWindowTest, TarifeAcExpandsTheTariffAreaAndFillsTheCode) {
    f.registerAllViews();
    f.registerAllTools();
    Main& m = open();
    m.TarifeAc(u("8471.30"), QString(), 2);
    EXPECT_EQ(m.UstMenuInd(), 3);
    EXPECT_EQ(m.AltMenuInd(), 1);
    EXPECT_EQ(m.breadcrumbSub(), u("Tarife Cetveli ve İzahnamesi"));
    // 8471.30 splits at the dot into Gtip(0)=8471 and Gtip(1)=30; the other three fields are
    // cleared, then wording option 2 is set and the code search runs.
    EXPECT_EQ(f.log, QStringList({u("Tarife firstPeriod"), u("Tarife Kapatma=1"), u("Tarife Gtip(0)=8471"),
                                  u("Tarife Gtip(1)=30"), u("Tarife Gtip(2)="), u("Tarife Gtip(3)="),
                                  u("Tarife Gtip(4)="), u("Tarife wording(2)"), u("Tarife codeSearch")}));
    f.log.clear();
    // A five-part code fills every field, and a given period is passed on.
    m.TarifeAc(u("0101.21.00.00.00"), u("2024"), 3);
    EXPECT_TRUE(f.log.contains(u("Tarife period(2024)")));
    EXPECT_TRUE(f.log.contains(u("Tarife Gtip(4)=00")));
    EXPECT_TRUE(f.log.contains(u("Tarife wording(3)")));
    // An empty code only opens the window; an unknown option leaves the options.
    f.log.clear();
    m.TarifeAc(QString(), QString(), 2);
    EXPECT_EQ(f.log, QStringList({u("Tarife firstPeriod"), u("Tarife Kapatma=1")}));
    f.log.clear();
    m.TarifeAc(u("8471"), QString(), 7);
    EXPECT_FALSE(f.log.join(u(";")).contains(u("wording")));
}

TEST_F(MainWindowTest, BtbAcAndEsyaAc) {
    f.registerAllViews();
    f.registerAllTools();
    Main& m = open();
    m.BtbAc(u("0101.21"), u("2019"));
    EXPECT_EQ(m.AltMenuInd(), 2);
    // The same code split as for the tariff, with no wording step; the full log has no line for
    // the period 2019.
    EXPECT_EQ(f.log, QStringList({u("Btbler focusGtip0"), u("Btbler Gtip(0)=0101"), u("Btbler Gtip(1)=21"),
                                  u("Btbler Gtip(2)="), u("Btbler Gtip(3)="), u("Btbler Gtip(4)="),
                                  u("Btbler codeSearch")}));
    f.log.clear();
    m.EsyaAc(QString());
    EXPECT_EQ(m.AltMenuInd(), 3);
    EXPECT_TRUE(m.toolWindow(u("FindEsya"), false)->isVisible());
    EXPECT_TRUE(f.log.isEmpty()); // no search without a name
    m.EsyaAc(u("elma"));
    EXPECT_EQ(f.log, QStringList({u("FindEsya Kelime=elma"), u("FindEsya search")}));
    // The goods index is owned by the main window.
    EXPECT_EQ(m.toolWindow(u("FindEsya"), false)->parentWidget(), &m);
}

// ---------------------------------------------------------------- Pencereset

TEST_F(MainWindowTest, PenceresetClosesOtherWindowsNewestFirst) {
    f.registerAllViews();
    f.registerAllTools();
    Main& m = open();
    clickRow(u("kanunu"));               // BirLink
    click(child<QWidget>(u("Link(3)"))); // the dictionary
    m.TarifeAc(QString(), QString(), 2); // the tariff window
    click(child<QWidget>(u("Link(0)"))); // a risk window
    m.EsyaAc(QString());                 // the goods index
    QWidget help;                        // a window another window opened
    help.setObjectName(u("Yardim"));
    help.show();
    f.log.clear();

    clickRow(u("tebligler"));
    // The dictionary, opened after BirLink, is closed first.
    EXPECT_EQ(f.log.mid(0, 2), QStringList({u("close Dictionary"), u("close BirLink")}));
    // A further top-level window is hidden too.
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(m.childView(u("BirLink")), nullptr);
    ASSERT_NE(m.childView(u("Teblig")), nullptr);
    // The newly opened Teblig view fills the area maximized.
    EXPECT_TRUE(m.childView(u("Teblig"))->parentWidget()->isMaximized());
    // The tariff, risk and goods-index windows stay open: only the others were closed.
    for (const char* kept : {"Tarife", "FindEsya", "RiskArama"}) {
        EXPECT_TRUE(m.toolWindow(u(kept), false) && m.toolWindow(u(kept), false)->isVisible()) << kept;
        EXPECT_FALSE(f.log.contains(u("close ") + u(kept))) << kept;
    }
    EXPECT_EQ(f.logOf(u("close ")), QStringList({u("close Dictionary"), u("close BirLink")}));
    // Only the Teblig view's subwindow is left in the MDI area.
    EXPECT_EQ(m.mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(m.activeChildView(), m.childView(u("Teblig")));
}

// ---------------------------------------------------------------- pop-up menus

TEST_F(MainWindowTest, PopupMenusAndTheirItems) {
    f.registerAllViews();
    f.registerAllTools();
    // With GtipOner registered, the ptarife menu is expected to have a fourth item.
    f.registerTools({u("GtipOner")});
    Main& m = open();
    PopupMenus* menus = m.popupMenus();
    auto captions = [&](const char* name) {
        QStringList out;
        for (QAction* a : menus->menu(u(name))->actions())
            out << (a->isSeparator() ? u("-") : a->text());
        return out;
    };
    EXPECT_EQ(captions("ptarife"),
              QStringList({u("Tarife Pozisyon Metinlerinde Arama"), u("Bağlayıcı Tarife Bilgilerinde Arama"),
                           u("Eşya Fihristinde Arama"), u("GTİP Öner")}));
    EXPECT_EQ(captions("pcopym"), QStringList({u("Tarife yazım diline çevir"), u("İth.- İhr. Risk Kritiği"),
                                               u("-"), u("Seçili Olanları Kopyala")}));
    EXPECT_EQ(captions("presim"), QStringList({u("Resmi Kopyala")}));
    EXPECT_EQ(captions("pfavorities"), QStringList({u("Sık Kullanılanlara Ekle")}));
    EXPECT_EQ(captions("pfavorite2"), QStringList({u("Sık Kullanılanlara Ekle")}));
    EXPECT_EQ(captions("pfavorities3"), QStringList({u("Sık Kullanılanlardan Çıkart")}));
    EXPECT_EQ(captions("Yardims"), QStringList({u("Sunuş"), u("PC Kullanım Kılavuzu"),
                                                u("Mobil Kullanım Kılavuzu"), u("Kullanım Filmleri"), u("-"),
                                                u("Programı Hazırlayan"), u("-"), u("Referanslar")}));

    // Triggers the action at the given index, separators counted.
    auto trigger = [&](const char* name, int index) { menus->menu(u(name))->actions().at(index)->trigger(); };
    // Yardims: the maker's pages.
    trigger("Yardims", 0);
    trigger("Yardims", 7);
    EXPECT_EQ(f.fake->desktop.openedUrls,
              QList<QUrl>({f.page("index.php?id=sayfaac&pid=5"), f.page("index.php?id=referans&tip=1")}));

    // Items whose window is not loaded do nothing.
    trigger("pcopym", 0);
    EXPECT_TRUE(f.log.isEmpty());

    // ptarife: the tariff window, focus on its word field; Link(1) keeps its colour on the band.
    child<LinkLabel>(u("Link(1)"))->setColour(child<LinkLabel>(u("Link(1)"))->hoverColour());
    trigger("ptarife", 0);
    EXPECT_EQ(f.log.last(), u("Tarife focusWord"));
    EXPECT_EQ(child<LinkLabel>(u("Link(1)"))->colour(), QColor(Qt::white));
    trigger("ptarife", 3);
    ASSERT_NE(m.toolWindow(u("GtipOner"), false), nullptr);
    EXPECT_TRUE(m.toolWindow(u("GtipOner"), false)->isVisible());
    trigger("pcopym", 1);
    // The risk item calls the tariff window's tikla with 6.
    EXPECT_EQ(f.log.last(), u("Tarife tikla(6)"));
    // The tariff tool is a RecordingTool, whose rows feed the copy item.
    auto* tariff = dynamic_cast<RecordingTool*>(m.toolWindow(u("Tarife"), false));
    tariff->rows = {{u("0101.21.00.00.00"), u("Safkan damızlık atlar")}, {u("0102"), u("Sığırlar")}};
    trigger("pcopym", 3);
    // Selected rows copy as code, tab and description, each line ending in CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(),
              u("0101.21.00.00.00\tSafkan damızlık atlar\r\n0102\tSığırlar\r\n"));

    // pfavorities: AddFavorities of the active child view.
    clickRow(u("kambiyo"));
    trigger("pfavorities", 0);
    // kambiyo leaves the Hepsi view active, so it receives AddFavorities.
    EXPECT_EQ(f.log.last(), u("Hepsi AddFavorities"));
    click(child<QWidget>(u("Link(2)")));
    trigger("pfavorite2", 0);
    // After Link(2), pfavorite2 goes to the legislation search window.
    EXPECT_EQ(f.log.last(), u("FindMevzuat AddFavorities"));
}

// ---------------------------------------------------------------- accessibility

namespace {

QAccessibleInterface* ax(QObject* o) {
    // The accessibility interface a screen reader would see for the object.
    return QAccessible::queryAccessibleInterface(o);
}

// Presses the object as a screen reader would, after checking it offers the press action.
void press(QObject* o) {
    QAccessibleInterface* a = ax(o);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->actionInterface(), nullptr);
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

TEST_F(MainWindowTest, ScreenReadersReadTheMenuRowsAsButtonsAndTheSubEntriesAsAList) {
    f.registerAllViews();
    // A 111-character caption, too long for the panel.
    const QString longSub = QString(100, QLatin1Char('x')) + u(" Tebliğleri");
    f.data.writeText(kTebligIndex, u("Gümrük\r\nİthalat\r\n") + longSub + u("\r\n"));
    Main& m = open();
    MenuColumn* menu = m.menu();
    for (int i = 1; i <= menu->rowCount(); ++i) {
        QAccessibleInterface* a = ax(menu->row(i));
        // Every row is a button named by its caption.
        EXPECT_EQ(a->role(), QAccessible::Button) << i;
        EXPECT_FALSE(menu->captionOfRow(i).isEmpty()) << i;
        EXPECT_EQ(a->text(QAccessible::Name), menu->captionOfRow(i)) << i;
        EXPECT_EQ(a->childCount(), 0) << i; // the caption label is not read a second time
    }
    EXPECT_EQ(ax(menu->row(9))->text(QAccessible::Name), u("Muafiyetler & Yolcu İşlemleri"));
    const int teblig = menu->rowOfArea(u("tebligler"));
    EXPECT_FALSE(ax(menu->row(menu->rowOfArea(u("kanunu"))))->state().expandable);
    // The tebligler row, having sub-entries, is expandable; the kanunu row is not.
    EXPECT_TRUE(ax(menu->row(teblig))->state().expandable);
    EXPECT_FALSE(ax(menu->row(teblig))->state().expanded);

    // Pressing a row through the reader is a click: it expands and dispatches.
    press(menu->row(teblig));
    EXPECT_EQ(m.UstMenuInd(), teblig);
    EXPECT_EQ(m.lastDispatched(), u("tebligler-0"));
    EXPECT_TRUE(ax(menu->row(teblig))->state().expanded);

    // The sub-entries: a list named after the area, read right after its row.
    QAccessibleInterface* panel = ax(menu->altMenuBack());
    EXPECT_EQ(panel->role(), QAccessible::List);
    EXPECT_EQ(panel->text(QAccessible::Name), u("Tebliğler"));
    QAccessibleInterface* menuBack = ax(menu->menuBack());
    // The panel is one extra child of the menu background, placed right after its own row: child
    // teblig - 1 is the row, child teblig the panel.
    ASSERT_EQ(menuBack->childCount(), menu->rowCount() + 1);
    EXPECT_EQ(menuBack->child(teblig - 1)->object(), menu->row(teblig));
    EXPECT_EQ(menuBack->child(teblig)->object(), menu->altMenuBack());
    EXPECT_EQ(menuBack->child(teblig + 1)->object(), menu->row(teblig + 1));

    QAccessibleInterface* second = ax(menu->subRow(2));
    EXPECT_EQ(second->role(), QAccessible::ListItem);
    EXPECT_EQ(second->text(QAccessible::Name), u("İthalat"));
    EXPECT_EQ(second->childCount(), 0);
    EXPECT_FALSE(second->state().selected);
    press(menu->subRow(2));
    EXPECT_EQ(m.AltMenuInd(), 2);
    EXPECT_EQ(m.lastDispatched(), u("tebligler-2"));
    // Pressing selects the entry and updates its accessible state.
    EXPECT_TRUE(second->state().selected);

    // The breadcrumb and the child view's window carry the place opened.
    EXPECT_EQ(ax(label(u("Label1")))->text(QAccessible::Name), u("Tebliğler - İthalat"));
    auto* window = qobject_cast<QMdiSubWindow*>(m.childView(u("Teblig"))->parentWidget());
    ASSERT_NE(window, nullptr);
    // The child view's subwindow is named after the full breadcrumb.
    EXPECT_EQ(ax(window)->text(QAccessible::Name), u("Tebliğler - İthalat"));

    // A cut breadcrumb is still read in full; the long caption is the row's description too.
    press(menu->subRow(3));
    EXPECT_EQ(label(u("Label1"))->text(), longSub);
    // The label shows only the sub-entry, yet its accessible name is the whole pair.
    EXPECT_EQ(ax(label(u("Label1")))->text(QAccessible::Name), u("Tebliğler - ") + longSub);
    EXPECT_EQ(ax(menu->subRow(3))->text(QAccessible::Description), longSub);
    // Selection has moved to the third entry.
    EXPECT_FALSE(second->state().selected);
}

TEST_F(MainWindowTest, LinksAreReadAsLinksAndReadersCanFollowThem) {
    f.registerAllViews();
    Main& m = open();
    const std::pair<const char*, const char*> links[] = {
        {"Link(0)", "Muayene & Risk Havuzu"},
        {"Link(1)", "Tarife Tespiti"},
        {"Link(2)", "Mevzuat Arama"},
        {"Link(3)", "İngilizce & Türkçe Sözlük"},
        {"Link(4)", "Güncelleme Takibi"},
        {"Link(5)", "Sık Kullanılanlar"},
        {"Link(6)", "İletişim"},
        {"Link(7)", "Sunuş & Yardım"},
        {"Label2", "• Ana Sayfa"},
        {"Image21", "Velora"},
        {"ReferencesBand", "Referanslardan ulaşılmak ister misiniz?"},
        {"TumReferanslar", "Tüm Referanslar"},
    };
    // Each entry must be a link with its caption as name and a press action.
    for (const auto& [name, caption] : links) {
        QAccessibleInterface* a = ax(child(u(name)));
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->role(), QAccessible::Link) << name;
        EXPECT_EQ(a->text(QAccessible::Name), u(caption)) << name;
        EXPECT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
            << name;
    }

    press(child(u("Link(5)"))); // the same as the favourites row
    EXPECT_NE(m.childView(u("Favorities")), nullptr);
    EXPECT_EQ(m.lastDispatched(), u("favorities-0"));
    press(child(u("Image21"))); // the banner goes home
    EXPECT_EQ(m.lastDispatched(), u("-0"));
    EXPECT_EQ(label(u("Label1"))->text(), u("Velora"));

    // The province chooser: Qt reads a combo box's current item as its name, the label gives it.
    QAccessibleInterface* combo = ax(child(u("RefCombo")));
    // The combo is labelled by one other element, named İl Seçiniz.
    const auto labels = combo->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), u("İl Seçiniz"));
}

TEST_F(MainWindowTest, DoubleClickOnTheFirstRowsOpensTheLawAndTheRegulation) {
    f.registerAllViews();
    f.data.writeText(u("Gümrük Kanunu .doc"), u("{\\rtf1 Kanun}"));
    f.data.writeText(u("Dosyalar\\Yönetmelik 2009\\Gümrük Yönetmeliği 08.10.2009.doc"), u("{\\rtf1 Yön}"));
    Main& m = open();
    // Each double click goes to the row's caption label.
    QTest::mouseDClick(m.menu()->row(1)->caption(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseDClick(m.menu()->row(2)->caption(), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseDClick(m.menu()->row(3)->caption(), Qt::LeftButton, {}, QPoint(3, 3));
    // Only rows 1 and 2 open a document; the tariff row's double click opens none.
    EXPECT_EQ(f.fake->desktop.openedFiles,
              QStringList({f.data.path(u("Gümrük Kanunu .doc")),
                           f.data.path(u("Dosyalar\\Yönetmelik 2009\\Gümrük Yönetmeliği 08.10.2009.doc"))}));
}

// ---------------------------------------------------------------- mouse and keyboard

namespace {
// Sends one mouse event as Qt delivers it from the window system.
void sendMouse(QWidget* w, QEvent::Type type) {
    const QPointF at(3, 3);
    // A release carries no held buttons, as the window system reports it.
    QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
} // namespace

TEST_F(MainWindowTest, DoubleClickOnARowWithSubEntriesIsOneClickAndLeavesItsPanelOpen) {
    f.registerAllViews();
    f.data.writeText(u("Dosyalar\\Yönetmelik 2009\\Gümrük Yönetmeliği 08.10.2009.doc"), u("{\\rtf1 Yön}"));
    Main& m = open();
    const struct {
        const char* area;
        int opened; // documents opened by the double click
    } cases[] = {{"tarife", 0}, {"yonetmeligi", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        // MenuAc(0) folds everything, so each case starts from a collapsed menu.
        m.MenuAc(0);
        f.fake->desktop.openedFiles.clear();
        MenuRow* row = m.menu()->row(m.menu()->rowOfArea(u(c.area)));
        ASSERT_TRUE(row && row->hasSubEntries);
        // A real double click: press, release, double click, release.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease})
            sendMouse(row, type);
        // Press, release, double click and release leave the area expanded, as one click would.
        EXPECT_EQ(m.UstMenuInd(), row->index());
        EXPECT_TRUE(m.menu()->subPanelVisible());
        EXPECT_EQ(row->picture(), MenuRow::Picture::Expanded);
        EXPECT_EQ(f.fake->desktop.openedFiles.size(), qsizetype(c.opened));
        // The next single click still folds it.
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            sendMouse(row, type);
        // The double click did not count as a second click: the next single click still folds.
        EXPECT_FALSE(m.menu()->subPanelVisible());
    }
}

TEST_F(MainWindowTest, KeyboardAloneReachesTheLinksAndWorksTheMenu) {
    f.registerAllViews();
    f.registerAllTools();
    Main& m = open();
    // The window must be active for key clicks to move the application's focus.
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));

    // Tab goes through the links, the full-text link, the home link and then the menu column as
    // one stop.
    child<QWidget>(u("Link(0)"))->setFocus(Qt::TabFocusReason);
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    // Tab visits the eight links, the full-text link and the home link, then the whole menu column
    // as a single stop.
    EXPECT_EQ(order, QStringList({u("Link(0)"), u("Link(1)"), u("Link(2)"), u("Link(3)"), u("Link(4)"),
                                  u("Link(5)"), u("Link(6)"), u("Link(7)"), u("LinkMetin"), u("Label2"),
                                  u("MenuColumn")}));
    MenuColumn* menu = m.menu();
    ASSERT_TRUE(menu->hasFocus());
    // Entering the menu puts the key mark on row 1.
    EXPECT_EQ(menu->keyRow(), 1);
    EXPECT_TRUE(menu->row(1)->keyMark());

    auto key = [&](Qt::Key k) { QTest::keyClick(menu, k); };
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(menu->keyRow(), 3);
    EXPECT_TRUE(menu->row(3)->keyMark());
    EXPECT_FALSE(menu->row(1)->keyMark());
    // Right expands the keyed row, dispatches its entry and keeps focus in the menu.
    key(Qt::Key_Right); // opens the tariff area
    EXPECT_EQ(m.UstMenuInd(), 3);
    EXPECT_TRUE(menu->subPanelVisible());
    EXPECT_EQ(f.logOf(u("Hepsi")), QStringList({u("Hepsi ListeyiYenile(TARİFE MEVZUATI|Tarife.dll)")}));
    EXPECT_TRUE(menu->hasFocus());
    key(Qt::Key_Right); // already open: stays open
    EXPECT_TRUE(menu->subPanelVisible());

    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // With the panel open, Down from row 3 steps into its sub-entries.
    EXPECT_EQ(menu->keySub(), 2);
    EXPECT_TRUE(menu->subRow(2)->keyMark());
    EXPECT_FALSE(menu->row(3)->keyMark());
    key(Qt::Key_Return); // chooses the BTB entry
    EXPECT_EQ(m.AltMenuInd(), 2);
    EXPECT_EQ(m.lastDispatched(), u("tarife-2"));
    EXPECT_TRUE(f.log.contains(u("Btbler focusGtip0")));

    // The BTB entry asks its tool to take focus, so the window is activated and the menu refocused
    // before going on.
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    menu->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    // Two Ups from sub-entry 2 leave the sub-entries: keySub 0 means the row itself.
    EXPECT_EQ(menu->keySub(), 0);
    key(Qt::Key_Left); // folds the area, which stays current
    EXPECT_FALSE(menu->subPanelVisible());
    EXPECT_EQ(m.UstMenuInd(), 3);
    key(Qt::Key_Down); // with the area folded, down goes to the next row
    EXPECT_EQ(menu->keyRow(), 4);
    EXPECT_EQ(menu->keySub(), 0);
    // Up goes back to row 3, and Space expands it.
    key(Qt::Key_Up);
    key(Qt::Key_Space); // opens it again
    EXPECT_TRUE(menu->subPanelVisible());

    // The marks go with the focus.
    child<QWidget>(u("Link(4)"))->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(menu->row(3)->keyMark());
    // Links are pressed with Enter or Space.
    f.log.clear();
    // Enter presses a focused link.
    QTest::keyClick(child<QWidget>(u("Link(4)")), Qt::Key_Return);
    ASSERT_FALSE(f.logOf(u("Hepsi ListeyiYenile(GÜNCELLEMELER")).isEmpty());
    QTest::keyClick(child<QWidget>(u("Link(5)")), Qt::Key_Space);
    // Space on Link(5) opens the favourites row.
    EXPECT_EQ(m.UstMenuInd(), menu->rowOfArea(u("favorities")));
}

TEST_F(MainWindowTest, KeyboardFocusLeavesWhatScreenReadersReadAsItWas) {
    Main& m = open();
    MenuRow* row = m.menu()->row(3);
    QAccessibleInterface* before = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(before, nullptr);
    const QString name = before->text(QAccessible::Name);
    const QAccessible::Role role = before->role();
    m.menu()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(m.menu(), Qt::Key_Down);
    QTest::keyClick(m.menu(), Qt::Key_Down);
    QAccessibleInterface* after = QAccessible::queryAccessibleInterface(row);
    // Moving the key mark changes neither the row's name nor its role.
    EXPECT_EQ(after->text(QAccessible::Name), name);
    EXPECT_EQ(after->role(), role);
    auto* link = child<LinkLabel>(u("Link(2)"));
    link->setFocus(Qt::TabFocusReason);
    QAccessibleInterface* readLink = QAccessible::queryAccessibleInterface(link);
    EXPECT_EQ(readLink->role(), QAccessible::Link);
    EXPECT_EQ(readLink->text(QAccessible::Name), u("Mevzuat Arama"));
}

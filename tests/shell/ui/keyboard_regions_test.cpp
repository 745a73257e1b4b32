// The main window from the keyboard alone: real key presses from the window's first state, no
// focus set by the test.

#include "collections/ui/register_views.h"
#include "shell/ui/main_window.h"
#include "shell/ui/menu_column.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

QString focusedName() {
    QWidget* w = focused();
    return w ? w->objectName() : QStringLiteral("<none>");
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    ASSERT_NE(focused(), nullptr);
    QTest::keyClick(focused(), key, modifiers);
}

class KeyboardRegionsTest : public ::testing::Test {
protected:
    ShellFixture f;
    std::unique_ptr<Main> main;

    Main& open() {
        registerCollectionViews(f.views);
        f.registerAllTools();
        f.data.writeRecords(u("Tarife.dll"),
                            {{u("Gümrük Tarife Cetveli Kararı"), u("Dosyalar\\Tarife\\karar.doc"), {}},
                             {u("Tarife İzahnamesi Tebliği"), u("Dosyalar\\Tarife\\izahname.doc"), {}}});
        f.data.writeText(u("Dosyalar\\Tarife\\karar.doc"), u("{\\rtf1 karar}"));
        f.data.writeText(u("Dosyalar\\Tarife\\izahname.doc"), u("{\\rtf1 izahname}"));
        main = std::make_unique<Main>(f.setup);
        main->resize(1366, 768);
        main->show();
        main->load(true);
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        return *main;
    }
    Main::Region region() const { return main->focusedRegion(); }
};

} // namespace

TEST_F(KeyboardRegionsTest, F6AndShiftF6ReachEveryRegionFromTheFirstState) {
    Main& m = open();
    // The window opens with the keyboard in the menu column.
    EXPECT_EQ(focused(), m.menu()) << focusedName().toStdString();

    // F6 forward round: content (the home page), references, top links, menu again.
    const std::pair<Main::Region, QString> forward[] = {
        {Main::Region::Content, u("WebBrowser1")}, // offline the header view is hidden
        {Main::Region::References, u("RefCombo")},
        {Main::Region::Links, u("Link(0)")},
        {Main::Region::Menu, u("MenuColumn")},
    };
    for (const auto& [expected, name] : forward) {
        press(Qt::Key_F6);
        EXPECT_EQ(region(), expected) << focusedName().toStdString();
        EXPECT_EQ(focusedName(), name);
    }
    // Shift+F6 goes the other way round.
    const Main::Region backward[] = {Main::Region::Links, Main::Region::References, Main::Region::Content,
                                     Main::Region::Menu};
    for (const Main::Region expected : backward) {
        press(Qt::Key_F6, Qt::ShiftModifier);
        EXPECT_EQ(region(), expected) << focusedName().toStdString();
    }
}

TEST_F(KeyboardRegionsTest, TabLeavesAWebPageAtItsLastLink) {
    open();
    press(Qt::Key_F6); // into the home page's announcements
    ASSERT_EQ(focusedName(), u("WebBrowser1"));
    // Tab past the page's last link goes on to the rate strip's link and then out of the home
    // page, never back into the page it left.
    QStringList walked;
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_Tab);
        walked << focusedName();
    }
    EXPECT_EQ(walked.first(), u("ArsivLink"));
    EXPECT_NE(region(), Main::Region::Content) << walked.join(u(", ")).toStdString();
    EXPECT_FALSE(walked.contains(u("WebBrowser1")));
    // Shift+Tab comes back the same way.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusedName(), u("ArsivLink"));
}

// The same walk through a real embedded browser: the page's own links take the Tab key first, and
// the browser hands the keyboard back to the window only past the last one.
TEST_F(KeyboardRegionsTest, TabLeavesARealWebPageAtItsLastLink) {
    // The browser's sandbox cannot start for the root user a test machine may run as.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QFile page(f.programFolder.path() + u("/net.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Duyurular</title></head>"
               "<body><a href=\"#bir\">Birinci duyuru</a> <a href=\"#iki\">İkinci duyuru</a></body></html>");
    page.close();
    f.setup.webPanes = webEnginePanes();
    Main& m = open();
    QWidget* pane = m.findChild<QWidget*>(u("WebBrowser1"));
    ASSERT_NE(pane, nullptr);
    auto* view = pane->findChild<QWebEngineView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->title() == u("Duyurular"); }, 30000))
        << view->title().toStdString();

    // The text of the page's focused element, as the page itself reports it.
    const auto pageFocus = [&] {
        QString text = u("<no answer>");
        bool answered = false;
        view->page()->runJavaScript(u("document.activeElement ? document.activeElement.textContent : ''"),
                                    [&](const QVariant& r) {
                                        text = r.toString();
                                        answered = true;
                                    });
        return QTest::qWaitFor([&] { return answered; }, 5000) ? text : u("<no answer>");
    };
    const auto inPane = [&] { return focused() && pane->isAncestorOf(focused()); };

    // Entering the page puts the keyboard on its first link, as a Tab into it would.
    press(Qt::Key_F6);
    ASSERT_TRUE(inPane()) << focusedName().toStdString();
    ASSERT_EQ(region(), Main::Region::Content);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageFocus() == u("Birinci duyuru"); }, 5000));
    press(Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageFocus() == u("İkinci duyuru"); }, 5000));
    EXPECT_TRUE(inPane());
    // Past the last link the keyboard goes on to the rate strip's link, outside the page.
    press(Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedName() == u("ArsivLink"); }, 5000))
        << focusedName().toStdString();
    // Shift+Tab goes back into the page at its last link.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return inPane(); }, 5000)) << focusedName().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pageFocus() == u("İkinci duyuru"); }, 5000));
}

TEST_F(KeyboardRegionsTest, FromTheMenuToADocumentByKeysAlone) {
    Main& m = open();
    // Down to "Tarife Mevzuatı" and open its document list.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_EQ(m.lastDispatched(), u("tarife-0"));
    EXPECT_EQ(region(), Main::Region::Menu);
    // F6 puts the keyboard on the list of the view; Down and Enter open the second document.
    press(Qt::Key_F6);
    ASSERT_EQ(region(), Main::Region::Content);
    auto* list = qobject_cast<QTreeWidget*>(focused());
    ASSERT_NE(list, nullptr) << focusedName().toStdString();
    EXPECT_EQ(list->objectName(), u("Liste"));
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    ASSERT_EQ(f.fake->desktop.openedFiles.size(), 1);
    EXPECT_TRUE(f.fake->desktop.openedFiles[0].endsWith(u("Dosyalar/Tarife/izahname.doc")))
        << f.fake->desktop.openedFiles[0].toStdString();
    // Shift+F6 goes back to the menu, where the keyboard left it.
    press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(region(), Main::Region::Menu);
    EXPECT_EQ(m.menu()->keyRow(), 3);
}

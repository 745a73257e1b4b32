/*
 * Tests the Start splash window, which counts ticks up to 40 and then hands over to the main
 * window. Most tests call load(), stop the timer and drive setCount by hand, so each count from 1
 * to 40 is checked without waiting. Count 10 sends a single reachability probe whose answer
 * decides offline mode. Count 40 builds the Main window, hides the splash and acts on the command
 * line. Cases that need their own settings build a fresh ShellFixture inside their loop, so HTTP
 * answers, registrations and log lines never carry over between cases.
 */
#include "shell/ui/start_window.h"

#include "platform/single_instance.h"
#include "shell/ui/main_window.h"
#include "shell/ui/menu_column.h"
#include "shell/ui/twips.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;

namespace {

class StartWindowTest : public ::testing::Test {
protected:
    ShellFixture f;
    // Declared after f so it is destroyed first: the window is built from f.setup, whose pointers
    // lead into f.
    std::unique_ptr<Start> start;

    Start& make(const QString& commandLine = {}) {
        // The command line is set before construction, because Start receives the setup only
        // there.
        f.setup.commandLine = commandLine;
        start = std::make_unique<Start>(f.setup);
        return *start;
    }
    // Runs the whole sequence by hand, count by count.
    Main* runToTheEnd(const QString& commandLine = {}) {
        Start& s = make(commandLine);
        EXPECT_TRUE(s.load());
        // Stopping the timer right after load() leaves only the explicit setCount calls to advance
        // the sequence; otherwise the 1 ms tick would race with them. Counting to 40 inclusive
        // reaches the step that builds the main window.
        s.timer()->stop();
        for (int n = 1; n <= 40; ++n)
            s.setCount(n);
        return s.mainWindow();
    }
    RecordingTool* tool(const QString& name) const {
        // Returns the first visible top-level window with this object name only if it is a
        // RecordingTool, and nullptr otherwise.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                if (auto* t = dynamic_cast<RecordingTool*>(w))
                    return t;
        return nullptr;
    }
};

} // namespace

TEST_F(StartWindowTest, WindowAndLoad) {
    // A fixed date lets the notice be checked for the clock's year, 2031, and for the absence of
    // 2019.
    f.fake->clock.set(QDate(2031, 5, 2));
    Start& s = make();
    EXPECT_TRUE(s.windowFlags().testFlag(Qt::SplashScreen));
    EXPECT_TRUE(s.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(s.findChild<QLabel*>(u("Label3"))->text(), u("Sürüm 2.0.5"));
    EXPECT_EQ(s.status(), u("Lütfen bekleyiniz..."));
    EXPECT_FALSE(s.findChild<QLabel*>(u("Image1"))->pixmap().isNull());
    ASSERT_TRUE(s.load());
    // One instance per data tree: the updater of this tree finds it by this name.
    EXPECT_EQ(f.fake->singleInstance.names, QStringList({instanceName(u("Velora"), f.fake->dataRoot())}));
    EXPECT_TRUE(s.notice().contains(u("2031")));
    EXPECT_FALSE(s.notice().contains(u("2019")));
    EXPECT_EQ(s.height(), tw(3720));
    EXPECT_EQ(s.width(), tw(8190));
    EXPECT_TRUE(s.timer()->isActive());
    // The progress value starts at 100 after load, and the bar is anchored to the bottom-left
    // corner, so its bottom pixel row is height - 1.
    EXPECT_EQ(s.progressWidth(), 100);
    auto* bar = s.findChild<QWidget*>(u("ProgLab"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().bottom(), s.height() - 1);
    EXPECT_EQ(bar->x(), 0);
}

TEST_F(StartWindowTest, TheTickIntervalIsOneTenthOfASecond) {
    // The production setting, not one the test chose: a fresh setup as the program makes it.
    EXPECT_EQ(ShellSetup{}.tickIntervalMs, 100);
    ShellSetup setup = f.setup;
    // Only the interval returns to its default; the rest of the fixture's setup stays, so load()
    // still runs against fakes.
    setup.tickIntervalMs = ShellSetup{}.tickIntervalMs;
    Start s(setup);
    ASSERT_TRUE(s.load());
    EXPECT_EQ(s.timer()->interval(), 100);
    // Stopped so the real 100 ms timer does not fire after the assertions.
    s.timer()->stop();
}

TEST_F(StartWindowTest, SecondInstanceEndsSilently) {
    // The fake single-instance check reports that another instance holds the name; load() must
    // then fail with no timer, no main window and no dialog.
    f.fake->singleInstance.result = false;
    Start& s = make();
    EXPECT_FALSE(s.load());
    EXPECT_FALSE(s.timer()->isActive());
    EXPECT_EQ(s.mainWindow(), nullptr);
    EXPECT_TRUE(f.fake->dialogs.empty());
}

TEST_F(StartWindowTest, StepTable) {
    Start& s = make();
    ASSERT_TRUE(s.load());
    s.timer()->stop();
    // The width changes only at these counts and holds between them: counts 1 to 13 keep 100, 14
    // and 15 show 800, 16 and 17 show 1200, and so on up to 7800 for counts 36 to 39. The loop
    // carries the last width forward to check this.
    const std::map<int, int> widths{{14, 800},  {16, 1200}, {18, 1800}, {20, 2600}, {25, 3600},
                                    {28, 5700}, {30, 6700}, {32, 7100}, {36, 7800}};
    int width = 100;
    for (int n = 1; n < 40; ++n) {
        s.setCount(n);
        EXPECT_EQ(s.count(), n);
        if (widths.count(n))
            width = widths.at(n);
        EXPECT_EQ(s.progressWidth(), width) << n;
        EXPECT_EQ(s.findChild<QWidget*>(u("ProgLab"))->width(), tw(width)) << n;
        if (n < 10)
            EXPECT_EQ(s.status(), u("Lütfen bekleyiniz...")) << n;
        else if (n < 30)
            EXPECT_EQ(s.status(), u("Sunucu bağlantısı kontrol ediliyor...")) << n;
        else
            EXPECT_EQ(s.status(), u("Program yükleniyor...")) << n;
        // The reachability test runs once, at 10.
        EXPECT_EQ(f.fake->http.requests.size(), n < 10 ? 0u : 1u) << n;
        EXPECT_EQ(s.mainWindow(), nullptr);
    }
    // No answer was registered for the probe, so it yields nothing the shell accepts and the shell
    // stays offline.
    ASSERT_EQ(f.fake->http.requests.size(), 1u);
    EXPECT_EQ(f.fake->http.requests[0].url, f.probe());
    EXPECT_EQ(f.fake->http.requests[0].timeoutMs, 3000);
    EXPECT_TRUE(s.offline());

    // Count 40 is the final step: the bar jumps to 8200, at least as wide as the window. NetsizAc
    // reports "1" because the probe found no server.
    s.setCount(40);
    EXPECT_EQ(s.progressWidth(), 8200);
    EXPECT_GE(s.findChild<QWidget*>(u("ProgLab"))->width(), s.width());
    ASSERT_NE(s.mainWindow(), nullptr);
    EXPECT_FALSE(s.isVisible());
    EXPECT_FALSE(s.timer()->isActive());
    EXPECT_EQ(s.mainWindow()->NetsizAc(), u("1"));
}

TEST_F(StartWindowTest, ReachableServerKeepsTheProgramOnline) {
    struct Case {
        const char* answer;
        bool offline;
    };
    for (const Case& c :
         {Case{"1", false}, Case{" 1 \r\n", false}, Case{"0", true}, Case{"", true}, Case{"OK", true}}) {
        ShellFixture local;
        local.fake->http.answer(local.probe(), u(c.answer));
        Start s(local.setup);
        ASSERT_TRUE(s.load());
        s.timer()->stop();
        // The probe runs at count 10, so offline() is already final here, before the main window
        // exists.
        s.setCount(10);
        EXPECT_EQ(s.offline(), c.offline) << c.answer;
        for (int n = 11; n <= 40; ++n)
            s.setCount(n);
        ASSERT_NE(s.mainWindow(), nullptr);
        // NetsizAc mirrors the offline flag as text: "1" when offline and "0" when online.
        EXPECT_EQ(s.mainWindow()->NetsizAc(), c.offline ? u("1") : u("0")) << c.answer;
    }
}

TEST_F(StartWindowTest, NoCommandLineOpensTheMainWindowOnTheHomePage) {
    // Seeds the clipboard so the test can show that an empty command line leaves it untouched.
    QApplication::clipboard()->setText(u("önceki metin"));
    Start& s = make();
    ASSERT_TRUE(s.load());
    // Here the timer keeps running; with the fixture's 1 ms tick the count reaches 40 well within
    // the wait.
    s.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.mainWindow() != nullptr; }, 5000));
    Main* m = s.mainWindow();
    EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(s.isVisible());
    EXPECT_NE(m->childView(u("Anasayfa")), nullptr);
    EXPECT_EQ(m->menu()->rowCount(), 24);
    EXPECT_EQ(s.count(), 40);
    // Nothing on the command line: the clipboard is left alone.
    EXPECT_EQ(QApplication::clipboard()->text(), u("önceki metin"));
    // Offline at start: no update check is ever asked for.
    QTest::qWait(20);
    // The only request is the probe made at count 10.
    ASSERT_EQ(f.fake->http.requests.size(), 1u);
}

TEST_F(StartWindowTest, AnyCommandLineGoesWholeToTheClipboard) {
    // The whole text, switch included, is copied whether or not the switch is recognised, and the
    // main window still shows in every case.
    for (const char* line : {"/xyz bilinmeyen", "/tari gtp 0101.21.00.00.00", "/ptcelma"}) {
        QApplication::clipboard()->setText(u("önceki"));
        ShellFixture local;
        local.setup.commandLine = u(line);
        Start s(local.setup);
        ASSERT_TRUE(s.load());
        s.timer()->stop();
        for (int n = 1; n <= 40; ++n)
            s.setCount(n);
        EXPECT_EQ(QApplication::clipboard()->text(), u(line));
        ASSERT_NE(s.mainWindow(), nullptr);
        EXPECT_TRUE(s.mainWindow()->isVisible()) << line;
    }
}

TEST_F(StartWindowTest, PonStartsTheUpdaterAndEnds) {
    // The updater is written without an extension; the launcher accepts this name as well as the
    // .exe form used in the update tests.
    f.data.writeText(u("Guncelleme\\Guncelleme"), u("#!/bin/sh\n"));
    runToTheEnd(u("/pon"));
    ASSERT_EQ(f.fake->desktop.startedPrograms.size(), 1u);
    EXPECT_EQ(f.fake->desktop.startedPrograms[0].program, f.data.path(u("Guncelleme\\Guncelleme")));
    EXPECT_TRUE(f.fake->desktop.startedPrograms[0].arguments.isEmpty());
    EXPECT_EQ(f.endCalls, 1);
    EXPECT_TRUE(f.fake->dialogs.empty());
}

TEST_F(StartWindowTest, PonWithoutUpdaterShowsTheMessageAndEnds) {
    // Switches are matched without regard to case, so "/PON" takes the same path as "/pon"; with
    // no updater file, the error message is shown and the program still ends once.
    runToTheEnd(u("/PON"));
    EXPECT_TRUE(f.fake->desktop.startedPrograms.empty());
    ASSERT_EQ(f.fake->dialogs.messages().size(), 1u);
    const auto msg = f.fake->dialogs.messages().front();
    EXPECT_EQ(msg.text,
              u("Sisteminizde güncelleme modülü bulunamadı.\r\nLütfen yetkili satıcınızla görüşünüz."));
    EXPECT_EQ(msg.icon, MessageIcon::Error);
    EXPECT_EQ(msg.title, u("Online Güncelleme"));
    EXPECT_EQ(f.endCalls, 1);
}

TEST_F(StartWindowTest, StartSwitchesReachTheToolWindows) {
    struct Case {
        const char* line;
        const char* tool;
        QStringList expected; // the tool's log lines, in order, without the name
        bool mainHidden = false;
    };
    // After "/ptc" or "/pbt", digits fill the code boxes in groups of 4, 2, 2, 2 and 2:
    // "010121000000" gives 0101, 21, 00, 00, 00, and a shorter code such as "0101" leaves the
    // later boxes empty. A letter after the switch starts a word search instead. For "/pri", a
    // following t logs import and a following e logs export, and these are the only cases that
    // hide the main window.
    const Case cases[] = {
        {"/ptc010121000000",
         "Tarife",
         {u("firstPeriod"), u("Kapatma=1"), u("Gtip(0)=0101"), u("Gtip(1)=21"), u("Gtip(2)=00"),
          u("Gtip(3)=00"), u("Gtip(4)=00"), u("wording(2)"), u("codeSearch")}},
        {"/ptc0101",
         "Tarife",
         {u("firstPeriod"), u("Kapatma=1"), u("Gtip(0)=0101"), u("Gtip(1)="), u("Gtip(2)="), u("Gtip(3)="),
          u("Gtip(4)="), u("wording(2)"), u("codeSearch")}},
        {"/ptcelma", "Tarife", {u("firstPeriod"), u("Kapatma=1"), u("Kelime=elma"), u("wordSearch")}},
        {"/pbt8471",
         "Btbler",
         {u("focusGtip0"), u("Gtip(0)=8471"), u("Gtip(1)="), u("Gtip(2)="), u("Gtip(3)="), u("Gtip(4)="),
          u("codeSearch")}},
        {"/pbtkahve makinesi", "Btbler", {u("focusGtip0"), u("Kelime=kahve makinesi"), u("wordSearch")}},
        {"/pefçay", "FindEsya", {u("Kelime=çay"), u("search")}},
        {"/prit010121000000",
         "RiskArama",
         {u("MeUnloadToEnd"), u("Gtip(0)=0101"), u("Gtip(1)=21"), u("Gtip(2)=00"), u("Gtip(3)=00"),
          u("Gtip(4)=00"), u("import")},
         true},
        {"/prie847130",
         "RiskArama",
         {u("MeUnloadToEnd"), u("Gtip(0)=8471"), u("Gtip(1)=30"), u("Gtip(2)="), u("Gtip(3)="), u("Gtip(4)="),
          u("export")},
         true},
    };
    for (const Case& c : cases) {
        ShellFixture local;
        local.registerAllViews();
        local.registerAllTools();
        local.setup.commandLine = u(c.line);
        Start s(local.setup);
        ASSERT_TRUE(s.load());
        s.timer()->stop();
        for (int n = 1; n <= 40; ++n)
            s.setCount(n);
        QStringList expected;
        for (const QString& e : c.expected)
            expected << u(c.tool) + QLatin1Char(' ') + e;
        EXPECT_EQ(local.logOf(u(c.tool)), expected) << c.line;
        EXPECT_EQ(s.mainWindow()->isVisible(), !c.mainHidden) << c.line;
        QWidget* window = s.mainWindow()->toolWindow(u(c.tool), false);
        ASSERT_NE(window, nullptr) << c.line;
        EXPECT_TRUE(window->isVisible()) << c.line;
    }
}

TEST_F(StartWindowTest, MainWindowSwitchesAtTheEndOfItsLoad) {
    struct Case {
        const char* line;
        const char* tool;
        QStringList expected;
    };
    // These switches act once the main window has finished loading. Here "/risk ihr" logs import
    // and "/risk ith" logs export. "8471.30" writes boxes 0 and 1 alone, and "/tari xyz" opens the
    // tool with nothing logged.
    const Case cases[] = {
        {"/risk ihr 8471.30.00.00.00",
         "RiskArama",
         {u("Gtip(0)=8471"), u("Gtip(1)=30"), u("Gtip(2)=00"), u("Gtip(3)=00"), u("Gtip(4)=00"),
          u("import")}},
        {"/risk ith 8471.30.00.00.00",
         "RiskArama",
         {u("Gtip(0)=8471"), u("Gtip(1)=30"), u("Gtip(2)=00"), u("Gtip(3)=00"), u("Gtip(4)=00"),
          u("export")}},
        // Only the given parts replace the code fields.
        {"/tari gtp 8471.30", "Tarife", {u("Gtip(0)=8471"), u("Gtip(1)=30"), u("codeSearch")}},
        {"/tari klm canlı atlar", "Tarife", {u("Kelime=canlı atlar"), u("wordSearch")}},
        {"/tari xyz", "Tarife", {}},
        {"/btbl gtp 0101.21", "Btbler", {u("Gtip(0)=0101"), u("Gtip(1)=21"), u("search")}},
        {"/btbl klm bilgisayar", "Btbler", {u("Kelime=bilgisayar"), u("search")}},
        {"/mevz gümrük", "FindMevzuat", {u("Kelime=gümrük"), u("search")}},
    };
    for (const Case& c : cases) {
        ShellFixture local;
        local.registerAllViews();
        local.registerAllTools();
        local.setup.commandLine = u(c.line);
        Start s(local.setup);
        ASSERT_TRUE(s.load());
        s.timer()->stop();
        for (int n = 1; n <= 40; ++n)
            s.setCount(n);
        QStringList expected;
        for (const QString& e : c.expected)
            expected << u(c.tool) + QLatin1Char(' ') + e;
        EXPECT_EQ(local.logOf(u(c.tool)), expected) << c.line;
        QWidget* window = s.mainWindow()->toolWindow(u(c.tool), false);
        ASSERT_NE(window, nullptr) << c.line;
        EXPECT_TRUE(window->isVisible()) << c.line;
        // The main window stays visible for all of these switches, including both risk searches.
        EXPECT_TRUE(s.mainWindow()->isVisible()) << c.line;
    }
}

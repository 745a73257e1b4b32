// The automatic update check, the updater launcher, the home page and the help window.
#include "shell/ui/anasayfa.h"
#include "shell/ui/main_window.h"
#include "shell/ui/yardim.h"
#include "shell_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;

namespace {

// Expected whenever an update is due but cannot be checked or started; it is shown with an
// information icon before the program ends.
const char* kMustUpdate =
    "GÜNCELLEME YAPMANIZ GEREKMEKTEDİR.\r\nGüncelleme yapabilmeniz için lütfen programı sağ "
    "tıklayarak yönetici olarak çalıştırınız ve anti-virus yazılımınızı devre dışı bırakınız.";

class UpdateCheckTest : public ::testing::Test {
protected:
    ShellFixture f;
    std::unique_ptr<Main> main;

    QUrl statusUrl() const { return f.page("lisans_v2/con_test.php"); }
    Main& open(bool offline) {
        // The update timer is stopped and earlier requests are cleared after load, so a test sees
        // only the requests made by its own runUpdateCheck call.
        main = std::make_unique<Main>(f.setup);
        main->show();
        main->load(offline);
        main->updateTimer()->stop();
        f.fake->http.requests.clear();
        return *main;
    }
    void installUpdater() { f.data.writeText(u("Guncelleme\\Guncelleme"), u("#!/bin/sh\n")); }
    void record(const QString& number) {
        // Writes the installed number with a date beside it, the record form the version check
        // reads.
        f.data.writeRecords(u("Guncelleme\\Guncel.dll"), {{number, u("12.03.2019")}});
    }
    QStringList requested() const { return f.fake->http.requestedUrls(); }
};

} // namespace

TEST_F(UpdateCheckTest, CasesOfTheAutomaticCheck) {
    struct Case {
        const char* what;
        bool offline;
        const char* answer;    // nullptr: the request fails
        const char* installed; // nullptr: no record
        bool updater;
        bool expectStart;
        bool expectMessageAndEnd;
        bool numberOnly = false; // the record holds the number without its date
    };
    // The answer is a flag, a dash and the newest number. With flag 1, the installed number
    // (trailing blanks ignored, with or without its date) is compared with the newest, and only an
    // older one starts the updater. A missing record, a missing updater or a failed request shows
    // the message and ends the program. Flag 0 or an empty answer does nothing.
    const Case cases[] = {
        {"newest installed", false, "1-26", "26", true, false, false},
        {"older installed", false, "1-26", "25", true, true, false},
        {"blank after the number", false, "1-26", "26 ", true, false, false},
        {"no update information", false, "0-26", "25", true, false, false},
        {"empty answer", false, "", "25", true, false, false},
        {"record missing", false, "1-26", nullptr, true, false, true},
        {"updater missing", false, "1-26", "25", false, false, true},
        {"request fails", false, nullptr, "25", true, false, true},
        {"number only, newest", false, "1-26", "26", true, false, false, true},
        {"number only, older", false, "1-26", "25", true, true, false, true},
    };
    for (const Case& c : cases) {
        ShellFixture local;
        // The number-only form is plain text with a line end instead of a record with a date, to
        // show that both forms are read.
        if (c.installed && c.numberOnly)
            local.data.writeText(u("Guncelleme\\Guncel.dll"), u(c.installed) + u("\r\n"));
        else if (c.installed)
            local.data.writeRecords(u("Guncelleme\\Guncel.dll"), {{u(c.installed), u("12.03.2019")}});
        if (c.updater)
            local.data.writeText(u("Guncelleme\\Guncelleme.exe"), u("MZ"));
        if (c.answer)
            local.fake->http.answer(local.page("lisans_v2/con_test.php"), u(c.answer));
        Main m(local.setup);
        // Every case loads online, so the check always sends exactly one request to the status
        // page, even when that request fails.
        m.load(c.offline);
        m.updateTimer()->stop();
        local.fake->http.requests.clear();
        // Called directly rather than through the timer, so its effects are in place when it
        // returns.
        m.runUpdateCheck();
        EXPECT_EQ(local.fake->http.requestedUrls(),
                  QStringList({local.page("lisans_v2/con_test.php").toString()}))
            << c.what;
        EXPECT_EQ(local.fake->desktop.startedPrograms.size(), c.expectStart ? 1u : 0u) << c.what;
        if (c.expectStart) {
            EXPECT_EQ(local.fake->desktop.startedPrograms[0].program,
                      local.data.path(u("Guncelleme\\Guncelleme.exe")));
            EXPECT_TRUE(local.fake->desktop.startedPrograms[0].arguments.isEmpty());
        }
        if (c.expectMessageAndEnd) {
            ASSERT_EQ(local.fake->dialogs.messages().size(), 1u) << c.what;
            EXPECT_EQ(local.fake->dialogs.messages()[0].text, u(kMustUpdate));
            EXPECT_EQ(local.fake->dialogs.messages()[0].icon, MessageIcon::Information);
            EXPECT_EQ(local.endCalls, 1) << c.what;
        } else {
            EXPECT_TRUE(local.fake->dialogs.empty()) << c.what;
            EXPECT_EQ(local.endCalls, 0) << c.what;
        }
    }
}

TEST_F(UpdateCheckTest, OfflineMakesNoRequest) {
    record(u("25"));
    installUpdater();
    f.fake->http.answer(statusUrl(), u("1-26"));
    // Offline means no request and no start, even with an update due and the updater present.
    Main& m = open(true);
    m.runUpdateCheck();
    EXPECT_TRUE(requested().isEmpty());
    EXPECT_TRUE(f.fake->desktop.startedPrograms.empty());
}

TEST_F(UpdateCheckTest, AnUpdaterTheSystemRefusesEndsTheProgram) {
    record(u("25"));
    installUpdater();
    f.fake->http.answer(statusUrl(), u("1-26"));
    // The fake desktop refuses to start the updater, which ends the program with the same message
    // as a missing updater.
    f.fake->desktop.startProgramResult = false;
    Main& m = open(false);
    m.runUpdateCheck();
    ASSERT_EQ(f.fake->dialogs.messages().size(), 1u);
    EXPECT_EQ(f.fake->dialogs.messages()[0].text, u(kMustUpdate));
    EXPECT_EQ(f.endCalls, 1);
}

TEST_F(UpdateCheckTest, TheTimerRunsTheCheckOnceAfterLoad) {
    record(u("25"));
    installUpdater();
    f.fake->http.answer(statusUrl(), u("1-26"));
    // A 5 ms delay lets the real timer fire within the test; the 30 ms wait after the first start
    // shows that it fires only once.
    f.setup.updateCheckDelayMs = 5;
    Main m(f.setup);
    m.show();
    m.load(false);
    EXPECT_TRUE(m.updateTimer()->isActive());
    EXPECT_TRUE(f.fake->desktop.startedPrograms.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.fake->desktop.startedPrograms.empty(); }, 3000));
    QTest::qWait(30);
    EXPECT_EQ(f.fake->desktop.startedPrograms.size(), 1u);
    EXPECT_FALSE(m.updateTimer()->isActive());
}

TEST_F(UpdateCheckTest, LauncherFindsTheUpdaterWithOrWithoutExe) {
    // With no updater file, the launcher shows the "Online Güncelleme" message and starts nothing.
    // Once the extension-less file exists, it starts that file, and no second message appears.
    Main& m = open(true);
    m.launchUpdater();
    ASSERT_EQ(f.fake->dialogs.messages().size(), 1u);
    EXPECT_EQ(f.fake->dialogs.messages()[0].title, u("Online Güncelleme"));
    EXPECT_TRUE(f.fake->desktop.startedPrograms.empty());
    installUpdater();
    m.launchUpdater();
    ASSERT_EQ(f.fake->desktop.startedPrograms.size(), 1u);
    EXPECT_EQ(f.fake->desktop.startedPrograms[0].program, f.data.path(u("Guncelleme\\Guncelleme")));
    EXPECT_EQ(f.fake->dialogs.messages().size(), 1u);
}

// ---------------------------------------------------------------- home page

TEST(HomePage, OnlineShowsTheMakersPagesAndTheRates) {
    ShellFixture f;
    // Answering the probe with "1" is what lets the home page load the server's pages and rates.
    f.online();
    // The rate fields are split on '|' in the order DolarSatis, EuroSatis, DolarAlis, EuroAlis and
    // then the date. Each rate gets " TL" appended, and the date goes into the heading in
    // parentheses.
    f.fake->http.answer(f.page("lisans_v2/doviz_kurlari.php?"),
                        u("32,1540|34,8120|32,0970|34,7410|15.01.2024"));
    Main m(f.setup);
    m.load(false);
    QWidget* home = m.childView(u("Anasayfa"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->findChild<WebPane*>(u("WebBrowser1"))->address(), f.page("lisans_v2/mini_program3.php"));
    EXPECT_EQ(home->findChild<WebPane*>(u("WebBrowser3"))->address(), f.page("lisans_v2/mini_baslik.php"));
    auto text = [&](const char* name) { return home->findChild<QLabel*>(u(name))->text(); };
    EXPECT_EQ(text("DolarAlis"), u("32,0970 TL"));
    EXPECT_EQ(text("DolarSatis"), u("32,1540 TL"));
    EXPECT_EQ(text("EuroAlis"), u("34,7410 TL"));
    EXPECT_EQ(text("EuroSatis"), u("34,8120 TL"));
    EXPECT_EQ(text("DovizBaslik"), u("DÖVİZ KURLARI (15.01.2024)"));
    EXPECT_EQ(text("Label1"), u("Günübirlik Güncellemeler ve Duyurular"));

    // The click lands inside the link widget and opens its URL through the desktop fake, not in a
    // web pane.
    QTest::mouseClick(home->findChild<QWidget*>(u("ArsivLink")), Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(f.fake->desktop.openedUrls.size(), 1);
    EXPECT_TRUE(f.fake->desktop.openedUrls[0].toString().endsWith(u("kurlar/today.xml")));
}

TEST(HomePage, ServerThatDoesNotAnswerOneShowsTheLocalPage) {
    for (bool offlineAtStart : {true, false}) {
        ShellFixture f;
        // The probe answers "0". Whether load() is told it starts offline or not, the home page
        // ends up on the local page.
        f.fake->http.answer(f.probe(), u("0"));
        Main m(f.setup);
        m.load(offlineAtStart);
        QWidget* home = m.childView(u("Anasayfa"));
        ASSERT_NE(home, nullptr);
        // "Sunucuya ulaşılamıyor" shows once: in the large view; the header view is hidden and
        // the references pane beside it shows the page's short form.
        EXPECT_EQ(home->findChild<WebPane*>(u("WebBrowser1"))->address(), f.netPage());
        EXPECT_TRUE(home->findChild<WebPane*>(u("WebBrowser3"))->isHidden());
        EXPECT_TRUE(home->findChild<WebPane*>(u("WebBrowser3"))->address().isEmpty());
        // This pane is looked up on the main window, not on the home view.
        EXPECT_EQ(m.findChild<WebPane*>(u("WebBrowser2"))->address(), f.netPageBeside());
        // With no rate request, every rate label keeps "-".
        for (const char* name : {"DolarAlis", "DolarSatis", "EuroAlis", "EuroSatis"})
            EXPECT_EQ(home->findChild<QLabel*>(u(name))->text(), u("-"));
        // No rate request without the server.
        for (const QString& url : f.fake->http.requestedUrls())
            EXPECT_FALSE(url.contains(u("doviz"))) << url.toStdString();
    }
}

// ---------------------------------------------------------------- help window

TEST(HelpWindow, TitleTextAndButton) {
    // Created with new and watched by a QPointer, because closing the window deletes it and a
    // plain pointer would be left dangling.
    auto* help = new Yardim;
    QPointer<Yardim> guard(help);
    EXPECT_EQ(help->windowTitle(), u("  Muayene ve Risk Havuzu Kullanım Kılavuzu"));
    EXPECT_FALSE(help->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(help->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    help->setText(u("Birinci satır\r\nİkinci satır"));
    auto* text = help->findChild<QPlainTextEdit*>(u("Text1"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    help->show();
    help->resize(600, 400);
    auto* ok = help->findChild<QPushButton*>(u("Command1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), u("Tamam"));
    // Once shown and resized, the text area is laid out entirely above the button.
    EXPECT_LT(text->geometry().bottom(), ok->y());
    // Showing paragraphs hides the plain text area; each entry carries its text, a colour and a
    // flag.
    help->showParagraphs(
        {{u("     Birinci paragraf."), QColor(128, 0, 0), true}, {u("     İkinci."), Qt::black, false}});
    EXPECT_FALSE(text->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::qWait(1);
    // The deletion is deferred, so the posted DeferredDelete events are flushed before the guard
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()); // closing unloads it
}

/*
 * Test doubles and a shared fixture for the shell's window tests. ShellFixture wires a
 * FakeContext, the view and tool registries and a ShellSetup, so a Start or Main window can be
 * built entirely against fakes. Both recording classes append one line per call to the fixture's
 * single log, so a test reads the order of calls across every view and tool from one list.
 * RecordingWebPane keeps only the last URL it was sent to. Tests that check the log register their
 * views or tools before they build the window that asks for them.
 */
#pragma once

// Test doubles for the shell's window tests: web panes that only record where they were sent,
// and small child views and tool windows that record what the shell asks of them.

#include "shell/ui/main_window.h"
#include "shell/ui/shell_setup.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/view_registry.h"
#include "shell/ui/web_pane.h"
#include "support/fake_context.h"
#include "support/fixture_builder.h"

#include <QCloseEvent>
#include <QStringList>
#include <memory>

namespace velora::test {

// Decodes a UTF-8 literal into QString, so the Turkish expectations in the tests compare correctly
// whatever the compiler's execution charset is.
inline QString u(const char* s) {
    return QString::fromUtf8(s);
}

class RecordingWebPane : public WebPane {
public:
    using WebPane::WebPane;
    // Navigation makes no request; it only stores the URL so tests can compare address() with the
    // page they expect. A pane that was never navigated returns an empty QUrl, which the home-page
    // test checks on the hidden header view.
    void navigate(const QUrl& url) override { m_address = url; }
    QUrl address() const override { return m_address; }

private:
    QUrl m_address;
};

// A child view that records its calls: "Hepsi ListeyiYenile(title|file)", "Teblig position(4)".
class RecordingView : public QWidget,
                      public DocumentListView,
                      public CategoryBrowserView,
                      public FavouritesSource {
public:
    // The log is held by reference, so the fixture's list must outlive every view; the tests keep
    // this by destroying their windows before the fixture.
    RecordingView(const QString& name, QStringList& log, QWidget* parent)
        : QWidget(parent), m_name(name), m_log(log) {}
    // Title and file are joined with '|', so an empty part still leaves the separator visible:
    // ("", "a.txt") logs "Hepsi ListeyiYenile(|a.txt)".
    void ListeyiYenile(const QString& title, const QString& file) override {
        m_log << m_name + QStringLiteral(" ListeyiYenile(") + title + QLatin1Char('|') + file +
                     QLatin1Char(')');
    }
    void selectCategoryPosition(int position) override {
        m_log << m_name + QStringLiteral(" position(%1)").arg(position);
    }
    bool selectCategoryName(const QString& name) override {
        m_log << m_name + QStringLiteral(" name(") + name + QLatin1Char(')');
        // Always reports a match, so a caller's branch for an unknown name is never taken with
        // this double.
        return true;
    }
    void focusCategoryCombo() override { m_log << m_name + QStringLiteral(" focusCombo"); }
    void loadSource(int source) override { m_log << m_name + QStringLiteral(" source(%1)").arg(source); }
    void AddFavorities() override { m_log << m_name + QStringLiteral(" AddFavorities"); }

protected:
    // Close lines start with "close " instead of the view's name, so logOf(name) never returns
    // them; tests find them with logOf("close ").
    void closeEvent(QCloseEvent* e) override {
        m_log << QStringLiteral("close ") + m_name;
        e->accept();
    }

private:
    QString m_name;
    QStringList& m_log;
};

// A tool window that records every operation of the tool interfaces.
class RecordingTool : public QWidget,
                      public TariffTool,
                      public BtbTool,
                      public GoodsIndexTool,
                      public RiskTool,
                      public LegislationSearchTool,
                      public FavouritesSource {
public:
    RecordingTool(const QString& name, QStringList& log, QWidget* parent)
        : QWidget(parent), m_name(name), m_log(log) {
        resize(300, 200);
    }
    // Public so tests can set or read them directly: boxes and word keep the last values the shell
    // wrote, while rows and pixmap are returned unchanged by selectedRows() and picture(). The
    // five boxes match Gtip(0) to Gtip(4) in the expectations.
    QString boxes[5];
    QString word;
    QList<QStringList> rows;
    QPixmap pixmap;

    void selectFirstPeriod() override { add(QStringLiteral("firstPeriod")); }
    void setOpenedFromMenu() override { add(QStringLiteral("Kapatma=1")); }
    void setPeriodText(const QString& p) override { add(QStringLiteral("period(") + p + QLatin1Char(')')); }
    // The index goes into the log, so a line such as "Gtip(1)=" with nothing after the sign
    // records that box 1 was set to an empty string, not skipped.
    void setCodeBox(int i, const QString& t) override {
        boxes[i] = t;
        add(QStringLiteral("Gtip(%1)=").arg(i) + t);
    }
    void setWording(int o) override { add(QStringLiteral("wording(%1)").arg(o)); }
    void runCodeSearch() override { add(QStringLiteral("codeSearch")); }
    void setWord(const QString& w) override {
        word = w;
        add(QStringLiteral("Kelime=") + w);
    }
    void runWordSearch() override { add(QStringLiteral("wordSearch")); }
    void focusWord() override { add(QStringLiteral("focusWord")); }
    void tikla(int n) override { add(QStringLiteral("tikla(%1)").arg(n)); }
    QList<QStringList> selectedRows() const override { return rows; }
    void runSearch() override { add(QStringLiteral("search")); }
    void focusFirstCodeBox() override { add(QStringLiteral("focusGtip0")); }
    QPixmap picture() const override { return pixmap; }
    void runImportSearch() override { add(QStringLiteral("import")); }
    void runExportSearch() override { add(QStringLiteral("export")); }
    void setMeUnloadToEnd(bool on) override {
        add(on ? QStringLiteral("MeUnloadToEnd") : QStringLiteral("!MeUnloadToEnd"));
    }
    void AddFavorities() override { add(QStringLiteral("AddFavorities")); }

protected:
    void closeEvent(QCloseEvent* e) override {
        m_log << QStringLiteral("close ") + m_name;
        e->accept();
    }

private:
    // Every tool operation passes through here, which prefixes the tool's name and a space;
    // logOf(name) and the tests' expected lines both rely on that exact prefix.
    void add(const QString& what) { m_log << m_name + QLatin1Char(' ') + what; }
    QString m_name;
    QStringList& m_log;
};

// Everything a shell window needs, faked; the server is a closed port on 127.0.0.1.
class ShellFixture {
public:
    TempDataRoot data;
    std::unique_ptr<FakeContext> fake;
    ViewRegistry views;
    ToolWindowRegistry tools;
    ShellSetup setup;
    QStringList log;
    int endCalls = 0;
    QTemporaryDir programFolder;

    ShellFixture() {
        // The context is built over the temporary data root, so files the tests write through
        // data, such as the updater and its record, are visible to the code under test.
        fake = std::make_unique<FakeContext>(data.root());
        // Every server URL derives from this base; page() and probe() repeat the same prefix, and
        // the fake HTTP answers only match when both agree exactly.
        fake->settings.setValue(QStringLiteral("server/base_url"), QStringLiteral("http://127.0.0.1:9/"));
        setup.context = &fake->context();
        setup.views = &views;
        setup.tools = &tools;
        // Each window gets recording panes, so no browser engine runs and address() reports the
        // last navigation.
        setup.webPanes = [](QWidget* parent) -> WebPane* { return new RecordingWebPane(parent); };
        setup.programFolder = programFolder.path();
        // The shell ends the program through this hook; counting calls lets a test check that it
        // ended once while the test process keeps running.
        setup.endProgram = [this] { ++endCalls; };
        // A 1 ms tick keeps tests that let the start timer run for real quick; the 100 ms
        // production interval is checked separately.
        setup.tickIntervalMs = 1;
    }

    QUrl page(const char* path) const {
        // The path is appended as given, without a leading slash because the base already ends
        // with one; this is the exact URL the fake HTTP layer is keyed on.
        return QUrl(QStringLiteral("http://127.0.0.1:9/") + QString::fromUtf8(path));
    }
    QUrl probe() const { return page("lisans_v2/net_control.php?"); }
    // Answering "1" to the reachability probe is what the start tests treat as reachable; other
    // answers, including an empty one, leave the shell offline.
    void online() { fake->http.answer(probe(), QStringLiteral("1")); }
    // The local page sits in the program folder, a fresh temporary directory for each fixture.
    QUrl netPage() const { return QUrl::fromLocalFile(programFolder.path() + QStringLiteral("/net.html")); }
    // The short form the references pane shows beside the home page's notice.
    QUrl netPageBeside() const {
        QUrl page = netPage();
        page.setFragment(QStringLiteral("referanslar"));
        return page;
    }

    // Child views that record their calls.
    void registerViews(const QStringList& names) {
        // Each factory captures its own name by value, so every registered view logs under its own
        // name; log is reached through this, so the fixture must outlive any window the factories
        // build.
        for (const QString& name : names)
            views.add(name, [this, name](AppContext&, ShellHooks&, QWidget* parent) {
                return new RecordingView(name, log, parent);
            });
    }
    void registerAllViews() {
        registerViews({QStringLiteral("Hepsi"), QStringLiteral("BirLink"), QStringLiteral("Teblig"),
                       QStringLiteral("Genelge"), QStringLiteral("Khk"), QStringLiteral("Ticaret"),
                       QStringLiteral("YEkleri"), QStringLiteral("Tasarruflu"),
                       QStringLiteral("Favorities")});
    }
    void registerTools(const QStringList& names) {
        for (const QString& name : names)
            tools.add(name, [this, name](AppContext&, ShellHooks&, QWidget* parent) {
                return new RecordingTool(name, log, parent);
            });
    }
    void registerAllTools() {
        registerTools({QStringLiteral("Tarife"), QStringLiteral("Btbler"), QStringLiteral("FindEsya"),
                       QStringLiteral("RiskArama"), QStringLiteral("FindMevzuat"),
                       QStringLiteral("Dictionary")});
    }
    // Lines of the log that start with `prefix`.
    QStringList logOf(const QString& prefix) const {
        // Keeps the log's order, so the result can be compared with an expected list in call
        // order. It matches by prefix, so a name that starts another name also collects that
        // name's lines.
        QStringList out;
        for (const QString& l : log)
            if (l.startsWith(prefix))
                out << l;
        return out;
    }
};

} // namespace velora::test

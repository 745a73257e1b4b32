// Every tool window on a 1366×768 screen with the default font, filled from the sample tree as a
// user would fill it: no tariff code in a list cell, no header and no button caption is cut.

#include "btb/ui/btbler.h"
#include "collections/ui/register_views.h"
#include "risk/ui/risk_arama.h"
#include "sample_data.h"
#include "search/ui/find_mevzuat.h"
#include "shell/ui/list_helpers.h"
#include "shell/ui/main_window.h"
#include "shell/ui/tool_windows.h"
#include "suggest/ui/gtip_oner.h"
#include "support/fake_context.h"
#include "tariff/ui/register_tariff_tools.h"
#include "tariff/ui/tarife_karsilastirma.h"
#include "tools/ui/register_tools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// Decodes the literal as UTF-8, so the non-ASCII folder and search words reach Qt unchanged.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// A web pane that only records the last address it was sent to, so the main window's panes load
// nothing during the layout checks.
class StillPane : public WebPane {
public:
    using WebPane::WebPane;
    void navigate(const QUrl& url) override { m_address = url; }
    QUrl address() const override { return m_address; }

private:
    QUrl m_address;
};

// A dotted tariff code as the lists show it: 0101, 01.01, 8471.30.00.00.00 …
const QRegularExpression kCode(QStringLiteral("^\\d{2,4}(\\.\\d{2}){1,4}$"));

// Everything of `window` the user would see cut: each entry names the window, what and its text.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    const QString where = window->objectName() + QStringLiteral(": ");
    // Only visible lists are measured. A column is skipped when it is hidden or has zero width.
    for (QTreeWidget* list : window->findChildren<QTreeWidget*>()) {
        if (!list->isVisible())
            continue;
        QHeaderView* header = list->header();
        // `room` is the viewport width, the most any single header could be given.
        const int room = list->viewport()->width();
        for (int c = 0; c < list->columnCount(); ++c) {
            if (list->isColumnHidden(c) || header->sectionSize(c) == 0)
                continue;
            const QString title = list->headerItem()->text(c);
            // A header wider than the whole list is a title over the list, not a column name; a
            // header that draws its title across the list needs the list's width only.
            const bool across = header->property("titleAcrossList").toBool();
            const int needed =
                across ? QFontMetrics(header->font()).horizontalAdvance(title) : header->sectionSizeHint(c);
            const int has = across ? room : header->sectionSize(c);
            // A header counts as cut only when the header is shown, has a title, needs more than
            // it has, and still fits within the viewport.
            if (!header->isHidden() && !title.isEmpty() && needed > has && needed <= room)
                cut << where + list->objectName() + QStringLiteral(" header \"") + title + QLatin1Char('"');
            // At most 2000 rows are measured per column, and only cells matching `kCode` are
            // measured.
            for (int r = 0; r < std::min(list->topLevelItemCount(), 2000); ++r) {
                QTreeWidgetItem* item = list->topLevelItem(r);
                const QString text = item->text(c);
                if (!kCode.match(text).hasMatch())
                    continue;
                // The width is measured with the list's own helper and the item's font. When the
                // cell has an icon, the small-icon size plus 4 pixels is added.
                int width = cellTextWidth(list, item->font(c), text);
                if (!item->icon(c).isNull())
                    width += list->style()->pixelMetric(QStyle::PM_SmallIconSize) + 4;
                if (width > list->columnWidth(c)) {
                    cut << where + list->objectName() + QStringLiteral(" code \"") + text + QLatin1Char('"');
                    break; // one per column is enough to say it
                }
            }
        }
    }
    // A button counts as cut when its size hint is wider than its actual width. Buttons without
    // text, and buttons whose parent is a header view, are skipped.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty() ||
            button->parentWidget()->inherits("QHeaderView"))
            continue;
        if (button->sizeHint().width() > button->width())
            cut << where + button->objectName() + QStringLiteral(" button \"") + button->text() +
                       QLatin1Char('"');
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        // Word-wrapped labels, labels showing a pixmap, and empty labels are skipped. Any other
        // label is cut when its size hint is wider than its actual width.
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() || !label->pixmap().isNull())
            continue;
        if (label->sizeHint().width() > label->width())
            cut << where + label->objectName() + QStringLiteral(" label \"") + label->text() +
                       QLatin1Char('"');
    }
    return cut;
}

class ToolWindowLayoutTest : public ::testing::Test {
protected:
    // Created once in SetUpTestSuite and deleted in TearDownTestSuite. All tests of the suite
    // share the sample tree written into it.
    static inline QTemporaryDir* folder = nullptr;
    static inline QString dataRoot;

    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        sample::SampleTree tree;
        // The root ends with "/", so `dataRoot` can be joined directly to relative paths.
        tree.root = folder->path() + u("/Gümrük Mevzuatı/");
        sample::writeSampleTree(tree);
        // Any errors from writing the tree are joined into the failure message, and the suite
        // stops.
        ASSERT_TRUE(tree.errors.isEmpty()) << tree.errors.join(u("\n")).toStdString();
        dataRoot = tree.root;
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    std::unique_ptr<test::FakeContext> fake;
    ViewRegistry views;
    ToolWindowRegistry tools;
    ShellSetup setup;
    std::unique_ptr<Main> main;

    void SetUp() override {
        // The screen configured by main_1366.cpp must be in effect, or the width checks would
        // measure another screen.
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
        fake = std::make_unique<test::FakeContext>(dataRoot);
        fake->clock.set(QDate::currentDate(), QTime(10, 0));
        fake->settings.setValue(u("server/base_url"), u("http://127.0.0.1:9/"));
        // All registries are filled before `setup` is handed to Main.
        registerCollectionViews(views);
        registerBtbTools(tools);
        registerTariffTools(tools);
        registerRiskTools(tools);
        registerSearchTools(tools);
        registerComparisonWindow(tools);
        registerSuggestWindow(tools);
        registerReferenceTools(tools);
        setup.context = &fake->context();
        setup.views = &views;
        setup.tools = &tools;
        // Every web pane the main window asks for is a StillPane.
        setup.webPanes = [](QWidget* parent) -> WebPane* { return new StillPane(parent); };
        setup.programFolder = folder->path();
        // Ending the program does nothing here.
        setup.endProgram = [] {};
        main = std::make_unique<Main>(setup);
        main->showMaximized();
        main->load(true);
    }
    void TearDown() override {
        // The main window is destroyed first. Any top-level window still visible is then closed,
        // so nothing carries over into the next test.
        main.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
    }

    // A tool window shown as it opens, laid out and painted.
    QWidget* shown(const QString& name) {
        QWidget* w = main->toolWindow(name, false);
        EXPECT_NE(w, nullptr) << name.toStdString();
        if (!w)
            return nullptr;
        // After the window is exposed, pending events are processed so its layout and column sizes
        // are final before measuring.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        QApplication::processEvents();
        // A window never takes more than the screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(w->width(), screen.width()) << name.toStdString();
        return w;
    }
    void expectNothingCut(QWidget* w) {
        if (!w)
            return;
        const QStringList cut = cutTexts(w);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u("\n")).toStdString();
    }
};

} // namespace

TEST_F(ToolWindowLayoutTest, TariffWindowWithAChapterListed) {
    // The code "847130000000" lists a chapter with more than ten rows, so the column checks have
    // data to measure.
    main->TarifeAc(u("847130000000"), QString(), 2);
    QWidget* tariff = shown(u("Tarife"));
    auto* list = tariff->findChild<QTreeWidget*>(u("Liste"));
    ASSERT_GT(list->topLevelItemCount(), 10);
    expectNothingCut(tariff);
    // The description column fills the list from the first opening: no empty band on the right.
    int columns = 0;
    for (int c = 0; c < list->columnCount(); ++c)
        columns += list->columnWidth(c);
    // The column widths must add up to exactly the viewport width.
    EXPECT_EQ(columns, list->viewport()->width());
    // English headers are longer: still whole.
    dynamic_cast<TariffTool*>(tariff)->setWording(1);
    QApplication::processEvents();
    expectNothingCut(tariff);
}

TEST_F(ToolWindowLayoutTest, RiskWindowWithTheTariffBesideIt) {
    auto* risk = qobject_cast<QWidget*>(main->newRiskWindow());
    ASSERT_NE(risk, nullptr);
    risk->show();
    // The spy is attached before the search starts, so a `searchFinished` emitted during
    // `runImportSearch` is still counted. The wait of up to 20 seconds runs only when nothing has
    // been caught yet.
    QSignalSpy finished(risk, SIGNAL(searchFinished()));
    auto* tool = dynamic_cast<RiskTool*>(risk);
    tool->setCodeBox(0, u("8471"));
    tool->setCodeBox(1, u("30"));
    tool->runImportSearch();
    if (finished.isEmpty()) {
        ASSERT_TRUE(finished.wait(20000));
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(risk));
    QApplication::processEvents();
    // `cutTexts` prefixes each entry with the window's object name, so the name is set before the
    // check.
    risk->setObjectName(u("RiskArama"));
    expectNothingCut(risk);
    // The tariff window opened beside it keeps a width where nothing of it is cut.
    QWidget* tariff = main->toolWindow(u("Tarife"), false);
    ASSERT_NE(tariff, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tariff));
    QApplication::processEvents();
    // The tariff window must be at least as wide as its minimum size hint.
    EXPECT_GE(tariff->width(), tariff->minimumSizeHint().width());
    // Its content stays on the screen (the frame is the window manager's, measured after placing).
    EXPECT_LE(tariff->geometry().right(), QGuiApplication::primaryScreen()->availableGeometry().right());
    expectNothingCut(tariff);
}

TEST_F(ToolWindowLayoutTest, BtbWindowWithResults) {
    main->BtbAc(u("8471"), QString());
    // Calling `BtbAc` with "8471" fills the window's lists before it is measured.
    expectNothingCut(shown(u("Btbler")));
}

TEST_F(ToolWindowLayoutTest, GoodsIndexWithResults) {
    main->EsyaAc(u("bilgisayar"));
    QWidget* goods = shown(u("FindEsya"));
    ASSERT_NE(goods, nullptr);
    // The goods index must list at least one result for "bilgisayar", or there would be nothing to
    // measure.
    EXPECT_GT(goods->findChild<QTreeWidget*>(u("Liste"))->topLevelItemCount(), 0);
    expectNothingCut(goods);
}

TEST_F(ToolWindowLayoutTest, SearchDictionaryMeursingAndSuggestions) {
    main->openLegislationSearch();
    // The search is filled in only when the cast succeeds. `shown` then reports a missing window
    // on its own.
    if (auto* search = dynamic_cast<LegislationSearchTool*>(main->toolWindow(u("FindMevzuat"), false))) {
        search->setWord(u("gümrük"));
        search->runSearch();
    }
    expectNothingCut(shown(u("FindMevzuat")));
    main->openDictionary();
    expectNothingCut(shown(u("Dictionary")));
    main->showToolWindow(u("Meursing"));
    expectNothingCut(shown(u("Meursing")));
    main->showToolWindow(u("GtipOner"));
    expectNothingCut(shown(u("GtipOner")));
}

TEST_F(ToolWindowLayoutTest, PeriodComparison) {
    auto* compare = dynamic_cast<TariffComparisonTool*>(main->showToolWindow(u("TarifeKarsilastirma")));
    ASSERT_NE(compare, nullptr);
    // Compares the periods for "8471" and "30" in the current year, so the window holds rows
    // before it is measured.
    compare->compare(TariffComparisonTool::TurkishPeriods, u("8471"), u("30"),
                     QString::number(QDate::currentDate().year()));
    expectNothingCut(shown(u("TarifeKarsilastirma")));
}

/*
 * Checks that the main window's openers reach the real tariff and goods-index windows. SetUp fixes
 * the clock, writes a schedule and a one-row goods index, and registers the views, the tools these
 * openers need and the tariff tools. Only then does it build Main from f.setup and load it. Each
 * test calls an opener on Main and then finds the tool window it produced.
 */
#include "shell/ui/main_window.h"
#include "shell/ui/shell_fixture.h"
#include "tariff/ui/find_esya.h"
#include "tariff/ui/register_tariff_tools.h"
#include "tariff/ui/tarife.h"
#include "tariff_schedule.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace velora {
namespace {

using namespace test;

// The main window's openers reach the real tariff windows.
struct ShellOpenersTest : ::testing::Test {
    ShellFixture f;
    std::unique_ptr<Main> main;

    void SetUp() override {
        // A fixed clock keeps any date-dependent choice the same on every run.
        f.fake->clock.set(QDate(2024, 5, 2), QTime(9, 0));
        writeSchedule(f.data);
        f.data.writeRecords(u("Dosyalar\\Eşya Fihristi\\EsyaFihristi tumu.dll"),
                            {{u("safkan at"), u("0101.21"), u("0101.21.00.00.00")}});
        f.registerAllViews();
        f.registerTools({u("Btbler"), u("RiskArama"), u("FindMevzuat"), u("Dictionary")});
        registerTariffTools(f.tools);
        main = std::make_unique<Main>(f.setup);
        main->resize(1400, 900);
        main->show();
        main->load(true);
    }
    Tarife* tariff() { return qobject_cast<Tarife*>(main->toolWindow(u("Tarife"), false)); }
    QString selectedPosition() {
        auto* list = tariff()->findChild<QTreeWidget*>(u("Liste"));
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        // Gives the code of the single selected row, or an empty string when no row or several
        // rows are selected.
        return selected.size() == 1 ? selected.first()->text(0) : QString();
    }
};

TEST_F(ShellOpenersTest, TarifeAcListsTheChapterAndSelectsTheCode) {
    // TarifeAc lists chapter 01, selects 0101.29 and reports kapatma "1", with no dialog shown.
    main->TarifeAc(u("0101.29"), QString(), 2);
    ASSERT_NE(tariff(), nullptr);
    EXPECT_TRUE(tariff()->isVisible());
    EXPECT_EQ(tariff()->kapatma(), u("1"));
    EXPECT_EQ(selectedPosition(), u("0101.29"));
    EXPECT_TRUE(f.fake->dialogs.empty());
}

TEST_F(ShellOpenersTest, TheWordSwitchRunsTheWordSearch) {
    main->runMainCommandLine(u("/tari klm eşekler"));
    ASSERT_NE(tariff(), nullptr);
    // The word search may already be done by this point, so the test waits for wordSearchFinished
    // only while one is still running.
    if (tariff()->searching()) {
        QSignalSpy done(tariff(), &Tarife::wordSearchFinished);
        ASSERT_TRUE(done.wait(10000));
    }
    EXPECT_EQ(tariff()->findChild<QLabel*>(u("Label13"))->text(), u("Toplam 7 sonuç bulundu"));
}

TEST_F(ShellOpenersTest, TheGoodsIndexOpensTheTariffAtTheEntrysCode) {
    main->EsyaAc(u("safkan"));
    auto* goods = qobject_cast<FindEsya*>(main->toolWindow(u("FindEsya"), false));
    ASSERT_NE(goods, nullptr);
    auto* list = goods->findChild<QTreeWidget*>(u("Liste"));
    ASSERT_EQ(list->topLevelItemCount(), 1);
    // Command3 hands the entry's reference code, the longer of its two codes, to the tariff, which
    // selects that row.
    goods->findChild<QAbstractButton*>(u("Command3"))->click();
    ASSERT_NE(tariff(), nullptr);
    EXPECT_EQ(selectedPosition(), u("0101.21.00.00.00"));
}

} // namespace
} // namespace velora

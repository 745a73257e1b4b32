// The BTB window inside the real main window: the menu, BtbAc (used by the tariff tools, the goods
// index and the risk window), the command line, and the way back to the tariff.
#include "btb/btb_records.h"
#include "btb/ui/btbler.h"
#include "shell/ui/shell_fixture.h"
#include "tariff/ui/register_tariff_tools.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

class BtbInShell : public ::testing::Test {
protected:
    void SetUp() override {
        f.data.writeRecords(u"Guncelleme\\Guncel.dll"_s, {{u"26"_s, u"15.03.2014"_s}});
        f.data.writeRecords(
            btb::recordFile(),
            {{u"TR.34.08.0001"_s,
              u"15.03.2008"_s,
              u"8471.30.00.00.00"_s,
              u"Dizüstü bilgisayar"_s,
              u"GYK"_s,
              {}},
             {u"TR.35.10.0003"_s, u"02.02.2010"_s, u"8517.13.00.00.00"_s, u"Akıllı telefon"_s, u"GYK"_s, {}},
             {u"TR.34.12.0004"_s,
              u"02.02.2012"_s,
              u"8471.41.00.00.00"_s,
              u"Panel bilgisayar"_s,
              u"GYK"_s,
              {}}});
        registerBtbTools(f.tools);
        f.registerTools({u"Tarife"_s});
        main = std::make_unique<Main>(f.setup);
        main->resize(1200, 800);
        main->show();
        main->load(true);
    }
    void TearDown() override {
        if (QWidget* w = btbWindow())
            delete w;
    }
    QWidget* btbWindow() { return main->toolWindow(u"Btbler"_s, false); }
    QStringList rows() {
        QStringList out;
        QAbstractItemModel* m = btbWindow()->findChild<QTreeView*>(u"Liste"_s)->model();
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, 0).data().toString();
        return out;
    }

    ShellFixture f;
    std::unique_ptr<Main> main;
};

} // namespace

TEST_F(BtbInShell, BtbAcOpensTheWindowAtACodeAndTheTariffComesBack) {
    main->BtbAc(u"8471.30.00.00.00"_s, u"2013"_s);
    ASSERT_TRUE(btbWindow());
    EXPECT_EQ(btbWindow()->windowTitle(), u"BTB - 15.03.2014"_s);
    EXPECT_EQ(rows(), QStringList{u"TR.34.08.0001"_s});
    EXPECT_EQ(btbWindow()->findChild<QLineEdit*>(u"Gtip(1)"_s)->text(), u"30"_s);

    // A shorter code from the goods index or the risk window.
    main->BtbAc(u"8471"_s, QString());
    EXPECT_EQ(rows(), (QStringList{u"TR.34.12.0004"_s, u"TR.34.08.0001"_s}));

    // To the tariff at the chosen record's code, with the last BTB code kept for the way back.
    btbWindow()->findChild<QPushButton*>(u"XPButton2"_s)->click();
    EXPECT_EQ(main->lastBtbCode(), u"8471.41.00.00.00"_s);
    EXPECT_TRUE(f.logOf(u"Tarife Gtip(0)=8471"_s).size() == 1);
    EXPECT_TRUE(f.log.contains(u"Tarife wording(2)"_s));
    EXPECT_TRUE(f.log.contains(u"Tarife codeSearch"_s));
}

TEST_F(BtbInShell, TheMenuEntryAndTheCommandLineOpenIt) {
    main->IslemYap(u"tarife"_s, 2);
    ASSERT_TRUE(btbWindow());
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(btbWindow()->focusWidget(), btbWindow()->findChild<QLineEdit*>(u"Gtip(0)"_s));

    main->runMainCommandLine(u"/btbl gtp 8517"_s);
    EXPECT_EQ(rows(), QStringList{u"TR.35.10.0003"_s});
    main->runMainCommandLine(u"/btbl klm panel"_s);
    EXPECT_EQ(rows(), QStringList{u"TR.34.12.0004"_s});
}

// With the real tariff window: the BTB window's jump shows its way back, which returns here.
TEST(BtbWithTariffWindow, TariffWindowOffersTheWayBackToTheBtbWindow) {
    ShellFixture f;
    f.data.writeRecords(u"Guncelleme\\Guncel.dll"_s, {{u"26"_s, u"15.03.2014"_s}});
    f.data.writeRecords(
        btb::recordFile(),
        {{u"TR.34.12.0004"_s, u"02.02.2012"_s, u"8471.41.00.00.00"_s, u"Panel bilgisayar"_s, u"GYK"_s, {}}});
    registerBtbTools(f.tools);
    registerTariffTools(f.tools);
    Main main(f.setup);
    main.show();
    main.load(true);
    main.BtbAc(u"8471"_s, QString());
    QWidget* btb = main.toolWindow(u"Btbler"_s, false);
    ASSERT_TRUE(btb);
    btb->findChild<QPushButton*>(u"XPButton2"_s)->click();
    QWidget* tariff = main.toolWindow(u"Tarife"_s, false);
    ASSERT_TRUE(tariff);
    auto* back = tariff->findChild<QAbstractButton*>(u"Command10"_s);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->isHidden());
    EXPECT_EQ(main.lastBtbCode(), u"8471.41.00.00.00"_s);
    delete btb;
    delete tariff;
}

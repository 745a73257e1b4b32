/*
 * Drives FindEsya, the goods-index search window, with a fake context, a recording shell and a
 * temporary data root. Before each test, SetUp writes two letter files and the whole file. open()
 * builds a fresh window over those files, and search() sets the phrase and starts the search. The
 * tests then read the result list, labels, dialogs recorded by the fake context, the shell's call
 * log and files under logs. Together they cover the file order, case folding, the word-by-word
 * fallback, opening the tariff, sorting, a missing file, the loose-match box and column widths
 * kept between openings.
 */
#include "shell/ui/list_helpers.h"
#include "tariff/ui/find_esya.h"
#include "tariff_ui_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace velora {
namespace {

using namespace test;

// Builds a path relative to the data root with backslash separators, the form indexFiles()
// returns.
QString goodsFile(const char* name) {
    return u("Dosyalar\\Eşya Fihristi\\") + u(name);
}

struct FindEsyaTest : ::testing::Test {
    TempDataRoot root;
    // The context is built on the temporary root, so the window reads its files and writes its
    // logs there.
    FakeContext context{root.root()};
    TariffShell shell;
    // Held in a unique_ptr so open() can replace the window with a new one in the same test.
    std::unique_ptr<FindEsya> window;

    void SetUp() override {
        // Each record is name, harmonised number and reference. "elma suyu" has an empty
        // reference, which a later test uses to check the fallback to the harmonised number.
        root.writeRecords(
            goodsFile("EsyaFihristi E.dll"),
            {{u("elma suyu"), u("2009.71"), QString()}, {u("Ekmek"), u("1905.90"), u("1905.90.10.00.00")}});
        root.writeRecords(goodsFile("EsyaFihristi A.dll"),
                          {{u("Ahşap kutular"), u("4415.10"), u("4415.10.10.00.00")},
                           {u("armut"), u("0808.30"), u("0808.30.90.00.00")},
                           {u("Elma"), u("0808.10"), u("0808.10.80.00.11")}});
        // The whole file holds one more match for "elma", read after both letter files.
        root.writeRecords(goodsFile("EsyaFihristi tumu.dll"), {{u("taze elma"), u("0808.10"), QString()}});
    }
    void open() {
        window = std::make_unique<FindEsya>(context.context(), shell);
        // A fixed size keeps the header geometry predictable for the click and width tests.
        window->resize(900, 600);
        window->show();
    }
    QTreeWidget* list() { return window->findChild<QTreeWidget*>(QStringLiteral("Liste")); }
    QString label(const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QAbstractButton* button(const char* name) {
        return window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    // search() skips the keyboard: it sets the phrase and starts the search directly, so results
    // can be checked straight after.
    void search(const QString& phrase) {
        window->setWord(phrase);
        window->runSearch();
    }
};

TEST_F(FindEsyaTest, TheFirstKeysAfterOpeningGoIntoTheSearchBox) {
    // Opened the way the menu's pop-up does it: the window itself is given the focus.
    window = std::make_unique<FindEsya>(context.context(), shell);
    window->show();
    window->activateWindow();
    window->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Keys go to whatever widget holds focus, so this passes only if the window hands focus to the
    // search box by itself.
    QTest::keyClicks(QApplication::focusWidget(), u("suyu"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("Kelime"))->currentText(), u("suyu"));
    EXPECT_EQ(columnTexts(list(), 0), QStringList{u("elma suyu")});
}

// Letter files come in name order, A before E, and the whole file last, even though SetUp wrote E
// before A.
TEST_F(FindEsyaTest, TheIndexFilesAreReadLetterFilesByNameThenTheWholeFile) {
    open();
    EXPECT_EQ(window->indexFiles(),
              (QStringList{goodsFile("EsyaFihristi A.dll"), goodsFile("EsyaFihristi E.dll"),
                           goodsFile("EsyaFihristi tumu.dll")}));
    EXPECT_EQ(list()->headerItem()->text(0), u("Eşya İsmi"));
    EXPECT_EQ(list()->headerItem()->text(1), u("Armonize No"));
    EXPECT_EQ(list()->headerItem()->text(2), u("İlgili Mevzuat / İzahname"));
}

TEST_F(FindEsyaTest, ASearchListsMatchingNamesInFileOrderAndRecordsTheFoldedPhrase) {
    open();
    // Three rows match, in file read order rather than alphabetical order: Elma from A, elma suyu
    // from E, then taze elma from the whole file.
    search(u("ELMA"));
    // Names are folded as the phrase is, so "Elma" is found whatever its capitals.
    EXPECT_EQ(columnTexts(list(), 0), (QStringList{u("Elma"), u("elma suyu"), u("taze elma")}));
    EXPECT_EQ(columnTexts(list(), 1), (QStringList{u("0808.10"), u("2009.71"), u("0808.10")}));
    EXPECT_EQ(label("Label4"), u("Arama tamamlandı. Toplam 3 sonuç bulundu."));
    EXPECT_EQ(label("Label3"), u("Elma"));
    EXPECT_EQ(window->windowTitle(), u("Eşya Fihristine Göre Tarife Tespiti"));
    EXPECT_FALSE(window->findChild<QProgressBar*>(QStringLiteral("Bar"))->isVisible());
    auto* word = window->findChild<QComboBox*>(QStringLiteral("Kelime"));
    // The combo box shows the phrase in its folded lower-case form, and the same form is the first
    // line of logs\esya.log.
    EXPECT_EQ(word->currentText(), u("elma"));
    QFile history(root.path(u("logs\\esya.log")));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_EQ(history.readLine().trimmed(), QByteArray("elma"));
    EXPECT_TRUE(context.dialogs.empty());
}

TEST_F(FindEsyaTest, NothingFoundAsksWordByWordAndSaysSo) {
    open();
    // The queued Yes answers the question about searching word by word. Only "armut" then matches,
    // because "zürafa" is in no file.
    context.dialogs.answers = {Answer::Yes};
    search(u("zürafa armut"));
    ASSERT_EQ(context.dialogs.questions().size(), 1u);
    const DialogCall q = context.dialogs.questions()[0];
    EXPECT_EQ(q.text, u("\"zürafa armut\"\r\nEşya Fihristi metinlerinde bu tanıma rastlanılamamıştır.\r\n"
                        "Kelimeleri tek tek arattırmak ister misiniz?"));
    EXPECT_EQ(q.title, u("Sonuç bulunamadı"));
    EXPECT_EQ(q.defaultButton, Answer::No);
    EXPECT_EQ(columnTexts(list(), 0), QStringList{u("armut")});

    context.dialogs.clear();
    context.dialogs.answers = {Answer::No};
    // Answering No leaves the list empty and shows the nothing-found label.
    search(u("zürafa armut"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(label("Label4"), u("Arama sonucu bulunamadı"));

    context.dialogs.clear();
    // An empty phrase gets an error message with the title Hata instead of a question.
    search(QString());
    ASSERT_EQ(context.dialogs.messages().size(), 1u);
    EXPECT_EQ(context.dialogs.messages()[0].text, u("Lütfen aranacak kelimeleri giriniz."));
    EXPECT_EQ(context.dialogs.messages()[0].title, u("Hata"));
}

// Command3 activates the main window, opens the tariff at the entry's reference code and minimises
// this window. The shell log joins each call's arguments with bars.
TEST_F(FindEsyaTest, TheChosenEntryOpensTheTariffOrTheBtbAtItsLongerCode) {
    open();
    search(u("armut"));
    button("Command3")->click();
    EXPECT_EQ(shell.log, (QStringList{u("activateMain"), u("TarifeAc(0808.30.90.00.00||2)")}));
    EXPECT_TRUE(window->isMinimized());

    shell.log.clear();
    window->showNormal();
    search(u("elma suyu"));
    QTest::keyClick(list(), Qt::Key_Return); // elma suyu: no reference, the harmonised number
    EXPECT_EQ(shell.log.last(), u("TarifeAc(2009.71||2)"));

    // Command4 opens the BTB at the harmonised number of the same row.
    button("Command4")->click();
    EXPECT_EQ(shell.log.last(), u("BtbAc(2009.71|)"));
}

TEST_F(FindEsyaTest, HeaderClicksSortAscendingThenDescending) {
    // Rewrites the whole file with a second row, so that a search for "a" gives at least four rows
    // to sort.
    root.writeRecords(goodsFile("EsyaFihristi tumu.dll"),
                      {{u("taze elma"), u("0808.10"), QString()}, {u("ahududu"), u("0810.20"), QString()}});
    open();
    search(u("a"));
    QHeaderView* header = list()->header();
    // Five pixels into the first section, so each click lands on column 0's header.
    const int x = header->sectionViewportPosition(0) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    const QStringList ascending = columnTexts(list(), 0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    const QStringList descending = columnTexts(list(), 0);
    ASSERT_GE(ascending.size(), 4);
    EXPECT_EQ(ascending.first(), u("Ahşap kutular")); // Turkish order: ş before u, case ignored
    // The second click must give exactly the reverse of the first order.
    QStringList reversed = ascending;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(descending, reversed);
}

TEST_F(FindEsyaTest, AMissingWholeFileEndsTheSearchWithTheRowsFoundSoFar) {
    // Without the whole file, the last file of every search fails to read.
    QFile::remove(root.path(goodsFile("EsyaFihristi tumu.dll")));
    open();
    search(u("zürafa elma"));
    EXPECT_TRUE(context.dialogs.questions().empty()); // a failed pass asks nothing
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(label("Label4"), u("Arama sonucu bulunamadı"));

    // Rows from the letter files, read before the failure, are still listed and counted, and the
    // progress bar is hidden again.
    search(u("elma"));
    EXPECT_EQ(columnTexts(list(), 0), (QStringList{u("Elma"), u("elma suyu")}));
    EXPECT_EQ(label("Label4"), u("Arama tamamlandı. Toplam 2 sonuç bulundu."));
    EXPECT_FALSE(window->findChild<QProgressBar*>(QStringLiteral("Bar"))->isVisible());
}

TEST_F(FindEsyaTest, TheLooseBoxIsReachedByKeysAndSearchesAgainWhenToggled) {
    window = std::make_unique<FindEsya>(context.context(), shell);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The loose box starts unchecked, and its text without the mnemonic marker equals its
    // accessible name.
    auto* loose = window->findChild<QCheckBox*>(QStringLiteral("TurkceYokSay"));
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->isChecked());
    EXPECT_EQ(loose->accessibleName(), u("Türkçe karakterleri yok say"));
    EXPECT_EQ(loose->text().remove(QLatin1Char('&')), loose->accessibleName());

    QTest::keyClicks(QApplication::focusWidget(), u("ahsap"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // "ahsap", written without the Turkish letter, matches nothing while the box is off.
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    // At most four tabs from the search box must reach the box.
    for (int i = 0; i < 4 && QApplication::focusWidget() != loose; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), loose);

    // Space turns the box on and runs the search again, which now finds "Ahşap kutular"; turning
    // it off searches again and empties the list.
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_TRUE(loose->isChecked());
    EXPECT_EQ(columnTexts(list(), 0), QStringList{u("Ahşap kutular")});
    EXPECT_EQ(label("Label4"), u("Arama tamamlandı. Toplam 1 sonuç bulundu."));
    EXPECT_EQ(QApplication::focusWidget(), loose); // ready for the next toggle
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_FALSE(loose->isChecked());
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_TRUE(context.dialogs.empty());

    // Not remembered: the next window opens with the box off.
    loose->setChecked(true);
    window->close();
    open();
    EXPECT_FALSE(window->findChild<QCheckBox*>(QStringLiteral("TurkceYokSay"))->isChecked());
}

TEST_F(FindEsyaTest, ColumnWidthsAreKeptAcrossOpenings) {
    open();
    // The width is written on close to logs\FindEsya.Liste(0).log and read back by the next
    // window.
    list()->setColumnWidth(0, 333);
    window->close();
    EXPECT_TRUE(QFile::exists(root.path(u("logs\\FindEsya.Liste(0).log"))));
    open();
    EXPECT_EQ(list()->columnWidth(0), 333);
    // 2000 twips, or what its header and codes need in the font in use.
    EXPECT_EQ(list()->columnWidth(2),
              std::max(twipsToPixels(2000, list()->logicalDpiX()), readableColumnWidth(list(), 2, true)));
}

} // namespace
} // namespace velora

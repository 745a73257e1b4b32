/*
 * Drives the Tarife tariff browser window through its named widgets, using a fake context (clock,
 * dialogs, settings, desktop) and a TariffShell that logs what the window asks of its host. Each
 * test gets a temporary data root filled in SetUp, opens the window, then clicks buttons, fills
 * the five code boxes or sends keys. It then checks list rows, labels, recorded dialogs and the
 * shell log. Widgets are looked up by object name, so these names must match the window's own.
 * ExportTarifeTest adds export settings and reads the written workbook back to check cells and
 * styles.
 */
#include "platform/workbook.h"
#include "shell/ui/list_helpers.h"
#include "support/xlsx_reader.h"
#include "tariff/ui/tarife.h"
#include "tariff/ui/tarife_desc.h"
#include "tariff_ui_support.h"
#include "widgets/balloon_tip.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace velora {
namespace {

using namespace test;

// Colour expected on section rows such as "B1" of the index listing, in both the number and the
// description column.
const QColor kSectionBlue(0, 0, 192);

// Fixture shared by every test. Members are built in declaration order, so root exists before
// context is given its root path.
struct TarifeTest : ::testing::Test {
    TempDataRoot root;
    // Takes root.root() in its initializer, which is why it is declared after root.
    FakeContext context{root.root()};
    TariffShell shell;
    // Stays empty until open(), so a test can write extra files or move the clock before the
    // window reads them.
    std::unique_ptr<Tarife> window;

    void SetUp() override {
        // A fixed mid-March 2024 date. The export-button test moves it into early January, and the
        // expectations that the export button is visible and that 2024 is the current period rely
        // on this date.
        context.clock.set(QDate(2024, 3, 15), QTime(10, 0));
        // Writes the shared sample schedule. The index rows, chapter rows and notes expected below
        // all come from it.
        writeSchedule(root);
    }
    // The window goes first. Description windows are separate top-level widgets that outlive it,
    // so they are deleted here; otherwise desc() in the next test could find a stale visible one.
    void TearDown() override {
        window.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("TarifeDesc"))
                delete w;
    }
    // Sized before showing because the tool-button layout depends on the width; show() is needed
    // because many checks use isVisible().
    void open() {
        window = std::make_unique<Tarife>(context.context(), shell);
        window->resize(1000, 700);
        window->show();
    }
    // The result list; each helper finds a child by object name and returns null when the name is
    // absent.
    QTreeWidget* list() { return window->findChild<QTreeWidget*>(QStringLiteral("Liste")); }
    QAbstractButton* button(const char* name) {
        return window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    // Dereferences the found label directly, so the name must exist.
    QString label(const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    QWidget* widget(const char* name) { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
    // The five code entry boxes are named Gtip(0) to Gtip(4).
    QLineEdit* box(int i) { return window->findChild<QLineEdit*>(QStringLiteral("Gtip(%1)").arg(i)); }
    QComboBox* word() { return window->findChild<QComboBox*>(QStringLiteral("Kelime")); }
    // Option1 is the English index, Option2 Turkish, and Option3 comparative mode, as the version
    // test shows.
    QRadioButton* option(int n) {
        return window->findChild<QRadioButton*>(QStringLiteral("Option%1").arg(n));
    }
    // Sets all five boxes every time, clearing the unused ones, so later boxes from an earlier
    // case don't change this lookup. For {"0101", "21"}, boxes 2 to 4 become empty. Command1 then
    // runs the search.
    void lookup(const QStringList& boxes) {
        for (int i = 0; i < 5; ++i)
            window->setCodeBox(i, i < boxes.size() ? boxes[i] : QString());
        button("Command1")->click();
    }
    // The spy is made before the search starts so a finish signal is not lost. It waits only while
    // a search is still running, because a search that finished at once has already emitted the
    // signal and waiting would just time out after ten seconds.
    void searchWords(const QString& phrase) {
        QSignalSpy done(window.get(), &Tarife::wordSearchFinished);
        window->setWord(phrase);
        window->runWordSearch();
        if (window->searching()) {
            ASSERT_TRUE(done.wait(10000));
        }
        ASSERT_FALSE(window->searching());
    }
    // Makes the row both the current item and the only selected one, since the window's buttons
    // may read either of them.
    void select(int row) {
        list()->clearSelection();
        list()->setCurrentItem(list()->topLevelItem(row));
        list()->topLevelItem(row)->setSelected(true);
    }
    // Returns the first visible description window, or null when none is open.
    TarifeDesc* desc() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TarifeDesc*>(w); d && d->isVisible())
                return d;
        return nullptr;
    }
    // Message boxes only; yes/no questions are read through dialogs.questions().
    std::vector<DialogCall> messages() { return context.dialogs.messages(); }
};

// The history log gives the word combo its entries, one per CRLF line, in file order.
TEST_F(TarifeTest, OpeningListsTheNewestPeriodsIndexWithSectionsAndSeparators) {
    root.writeText(u("logs\\tarife.log"), u("canlı at\r\nelma\r\n"));
    open();
    auto* periods = window->findChild<QComboBox*>(QStringLiteral("Combo1"));
    // One entry per year from 2003 to 2024 inclusive, which is 22 entries, newest first.
    ASSERT_EQ(periods->count(), 2024 - 2003 + 1);
    EXPECT_EQ(periods->itemText(0), u("2024"));
    EXPECT_EQ(periods->itemText(periods->count() - 1), u("2003"));
    // The file tag is the two-digit year for the Turkish version.
    EXPECT_EQ(window->fileTag(), u("24"));
    ASSERT_GE(word()->count(), 2);
    EXPECT_EQ(word()->itemText(0), u("canlı at"));
    EXPECT_EQ(word()->itemText(1), u("elma"));

    QTreeWidget* l = list();
    // Seven rows: section B1 and its chapters, an empty separator row at index 4, then section B2
    // and its chapter.
    ASSERT_EQ(l->topLevelItemCount(), 7);
    EXPECT_EQ(l->topLevelItem(0)->text(0), u("B1"));
    EXPECT_EQ(l->topLevelItem(0)->foreground(0).color(), kSectionBlue);
    EXPECT_EQ(l->topLevelItem(0)->foreground(1).color(), kSectionBlue);
    EXPECT_TRUE(l->topLevelItem(0)->font(1).bold());
    EXPECT_EQ(l->topLevelItem(1)->text(1), u("CANLI HAYVANLAR"));
    EXPECT_FALSE(l->topLevelItem(1)->font(1).bold());
    EXPECT_TRUE(l->topLevelItem(4)->text(0).isEmpty()); // separator before the second section
    EXPECT_TRUE(l->topLevelItem(4)->text(1).isEmpty());
    EXPECT_EQ(l->topLevelItem(5)->text(0), u("B2"));
    EXPECT_EQ(label("Label5"), u("2024 fihrist listelendi"));
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_TRUE(button("Command2")->isEnabled());
    EXPECT_FALSE(widget("Label14")->isVisible());
    // kapatma reports "0" until the window is marked as opened from the menu.
    EXPECT_EQ(window->kapatma(), u("0"));
    window->setOpenedFromMenu();
    EXPECT_EQ(window->kapatma(), u("1"));
}

// The sample data holds no 2019 index, so the same text appears as a dialog and in the status
// label, and both search buttons are disabled.
TEST_F(TarifeTest, APeriodWithoutIndexSaysSoAndDisablesTheSearches) {
    open();
    window->setPeriodText(u("2019"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u("2019 Dönemine ait fihrist dosyası bulunamadı"));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Information);
    EXPECT_EQ(label("Label5"), u("2019 Dönemine ait fihrist dosyası bulunamadı"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_FALSE(button("Command1")->isEnabled());
    EXPECT_FALSE(button("Command2")->isEnabled());
}

// The English index needs its own file, tagged Ing24. Switching versions changes the file tag, the
// headers, the list background and which buttons are shown.
TEST_F(TarifeTest, TheVersionOptionsChangeHeadersColoursAndControls) {
    root.writeRecords(tariffFile(u("Ing24Fihrist.dll")),
                      {{u("B1"), u("LIVE ANIMALS")}, {u("01"), u("LIVE ANIMALS")}});
    open();
    QTreeWidgetItem* header = list()->headerItem();
    EXPECT_EQ(header->text(5), u("474 s.K.V.O"));

    // English mode lists the two English records and hides the BTB button.
    option(1)->click();
    EXPECT_EQ(window->fileTag(), u("Ing24"));
    EXPECT_EQ(header->text(0), u("CN Code"));
    EXPECT_EQ(header->text(1), u("Description"));
    EXPECT_EQ(header->text(2), u("Conventional rate of duty (%)"));
    EXPECT_EQ(header->text(5), u("Supplementary unit"));
    EXPECT_EQ(list()->palette().color(QPalette::Base), QColor(192, 255, 192));
    EXPECT_FALSE(button("Command11")->isVisible());
    EXPECT_EQ(label("Label5"), u("2024 - İngilizce fihrist listelendi."));
    EXPECT_EQ(list()->topLevelItemCount(), 2);

    // Back to Turkish relists the seven-row index with white background.
    option(2)->click();
    EXPECT_EQ(window->fileTag(), u("24"));
    EXPECT_EQ(header->text(0), u("Pozisyon No"));
    EXPECT_EQ(header->text(5), u("AB/EFTA"));
    EXPECT_EQ(list()->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_TRUE(button("Command11")->isVisible());
    EXPECT_FALSE(button("Command12")->isVisible());
    EXPECT_EQ(list()->topLevelItemCount(), 7);

    // Comparative mode keeps the list and swaps the controls.
    lookup({u("0101")});
    // Row count after a chapter lookup, used to show that comparative mode keeps the listing as it
    // is.
    const int listed = list()->topLevelItemCount();
    option(3)->click();
    EXPECT_EQ(list()->topLevelItemCount(), listed);
    EXPECT_EQ(list()->palette().color(QPalette::Base), QColor(255, 224, 192));
    EXPECT_EQ(button("Command1")->text(), u("Tr-Tr Karşılaştır"));
    EXPECT_TRUE(button("Command12")->isVisible());
    EXPECT_TRUE(button("Command13")->isVisible());
    EXPECT_TRUE(widget("Picture2")->isVisible());
    EXPECT_TRUE(box(1)->isVisible());
    EXPECT_FALSE(box(2)->isVisible());
    EXPECT_FALSE(box(4)->isVisible());
    EXPECT_FALSE(word()->isVisible());
    EXPECT_FALSE(button("Command2")->isVisible());
    EXPECT_EQ(header->text(5), u("AB/EFTA"));
    // In comparative mode Command1 opens the comparison window through the shell instead of
    // searching.
    button("Command1")->click();
    EXPECT_EQ(shell.log.last(), u("open TarifeKarsilastirma"));
    EXPECT_EQ(list()->topLevelItemCount(), listed);

    // Leaving comparative mode relists the index rather than keeping the chapter rows.
    option(2)->click();
    EXPECT_EQ(button("Command1")->text(), u("Bul"));
    EXPECT_TRUE(box(4)->isVisible());
    EXPECT_EQ(list()->topLevelItemCount(), 7); // the index again
}

// Each case clears dialogs and the log first, so exactly one refusal message is counted per click
// and no comparison window is opened.
TEST_F(TarifeTest, ARefusedComparisonShowsItsMessageAndOpensNoWindow) {
    // The refused periods have an index, so the buttons are enabled.
    for (int year : {2003, 2007})
        root.writeRecords(tariff::indexPath({year, tariff::Version::Turkish}),
                          {{u("01"), u("Canlı hayvanlar")}});
    // With indexes for 2003 and 2007 present, the refusals come from the code and year checks, not
    // from a missing file.
    open();
    option(3)->click();
    auto* periods = window->findChild<QComboBox*>(QStringLiteral("Combo1"));
    // Case table: code in box 0, chosen period, button clicked, expected message and title. "123"
    // has three digits and "0" one; 2003 is below the 2004 minimum for Command1, and 2007 below
    // the 2008 minimum for the English comparison on Command13.
    const struct {
        const char* box0;
        const char* period;
        const char* button;
        const char* message;
        const char* title;
    } cases[] = {
        {"123", "2024", "Command1", "GTİP numarası hatalı", ""},
        {"0", "2024", "Command12", "GTİP numarası hatalı.", ""},
        {"0101", "2003", "Command1", "Karılaştırmalı GTİP için dönem olarak en az 2004 yılı seçilmelidir.",
         "Hata"},
        {"0101", "2007", "Command13",
         "İngilizce Karılaştırmalı GTİP için dönem olarak en az 2008 yılı seçilmelidir.", "Hata"},
    };
    for (const auto& c : cases) {
        periods->setCurrentText(u(c.period));
        window->setCodeBox(0, u(c.box0));
        context.dialogs.clear();
        shell.log.clear();
        button(c.button)->click();
        ASSERT_EQ(messages().size(), 1u) << c.message;
        EXPECT_EQ(messages()[0].text, u(c.message));
        EXPECT_EQ(messages()[0].title, u(c.title));
        EXPECT_FALSE(shell.log.contains(u("open TarifeKarsilastirma"))) << c.message;
    }
    // An accepted comparison opens the window.
    periods->setCurrentText(u("2024"));
    window->setCodeBox(0, u("0101"));
    button("Command1")->click();
    EXPECT_EQ(shell.log.last(), u("open TarifeKarsilastirma"));
}

// One lookup scenario: the boxes typed, the row expected to be selected, its position text and the
// expected message.
struct LookupCase {
    const char* name;
    QStringList boxes;
    int selected;         // row selected afterwards, -1 none
    const char* position; // its position number
    const char* message;  // message shown, "" none
};

// A lookup selects the first row whose position starts with the typed digits. "9" in the third box
// matches the 0102.21.90.00.00 row, which is row 11.
TEST_F(TarifeTest, TheGtipLookupSelectsTheFirstMatchingRow) {
    const LookupCase cases[] = {
        {"one digit", {u("1")}, -1, "", "GTİP numarası hatalı"},
        {"chapter", {u("01")}, 0, "01.01", ""},
        {"heading", {u("0101")}, 0, "01.01", ""},
        {"subheading", {u("0101"), u("21")}, 2, "0101.21.00.00.00", ""},
        {"partial third box", {u("0102"), u("21"), u("9")}, 11, "0102.21.90.00.00", ""},
        {"second heading", {u("0102")}, 8, "01.02", ""},
        {"missing chapter file", {u("05")}, -1, "", "Aranılan GTİP bulunamadı."},
    };
    open();
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        context.dialogs.clear();
        // Relisting the index first makes every case start from the same listing.
        window->listIndex();
        lookup(c.boxes);
        // selectedRow returns -1 when no row is selected, which is the expectation for the refused
        // cases.
        EXPECT_EQ(selectedRow(list()), c.selected);
        if (c.selected >= 0) {
            EXPECT_EQ(list()->topLevelItem(c.selected)->text(0), u(c.position));
        }
        const QString message = u(c.message);
        if (message.isEmpty()) {
            EXPECT_TRUE(messages().empty());
        } else {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0].text, message);
        }
    }
    // The missing chapter empties the list and still says which chapter was listed.
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(label("Label5"), u("Fasıl 5 listelendi."));
    EXPECT_TRUE(widget("Label14")->isVisible());
}

// Chapter rows keep their file order, with empty separators between headings. Row 1 is a text line
// with no position number.
TEST_F(TarifeTest, AChapterListsItsLogicalRowsWithSeparatorsAndTheChapterTitle) {
    open();
    lookup({u("01")});
    EXPECT_EQ(columnTexts(list(), 0),
              (QStringList{u("01.01"), u(""), u("0101.21.00.00.00"), u("0101.29"), u("0101.29.10.00.00"),
                           u("0101.29.90.00.00"), u("0101.30.00.00.00"), u(""), u("01.02"), u("0102.21"),
                           u("0102.21.10.00.00"), u("0102.21.90.00.00")}));
    EXPECT_EQ(list()->topLevelItem(0)->text(1), u("Canlı atlar, eşekler, katırlar ve bardolar:"));
    EXPECT_EQ(list()->topLevelItem(1)->text(1), u("- Atlar:"));
    EXPECT_EQ(list()->topLevelItem(2)->text(2), u("Adet"));
    EXPECT_EQ(list()->topLevelItem(2)->text(5), u("0"));
    EXPECT_EQ(label("Label13"), u("CANLI HAYVANLAR"));
    EXPECT_EQ(label("Label5"), u("Fasıl 1 listelendi."));
    // Focus can only be checked when the window is active; on an inactive window the check passes.
    EXPECT_TRUE(list()->hasFocus() || !window->isActiveWindow());

    // A click on a position names its chapter.
    QTreeWidgetItem* row = list()->topLevelItem(9);
    // Row 9 is 0102.21. Clicking it puts the chapter number before the chapter title in Label13.
    emit list()->itemClicked(row, 0);
    EXPECT_EQ(label("Label13"), u("Fasıl 1 : CANLI HAYVANLAR"));
}

// Enter in the list looks up the last typed code again, starting after the selected row. The six
// 0101 positions are visited in order, and the text row 1 is skipped. After the last match it
// wraps back to 01.01 without any message.
TEST_F(TarifeTest, EnterRepeatsTheLookupFromTheSelectedRowAndWrapsAround) {
    open();
    lookup({u("0101")});
    QStringList visited{list()->topLevelItem(selectedRow(list()))->text(0)};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(list(), Qt::Key_Return);
        visited << list()->topLevelItem(selectedRow(list()))->text(0);
    }
    EXPECT_EQ(visited, (QStringList{u("01.01"), u("0101.21.00.00.00"), u("0101.29"), u("0101.29.10.00.00"),
                                    u("0101.29.90.00.00"), u("0101.30.00.00.00"), u("01.01")}));
    EXPECT_TRUE(messages().empty());

    // Enter in an entry box runs the lookup once as well.
    window->setCodeBox(0, u("0102"));
    QTest::keyClick(box(0), Qt::Key_Return);
    EXPECT_EQ(list()->topLevelItem(selectedRow(list()))->text(0), u("01.02"));

    // An index listing ends find-next: Enter in the list then opens the chosen chapter.
    window->listIndex();
    list()->setCurrentItem(list()->topLevelItem(5)); // B2
    list()->setCurrentItem(list()->topLevelItem(6)); // chapter 06
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(box(0)->text(), u("06"));
    EXPECT_EQ(list()->topLevelItem(selectedRow(list()))->text(0), u("06.01"));
}

// Backspace in an empty code box moves focus to the box before it. The window is made active so
// that focus changes take effect in the test.
TEST_F(TarifeTest, BackspaceInAnEmptyBoxGoesBack) {
    open();
    QApplication::setActiveWindow(window.get());
    box(2)->setFocus();
    QTest::keyClick(box(2), Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), box(1));
}

// Position rows are coloured and bolded by indent level, in the number and description columns
// only. Level 2 keeps the palette's text colour.
TEST_F(TarifeTest, PositionRowsAreColouredByIndentLevel) {
    open();
    lookup({u("01")});
    const QColor windowText = list()->palette().color(QPalette::WindowText);
    struct Expect {
        int row;
        QColor colour;
        bool bold;
    };
    // Rows 0, 1, 2 and 4 of chapter 01 stand for levels 0 to 3.
    const Expect expected[] = {
        {0, QColor(192, 0, 0), true},  // level 0
        {1, QColor(0, 0, 0), true},    // level 1
        {2, windowText, false},        // level 2
        {4, QColor(0, 0, 192), false}, // level 3
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.row);
        const QTreeWidgetItem* item = list()->topLevelItem(e.row);
        EXPECT_EQ(item->foreground(0).color(), e.colour);
        EXPECT_EQ(item->foreground(1).color(), e.colour);
        EXPECT_EQ(item->font(1).bold(), e.bold);
        // Column 2 has no brush of its own, so it keeps the list's default colour.
        EXPECT_EQ(item->foreground(2).style(), Qt::NoBrush); // the other columns keep the default
    }
}

// A word search lists the matches grouped by heading. An empty row separates the groups and is not
// counted, so five rows here give a total of 4.
TEST_F(TarifeTest, AWordSearchListsGroupsWithSeparatorsAndCountsResults) {
    open();
    searchWords(u("Diğerleri"));
    EXPECT_EQ(columnTexts(list(), 0), (QStringList{u("0101.29"), u("0101.29.10.00.00"), u("0101.29.90.00.00"),
                                                   u(""), u("0102.21.90.00.00")}));
    EXPECT_EQ(label("Label13"), u("Toplam 4 sonuç bulundu"));
    EXPECT_EQ(label("Label5"), u("Arama tamamlandı."));
    EXPECT_TRUE(widget("Label14")->isVisible());
    EXPECT_TRUE(button("Command2")->isEnabled());
    EXPECT_TRUE(box(0)->isEnabled());
    // The folded phrase is the first line of the history and the text of Kelime.
    EXPECT_EQ(word()->currentText(), u("diğerleri"));
    EXPECT_EQ(word()->itemText(0), u("diğerleri"));
    QFile history(root.path(u("logs\\tarife.log")));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    // Compares the raw bytes at the start of the history file's first line.
    EXPECT_TRUE(history.readLine().startsWith(QByteArray("di\xf0"
                                                         "erleri")));

    // A second lookup afterwards reads the chapter again.
    lookup({u("0101")});
    EXPECT_EQ(list()->topLevelItemCount(), 12);
}

// When a phrase of several words is not found as a whole, the window asks whether to search each
// word. No is the default button.
TEST_F(TarifeTest, ThePhraseNotFoundAsAWholeAsksWhetherToSearchWordByWord) {
    open();
    context.dialogs.answers = {Answer::No};
    // Answering No leaves the list empty and the count at zero.
    searchWords(u("zürafa kaplan"));
    ASSERT_EQ(context.dialogs.questions().size(), 1u);
    const DialogCall q = context.dialogs.questions()[0];
    EXPECT_EQ(q.text, u("\"zürafa kaplan\"\r\nPozisyon metinlerinde bu tanıma rastlanılamamıştır.\r\n"
                        "Kelimeleri tek tek arattırmak ister misiniz?"));
    EXPECT_EQ(q.title, u("Sonuç bulunamadı"));
    EXPECT_EQ(q.defaultButton, Answer::No);
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(label("Label13"), u("Toplam 0 sonuç bulundu"));

    context.dialogs.clear();
    // Answering Yes searches the words one by one. "eşekler" matches the horse heading, so its
    // positions are listed.
    context.dialogs.answers = {Answer::Yes};
    searchWords(u("zürafa eşekler"));
    EXPECT_EQ(context.dialogs.questions().size(), 1u);
    EXPECT_EQ(columnTexts(list(), 0),
              (QStringList{u("01.01"), u(""), u("0101.21.00.00.00"), u("0101.29"), u("0101.29.10.00.00"),
                           u("0101.29.90.00.00"), u(""), u("0101.30.00.00.00")}));
    EXPECT_EQ(label("Label13"), u("Toplam 7 sonuç bulundu"));

    // One word: no question.
    context.dialogs.clear();
    searchWords(u("zürafa"));
    EXPECT_TRUE(context.dialogs.questions().empty());
    EXPECT_EQ(label("Label13"), u("Toplam 0 sonuç bulundu"));
}

// An empty phrase is refused before any search starts, and the index listing stays in place.
TEST_F(TarifeTest, AnEmptyPhraseIsRefused) {
    open();
    window->setWord(QString());
    window->runWordSearch();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u("Lütfen aranacak kelimeleri giriniz."));
    EXPECT_EQ(messages()[0].title, u("Hata"));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Information);
    EXPECT_FALSE(window->searching());
    EXPECT_EQ(list()->topLevelItemCount(), 7);
}

// Copy writes the selected rows in list order, not in the order they were selected: row 2 was
// selected before row 0. Each row is its number and description joined by a tab and ends with
// CRLF, the last row too.
TEST_F(TarifeTest, CtrlCCopiesTheSelectedRowsInListOrder) {
    open();
    lookup({u("01")});
    list()->clearSelection();
    list()->topLevelItem(2)->setSelected(true);
    list()->topLevelItem(0)->setSelected(true);
    QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(
        QApplication::clipboard()->text(),
        u("01.01\tCanlı atlar, eşekler, katırlar ve bardolar:\r\n0101.21.00.00.00\t- - Damızlık safkan\r\n"));
    EXPECT_EQ(window->selectedRows(),
              (QList<QStringList>{{u("01.01"), u("Canlı atlar, eşekler, katırlar ve bardolar:")},
                                  {u("0101.21.00.00.00"), u("- - Damızlık safkan")}}));

    QApplication::clipboard()->clear();
    list()->clearSelection();
    list()->topLevelItem(4)->setSelected(true);
    // Ctrl+Insert copies just as Ctrl+C does.
    QTest::keyClick(list(), Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), u("0101.29.10.00.00\t- - - Kesilecek olanlar\r\n"));

    // A right click asks the main window for its pop-up menu.
    emit list()->customContextMenuRequested(QPoint(4, 4));
    EXPECT_EQ(shell.log.last(), u("popup pcopym"));
}

// The wording window shows the position number, a blank line, the chapter title, then each
// ancestor heading down to the row itself. Its text can be edited.
TEST_F(TarifeTest, ThePositionWordingShowsTheWholeChain) {
    open();
    lookup({u("0101"), u("29"), u("10")});
    ASSERT_EQ(selectedRow(list()), 4);
    // tikla(5) does the same as the wording button Command5.
    window->tikla(5);
    TarifeDesc* d = desc();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), u("Tarife yazım diline çevir"));
    const QStringList lines = d->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[0], u("0101.29.10.00.00"));
    EXPECT_EQ(lines[1], u(""));
    EXPECT_EQ(lines[2], u("CANLI HAYVANLAR"));
    EXPECT_TRUE(lines[3].contains(u("Canlı atlar, eşekler, katırlar ve bardolar")));
    EXPECT_TRUE(lines[4].contains(u("Atlar")));
    EXPECT_TRUE(lines[5].contains(u("Diğerleri")));
    EXPECT_TRUE(lines[6].contains(u("Kesilecek olanlar")));
    EXPECT_FALSE(d->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->isReadOnly());
    EXPECT_TRUE(messages().empty());

    // Rows without twelve digits are refused.
    for (int row : {1, 3}) {
        context.dialogs.clear();
        select(row);
        button("Command5")->click();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text,
                  u("Yazım diline çevrilecek tarifenin GTİP nosu en az 12 haneli olmalıdır."));
    }
}

// Chapter notes are the header lines of the chapter file and are shown read-only. On a section
// row, the notes of its first chapter are shown.
TEST_F(TarifeTest, ChapterNotesComeFromTheChapterFileHeader) {
    open();
    select(0); // section B1: the notes of its first chapter
    button("Command3")->click();
    TarifeDesc* d = desc();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->text(), u("1. Bu fasıl aşağıdakiler hariç bütün canlı hayvanları kapsar."));
    EXPECT_TRUE(d->findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->isReadOnly());
    EXPECT_TRUE(messages().empty());

    // Row 3 of the index is chapter 05, which has no file in the sample data.
    select(3); // chapter 05 has no file
    button("Command3")->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u("5. fasıla ait açıklama bulunamadı."));

    // A double click on a section row shows the same notes.
    d->close();
    select(5);
    // The double click is emitted directly. Section B2 leads to chapter 6.
    emit list()->itemDoubleClicked(list()->topLevelItem(5), 0); // B2 → chapter 6
    ASSERT_NE(desc(), nullptr);
    EXPECT_EQ(desc()->text(), u("Fasıl 6 notları"));
}

// The three document buttons open files under the data root through the desktop service. Command4
// opens the Turkish chapter text, XPButton2 the European notes, and Command8 the general rules, in
// that order.
TEST_F(TarifeTest, TheDocumentButtonsOpenTheChaptersNotesAndTheGuides) {
    const QString turkish = u("Dosyalar\\Tarife ve İzahname\\İzahname\\Fasıl Metinleri\\06.doc");
    const QString european = u("Dosyalar\\Tarife ve İzahname\\İzahname\\AB Aciklama\\06.doc");
    const QString rules = u("Dosyalar\\Tarife ve İzahname\\Fasıl\\GenYorKur.doc");
    for (const QString& doc : {turkish, european, rules})
        root.writeText(doc, u("{\\rtf1 x}"));
    open();
    select(6); // chapter 06
    button("Command4")->click();
    button("XPButton2")->click();
    button("Command8")->click();
    ASSERT_EQ(context.desktop.openedFiles.size(), 3);
    EXPECT_EQ(context.desktop.openedFiles[0], root.path(turkish));
    EXPECT_EQ(context.desktop.openedFiles[1], root.path(european));
    EXPECT_EQ(context.desktop.openedFiles[2], root.path(rules));

    // Without a selected row the chapter documents do nothing.
    list()->clearSelection();
    button("Command4")->click();
    EXPECT_EQ(context.desktop.openedFiles.size(), 3);
}

// BTB needs a position. An index row gives a hint to enter a chapter first, and a chapter text row
// without a number is refused. A position goes to the shell as number|period.
TEST_F(TarifeTest, BtbButtonsHandThePositionToTheMainWindow) {
    open();
    select(1);
    button("Command11")->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u("Tarife Fihristindeyken BTB Sorgula yapamazsınız.\r\n"
                                    "Lütfen ilgili fasıla girdikten sonra BTB Sorgulayınız."));
    EXPECT_EQ(messages()[0].icon, MessageIcon::Information);

    lookup({u("0101"), u("21")});
    button("Command11")->click();
    EXPECT_EQ(shell.log.last(), u("BtbAc(0101.21.00.00.00|2024)"));

    context.dialogs.clear();
    select(1);
    button("Command11")->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u("Seçili fasılın GTİP numarası yok."));

    // The return button stays hidden until showBtbReturn gives it a year, which it then uses in
    // place of the listed period.
    EXPECT_FALSE(button("Command10")->isVisible());
    window->showBtbReturn(u("2023"));
    EXPECT_TRUE(button("Command10")->isVisible());
    button("Command10")->click();
    EXPECT_EQ(shell.log.last(), u("BtbAc(0101.21.00.00.00|2023)"));
}

// With no risk window available, the shell is asked once and nothing else happens.
TEST_F(TarifeTest, RiskButtonsCreateANewRiskWindowEachTime) {
    open();
    lookup({u("0101"), u("21")});
    button("Command6")->click(); // no risk window registered: nothing
    EXPECT_EQ(shell.log, QStringList{u("newRiskWindow")});
    EXPECT_TRUE(messages().empty());

    // Once the shell can give risk windows, each of the three actions asks for a new one and fills
    // it with the two code boxes and the period. Command6 and tikla(6) then import, and XPButton1
    // exports.
    shell.riskAvailable = true;
    shell.log.clear();
    button("Command6")->click();
    window->tikla(6);
    button("XPButton1")->click();
    EXPECT_EQ(shell.risks.size(), 3u);
    const QStringList once{u("newRiskWindow"), u("Gtip(0)=0101"), u("Gtip(1)=21"), u("period=2024")};
    EXPECT_EQ(shell.log, once + QStringList{u("import")} + once + QStringList{u("import")} + once +
                             QStringList{u("export")});

    shell.log.clear();
    // A text row is refused before the shell is asked for anything.
    select(1); // a text row without number
    button("Command6")->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u("GTİP Numarası en az dört haneli olmalıdır.."));
    EXPECT_TRUE(shell.log.isEmpty());
}

// Adds an export folder, a footer text and a file association for .xlsx. exported() returns the
// last file handed to the desktop, which is the written workbook.
struct ExportTarifeTest : TarifeTest {
    QTemporaryDir exports;
    void SetUp() override {
        TarifeTest::SetUp();
        context.settings.values.insert(QStringLiteral("paths/export_folder"), exports.path());
        context.settings.values.insert(QStringLiteral("maker/web"), QStringLiteral("www.velora.example"));
        context.desktop.associations.insert(QStringLiteral(".xlsx"), QStringLiteral("/usr/bin/localc"));
    }
    QString exported() {
        return context.desktop.openedFiles.isEmpty() ? QString() : context.desktop.openedFiles.last();
    }
};

// The index layout has two columns and a grey header row with white bold text. A non-breaking
// space follows each number so it stays text. Section rows are bold in the default colour, and the
// row after a section is dark red.
TEST_F(ExportTarifeTest, TheIndexIsExportedInTheIndexLayout) {
    open();
    button("Command9")->click();
    // Exporting asks exactly one question.
    ASSERT_EQ(context.dialogs.questions().size(), 1u);
    const XlsxReader sheet(exported());
    ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
    const QChar nbsp(0x00A0);
    EXPECT_EQ(sheet.cellText(u("A1")), u("Fasıl Numarası"));
    EXPECT_EQ(sheet.cellText(u("B1")), u("Fasıl Açıklaması"));
    EXPECT_TRUE(sheet.style(u("A1")).bold);
    EXPECT_EQ(sheet.style(u("B1")).fillColor, palette::rgb(palette::Grey));
    EXPECT_EQ(sheet.style(u("B1")).fontColor, palette::rgb(palette::White));
    EXPECT_FALSE(sheet.style(u("C1")).bold);
    EXPECT_EQ(sheet.cellText(u("A2")), u("B1") + nbsp);
    EXPECT_EQ(sheet.cellText(u("B3")), u("CANLI HAYVANLAR"));
    EXPECT_TRUE(sheet.style(u("A2")).bold);
    EXPECT_EQ(sheet.style(u("A2")).fontColor, -1);
    EXPECT_EQ(sheet.style(u("A3")).fontColor, palette::rgb(palette::DarkRed)); // after a section
    EXPECT_EQ(sheet.style(u("A4")).fontColor, -1);
    EXPECT_EQ(sheet.style(u("A5")).fontColor, palette::rgb(palette::DarkRed));
    EXPECT_TRUE(sheet.style(u("A7")).bold); // B2
    EXPECT_EQ(sheet.style(u("B8")).fontColor, palette::rgb(palette::DarkRed));
    // The description column is 70 wide in the index layout and 50 in the row layout.
    EXPECT_EQ(sheet.columnWidth(2), 70.0);
    EXPECT_EQ(sheet.header().left, u("Velora - "));
    EXPECT_EQ(sheet.footer().center, u("www.velora.example"));
}

// The row layout has four columns. The level colours map to palette colours where one exists;
// (192, 0, 0) has none, so it gives -1, while level 3 maps to blue.
TEST_F(ExportTarifeTest, AChapterIsExportedInTheRowLayoutWithItsColours) {
    open();
    lookup({u("01")});
    button("Command9")->click();
    const XlsxReader sheet(exported());
    ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
    const QChar nbsp(0x00A0);
    EXPECT_EQ(sheet.cellText(u("A1")), u("Pozisyon Numarası"));
    EXPECT_EQ(sheet.cellText(u("B1")), u("Esyanın Tanımı"));
    EXPECT_EQ(sheet.cellText(u("C1")), u("Ölçü Birimi"));
    EXPECT_EQ(sheet.cellText(u("D1")), u("474 s.K.V.O"));
    EXPECT_EQ(sheet.cellText(u("A2")), u("01.01") + nbsp);
    EXPECT_FALSE(sheet.isNumber(u("A2")));
    EXPECT_TRUE(sheet.style(u("B2")).bold);
    EXPECT_EQ(sheet.style(u("B2")).fontColor, -1); // (192, 0, 0) has no palette colour of its own
    EXPECT_EQ(sheet.cellText(u("A4")), u("0101.21.00.00.00") + nbsp);
    EXPECT_EQ(sheet.cellText(u("C4")), u("Adet"));
    EXPECT_EQ(sheet.cellText(u("D4")), u("0"));
    EXPECT_EQ(sheet.style(u("A6")).fontColor, palette::rgb(palette::Blue)); // level 3
    EXPECT_TRUE(sheet.style(u("B6")).wrap);
    EXPECT_EQ(sheet.style(u("A6")).vertical, u("top"));
    // Row 13 is the header plus the 12 rows of chapter 01.
    EXPECT_EQ(sheet.lastRowWithValue(), 13);
    EXPECT_EQ(sheet.columnWidth(2), 50.0);
}

// With nothing listed, export is refused with a message before any question is asked.
TEST_F(ExportTarifeTest, NothingListedNothingExported) {
    open();
    window->setPeriodText(u("2019"));
    context.dialogs.clear();
    button("Command9")->click();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, u("Microsoft Excel'e gönderilecek öğe bulunamadı."));
    EXPECT_EQ(messages()[0].title, u("Hata"));
    EXPECT_TRUE(context.dialogs.questions().empty());
}

// A chapter file with a damaged tail reports an error whose title begins with "Hata #". The rows
// read before the fault stay listed and usable.
TEST_F(TarifeTest, BrokenChapterFilesKeepTheRowsReadBeforeTheFault) {
    // Header line, blank line, then three valid records in the file's own single-byte encoding.
    const QByteArray good = QByteArray("\"N\"\r\n\"\"\r\n\"01.01\",\"Canl\xfd atlar:\",\"\",\"\"\r\n"
                                       "\"0101.21.00.00.00\",\"- - Dam\xfdzl\xfdk atlar\",\"Adet\",\"0\"\r\n"
                                       "\"01.02\",\"Canl\xfd b\xfcy\xfckba\xfe hayvanlar:\",\"\",\"\"\r\n");
    // Two kinds of damage: a record with only two fields, and a file that ends inside a quoted
    // field.
    const struct {
        const char* name;
        QByteArray tail;
    } cases[] = {
        {"a record with too few fields", QByteArray("\"0102.21.00.00.00\",\"- - At\"\r\n")},
        {"a quote that never closes", QByteArray("\"0102.21.00.00.00\",\"- - At")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        root.writeRaw(tariffFile(u("24Fasıl01.dll")), good + c.tail);
        context.dialogs.clear();
        // open() replaces the window, so each case reads the rewritten file afresh.
        open();
        lookup({u("0101"), u("21")});
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages()[0].text, u("1. Fasıl dosyasında hata tespit edildi."));
        EXPECT_TRUE(messages()[0].title.startsWith(u("Hata #")));
        EXPECT_EQ(messages()[0].icon, MessageIcon::Error);
        const QStringList numbers = columnTexts(list(), 0);
        EXPECT_EQ(numbers.mid(0, 2), (QStringList{u("01.01"), u("0101.21.00.00.00")}));
        // The lookup still selects the position read before the fault.
        EXPECT_EQ(list()->topLevelItem(selectedRow(list()))->text(0), u("0101.21.00.00.00"));

        // The word search tells the same fault and keeps what it found.
        context.dialogs.clear();
        searchWords(u("atlar"));
        ASSERT_FALSE(messages().empty());
        EXPECT_EQ(messages()[0].text, u("1. Fasıl dosyasında hata tespit edildi."));
        EXPECT_TRUE(columnTexts(list(), 0).contains(u("01.01")));
    }
}

// English positions have eight digits. 0101.21.00 is accepted for wording and gives no message,
// although a Turkish position needs twelve.
TEST_F(TarifeTest, TheEnglishWordingNeedsEightDigits) {
    root.writeRecords(tariffFile(u("Ing24Fihrist.dll")), {{u("01"), u("LIVE ANIMALS")}});
    // An English chapter file: one notes line, a blank line, then the position records.
    root.writeRecords(tariffFile(u("Ing24Fasıl01.dll")),
                      {{u("Notes")},
                       {u("")},
                       {u("0101"), u("Live horses, asses, mules and hinnies:"), QString(), QString()},
                       {u("0101.21.00"), u("- - Pure-bred breeding animals"), u("Free"), u("p/st")}});
    open();
    option(1)->click();
    lookup({u("0101"), u("21")});
    ASSERT_EQ(list()->topLevelItem(selectedRow(list()))->text(0), u("0101.21.00"));
    button("Command5")->click();
    EXPECT_TRUE(messages().empty());
    ASSERT_NE(desc(), nullptr);
    const QStringList lines = desc()->text().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], u("0101.21.00"));
    EXPECT_EQ(lines[2], u("LIVE ANIMALS"));
    EXPECT_TRUE(lines[3].contains(u("Live horses")));
}

// The back link (Label14) and the comparison help picture respond to Space. Space on the back link
// relists the index and hides the link.
TEST_F(TarifeTest, TheBackLinkAndTheComparisonHelpWorkFromTheKeyboard) {
    open();
    lookup({u("0101")});
    QWidget* back = widget("Label14");
    ASSERT_TRUE(back->isVisible());
    QTest::keyClick(back, Qt::Key_Space);
    EXPECT_EQ(list()->topLevelItemCount(), 7);
    EXPECT_FALSE(back->isVisible());

    option(3)->click();
    // The help picture is a button, so keyboard activation reaches it.
    auto* picture = qobject_cast<QAbstractButton*>(widget("Picture2"));
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());
    QTest::keyClick(picture, Qt::Key_Space);
    EXPECT_EQ(shell.log.last(), u("open TarifeKarsilastirmaYardim"));

    button("GtipOner")->click();
    EXPECT_EQ(shell.log.last(), u("open GtipOner"));
}

// The box that ignores Turkish characters is reachable with Tab from the word combo within four
// steps. Toggling it reruns the current search and leaves focus on the box.
TEST_F(TarifeTest, TheLooseBoxIsReachedByKeysAndSearchesAgainWhenToggled) {
    open();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* loose = window->findChild<QCheckBox*>(QStringLiteral("TurkceYokSay"));
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->isChecked());
    EXPECT_EQ(loose->accessibleName(), u("Türkçe karakterleri yok say"));
    EXPECT_EQ(loose->text().remove(QLatin1Char('&')), loose->accessibleName());

    // Without loose matching, "sogan" finds nothing in the sample data.
    searchWords(u("sogan"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    word()->setFocus();
    for (int i = 0; i < 4 && QApplication::focusWidget() != loose; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), loose);

    // The spy is made before the toggle because the rerun starts on the key press.
    QSignalSpy done(window.get(), &Tarife::wordSearchFinished);
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_TRUE(loose->isChecked());
    ASSERT_TRUE(done.wait(10000));
    // With loose matching the same phrase finds the two chapter 06 rows.
    EXPECT_EQ(columnTexts(list(), 0), (QStringList{u("06.01"), u("0601.10.00.00.00")}));
    EXPECT_EQ(label("Label13"), u("Toplam 2 sonuç bulundu"));
    EXPECT_EQ(QApplication::focusWidget(), loose); // ready for the next toggle
    QTest::keyClick(loose, Qt::Key_Space);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_FALSE(loose->isChecked());
    EXPECT_EQ(list()->topLevelItemCount(), 0);

    // Back at the index, a toggle searches nothing; the next window opens with the box off.
    QTest::keyClick(widget("Label14"), Qt::Key_Space);
    ASSERT_EQ(list()->topLevelItemCount(), 7);
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_TRUE(loose->isChecked());
    EXPECT_FALSE(window->searching());
    EXPECT_EQ(list()->topLevelItemCount(), 7);
    // A new window starts with the box unchecked; the choice is not kept between windows.
    window.reset();
    open();
    EXPECT_FALSE(window->findChild<QCheckBox*>(QStringLiteral("TurkceYokSay"))->isChecked());
}

// The export button is hidden from 1 to 7 January and shown from the 8th on. open() inside the
// loop replaces the window, so each date is read when the window is built.
TEST_F(TarifeTest, TheExportButtonIsHiddenInTheFirstWeekOfJanuary) {
    const struct {
        QDate date;
        bool visible;
    } cases[] = {{QDate(2024, 1, 1), false},
                 {QDate(2024, 1, 7), false},
                 {QDate(2024, 1, 8), true},
                 {QDate(2024, 12, 31), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        context.clock.set(c.date);
        open();
        EXPECT_EQ(button("Command9")->isVisible(), c.visible);
    }
}

// At 2000 pixels the tool buttons share one row. At 600 they wrap into two, and each stays at
// least as wide as its caption.
TEST_F(TarifeTest, ToolButtonsTakeTwoRowsOnANarrowWindow) {
    open();
    window->resize(2000, 700);
    QApplication::processEvents();
    EXPECT_EQ(button("Command5")->y(), button("Command9")->y());
    window->resize(600, 700);
    QApplication::processEvents();
    // As narrow as the captions allow, which is under 10000 twips or close to it: two rows, and
    // no caption cut.
    ASSERT_LE(window->width(), std::max(twipsToPixels(10000, window->logicalDpiX()), window->minimumWidth()));
    EXPECT_LT(button("Command5")->y(), button("Command9")->y());
    for (const char* name : {"Command5", "Command7", "Command9"})
        EXPECT_GE(button(name)->width(), button(name)->sizeHint().width()) << name;
}

// When the description column is too narrow for its text, hovering shows a balloon tip. The tip's
// title is the position and its text is the whole description.
TEST_F(TarifeTest, LongDescriptionsWrapInTheTooltip) {
    open();
    lookup({u("01")});
    list()->setColumnWidth(1, 40);
    const QRect rect = list()->visualItemRect(list()->topLevelItem(0));
    // A synthetic mouse move at the row's centre, sent straight to the viewport, with local and
    // global positions.
    QMouseEvent move(QEvent::MouseMove, QPointF(rect.center()),
                     list()->viewport()->mapToGlobal(QPointF(rect.center())), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list()->viewport(), &move);
    BalloonTip* tip = BalloonTip::current();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->title(), u("01.01"));
    EXPECT_EQ(tip->text(), u("Canlı atlar, eşekler, katırlar ve bardolar:"));
    // With a wide column the text fits, so the same move shows no tip.
    list()->setColumnWidth(1, 2000);
    QApplication::sendEvent(list()->viewport(), &move);
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

} // namespace
} // namespace velora

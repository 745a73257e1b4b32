/*
 * Tests for the Hepsi list view, each built on a fixture that writes list files into a temporary
 * data root and a FakeContext that records dialogs, opened files and a settable clock. A test
 * writes a list, calls ListeyiYenile with a heading and a file name, and then checks the main tree
 * "Liste", the hidden tree "Mulga", the labels and the XPButton buttons. Titles containing "mülga"
 * in any case are held back in the hidden tree, and XPButton3 moves them into the main list,
 * greyed and on top. The tests also cover header sorting, error dialogs for missing or broken
 * files, favourites, opening documents, re-activation inside a QMdiArea, and finally the BirLink
 * page.
 */
#include "collections/favourites.h"
#include "collections/ui/birlink.h"
#include "collections/ui/hepsi.h"
#include "lists_test_support.h"
#include "support/fixture_builder.h"

#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace velora {
namespace {

using namespace test;

// Members are initialised in declaration order, so root exists before context takes root.root(),
// and context and shell exist before view is built from them. Reordering these fields would hand
// the view or the context references to unbuilt objects.
struct HepsiTest : ::testing::Test {
    TempDataRoot root;
    FakeContext context{root.root()};
    ListsShell shell;
    Hepsi view{context, shell};

    // The main tree takes listOf's default name "Liste".
    QTreeWidget* list() { return listOf(&view); }
    // The held-back tree is the child named "Mulga"; it holds the entries whose titles count as
    // repealed.
    QTreeWidget* repealed() { return listOf(&view, "Mulga"); }
    QAbstractButton* button(const char* name) { return buttonOf(&view, name); }
    // The findChild result is dereferenced directly, so a label must exist under this object name.
    QString label(const char* name) { return view.findChild<QLabel*>(QString::fromLatin1(name))->text(); }

    // Every record gets three fields: title, path and a fixed third field "metin". The records are
    // then handed to root.writeRecords under the given file name.
    void writeList(const QString& file, const std::vector<std::pair<const char*, const char*>>& entries) {
        std::vector<QStringList> records;
        for (const auto& [title, path] : entries)
            records.push_back({QString::fromUtf8(title), QString::fromUtf8(path), QStringLiteral("metin")});
        root.writeRecords(file, records);
    }
};

// Both "(Mülga)" inside parentheses and upper-case "MÜLGA" count as repealed, so two of the four
// entries land in the hidden tree in file order.
TEST_F(HepsiTest, ListsCurrentDocumentsAndHoldsRepealedOnesBack) {
    writeList(QStringLiteral("İthalat.dll"), {{"İthalat Rejimi Kararı", "Dosyalar\\a.doc"},
                                              {"(Mülga) Eski Karar", "Dosyalar\\b.doc"},
                                              {"Gözetim Tebliği", "Dosyalar\\c.xls"},
                                              {"MÜLGA Tebliğ", "Dosyalar\\d.doc"}});
    view.show();
    // The first argument is the heading, which shows up in Label2 and listTitle(); the second is
    // the list file under the data root.
    view.ListeyiYenile(QStringLiteral("İTHALAT MEVZUATI"), QStringLiteral("İthalat.dll"));

    EXPECT_EQ(columnTexts(list()),
              (QStringList{QStringLiteral("İthalat Rejimi Kararı"), QStringLiteral("Gözetim Tebliği")}));
    EXPECT_EQ(columnTexts(repealed()),
              (QStringList{QStringLiteral("(Mülga) Eski Karar"), QStringLiteral("MÜLGA Tebliğ")}));
    // The held-back tree stores entries but is never shown itself.
    EXPECT_FALSE(repealed()->isVisible());
    // Loading makes the first row current, and Label1 mirrors the current row's title.
    EXPECT_EQ(list()->currentItem(), list()->topLevelItem(0));
    EXPECT_EQ(label("Label1"), QStringLiteral("İthalat Rejimi Kararı"));
    EXPECT_EQ(label("Label2"), QStringLiteral("İTHALAT MEVZUATI"));
    EXPECT_EQ(view.listTitle(), QStringLiteral("İTHALAT MEVZUATI"));
    EXPECT_TRUE(button("XPButton1")->isEnabled());
    EXPECT_TRUE(button("XPButton2")->isEnabled());
    EXPECT_TRUE(button("XPButton4")->isEnabled());
    // The toggle is visible only because at least one entry was held back; its caption offers to
    // show them.
    EXPECT_TRUE(button("XPButton3")->isVisible());
    EXPECT_EQ(button("XPButton3")->text(), QStringLiteral("Mülgaları Göster"));
    EXPECT_TRUE(context.dialogs.empty());
}

// Before any load there is no current row, so open, add and favourite buttons start disabled.
TEST_F(HepsiTest, ButtonsStartDisabledAndToggleHiddenWithoutRepealedDocuments) {
    view.show();
    EXPECT_FALSE(button("XPButton1")->isEnabled());
    EXPECT_FALSE(button("XPButton2")->isEnabled());
    EXPECT_FALSE(button("XPButton4")->isEnabled());
    writeList(QStringLiteral("Kambiyo.dll"), {{"Kambiyo Kararı", "k.doc"}});
    view.ListeyiYenile(QStringLiteral("KAMBİYO MEVZUATI"), QStringLiteral("Kambiyo.dll"));
    // With nothing held back, the toggle is hidden instead of disabled.
    EXPECT_FALSE(button("XPButton3")->isVisible());
}

// When every title is repealed the main list is empty, yet the toggle still appears because the
// hidden tree has entries.
TEST_F(HepsiTest, EveryTitleRepealedThenToggleListsThemAllInGreyAndBack) {
    writeList(QStringLiteral("tasfiye.dll"),
              {{"Mülga A", "a.doc"}, {"MÜLGA B", "b.doc"}, {"mülga C", "c.doc"}});
    view.show();
    view.ListeyiYenile(QStringLiteral("TASFİYE MEVZUATI"), QStringLiteral("tasfiye.dll"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_FALSE(button("XPButton1")->isEnabled());
    EXPECT_FALSE(button("XPButton2")->isEnabled());
    EXPECT_FALSE(button("XPButton4")->isEnabled());
    EXPECT_EQ(label("Label1"), QString());
    ASSERT_TRUE(button("XPButton3")->isVisible());

    // The first click lists the held-back entries, greys them, makes the first one current and
    // flips the caption to "Gizle".
    button("XPButton3")->click();
    EXPECT_EQ(button("XPButton3")->text(), QStringLiteral("Mülgaları Gizle"));
    EXPECT_EQ(columnTexts(list()),
              (QStringList{QStringLiteral("Mülga A"), QStringLiteral("MÜLGA B"), QStringLiteral("mülga C")}));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isGrey(list()->topLevelItem(i)));
    EXPECT_TRUE(button("XPButton1")->isEnabled());
    EXPECT_TRUE(button("XPButton2")->isEnabled());
    EXPECT_TRUE(button("XPButton4")->isEnabled());
    EXPECT_EQ(label("Label1"), QStringLiteral("Mülga A"));

    // The second click removes them again and leaves no current row, so Label1 is cleared and the
    // buttons are disabled once more.
    button("XPButton3")->click();
    EXPECT_EQ(button("XPButton3")->text(), QStringLiteral("Mülgaları Göster"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_FALSE(button("XPButton1")->isEnabled());
    EXPECT_FALSE(button("XPButton2")->isEnabled());
    EXPECT_EQ(label("Label1"), QString());
}

// Toggled entries go above the current ones in the order they were read ("Birinci" before
// "İkinci"), while current entries keep their file order and normal colour.
TEST_F(HepsiTest, RepealedDocumentsComeBackAtTheTopInFileOrder) {
    writeList(QStringLiteral("menşe.dll"), {{"Menşe Kuralları", "a.doc"},
                                            {"Mülga Birinci", "b.doc"},
                                            {"Menşe Yönetmeliği", "c.doc"},
                                            {"Mülga İkinci", "d.doc"}});
    view.show();
    view.ListeyiYenile(QStringLiteral("MENŞE MEVZUATI"), QStringLiteral("menşe.dll"));
    button("XPButton3")->click();
    EXPECT_EQ(columnTexts(list()),
              (QStringList{QStringLiteral("Mülga Birinci"), QStringLiteral("Mülga İkinci"),
                           QStringLiteral("Menşe Kuralları"), QStringLiteral("Menşe Yönetmeliği")}));
    EXPECT_FALSE(isGrey(list()->topLevelItem(2)));
    // Each row keeps its document path in Qt::UserRole of column 0; row 1 is "Mülga İkinci", whose
    // path was "d.doc".
    EXPECT_EQ(list()->topLevelItem(1)->data(0, Qt::UserRole).toString(), QStringLiteral("d.doc"));
}

// Sorting ignores case ("Bedelsiz" falls between "ambalaj" and "Cam") and places ç, ı and İ after
// the plain letters, as the expected list below shows.
TEST_F(HepsiTest, HeaderClicksSortAsTextIgnoringCaseAndTheListStaysSorted) {
    writeList(QStringLiteral("Kdvotv.dll"), {{"çay kanunu", "1.doc"},
                                             {"Bedelsiz", "2.doc"},
                                             {"Mülga Ürün", "3.doc"},
                                             {"ambalaj", "4.doc"},
                                             {"Cam", "5.doc"},
                                             {"ısı", "6.doc"},
                                             {"İhracat", "7.doc"}});
    view.show();
    view.ListeyiYenile(QStringLiteral("KDV ve ÖTV MEVZUATI"), QStringLiteral("Kdvotv.dll"));
    QHeaderView* header = list()->header();
    // The click lands 5 pixels into section 0, so it hits the header of column 0 rather than a
    // column border.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, 5));
    const QStringList ascending{QStringLiteral("ambalaj"), QStringLiteral("Bedelsiz"),
                                QStringLiteral("Cam"),     QStringLiteral("çay kanunu"),
                                QStringLiteral("ısı"),     QStringLiteral("İhracat")};
    EXPECT_EQ(columnTexts(list()), ascending);

    // The toggle's entries take their sorted places.
    button("XPButton3")->click();
    // After the toggle, "Mülga Ürün" takes its sorted place after "İhracat" instead of going to
    // the top, and the current row stays "ambalaj".
    EXPECT_EQ(columnTexts(list()).last(), QStringLiteral("Mülga Ürün"));
    EXPECT_EQ(label("Label1"), QStringLiteral("ambalaj"));

    // A second click on the same header reverses the order, so the repealed entry now comes first.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(columnTexts(list()).first(), QStringLiteral("Mülga Ürün"));
    EXPECT_EQ(columnTexts(list()).last(), QStringLiteral("ambalaj"));
    // A third click sorts ascending again.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(columnTexts(list()).first(), QStringLiteral("ambalaj"));
}

// A missing file gives exactly one error dialog, whose text joins a fixed message and the file
// name with CRLF, and nothing is listed.
TEST_F(HepsiTest, MissingFileIsReportedAndTheViewStaysEmpty) {
    view.show();
    view.ListeyiYenile(QStringLiteral("KAÇAKÇILIK MEVZUATI"), QStringLiteral("Kacak.dll"));
    ASSERT_EQ(context.dialogs.calls.size(), 1u);
    EXPECT_EQ(context.dialogs.last().text, QStringLiteral("Aranılan dosya bulunamadı.\r\nKacak.dll"));
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::Error);
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Hata"));
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_FALSE(button("XPButton2")->isEnabled());
    EXPECT_FALSE(button("XPButton3")->isVisible());
}

TEST_F(HepsiTest, BrokenFileKeepsTheEntriesReadBeforeTheFault) {
    // The first two lines have three quoted fields, but the third has only two. The test expects
    // one "Hata #62" dialog and keeps the two records read before that line, each sorted into its
    // own tree.
    root.writeText(QStringLiteral("TIR Transit.dll"),
                   QStringLiteral("\"TIR Sözleşmesi\",\"a.doc\",\"\"\r\n\"Mülga Transit\",\"b.doc\",\"\"\r\n"
                                  "\"Transit Yönetmeliği\",\"c.doc\"\r\n"));
    view.show();
    view.ListeyiYenile(QStringLiteral("TIR - TRANSİT MEVZUATI"), QStringLiteral("TIR Transit.dll"));
    ASSERT_EQ(context.dialogs.calls.size(), 1u);
    EXPECT_EQ(context.dialogs.last().text,
              QStringLiteral("Dll dosyasında bozukluk tespit edildi.\r\nTIR Transit.dll"));
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Hata #62"));
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::Error);
    EXPECT_EQ(columnTexts(list()), QStringList{QStringLiteral("TIR Sözleşmesi")});
    EXPECT_EQ(columnTexts(repealed()), QStringList{QStringLiteral("Mülga Transit")});
    EXPECT_TRUE(button("XPButton1")->isEnabled());
    EXPECT_TRUE(button("XPButton3")->isVisible());
}

// A second call with the same heading does not reread the file, even though its contents changed
// in between. Changing only the heading, with the same file, reads it again.
TEST_F(HepsiTest, TheSameTitleIsNotReadAgain) {
    writeList(QStringLiteral("Tarife.dll"), {{"Birinci", "a.doc"}});
    view.ListeyiYenile(QStringLiteral("TARİFE MEVZUATI"), QStringLiteral("Tarife.dll"));
    writeList(QStringLiteral("Tarife.dll"), {{"Değişti", "a.doc"}});
    view.ListeyiYenile(QStringLiteral("TARİFE MEVZUATI"), QStringLiteral("Tarife.dll"));
    EXPECT_EQ(columnTexts(list()), QStringList{QStringLiteral("Birinci")});
    view.ListeyiYenile(QStringLiteral("İTHALAT MEVZUATI"), QStringLiteral("Tarife.dll"));
    EXPECT_EQ(columnTexts(list()), QStringList{QStringLiteral("Değişti")});
}

// Loading another file hides the entries shown by the toggle and resets the toggle's caption.
TEST_F(HepsiTest, ALoadHoldsRepealedDocumentsBackAndResetsTheToggle) {
    writeList(QStringLiteral("a.dll"), {{"A", "a.doc"}, {"Mülga A", "m.doc"}});
    writeList(QStringLiteral("b.dll"), {{"B", "b.doc"}, {"Mülga B", "n.doc"}});
    view.show();
    view.ListeyiYenile(QStringLiteral("A"), QStringLiteral("a.dll"));
    button("XPButton3")->click();
    ASSERT_EQ(button("XPButton3")->text(), QStringLiteral("Mülgaları Gizle"));
    view.ListeyiYenile(QStringLiteral("B"), QStringLiteral("b.dll"));
    EXPECT_EQ(columnTexts(list()), QStringList{QStringLiteral("B")});
    EXPECT_EQ(button("XPButton3")->text(), QStringLiteral("Mülgaları Göster"));
    button("XPButton3")->click();
    // After toggling on the new list, its repealed entry is put at the top again, above "B".
    EXPECT_EQ(columnTexts(list()), (QStringList{QStringLiteral("Mülga B"), QStringLiteral("B")}));
}

// Inside a QMdiArea, when the breadcrumb is the investment-incentive caption (with its trailing
// space), making the view's sub-window active again empties the held-back tree and hides the
// toggle.
TEST_F(HepsiTest, InvestmentIncentivesReactivatedDropTheirRepealedDocuments) {
    writeList(QStringLiteral("Yatırım Teşvik.dll"), {{"Teşvik Kararı", "a.doc"}, {"Mülga Teşvik", "b.doc"}});
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    // A second sub-window lets activation move away from the view and back, so the view's
    // sub-window really becomes active again.
    auto* other = area.addSubWindow(new QWidget);
    auto* hepsiWindow = new Hepsi(context, shell);
    QMdiSubWindow* sub = area.addSubWindow(hepsiWindow);
    sub->show();
    other->show();
    shell.breadcrumb = QStringLiteral("Yatırım Teşvik Mevzuatı ");
    area.setActiveSubWindow(sub);
    hepsiWindow->ListeyiYenile(QStringLiteral("YATIRIM TEŞVİK MEVZUATI"),
                               QStringLiteral("Yatırım Teşvik.dll"));
    QAbstractButton* toggle = buttonOf(hepsiWindow, "XPButton3");
    EXPECT_TRUE(toggle->isVisible());

    // This is the re-activation the view reacts to; the first activation came before the list was
    // loaded.
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(sub);
    EXPECT_FALSE(toggle->isVisible());
    EXPECT_EQ(listOf(hepsiWindow, "Mulga")->topLevelItemCount(), 0);

    // Another area: the toggle comes back when there is something to show.
    shell.breadcrumb = QStringLiteral("Menşe Mevzuatı");
    writeList(QStringLiteral("menşe.dll"), {{"Menşe", "a.doc"}, {"Mülga Menşe", "b.doc"}});
    hepsiWindow->ListeyiYenile(QStringLiteral("MENŞE MEVZUATI"), QStringLiteral("menşe.dll"));
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(sub);
    EXPECT_TRUE(toggle->isVisible());
    EXPECT_EQ(listOf(hepsiWindow, "Mulga")->topLevelItemCount(), 1);
}

// Coming back to the main window (from the document application "Oku" opened) is not the view
// becoming the active child window: the repealed documents the user asked for stay listed.
TEST_F(HepsiTest, MainWindowComingBackLeavesTheInvestmentListAsItWas) {
    writeList(QStringLiteral("Yatırım Teşvik.dll"), {{"Teşvik Kararı", "a.doc"}, {"Mülga Teşvik", "b.doc"}});
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    auto* hepsiWindow = new Hepsi(context, shell);
    QMdiSubWindow* sub = area.addSubWindow(hepsiWindow);
    sub->show();
    shell.breadcrumb = QStringLiteral("Yatırım Teşvik Mevzuatı ");
    area.setActiveSubWindow(sub);
    hepsiWindow->ListeyiYenile(QStringLiteral("YATIRIM TEŞVİK MEVZUATI"),
                               QStringLiteral("Yatırım Teşvik.dll"));
    QAbstractButton* toggle = buttonOf(hepsiWindow, "XPButton3");
    toggle->click();
    const QStringList shown = columnTexts(listOf(hepsiWindow, "Liste"));
    ASSERT_TRUE(shown.contains(QStringLiteral("Mülga Teşvik")));

    // What the window system sends every widget of a window that comes to the front again.
    for (QWidget* w : QList<QWidget*>{hepsiWindow} + hepsiWindow->findChildren<QWidget*>()) {
        QEvent deactivate(QEvent::WindowDeactivate);
        QApplication::sendEvent(w, &deactivate);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w, &activate);
    }
    EXPECT_EQ(columnTexts(listOf(hepsiWindow, "Liste")), shown);
    EXPECT_TRUE(toggle->isVisible());
}

// The clock is fixed so that the stored time of addition can be compared exactly.
TEST_F(HepsiTest, AddsTheChosenEntryWithTheBreadcrumbAsSource) {
    writeList(QStringLiteral("Tarife.dll"),
              {{"Gümrük Tarife Cetveli", "Dosyalar\\tarife.doc"}, {"Boş yol", "  "}});
    shell.breadcrumb = QStringLiteral("Tarife Mevzuatı");
    context.clock.set(QDate(2024, 4, 2), QTime(16, 45, 30));
    view.show();
    view.ListeyiYenile(QStringLiteral("TARİFE MEVZUATI"), QStringLiteral("Tarife.dll"));
    // Queued answers are used by the next input boxes in order; this one has double quotes in it.
    context.dialogs.inputs.push_back(QStringLiteral("Cetvel \"2024\""));
    button("XPButton4")->click();
    ASSERT_EQ(context.dialogs.inputBoxes().size(), 1u);
    // The input box is pre-filled with the current row's title, and a confirmation message follows
    // the add.
    EXPECT_EQ(context.dialogs.inputBoxes()[0].defaultText, QStringLiteral("Gümrük Tarife Cetveli"));
    EXPECT_EQ(context.dialogs.last().text, QStringLiteral("Sık Kullanılanlara Eklendi."));

    // A blank path adds nothing and asks nothing.
    list()->setCurrentItem(list()->topLevelItem(1));
    // The method is called directly, so the check covers the method itself and not only the
    // button's enabled state.
    view.AddFavorities();
    EXPECT_EQ(context.dialogs.inputBoxes().size(), 1u);

    // Reads back from the data root what the view stored, so the check covers the saved form and
    // not just the dialogs.
    const Result<std::vector<Favourite>> stored = readFavourites(root.root());
    ASSERT_TRUE(stored.ok());
    ASSERT_EQ(stored.value.size(), 1u);
    const Favourite& f = stored.value[0];
    // Double quotes in the typed title are stored as single quotes.
    EXPECT_EQ(f.title, QStringLiteral("Cetvel '2024'"));
    // The source is the shell's breadcrumb caption, and the caption is the entry title that was
    // chosen.
    EXPECT_EQ(f.source, QStringLiteral("Tarife Mevzuatı"));
    EXPECT_EQ(f.caption, QStringLiteral("Gümrük Tarife Cetveli"));
    EXPECT_EQ(f.details, QString());
    EXPECT_EQ(f.added, QDateTime(QDate(2024, 4, 2), QTime(16, 45, 30)));
    EXPECT_EQ(f.path, QStringLiteral("Dosyalar\\tarife.doc"));
}

TEST_F(HepsiTest, ContextMenuOverAnEntryAddsToFavourites) {
    writeList(QStringLiteral("Tarife.dll"), {{"Gümrük Tarife Cetveli", "Dosyalar\\tarife.doc"}});
    view.resize(600, 400);
    view.show();
    view.ListeyiYenile(QStringLiteral("TARİFE MEVZUATI"), QStringLiteral("Tarife.dll"));
    const QRect row = list()->visualItemRect(list()->topLevelItem(0));
    // The signal is emitted directly with a point in viewport coordinates at the centre of the
    // only row.
    emit list()->customContextMenuRequested(row.center());
    auto* menu = view.findChild<QMenu*>(QStringLiteral("pfavorities"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Sık Kullanılanlara Ekle"));
    menu->hide();
    // A cancelled input box (nullopt) still counts as one input box, and it should add nothing.
    context.dialogs.inputs.push_back(std::nullopt);
    menu->actions()[0]->trigger();
    EXPECT_EQ(context.dialogs.inputBoxes().size(), 1u);

    // Not over an entry: no menu.
    emit list()->customContextMenuRequested(QPoint(row.center().x(), list()->viewport()->height() - 2));
    EXPECT_FALSE(menu->isVisible());
}

// The ".doc" file holds RTF text and the ".XLS" file uses an upper-case extension; the third
// entry's path is a single space.
TEST_F(HepsiTest, OkuDoubleClickAndEnterOpenTheChosenDocumentByItsType) {
    writeList(QStringLiteral("Tarife.dll"),
              {{"Kanun", "Dosyalar\\kanun.doc"}, {"Tablo", "Dosyalar\\tablo.XLS"}, {"Boş", " "}});
    root.writeText(QStringLiteral("Dosyalar\\kanun.doc"), QStringLiteral("{\\rtf1 kanun}"));
    root.writeText(QStringLiteral("Dosyalar\\tablo.XLS"), QStringLiteral("tablo"));
    view.resize(600, 400);
    view.show();
    view.ListeyiYenile(QStringLiteral("TARİFE MEVZUATI"), QStringLiteral("Tarife.dll"));

    button("XPButton1")->click();
    QTest::keyClick(list(), Qt::Key_Return);
    const QRect row = list()->visualItemRect(list()->topLevelItem(0));
    // Four actions produce three expected opens: the button, Return and the double-click. So the
    // single click before the double-click only selects the row.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, row.center());
    const QString kanun = root.path(QStringLiteral("Dosyalar\\kanun.doc"));
    // Opened paths are resolved against the data root, and the backslash in the stored path is
    // passed as root.path gives it.
    EXPECT_EQ(context.desktop.openedFiles, (QStringList{kanun, kanun, kanun}));

    // With no application for the type, the spreadsheet opener names Excel, the document opener Word.
    context.desktop.openFileResult = FakeDesktop::noApplication();
    list()->setCurrentItem(list()->topLevelItem(1));
    button("XPButton1")->click();
    ASSERT_EQ(context.dialogs.messages().size(), 1u);
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Excel Bulunamadı"));
    list()->setCurrentItem(list()->topLevelItem(0));
    button("XPButton1")->click();
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Word Bulunamadı"));

    // A blank path opens nothing and says nothing.
    context.dialogs.clear();
    const auto opened = context.desktop.openedFiles.size();
    list()->setCurrentItem(list()->topLevelItem(2));
    button("XPButton1")->click();
    EXPECT_EQ(context.desktop.openedFiles.size(), opened);
    EXPECT_TRUE(context.dialogs.empty());
}

// BirLink shows the title with a leading space in Label1 and keeps the path in a hidden Label2.
// Its open button hands that path, resolved against the data root, to the desktop.
TEST(BirLinkTest, ShowsTheTitleAndOpensTheDocument) {
    TempDataRoot root;
    FakeContext context{root.root()};
    root.writeText(QStringLiteral("Gümrük Kanunu .doc"), QStringLiteral("{\\rtf1 kanun}"));
    BirLink page(context);
    page.show();
    page.ListeyiYenile(QStringLiteral("Gümrük Kanunu"), QStringLiteral("Gümrük Kanunu .doc"));
    EXPECT_EQ(page.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral(" Gümrük Kanunu"));
    auto* path = page.findChild<QLabel*>(QStringLiteral("Label2"));
    EXPECT_EQ(path->text(), QStringLiteral("Gümrük Kanunu .doc"));
    EXPECT_FALSE(path->isVisible());
    EXPECT_TRUE(page.findChild<QLabel*>(QStringLiteral("Label3"))
                    ->text()
                    .startsWith(QStringLiteral("              Veloranda yer alan bütün mevzuat;")));
    QAbstractButton* open = buttonOf(&page, "XPButton1");
    EXPECT_EQ(open->text(), QStringLiteral("Dosyayı Aç"));
    open->click();
    EXPECT_EQ(context.desktop.openedFiles, QStringList{root.path(QStringLiteral("Gümrük Kanunu .doc"))});

    // A path that does not exist under the data root opens nothing and shows a not-found message
    // instead.
    page.ListeyiYenile(QStringLiteral("Gümrük Yönetmeliği"), QStringLiteral("yok.doc"));
    open->click();
    ASSERT_EQ(context.dialogs.messages().size(), 1u);
    EXPECT_EQ(context.dialogs.last().text, QStringLiteral("Açmaya Çalışılan Dosya Bulunamadı..."));
}

} // namespace
} // namespace velora

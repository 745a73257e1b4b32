/*
 * Drives the collection browser views (Teblig, Khk, Tasarruflu, YEkleri, Ticaret) against data
 * files built in a temporary tree, and checks the lists, buttons, dialogs, saved files and exports
 * they produce. Each test writes an index file naming the categories plus one record file per
 * category, then calls open<View>(). That call replaces any view the fixture already holds.
 * FakeShell stands in for the main window: it records every sub-entry the view marks, and through
 * onSelect it can call back into the view the way the menu would. Dialogs, opened files and
 * settings all go through FakeContext, so each assertion reads what the view asked for rather than
 * what a desktop did.
 */
#include "collections/favourites.h"
#include "collections/ui/collection_browser.h"
#include "support/fake_context.h"
#include "support/fixture_builder.h"
#include "support/xlsx_reader.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The main window as the views see it.
class FakeShell : public ShellHooks {
public:
    // Returned by openTopLevelKey(). It stays empty unless a test sets it, and with it empty the
    // tests expect no sub-entry to be marked (see BrokenFileReportedAfterListingWhatWasRead).
    QString openKey;
    QList<int> subEntries; // every sub-entry the view marked as current
    // Runs after the number is recorded, so a test can feed the selection back into the view and
    // check that the round trip neither loops nor reloads twice.
    std::function<void(int)> onSelect;
    QString openTopLevelKey() const override { return openKey; }
    void selectSubEntry(int n) override {
        subEntries << n;
        if (onSelect)
            onSelect(n);
    }
    // Fixed values keep the views' text the same from run to run; empty strings and offline() ==
    // false leave those features idle.
    QString mainTitle() const override { return u"İlgili Diğer Kanunlar"_s; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return false; }
};

// Paths are written with backslashes as the data files store them, while the opened files checked
// later end in forward-slash paths such as "T/tablo.XLS".
const QString kTebligDir = u"Dosyalar\\Diğer Tebliğler\\Teblig\\"_s;
const QString kLettersDir = u"Dosyalar\\Tasarruflu Yazılar\\TYazilar\\"_s;

struct BrowserTest : ::testing::Test {
    TempDataRoot tree;
    std::unique_ptr<FakeContext> ctx;
    FakeShell shell;
    std::unique_ptr<CollectionBrowser> view;

    void SetUp() override { ctx = std::make_unique<FakeContext>(tree.root()); }

    // The index lists three categories in order. The tests reach them at combo positions 1, 2 and
    // 3, and position 0 lists all of them together. "Eksik" has no record file, so loading it must
    // report a missing file.
    void writeTeblig() {
        tree.writeText(kTebligDir + u"index.dll"_s, u"Gümrük Tebliğleri\r\nEksik\r\nKDV Tebliğleri\r\n"_s);
        // Series numbers 3, 1, 2 are out of order on purpose, so the tests can tell file order
        // (the series combo shows "(Tümü), 3, 1, 2") from sorted order. The "Mülga" record is
        // expected in the separate "Mulga" list, not in "Liste".
        tree.writeRecords(kTebligDir + u"Gümrük Tebliğleri.dll"_s,
                          {{u"3"_s, u"Antrepo rejimi"_s, u"T\\antrepo.doc"_s},
                           {u"1"_s, u"Mülga beyan tebliği"_s, u"T\\beyan.doc"_s},
                           {u"2"_s, u"Beyanname tablosu"_s, u"T\\tablo.XLS"_s}});
        tree.writeRecords(kTebligDir + u"KDV Tebliğleri.dll"_s,
                          {{u"1"_s, u"KDV genel uygulama"_s, u"K\\genel.doc"_s}});
        // Only these two documents exist on disk; beyan.doc and genel.doc are never written.
        for (const QString& doc : {u"T\\antrepo.doc"_s, u"T\\tablo.XLS"_s})
            tree.writeText(doc, u"{\\rtf1 x}"_s);
    }
    // The previous view is destroyed by reset() only after the new one is built. The fixed size
    // and show() give the headers real geometry, which clickHeader() needs.
    template <class View> View* open() {
        auto* v = new View(ctx->context(), shell);
        view.reset(v);
        view->resize(1000, 600);
        view->show();
        return v;
    }

    // findChild returns null if no child has that name, and the helpers below dereference the
    // result without checking.
    QTreeView* list() const { return view->findChild<QTreeView*>(u"Liste"_s); }
    QComboBox* combo(const QString& name) const { return view->findChild<QComboBox*>(name); }
    QAbstractButton* button(const QString& name) const { return view->findChild<QAbstractButton*>(name); }
    // Reads display text row by row in the order the model currently holds, so sorting is
    // reflected; listName picks another tree, such as "Mulga".
    QStringList column(int c, const QString& listName = u"Liste"_s) const {
        QAbstractItemModel* m = view->findChild<QTreeView*>(listName)->model();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, c).data().toString();
        return out;
    }
    // Gives an invalid QColor when the cell sets no foreground, which then compares unequal to any
    // set colour.
    QColor colour(int row, int c = 0) const {
        return list()->model()->index(row, c).data(Qt::ForegroundRole).value<QColor>();
    }
    // Joining title and text lets a single list compare check both fields of every message.
    QStringList messageTexts() const {
        QStringList out;
        for (const DialogCall& call : ctx->dialogs.messages())
            out << call.title + u" | "_s + call.text;
        return out;
    }
    // Clicks 5 px inside the section's left edge at mid-height. In these tests the first click
    // sorts ascending and the second descending.
    void clickHeader(int section) {
        QHeaderView* header = list()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    }
};

} // namespace

// The all-categories position keeps loading after the missing "Eksik" file. It shows one error and
// lists the records of the two categories that do exist.
TEST_F(BrowserTest, AllCategoriesWithAMissingFileInTheMiddle) {
    writeTeblig();
    shell.openKey = u"atebligler"_s;
    open<Teblig>();
    // Before any category is loaded, the open button is off.
    EXPECT_FALSE(button(u"XPButton1"_s)->isEnabled());
    view->selectCategoryPosition(0);
    EXPECT_EQ(messageTexts(),
              QStringList{
                  u"Hata | Dll dosyası bulunamadı\r\nEksik\r\nIndex dosyasından linkleri kontrol ediniz."_s});
    EXPECT_EQ(ctx->dialogs.messages()[0].icon, MessageIcon::Error);
    EXPECT_EQ(column(1), (QStringList{u"Antrepo rejimi"_s, u"Beyanname tablosu"_s, u"KDV genel uygulama"_s}));
    EXPECT_EQ(column(1, u"Mulga"_s), QStringList{u"Mülga beyan tebliği"_s});
    // First entry chosen, buttons on, sub-entry kept in step with the menu.
    EXPECT_EQ(list()->currentIndex().row(), 0);
    EXPECT_EQ(view->findChild<QLabel*>(u"Label1"_s)->text(), u"Antrepo rejimi"_s);
    for (const QString& name : {u"XPButton1"_s, u"XPButton2"_s, u"XPButton4"_s})
        EXPECT_TRUE(button(name)->isEnabled()) << name.toStdString();
    EXPECT_EQ(shell.subEntries, QList<int>{0});
    EXPECT_EQ(combo(u"Combo2"_s)->itemText(0), u"(Tümü)"_s);
}

// The second line of the KDV file holds a single field, so the record breaks off at the end of the
// file. The first record must still be listed, and the error is shown afterwards.
TEST_F(BrowserTest, BrokenFileReportedAfterListingWhatWasRead) {
    writeTeblig();
    tree.writeText(kTebligDir + u"KDV Tebliğleri.dll"_s,
                   u"\"1\",\"KDV genel uygulama\",\"K\\genel.doc\"\r\n\"2\""_s);
    open<Teblig>();
    view->selectCategoryPosition(3);
    ASSERT_EQ(ctx->dialogs.messages().size(), 1u);
    const DialogCall call = ctx->dialogs.messages()[0];
    EXPECT_EQ(call.text, u"Dll dosyasında bozukluk tespit edildi.\r\nKDV Tebliğleri.dll"_s);
    EXPECT_TRUE(call.title.startsWith(u"Hata #"_s));
    // The code after "Hata #" is not fixed by the test; it only has to be a positive number.
    EXPECT_GT(call.title.mid(6).toInt(), 0);
    EXPECT_EQ(column(1), QStringList{u"KDV genel uygulama"_s});
    EXPECT_TRUE(shell.subEntries.isEmpty()); // another area's menu is open
}

// Loading position 1 first fills the list. Switching to the empty file at position 2 then shows
// that an empty load clears the buttons and the label, and raises no dialog at all.
TEST_F(BrowserTest, EmptyCategoryDisablesTheButtons) {
    writeTeblig();
    tree.writeRaw(kTebligDir + u"Eksik.dll"_s, {});
    open<Teblig>();
    view->selectCategoryPosition(1);
    view->selectCategoryPosition(2);
    EXPECT_EQ(list()->model()->rowCount(), 0);
    for (const QString& name : {u"XPButton1"_s, u"XPButton2"_s, u"XPButton4"_s})
        EXPECT_FALSE(button(name)->isEnabled()) << name.toStdString();
    EXPECT_TRUE(view->findChild<QLabel*>(u"Label1"_s)->text().isEmpty());
    EXPECT_TRUE(ctx->dialogs.calls.empty());
}

TEST_F(BrowserTest, SelectionByPositionAndNameAndSubEntrySync) {
    writeTeblig();
    shell.openKey = u"atebligler"_s;
    open<Teblig>();
    // The re-dispatch the sync causes selects the position already shown: no second reload.
    shell.onSelect = [this](int n) { view->selectCategoryPosition(n); };
    EXPECT_TRUE(view->selectCategoryName(u"KDV Tebliğleri"_s));
    EXPECT_EQ(combo(u"Combo1"_s)->currentIndex(), 3);
    EXPECT_EQ(shell.subEntries, QList<int>{3});
    // An unknown name returns false. Position 9 lies outside the four combo entries, so it changes
    // nothing and marks no sub-entry.
    EXPECT_FALSE(view->selectCategoryName(u"Yok"_s));
    view->selectCategoryPosition(9);
    // Re-selecting the position already shown adds no second sub-entry.
    view->selectCategoryPosition(3);
    EXPECT_EQ(combo(u"Combo1"_s)->currentIndex(), 3);
    EXPECT_EQ(shell.subEntries, QList<int>{3});
    // A user's choice in the combo is mirrored in the menu.
    combo(u"Combo1"_s)->setCurrentIndex(1);
    EXPECT_EQ(shell.subEntries, (QList<int>{3, 1}));
}

// Each reload marks one sub-entry, so the size of subEntries counts reloads. Choosing a series
// filter reloads exactly once.
TEST_F(BrowserTest, FilterComboReloadsOnceAndKeepsItsValue) {
    writeTeblig();
    shell.openKey = u"atebligler"_s;
    open<Teblig>();
    view->selectCategoryPosition(1);
    QComboBox* series = combo(u"Combo2"_s);
    EXPECT_EQ(series->count(), 4); // (Tümü), 3, 1, 2
    series->setCurrentIndex(series->findText(u"2"_s));
    EXPECT_EQ(shell.subEntries.size(), 2); // one reload for the category, one for the filter
    EXPECT_EQ(column(1), QStringList{u"Beyanname tablosu"_s});
    EXPECT_EQ(series->currentText(), u"2"_s);
    // The filter value "2" still applies after the change of category. KDV's only record has
    // series 1, so it is filtered out, and the rebuilt combo, which has no "2", rests at index 0.
    combo(u"Combo1"_s)->setCurrentIndex(3); // KDV has no "2"
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_EQ(series->currentIndex(), 0);
    EXPECT_EQ(shell.subEntries.size(), 3);
}

// Showing the repealed entries merges them into the main list, drawn in grey 128,128,128. A header
// sort then stays in force when they are hidden again and when the category changes.
TEST_F(BrowserTest, ToggleAndSortingThatStaysSorted) {
    writeTeblig();
    open<Teblig>();
    view->selectCategoryPosition(1);
    QAbstractButton* toggle = button(u"XPButton3"_s);
    EXPECT_EQ(toggle->text(), u"Mülgaları Göster"_s);
    toggle->click();
    EXPECT_EQ(toggle->text(), u"Mülgaları Gizle"_s);
    EXPECT_EQ(column(1).first(), u"Mülga beyan tebliği"_s);
    EXPECT_EQ(colour(0, 1), QColor(128, 128, 128));
    EXPECT_NE(colour(1, 1), QColor(128, 128, 128));

    clickHeader(1);
    EXPECT_EQ(column(1),
              (QStringList{u"Antrepo rejimi"_s, u"Beyanname tablosu"_s, u"Mülga beyan tebliği"_s}));
    clickHeader(1);
    EXPECT_EQ(column(1),
              (QStringList{u"Mülga beyan tebliği"_s, u"Beyanname tablosu"_s, u"Antrepo rejimi"_s}));
    toggle->click(); // hidden again; the rest stays in order
    EXPECT_EQ(column(1), (QStringList{u"Beyanname tablosu"_s, u"Antrepo rejimi"_s}));
    view->selectCategoryPosition(0);
    // Position 0 adds the KDV record, and the descending sort by column 1 still holds.
    EXPECT_EQ(column(1), (QStringList{u"KDV genel uygulama"_s, u"Beyanname tablosu"_s, u"Antrepo rejimi"_s}));
}

// Every open reports that no application exists, so the title of the following message shows which
// opener ran. ".XLS" in capitals still picks the spreadsheet opener.
TEST_F(BrowserTest, OkuChoosesTheOpenerByExtensionAndEnterOpens) {
    writeTeblig();
    ctx->desktop.openFileResult = FakeDesktop::noApplication(); // shows which opener ran
    open<Teblig>();
    view->selectCategoryPosition(1);
    list()->setCurrentIndex(list()->model()->index(1, 0)); // "Beyanname tablosu", .XLS
    button(u"XPButton1"_s)->click();
    // Up moves the current row to 0 ("Antrepo rejimi", a .doc), and Return opens it just as the
    // button did.
    QTest::keyClick(list(), Qt::Key_Up);
    QTest::keyClick(list(), Qt::Key_Return);
    ASSERT_EQ(ctx->desktop.openedFiles.size(), 2);
    EXPECT_TRUE(ctx->desktop.openedFiles[0].endsWith(u"T/tablo.XLS"_s));
    EXPECT_TRUE(ctx->desktop.openedFiles[1].endsWith(u"T/antrepo.doc"_s));
    const auto messages = ctx->dialogs.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].title, u"Excel Bulunamadı"_s);
    EXPECT_EQ(messages[1].title, u"Word Bulunamadı"_s);
}

// The input box's answer comes from defaultInput. The proposed text is the title plus " (Seri No:"
// and the series. The favourite is stored with the area name, " - ", the category, and the
// record's path as written in the data file.
TEST_F(BrowserTest, ContextMenuAddsTheChosenEntryToFavourites) {
    writeTeblig();
    ctx->dialogs.defaultInput = u"Antrepo"_s;
    open<Teblig>();
    view->selectCategoryPosition(1);
    auto* menu = view->findChild<QMenu*>(u"pfavorities"_s);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), u"Sık Kullanılanlara Ekle"_s);
    menu->actions()[0]->trigger();
    ASSERT_EQ(ctx->dialogs.inputBoxes().size(), 1u);
    EXPECT_EQ(ctx->dialogs.inputBoxes()[0].defaultText, u"Antrepo rejimi (Seri No:3)"_s);
    const auto favourites = readFavourites(tree.root());
    ASSERT_EQ(favourites.value.size(), 1u);
    EXPECT_EQ(favourites.value[0].source, u"Tebliğler - Gümrük Tebliğleri"_s);
    EXPECT_EQ(favourites.value[0].path, u"T\\antrepo.doc"_s);
}

// Widths the user sets are written on close to logs\<View>.Liste(0).log and restored on the next
// opening. Khk only reads such a file and never writes one.
TEST_F(BrowserTest, ColumnWidthsSavedWhereTheViewKeepsThem) {
    writeTeblig();
    open<Teblig>();
    list()->header()->resizeSection(0, 123);
    list()->header()->resizeSection(1, 77);
    view->close();
    EXPECT_TRUE(QFile::exists(tree.path(u"logs\\Teblig.Liste(0).log"_s)));
    // The widths written are the ones the user left, and they come back on the next opening.
    open<Teblig>();
    EXPECT_EQ(list()->header()->sectionSize(0), 123);
    EXPECT_EQ(list()->header()->sectionSize(1), 77);
    view->close();
    open<Khk>(); // restores only
    view->close();
    EXPECT_FALSE(QFile::exists(tree.path(u"logs\\Khk.Liste(0).log"_s)));
}

// Letter records carry seven fields: the description is the seventh and the file path the sixth.
// The category combo is sorted alphabetically, so "Transit Mevzuatı" lands at sub-entry 2 even
// though it comes first in the index.
TEST_F(BrowserTest, LettersOfficialUseAndDescription) {
    tree.writeText(kLettersDir + u"index.dll"_s, u"Transit Mevzuatı\r\nAntrepo\r\n"_s);
    tree.writeRecords(
        kLettersDir + u"Transit Mevzuatı.dll"_s,
        {{u"1"_s, u"2011"_s, u"2"_s, u"01.02.2011"_s, u"10"_s, u"T\\1HÖ.doc"_s, u"Gizli yazı"_s},
         {u"1"_s, u"2012"_s, u"5"_s, u"03.05.2012"_s, u"11"_s, u"T\\2.doc"_s, u"Açık yazı"_s}});
    shell.openKey = u"atasarruflu"_s;
    open<Tasarruflu>();
    EXPECT_EQ(combo(u"Combo3"_s)->itemText(1), u"Antrepo"_s); // alphabetical
    EXPECT_TRUE(view->selectCategoryName(u"Transit Mevzuatı"_s));
    EXPECT_EQ(shell.subEntries, QList<int>{2});
    EXPECT_EQ(column(0), (QStringList{u"Açık yazı"_s, u"Gizli yazı"_s})); // newest first
    // Row 1 is the letter whose file is T\1HÖ.doc. It is drawn in 192,0,0, its description shows
    // the marker line, and the toggle hides it.
    EXPECT_EQ(colour(1), QColor(192, 0, 0));
    EXPECT_EQ(combo(u"Combo1"_s)->currentText(), u"(Tümü)"_s);
    list()->setCurrentIndex(list()->model()->index(1, 0));
    const QStringList lines = view->findChild<QPlainTextEdit*>(u"Text1"_s)->toPlainText().split(u'\n');
    EXPECT_EQ(lines.value(1).trimmed(), u"BU BİLGİ HİZMETE ÖZELDİR"_s);
    QAbstractButton* toggle = button(u"XPButton3"_s);
    EXPECT_EQ(toggle->text(), u"Hizmete Özel Yazıları Gizle"_s);
    toggle->click();
    EXPECT_EQ(toggle->text(), u"Hizmete Özel Yazıları Göster"_s);
    EXPECT_EQ(column(0), QStringList{u"Açık yazı"_s});
    combo(u"Combo1"_s)->setCurrentIndex(2); // Şubat: only the hidden letter
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_FALSE(button(u"XPButton1"_s)->isEnabled());
}

// ListeyiYenile(n) picks the source. Source 0 reads Yekleri.dll under the regulations folder.
// Source 1 has no file written, so it only raises an error. Source 2 reads Kanunlar.dll at the
// root, with different headers.
TEST_F(BrowserTest, YEkleriSources) {
    tree.writeRecords(u"Dosyalar\\Yönetmelik ve Ekleri\\Yekleri.dll"_s,
                      {{u"1"_s, u"Beyanname"_s, u"Md. 5"_s, u"Ek1.doc"_s},
                       {u"2"_s, u"Mülga ek"_s, u"Md. 6"_s, u"Ek2.doc"_s}});
    tree.writeRecords(u"Kanunlar.dll"_s, {{u"4458"_s, u"Gümrük Kanunu"_s, u"Kanun\\4458.doc"_s, u""_s}});
    auto* yekleri = open<YEkleri>();
    yekleri->ListeyiYenile(0);
    EXPECT_EQ(column(1), (QStringList{u"Beyanname"_s, u"Mülga ek"_s}));
    // In source 0 the repealed row is shown in grey even though the toggle button is hidden.
    EXPECT_EQ(colour(1), QColor(128, 128, 128));
    EXPECT_FALSE(button(u"XPButton3"_s)->isVisible());
    EXPECT_EQ(list()->model()->headerData(0, Qt::Horizontal).toString(), u"Ek No"_s);

    yekleri->ListeyiYenile(1); // missing: list unchanged
    EXPECT_EQ(messageTexts(),
              QStringList{u"Hata | Aranılan dll dosyası bulunamadı.\r\nHata olan dosya : YEkleri.dll"_s});
    EXPECT_EQ(list()->model()->rowCount(), 2);

    // With source 2, the first record becomes the current row, which fills Label1.
    yekleri->ListeyiYenile(2);
    EXPECT_EQ(list()->model()->headerData(1, Qt::Horizontal).toString(), u"Kanun Konusu"_s);
    EXPECT_TRUE(list()->isColumnHidden(2));
    EXPECT_TRUE(button(u"XPButton3"_s)->isVisible());
    EXPECT_EQ(button(u"XPButton3"_s)->text(), u"Mülgaları Göster"_s);
    EXPECT_EQ(view->findChild<QLabel*>(u"Label1"_s)->text(), u"Gümrük Kanunu"_s);
    // The document exists only from here on, so the click must reach the desktop opener with the
    // default successful result.
    tree.writeText(u"Kanun\\4458.doc"_s, u"{\\rtf1 x}"_s);
    button(u"XPButton1"_s)->click();
    ASSERT_EQ(ctx->desktop.openedFiles.size(), 1);
    EXPECT_TRUE(ctx->desktop.openedFiles[0].endsWith(u"Kanun/4458.doc"_s));
}

// Each case opens a view with an .xlsx association present, so the export is written to the export
// folder and opened. The test then reads the first two rows back. Number cells arrive with a
// leading space; a count of 0 becomes " Bila". Two-column views leave column C empty.
TEST_F(BrowserTest, ExportSendsEachViewsCellsInTheOrderShown) {
    QTemporaryDir exports;
    ctx->settings.values.insert(u"paths/export_folder"_s, exports.path());
    ctx->desktop.associations.insert(u".xlsx"_s, u"/usr/bin/localc"_s);
    tree.writeText(u"Dosyalar\\Diğerleri\\Bkk\\index.dll"_s, u"Kararnameler\r\n"_s);
    tree.writeRecords(u"Dosyalar\\Diğerleri\\Bkk\\Kararnameler.dll"_s,
                      {{u"1994"_s, u"485"_s, u"Teşkilat"_s, u"K\\1.doc"_s, u""_s},
                       {u"2011"_s, u"0"_s, u"Görevler"_s, u"K\\2.doc"_s, u""_s}});
    tree.writeText(u"Dosyalar\\Ticaret Politikaları\\Ticaret\\index.dll"_s, u"Kararlar\r\n"_s);
    tree.writeRecords(u"Dosyalar\\Ticaret Politikaları\\Ticaret\\Kararlar.dll"_s,
                      {{u"31.12.2022"_s, u"İthalat rejimi"_s, u"T\\1.doc"_s}});
    tree.writeRecords(u"Kanunlar.dll"_s, {{u"4458"_s, u"Gümrük Kanunu"_s, u"Kanun\\4458.doc"_s, u""_s}});

    // Each case pairs the steps that open a view with the header row and first data row the export
    // must hold.
    struct Case {
        std::function<void()> open;
        QStringList header; // A1, B1, C1
        QStringList first;  // A2, B2, C2
    } cases[] = {
        {[&] {
             open<Khk>();
             view->selectCategoryPosition(1);
             clickHeader(0);
             clickHeader(0); // newest first
         },
         {u"Yıl"_s, u"Sayı"_s, u"Konu"_s},
         {u" 2011"_s, u" Bila"_s, u"Görevler"_s}},
        {[&] {
             open<Ticaret>();
             view->selectCategoryPosition(1);
         },
         {u"Tarih"_s, u"Konu"_s, u""_s},
         {u" 31.12.2022"_s, u"İthalat rejimi"_s, u""_s}},
        {[&] { open<YEkleri>()->ListeyiYenile(2); },
         {u"Sayı"_s, u"Kanun Konusu"_s, u""_s},
         {u" 4458"_s, u"Gümrük Kanunu"_s, u""_s}},
    };
    // Clearing openedFiles makes the size check count only this case's export. Each open<>() also
    // drops the previous case's view.
    for (const Case& c : cases) {
        ctx->desktop.openedFiles.clear();
        c.open();
        button(u"XPButton2"_s)->click();
        ASSERT_EQ(ctx->desktop.openedFiles.size(), 1) << c.header.join(u',').toStdString();
        const XlsxReader sheet(ctx->desktop.openedFiles[0]);
        ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
        const QString columns = u"ABC"_s;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(sheet.cellText(columns[i] + u"1"_s), c.header[i]) << i;
            EXPECT_EQ(sheet.cellText(columns[i] + u"2"_s), c.first[i]) << i;
        }
    }
}

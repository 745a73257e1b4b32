/*
 * Tests the Favorities view over a favourites file filled through appendFavourite. It covers
 * listing, the source filter, the repealed toggle, the delayed search, date sorting, removal with
 * a confirmation, the context menu, a broken file and opening by file type. open() builds a fresh
 * view, and every test calls it only after the file is written. The search is driven by calling
 * searchTick() by hand, not by waiting for the timer. Dialog answers are queued in context.dialogs
 * before the action that asks the question.
 */
#include "collections/favourites.h"
#include "collections/ui/favorities.h"
#include "lists_test_support.h"
#include "support/fixture_builder.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace velora {
namespace {

using namespace test;

// Item texts in combo order, for comparing whole lists.
QStringList comboItems(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

struct FavoritiesTest : ::testing::Test {
    TempDataRoot root;
    FakeContext context{root.root()};
    std::unique_ptr<Favorities> view;

    // The fourth and fifth Favourite fields stay empty. ASSERT_TRUE inside a void helper returns
    // only from the helper, so the test goes on after a failed append.
    void add(const char* title, const char* source, const char* caption, const QDateTime& added,
             const char* path = "Dosyalar\\a.doc") {
        const Favourite f{
            QString::fromUtf8(title), QString::fromUtf8(source), QString::fromUtf8(caption), {}, {},
            QString::fromUtf8(path)};
        ASSERT_TRUE(appendFavourite(root.root(), f, added).ok());
    }
    // Two entries fall on 5 March 2024 at 09:15:00 and 08:59:59. The date-only column therefore
    // ties them, and only the sort by full time tells them apart. "Eski Genelge", whose caption
    // starts "Mülga", is the one entry the tests expect hidden by default.
    void writeSample() {
        add("Gözetim Tebliği", "Tebliğler - İthalat", "Gözetim Uygulaması (Seri No:12)",
            QDateTime(QDate(2024, 3, 5), QTime(9, 15, 0)));
        add("Eski Genelge", "Genelgeler - Tarife", "Mülga Tarife Genelgesi",
            QDateTime(QDate(2023, 11, 2), QTime(14, 0)));
        add("Antrepo", "antrepo rejimi", "Antrepo Yönetmeliği",
            QDateTime(QDate(2024, 3, 5), QTime(8, 59, 59)));
        add("Menşe Kuralları", "Tebliğler - İthalat", "Menşe Tebliği",
            QDateTime(QDate(2022, 1, 20), QTime(0, 0)), "Dosyalar\\mense.xls");
    }
    // show() gives the list real geometry, which clickHeader() and the context-menu position need.
    void open() {
        view = std::make_unique<Favorities>(context);
        view->resize(800, 500);
        view->show();
    }
    QTreeWidget* list() { return listOf(view.get()); }
    QComboBox* combo() { return view->findChild<QComboBox*>(QStringLiteral("Combo1")); }
    QLineEdit* search() { return view->findChild<QLineEdit*>(QStringLiteral("Text1")); }
    QAbstractButton* button(const char* name) { return buttonOf(view.get(), name); }
    QString caption() { return view->findChild<QLabel*>(QStringLiteral("Label1"))->text(); }
    void clickHeader(int column) {
        QHeaderView* header = list()->header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }
};

// The sources combo starts with "(Tümü)" and is sorted regardless of case ("antrepo rejimi" before
// "Genelgeler"). The list keeps file order without the repealed entry, with dates shown as
// dd.MM.yyyy. The first row becomes current, so its caption fills Label1.
TEST_F(FavoritiesTest, OpensWithEverySourceAndHidesRepealedFavourites) {
    writeSample();
    open();
    EXPECT_EQ(comboItems(combo()),
              (QStringList{QStringLiteral("(Tümü)"), QStringLiteral("antrepo rejimi"),
                           QStringLiteral("Genelgeler - Tarife"), QStringLiteral("Tebliğler - İthalat")}));
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_EQ(columnTexts(list()), (QStringList{QStringLiteral("Gözetim Tebliği"), QStringLiteral("Antrepo"),
                                                QStringLiteral("Menşe Kuralları")}));
    EXPECT_EQ(columnTexts(list(), 1).first(), QStringLiteral("Tebliğler - İthalat"));
    EXPECT_EQ(columnTexts(list(), 2), (QStringList{QStringLiteral("05.03.2024"), QStringLiteral("05.03.2024"),
                                                   QStringLiteral("20.01.2022")}));
    EXPECT_EQ(caption(), QStringLiteral("Gözetim Uygulaması (Seri No:12)"));
    EXPECT_TRUE(button("XPButton1")->isEnabled());
    EXPECT_TRUE(button("XPButton2")->isEnabled());
    EXPECT_TRUE(button("XPButton4")->isEnabled());
    EXPECT_EQ(list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_TRUE(context.dialogs.empty());

    // The repealed entry appears at its file position, row 1, grey in all three columns; a second
    // click hides it again.
    button("XPButton3")->click();
    EXPECT_EQ(button("XPButton3")->text(), QStringLiteral("Mülgaları Gizle"));
    ASSERT_EQ(list()->topLevelItemCount(), 4);
    const QTreeWidgetItem* repealed = list()->topLevelItem(1);
    EXPECT_EQ(repealed->text(0), QStringLiteral("Eski Genelge"));
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(isGrey(repealed, c));
    EXPECT_FALSE(isGrey(list()->topLevelItem(0)));
    button("XPButton3")->click();
    EXPECT_EQ(list()->topLevelItemCount(), 3);
}

// A missing file counts as an empty list. It raises one information message, leaves only "(Tümü)"
// in the combo and turns the buttons off.
TEST_F(FavoritiesTest, MissingFileSaysTheListIsEmpty) {
    open();
    ASSERT_EQ(context.dialogs.calls.size(), 1u);
    EXPECT_EQ(context.dialogs.last().text,
              QStringLiteral(
                  "Sık kullanılanlarda bir kayıt bulunamadı.\r\nBir kayıt eklemek için herhangi bir listede "
                  "sağ tuş yardımı ile istediğiniz konuyu sık kullanılanlara ekleyebilirsiniz."));
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::Information);
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("SıkKullanılanlar Boş"));
    EXPECT_EQ(comboItems(combo()), QStringList{QStringLiteral("(Tümü)")});
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_FALSE(button("XPButton1")->isEnabled());
    EXPECT_FALSE(button("XPButton2")->isEnabled());
    EXPECT_FALSE(button("XPButton4")->isEnabled());
}

// Filtering narrows the list but keeps every source in the combo.
TEST_F(FavoritiesTest, SourceFilter) {
    writeSample();
    open();
    combo()->setCurrentIndex(combo()->findText(QStringLiteral("Tebliğler - İthalat")));
    EXPECT_EQ(columnTexts(list()),
              (QStringList{QStringLiteral("Gözetim Tebliği"), QStringLiteral("Menşe Kuralları")}));
    EXPECT_EQ(comboItems(combo()).size(), 4);
    combo()->setCurrentIndex(0);
    EXPECT_EQ(list()->topLevelItemCount(), 3);
}

// The search runs on the tenth tick after the last text change, so 9 ticks do nothing, and a new
// text restarts the count at zero. The timer is stopped once the search has run.
TEST_F(FavoritiesTest, SearchRunsAtTheTenthTickAfterTheLastChange) {
    writeSample();
    open();
    search()->setText(QStringLiteral("ANTREPO"));
    for (int i = 0; i < 9; ++i)
        view->searchTick();
    EXPECT_EQ(list()->topLevelItemCount(), 3);
    // Another keystroke starts the count again.
    search()->setText(QStringLiteral("antrepo"));
    view->searchTick();
    EXPECT_EQ(list()->topLevelItemCount(), 3);
    for (int i = 0; i < 9; ++i)
        view->searchTick();
    EXPECT_EQ(columnTexts(list()), QStringList{QStringLiteral("Antrepo")});
    EXPECT_FALSE(view->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    EXPECT_EQ(view->findChild<QTimer*>(QStringLiteral("Timer1"))->interval(), 20);

    // Matching ignores case and looks anywhere in the title or caption. "?" stands for one
    // character, "*" for any run and "[ag]" for a set: "seri no:1?" matches the caption "(Seri
    // No:12)".
    const struct {
        const char* search;
        QStringList titles;
    } cases[] = {
        {"seri no:1?", {QStringLiteral("Gözetim Tebliği")}},
        {"menşe*kural", {QStringLiteral("Menşe Kuralları")}},
        {"[ag]",
         {QStringLiteral("Gözetim Tebliği"), QStringLiteral("Antrepo"), QStringLiteral("Menşe Kuralları")}},
        {"yok", {}},
    };
    for (const auto& c : cases) {
        search()->setText(QString::fromUtf8(c.search));
        for (int i = 0; i < 10; ++i)
            view->searchTick();
        EXPECT_EQ(columnTexts(list()), c.titles) << c.search;
    }
    // With nothing listed, the buttons are off and the caption is cleared.
    EXPECT_FALSE(button("XPButton1")->isEnabled());
    EXPECT_FALSE(button("XPButton2")->isEnabled());
    EXPECT_EQ(caption(), QString());
}

// Sorting by column 2 orders by the full timestamp and shows the time as HH:mm, so 08:59:59 shows
// as "08:59". Times stay visible under other sorts until a reload brings back dates alone. The
// title sort survives that reload.
TEST_F(FavoritiesTest, SortingByTheDateShowsTimesUntilTheNextReload) {
    writeSample();
    open();
    clickHeader(2);
    EXPECT_EQ(columnTexts(list()), (QStringList{QStringLiteral("Menşe Kuralları"), QStringLiteral("Antrepo"),
                                                QStringLiteral("Gözetim Tebliği")}));
    EXPECT_EQ(columnTexts(list(), 2),
              (QStringList{QStringLiteral("20.01.2022, 00:00"), QStringLiteral("05.03.2024, 08:59"),
                           QStringLiteral("05.03.2024, 09:15")}));
    clickHeader(2);
    EXPECT_EQ(columnTexts(list()).first(), QStringLiteral("Gözetim Tebliği"));
    clickHeader(0);
    EXPECT_EQ(columnTexts(list()), (QStringList{QStringLiteral("Antrepo"), QStringLiteral("Gözetim Tebliği"),
                                                QStringLiteral("Menşe Kuralları")}));
    EXPECT_EQ(columnTexts(list(), 2).first(), QStringLiteral("05.03.2024, 08:59"));

    button("XPButton3")->click(); // reloads
    EXPECT_EQ(columnTexts(list(), 2).first(), QStringLiteral("05.03.2024"));
    EXPECT_EQ(columnTexts(list()),
              (QStringList{QStringLiteral("Antrepo"), QStringLiteral("Eski Genelge"),
                           QStringLiteral("Gözetim Tebliği"), QStringLiteral("Menşe Kuralları")}));
}

// With the repealed entry shown, rows follow file order, so rows 0 and 3 are Gözetim and Menşe.
// Removing them must keep the other two in file order. The combo is rebuilt without the source
// that no longer occurs, and the toggle is left as it was.
TEST_F(FavoritiesTest, RemovingTwoKeepsTheOthersAndRebuildsTheSources) {
    writeSample();
    open();
    button("XPButton3")->click(); // repealed shown, stays so
    search()->setText(QString());
    list()->topLevelItem(0)->setSelected(true); // Gözetim Tebliği
    list()->topLevelItem(3)->setSelected(true); // Menşe Kuralları
    context.dialogs.answers.push_back(Answer::Yes);
    button("XPButton4")->click();

    ASSERT_EQ(context.dialogs.questions().size(), 1u);
    const DialogCall question = context.dialogs.questions()[0];
    EXPECT_EQ(question.text,
              QStringLiteral("Toplam 2 adet kayıt silinecektir.\r\nDevam etmek istiyormusunuz?"));
    EXPECT_EQ(question.title, QStringLiteral("Çıkart"));
    EXPECT_EQ(question.icon, MessageIcon::Question);

    const Result<std::vector<Favourite>> left = readFavourites(root.root());
    ASSERT_TRUE(left.ok());
    ASSERT_EQ(left.value.size(), 2u);
    EXPECT_EQ(left.value[0].title, QStringLiteral("Eski Genelge"));
    EXPECT_EQ(left.value[1].title, QStringLiteral("Antrepo"));
    EXPECT_EQ(comboItems(combo()), (QStringList{QStringLiteral("(Tümü)"), QStringLiteral("antrepo rejimi"),
                                                QStringLiteral("Genelgeler - Tarife")}));
    EXPECT_EQ(combo()->currentIndex(), 0);
    EXPECT_EQ(button("XPButton3")->text(), QStringLiteral("Mülgaları Gizle"));
    EXPECT_EQ(columnTexts(list()), (QStringList{QStringLiteral("Eski Genelge"), QStringLiteral("Antrepo")}));
}

// Row 1 is Antrepo because the repealed entry is hidden. A single removal names the entry in the
// question, and answering No leaves all four records in the file.
TEST_F(FavoritiesTest, RemovingOneNamesItAndNoKeepsIt) {
    writeSample();
    open();
    list()->clearSelection();
    list()->topLevelItem(1)->setSelected(true);
    context.dialogs.answers.push_back(Answer::No);
    button("XPButton4")->click();
    EXPECT_EQ(context.dialogs.last().text,
              QStringLiteral("Aşağıda yazılı olan kayıt sık kullanılanlardan çıkartılacaktır\r\nDevam etmek "
                             "istiyormusunuz?\r\n\r\nAntrepo"));
    EXPECT_EQ(readFavourites(root.root()).value.size(), 4u);

    // With nothing selected, an information message is shown instead of a question.
    list()->clearSelection();
    context.dialogs.clear();
    button("XPButton4")->click();
    ASSERT_EQ(context.dialogs.calls.size(), 1u);
    EXPECT_EQ(context.dialogs.last().text,
              QStringLiteral("Sık Kullanılanlardan çıkartmak için listeden kayıt seçmediniz."));
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::Information);
}

// Emitting the signal at the first row's centre opens the pfavorities3 menu. Hiding it before the
// trigger dismisses the popup, and the trigger removes the entry under the click.
TEST_F(FavoritiesTest, ContextMenuRemoves) {
    writeSample();
    open();
    const QRect row = list()->visualItemRect(list()->topLevelItem(0));
    emit list()->customContextMenuRequested(row.center());
    auto* menu = view->findChild<QMenu*>(QStringLiteral("pfavorities3"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Sık Kullanılanlardan Çıkart"));
    menu->hide();
    context.dialogs.answers.push_back(Answer::Yes);
    menu->actions()[0]->trigger();
    EXPECT_EQ(columnTexts(list()),
              (QStringList{QStringLiteral("Antrepo"), QStringLiteral("Menşe Kuralları")}));
}

TEST_F(FavoritiesTest, BrokenFileKeepsWhatWasRead) {
    root.writeText(QStringLiteral("Favorities.dll"),
                   QStringLiteral("\"A\",\"Kaynak\",\"Konu A\",\"\",#2024-01-01 10:00:00#,\"a.doc\"\r\n"
                                  "\"B\",\"Kaynak\",\"Konu B\"\r\n"));
    open();
    ASSERT_EQ(context.dialogs.calls.size(), 1u);
    // The message names the file and the line of the broken record, so the user can mend it.
    EXPECT_EQ(context.dialogs.last().text,
              QStringLiteral("Dll dosyasında bozukluk tespit edildi.\r\nFavorities.dll, satır 2: "
                             "Kayıt tamamlanmadan dosyanın sonuna gelindi"));
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Hata #62"));
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::Error);
    EXPECT_EQ(columnTexts(list()), QStringList{QStringLiteral("A")});
    EXPECT_EQ(comboItems(combo()), (QStringList{QStringLiteral("(Tümü)"), QStringLiteral("Kaynak")}));
}

// With the repealed entry hidden, row 2 is the .xls entry. Enter opens it, and the "Excel" title
// of the missing-application message shows that the opener was chosen by the extension.
TEST_F(FavoritiesTest, OkuOpensByType) {
    writeSample();
    root.writeText(QStringLiteral("Dosyalar\\mense.xls"), QStringLiteral("x"));
    open();
    context.desktop.openFileResult = FakeDesktop::noApplication();
    list()->setCurrentItem(list()->topLevelItem(2));
    QTest::keyClick(list(), Qt::Key_Enter);
    EXPECT_EQ(context.desktop.openedFiles, QStringList{root.path(QStringLiteral("Dosyalar\\mense.xls"))});
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Excel Bulunamadı"));
}

} // namespace
} // namespace velora

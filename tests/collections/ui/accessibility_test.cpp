/*
 * Checks what Qt's accessibility layer exposes for the collection views. Each test builds views
 * over a TempDataRoot through a FakeContext and a ListsShell, finds widgets by object name and
 * compares the names, roles, table headers and cells of their accessible interfaces. Test data is
 * written into the temporary root before the view that lists it is created or refreshed.
 */
#include "collections/favourites.h"
#include "collections/ui/birlink.h"
#include "collections/ui/collection_browser.h"
#include "collections/ui/favorities.h"
#include "collections/ui/hepsi.h"
#include "lists_test_support.h"
#include "support/fixture_builder.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

// What a screen reader gets from the document views over the accessibility bus: a name for every
// combo box, the list by name, its headers and cells, and the buttons.

namespace velora {
namespace {

using namespace test;

// Shorthand for decoding UTF-8 literals with Turkish letters.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Returns the accessible interface Qt provides for the object.
QAccessibleInterface* ax(QObject* o) {
    return QAccessible::queryAccessibleInterface(o);
}

// Qt on Linux reads a combo box's current item as its name; the reader takes the name from the
// label pointing at it.
QString comboLabel(QWidget* view, const char* name) {
    auto* combo = view->findChild<QComboBox*>(QString::fromLatin1(name));
    // Placeholder strings let a missing combo appear as a failed comparison in the test output.
    if (!combo)
        return QStringLiteral("<no combo>");
    // Exactly one Label relation is required; none or several yields "<no label>".
    const auto labels = ax(combo)->relations(QAccessible::Label);
    return labels.size() == 1 ? labels[0].first->text(QAccessible::Name) : QStringLiteral("<no label>");
}

// root is declared before context because context is built from root.root(), and members are
// initialised in declaration order.
struct ViewAccessibilityTest : ::testing::Test {
    TempDataRoot root;
    FakeContext context{root.root()};
    ListsShell shell;
};

// The same objectName reads differently per view: Combo1 is "Tebliğ Türü" in Teblig but "Yıl" in
// Khk.
TEST_F(ViewAccessibilityTest, EveryComboOfTheCollectionBrowsersHasAName) {
    struct Case {
        CollectionKind kind;
        std::vector<std::pair<const char*, const char*>> combos; // objectName, name read
    };
    const Case cases[] = {
        {CollectionKind::Teblig, {{"Combo1", "Tebliğ Türü"}, {"Combo2", "Seri No"}}},
        {CollectionKind::Khk, {{"Combo3", "Mevzuat Türü"}, {"Combo1", "Yıl"}, {"Combo2", "Sayı"}}},
        {CollectionKind::Tasarruflu, {{"Combo3", "Konusu"}, {"Combo2", "Tarih"}, {"Combo1", "Ay"}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CollectionBrowser> view;
        switch (c.kind) {
        case CollectionKind::Teblig:
            view = std::make_unique<Teblig>(context.context(), shell);
            break;
        case CollectionKind::Khk:
            view = std::make_unique<Khk>(context.context(), shell);
            break;
        // The default branch builds Tasarruflu, the only other kind in the cases.
        default:
            view = std::make_unique<Tasarruflu>(context.context(), shell);
            break;
        }
        view->show();
        for (const auto& [name, read] : c.combos)
            EXPECT_EQ(comboLabel(view.get(), name), u(read))
                << collectionViewName(c.kind).toStdString() << name;
        // Text1 has no label pointing at it, so its name must come from the widget itself.
        if (c.kind == CollectionKind::Tasarruflu) { // the description box has no caption beside it
            EXPECT_EQ(ax(view->findChild<QWidget*>(QStringLiteral("Text1")))->text(QAccessible::Name),
                      u("Açıklama"));
        }
    }
}

TEST_F(ViewAccessibilityTest, TheBrowserListReadsItsHeadersAndCells) {
    // An index naming one category plus that category's record file with one record (number,
    // subject, path); selecting position 0 loads it, giving the list one row.
    const QString dir = u("Dosyalar\\Diğer Tebliğler\\Teblig\\");
    root.writeText(dir + u("index.dll"), u("Gümrük Tebliğleri\r\n"));
    root.writeRecords(dir + u("Gümrük Tebliğleri.dll"), {{u("3"), u("Antrepo rejimi"), u("T\\antrepo.doc")}});
    Teblig view(context.context(), shell);
    view.resize(900, 500);
    view.show();
    view.selectCategoryPosition(0);

    QAccessibleInterface* list = ax(view.findChild<QTreeView*>(QStringLiteral("Liste")));
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Liste"));
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    // Column 1 is the subject column, and cell (0,0) holds the number.
    EXPECT_EQ(table->columnDescription(1), u("Tebliğin Konusu"));
    ASSERT_NE(table->cellAt(0, 1), nullptr);
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), u("3"));
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name), u("Antrepo rejimi"));
    // Every button must report the Button role and a non-empty name.
    for (const char* name : {"XPButton1", "XPButton2", "XPButton3", "XPButton4"}) {
        QAccessibleInterface* button = ax(buttonOf(&view, name));
        EXPECT_EQ(button->role(), QAccessible::Button) << name;
        EXPECT_FALSE(button->text(QAccessible::Name).isEmpty()) << name;
    }
    EXPECT_EQ(ax(buttonOf(&view, "XPButton3"))->text(QAccessible::Name), u("Mülgaları Göster"));
}

TEST_F(ViewAccessibilityTest, TheCategoryListAndTheFavouritesNameTheirLists) {
    root.writeRecords(u("Kambiyo.dll"), {{u("Kambiyo Rejimi Kararı"), u("Dosyalar\\k.doc"), u("metin")}});
    Hepsi hepsi(context.context(), shell);
    hepsi.show();
    // ListeyiYenile loads the given title and record file; the record's first field becomes cell
    // (0,0).
    hepsi.ListeyiYenile(u("KAMBİYO MEVZUATI"), u("Kambiyo.dll"));
    QAccessibleInterface* list = ax(listOf(&hepsi));
    EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Liste"));
    ASSERT_NE(list->tableInterface(), nullptr);
    EXPECT_EQ(list->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), u("Kambiyo Rejimi Kararı"));

    const Favourite f{u("Gözetim Tebliği"), u("Tebliğler - İthalat"), u("Gözetim"), {}, {},
                      u("Dosyalar\\a.doc")};
    // The favourite is stored before Favorities is built, so the view lists it on creation.
    ASSERT_TRUE(appendFavourite(root.root(), f, QDateTime(QDate(2024, 3, 5), QTime(9, 15))).ok());
    Favorities favourites(context.context());
    favourites.show();
    EXPECT_EQ(ax(listOf(&favourites))->text(QAccessible::Name), QStringLiteral("Liste"));
    // The expected label text includes the trailing " :".
    EXPECT_EQ(comboLabel(&favourites, "Combo1"), u("Mevzuat Türü :"));
}

TEST_F(ViewAccessibilityTest, TheSingleDocumentPageIsAGroupWithItsTitleAndButton) {
    BirLink page(context.context());
    page.show();
    page.ListeyiYenile(u("Gümrük Kanunu"), u("Gümrük Kanunu .doc"));
    auto* title = page.findChild<QLabel*>(QStringLiteral("Label1"));
    // The title's parent reports the Grouping role.
    EXPECT_EQ(ax(title->parentWidget())->role(), QAccessible::Grouping); // not a window frame
    // Trimmed so spaces around the label text don't affect the comparison.
    EXPECT_EQ(ax(title)->text(QAccessible::Name).trimmed(), u("Gümrük Kanunu"));
    QAccessibleInterface* open = ax(buttonOf(&page, "XPButton1"));
    EXPECT_EQ(open->role(), QAccessible::Button);
    EXPECT_EQ(open->text(QAccessible::Name), u("Dosyayı Aç"));
}

} // namespace
} // namespace velora

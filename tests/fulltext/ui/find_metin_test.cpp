/*
 * Drives the full-text search window through keyboard events alone, against a fake context and a
 * stub shell, and checks searching, passage highlighting, opening a hit, adding a favourite,
 * exporting a workbook and accessible names. The fixture writes a document tree and builds its
 * index in a temporary folder. It registers that indexer as the program-wide instance and waits
 * for indexing to finish before it creates and activates the window. TearDown destroys the window
 * before it clears the instance. Helpers find controls by object name and type text into whichever
 * widget holds focus, ending each entry with Return.
 */
#include "collections/favourites.h"
#include "fulltext/background_indexer.h"
#include "fulltext/fulltext_fixture.h"
#include "fulltext/ui/find_metin.h"
#include "support/fake_context.h"
#include "support/xlsx_reader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace velora {
namespace {

using namespace test;
using namespace Qt::Literals::StringLiterals;

// Stub hooks with no behaviour; only the title is non-empty, and it shows up as the window title
// and as the prefix of a favourite's source.
class TextShell : public ShellHooks {
public:
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return u"Metinde Ara"_s; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return false; }
    void showPopupMenu(const QString&, const QPoint&) override {}
};

struct FindMetinTest : ::testing::Test {
    TempDataRoot root;
    QTemporaryDir cache;
    FakeContext context{root.root()};
    TextShell shell;
    std::unique_ptr<fulltext::BackgroundIndexer> indexer;
    std::unique_ptr<FindMetin> window;

    void SetUp() override {
        // An empty path means the source folder is unknown outside CTest, so the test skips
        // instead of failing.
        if (madeDocument(u"dahilde.doc"_s).isEmpty())
            GTEST_SKIP() << "VELORA_SOURCE_DIR not set (run through CTest)";
        writeFullTextTree(root);
        // The index lives in the test's folder; the window finds this indexer as the program's.
        indexer = std::make_unique<fulltext::BackgroundIndexer>(context.dataRoot(),
                                                                cache.filePath(u"metin.sqlite"_s));
        // This must come before the window is built, since the window picks up the registered
        // instance.
        fulltext::BackgroundIndexer::setInstance(indexer.get());
        // The spy is connected before start() so a quick finish is not missed; the wait gives up
        // after 60 seconds.
        QSignalSpy done(indexer.get(), &fulltext::BackgroundIndexer::finished);
        indexer->start();
        ASSERT_TRUE(done.wait(60000));
        window = std::make_unique<FindMetin>(context, shell);
        window->show();
        // Key events go to QApplication::focusWidget(), which only reports a widget while the
        // window is active.
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        // The window goes first so it never outlives the instance it found.
        window.reset();
        fulltext::BackgroundIndexer::setInstance(nullptr);
    }
    template <class T> T* control(const char* name) {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QWidget* focused() { return QApplication::focusWidget(); }
    // Key presses carrying each character (Turkish letters too) into the focused control.
    static void keyText(QWidget* w, const QString& text) {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    void type(const QString& text) {
        QWidget* w = focused();
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
            combo->lineEdit()->selectAll(); // typing replaces the last search
        keyText(w, text);
        // Focus is read again because the previous keys may have moved it.
        QTest::keyClick(focused(), Qt::Key_Return);
    }
    QStringList titles() {
        QStringList out;
        for (const auto& h : window->results().hits())
            out << h.title;
        return out;
    }
};

TEST_F(FindMetinTest, KeyboardAloneSearchesOpensAndAddsAFavourite) {
    // All ten documents from the written tree must be indexed before any search.
    EXPECT_EQ(control<QLabel>("DizinDurumu")->text(), u"Metin dizini: 10 / 10 belge"_s);
    control<QComboBox>("Kelime")->setFocus();
    type(u"\"menşe ispat belgesi\""_s);
    EXPECT_EQ(window->results().hits().size(), size_t(3));
    EXPECT_EQ(control<QLabel>("Durum")->text(), u"3 belge bulundu."_s);
    EXPECT_EQ(focused(), control<QTreeView>("Liste")); // the list takes the keys after a search
    // The passages follow in the background, each from its document read again.
    const QModelIndex passage = window->results().index(0, FullTextResultsModel::Passage);
    QDeadlineTimer deadline(10000);
    while (passage.data(Qt::UserRole).toString().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Matching from "şe" on accepts either capitalisation of the phrase's first word while still
    // requiring the closing bold tag.
    EXPECT_TRUE(passage.data(Qt::UserRole).toString().contains(u"şe ispat belgesi</b>"_s))
        << passage.data(Qt::UserRole).toString().toStdString();
    EXPECT_FALSE(passage.data(Qt::DisplayRole).toString().contains(u"<b>"_s));

    // Down and Enter open the second hit in its application, through the opener.
    QTest::keyClick(focused(), Qt::Key_Down);
    QTest::keyClick(focused(), Qt::Key_Return);
    // The fake desktop records each opened file, so exactly one entry proves one open.
    ASSERT_EQ(context.desktop.openedFiles.size(), 1);
    const QString second = window->results().hits()[1].path;
    EXPECT_TRUE(context.desktop.openedFiles[0].endsWith(second))
        << context.desktop.openedFiles[0].toStdString();

    // Tab to "Favorilere Ekle" and press Space: the favourites flow asks for the title.
    context.dialogs.inputs.push_back(u"DİR belgesi"_s);
    control<QAbstractButton>("FavorilereEkle")->setFocus();
    QTest::keyClick(focused(), Qt::Key_Space);
    const auto favourites = readFavourites(context.dataRoot());
    ASSERT_TRUE(favourites.ok());
    ASSERT_EQ(favourites.value.size(), size_t(1));
    EXPECT_EQ(favourites.value[0].title, u"DİR belgesi"_s);
    EXPECT_TRUE(favourites.value[0].source.startsWith(u"Metinde Ara - "_s));
    // The stored path is the hit's path with every '/' turned into '\'.
    EXPECT_EQ(favourites.value[0].path, QString(second).replace(u'/', u'\\'));
}

TEST_F(FindMetinTest, LooseMatchingAreaChoiceAndRefusedQueriesByKeys) {
    control<QComboBox>("Kelime")->setFocus();
    // With the option unticked, the dotless spellings find nothing, and focus stays in the search
    // box rather than moving to the list.
    type(u"gumruk musavir*"_s);
    EXPECT_TRUE(window->results().hits().empty());
    EXPECT_EQ(control<QLabel>("Durum")->text(), u"Aranan sözler hiçbir belgede bulunamadı."_s);
    EXPECT_TRUE(focused() == control<QComboBox>("Kelime") ||
                focused() == control<QComboBox>("Kelime")->lineEdit())
        << focused()->metaObject()->className();

    // Tab, Tab, Tab to the check box, Space ticks it, Enter searches again.
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Tab);
    // Three Tabs from the search box reach the option check box.
    ASSERT_EQ(focused(), control<QCheckBox>("TurkceYok"));
    QTest::keyClick(focused(), Qt::Key_Space);
    EXPECT_TRUE(control<QCheckBox>("TurkceYok")->isChecked());
    QTest::keyClick(focused(), Qt::Key_Return);
    // Ticking the box lets the same words match, leaving one hit.
    EXPECT_EQ(titles(), QStringList{u"duyuru"_s});

    // The area: "Genelgeler" (item 7) keeps the circular only.
    control<QComboBox>("Kelime")->setFocus();
    control<QComboBox>("Kelime")->lineEdit()->selectAll();
    keyText(focused(), u"rejimi"_s);
    QTest::keyClick(focused(), Qt::Key_Tab); // "Bul"
    QTest::keyClick(focused(), Qt::Key_Tab); // the area
    ASSERT_EQ(focused(), control<QComboBox>("Alan"));
    // Seven Down presses from the first entry select index 7.
    for (int i = 0; i < 7; ++i)
        QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_EQ(control<QComboBox>("Alan")->currentText(), u"Genelgeler"_s);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(titles(), QStringList{u"Transit Rejimi Genelgesi"_s});

    // A query of only operators is refused with its message; the last results stay.
    context.dialogs.clear();
    control<QComboBox>("Kelime")->setFocus();
    // chopped(5) drops " NEAR", so the query sent is "( ) - :".
    type(u"( ) - : NEAR"_s.chopped(5));
    ASSERT_EQ(context.dialogs.messages().size(), size_t(1));
    EXPECT_TRUE(context.dialogs.messages()[0].text.contains(u"yalnız işaretler"_s));
    EXPECT_EQ(titles(), QStringList{u"Transit Rejimi Genelgesi"_s});
}

// Exported at once, before the background has made the passages: each row of the workbook has
// its passage, and the list has them too.
TEST_F(FindMetinTest, AnExportRightAfterASearchCarriesEveryPassage) {
    control<QComboBox>("Kelime")->setFocus();
    type(u"\"menşe ispat belgesi\""_s);
    ASSERT_EQ(window->results().hits().size(), size_t(3));
    const QString saved = cache.filePath(u"metin.xlsx"_s);
    context.dialogs.savePaths.push_back(saved);
    // The save path is queued before the click because the export asks for it right away.
    control<QAbstractButton>("ExceleGonder")->click();
    const XlsxReader book(saved);
    ASSERT_TRUE(book.ok()) << book.error().toStdString();
    // Rows 2 to 4 hold the three hits under a header row, and column E holds the passage with the
    // phrase in brackets in either case form.
    for (int row = 2; row <= 4; ++row) {
        const QString passage = book.cellText(u"E%1"_s.arg(row));
        EXPECT_TRUE(passage.contains(u"[menşe ispat belgesi]"_s, Qt::CaseInsensitive) ||
                    passage.contains(u"[Menşe İspat Belgesi]"_s))
            << row << ": " << passage.toStdString();
    }
    for (const auto& hit : window->results().hits())
        EXPECT_FALSE(hit.passage.isEmpty()) << hit.path.toStdString();
}

TEST_F(FindMetinTest, EveryControlHasANameForScreenReaders) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets that take no focus, hidden widgets and line edits are skipped.
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisible() || qobject_cast<QLineEdit*>(w))
            continue;
        if (w->parentWidget() && w->parentWidget()->inherits("QAbstractScrollArea"))
            continue; // a list's viewport: the list carries the name
        EXPECT_FALSE(w->accessibleName().isEmpty())
            << w->objectName().toStdString() << " " << w->metaObject()->className();
    }
    EXPECT_EQ(window->windowTitle(), u"Metinde Ara"_s);
}

} // namespace
} // namespace velora

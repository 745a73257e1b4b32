// The dictionary window driven by its control names, with the dialog fake and a fast Timer1.
#include "tools/tools_fixtures.h"

#include "tools/ui/dictionary_window.h"
#include "tools/ui/tools_ui_fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Opens the window through openTool on a FakeContext whose dialogs are recorded. The data root
// holds 60 Turkish "g" entries and separate files for dotted "i" and dotless "ı". The
// delayed-search timer is shortened to 1 ms so waits stay short.
class DictionaryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<DictionaryRow> many;
        for (int i = 0; i < 60; ++i)
            many.push_back({u"Gümrük %1"_s.arg(i, 2, 10, QChar(u'0')),
                            u"customs %1"_s.arg(i, 2, 10, QChar(u'0')), u"Anlam %1"_s.arg(i)});
        writeDictionaryFile(data, u"tg"_s, many);
        writeDictionaryFile(data, u"ti"_s,
                            {{u"İthalat"_s, u"import"_s, u"Eşyanın ülkeye getirilmesi."_s},
                             {u"ithalatçı"_s, u"importer"_s, u"İthal eden kişi."_s}});
        writeDictionaryFile(data, u"tı"_s, {{u"ısıl işlem"_s, u"heat treatment"_s, u"Isı ile."_s}});
        writeDictionaryFile(data, u"ei"_s,
                            {{u"İthalat"_s, u"import"_s, u"Eşyanın ülkeye getirilmesi."_s},
                             {u"ithalatçı"_s, u"importer"_s, u"İthal eden kişi.\r\nİkinci satır."_s}});
        ctx = std::make_unique<FakeContext>(data.root());
        window = openTool<Dictionary>(u"Dictionary"_s, *ctx);
        ASSERT_NE(window, nullptr);
        // Timer1 is found by name; tests that step the ticks by hand set the interval back to
        // 60000.
        timer()->setInterval(1);
    }
    // Uses EXPECT, not ASSERT, so a missing control is reported and the helper returns null.
    template <class T> T* child(const QString& name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* search() const { return child<QLineEdit>(u"Text1"_s); }
    QTreeWidget* list() const { return child<QTreeWidget>(u"Liste"_s); }
    QLineEdit* equivalent() const { return child<QLineEdit>(u"Text3"_s); }
    QPlainTextEdit* meaning() const { return child<QPlainTextEdit>(u"Text2"_s); }
    // Looked up directly, so a missing timer fails at its use, not in child.
    QTimer* timer() const { return window->findChild<QTimer*>(u"Timer1"_s); }
    QStringList rows() const {
        QStringList out;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            out << list()->topLevelItem(i)->text(0);
        return out;
    }
    // Empty when nothing is selected, to compare with QStringList::value(0), which also gives
    // empty for an empty list.
    QString current() const { return list()->currentItem() ? list()->currentItem()->text(0) : QString(); }
    // Types like a user and waits for the delayed search.
    void type(const QString& text) {
        search()->selectAll();
        typeKeys(search(), text);
        waitForSearch();
    }
    void waitForSearch() {
        // Polls at most 200 × 5 ms, about a second; the timer stops once the search has run.
        for (int i = 0; i < 200 && timer()->isActive(); ++i)
            QTest::qWait(5);
        // This ASSERT returns only from this helper; the calling test still goes on.
        ASSERT_FALSE(timer()->isActive());
    }

    TempDataRoot data;
    std::unique_ptr<FakeContext> ctx;
    std::unique_ptr<Dictionary> window;
};

} // namespace

// English is the starting language, so the caption names the Turkish equivalent.
TEST_F(DictionaryWindow, OpensInEnglishWithItsCaptionsAndNamedControls) {
    EXPECT_EQ(window->windowTitle(), u"Teknik Terimler Sözlüğü"_s);
    EXPECT_EQ(window->objectName(), u"Dictionary"_s);
    EXPECT_TRUE(child<QAbstractButton>(u"PEnglish"_s)->isChecked());
    EXPECT_FALSE(child<QAbstractButton>(u"PTurkce"_s)->isChecked());
    EXPECT_EQ(child<QLabel>(u"Label3"_s)->text(), u"Türkçe Karşılığı :"_s);
    EXPECT_EQ(child<QLabel>(u"Label1"_s)->text(), u"Anlamı :"_s);
    EXPECT_EQ(timer()->objectName(), u"Timer1"_s);
    for (QWidget* w : std::initializer_list<QWidget*>{search(), list(), equivalent(), meaning()})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    EXPECT_TRUE(equivalent()->isReadOnly());
    EXPECT_TRUE(meaning()->isReadOnly());
}

TEST_F(DictionaryWindow, TheSearchRunsOnTheFifthTickAfterTheLastChange) {
    // At 60000 ms the timer never fires during the test, so only the hand-called ticks below
    // advance it.
    timer()->setInterval(60000); // ticks driven by hand
    QTest::keyClicks(search(), u"im"_s);
    EXPECT_TRUE(timer()->isActive());
    EXPECT_EQ(timer()->interval(), 60000);
    // Ticks one to four leave the list empty, and the fifth runs the search and stops the timer.
    for (int tick = 1; tick < 5; ++tick) {
        window->searchTick();
        EXPECT_TRUE(rows().isEmpty()) << tick;
    }
    window->searchTick();
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(rows(), (QStringList{u"import"_s, u"importer"_s}));
}

// Return skips the delay: the timer stops, the first row is selected and both boxes fill.
TEST_F(DictionaryWindow, EnterSearchesAtOnce) {
    timer()->setInterval(60000);
    QTest::keyClicks(search(), u"imp"_s);
    QTest::keyClick(search(), Qt::Key_Return);
    EXPECT_FALSE(timer()->isActive());
    EXPECT_EQ(rows(), (QStringList{u"import"_s, u"importer"_s}));
    EXPECT_EQ(current(), u"import"_s);
    EXPECT_EQ(equivalent()->text(), u"İthalat"_s);
    EXPECT_EQ(meaning()->toPlainText(), u"Eşyanın ülkeye getirilmesi."_s);
}

TEST_F(DictionaryWindow, TableOfTypedSearches) {
    struct Case {
        const char* name;
        bool turkish;
        QString text;
        QStringList rows;
        QString equivalent;
    };
    // The expected equivalent is the first row's term in the other language; one letter or a
    // missing letter file gives no rows and clears both boxes.
    const Case cases[] = {
        {"one letter lists nothing and clears the boxes", false, u"i"_s, {}, {}},
        {"second letter searches", false, u"im"_s, {u"import"_s, u"importer"_s}, u"İthalat"_s},
        {"ithalat finds İthalat", true, u"ithalat"_s, {u"İthalat"_s, u"ithalatçı"_s}, u"import"_s},
        {"İthalat as typed", true, u"İthalat"_s, {u"İthalat"_s, u"ithalatçı"_s}, u"import"_s},
        {"capital I finds dotless ı", true, u"Isıl"_s, {u"ısıl işlem"_s}, u"heat treatment"_s},
        {"leading blanks", true, u"   ithalatç"_s, {u"ithalatçı"_s}, u"importer"_s},
        {"missing letter file", true, u"zz"_s, {}, {}},
    };
    for (const Case& c : cases) {
        // The language buttons are clicked only when the case needs the other language, and a
        // click starts a new search that must be waited out.
        if (c.turkish != (window->language() == DictionaryLanguage::Turkish)) {
            QTest::mouseClick(child<QAbstractButton>(c.turkish ? u"PTurkce"_s : u"PEnglish"_s),
                              Qt::LeftButton);
            waitForSearch();
        }
        // Start from a shown entry, so clearing is visible.
        equivalent()->setText(u"eski"_s);
        meaning()->setPlainText(u"eski"_s);
        type(c.text);
        EXPECT_EQ(rows(), c.rows) << c.name;
        EXPECT_EQ(equivalent()->text(), c.equivalent) << c.name;
        EXPECT_EQ(current(), c.rows.value(0)) << c.name;
        if (c.rows.isEmpty()) {
            EXPECT_TRUE(meaning()->toPlainText().isEmpty()) << c.name;
        }
    }
    // None of these searches may raise a message through the fake dialogs.
    EXPECT_TRUE(ctx->dialogs.calls.empty());
}

TEST_F(DictionaryWindow, ChangingTheLanguageSwitchesTheCaptionAndSearchesAgain) {
    type(u"ithalat"_s);
    EXPECT_TRUE(rows().isEmpty()); // English terms do not begin with "ithalat"
    QTest::mouseClick(child<QAbstractButton>(u"PTurkce"_s), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(u"Label3"_s)->text(), u"İngilizce Karşılığı :"_s);
    // The click returns focus to the search box and starts the delayed search again.
    EXPECT_EQ(QApplication::focusWidget(), search());
    EXPECT_TRUE(timer()->isActive());
    waitForSearch();
    EXPECT_EQ(rows(), (QStringList{u"İthalat"_s, u"ithalatçı"_s}));
    EXPECT_EQ(equivalent()->text(), u"import"_s);
    QTest::mouseClick(child<QAbstractButton>(u"PEnglish"_s), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(u"Label3"_s)->text(), u"Türkçe Karşılığı :"_s);
    waitForSearch();
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(DictionaryWindow, KeysMoveTheSelectionWhileTyping) {
    QTest::mouseClick(child<QAbstractButton>(u"PTurkce"_s), Qt::LeftButton);
    type(u"gümrük"_s);
    ASSERT_EQ(list()->topLevelItemCount(), 60);
    search()->setFocus();
    // One page is the number of rows the viewport shows, less 2.
    const int page =
        list()->viewport()->height() / list()->visualItemRect(list()->topLevelItem(0)).height() - 2;
    ASSERT_GT(page, 0);
    struct Step {
        Qt::Key key;
        int expected; // 0-based entry
    };
    // Selection stays within 0 to 59: Up on the first entry, Down on the last and Page Down near
    // the end all stay put or stop at the last entry.
    const Step steps[] = {
        {Qt::Key_Up, 0}, // Up on the first keeps it
        {Qt::Key_Down, 1},
        {Qt::Key_End, 59},
        {Qt::Key_Down, 59}, // beyond the end: unchanged
        {Qt::Key_PageUp, 59 - page},
        {Qt::Key_Home, 0},
        {Qt::Key_PageDown, page},
        {Qt::Key_End, 59},
        {Qt::Key_PageUp, 59 - page},
        {Qt::Key_PageDown, 59}, // Page Down near the end stops at the last entry
    };
    for (const Step& s : steps) {
        QTest::keyClick(search(), s.key);
        EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), s.expected) << s.key;
        EXPECT_EQ(meaning()->toPlainText(), u"Anlam %1"_s.arg(s.expected)) << s.key;
    }
    // The keys moved the list but never reached the search box, whose text is unchanged.
    EXPECT_EQ(search()->text(), u"gümrük"_s); // the keys did not reach the search box
    // In the meaning box the keys keep their usual meaning.
    meaning()->setFocus();
    QTest::keyClick(meaning(), Qt::Key_Home);
    // In the meaning box Home moves the text cursor, so the selection stays at 59.
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 59);
}

TEST_F(DictionaryWindow, ACutFileReportsAndKeepsWhatWasRead) {
    data.writeText(kDictionaryFolder + u"ta"_s,
                   dictionaryText({{u"Antrepo"_s, u"customs warehouse"_s, u"Depo."_s},
                                   {u"Antrepo rejimi"_s, u"warehousing"_s, u"Rejim."_s}}) +
                       u"Antrepo beyanı\r\n"_s);
    QTest::mouseClick(child<QAbstractButton>(u"PTurkce"_s), Qt::LeftButton);
    type(u"antrepo"_s);
    ASSERT_EQ(ctx->dialogs.calls.size(), 1u);
    const DialogCall& call = ctx->dialogs.calls.front();
    EXPECT_EQ(call.text,
              u"Sözlük dosyalarında hata tespit edildi.\r\nta, satır 10: Kayıt tamamlanmadan dosyanın "
              u"sonuna gelindi"_s);
    EXPECT_EQ(call.title, u"Hata #62"_s);
    EXPECT_EQ(call.icon, MessageIcon::Error);
    EXPECT_EQ(rows(), (QStringList{u"Antrepo"_s, u"Antrepo rejimi"_s}));
    EXPECT_EQ(current(), u"Antrepo"_s);
    EXPECT_EQ(equivalent()->text(), u"customs warehouse"_s);
}

TEST_F(DictionaryWindow, LooseBoxServesTheTurkishModeAndSearchesAgainWhenTicked) {
    // The loose-Turkish box, found by its control name.
    auto* loose = child<QCheckBox>(u"TurkceYokSay"_s);
    EXPECT_EQ(loose->accessibleName(), QString(loose->text()).remove(u'&'));
    EXPECT_FALSE(loose->isChecked());
    // Disabled in English mode, where terms are matched as written.
    EXPECT_FALSE(loose->isEnabled()); // English terms are searched as they are

    QTest::mouseClick(child<QAbstractButton>(u"PTurkce"_s), Qt::LeftButton);
    EXPECT_TRUE(loose->isEnabled());
    type(u"gumruk"_s);
    EXPECT_TRUE(rows().isEmpty());
    // Tab from the search box reaches the box; Space ticks it and the list is rebuilt at once.
    ASSERT_EQ(QApplication::focusWidget(), search());
    QTest::keyClick(search(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), loose);
    // Ticking rebuilds the list at once, with no wait for the timer, and selects the first entry.
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_TRUE(loose->isChecked());
    EXPECT_EQ(rows().size(), 60);
    EXPECT_EQ(current(), u"Gümrük 00"_s);
    EXPECT_EQ(equivalent()->text(), u"customs 00"_s);
    // The selection keys work from the box as from every control but the meaning.
    QTest::keyClick(loose, Qt::Key_Down);
    EXPECT_EQ(current(), u"Gümrük 01"_s);

    // The dotless ı's file is read too.
    search()->setFocus();
    // Loose "isil" also reads the dotless ı file and finds "ısıl işlem".
    type(u"isil"_s);
    EXPECT_EQ(rows(), QStringList{u"ısıl işlem"_s});
    QTest::keyClick(search(), Qt::Key_Tab);
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_FALSE(loose->isChecked());
    EXPECT_TRUE(rows().isEmpty());

    // Not kept for the next opening.
    QTest::keyClick(loose, Qt::Key_Space);
    const std::unique_ptr<Dictionary> again = openTool<Dictionary>(u"Dictionary"_s, *ctx);
    EXPECT_FALSE(again->findChild<QCheckBox*>(u"TurkceYokSay"_s)->isChecked());
}

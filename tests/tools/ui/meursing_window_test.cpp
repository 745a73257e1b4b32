// The Meursing window typed into like a user would, with the dialog and desktop fakes.
#include "core/error_texts.h"
#include "tools/tools_fixtures.h"

#include "tools/ui/meursing_window.h"
#include "tools/ui/tools_ui_fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for every test here: each test gets a fresh data folder with the Meursing table written
// into it, and a window opened on that folder under a Turkish default locale.
class MeursingWindow : public ::testing::Test {
protected:
    void SetUp() override {
        previousLocale = QLocale();
        // Turkish formatting is what the expectations assume: a point groups thousands ("2.000")
        // and a comma marks decimals ("250,00").
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The table file must be written before open(), because the window reads it as it is made.
        writeMeursingFixture(data);
        open();
    }
    // Restores the default locale saved in SetUp, so later tests in the same run do not inherit
    // Turkish formatting.
    void TearDown() override { QLocale::setDefault(previousLocale); }
    void open() {
        // The old window is destroyed before its context is replaced, so no window outlives the
        // context it was opened with.
        window.reset();
        ctx = std::make_unique<FakeContext>(data.root());
        window = openTool<Meursing>(u"Meursing"_s, *ctx);
        ASSERT_NE(window, nullptr);
    }
    // Looks a box up by its object name "Giris(i)" and returns null when no such box exists.
    QLineEdit* box(int i) const { return window->findChild<QLineEdit*>(u"Giris(%1)"_s.arg(i)); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // Types into a box as the user would: focus it, then the keys.
    void typeInto(int i, const QString& keys) {
        // Focus comes first because the window's key handling moves focus from box to box, and
        // keyClicks alone would not start from this box.
        box(i)->setFocus();
        QTest::keyClicks(box(i), keys);
    }
    // The seven read-only result boxes 12 to 18: the code, the two values read from the table,
    // then the four amounts.
    QStringList results() const {
        QStringList out;
        for (int i = 12; i <= 18; ++i)
            out << box(i)->text();
        return out;
    }
    // Clears only the input boxes. Clearing them also empties the results, so each table case
    // starts from nothing.
    void clearInputs() {
        for (int i = 0; i < Meursing::kInputs; ++i)
            box(i)->clear();
    }

    QLocale previousLocale;
    TempDataRoot data;
    // Replaced by each open(), so a test that reopens the window also starts with an empty list of
    // dialog calls.
    std::unique_ptr<FakeContext> ctx;
    // Declared after ctx, so the window is destroyed before the context it uses when the fixture
    // ends.
    std::unique_ptr<Meursing> window;
};

} // namespace

TEST_F(MeursingWindow, OpensWithTheTableAndNamedBoxes) {
    EXPECT_EQ(window->windowTitle(), u"Meursing Tablosu"_s);
    // A good table file opens without any message box.
    EXPECT_TRUE(ctx->dialogs.calls.empty());
    EXPECT_EQ(window->table().rows.size(), 9u);
    for (int i = 0; i < Meursing::kBoxes; ++i) {
        ASSERT_NE(box(i), nullptr) << i;
        EXPECT_FALSE(box(i)->accessibleName().isEmpty()) << i;
        // Boxes below kInputs take input; the rest only show results.
        EXPECT_EQ(box(i)->isReadOnly(), i >= Meursing::kInputs) << i;
    }
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes, together with the missing maximize button, keep the window
    // at a fixed size.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_EQ(focused(), box(0));
    // The focused box is the only one with this orange background, and the others stay white.
    // KeysAndFocusRules checks that the colour follows the focus.
    EXPECT_EQ(box(0)->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0x80));
    EXPECT_EQ(box(1)->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(MeursingWindow, TableOfTypedCompositions) {
    struct Case {
        const char* name;
        QString fat, fatDecimals, protein, proteinDecimals, starch, sugar, kg, rate;
        QStringList results; // boxes 12 to 18
        bool proteinEnabled;
    };
    // Each case sets the boxes with setText rather than keys, so the recalculation runs on every
    // change without any focus moves.
    const Case cases[] = {
        {"first code with amounts",
         u"1"_s,
         {},
         u"1"_s,
         {},
         u"1"_s,
         u"1"_s,
         u"2000"_s,
         u"2"_s,
         {u"7051"_s, u"12.5"_s, u"4.75"_s, u"250,00"_s, u"95,00"_s, u"500,00"_s, u"190,00"_s},
         true},
        {"1,49 below the band",
         u"1"_s,
         u"49"_s,
         u"1"_s,
         {},
         u"1"_s,
         u"1"_s,
         {},
         {},
         {u"7051"_s, u"12.5"_s, u"4.75"_s, {}, {}, {}, {}},
         true},
        {"1,50 in the band",
         u"1"_s,
         u"50"_s,
         u"1"_s,
         {},
         u"1"_s,
         u"1"_s,
         {},
         {},
         {u"7071"_s, u"12.5"_s, u"4.75"_s, {}, {}, {}, {}},
         true},
        {"fat 45 disables protein",
         u"45"_s,
         {},
         u"99"_s,
         {},
         u"1"_s,
         u"1"_s,
         {},
         {},
         {u"7081"_s, u"12.5"_s, u"4.75"_s, {}, {}, {}, {}},
         false},
        {"---- carries the starch range",
         u"1"_s,
         {},
         u"1"_s,
         {},
         u"30"_s,
         u"10"_s,
         {},
         {},
         {u"7053"_s, u"12.5"_s, u"4.75"_s, {}, {}, {}, {}},
         true},
        {"code not in part 2",
         u"60"_s,
         {},
         {},
         {},
         u"1"_s,
         u"10"_s,
         u"100"_s,
         u"2"_s,
         {u"7092"_s, {}, {}, {}, {}, {}, {}},
         false},
    };
    for (const Case& c : cases) {
        clearInputs();
        box(0)->setText(c.fat);
        box(1)->setText(c.fatDecimals);
        // Protein is entered only while its boxes are enabled. With fat 45 they turn off as box 0
        // is set, so the 99 % protein in that case is never entered and cannot push the total past
        // 100 %.
        if (box(2)->isEnabled()) {
            box(2)->setText(c.protein);
            box(3)->setText(c.proteinDecimals);
        }
        box(4)->setText(c.starch);
        box(6)->setText(c.sugar);
        box(8)->setText(c.kg);
        box(10)->setText(c.rate);
        // In the first case the amounts are 12.5 × 20 = 250 and 4.75 × 20 = 95 for 2000 kg, then
        // doubled by the rate of 2 to 500 and 190. Boxes 13 and 14 keep a point, while the amounts
        // use the Turkish comma.
        EXPECT_EQ(results(), c.results) << c.name;
        EXPECT_EQ(box(2)->isEnabled(), c.proteinEnabled) << c.name;
        EXPECT_EQ(box(3)->isEnabled(), c.proteinEnabled) << c.name;
    }
}

// Typing keys, unlike setText, runs the box's own formatting, which groups the weight as it is
// typed.
TEST_F(MeursingWindow, TypingTheWeightGroupsItAndEmptyingItEmptiesTheAmounts) {
    typeInto(0, u"1"_s);
    typeInto(2, u"1"_s);
    typeInto(4, u"1"_s);
    typeInto(6, u"1"_s);
    // The rate box waits for a second whole digit, so focus stays there until typeInto moves it to
    // the weight box.
    typeInto(10, u"2"_s);
    typeInto(8, u"2000"_s);
    EXPECT_EQ(box(8)->text(), u"2.000"_s);
    // The cursor stays at the end of "2.000" (position 5) even though a separator was inserted
    // before it.
    EXPECT_EQ(box(8)->cursorPosition(), 5);
    EXPECT_EQ(results(), (QStringList{u"7051"_s, u"12.5"_s, u"4.75"_s, u"250,00"_s, u"95,00"_s, u"500,00"_s,
                                      u"190,00"_s}));
    box(8)->setFocus();
    box(8)->selectAll();
    QTest::keyClick(box(8), Qt::Key_Backspace);
    EXPECT_EQ(box(8)->text(), QString());
    // An empty weight empties only the four amounts. The code and the two table values stay, since
    // they do not depend on the weight.
    EXPECT_EQ(results(), (QStringList{u"7051"_s, u"12.5"_s, u"4.75"_s, {}, {}, {}, {}}));
    // Seven digits fill the box: the grouped weight, then the decimals box.
    typeInto(8, u"9999999"_s);
    EXPECT_EQ(box(8)->text(), u"9.999.999"_s);
    // The weight box holds at most seven digits, so the seventh digit moves focus on to box 9.
    EXPECT_EQ(focused(), box(9));
}

TEST_F(MeursingWindow, NoMatchEmptiesTheCodeAndEveryAmount) {
    box(0)->setText(u"1"_s);
    box(2)->setText(u"1"_s);
    box(4)->setText(u"1"_s);
    box(6)->setText(u"1"_s);
    box(8)->setText(u"100"_s);
    box(10)->setText(u"2"_s);
    ASSERT_EQ(box(12)->text(), u"7051"_s);
    // Once the code has been found, a fat value with no row empties all seven results, the code
    // included.
    box(0)->setText(u"75"_s); // no row holds 75 % fat
    EXPECT_EQ(results(), (QStringList{{}, {}, {}, {}, {}, {}, {}}));
}

TEST_F(MeursingWindow, KeysAndFocusRules) {
    struct Step {
        const char* name;
        int box;
        QString keys; // typed, or empty to press `key`
        Qt::Key key;
        // Box number that should hold focus after the keys.
        int focusAfter;    // -1: the calculator button
        QString textOfBox; // what the box that was typed into holds afterwards
    };
    // Every step starts from empty inputs, so "full" below means the digits typed in that step
    // alone.
    const Step steps[] = {
        {"a point in a whole box moves to the decimals", 0, u"."_s, Qt::Key_unknown, 1, QString()},
        {"a comma too", 4, u","_s, Qt::Key_unknown, 5, QString()},
        {"letters are dropped", 0, u"a"_s, Qt::Key_unknown, 0, QString()},
        {"a point in a decimals box is dropped", 1, u"."_s, Qt::Key_unknown, 1, QString()},
        {"a full box moves on", 0, u"12"_s, Qt::Key_unknown, 1, u"12"_s},
        {"full fat decimals skip nothing below 40", 1, u"34"_s, Qt::Key_unknown, 2, u"34"_s},
        {"Right moves to the next box", 2, QString(), Qt::Key_Right, 3, QString()},
        {"Left moves to the previous box", 3, QString(), Qt::Key_Left, 2, QString()},
        {"Backspace in an empty box moves back", 2, QString(), Qt::Key_Backspace, 1, QString()},
        {"Backspace in box 0 stays", 0, QString(), Qt::Key_Backspace, 0, QString()},
        {"the rate box waits for a second whole digit", 10, u"4"_s, Qt::Key_unknown, 10, u"4"_s},
        {"the rate box is three digits long", 10, u"485"_s, Qt::Key_unknown, 11, u"485"_s},
        {"a digit more than a box holds is dropped", 11, u"12345"_s, Qt::Key_unknown, 11, u"1234"_s},
        {"Enter goes to the next control", 11, QString(), Qt::Key_Return, 12, QString()},
    };
    // Each step sets focus itself, so where the previous step left focus does not matter.
    for (const Step& s : steps) {
        clearInputs();
        box(s.box)->setFocus();
        if (s.keys.isEmpty())
            QTest::keyClick(box(s.box), s.key);
        else
            QTest::keyClicks(box(s.box), s.keys);
        EXPECT_EQ(focused(), box(s.focusAfter)) << s.name;
        EXPECT_EQ(box(s.box)->text(), s.textOfBox) << s.name;
    }
    // Fat from 40 on: a full fat decimals box skips the disabled protein boxes.
    clearInputs();
    box(0)->setText(u"45"_s);
    // Box 0 is set to 45 before box 1 is typed into, so the protein boxes are already disabled
    // when the full decimals move focus on.
    typeInto(1, u"00"_s);
    EXPECT_EQ(focused(), box(4));
    // Left also skips the disabled protein boxes, going back to box 1 with the cursor after its
    // two digits.
    QTest::keyClick(box(4), Qt::Key_Left);
    EXPECT_EQ(focused(), box(1));
    EXPECT_EQ(box(1)->cursorPosition(), 2);
    // The highlight moved with focus from box 4 back to box 1.
    EXPECT_EQ(box(1)->palette().color(QPalette::Base), QColor(0xFF, 0xC0, 0x80));
    EXPECT_EQ(box(4)->palette().color(QPalette::Base), QColor(Qt::white));
    // Escape closes the window, from a box or from a button.
    QTest::keyClick(box(1), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // The window is shown again so the second Escape, from the close button, can be seen to hide
    // it.
    window->show();
    auto* close = window->findChild<QAbstractButton*>(u"XPButton1"_s);
    EXPECT_EQ(close->text(), u"Kapat"_s);
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// The button searches only the folders given to setCalculatorFolders, so the test controls which
// programs can be found.
TEST_F(MeursingWindow, TheCalculatorIsTheFirstKnownOneFound) {
    QTemporaryDir bin;
    // Each program is a one-line script with owner execute permission. The desktop fake records
    // the start instead of running the program.
    auto makeProgram = [&](const QString& name) {
        QFile f(bin.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    auto* button = window->findChild<QAbstractButton*>(u"XPButton2"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Hesap Makinesi"_s);
    window->setCalculatorFolders({bin.path()});
    button->click();
    // With an empty folder the click starts nothing and shows no message.
    EXPECT_TRUE(ctx->desktop.startedPrograms.empty()); // none installed: nothing happens
    makeProgram(u"xcalc"_s);
    makeProgram(u"mate-calc"_s);
    // Both files now exist, yet only one start is expected: the one the window's own search order
    // reaches first, which here is the file created second.
    ctx->desktop.startProgramResult = false; // a failure to start is ignored
    button->click();
    ASSERT_EQ(ctx->desktop.startedPrograms.size(), 1u);
    EXPECT_EQ(ctx->desktop.startedPrograms[0].program, bin.filePath(u"mate-calc"_s));
    EXPECT_TRUE(ctx->dialogs.calls.empty());
    // The failed start shows no dialog and leaves the window open.
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MeursingWindow, AMissingOrBrokenTableIsReportedAndFindsNothing) {
    const QString whole = meursingFixtureText();
    // Two runs: an empty string means the table file is removed; otherwise the table text is cut a
    // few characters past its first quote–tab–quote–comma, so reading runs out of text mid-file.
    for (const QString& text : {QString(), whole.left(whole.indexOf(u"\"\t\","_s) + 6)}) {
        if (text.isEmpty())
            QFile::remove(data.path(kMeursingFile));
        else
            data.writeText(kMeursingFile, text);
        // Reopening gives a new context, so exactly one dialog call is expected each time.
        open();
        ASSERT_EQ(ctx->dialogs.calls.size(), 1u);
        EXPECT_EQ(ctx->dialogs.calls[0].text,
                  text.isEmpty() ? u"Dosya Okunurken Hata Oluştu\r\nMeursing.DLL: Dosya bulunamadı"_s
                                 : u"Dosya Okunurken Hata Oluştu\r\nMeursing.DLL, satır 6: "_s +
                                       errorDescription(ErrPastEndOfFile));
        EXPECT_EQ(ctx->dialogs.calls[0].title, u"Hata"_s);
        EXPECT_EQ(ctx->dialogs.calls[0].icon, MessageIcon::Error);
        box(0)->setText(u"1"_s);
        box(2)->setText(u"1"_s);
        box(4)->setText(u"1"_s);
        box(6)->setText(u"1"_s);
        // The truncated file still yields code 7051 from the rows read before the cut, but a
        // missing file yields no code at all.
        EXPECT_EQ(box(12)->text(), text.isEmpty() ? QString() : u"7051"_s);
        // The table value is empty in both runs, because reading stopped before any amounts.
        EXPECT_EQ(box(13)->text(), QString()); // no amounts were read
    }
}

TEST_F(MeursingWindow, TodaysEuroRateGivesLiraAmountsGroupedWithTwoDecimals) {
    typeInto(0, u"1"_s);
    typeInto(2, u"1"_s);
    typeInto(4, u"1"_s);
    typeInto(6, u"1"_s);
    typeInto(8, u"2000"_s);
    typeInto(10, u"48"_s);
    // A comma in the whole part of the rate moves focus to its decimals box without entering the
    // comma.
    QTest::keyClick(box(10), Qt::Key_Comma); // moves on to the decimals
    ASSERT_EQ(focused(), box(11));
    QTest::keyClicks(box(11), u"50"_s);
    EXPECT_EQ(box(10)->text(), u"48"_s);
    EXPECT_EQ(box(11)->text(), u"50"_s);
    // The lira amounts are the euro amounts times 48,50: 250 × 48,50 = 12.125,00 and 95 × 48,50 =
    // 4.607,50.
    EXPECT_EQ(results(), (QStringList{u"7051"_s, u"12.5"_s, u"4.75"_s, u"250,00"_s, u"95,00"_s,
                                      u"12.125,00"_s, u"4.607,50"_s}));
    QStringList captions;
    for (const QLabel* l : window->findChildren<QLabel*>())
        captions << l->text();
    // The caption and the accessible name both say TL, never YTL.
    EXPECT_TRUE(captions.contains(u"T.K.F. (TL)"_s));
    EXPECT_FALSE(captions.contains(u"T.K.F. (YTL)"_s));
    EXPECT_EQ(box(17)->accessibleName(), u"T.K.F. (TL) (T1)"_s);
}

TEST_F(MeursingWindow, ContentsOverAHundredPercentSayWhyAndGiveNoCode) {
    auto* why = window->findChild<QLabel*>(u"KodUyarisi"_s);
    ASSERT_NE(why, nullptr);
    box(0)->setText(u"1"_s);
    box(2)->setText(u"1"_s);
    box(4)->setText(u"49"_s);
    box(8)->setText(u"100"_s);
    box(10)->setText(u"2"_s);
    // Sugar is set last, so the total reaches exactly 100 % only at this point, and exactly 100 %
    // still gives a code.
    box(6)->setText(u"49"_s); // 100 % in all
    EXPECT_EQ(box(12)->text(), u"7053"_s);
    EXPECT_TRUE(why->text().isEmpty());
    // Sugar decimals of 01 make the total 100,01 %. This empties every result and the label gives
    // the total.
    box(7)->setText(u"01"_s);
    EXPECT_EQ(results(), (QStringList{{}, {}, {}, {}, {}, {}, {}}));
    EXPECT_EQ(why->text(),
              u"Bileşenlerin toplamı %100,01: %100'ü aşan bir bileşim için kod tespit edilmez."_s);
    // Starch and sugar drop back to 1 first, so with fat 75 the total stays under 100 % and the
    // label explains the missing row instead of the excess.
    box(4)->setText(u"1"_s);
    box(6)->setText(u"1"_s);
    box(0)->setText(u"75"_s); // no row for it; the protein plays no part
    EXPECT_EQ(why->text(), u"Tabloda süt yağı %75,00 olan bir satır yok."_s);
    EXPECT_EQ(box(12)->text(), QString());
}

// A paste must be accepted or refused as a whole, by the same rules as typing. Each box starts
// empty, so a refused paste leaves it empty.
TEST_F(MeursingWindow, APasteBringsInOnlyWhatTheBoxTakesWhenTyped) {
    struct Case {
        const char* name;
        int box;
        QString pasted;
        QString kept; // the box held "" before
    };
    const Case cases[] = {
        {"digits", 0, u"12"_s, u"12"_s},
        {"a sign", 0, u"-5"_s, {}},
        {"a plus sign", 4, u"+5"_s, {}},
        {"letters", 2, u"1a"_s, {}},
        {"a decimal comma", 0, u"1,5"_s, {}},
        {"more digits than the box holds", 1, u"123"_s, {}},
        {"blanks", 6, u" 7"_s, {}},
        {"the rate, three whole digits", 10, u"48"_s, u"48"_s},
        {"a rate with its decimals", 10, u"48,50"_s, {}},
        {"the weight with its grouping", 8, u"2.000"_s, u"2.000"_s},
        {"the weight grouped another way", 8, u"2,000"_s, {}},
        {"the weight, eight digits", 8, u"12345678"_s, {}},
        {"other digits than 0 to 9", 0, u"\u0661\u0662"_s, {}},
    };
    QClipboard* clipboard = QApplication::clipboard();
    for (const Case& c : cases) {
        // Both paths are checked: Ctrl+V and the Paste entry of the box's standard context menu.
        for (bool keyboard : {true, false}) {
            clearInputs();
            clipboard->setText(c.pasted);
            box(c.box)->setFocus();
            if (keyboard) {
                QTest::keyClick(box(c.box), Qt::Key_V, Qt::ControlModifier);
            } else {
                // The menu is owned here and deleted at the end of the iteration.
                std::unique_ptr<QMenu> menu(box(c.box)->createStandardContextMenu());
                QAction* paste = nullptr;
                // The entry is found by its text with mnemonic ampersands removed, which assumes
                // the untranslated English menu.
                for (QAction* a : menu->actions())
                    if (a->text().remove(u'&').startsWith(u"Paste"_s))
                        paste = a;
                ASSERT_NE(paste, nullptr);
                ASSERT_TRUE(paste->isEnabled());
                paste->trigger();
            }
            // Refused cases include a decimal comma and "48,50", even though typing a comma moves
            // focus; a weight grouped with a comma, which Turkish formatting does not use; eight
            // weight digits; and digits outside 0 to 9.
            EXPECT_EQ(box(c.box)->text(), c.kept) << c.name << (keyboard ? " (keys)" : " (menu)");
        }
    }
}

/*
 * Checks GtipBoxes, a row of five digit boxes found by the object names "Gtip(0)" to "Gtip(4)",
 * with maximum lengths 4, 2, 2, 2 and 2. The fixture puts the boxes in a shown, active window and
 * focuses box 0, so focus moves really happen. The tests cover dropping non-digits when typing or
 * setting text, moving the focus on when a box is full, selecting a box's text when it gets the
 * focus, filling the boxes in code, window-specific key handling and arrow navigation.
 */
#include "widgets/gtip_boxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// A shown, active window holding the boxes, so focus changes are real.
class GtipBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes = new GtipBoxes(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(boxes);
        window.show();
        window.activateWindow();
        // Focus checks through focusWidget() only hold in an active window, so the test stops here
        // if the window never becomes active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box(0)->setFocus();
    }
    // Looks the box up by object name, so every test also checks the "Gtip(i)" naming.
    QLineEdit* box(int i) const { return window.findChild<QLineEdit*>(QStringLiteral("Gtip(%1)").arg(i)); }

    QWidget window;
    GtipBoxes* boxes = nullptr;
};

} // namespace

TEST_F(GtipBoxesTest, BoxesAreNamedWithTheirLengths) {
    const int lengths[] = {4, 2, 2, 2, 2};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(box(i), nullptr) << i;
        EXPECT_EQ(box(i)->maxLength(), lengths[i]);
        EXPECT_EQ(boxes->box(i), box(i));
        EXPECT_EQ(boxes->indexOf(box(i)), i);
    }
}

TEST_F(GtipBoxesTest, TypingDropsNonDigitsAndAFullBoxMovesTheFocusOn) {
    // The "a" is dropped, which leaves "01": 2 of 4 digits, so the focus stays in box 0.
    QTest::keyClicks(box(0), QStringLiteral("01a"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("01"));
    EXPECT_EQ(box(0)->cursorPosition(), 2);
    EXPECT_EQ(QApplication::focusWidget(), box(0));

    // Two more digits make "0101", 4 digits, which fills box 0 and moves the focus to box 1; "21"
    // then fills box 1 and moves it to box 2.
    QTest::keyClicks(box(0), QStringLiteral("01"));
    EXPECT_EQ(box(0)->text(), QStringLiteral("0101"));
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    QTest::keyClicks(box(1), QStringLiteral("21"));
    EXPECT_EQ(QApplication::focusWidget(), box(2));
}

TEST_F(GtipBoxesTest, TheCaretStaysAfterTheSameDigits) {
    box(0)->setText(QStringLiteral("01"));
    box(0)->setCursorPosition(1);
    // The caret sits between 0 and 1; the rejected X leaves both the text and the caret at
    // position 1.
    QTest::keyClick(box(0), Qt::Key_X);
    EXPECT_EQ(box(0)->text(), QStringLiteral("01"));
    EXPECT_EQ(box(0)->cursorPosition(), 1);
    QTest::keyClick(box(0), Qt::Key_7);
    // 7 goes in at position 1, so the text becomes "071" and the caret moves to 2.
    EXPECT_EQ(box(0)->text(), QStringLiteral("071"));
    EXPECT_EQ(box(0)->cursorPosition(), 2);
}

TEST_F(GtipBoxesTest, TheLastBoxKeepsTheFocusWhenFull) {
    box(4)->setFocus();
    // Box 4 is the last, so filling it has no next box to move to.
    QTest::keyClicks(box(4), QStringLiteral("99"));
    EXPECT_EQ(box(4)->text(), QStringLiteral("99"));
    EXPECT_EQ(QApplication::focusWidget(), box(4));
}

TEST_F(GtipBoxesTest, AFocusedBoxSelectsItsWholeText) {
    box(2)->setText(QStringLiteral("45"));
    box(2)->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(box(2)->selectedText(), QStringLiteral("45"));

    box(3)->setText(QStringLiteral("12"));
    QTest::mouseClick(box(3), Qt::LeftButton, {}, QPoint(3, box(3)->height() / 2));
    // Lets any queued events run before the selection is checked, since a click would otherwise
    // just place the caret.
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box(3));
    EXPECT_EQ(box(3)->selectedText(), QStringLiteral("12"));

    // The next box after an automatic move is selected too, so typing replaces it.
    box(1)->setText(QStringLiteral("88"));
    box(0)->setFocus();
    box(0)->clear();
    // Filling box 0 moves the focus to box 1 with its "88" selected, so the next "2" replaces the
    // whole text.
    QTest::keyClicks(box(0), QStringLiteral("0101"));
    EXPECT_EQ(box(1)->selectedText(), QStringLiteral("88"));
    QTest::keyClicks(box(1), QStringLiteral("2"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("2"));
}

TEST_F(GtipBoxesTest, ProgrammaticFillingIsFilteredAndDoesNotMoveTheFocus) {
    // "2a1" is filtered to "21", and plainCode() joins the five boxes: "0101" + "21" + "00" gives
    // "01012100".
    boxes->setBoxes(
        {QStringLiteral("0101"), QStringLiteral("2a1"), QStringLiteral("00"), QString(), QString()});
    EXPECT_EQ(boxes->boxes(), (gtip::Boxes{QStringLiteral("0101"), QStringLiteral("21"), QStringLiteral("00"),
                                           QString(), QString()}));
    EXPECT_EQ(boxes->plainCode(), QStringLiteral("01012100"));
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    // setText is filtered too: "x5" keeps only the 5.
    box(3)->setText(QStringLiteral("x5"));
    EXPECT_EQ(box(3)->text(), QStringLiteral("5"));
    boxes->clear();
    EXPECT_EQ(boxes->plainCode(), QString());
}

TEST_F(GtipBoxesTest, WindowsAddTheirOwnKeys) {
    QSignalSpy enter(boxes, &GtipBoxes::returnPressed);
    QList<int> seen;
    // The handler gets the box index and the key event; returning true consumes the key, and false
    // leaves it to the boxes.
    boxes->setKeyHandler([&seen](int index, QKeyEvent* event) {
        if (event->key() != Qt::Key_F5)
            return false;
        seen << index;
        return true;
    });
    QTest::keyClick(box(2), Qt::Key_F5);
    // Return is not handled by the handler, so the boxes emit returnPressed with the index of box
    // 1.
    QTest::keyClick(box(1), Qt::Key_Return);
    EXPECT_EQ(seen, QList<int>{2});
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter.at(0).at(0).toInt(), 1);
}

TEST_F(GtipBoxesTest, ArrowNavigationMovesBetweenBoxesAtTheirEdges) {
    // Arrow navigation is off unless turned on here.
    boxes->setArrowNavigation(true);
    boxes->setBoxes({QStringLiteral("0101"), QStringLiteral("21"), {}, {}, {}});
    boxes->focusBox(1, false);
    QTest::keyClick(box(1), Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    // Left at the start of box 1 puts the caret at the end of "0101" (position 4) in box 0, with
    // nothing selected.
    EXPECT_EQ(box(0)->cursorPosition(), 4);
    EXPECT_FALSE(box(0)->hasSelectedText());

    QTest::keyClick(box(0), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    EXPECT_EQ(box(1)->cursorPosition(), 0);

    // At caret 0 Backspace only moves the focus back, and box 0 keeps all four digits.
    QTest::keyClick(box(1), Qt::Key_Backspace); // caret at 0, no selection
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    EXPECT_EQ(box(0)->text(), QStringLiteral("0101"));

    boxes->focusBox(0, false);
    QTest::keyClick(box(0), Qt::Key_Left); // not from the first box
    EXPECT_EQ(QApplication::focusWidget(), box(0));
}

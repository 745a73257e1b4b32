/*
 * Checks three drawn widgets. FlatButton exposes its caption, without the & mnemonic, as its
 * accessible name, follows setText, clicks like a normal button and switches between its normal,
 * hover and pressed colours. ProgressBar fills a width in proportion to its value and reports that
 * value through an accessible value interface. BalloonTip shows only one balloon at a time and
 * closes when clicked.
 */
#include "widgets/balloon_tip.h"
#include "widgets/flat_button.h"
#include "widgets/progress_bar.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace velora;

TEST(FlatButtonTest, CaptionIsTheAccessibleNameAndClicksWork) {
    // "&Oku" marks a mnemonic, and the name read out is "Oku" without the ampersand.
    FlatButton button(QStringLiteral("&Oku"));
    button.setObjectName(QStringLiteral("XPButton1"));
    button.show();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&button);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Oku"));
    button.setText(QStringLiteral("Excel'e Gönder"));
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Excel'e Gönder"));

    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(FlatButtonTest, HoverChangesTheColour) {
    FlatButton button(QStringLiteral("Ara"));
    // The three colours are used for normal, hover and pressed, as the checks below show.
    button.setColors(Qt::white, Qt::yellow, Qt::blue);
    EXPECT_EQ(button.currentColor(), QColor(Qt::white));
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.currentColor(), QColor(Qt::yellow));
    button.setDown(true);
    // While the mouse is still over the button, the pressed colour wins over the hover colour.
    EXPECT_EQ(button.currentColor(), QColor(Qt::blue));
    button.setDown(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.currentColor(), QColor(Qt::white));
}

TEST(ProgressBarTest, FillsInProportionAndReportsItsValue) {
    ProgressBar bar;
    bar.resize(102, 14);
    bar.setRange(0, 4);
    bar.setBarColor(QColor(0, 0, 128));
    struct Case {
        int value;
        int filled;
    };
    // A 102-pixel bar over the range 0 to 4 fills 100 pixels when full, so value 1 gives 25 and
    // value 2 gives 50.
    for (const Case c : {Case{0, 0}, Case{1, 25}, Case{2, 50}, Case{4, 100}}) {
        bar.setValue(c.value);
        EXPECT_EQ(bar.filledWidth(), c.filled) << c.value;
    }
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&bar);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ProgressBar);
    ASSERT_NE(a->valueInterface(), nullptr);
    // The last value set in the loop is 4.
    EXPECT_EQ(a->valueInterface()->currentValue().toInt(), 4);
    bar.grab(); // paints without trouble
}

TEST(BalloonTipTest, ShowsOneBalloonAtATimeAndClosesOnClick) {
    QWidget anchor;
    anchor.resize(100, 20);
    anchor.show();
    BalloonTip* first = BalloonTip::showBalloon(&anchor, QStringLiteral("Bilgi"), QStringLiteral("İlk"), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(BalloonTip::current(), first);
    // A second balloon replaces the first as current().
    BalloonTip* second = BalloonTip::showBalloon(&anchor, QStringLiteral("GTİP"),
                                                 QStringLiteral("Uzun bir açıklama metni"), 0);
    EXPECT_EQ(BalloonTip::current(), second);
    EXPECT_EQ(second->title(), QStringLiteral("GTİP"));
    EXPECT_EQ(second->text(), QStringLiteral("Uzun bir açıklama metni"));
    EXPECT_TRUE(second->isVisible());
    QTest::mouseClick(second, Qt::LeftButton);
    // current() is checked only after posted deferred deletions have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(BalloonTip::current(), nullptr);
}

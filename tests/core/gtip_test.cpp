/*
 * Checks helpers for tariff position numbers. split cuts a digit string into five boxes of 4, 2,
 * 2, 2 and 2 digits, and dotted joins the boxes back with dots. heading puts a dot after the first
 * two digits. plain and digitsOnly drop everything but digits, digitCount counts the digits, and
 * headingKey keeps the first four digits.
 */
#include "core/gtip.h"

#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

// dotted stops after the first box that is not full, or before the first empty box. For example,
// "0101", "2", "00" gives "0101.2", because box 2 holds one digit.
TEST(Gtip, Dotted) {
    const std::pair<gtip::Boxes, QString> cases[] = {
        {{u"0101"_s, u"21"_s, u"00"_s, u"00"_s, u"00"_s}, u"0101.21.00.00.00"_s},
        {{u"0101"_s, u"21"_s, u""_s, u""_s, u""_s}, u"0101.21"_s},
        {{u"0101"_s, u"2"_s, u"00"_s, u""_s, u""_s}, u"0101.2"_s}, // box 2 not full: stop
        {{u"010"_s, u"21"_s, u""_s, u""_s, u""_s}, u"010"_s},      // box 1 not full
        {{u"0101"_s, u""_s, u"00"_s, u""_s, u""_s}, u"0101"_s},    // empty box ends it
        {{u""_s, u""_s, u""_s, u""_s, u""_s}, u""_s},
    };
    for (const auto& [boxes, text] : cases)
        EXPECT_EQ(gtip::dotted(boxes), text);
}

TEST(Gtip, HeadingPlainSplit) {
    EXPECT_EQ(gtip::heading(u"0101"), u"01.01");
    // Three digits give "01.0", and two or fewer get no dot.
    EXPECT_EQ(gtip::heading(u"010"), u"01.0");
    EXPECT_EQ(gtip::heading(u"01"), u"01");
    EXPECT_EQ(gtip::heading(u""), u"");
    EXPECT_EQ(gtip::plain(u"(0101.21.00.00.00)"), u"010121000000");
    EXPECT_EQ(gtip::plain(u"01.01"), u"0101");
    EXPECT_EQ(gtip::split(u"010121000000"), (gtip::Boxes{u"0101"_s, u"21"_s, u"00"_s, u"00"_s, u"00"_s}));
    // split fills the boxes in order, leaving a short last box and empty boxes after it: "0101219"
    // gives 0101, 21, 9, then two empty boxes.
    EXPECT_EQ(gtip::split(u"0101219"), (gtip::Boxes{u"0101"_s, u"21"_s, u"9"_s, u""_s, u""_s}));
    EXPECT_EQ(gtip::split(u"01"), (gtip::Boxes{u"01"_s, u""_s, u""_s, u""_s, u""_s}));
}

TEST(Gtip, PositionNumberParts) {
    EXPECT_EQ(gtip::digitCount(u"0101.21.00.00.00"), 12);
    EXPECT_EQ(gtip::digitCount(u"01.01"), 4);
    EXPECT_EQ(gtip::digitCount(u""), 0);
    EXPECT_EQ(gtip::headingKey(u"01.01"), u"0101");
    // headingKey reads the digits across the dots and keeps four; "85" has fewer than four and
    // comes back whole.
    EXPECT_EQ(gtip::headingKey(u"0101.21.00"), u"0101");
    EXPECT_EQ(gtip::headingKey(u"85"), u"85");
    EXPECT_EQ(gtip::digitsOnly(u"01a.2 3-"), u"0123");
}

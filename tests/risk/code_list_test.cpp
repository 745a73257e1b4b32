/*
 * Checks the readers that turn a broker's list into customs codes. codesOfText takes text bytes,
 * readCodeList reads a file (here a workbook, or a path that does not exist), and codesOfWorkbook
 * takes workbook bytes directly. Every reader keeps only the first field of each entry, and
 * failures come back as a Result with no codes.
 */
#include "platform/workbook.h"
#include "risk/code_list.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;

// Each line gives its first field, cut at a semicolon, tab or comma, with leading blanks dropped.
// Blank lines and empty input give no code.
TEST(RiskCodeList, TextListsTakeTheFirstColumn) {
    struct Case {
        QByteArray bytes;
        QStringList codes;
    } cases[] = {
        {"0101.21\r\n8471.30.00.00.00\r\n", {u"0101.21"_s, u"8471.30.00.00.00"_s}},
        {"\xEF\xBB\xBF"
         "0101;canl\xC4\xB1 atlar\n\n  2203\tbira\n",
         {u"0101"_s, u"2203"_s}},
        {"8517.13,telefon,5 adet\n", {u"8517.13"_s}},
        {"0101,\xFE"
         "eker\n",
         {u"0101"_s}}, // Windows-1254 text
        {"", {}},
    };
    // The input bytes are streamed after a failure, so the failing case can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(risk::codesOfText(c.bytes), c.codes) << c.bytes.toStdString();
}

// Only column A of the first sheet counts: column B, the empty row 3 and the second sheet's 9999
// add nothing.
TEST(RiskCodeList, WorkbooksGiveColumnAOfTheFirstSheet) {
    QTemporaryDir dir;
    Workbook book;
    Worksheet& s = book.activeSheet();
    s.setText(1, 1, u"0101.21"_s);
    s.setText(1, 2, u"açıklama"_s);
    s.setNumber(2, 1, 101210000); // typed as a number: the leading zero is gone
    s.setText(4, 1, u"8471.30.00.00.00"_s);
    s.setText(5, 2, u"B sütunu yalnız"_s);
    book.addSheet(u"İkinci"_s).setText(1, 1, u"9999"_s);
    const QString path = dir.filePath(u"liste.xlsx"_s);
    ASSERT_TRUE(writeXlsx(book, path).ok());
    const Result<QStringList> codes = risk::readCodeList(path);
    ASSERT_TRUE(codes.ok()) << codes.failure->description.toStdString();
    // The number 101210000 comes back as the ten-digit text 0101210000, in sheet row order.
    EXPECT_EQ(codes.value, (QStringList{u"0101.21"_s, u"0101210000"_s, u"8471.30.00.00.00"_s}));
}

TEST(RiskCodeList, MissingAndBrokenFiles) {
    QTemporaryDir dir;
    EXPECT_EQ(risk::readCodeList(dir.filePath(u"yok.txt"_s)).failure->number, ErrFileNotFound);
    // A truncated byte string must fail without any partial codes.
    const Result<QStringList> broken = risk::codesOfWorkbook(QByteArray("PK\x03\x04 kırık"), u"x.xlsx"_s);
    ASSERT_FALSE(broken.ok());
    EXPECT_TRUE(broken.value.isEmpty());
}

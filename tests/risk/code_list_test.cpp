#include "platform/workbook.h"
#include "risk/code_list.h"
#include "support/zip_builder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;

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
    for (const Case& c : cases)
        EXPECT_EQ(risk::codesOfText(c.bytes), c.codes) << c.bytes.toStdString();
}

namespace {
QByteArray utf16(const QString& text, bool bigEndian) {
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
    for (QChar c : text) {
        const char hi = static_cast<char>(c.unicode() >> 8), lo = static_cast<char>(c.unicode() & 0xFF);
        out.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return out;
}
} // namespace

// Every code with its physical line: blank lines counted, whatever ends the lines and whatever the
// encoding a spreadsheet or an editor saved the list in.
TEST(RiskCodeList, TextListsKeepTheirPhysicalLines) {
    const QString text = u"GTİP;Açıklama\r\n\r\n0101.21;atlar\r\n\r\n\r\n8471.30\tbilgisayar\r\n"_s;
    const std::vector<std::pair<int, QString>> expected{{1, u"GTİP"_s}, {3, u"0101.21"_s}, {6, u"8471.30"_s}};
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8, CR LF", text.toUtf8()},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 little-endian with its mark", utf16(text, false)},
        {"UTF-16 big-endian with its mark", utf16(text, true)},
        {"CR only", QString(text).replace(u"\r\n"_s, u"\r"_s).toUtf8()},
        {"LF only", QString(text).replace(u"\r\n"_s, u"\n"_s).toUtf8()},
        {"Windows-1254",
         QByteArray("GT\xDDP;A\xE7\xFDklama\r\n\r\n0101.21;atlar\r\n\r\n\r\n8471.30\tbilgisayar")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, QString>> got;
        for (const risk::ListedCode& l : risk::listedCodesOfText(c.bytes))
            got.push_back({l.line, l.code});
        EXPECT_EQ(got, expected);
    }
    // Line 44 after blank lines is line 44.
    QByteArray many;
    for (int i = 1; i < 44; ++i)
        many += i % 7 == 0 ? "\r\n" : "0101\r\n";
    many += "01x1\r\n";
    EXPECT_EQ(risk::listedCodesOfText(many).back().line, 44);
}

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
    EXPECT_EQ(codes.value, (QStringList{u"0101.21"_s, u"0101210000"_s, u"8471.30.00.00.00"_s}));
}

TEST(RiskCodeList, MissingAndBrokenFiles) {
    QTemporaryDir dir;
    EXPECT_EQ(risk::readCodeList(dir.filePath(u"yok.txt"_s)).failure->number, ErrFileNotFound);
}

TEST(RiskCodeList, HostileWorkbooksAreRefusedAndNothingHangs) {
    const QByteArray good = test::makeXlsx(R"(<worksheet><sheetData><row><c r="A1" t="s"><v>0</v></c></row>
        <row><c r="A2"><v>101210000</v></c></row></sheetData></worksheet>)",
                                           "<sst><si><t>8471.30</t></si></sst>");
    QByteArray deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<x>";
    std::vector<std::pair<QString, QByteArray>> many;
    for (int i = 0; i < 10001; ++i)
        many.emplace_back(u"e%1"_s.arg(i), QByteArray());
    const QByteArray laughs = R"(<?xml version="1.0"?><!DOCTYPE w [<!ENTITY a "0101010101">
        <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>)";
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"zip signature then text", "PK\x03\x04 kırık", "not a zip"},
        {"truncated workbook", good.left(good.size() / 2), "not a zip"},
        {"no first sheet", test::makeZip({{u"xl/workbook.xml"_s, "<workbook/>"}}), "first sheet"},
        {"sheet of entity expansions",
         test::makeXlsx(laughs + R"(<worksheet><sheetData><row><c r="A1" t="inlineStr"><is><t>&c;</t></is></c></row></sheetData></worksheet>)"),
         "document type"},
        {"shared strings of entity expansions",
         test::makeXlsx(R"(<worksheet><sheetData><row><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)",
                        laughs + "<sst><si><t>&c;</t></si></sst>"),
         "document type"},
        {"sheet nested 100 000 deep", test::makeXlsx("<worksheet>" + deep), "deeper"},
        {"more entries than allowed", test::makeZip(many), "entries"},
        {"broken sheet xml", test::makeXlsx(R"(<worksheet><sheetData><row><c r="A1"><v>0101</v></row>)"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<QStringList> codes = risk::codesOfWorkbook(c.bytes, u"x.xlsx"_s);
        ASSERT_FALSE(codes.ok());
        EXPECT_EQ(codes.failure->file.left(6), u"x.xlsx"_s);
        EXPECT_TRUE(codes.failure->description.contains(QString::fromUtf8(c.reason)))
            << codes.failure->description.toStdString();
        for (const QString& code : codes.value)
            EXPECT_LT(code.size(), 100);
    }
    const Result<QStringList> read = risk::codesOfWorkbook(good, u"x.xlsx"_s);
    ASSERT_TRUE(read.ok()) << read.failure->description.toStdString();
    EXPECT_EQ(read.value, (QStringList{u"8471.30"_s, u"0101210000"_s}));
}

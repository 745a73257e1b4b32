// A list of goods at once: text, CSV and workbook lists with their line numbers, blank and junk
// lines reported, a header row left out, a file that is not what it says refused.
#include "platform/workbook.h"
#include "suggest/suggest_batch.h"
#include "suggest/suggest_test_data.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::suggest;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {

// The tariff period used both for writing the test data and for building the index.
constexpr int kYear = 2026;

class SuggestBatchTest : public ::testing::Test {
protected:
    // The index is built once per test. readBatchList takes it to tell whether a line has words
    // worth classifying.
    void SetUp() override {
        velora::test::writeSuggestTariff(data, kYear);
        Sources s;
        s.dataRoot = data.root();
        s.period = kYear;
        s.today = QDate(2026, 1, 10);
        index = SuggestIndex::build(s);
    }
    // Writes the bytes as given, so each case controls its own encoding. EXPECT is used because
    // ASSERT cannot be used in a function that returns a value.
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = folder.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Joins each item into "line:text", so one comparison checks numbers and texts together.
    static QStringList items(const BatchList& list) {
        QStringList out;
        for (const BatchItem& i : list.items)
            out << QString::number(i.line) + u':' + i.text;
        return out;
    }
    static QStringList skipped(const BatchList& list) {
        QStringList out;
        for (const SkippedLine& s : list.skipped)
            out << QString::number(s.line) + u':' + s.why;
        return out;
    }
    TempDataRoot data;
    QTemporaryDir folder;
    SuggestIndex index;
};

} // namespace

TEST_F(SuggestBatchTest, ListsOfEachKindGiveTheirItemsWithTheirLines) {
    const struct {
        const char* name;
        const char* fileName;
        QByteArray bytes;
        QStringList items;
        QStringList skipped;
        // The expected header line, or 0 when the list has none.
        int header;
    } cases[] = {
        {"text with blank and junk lines",
         "fatura.txt",
         "Dizüstü bilgisayar\n\n   \n#####\nKulaklık\r\n12345 --- 678\n8471.30\nDeri el çantası",
         {u"1:Dizüstü bilgisayar"_s, u"5:Kulaklık"_s, u"7:8471.30"_s, u"8:Deri el çantası"_s},
         {u"2:boş satır"_s, u"3:boş satır"_s, u"4:sınıflandırılacak kelime yok: #####"_s,
          u"6:sınıflandırılacak kelime yok: 12345 --- 678"_s},
         0},
        {"text in Windows-1254 with a header line",
         "liste.txt",
         "E\xFEyan\xFDn Tan\xFDm\xFD\r\nAk\xFDll\xFD telefon\r\nKulakl\xFDk\r\n",
         {u"2:Akıllı telefon"_s, u"3:Kulaklık"_s},
         {},
         1},
        {"CSV: first column, quoted commas and line breaks",
         "fatura.csv",
         "Tanım,Adet,Tutar\n\"Deri el çantası, kadın\",3,120\n\"Kulaklık\nkablolu\",10,50\n,4,5\nBal,1,2\n",
         {u"2:Deri el çantası, kadın"_s, u"3:Kulaklık\nkablolu"_s, u"6:Bal"_s},
         {u"5:boş satır"_s},
         1},
        {"CSV with semicolons",
         "fatura.csv",
         "Kulaklık;2\nAkıllı telefon;1\n",
         {u"1:Kulaklık"_s, u"2:Akıllı telefon"_s},
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file name decides the kind of list. Both CSV cases reuse "fatura.csv", so each write
        // replaces the previous file.
        const Result<BatchList> list = readBatchList(file(QString::fromUtf8(c.fileName), c.bytes), index);
        // The failure is printed only when the read did not succeed, and the loop stops there.
        ASSERT_TRUE(list.ok()) << list.failure->description.toStdString();
        EXPECT_EQ(items(list.value), c.items) << items(list.value).join(u'|').toStdString();
        EXPECT_EQ(skipped(list.value), c.skipped) << skipped(list.value).join(u'|').toStdString();
        EXPECT_EQ(list.value.headerLine, c.header);
    }
}

// Row 3 is left empty and is expected to be neither an item nor a skipped line. The number in row
// 5 comes back as the text "8471", and the blank cell in row 6 is reported as empty.
TEST_F(SuggestBatchTest, WorkbookListsReadColumnAOfTheFirstSheet) {
    Workbook book;
    Worksheet& sheet = book.addSheet(u"Fatura"_s);
    sheet.setText(1, 1, u"Eşyanın tanımı"_s);
    sheet.setText(1, 2, u"Adet"_s);
    sheet.setText(2, 1, u"Dizüstü bilgisayar"_s);
    sheet.setText(4, 1, u"Kulaklık"_s);
    sheet.setNumber(5, 1, 8471);
    sheet.setText(6, 1, u"   "_s);
    const QString path = folder.filePath(u"fatura.xlsx"_s);
    ASSERT_TRUE(writeXlsx(book, path).ok());
    const Result<BatchList> list = readBatchList(path, index);
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.value.headerLine, 1);
    EXPECT_EQ(items(list.value), QStringList({u"2:Dizüstü bilgisayar"_s, u"4:Kulaklık"_s, u"5:8471"_s}));
    EXPECT_EQ(skipped(list.value), QStringList{u"6:boş satır"_s});

    // Workbooks in name only, and files that are not there.
    const struct {
        const char* name;
        QString path;
    } broken[] = {
        {"text named .xlsx", file(u"sahte.xlsx"_s, "Dizüstü bilgisayar\n")},
        {"zip without a sheet", file(u"bos.xlsx"_s, QByteArray("PK\x03\x04", 4) + QByteArray(60, '\0'))},
        {"missing", folder.filePath(u"yok.txt"_s)},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        const Result<BatchList> r = readBatchList(b.path, index);
        // Every broken file must fail, name its own path and give no items.
        ASSERT_TRUE(r.failure.has_value());
        EXPECT_EQ(r.failure->file, b.path);
        EXPECT_TRUE(r.value.items.empty());
    }
}

// With two suggestions per row, each suggestion takes three columns from column 3: the first uses
// 3 to 5, the second 6 to 8, which is why "2. Güven" sits in column 8.
TEST_F(SuggestBatchTest, WorkbookOfResultsHasARowPerItem) {
    BatchWorkbook book(2);
    const BatchItem first{3, u"Kulaklık"_s};
    // Asks for two suggestions to match the workbook's width.
    const std::vector<Suggestion> found = index.suggest(first.text, {Level::Position, 2, {}});
    ASSERT_FALSE(found.empty());
    book.add(first, found);
    // An item with no suggestions still gets a row with its line and text, but its code cells stay
    // empty.
    book.add({7, u"zzzqqq"_s}, {});
    const Worksheet& sheet = book.workbook().sheet(0);
    EXPECT_EQ(sheet.text(1, 1), u"Satır"_s);
    EXPECT_EQ(sheet.text(1, 3), u"1. GTİP"_s);
    EXPECT_EQ(sheet.text(1, 8), u"2. Güven"_s);
    EXPECT_EQ(sheet.text(2, 1), u"3"_s);
    EXPECT_EQ(sheet.text(2, 2), u"Kulaklık"_s);
    EXPECT_EQ(sheet.text(2, 3), u"8518.30.00.00.00"_s);
    EXPECT_EQ(sheet.text(2, 4), u"Kulaklıklar"_s);
    EXPECT_EQ(sheet.text(2, 5), confidenceWord(found.front().confidence));
    EXPECT_EQ(sheet.text(3, 1), u"7"_s);
    EXPECT_EQ(sheet.text(3, 3), QString());
}

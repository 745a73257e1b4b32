#include "risk/risk_export.h"
#include "risk/risk_fixture.h"
#include "support/xlsx_reader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;
using namespace velora::risk;

namespace {

class RiskExport : public ::testing::Test {
protected:
    void SetUp() override { test::writeRiskFixture(data); }

    RiskExportInput input(const QString& code, Mode mode = Mode::Import, const QString& year = u"2026"_s) {
        const SearchPlan plan = planSearch(mode, year);
        SearchOutcome o = runSearch(data.root(), plan, gtip::split(gtip::plain(code)), false, u"ali"_s);
        return {o.risk, o.rate, plan.riskTitle, plan.rateTitle};
    }

    // Writes the workbook and reads it back.
    std::unique_ptr<test::XlsxReader> written(const RiskExportInput& in) {
        const QString path = out.filePath(u"risk.xlsx"_s);
        const Result<bool> w = writeXlsx(buildRiskWorkbook(in, u"https://velora.example"_s), path);
        EXPECT_TRUE(w.ok());
        auto reader = std::make_unique<test::XlsxReader>(path);
        EXPECT_TRUE(reader->ok()) << reader->error().toStdString();
        return reader;
    }

    test::TempDataRoot data;
    QTemporaryDir out;
};

} // namespace

TEST_F(RiskExport, ImportSearchGivesBothPartsWithGroupedNotes) {
    const RiskExportInput in = input(u"0101.21"_s);
    const auto x = written(in);
    EXPECT_TRUE(x->landscape());
    EXPECT_EQ(x->title(), u"Velora - "_s + in.baslik);
    EXPECT_EQ(x->header().left, u"Velora - "_s + in.baslik);
    EXPECT_EQ(x->footer().center, u"https://velora.example"_s);
    const double widths[] = {13, 9, 35, 70};
    for (int c = 1; c <= 4; ++c)
        EXPECT_NEAR(x->columnWidth(c).value_or(0), widths[c - 1], 0.01) << c;

    // Risk header and its look.
    EXPECT_EQ(x->cellText(u"A1"_s), u"GTİP No"_s);
    EXPECT_EQ(x->cellText(u"B1"_s), u"Kritik Adı"_s);
    EXPECT_EQ(x->cellText(u"C1"_s), u"Kritiğe Konu Eşya ve/veya Açıklamalar"_s);
    EXPECT_EQ(x->cellText(u"D1"_s), u"Mevzuatla İlgili Açıklama"_s);
    const test::XlsxStyle head = x->style(u"B1"_s);
    EXPECT_TRUE(head.bold);
    EXPECT_EQ(head.fillColor, palette::rgb(palette::Grey));
    EXPECT_EQ(head.fontColor, palette::rgb(palette::White));
    EXPECT_EQ(head.fontName, u"Times New Roman"_s);
    EXPECT_EQ(x->rowHeight(1), std::optional<double>(20));

    // Rows without the archive row: 8 risk rows on sheet rows 2..9.
    EXPECT_EQ(x->cellText(u"A2"_s), u" 0101.21"_s);
    EXPECT_EQ(x->cellText(u"B2"_s), u"Gözetim"_s);
    EXPECT_EQ(x->cellText(u"C2"_s), u"Damızlık atlar"_s);
    // A note of two lines: one line feed between them.
    EXPECT_EQ(x->cellText(u"D2"_s), u"Gözetim uygulanır.\n2025/3 sayılı tebliğ"_s);
    EXPECT_EQ(x->cellText(u"A9"_s), u" 0101.21"_s);
    EXPECT_FALSE(x->cellText(u"C10"_s).startsWith(u"Tarife,Menşei"));
    // The restricted record's three rows share one merged note (sheet rows 6..8).
    const QStringList merges = x->mergedRanges();
    EXPECT_TRUE(merges.contains(u"D6:D8"_s)) << merges.join(u' ').toStdString();
    EXPECT_TRUE(merges.contains(u"D4:D5"_s));
    EXPECT_TRUE(x->cellText(u"D6"_s).startsWith(u"SAYIN ALİ, BU BİLGİLER HİZMETE ÖZELDİR.\n"));
    // Group colours: group 4 green in A to C and in the note.
    EXPECT_EQ(x->style(u"A6"_s).fontColor, palette::rgb(palette::Green));
    EXPECT_EQ(x->style(u"D6"_s).fontColor, palette::rgb(palette::Green));
    // The Gazette line is olive in A to C, its note stays in the group colour (group 0, purple).
    EXPECT_EQ(x->style(u"C9"_s).fontColor, palette::rgb(palette::Olive));
    EXPECT_EQ(x->style(u"D9"_s).fontColor, palette::rgb(palette::Purple));
    EXPECT_TRUE(x->style(u"C2"_s).wrap);
    EXPECT_EQ(x->style(u"C2"_s).horizontal, u"justify"_s);
    EXPECT_EQ(x->style(u"A2"_s).vertical, u"top"_s);
    // The height rule leaves room for the note below a group's last row.
    EXPECT_GT(x->rowHeight(2).value_or(0), 15);

    // Rate part: header two rows below the last risk row.
    EXPECT_EQ(x->cellText(u"A11"_s), u"Gtip Numarası"_s);
    EXPECT_EQ(x->cellText(u"B11"_s), u"Vergi Oranları ve Tanımı"_s);
    EXPECT_EQ(x->cellText(u"D11"_s), u"Rejim Kararı Açıklaması"_s);
    EXPECT_TRUE(merges.contains(u"B11:C11"_s));
    EXPECT_EQ(x->cellText(u"A12"_s), u" 0101.21.00.00.00"_s);
    EXPECT_TRUE(merges.contains(u"B12:C12"_s));
    EXPECT_EQ(x->cellText(u"D12"_s), u"İthalat Rejimi Kararı 2026\nEk I sayılı liste"_s);
}

TEST_F(RiskExport, ExportSearchWritesTheRiskPartOnly) {
    const RiskExportInput in = input(u"0101"_s, Mode::Export, u"2005"_s);
    ASSERT_FALSE(in.rate.empty());
    const auto x = written(in);
    EXPECT_EQ(x->cellText(u"A2"_s), u" 0101"_s);
    EXPECT_EQ(x->lastRowWithValue(), 2);
}

TEST_F(RiskExport, OnlyTheArchiveRowLeavesTheRateHeaderInRowTwo) {
    data.writeRecords(u"Risk ithalati2026.dll"_s, {test::riskRecord(u"x"_s, {u"9999,y"_s}, u"n"_s, {})});
    const RiskExportInput in = input(u"0101.21"_s);
    ASSERT_EQ(in.risk.size(), 1u);
    ASSERT_TRUE(in.risk[0].archive);
    const auto x = written(in);
    EXPECT_EQ(x->cellText(u"A1"_s), u"GTİP No"_s);
    EXPECT_EQ(x->cellText(u"A2"_s), u"Gtip Numarası"_s);
    EXPECT_EQ(x->cellText(u"A3"_s), u" 0101.21.00.00.00"_s);
}

TEST_F(RiskExport, NoteCellsAndTheWrappedMeasure) {
    EXPECT_EQ(noteCellText(u"a\r\nb\tc"_s), u"a\nb    c"_s);
    const double one = wrappedTextHeight(u"kısa"_s, 70);
    EXPECT_DOUBLE_EQ(one, lineHeight(SheetFont::TimesNewRoman9));
    EXPECT_DOUBLE_EQ(wrappedTextHeight(u"a\nb"_s, 70), 2 * one);
    EXPECT_DOUBLE_EQ(wrappedTextHeight(u"a\n\nb"_s, 70), 3 * one);
    // Capitals take more room than small letters; a word wider than the column breaks inside.
    const QString small(60, u'e'), capitals(60, u'W');
    EXPECT_LT(wrappedTextHeight(small, 35), wrappedTextHeight(capitals, 35));
    EXPECT_GE(wrappedTextHeight(QString(400, u'z'), 35), 4 * one);
    // Turkish letters measure as their base letters, the default font wider and taller.
    EXPECT_DOUBLE_EQ(wrappedTextHeight(u"ŞİŞLİ ÇĞÜÖ"_s.repeated(20), 35),
                     wrappedTextHeight(u"SISLI CGUO"_s.repeated(20), 35));
    EXPECT_GT(wrappedTextHeight(small.repeated(4), 35, SheetFont::Default),
              wrappedTextHeight(small.repeated(4), 35, SheetFont::TimesNewRoman9));
    // Lines break at blanks and keep every character of the text between them.
    const QString words = u"Gümrük Kanununun 241 inci maddesi uygulanır ve belge aranır. "_s.repeated(12);
    QString joined;
    for (const WrappedLine& l : wrapText(words, 35, SheetFont::TimesNewRoman9))
        joined += words.mid(l.start, l.end - l.start) + u' ';
    EXPECT_EQ(joined.simplified(), words.simplified());
}

namespace {

// Every cell text of column D from `from` to the sheet's last row, joined; and the row heights.
QString columnText(const test::XlsxReader& x, const QString& column, int from, int to) {
    QString out;
    for (int r = from; r <= to; ++r)
        out += x.cellText(column + QString::number(r)) + u' ';
    return out;
}

// The last row the sheet uses: the last value or the end of the last merged block.
int lastUsedRow(const test::XlsxReader& x) {
    int last = x.lastRowWithValue();
    for (const QString& m : x.mergedRanges()) {
        const QString end = m.section(u':', 1);
        last = std::max(last, end.mid(1).toInt());
    }
    return last;
}

QString withoutBlanks(QString text) {
    text.remove(QRegularExpression(u"\\s"_s));
    return text;
}

} // namespace

// A note longer than a row and longer than a cell holds: rows stay printable (at most 409 pt),
// the note goes on in the rows below, merged with its group, and not a character is lost.
TEST_F(RiskExport, LongNotesContinueInTheirGroupAndReadBackWhole) {
    struct Case {
        const char* name;
        int words; // about 8 characters a word
        bool risk; // in the risk part (Times New Roman 9) or alone in the rate part (default font)
    } cases[] = {{"5 238 characters", 650, true},
                 {"40 000 characters", 5000, true},
                 {"40 000 characters, rate part only", 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString note;
        for (int i = 0; i < c.words; ++i)
            note += (i % 97 == 0 ? u"\r\n"_s : QString()) + u"KARAR%1 "_s.arg(i, 3, 10, QLatin1Char('0'));
        RiskExportInput in;
        in.baslik = planSearch(Mode::Import, u"2026"_s).riskTitle;
        RiskRow row;
        row.code = u"0101.21"_s;
        row.description = u"Damızlık atlar"_s;
        row.group = 1;
        row.firstOfRecord = true;
        row.note = note;
        RiskRow second = row;
        second.code = u"0101.29"_s;
        second.firstOfRecord = false;
        (c.risk ? in.risk : in.rate) = {row, second};
        const auto x = written(in);
        const int first = c.risk ? 2 : 3; // the rate part alone starts below an empty row 1
        const int last = lastUsedRow(*x);
        ASSERT_GT(last, first + 1);
        EXPECT_EQ(withoutBlanks(columnText(*x, u"D"_s, first, last)), withoutBlanks(noteCellText(note)));
        double total = 0;
        for (int r = first; r <= last; ++r) {
            const double h = x->rowHeight(r).value_or(0);
            EXPECT_GT(h, 0) << r;
            EXPECT_LE(h, kMaxRowHeight) << r;
            EXPECT_LE(x->cellText(u"D"_s + QString::number(r)).size(), kMaxCellChars) << r;
            total += h;
        }
        const SheetFont font = c.risk ? SheetFont::TimesNewRoman9 : SheetFont::Default;
        EXPECT_GE(total, wrappedTextHeight(noteCellText(note), 70, font));
        // The group's two rows stay the first two; the note's merged blocks cover every row after.
        EXPECT_EQ(x->cellText(u"A"_s + QString::number(first)), u" 0101.21"_s);
        EXPECT_EQ(x->cellText(u"A"_s + QString::number(first + 1)), u" 0101.29"_s);
        QStringList dMerges;
        for (const QString& m : x->mergedRanges())
            if (m.startsWith(u'D'))
                dMerges << m;
        ASSERT_FALSE(dMerges.isEmpty());
        EXPECT_TRUE(dMerges.first().startsWith(u"D"_s + QString::number(first) + u':'));
        EXPECT_TRUE(dMerges.last().endsWith(u":D"_s + QString::number(last)))
            << dMerges.join(u' ').toStdString();
        EXPECT_EQ(x->style(u"D"_s + QString::number(last)).fontName == u"Times New Roman", c.risk);
    }
}

// A description longer than a row holds goes on in the rows below its own, never cut.
TEST_F(RiskExport, LongDescriptionsContinueBelowTheirRow) {
    RiskExportInput in;
    in.baslik = planSearch(Mode::Import, u"2026"_s).riskTitle;
    RiskRow row;
    row.code = u"0101.21"_s;
    row.criterion = u"Gözetim"_s;
    row.description = u"canlı damızlık atlar "_s.repeated(700);
    row.group = 1;
    row.firstOfRecord = true;
    row.note = u"Kısa not"_s;
    in.risk = {row};
    const auto x = written(in);
    const int last = lastUsedRow(*x);
    ASSERT_GT(last, 2);
    EXPECT_EQ(withoutBlanks(columnText(*x, u"C"_s, 2, last)), withoutBlanks(row.description));
    for (int r = 2; r <= last; ++r)
        EXPECT_LE(x->rowHeight(r).value_or(0), kMaxRowHeight) << r;
    EXPECT_EQ(x->cellText(u"D2"_s), u"Kısa not"_s);
    EXPECT_TRUE(x->mergedRanges().contains(u"D2:D"_s + QString::number(last)));
}

/*
 * Tests TarifeKarsilastirma, which shows one chapter from two tariff periods side by side in
 * Liste1 and Liste2. Each test builds a Window that owns a temporary data root, a fake context, a
 * recording Shell and the comparison window. It writes chapter files for tags such as 25, 26 or
 * Ing26, then calls compare() with a comparison kind, a position code and the later year. The
 * checks read row colours and fonts, labels, recorded dialogs, workbooks read back with
 * XlsxReader, and the calls made on the risk tool.
 */
#include "support/fake_context.h"
#include "support/fixture_builder.h"
#include "support/xlsx_reader.h"
#include "tariff/ui/tarife_karsilastirma.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;
using velora::test::FakeContext;
using velora::test::TempDataRoot;

namespace {

// Records what the window writes into the risk search: the code boxes, the period text and a count
// of import searches.
class RecordingRisk : public QObject, public RiskTool {
public:
    // One entry per code box, indexes 0 to 4, compared whole by the risk test.
    QStringList boxes{5};
    QString period;
    int imports = 0;
    void setCodeBox(int index, const QString& text) override { boxes[index] = text; }
    void runImportSearch() override { ++imports; }
    void runExportSearch() override {}
    void setMeUnloadToEnd(bool) override {}
    void setPeriodText(const QString& year) override { period = year; }
};

// Answers every hook with an empty or fixed value, except newRiskWindow, which counts calls and
// returns the single RecordingRisk.
class Shell : public ShellHooks {
public:
    RecordingRisk risk;
    int riskWindows = 0;
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return {}; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return true; }
    QObject* newRiskWindow() override {
        ++riskWindows;
        // The same object comes back each time, so its records add up across openings.
        return &risk;
    }
};

// tag is the period prefix (25, 26 or Ing26) placed in front of the chapter 01 file name.
QString chapterFile(const QString& tag) {
    return u"Dosyalar\\Tarife ve İzahname\\Fasıl\\"_s + tag + u"Fasıl01.dll"_s;
}

// Writes the notes and an empty second header record first, then each row padded with empty fields
// to four.
void writeChapter(const TempDataRoot& data, const QString& tag, const std::vector<QStringList>& rows) {
    std::vector<QStringList> records{{u"Notlar"_s}, {u""_s}};
    for (QStringList r : rows) {
        while (r.size() < 4)
            r << QString();
        records.push_back(r);
    }
    data.writeRecords(chapterFile(tag), records);
}

// Members are built in declaration order, so the data root exists before the fake context and the
// window that use it.
struct Window {
    TempDataRoot data;
    FakeContext fake{data.root()};
    Shell shell;
    TarifeKarsilastirma* window = new TarifeKarsilastirma(fake, shell);
    // The window is deleted in the destructor body, before the members it refers to are destroyed.
    ~Window() { delete window; }
    QTreeWidget* list(const char* name) { return window->findChild<QTreeWidget*>(QString::fromLatin1(name)); }
    QString label(const char* name) { return window->findChild<QLabel*>(QString::fromLatin1(name))->text(); }
    // Reads the foreground of column 0, where the tests look for the red, green and level colours.
    QColor colour(const char* name, int row) { return list(name)->topLevelItem(row)->foreground(0).color(); }
};

} // namespace

// 2025 has 0101.10.10.00.00, and 2026 splits it into ...00.11 and ...00.19. The removed code is
// red (255,0,0) on the left, the added codes green (0,128,0) on the right, and shared rows keep
// their colour.
TEST(TarifeKarsilastirma, SplitPositionRedLeftGreenRightAndCorrelationExport) {
    Window w;
    writeChapter(
        w.data, u"25"_s,
        {{u"01.01"_s, u"Canlı atlar"_s}, {u""_s, u"- Atlar:"_s}, {u"0101.10.10.00.00"_s, u"- - Safkan"_s}});
    writeChapter(w.data, u"26"_s,
                 {{u"01.01"_s, u"Canlı atlar"_s},
                  {u""_s, u"- Atlar:"_s},
                  {u"0101.10.10.00.11"_s, u"- - - Yarış"_s},
                  {u"0101.10.10.00.19"_s, u"- - - Diğerleri"_s}});
    // Only the later year is passed; the labels show that the left list is the year before it.
    w.window->compare(TariffComparisonTool::TurkishPeriods, u"0101"_s, u""_s, u"2026"_s);

    EXPECT_EQ(w.label("Label1"), u"2025 DÖNEMİNDE YÜRÜRLÜKTE OLAN TARİFE CETVELİ"_s);
    EXPECT_EQ(w.label("Label2"), u"2026 DÖNEMİNDE YÜRÜRLÜKTE OLAN TARİFE CETVELİ"_s);
    EXPECT_TRUE(w.fake.dialogs.calls.empty());
    ASSERT_EQ(w.list("Liste1")->topLevelItemCount(), 3);
    ASSERT_EQ(w.list("Liste2")->topLevelItemCount(), 4);
    EXPECT_EQ(w.colour("Liste1", 2), QColor(255, 0, 0));
    EXPECT_EQ(w.colour("Liste2", 2), QColor(0, 128, 0));
    EXPECT_EQ(w.colour("Liste2", 3), QColor(0, 128, 0));
    EXPECT_NE(w.colour("Liste2", 0), QColor(0, 128, 0));
    // The position row and the text row above the codes are bold; the code row is not.
    EXPECT_TRUE(w.list("Liste1")->topLevelItem(0)->font(1).bold());
    EXPECT_TRUE(w.list("Liste1")->topLevelItem(1)->font(1).bold());
    EXPECT_FALSE(w.list("Liste1")->topLevelItem(2)->font(1).bold());
    EXPECT_FALSE(w.window->findChild<QLabel*>(u"Label3"_s)->isHidden());

    // With an application for .xlsx, the export opens the workbook through the fake desktop
    // instead of asking where to save it.
    w.fake.desktop.associations.insert(u".xlsx"_s, u"/usr/bin/localc"_s);
    w.window->findChild<QAbstractButton*>(u"XPButton1"_s)->click();
    ASSERT_EQ(w.fake.desktop.openedFiles.size(), 1);
    velora::test::XlsxReader x(w.fake.desktop.openedFiles.first());
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    // Row 1 holds the headers, and list row i goes to sheet row i + 1, with the left list in A–B
    // and the right in C–D. A4 is empty because the left list has only three rows.
    EXPECT_EQ(x.cellText(u"A1"_s), u"Gtip 1"_s);
    EXPECT_EQ(x.cellText(u"D1"_s), u"Aciklama 2"_s);
    EXPECT_EQ(x.cellText(u"A3"_s), u"0101.10.10.00.00"_s);
    EXPECT_EQ(x.cellText(u"B3"_s), u"- - Safkan"_s);
    EXPECT_EQ(x.cellText(u"A4"_s), QString());
    EXPECT_EQ(x.cellText(u"C3"_s), u"0101.10.10.00.11"_s);
    EXPECT_EQ(x.cellText(u"C4"_s), u"0101.10.10.00.19"_s);
    EXPECT_EQ(x.cellText(u"D4"_s), u"- - - Diğerleri"_s);
}

TEST(TarifeKarsilastirma, EachComparisonGivesItsOwnMessage) {
    Window w;
    writeChapter(w.data, u"25"_s, {{u"01.01"_s, u"Canlı atlar"_s}, {u"01.02"_s, u"Canlı sığırlar"_s}});
    writeChapter(w.data, u"26"_s, {{u"01.01"_s, u"Canlı atlar"_s}, {u"01.03"_s, u"Canlı domuzlar"_s}});
    // Comparing 0101 takes only the 01.01 rows, which are equal in both periods, so the no-change
    // message appears once.
    w.window->compare(TariffComparisonTool::TurkishPeriods, u"0101"_s, u""_s, u"2026"_s);
    ASSERT_EQ(w.fake.dialogs.calls.size(), 1u);
    EXPECT_EQ(w.fake.dialogs.calls[0].text,
              u"Söz konusu Pozisyon Numarasında bir önceki yıla göre herhangi bir değişiklik YOKTUR"_s);
    EXPECT_EQ(w.fake.dialogs.calls[0].title, u"Karşılaştırmalı GTİP"_s);
    // Position 01 spans the whole chapter, where 01.02 and 01.03 differ, so no message is added.
    w.window->compare(TariffComparisonTool::TurkishPeriods, u"01"_s, u""_s, u"2026"_s);
    EXPECT_EQ(w.fake.dialogs.calls.size(), 1u); // differences: no message
    // 0199 is in neither list and gets its own not-found message quoting the code.
    w.window->compare(TariffComparisonTool::TurkishPeriods, u"0199"_s, u""_s, u"2026"_s);
    ASSERT_EQ(w.fake.dialogs.calls.size(), 2u);
    EXPECT_EQ(w.fake.dialogs.calls[1].text, u"\"0199\" Pozisyon Numaralı GTİP Bulunamadı."_s);
}

TEST(TarifeKarsilastirma, RefusalsLeaveTheListsAlone) {
    Window w;
    // A three-digit code, the year 2003 and an English comparison before 2008 are each refused
    // with a message, and Label1 stays empty.
    w.window->compare(TariffComparisonTool::TurkishPeriods, u"123"_s, u""_s, u"2026"_s);
    w.window->compare(TariffComparisonTool::TurkishPeriods, u"0101"_s, u""_s, u"2003"_s);
    w.window->compare(TariffComparisonTool::EnglishPeriods, u"0101"_s, u""_s, u"2007"_s);
    ASSERT_EQ(w.fake.dialogs.calls.size(), 3u);
    EXPECT_EQ(w.fake.dialogs.calls[0].text, u"GTİP numarası hatalı"_s);
    EXPECT_EQ(w.fake.dialogs.calls[1].title, u"Hata"_s);
    EXPECT_EQ(w.fake.dialogs.calls[2].text,
              u"İngilizce Karılaştırmalı GTİP için dönem olarak en az 2008 yılı seçilmelidir."_s);
    EXPECT_EQ(w.label("Label1"), QString());
}

TEST(TarifeKarsilastirma, RowChoicePairsAndRiskOpensAtTheRightRow) {
    Window w;
    writeChapter(
        w.data, u"25"_s,
        {{u"01.01"_s, u"Canlı atlar"_s}, {u""_s, u"- Atlar:"_s}, {u"0101.21.00.00.00"_s, u"- - Damızlık"_s}});
    // In 2026 the code row comes before 01.01, so rows are paired by key, not by position.
    writeChapter(w.data, u"26"_s,
                 {{u"0101.21.00.00.00"_s, u"- - Damızlık"_s}, {u"01.01"_s, u"Canlı atlar"_s}});
    w.window->compare(TariffComparisonTool::TurkishPeriods, u"0101"_s, u""_s, u"2026"_s);
    QTreeWidget* left = w.list("Liste1");
    QTreeWidget* right = w.list("Liste2");
    left->setCurrentItem(left->topLevelItem(1)); // the text row pairs through "01.01" above it
    EXPECT_EQ(right->indexOfTopLevelItem(right->currentItem()), 1);
    // Choosing right row 0, code 0101.21.00.00.00, selects left row 2, which has the same code.
    right->setCurrentItem(right->topLevelItem(0));
    EXPECT_EQ(left->indexOfTopLevelItem(left->currentItem()), 2);

    // Command6 opens one risk window for the current code. It splits the code into four digits and
    // then four pairs across the five boxes, sets the period to 2026 and runs one import search.
    w.window->findChild<QAbstractButton*>(u"Command6"_s)->click();
    EXPECT_EQ(w.shell.riskWindows, 1);
    EXPECT_EQ(w.shell.risk.boxes, (QStringList{u"0101"_s, u"21"_s, u"00"_s, u"00"_s, u"00"_s}));
    EXPECT_EQ(w.shell.risk.period, u"2026"_s);
    EXPECT_EQ(w.shell.risk.imports, 1);
}

TEST(TarifeKarsilastirma, EnglishBesideTurkishMarksLevelsAndTheFocusedBandIsHighlighted) {
    Window w;
    writeChapter(
        w.data, u"Ing26"_s,
        {{u"01.01"_s, u"Live horses"_s}, {u""_s, u"- Horses:"_s}, {u"0101.21"_s, u"- - Pure-bred"_s}});
    writeChapter(w.data, u"26"_s, {{u"01.01"_s, u"Canlı atlar"_s}});
    w.window->show();
    // Ing26 goes on the left and 26 on the right, with no dialog shown.
    w.window->compare(TariffComparisonTool::EnglishBesideTurkish, u"0101"_s, u""_s, u"2026"_s);
    EXPECT_TRUE(w.fake.dialogs.calls.empty());
    // The left colours mark levels: the position row dark red (128,0,0), the one-dash text row
    // blue (0,0,192), and the two-dash row neither.
    EXPECT_EQ(w.colour("Liste1", 0), QColor(128, 0, 0));
    EXPECT_EQ(w.colour("Liste1", 1), QColor(0, 0, 192));
    EXPECT_NE(w.colour("Liste1", 2), QColor(0, 0, 192));
    // Label3 is hidden in this mode, though it is shown for Turkish periods.
    EXPECT_TRUE(w.window->findChild<QLabel*>(u"Label3"_s)->isHidden());

    QTreeWidget* left = w.list("Liste1");
    QApplication::setActiveWindow(w.window);
    left->setFocus();
    QApplication::processEvents();
    auto* title = w.window->findChild<QLabel*>(u"Label1"_s);
    // The check is skipped when the list did not get focus, so the test does not depend on window
    // activation succeeding.
    if (left->hasFocus()) {
        EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
}

TEST(TarifeKarsilastirma, WholeScheduleChangesOfTheComparedPeriodsGoToAWorkbook) {
    Window w;
    writeChapter(w.data, u"25"_s, {{u"01.01"_s, u"Canlı atlar"_s}, {u"0101.10.10.00.00"_s, u"- - Safkan"_s}});
    writeChapter(w.data, u"26"_s,
                 {{u"01.01"_s, u"Canlı atlar"_s}, {u"0101.10.10.00.11"_s, u"- - - Yarış"_s}});
    auto* button = w.window->findChild<QAbstractButton*>(u"XPButton2"_s);
    EXPECT_FALSE(button->isEnabled()); // nothing compared yet

    w.window->compare(TariffComparisonTool::TurkishPeriods, u"0101"_s, u""_s, u"2026"_s);
    ASSERT_TRUE(button->isEnabled());
    // No application for .xlsx: the save dialog places the workbook and the user is told where.
    QSignalSpy done(w.window, &TarifeKarsilastirma::scheduleChangesDone);
    // The queued path answers the save dialog, and the final message must name it with native
    // separators.
    const QString saved = w.data.path(u"kaydedilen.xlsx"_s);
    w.fake.dialogs.savePaths.push_back(saved);
    button->click();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_TRUE(w.fake.desktop.openedFiles.isEmpty());
    ASSERT_FALSE(w.fake.dialogs.calls.empty());
    EXPECT_TRUE(w.fake.dialogs.calls.back().text.contains(QDir::toNativeSeparators(saved)))
        << w.fake.dialogs.calls.back().text.toStdString();
    {
        velora::test::XlsxReader savedBook(saved);
        ASSERT_TRUE(savedBook.ok()) << savedBook.error().toStdString();
        // Sheet 0 holds the removed 2025 code at row 2.
        EXPECT_EQ(savedBook.cellText(u"A2"_s, 0), u"0101.10.10.00.00"_s);
    }

    w.fake.desktop.associations.insert(u".xlsx"_s, u"/usr/bin/localc"_s);
    button->click();
    // The report runs in the background: reportRunning is true right after the click, and
    // scheduleChangesDone ends the wait.
    EXPECT_TRUE(w.window->reportRunning());
    ASSERT_TRUE(done.wait(10000));
    ASSERT_EQ(w.fake.desktop.openedFiles.size(), 1);
    velora::test::XlsxReader x(w.fake.desktop.openedFiles.first());
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(x.sheetNames(),
              (QStringList{u"Kaldırılan"_s, u"Eklenen"_s, u"Karşılıklar"_s, u"Değişen Tanımlar"_s}));
    // Sheet 0 has the 2025 code, sheet 1 the 2026 code, and sheet 2 the new code in column B.
    EXPECT_EQ(x.cellText(u"A2"_s, 0), u"0101.10.10.00.00"_s);
    EXPECT_EQ(x.cellText(u"A2"_s, 1), u"0101.10.10.00.11"_s);
    EXPECT_EQ(x.cellText(u"B2"_s, 2), u"0101.10.10.00.11"_s);
}

namespace {

// Chapter 1 of a period, ending inside a quote after two complete rows.
void writeBrokenChapter(const TempDataRoot& data, const QString& tag) {
    // The sixth line is cut inside a quote; that is the line the error message must name.
    data.writeRaw(chapterFile(tag),
                  "\"Notlar\"\r\n\"\"\r\n\"01.01\",\"Canl\xfd atlar\",\"\",\"\"\r\n"
                  "\"\",\"- Atlar:\",\"\",\"\"\r\n\"0101.10.10.00.77\",\"- - X\",\"\",\"\"\r\n"
                  "\"0101.10.10.00.19\",\"- - - Di");
}

// Joins code and description with a bar for each row, so a whole list compares in one check.
QStringList texts(QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1);
    return out;
}

} // namespace

TEST(TarifeKarsilastirma, AReadErrorStopsItsOwnListOnlyAndMarksNothingAgainstIt) {
    const std::vector<QStringList> whole = {
        {u"01.01"_s, u"Canlı atlar"_s}, {u""_s, u"- Atlar:"_s}, {u"0101.10.10.00.00"_s, u"- - Safkan"_s}};
    const struct {
        const char* name;
        QString brokenTag, wholeTag;
        const char* brokenList;
        const char* wholeList;
    } cases[] = {
        {"newer period broken", u"26"_s, u"25"_s, "Liste2", "Liste1"},
        {"older period broken", u"25"_s, u"26"_s, "Liste1", "Liste2"},
    };
    // Each case breaks one period and writes the other whole, in a fresh Window, so both
    // directions are covered.
    for (const auto& c : cases) {
        Window w;
        writeBrokenChapter(w.data, c.brokenTag);
        writeChapter(w.data, c.wholeTag, whole);
        w.window->compare(TariffComparisonTool::TurkishPeriods, u"0101"_s, u""_s, u"2026"_s);
        // The other list is read whole; the broken one keeps the rows handed on before the fault.
        EXPECT_EQ(texts(w.list(c.wholeList)),
                  (QStringList{u"01.01|Canlı atlar"_s, u"|- Atlar:"_s, u"0101.10.10.00.00|- - Safkan"_s}))
            << c.name;
        EXPECT_EQ(texts(w.list(c.brokenList)), (QStringList{u"01.01|Canlı atlar"_s, u"|- Atlar:"_s}))
            << c.name;
        // 0101.10.10.00.00 is missing from the cut list only because of the fault: not marked.
        for (const char* name : {"Liste1", "Liste2"})
            for (int row = 0; row < w.list(name)->topLevelItemCount(); ++row) {
                EXPECT_NE(w.colour(name, row), QColor(255, 0, 0)) << c.name;
                EXPECT_NE(w.colour(name, row), QColor(0, 128, 0)) << c.name;
            }
        // One message: the fault with its file and line, not the no-change message.
        ASSERT_EQ(w.fake.dialogs.calls.size(), 1u) << c.name;
        const QString text = w.fake.dialogs.calls[0].text;
        EXPECT_TRUE(text.startsWith(u"0101. Fasıl dosyasında hata tespit edildi.\r\n"_s))
            << text.toStdString();
        EXPECT_TRUE(text.contains(c.brokenTag + u"Fasıl01.dll, satır 6: "_s)) << text.toStdString();
        EXPECT_EQ(w.fake.dialogs.calls[0].title, u"Hata #62"_s);
    }
}

TEST(TarifeKarsilastirma, TheChangeReportNeverShowsAFailureAsAChange) {
    Window w;
    writeChapter(w.data, u"25"_s, {{u"01.01"_s, u"Canlı atlar"_s}, {u"0101.10.10.00.00"_s, u"- - Safkan"_s}});
    writeChapter(w.data, u"26"_s,
                 {{u"01.01"_s, u"Canlı atlar"_s}, {u"0101.10.10.00.11"_s, u"- - - Yarış"_s}});
    // Chapter 2 of the newer period breaks after one row: none of its rows is "added".
    auto chapterTwo = [](const QString& tag) { return chapterFile(tag).replace(u"Fasıl01"_s, u"Fasıl02"_s); };
    w.data.writeRecords(chapterTwo(u"25"_s), {{u"N"_s}, {u""_s}, {u"02.01"_s, u"Sığır eti"_s, u""_s, u""_s}});
    w.data.writeRaw(chapterTwo(u"26"_s), "\"N\"\r\n\"\"\r\n\"02.01\",\"S\xfd\xf0\xfdr eti\",\"\",\"\"\r\n"
                                         "\"02.02\",\"Dondurulmu\xfe\",\"\",\"\"\r\n\"02.03\",\"Domuz");
    w.fake.desktop.associations.insert(u".xlsx"_s, u"/usr/bin/localc"_s);
    w.window->compare(TariffComparisonTool::TurkishPeriods, u"0101"_s, u""_s, u"2026"_s);
    // Dialogs from the comparison are cleared, so only the report's message is counted.
    w.fake.dialogs.clear();
    QSignalSpy done(w.window, &TarifeKarsilastirma::scheduleChangesDone);
    w.window->findChild<QAbstractButton*>(u"XPButton2"_s)->click();
    ASSERT_TRUE(done.wait(10000));
    ASSERT_EQ(w.fake.desktop.openedFiles.size(), 1);
    velora::test::XlsxReader x(w.fake.desktop.openedFiles.first());
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    // A fifth sheet lists the unreadable files, with each file's path in column A and its failing
    // line in column B.
    EXPECT_EQ(x.sheetNames(), (QStringList{u"Kaldırılan"_s, u"Eklenen"_s, u"Karşılıklar"_s,
                                           u"Değişen Tanımlar"_s, u"Okunamayan Dosyalar"_s}));
    EXPECT_EQ(x.cellText(u"A2"_s, 1), u"0101.10.10.00.11"_s);
    EXPECT_EQ(x.cellText(u"A3"_s, 1), QString()); // nothing of chapter 2
    EXPECT_TRUE(x.cellText(u"A2"_s, 4).endsWith(u"26Fasıl02.dll"_s)) << x.cellText(u"A2"_s, 4).toStdString();
    EXPECT_EQ(x.cellText(u"B2"_s, 4), u"5"_s);
    // The report is still written, and a single message lists the files it left out.
    ASSERT_EQ(w.fake.dialogs.calls.size(), 1u);
    EXPECT_TRUE(
        w.fake.dialogs.calls[0].text.startsWith(u"Okunamayan fasıl dosyaları rapora alınmadı:\r\n"_s));
    EXPECT_TRUE(w.fake.dialogs.calls[0].text.contains(u"26Fasıl02.dll, satır 5"_s))
        << w.fake.dialogs.calls[0].text.toStdString();
    EXPECT_EQ(w.fake.dialogs.calls[0].title, u"Hata #62"_s);

    // A period with no chapter file at all is refused: no workbook.
    Window empty;
    writeChapter(empty.data, u"26"_s, {{u"01.01"_s, u"Canlı atlar"_s}});
    empty.fake.desktop.associations.insert(u".xlsx"_s, u"/usr/bin/localc"_s);
    empty.window->compare(TariffComparisonTool::TurkishPeriods, u"0101"_s, u""_s, u"2026"_s);
    empty.fake.dialogs.clear();
    // scheduleChangesDone is emitted on the refusal too, so the wait does not time out.
    QSignalSpy refused(empty.window, &TarifeKarsilastirma::scheduleChangesDone);
    empty.window->findChild<QAbstractButton*>(u"XPButton2"_s)->click();
    ASSERT_TRUE(refused.wait(10000));
    EXPECT_TRUE(empty.fake.desktop.openedFiles.isEmpty());
    ASSERT_EQ(empty.fake.dialogs.calls.size(), 1u);
    // The earlier period, 2025, has no chapter file, so the message names that year.
    EXPECT_EQ(empty.fake.dialogs.calls[0].text, u"2025 dönemine ait fasıl dosyaları bulunamadı."_s);
}

/*
 * Drives the RiskArama search window through gtest, using fixture data files and a FakeContext
 * whose dialogs, desktop and clock record what the window asks for instead of showing it.
 * RiskShell stands in for the host shell and logs each navigation or program action as a Call, so
 * tests can count them or read the latest one. The RiskWindow fixture writes the data, builds the
 * window and offers helpers. These helpers type a code into the five code boxes, run a search and
 * block until searchFinished, read list columns and simulate row clicks. Each test then checks the
 * captions, rows, colours, dialogs and shell calls that follow.
 */
#include "risk/risk_fixture.h"
#include "risk/ui/risk_arama.h"
#include "support/fake_context.h"
#include "support/xlsx_reader.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velora;
using velora::test::FakeContext;
using velora::test::TempDataRoot;

namespace {

// One recorded shell action. Fields the hook has no argument for stay empty or zero, so main and
// end records carry only what, and btbAc records keep option at 0.
struct Call {
    QString what = {}, code = {}, period = {};
    int option = 0;
};

// Query hooks return empty or fixed values and record nothing. Only the action hooks append to
// calls, in the order they happen, so calls.back() is always the latest action.
class RiskShell : public ShellHooks {
public:
    std::vector<Call> calls;
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return {}; }
    QString officialUseName() const override { return u"ali"_s; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return false; }
    void tarifeAc(const QString& gtip, const QString& period, int option) override {
        calls.push_back({u"tarifeAc"_s, gtip, period, option});
    }
    void btbAc(const QString& gtip, const QString& period) override {
        calls.push_back({u"btbAc"_s, gtip, period});
    }
    // Records the requested window name in the code field, which the tests compare against, and
    // hands no object back to the window.
    QObject* openToolWindow(const QString& name) override {
        calls.push_back({u"open"_s, name});
        return nullptr;
    }
    void activateMainWindow() override { calls.push_back({u"main"_s}); }
    void endProgram() override { calls.push_back({u"end"_s}); }
    // Counts recorded calls of one kind only. For example, after a tariff opening followed by a
    // window opening, count of tarifeAc is 1 and count of open is 1.
    int count(const QString& what) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
    }
};

class RiskWindow : public ::testing::Test {
protected:
    // Order matters here: the fixture files must exist before FakeContext and the window are built
    // over that root, and the clock is fixed before construction, so the window sees that time
    // from the start. Check1 is then cleared so every test starts from the same state unless it
    // sets the box itself.
    void SetUp() override {
        test::writeRiskFixture(data);
        ctx = std::make_unique<FakeContext>(data.root());
        ctx->clock.current = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
        window = std::make_unique<RiskArama>(ctx->context(), shell);
        box<QCheckBox>("Check1")->setChecked(false);
    }

    // Finds a child by object name and type. Callers dereference the result directly, so the name
    // must match an existing child of that type.
    template <class T> T* box(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QTreeWidget* list(const char* name) const { return box<QTreeWidget>(name); }
    QAbstractButton* button(const char* name) const { return box<QAbstractButton>(name); }

    // The code is reduced with gtip::plain and split into boxes, and boxes 0 to 4 are then filled
    // one by one, so split must yield at least five entries. The period text is set last, after
    // all code boxes.
    void type(const QString& code, const QString& year = u"2026"_s) {
        const gtip::Boxes b = gtip::split(gtip::plain(code));
        for (int i = 0; i < 5; ++i)
            window->setCodeBox(i, b[static_cast<size_t>(i)]);
        window->setPeriodText(year);
    }

    // Runs a search and waits until the window is enabled again.
    void search(const QString& code, bool import = true, const QString& year = u"2026"_s) {
        type(code, year);
        // The spy must exist before the run starts, or an emission during the run would not be
        // recorded.
        QSignalSpy done(window.get(), &RiskArama::searchFinished);
        import ? window->runImportSearch() : window->runExportSearch();
        // An ASSERT inside a void helper only returns from the helper, so a timed-out search still
        // lets the calling test go on to its checks, which then fail.
        ASSERT_TRUE(done.wait(10000));
    }

    // Collects column c of every top-level row in display order. A list with no rows gives an
    // empty QStringList.
    QStringList column(const char* listName, int c) const {
        QStringList out;
        QTreeWidget* l = list(listName);
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(c);
        return out;
    }

    // setCurrentItem alone does not emit itemClicked, so the signal is emitted by hand. The row is
    // made current first, so click handlers already see it selected.
    void clickRow(const char* listName, int row) {
        QTreeWidget* l = list(listName);
        l->setCurrentItem(l->topLevelItem(row));
        emit l->itemClicked(l->topLevelItem(row), 0);
    }

    // Members are destroyed in reverse order, so the window goes first, before the context, the
    // shell and the data directory it was built on.
    TempDataRoot data;
    RiskShell shell;
    std::unique_ptr<FakeContext> ctx;
    std::unique_ptr<RiskArama> window;
};

} // namespace

// Covers the state before any search: the title, a period box running from the current year down
// to 2002, column 3 moved to the second place, column 2 hidden, and Command1 enabled only once a
// code is typed.
TEST_F(RiskWindow, OpensWithPeriodsCaptionsAndTheCriterionColumnSecond) {
    EXPECT_EQ(window->windowTitle(), u"Risk Kriterleri ve Gümrük Vergi Oranları"_s);
    QComboBox* periods = box<QComboBox>("Combo1");
    EXPECT_EQ(periods->currentText(), u"2026"_s);
    EXPECT_EQ(periods->itemText(periods->count() - 1), u"2002"_s);
    // visualIndex(3) == 1 means logical column 3 is displayed second.
    EXPECT_EQ(list("Ithalat")->header()->visualIndex(3), 1);
    EXPECT_TRUE(list("Ithalat")->isColumnHidden(2));
    EXPECT_TRUE(box<QCheckBox>("Check2")->isHidden());
    EXPECT_FALSE(button("Command1")->isEnabled()); // no code yet
    type(u"0101"_s);
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_TRUE(
        box<QTextEdit>("Text1")->toPlainText().contains(u"hücrelere yazdıktan sonra işlem tercih edin."));
    // These action buttons need a search result or a selected row, so they start disabled.
    for (const char* name : {"Command5", "XPButton5", "Command7", "XPButton10"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
}

TEST_F(RiskWindow, ImportSearchFillsBothListsAndOpensTheTariffBeside) {
    // This is the only test that turns Check1 on after SetUp cleared it.
    box<QCheckBox>("Check1")->setChecked(true);
    search(u"0101.21"_s);
    EXPECT_EQ(window->windowTitle(), u"0101.21"_s);
    EXPECT_EQ(box<QLabel>("Command3")->text(),
              u"İthalatta Tarife Pozisyonu ile belirlenmiş Risk Kriterleri, ÖTV ve KDV oranları"_s);
    EXPECT_EQ(box<QLabel>("Command4")->text(), u"İthalat Rejim Kararına Göre Gümrük Vergi Oranları"_s);
    EXPECT_EQ(box<QLabel>("Label1")->text(), u"İthalatta Risk Kriterleri ve Gümrük Vergi Oranları"_s);
    // Nine risk rows mixing positions at several depths with heading 01.01. The last two rows
    // carry special colours: row 8 red in column 0, row 7 olive in column 1.
    EXPECT_EQ(column("Ithalat", 0),
              (QStringList{u"0101.21"_s, u"01.01"_s, u"0101.21.00.00.10"_s, u"0101.21.00.00.90"_s,
                           u"0101.21"_s, u"0101.21.00"_s, u"0101.21.00.00"_s, u"0101.21"_s, u"0101.21"_s}));
    EXPECT_EQ(column("Ithalat", 3).first(), u"Gözetim"_s);
    EXPECT_EQ(column("Ithalat", 3).at(3), QString());
    EXPECT_EQ(column("Ithalat", 3).last(), u"Bey. Arşivim"_s);
    EXPECT_EQ(list("Ithalat")->topLevelItem(8)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(list("Ithalat")->topLevelItem(7)->foreground(1).color(), QColor(0x80, 0x80, 0x00));
    EXPECT_EQ(column("Ihracat", 0), QStringList{u"0101.21.00.00.00"_s});
    EXPECT_TRUE(button("Command7")->isEnabled());
    EXPECT_TRUE(button("Command1")->isEnabled());
    EXPECT_TRUE(box<QLineEdit>("Gtip(0)")->isEnabled());
    EXPECT_FALSE(button("XPButton7")->isHidden());
    EXPECT_EQ(button("XPButton7")->toolTip(), u"01. Fasıl Rejim Kararına Göre Gümrük Vergi Oranları"_s);
    EXPECT_TRUE(ctx->dialogs.empty()); // the code is in the rate file: no question
    ASSERT_EQ(shell.count(u"tarifeAc"_s), 1);
    // tarifeAc here gets the plain digits 010121, whereas after the unknown-code question it gets
    // the code with its dot, 9999.10.
    EXPECT_EQ(shell.calls.back().code, u"010121"_s);
    EXPECT_EQ(shell.calls.back().period, u"2026"_s);
    // The first risk row is selected and its note shown.
    EXPECT_EQ(list("Ithalat")->currentItem(), list("Ithalat")->topLevelItem(0));
    EXPECT_EQ(box<QTextEdit>("Text1")->toPlainText(), u"Gözetim uygulanır.\n2025/3 sayılı tebliğ"_s);
}

// Table driven: each case runs a full search on the same window. Exports for 2005 and 2010 differ
// in whether the rate list is shown, 2015 is an import, and XPButton7 is visible only after an
// import search.
TEST_F(RiskWindow, YearRulesChooseFilesTitlesAndTheRateList) {
    struct Case {
        const char* year;
        bool import;
        bool rateShown;
        const char* rateTitle;
        const char* firstRisk;
        const char* firstRate;
        const char* exportCaption;
    } cases[] = {
        {"2005", false, true, "474 Sayılı Kanun Kapsamında Kanuni Vergi Oranı", "İhracat 2005", "0101.21",
         "İhracat ve Kanuni V."},
        {"2010", false, false, "474 Sayılı Kanun Kapsamında Kanuni Vergi Oranı", "İhracat 2010",
         "0101.21.00.00.00", "İhracatta Risk Kritiği"},
        {"2015", true, true, "İthalat Rejim Kararına Göre Gümrük Vergi Oranları", "Kriter 2015",
         "0101.21.00.00.00", "İhracatta Risk Kritiği"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        search(c.import ? u"0101.21"_s : u"0101"_s, c.import, QString::fromLatin1(c.year));
        // isVisibleTo checks visibility relative to the window, so it works although the window
        // itself is never shown.
        EXPECT_EQ(list("Ihracat")->isVisibleTo(window.get()), c.rateShown);
        EXPECT_EQ(box<QLabel>("Command4")->text(), QString::fromUtf8(c.rateTitle));
        EXPECT_EQ(column("Ithalat", 3).value(0), QString::fromUtf8(c.firstRisk));
        EXPECT_EQ(column("Ihracat", 0).value(0), QString::fromUtf8(c.firstRate));
        EXPECT_EQ(button("Command2")->text(), QString::fromUtf8(c.exportCaption));
        EXPECT_EQ(button("XPButton7")->isHidden(), !c.import);
    }
}

// Worked example: row i has group (i + 1) % 5, so rows 0 to 4 get groups 1, 2, 3, 4, 0 and row 5
// starts again at 1. Its colour is expected[i % 5], so group 1 takes the palette button text
// colour and group 0 takes purple.
TEST_F(RiskWindow, GroupColoursRunOneToFourThenZero) {
    search(u"8471.30"_s);
    const QColor expected[] = {QApplication::palette().color(QPalette::ButtonText), QColor(0x80, 0, 0),
                               QColor(0, 0, 0x80), QColor(0, 0x80, 0), QColor(0x80, 0, 0x80)};
    QTreeWidget* l = list("Ithalat");
    ASSERT_EQ(l->topLevelItemCount(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(l->topLevelItem(i)->text(2), QString::number((i + 1) % 5));
        EXPECT_EQ(l->topLevelItem(i)->foreground(0).color(), expected[i % 5]) << i;
        EXPECT_EQ(l->topLevelItem(i)->foreground(3).color(), expected[i % 5]) << i;
    }
}

TEST_F(RiskWindow, RateRowNoteGetsItsFootnoteAfterTheFirstLine) {
    search(u"0101.21"_s);
    // Selecting a rate row shows its note with a footnote line inserted after the first line, and
    // clears the selection in the risk list.
    clickRow("Ihracat", 0);
    EXPECT_EQ(
        box<QTextEdit>("Text1")->toPlainText(),
        u"İthalat Rejimi Kararı 2026\n        (a): GÜMRÜK MEVZUATININ NİHAİ KULLANIMA İLİŞKİN HÜKÜMLERE "
        u"TABİDİR.\nEk I sayılı liste\n"_s);
    EXPECT_EQ(list("Ithalat")->currentItem(), nullptr); // the other list's row is unselected
    // A single-line note shows no footnote.
    search(u"8471.30.00.00.00"_s);
    clickRow("Ihracat", 0);
    EXPECT_EQ(box<QTextEdit>("Text1")->toPlainText(), u"Tek satırlık not\n"_s);
}

// 9999 is absent from the rate file, so the window asks a question. No keeps the risk row and
// opens nothing. Yes opens the tariff with option 3 and later brings the comparison window
// forward; QTRY polls for up to 3000 ms.
TEST_F(RiskWindow, UnknownCodeAsksAndLeadsToTheComparativeTariff) {
    // Writes an import risk file for the period with a single record for 9999, so the search still
    // finds risk rows.
    data.writeRecords(u"Risk ithalati2026.dll"_s,
                      {test::riskRecord(u"Her şey"_s, {u"9999,x"_s}, u"n"_s, {})});
    ctx->dialogs.answers = {Answer::No};
    search(u"9999"_s);
    ASSERT_EQ(ctx->dialogs.questions().size(), 1u);
    EXPECT_EQ(ctx->dialogs.questions()[0].title, u"Hatalı GTİP"_s);
    EXPECT_TRUE(ctx->dialogs.questions()[0].text.startsWith(u"Sorguladığınız GTİP numarası"));
    EXPECT_EQ(shell.count(u"tarifeAc"_s), 0);
    EXPECT_EQ(column("Ithalat", 0), QStringList{u"9999"_s});

    ctx->dialogs.answers = {Answer::Yes};
    search(u"9999.10"_s);
    ASSERT_EQ(shell.count(u"tarifeAc"_s), 1);
    EXPECT_EQ(shell.calls.back().code, u"9999.10"_s);
    EXPECT_EQ(shell.calls.back().period, u"2026"_s);
    EXPECT_EQ(shell.calls.back().option, 3);
    // Half a second later the comparison window is brought to the front.
    QTRY_COMPARE_WITH_TIMEOUT(shell.count(u"open"_s), 1, 3000);
    EXPECT_EQ(shell.calls.back().code, u"TarifeKarsilastirma"_s);
}

TEST_F(RiskWindow, TwelveDigitSearchOnTheSelectedRow) {
    search(u"0101.21"_s);
    clickRow("Ithalat", 0); // 0101.21: not a twelve-digit position
    EXPECT_FALSE(button("XPButton10")->isEnabled());
    clickRow("Ithalat", 2); // 0101.21.00.00.10
    EXPECT_TRUE(button("XPButton10")->isEnabled());
    EXPECT_TRUE(window->findChild<QAction*>(u"onikiliara"_s)->isEnabled());
    QSignalSpy done(window.get(), &RiskArama::searchFinished);
    button("XPButton10")->click();
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(window->windowTitle(), u"0101.21.00.00.10"_s);
    const QStringList codes = column("Ithalat", 0);
    EXPECT_TRUE(codes.contains(u"0101.21.00.00.10"_s));
    EXPECT_FALSE(codes.contains(u"0101.21.00.00.90"_s));
    EXPECT_TRUE(codes.contains(u"0101.21.00.00"_s));
    EXPECT_FALSE(box<QCheckBox>("Check2")->isChecked());
}

TEST_F(RiskWindow, RefusedSearches) {
    type(u"010"_s);
    // Pressing Return in the first code box starts a search, and three digits are refused before
    // anything is listed.
    QTest::keyClick(box<QLineEdit>("Gtip(0)"), Qt::Key_Return);
    ASSERT_EQ(ctx->dialogs.messages().size(), 1u);
    EXPECT_EQ(ctx->dialogs.messages()[0].text,
              u"Arama yapabilmeniz için Gtip numarası en az 4 haneli olmalıdır."_s);
    EXPECT_EQ(ctx->dialogs.messages()[0].title, u"Hata"_s);
    EXPECT_EQ(list("Ithalat")->topLevelItemCount(), 0);
    EXPECT_FALSE(window->searching());

    // An empty risk file for 2011 makes the search end with an error message rather than an empty
    // list, and searching() returns to false.
    data.writeRecords(u"Risk ithalat2011.dll"_s, {});
    type(u"0101"_s, u"2011"_s);
    window->runImportSearch();
    ASSERT_EQ(ctx->dialogs.messages().size(), 2u);
    EXPECT_EQ(ctx->dialogs.messages()[1].text, u"2011 yılına ait kayıt bulunamadı."_s);
    EXPECT_EQ(ctx->dialogs.messages()[1].icon, MessageIcon::Error);
    EXPECT_FALSE(window->searching());
}

TEST_F(RiskWindow, BrokenFileShowsItsMessageAndTheWindowComesBack) {
    // The second line ends inside an open quote, so reading stops there. The row from the first
    // line stays listed, an error message is shown, and the input boxes are enabled again.
    data.writeRaw(u"Risk ithalati2026.dll"_s,
                  "\"1\",\"K\",\"0101.21,a\",\"n\",\"\",\"0\"\r\n\"1\",\"K\",\"0101,b");
    search(u"0101.21"_s);
    EXPECT_EQ(column("Ithalat", 0).value(0), u"0101.21"_s);
    ASSERT_FALSE(ctx->dialogs.messages().empty());
    EXPECT_TRUE(ctx->dialogs.messages()[0].title.startsWith(u"Hata #"));
    EXPECT_TRUE(box<QLineEdit>("Gtip(0)")->isEnabled());
    EXPECT_TRUE(box<QComboBox>("Combo1")->isEnabled());
}

// Command5 acts according to the reference of the selected row. A BTB row calls btbAc with the
// row's code, a tariff row calls tarifeAc with option 2, a document row opens its file on double
// click, and an archive row starts Kiymet.exe only once that file exists.
TEST_F(RiskWindow, DocumentActionsByReference) {
    search(u"0101.21"_s);
    clickRow("Ithalat", 1); // BTB list
    button("Command5")->click();
    EXPECT_EQ(shell.calls.back().what, u"btbAc"_s);
    EXPECT_EQ(shell.calls.back().code, u"01.01"_s);
    clickRow("Ithalat", 2); // tariff of 2026
    button("Command5")->click();
    EXPECT_EQ(shell.calls.back().what, u"tarifeAc"_s);
    EXPECT_EQ(shell.calls.back().code, u"0101.21.00.00.10"_s);
    EXPECT_EQ(shell.calls.back().period, u"2026"_s);
    EXPECT_EQ(shell.calls.back().option, 2);
    // The document is written under a backslash path but reported opened under forward slashes,
    // which endsWith below relies on.
    data.writeText(u"Dosyalar\\Risk\\Kontrol HÖ.doc"_s, u"{\\rtf1}"_s);
    clickRow("Ithalat", 4); // restricted document, opened by a double click
    emit list("Ithalat")->itemDoubleClicked(list("Ithalat")->topLevelItem(4), 0);
    ASSERT_EQ(ctx->desktop.openedFiles.size(), 1);
    EXPECT_TRUE(ctx->desktop.openedFiles[0].endsWith(u"Dosyalar/Risk/Kontrol HÖ.doc"));
    clickRow("Ithalat", 8); // archive row, the tool missing: the program message
    button("Command5")->click();
    EXPECT_TRUE(ctx->desktop.startedPrograms.empty());
    const size_t messages = ctx->dialogs.messages().size();
    EXPECT_GE(messages, 1u);
    data.writeText(u"Kiymet.exe"_s, u"x"_s);
    button("Command5")->click();
    ASSERT_EQ(ctx->desktop.startedPrograms.size(), 1u);
    // The archive argument ends with the plain digits of the searched code, 010121.
    EXPECT_EQ(ctx->desktop.startedPrograms[0].arguments, QStringList{u"/kiymetith010121"_s});
    button("XPButton8")->click();
    EXPECT_EQ(ctx->desktop.startedPrograms.back().arguments, QStringList{u"/kymt"_s});
    // "Tarife Cetveline Git": the main window first, then the tariff on the code, Turkish wording.
    clickRow("Ithalat", 0);
    button("XPButton5")->click();
    EXPECT_EQ(shell.calls.back().what, u"tarifeAc"_s);
    EXPECT_EQ(shell.calls.back().code, u"0101.21"_s);
    EXPECT_EQ(shell.calls.back().period, QString());
    EXPECT_EQ(shell.calls.back().option, 2);
}

// Tool windows are recorded in click order, so calls[0] and calls[1] belong to XPButton1 and
// XPButton9.
TEST_F(RiskWindow, ToolButtonsOpenTheirWindowsAndDocuments) {
    button("XPButton1")->click();
    button("XPButton9")->click();
    ASSERT_EQ(shell.count(u"open"_s), 2);
    EXPECT_EQ(shell.calls[0].code, u"Meursing"_s);
    EXPECT_EQ(shell.calls[1].code, u"Dictionary"_s);
    data.writeText(u"Dosyalar\\Diğerleri\\Bandrol.Doc"_s, u"{\\rtf1}"_s);
    button("XPButton3")->click();
    ASSERT_EQ(ctx->desktop.openedFiles.size(), 1);
    EXPECT_TRUE(ctx->desktop.openedFiles[0].endsWith(u"Dosyalar/Diğerleri/Bandrol.Doc"));
}

// With an .xlsx association, the export asks once and opens the workbook, which is read back to
// check the merged note range D6:D8. Without an association, nothing is opened, the workbook is
// saved where the save dialog points, and an information message names that path.
TEST_F(RiskWindow, ExportWritesMergedNotesReadBack) {
    search(u"0101.21"_s);
    ctx->desktop.associations.insert(u".xlsx"_s, u"/usr/bin/localc"_s);
    ctx->dialogs.answers = {Answer::Yes};
    button("Command7")->click();
    ASSERT_EQ(ctx->dialogs.questions().size(), 1u);
    EXPECT_EQ(ctx->dialogs.questions()[0].title, u"Excele Gönder"_s);
    ASSERT_EQ(ctx->desktop.openedFiles.size(), 1);
    test::XlsxReader x(ctx->desktop.openedFiles[0]);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_TRUE(x.mergedRanges().contains(u"D6:D8"_s));
    EXPECT_EQ(x.cellText(u"B2"_s), u"Gözetim"_s);

    // No spreadsheet program: the save dialog places the workbook and a message says where.
    ctx->desktop.associations.clear();
    ctx->desktop.openedFiles.clear();
    ctx->dialogs.answers = {Answer::Yes};
    button("Command7")->click();
    ASSERT_EQ(ctx->dialogs.saveDialogs().size(), 1u);
    // The workbook is read back from the path the save dialog offered.
    const QString saved = ctx->dialogs.saveDialogs()[0].defaultText;
    EXPECT_TRUE(ctx->desktop.openedFiles.isEmpty());
    test::XlsxReader kept(saved);
    ASSERT_TRUE(kept.ok()) << kept.error().toStdString();
    EXPECT_TRUE(kept.mergedRanges().contains(u"D6:D8"_s));
    EXPECT_EQ(ctx->dialogs.messages().back().icon, MessageIcon::Information);
    EXPECT_TRUE(ctx->dialogs.messages().back().text.contains(saved));
}

TEST_F(RiskWindow, ChapterRatesWindow) {
    search(u"0101.21"_s);
    button("XPButton7")->click();
    // The chapter window is a child of the main window and may already have loaded. The spy waits
    // only while loading(), because a spy made after the signal would never see it.
    auto* chapter = window->findChild<RiskAramaF*>();
    ASSERT_NE(chapter, nullptr);
    if (chapter->loading()) {
        QSignalSpy loaded(chapter, &RiskAramaF::loaded);
        ASSERT_TRUE(loaded.wait(10000));
    }
    EXPECT_EQ(chapter->windowTitle(), u"Fasıl Bazında Gümrük Vergi Oranları"_s);
    auto* l = chapter->findChild<QTreeWidget*>(u"Liste"_s);
    QStringList codes;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        codes << l->topLevelItem(i)->text(0);
    // Four rows including the 01.01 heading. Selecting row 3 shows its note in the chapter
    // window's own Text1.
    EXPECT_EQ(codes,
              (QStringList{u"0101.21.00.00.00"_s, u"0101.29.10.00.00"_s, u"01.01"_s, u"0102.21.10.00.00"_s}));
    l->setCurrentItem(l->topLevelItem(3));
    EXPECT_EQ(chapter->findChild<QTextEdit*>(u"Text1"_s)->toPlainText(), u"Karar"_s);
}

TEST_F(RiskWindow, ClosingACommandLineWindowEndsTheProgram) {
    // Only with this flag set does closing the window call endProgram, exactly once.
    window->setMeUnloadToEnd(true);
    window->close();
    EXPECT_EQ(shell.count(u"end"_s), 1);
}

// An export search from 2006 needs the legal rate file to start and reads the import rates into
// the hidden list; when those are missing the user is told, and no "Hatalı GTİP" question
// blames the code for a file that could not be read.
TEST_F(RiskWindow, ExportSearchWithoutTheImportRatesOfThePeriod) {
    // Removes the legal rate file for 2010 from the fixture. The export search still lists its
    // risk rows, and one message names the missing file.
    QFile::remove(data.path(u"VergiRejim2010.dll"_s));
    ctx->dialogs.answers = {Answer::No};
    search(u"0101"_s, false, u"2010"_s);
    EXPECT_EQ(column("Ithalat", 3).value(0), u"İhracat 2010"_s);
    ASSERT_EQ(ctx->dialogs.messages().size(), 1u);
    EXPECT_EQ(ctx->dialogs.messages()[0].text, u"\"VergiRejim2010.dll\" dosyası bulunamadı."_s);
    EXPECT_EQ(ctx->dialogs.messages()[0].title, u"Hata #53"_s);
    EXPECT_TRUE(ctx->dialogs.questions().empty());
    EXPECT_TRUE(box<QLineEdit>("Gtip(0)")->isEnabled());
}

// A broken rate file or archive shows its message (file, line) and no question; the rows read
// before the fault stay listed.
TEST_F(RiskWindow, BrokenRateFileOrArchiveShowsWhereAndAsksNothing) {
    // Each case breaks one file on its second or first line and searches for the unknown code
    // 9999.
    struct Case {
        const char* name;
        const char* file;
        QByteArray bytes;
        const char* text;
    } cases[] = {
        {"rate file", "VergiRejimi2026.dll",
         "\"0101.21.00.00.00;%10\",\"n\",\"\",\"0\"\r\n\"9999;x,\"n\",\"\",\"0\"\r\n",
         "\"VergiRejimi2026.dll\" dosyası okunurken hata oluştu (satır 2)"},
        {"archive", "kiymetithalat.dll", "\"8471\",\"a\r\n",
         "\"kiymetithalat.dll\" dosyası okunurken hata oluştu (satır 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is rewritten on each pass so the previous case's broken file is replaced,
        // and the recorded dialog calls are cleared so the counts cover one case only.
        test::writeRiskFixture(data);
        data.writeRaw(QString::fromLatin1(c.file), c.bytes);
        ctx->dialogs.calls.clear();
        ctx->dialogs.defaultAnswer = Answer::No;
        search(u"9999"_s);
        ASSERT_EQ(ctx->dialogs.messages().size(), 1u);
        EXPECT_TRUE(ctx->dialogs.messages()[0].text.startsWith(QString::fromUtf8(c.text)))
            << ctx->dialogs.messages()[0].text.toStdString();
        EXPECT_EQ(ctx->dialogs.messages()[0].title, u"Hata #62"_s);
        // A broken rate file asks nothing, while a broken archive still leaves the question about
        // the unknown code.
        EXPECT_EQ(ctx->dialogs.questions().size(), std::string(c.name) == "rate file" ? 0u : 1u);
    }
}

// The chapter window reads its rate file off the interface thread and says when it is broken.
TEST_F(RiskWindow, ChapterRatesReadOffTheInterfaceThread) {
    data.writeRaw(u"VergiRejimi2026.dll"_s,
                  "\"0101.21.00.00.00;%10\",\"n\",\"\",\"0\"\r\n\"0102;x,\"n\",\"\",\"0\"\r\n");
    // Built directly from a rate file name and chapter 01, without any search.
    RiskAramaF chapter(ctx->context(), u"VergiRejimi2026.dll"_s, u"01"_s);
    EXPECT_TRUE(chapter.loading()); // the constructor returns before the file is read
    QSignalSpy loaded(&chapter, &RiskAramaF::loaded);
    ASSERT_TRUE(loaded.wait(10000));
    EXPECT_FALSE(chapter.loading());
    // Only the row read before the broken second line is kept, and the message names both the file
    // and that line.
    ASSERT_EQ(chapter.rows().size(), 1u);
    EXPECT_EQ(chapter.findChild<QTreeWidget*>(u"Liste"_s)->topLevelItem(0)->text(0), u"0101.21.00.00.00"_s);
    ASSERT_EQ(ctx->dialogs.messages().size(), 1u);
    EXPECT_TRUE(ctx->dialogs.messages()[0].text.contains(u"VergiRejimi2026.dll"_s));
    EXPECT_TRUE(ctx->dialogs.messages()[0].text.contains(u"satır 2"_s));
}

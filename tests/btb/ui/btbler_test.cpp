/*
 * Exercises the BTB window (Btbler), its printed page and its picture loading against a temporary
 * data root, a FakeContext and a recording shell. Each BtbWindow test writes six rulings and two
 * pictures, fixes the clock, opens a window, then drives widgets by object name and checks the
 * list rows, the labels, the dialogs the fake context recorded and the shell's log. BtbShell
 * stands in for the main window. The risk and tariff windows it hands out append to that same log,
 * so one list shows the order of calls across the shell and the tools. The command line and sample
 * data tests run built programs and skip unless VELORA_BUILD_DIR is set.
 */
#include "btb/btb_records.h"
#include "btb/page/btb_page.h"
#include "btb/ui/btbler.h"
#include "core/paths.h"
#include "core/text_rules.h"
#include "shell/document_opener.h"
#include "support/built_programs.h"
#include "support/fake_context.h"
#include "support/fixture_builder.h"
#include "support/pdf_text.h"
#include "support/xlsx_reader.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTreeView>
#include <gtest/gtest.h>
#include <set>

using namespace velora;
using namespace Qt::Literals::StringLiterals;
using velora::test::FakeContext;
using velora::test::TempDataRoot;

namespace {

// Tool windows the BTB window reaches through the shell: they record what they are asked.
class RecordingRisk : public QWidget, public RiskTool {
public:
    // Holds only a reference to the shell's log, so the log must outlive this window; BtbShell
    // declares windows after log, and members are destroyed in reverse order, so the windows go
    // first.
    explicit RecordingRisk(QStringList& log) : m_log(log) {}
    // Logs, for example, "risk box 0=8528" and "risk box 1=72" when the window splits
    // 8528.72.00.00.00 into the risk window's code boxes.
    void setCodeBox(int index, const QString& text) override {
        m_log << u"risk box %1=%2"_s.arg(index).arg(text);
    }
    // Import and export searches log different words, so a test can tell which risk button or key
    // ran.
    void runImportSearch() override { m_log << u"risk import"_s; }
    void runExportSearch() override { m_log << u"risk export"_s; }
    void setMeUnloadToEnd(bool) override {}

private:
    QStringList& m_log;
};

// Only showBtbReturn records anything; the other TariffTool calls do nothing, so the log holds
// just the way back the BTB window offers.
class RecordingTariff : public QWidget, public TariffTool {
public:
    explicit RecordingTariff(QStringList& log) : m_log(log) {}
    void selectFirstPeriod() override {}
    void setOpenedFromMenu() override {}
    void setPeriodText(const QString&) override {}
    void setCodeBox(int, const QString&) override {}
    void setWording(int) override {}
    void runCodeSearch() override {}
    void setWord(const QString&) override {}
    void runWordSearch() override {}
    void focusWord() override {}
    void tikla(int) override {}
    QList<QStringList> selectedRows() const override { return {}; }
    // With no year chosen the period is empty and the entry is "Command10 tag=", as the first jump
    // in TariffNotesAndRiskJumps expects.
    void showBtbReturn(const QString& period) override { m_log << u"Command10 tag=%1"_s.arg(period); }

private:
    QStringList& m_log;
};

class BtbShell : public ShellHooks {
public:
    QStringList log;
    // Returned as the installed update date; the window title takes it, giving "BTB - 15.03.2014".
    QString dataDate = u"15.03.2014"_s;
    // When false, newRiskWindow returns null and logs nothing, which lets a test check that the
    // window then does nothing at all.
    bool riskAvailable = true;
    QString lastCode;
    // Owns every tool window handed out, keeping each one alive until the shell is destroyed.
    std::vector<std::unique_ptr<QWidget>> windows;

    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return {}; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return dataDate; }
    bool offline() const override { return false; }
    // arg(gtip, period) fills %1 and %2 in one pass and the next arg fills %3, so a jump from
    // 8528.72.00.00.00 in 2013 with option 2 logs "TarifeAc(8528.72.00.00.00|2013|2)".
    void tarifeAc(const QString& gtip, const QString& period, int option) override {
        log << u"TarifeAc(%1|%2|%3)"_s.arg(gtip, period).arg(option);
    }
    QObject* newRiskWindow() override {
        if (!riskAvailable)
            return nullptr;
        windows.push_back(std::make_unique<RecordingRisk>(log));
        // Logged after the window is stored, so "new risk window" comes before the "risk box"
        // entries in the expected order.
        log << u"new risk window"_s;
        return windows.back().get();
    }
    // Only "Tarife" is answered; any other name gets null.
    QObject* openToolWindow(const QString& name) override {
        if (name != u"Tarife")
            return nullptr;
        windows.push_back(std::make_unique<RecordingTariff>(log));
        return windows.back().get();
    }
    QString lastBtbCode() const override { return lastCode; }
    // Stores the code for lastBtbCode and logs it. In the tariff jump this entry comes before
    // TarifeAc, so the window saves the code before it opens the tariff.
    void setLastBtbCode(const QString& code) override {
        lastCode = code;
        log << u"BtbSonArama=%1"_s.arg(code);
    }
    // Only the menu name is logged; the picture area's right click is expected to give "popup
    // presim".
    void showPopupMenu(const QString& name, const QPoint&) override { log << u"popup %1"_s.arg(name); }
};

// Builds the six fields of a record: reference, issue date, GTİP, description, a fixed notes text
// and the status, which is empty unless given.
QStringList rec(const QString& ref, const QString& date, const QString& gtip, const QString& desc,
                const QString& status = {}) {
    return {ref, date, gtip, desc, u"Türk Gümrük Tarife Cetveli İzahnamesi açıklama notları"_s, status};
}

// Six rulings in file order; with data date 15.03.2014 the second and fifth are repealed.
std::vector<QStringList> rulings() {
    // The order matters: the window lists these in reverse, so the file's second and fifth rulings
    // show as rows 4 and 1.
    return {
        rec(u"TR.34.08.0001"_s, u"15.03.2008"_s, u"8471.30.00.00.00"_s, u"Dizüstü bilgisayar"_s),
        rec(u"TR.34.08.0002"_s, u"01.06.2012"_s, u"8471.30.00.00.00"_s, u"Tablet bilgisayar"_s, u"GK9/5a"_s),
        rec(u"TR.35.10.0003"_s, u"02.02.2010"_s, u"8517.13.00.00.00"_s, u"Akıllı telefon"_s),
        rec(u"1234.06.12.17"_s, u"03.03.2012"_s, u"0101.21.00.00.00"_s, u"Damızlık aygır"_s),
        rec(u"TR.33.08.0005"_s, u"14.03.2008"_s, u"0102.21.30.00.00"_s, u"Damızlık inek"_s),
        rec(u"TR.34.13.0006"_s, u"05.05.2013"_s, u"8528.72.00.00.00"_s, u"Televizyon alıcısı"_s)};
}

// A one-colour image, so that even a lossy JPG decodes close to the colour the page drawing test
// looks for.
QImage solid(int w, int h, const QColor& c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

class BtbWindow : public ::testing::Test {
protected:
    // Writes the records and pictures before any window exists, since the window reads them when
    // it opens.
    void SetUp() override {
        data.writeRecords(btb::recordFile(), rulings());
        // The first ruling has a picture, the others fall back to the placeholder.
        ASSERT_TRUE(solid(400, 200, Qt::red).save(data.path(btb::folder() + u"34.08.0001.jpg"_s), "JPG"));
        // The 50 × 40 placeholder differs in size from the 400 × 200 record picture, so the tests
        // can tell from picture().size() which one is shown.
        ASSERT_TRUE(solid(50, 40, Qt::blue).save(data.path(btb::noPictureFile()), "PNG"));
        ctx = std::make_unique<FakeContext>(data.root());
        // A fixed clock keeps every date-dependent output the same on each run.
        ctx->clock.set(QDate(2014, 3, 20));
        // With a program registered for .xlsx the spreadsheet tests expect files to be opened;
        // clearing the map switches the window to the save dialog path.
        ctx->desktop.associations.insert(u".xlsx"_s, u"/usr/bin/spreadsheet"_s);
    }
    // The new window is built before the old one is released, so a second open() in a test
    // replaces the window with a fresh one.
    Btbler& open() {
        window = std::make_unique<Btbler>(ctx->context(), shell);
        window->resize(1000, 700);
        window->show();
        return *window;
    }
    // Looks a child up by object name; the result is null if no child has that name or it is not a
    // T.
    template <class T> T* child(const char* name) { return window->findChild<T*>(QString::fromLatin1(name)); }
    // Reads column 0 in the model's own row order, which after a header click is the sorted order.
    QStringList rows() {
        QStringList out;
        QAbstractItemModel* m = child<QTreeView>("Liste")->model();
        for (int i = 0; i < m->rowCount(); ++i)
            out << m->index(i, 0).data().toString();
        return out;
    }
    // Repeal is read from the model's RepealedRole, not from the colour, so it holds whatever the
    // row's position.
    bool greyRow(int row) {
        return child<QTreeView>("Liste")->model()->index(row, 0).data(BtbListModel::RepealedRole).toBool();
    }
    QString label(const char* name) { return child<QLabel>(name)->text(); }
    // Text1 is tried as a QPlainTextEdit first; the name must belong to one of the two types.
    QString text(const char* name) {
        if (auto* e = child<QPlainTextEdit>(name))
            return e->toPlainText();
        return child<QLineEdit>(name)->text();
    }
    // Collects the text of every recorded dialog, questions and save dialogs included, in the
    // order they were shown.
    QStringList messages() {
        QStringList out;
        for (const auto& c : ctx->dialogs.calls)
            out << c.text;
        return out;
    }
    void click(const char* name) { child<QPushButton>(name)->click(); }

    // Declaration order matters: window is destroyed first, then shell and ctx, which the window
    // uses, and the data root last.
    TempDataRoot data;
    std::unique_ptr<FakeContext> ctx;
    BtbShell shell;
    std::unique_ptr<Btbler> window;
};

} // namespace

TEST_F(BtbWindow, OpensWithEveryRecordInReverseFileOrderAndTheFirstShown) {
    Btbler& w = open();
    EXPECT_EQ(w.windowTitle(), u"BTB - 15.03.2014"_s);
    EXPECT_EQ(rows(), (QStringList{u"TR.34.13.0006"_s, u"TR.33.08.0005"_s, u"1234.06.12.17"_s,
                                   u"TR.35.10.0003"_s, u"TR.34.08.0002"_s, u"TR.34.08.0001"_s}));
    // Rows 1 and 4 are TR.33.08.0005 and TR.34.08.0002, the file's fifth and second rulings.
    EXPECT_TRUE(greyRow(1));
    EXPECT_TRUE(greyRow(4));
    EXPECT_FALSE(greyRow(0));
    EXPECT_EQ(label("Label2"), u"Toplam 6 sonuç"_s);
    // The description is shown indented by four spaces, which other tests strip with mid(4).
    EXPECT_EQ(text("Text1"), u"    Televizyon alıcısı"_s);
    EXPECT_EQ(text("Text3"), u"8528.72.00.00.00"_s);
    EXPECT_EQ(label("Label7"), u"YÜRÜRLÜKTE / 05.05.2013"_s);
    EXPECT_EQ(child<QLabel>("Label7")->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // An in-force record hides the issue date label, because its date already appears in Label7.
    EXPECT_FALSE(child<QLabel>("Label9")->isVisible());
    EXPECT_EQ(child<QComboBox>("Combo1")->itemText(0), u"Tümü"_s);
    EXPECT_EQ(child<QComboBox>("Combo1")->itemText(1), u"2014"_s);
    // Index 0 puts no limit on the office, as the filter cases with office 0 show; the other six
    // entries are offices.
    EXPECT_EQ(child<QComboBox>("Combo2")->count(), 7);
    EXPECT_EQ(child<QPushButton>("Command4")->text(), u"Mülgaları Gizle"_s);
    EXPECT_TRUE(messages().isEmpty());
}

// Rows 1 and 5 differ by one day, 14.03.2008 against 15.03.2008, and against the data date
// 15.03.2014 that day decides between repealed and in force. Row 4 is repealed through its GK9/5a
// status, which gives the 9/5-a wording.
TEST_F(BtbWindow, ShowsTheValidityOfEachKindOfRecord) {
    open();
    struct Case {
        int row;
        QString label7;
        QColor colour;
        bool label9;
    } cases[] = {
        {1, u"MÜLGA (4458 s.k.'un 9/4.Md.)"_s, QColor(255, 0, 0), true},
        {4, u"MÜLGA (4458 s.k.'un 9/5-a.Md.)"_s, QColor(255, 0, 0), true},
        {5, u"YÜRÜRLÜKTE / 15.03.2008"_s, QColor(0, 128, 0), false},
    };
    auto* list = child<QTreeView>("Liste");
    for (const Case& c : cases) {
        // Changing the current row updates the detail labels at once, so the checks that follow
        // need no event processing.
        list->setCurrentIndex(list->model()->index(c.row, 0));
        EXPECT_EQ(label("Label7"), c.label7);
        EXPECT_EQ(child<QLabel>("Label7")->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(child<QLabel>("Label9")->isVisible(), c.label9);
    }
    // After the loop row 5, TR.34.08.0001, is current, so Label9 shows its date.
    EXPECT_EQ(label("Label9"), u"Veriliş Tarihi 15.03.2008"_s);
}

TEST_F(BtbWindow, CodeSearchFromTheBoxesAsBtbAcFillsThem) {
    Btbler& w = open();
    w.setCodeBox(0, u"8471"_s);
    w.runCodeSearch();
    // The full heading 8471 matches both 8471.30 records, newest in the list first.
    EXPECT_EQ(rows(), (QStringList{u"TR.34.08.0002"_s, u"TR.34.08.0001"_s}));
    EXPECT_EQ(label("Label2"), u"Toplam 2 sonuç"_s);
    // Focus moves to the list; in a window that is not active no widget has focus, and either
    // outcome passes.
    EXPECT_TRUE(child<QTreeView>("Liste")->hasFocus() || !QApplication::focusWidget());

    // Box 1 is ignored while box 0 is not full.
    w.setCodeBox(0, u"010"_s);
    // "010" has only three digits, so the search uses the prefix 010 alone and finds both 0101.21
    // and 0102.21, not just 0101.21.
    w.setCodeBox(1, u"21"_s);
    w.runCodeSearch();
    EXPECT_EQ(rows(), (QStringList{u"TR.33.08.0005"_s, u"1234.06.12.17"_s}));

    // No code starts with 9999: the list, the details and the picture are all cleared, and the
    // no-BTB message is shown.
    w.setCodeBox(0, u"9999"_s);
    w.setCodeBox(1, QString());
    w.runCodeSearch();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(label("Label2"), u"Sonuç bulunamadı"_s);
    EXPECT_TRUE(text("Text1").isEmpty());
    EXPECT_TRUE(w.picture().isNull());
    EXPECT_EQ(messages().last(),
              u"Sorguladığınız GTİP ile ilgili olarak düzenlenmiş herhangi bir BTB bulunmamaktadır."_s);
}

// Each case sets all three filters and presses Bul. Office 3 keeps the ".34." references. With
// "2008" it still keeps TR.34.08.0002, issued in 2012, so the year is read from the reference's
// "08" segment and not from the issue date. Office 1 keeps only the reference without the TR
// prefix.
TEST_F(BtbWindow, FiltersOfPeriodOfficeAndReference) {
    open();
    struct Case {
        QString year;
        int office;
        QString refNo;
        QStringList rows;
    } cases[] = {
        {u"Tümü"_s, 3, u""_s, {u"TR.34.13.0006"_s, u"TR.34.08.0002"_s, u"TR.34.08.0001"_s}},
        {u"2008"_s, 3, u""_s, {u"TR.34.08.0002"_s, u"TR.34.08.0001"_s}},
        {u"Tümü"_s, 0, u"12"_s, {u"1234.06.12.17"_s}},
        {u"Tümü"_s,
         0,
         u"0"_s,
         {u"TR.34.13.0006"_s, u"TR.33.08.0005"_s, u"1234.06.12.17"_s, u"TR.35.10.0003"_s, u"TR.34.08.0002"_s,
          u"TR.34.08.0001"_s}},
        {u"Tümü"_s, 1, u""_s, {u"1234.06.12.17"_s}},
    };
    for (const Case& c : cases) {
        child<QComboBox>("Combo1")->setCurrentText(c.year);
        child<QLineEdit>("RefNo")->setText(c.refNo);
        child<QComboBox>("Combo2")->setCurrentIndex(c.office);
        click("XPButton1");
        EXPECT_EQ(rows(), c.rows) << c.year.toStdString() << " " << c.office << " " << c.refNo.toStdString();
    }
    // Enter in RefNo searches as well.
    child<QLineEdit>("RefNo")->setText(u"1234"_s);
    // Combo1 goes back to "Tümü" so that only the reference number limits this Enter search.
    child<QComboBox>("Combo1")->setCurrentIndex(0);
    QTest::keyClick(child<QLineEdit>("RefNo"), Qt::Key_Return);
    EXPECT_EQ(rows(), QStringList{u"1234.06.12.17"_s});
}

// Picking a year lists at once, without Bul. TR.33.08.0005 appears although office 3 is selected,
// so this listing ignores the office.
TEST_F(BtbWindow, PeriodListingTakesOnlyThePeriod) {
    open();
    child<QComboBox>("Combo2")->setCurrentIndex(3);
    child<QComboBox>("Combo1")->setCurrentText(u"2008"_s);
    EXPECT_EQ(rows(), (QStringList{u"TR.33.08.0005"_s, u"TR.34.08.0002"_s, u"TR.34.08.0001"_s}));
    child<QComboBox>("Combo1")->setCurrentText(u"2003"_s);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(label("Label2"), u"Sonuç bulunamadı"_s);
    // Every button that needs a chosen record is disabled while the list is empty; unlike an empty
    // code search, no message is shown.
    for (const char* b : {"Command3", "Command5", "XPButton2", "XPButton8"})
        EXPECT_FALSE(child<QPushButton>(b)->isEnabled()) << b;
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(BtbWindow, RefNoWithLettersIsRefusedWithAClearMessage) {
    open();
    child<QLineEdit>("RefNo")->setText(u"12a"_s);
    click("XPButton1");
    // The list keeps all six rows, so a refused number runs no search.
    EXPECT_EQ(messages(), QStringList{u"Ref. No alanına yalnızca rakam yazılabilir."_s});
    EXPECT_EQ(rows().size(), 6);
}

// The dotted capital İ in "BİLGİSAYAR" still matches lowercase "bilgisayar". No record holds both
// "akıllı" and "tablet", so the window asks whether to search each word. Yes matches any record
// with either word; No leaves the list empty and shows the not-found message.
TEST_F(BtbWindow, WordSearchAndTheWordByWordQuestion) {
    Btbler& w = open();
    struct Case {
        QString phrase;
        std::optional<Answer> answer; // the question, when asked
        QStringList rows;
        QString lastMessage;
    } cases[] = {
        {u"BİLGİSAYAR"_s, std::nullopt, {u"TR.34.08.0002"_s, u"TR.34.08.0001"_s}, {}},
        {u"akıllı tablet"_s, Answer::Yes, {u"TR.35.10.0003"_s, u"TR.34.08.0002"_s}, {}},
        {u"akıllı tablet"_s, Answer::No, {}, u"Arama sonucu bulunamadı"_s},
        {u"buzdolabı"_s, std::nullopt, {}, u"Arama sonucu bulunamadı"_s},
    };
    for (const Case& c : cases) {
        // Calls are cleared each round, so the first call is this phrase's question, if one is
        // asked.
        ctx->dialogs.calls.clear();
        // The queued answer is taken by the question; with nothing queued a question would find no
        // answer, so cases without one expect none.
        if (c.answer)
            ctx->dialogs.answers.push_back(*c.answer);
        w.setWord(c.phrase);
        w.runWordSearch();
        EXPECT_EQ(rows(), c.rows) << c.phrase.toStdString();
        const bool asked = !ctx->dialogs.calls.empty() &&
                           ctx->dialogs.calls.front().kind == test::DialogCall::Kind::Question;
        EXPECT_EQ(asked, c.answer.has_value()) << c.phrase.toStdString();
        if (asked) {
            const auto& q = ctx->dialogs.calls.front();
            EXPECT_EQ(q.title, u"Sonuç bulunamadı"_s);
            EXPECT_EQ(q.defaultButton, Answer::No);
            // The question quotes the phrase as turkishFold makes it, so it shows the text that
            // was searched, not the text as typed.
            EXPECT_EQ(
                q.text,
                u"\""_s + turkishFold(c.phrase) +
                    u"\"\r\nBTB metinlerinde bu tanıma rastlanılamamıştır.\r\nKelimeleri tek tek arattırmak ister misiniz?"_s);
        }
        if (!c.lastMessage.isEmpty()) {
            EXPECT_EQ(messages().last(), c.lastMessage);
        }
    }
    // The phrases went to the history, folded, most recent first.
    const QStringList history = loadSearchHistory(ctx->dataRoot(), u"btb.log"_s);
    // "buzdolabı" is first: a phrase with no result still goes into the history.
    EXPECT_EQ(history.first(), u"buzdolabı"_s);
    EXPECT_TRUE(history.contains(u"bilgisayar"_s));
}

TEST_F(BtbWindow, EmptyWordGivesTheMessage) {
    Btbler& w = open();
    // Spaces alone count as empty: an error titled "Hata" is shown and no search runs.
    w.setWord(u"   "_s);
    w.runWordSearch();
    ASSERT_EQ(ctx->dialogs.calls.size(), 1u);
    EXPECT_EQ(ctx->dialogs.calls[0].text, u"Lütfen aranacak kelimeleri giriniz."_s);
    EXPECT_EQ(ctx->dialogs.calls[0].title, u"Hata"_s);
}

// Hiding drops the two repealed rows and the count reads 4. Showing them again appends them at the
// end, TR.33.08.0005 then TR.34.08.0002, not back in their places.
TEST_F(BtbWindow, RepealedToggleHidesThenAppendsRepealedRowsAtTheEnd) {
    open();
    click("Command4");
    EXPECT_EQ(child<QPushButton>("Command4")->text(), u"Mülgaları Göster"_s);
    EXPECT_EQ(rows(),
              (QStringList{u"TR.34.13.0006"_s, u"1234.06.12.17"_s, u"TR.35.10.0003"_s, u"TR.34.08.0001"_s}));
    EXPECT_EQ(label("Label2"), u"Toplam 4 sonuç"_s);
    // A new listing keeps them hidden.
    child<QComboBox>("Combo1")->setCurrentText(u"2008"_s);
    EXPECT_EQ(rows(), QStringList{u"TR.34.08.0001"_s});
    // Going back to "Tümü" relists everything, so the toggle that follows has both repealed rows
    // to append.
    child<QComboBox>("Combo1")->setCurrentIndex(0);
    click("Command4");
    EXPECT_EQ(child<QPushButton>("Command4")->text(), u"Mülgaları Gizle"_s);
    EXPECT_EQ(rows(), (QStringList{u"TR.34.13.0006"_s, u"1234.06.12.17"_s, u"TR.35.10.0003"_s,
                                   u"TR.34.08.0001"_s, u"TR.33.08.0005"_s, u"TR.34.08.0002"_s}));
    EXPECT_TRUE(greyRow(4));
    EXPECT_TRUE(greyRow(5));
}

TEST_F(BtbWindow, PictureIsScaledDownCentredAndRecentredOnResize) {
    Btbler& w = open();
    auto* list = child<QTreeView>("Liste");
    list->setCurrentIndex(list->model()->index(5, 0)); // TR.34.08.0001 has its own picture
    auto* area = child<PictureArea>("Image4");
    ASSERT_FALSE(area->picture().isNull());
    EXPECT_EQ(area->picture().size(), QSize(400, 200));
    // fit is min(width / 400, height / 200, 1). At 300 × 300 it is 0.75, giving 300 × 150; at 800
    // × 600 it stays 1, since the picture is never enlarged; at 200 × 50 it is 0.25, giving 100 ×
    // 50. Each case is centred in the area.
    for (const QSize size : {QSize(300, 300), QSize(800, 600), QSize(200, 50)}) {
        // Equal minimum and maximum sizes stop the window's layout from changing the size given to
        // the area.
        area->setMinimumSize(size);
        area->setMaximumSize(size);
        area->resize(size);
        const QRect r = area->pictureRect();
        const double fit = std::min({size.width() / 400.0, size.height() / 200.0, 1.0});
        EXPECT_NEAR(r.width(), 400 * fit, 1);
        EXPECT_NEAR(r.center().x(), size.width() / 2.0, 1);
        EXPECT_NEAR(r.center().y(), size.height() / 2.0, 1);
    }
    // Without its own picture a record shows the placeholder.
    list->setCurrentIndex(list->model()->index(0, 0));
    // Row 0, TR.34.13.0006, has no picture file, so both the area and picture() show the 50 × 40
    // placeholder.
    EXPECT_EQ(area->picture().size(), QSize(50, 40));
    EXPECT_EQ(w.picture().size(), QSize(50, 40));
    // A right click offers the copy menu of the shell.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(area, &menu);
    EXPECT_EQ(shell.log.last(), u"popup presim"_s);
}

TEST_F(BtbWindow, APictureThatCannotBeDecodedIsNamedUnderTheEmptyArea) {
    // The first record shown gets a file under its picture name that cannot be decoded. The area
    // stays empty, and the validity label is still filled in.
    data.writeRaw(btb::folder() + u"34.13.0006.jpg"_s, "not a picture");
    open();
    EXPECT_TRUE(child<PictureArea>("Image4")->picture().isNull());
    EXPECT_EQ(label("Label7"), u"YÜRÜRLÜKTE / 05.05.2013"_s);
    auto* note = child<QLabel>("ResimNotu");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(u"34.13.0006.jpg"_s)) << note->text().toStdString();
    // A record whose picture shows has no note.
    auto* list = child<QTreeView>("Liste");
    // Row 5's picture decodes, and choosing it hides the note again.
    list->setCurrentIndex(list->model()->index(5, 0));
    EXPECT_FALSE(child<PictureArea>("Image4")->picture().isNull());
    EXPECT_FALSE(note->isVisible());
}

// A photo larger than the area is decoded smaller but fitted as its natural size would be.
TEST_F(BtbWindow, ALargePhotoFillsTheAreaAsItsNaturalSizeWould) {
    // At 3000 × 1500 the picture is decoded at no more than kPictureMaxSide but fitted by its
    // natural size. In a 600 × 400 area the fit is min(600/3000, 400/1500) = 0.2, giving 600 ×
    // 300.
    ASSERT_TRUE(solid(3000, 1500, Qt::darkGreen).save(data.path(btb::folder() + u"34.13.0006.jpg"_s), "JPG"));
    open();
    auto* area = child<PictureArea>("Image4");
    ASSERT_FALSE(area->picture().isNull());
    EXPECT_LE(area->picture().width(), btb::kPictureMaxSide);
    area->setFixedSize(600, 400);
    EXPECT_EQ(area->pictureRect().size(), QSize(600, 300));
}

TEST_F(BtbWindow, TariffNotesAndRiskJumps) {
    open();
    // One click logs three entries: the code is saved, the tariff is opened with an empty period
    // and option 2, and the tariff window is told which period to return to.
    click("XPButton2");
    EXPECT_EQ(shell.log, (QStringList{u"BtbSonArama=8528.72.00.00.00"_s, u"TarifeAc(8528.72.00.00.00||2)"_s,
                                      u"Command10 tag="_s}));
    shell.log.clear();
    // With 2013 chosen, that year goes to both the tariff call and the way back.
    child<QComboBox>("Combo1")->setCurrentText(u"2013"_s);
    click("XPButton2");
    EXPECT_EQ(shell.log.at(1), u"TarifeAc(8528.72.00.00.00|2013|2)"_s);
    EXPECT_EQ(shell.log.at(2), u"Command10 tag=2013"_s);

    shell.log.clear();
    // A risk jump creates a window, fills its first two code boxes from the chosen GTİP, 8528 and
    // 72, then runs the import search.
    click("Command5");
    EXPECT_EQ(shell.log, (QStringList{u"new risk window"_s, u"risk box 0=8528"_s, u"risk box 1=72"_s,
                                      u"risk import"_s}));
    shell.log.clear();
    click("XPButton8");
    EXPECT_EQ(shell.log.last(), u"risk export"_s);
    // Enter in the list runs the import risk button.
    shell.log.clear();
    QTest::keyClick(child<QTreeView>("Liste"), Qt::Key_Return);
    EXPECT_EQ(shell.log.last(), u"risk import"_s);
    // Without a risk window nothing happens.
    shell.riskAvailable = false;
    shell.log.clear();
    // Without a risk window not even the code boxes are filled.
    click("Command5");
    EXPECT_TRUE(shell.log.isEmpty());

    for (const QString& doc :
         {btb::turkishNotesDocument(u"85"), btb::euNotesDocument(u"85"), btb::euWebSiteDocument()})
        data.writeText(doc, u"{\\rtf1 not}"_s);
    click("XPButton3");
    click("XPButton6");
    click("XPButton7");
    // Each notes button opens one document, in click order, through the desktop's associations.
    ASSERT_EQ(ctx->desktop.openedFiles.size(), 3);
    EXPECT_TRUE(ctx->desktop.openedFiles[0].endsWith(u"İzahname/Fasıl Metinleri/85.doc"_s))
        << ctx->desktop.openedFiles[0].toStdString();
    EXPECT_TRUE(ctx->desktop.openedFiles[1].endsWith(u"İzahname/AB Aciklama/85.doc"_s));
    EXPECT_TRUE(ctx->desktop.openedFiles[2].endsWith(u"Btbler/Ab.doc"_s));
}

TEST_F(BtbWindow, MissingFileDuringACodeSearchShowsTheErrorThenTheNoBtbMessage) {
    // The record file is removed before opening, so the window's first listing runs into a read
    // failure.
    QFile::remove(data.path(btb::recordFile()));
    Btbler& w = open();
    // The code search shows the error first and then its no-BTB message; the word search below
    // shows them in the opposite order.
    EXPECT_EQ(messages(),
              (QStringList{
                  u"Aranırken hata oluştu."_s,
                  u"Sorguladığınız GTİP ile ilgili olarak düzenlenmiş herhangi bir BTB bulunmamaktadır."_s}));
    EXPECT_EQ(ctx->dialogs.calls[0].icon, MessageIcon::Error);
    ctx->dialogs.calls.clear();
    w.setWord(u"kablo"_s);
    w.runWordSearch();
    EXPECT_EQ(messages(), (QStringList{u"Arama sonucu bulunamadı"_s, u"Aranırken hata oluştu."_s}));
}

TEST_F(BtbWindow, PrintsThePageOnThePrinterOrSaysThereIsNone) {
    Btbler& w = open();
    const QString pdf = data.root() + u"page.pdf"_s;
    // The factory gives a printer that writes a PDF file, so the printout can be checked as a file
    // that starts with "%PDF".
    w.setPrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
    click("XPButton4");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
    EXPECT_TRUE(messages().isEmpty());

    // A factory that returns null stands for a computer without a printer, and only the no-printer
    // message is shown.
    w.setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    click("XPButton4");
    EXPECT_EQ(messages(),
              QStringList{u"Bilgisayarınızda yüklü bir yazıcı olmadığından bu işlemi yapamazsınız..."_s});
}

TEST(BtbPage, DrawsTheTextsAndThePictureInItsBox) {
    btb::PrintPage page;
    page.record = {u"TR.34.08.0001"_s,    u"YÜRÜRLÜKTE / 15.03.2008"_s,
                   u"8471.30.00.00.00"_s, u"    Dizüstü"_s,
                   u"    GYK"_s,          {}};
    page.picture = {solid(200, 100, Qt::red), QSize(200, 100), {}};
    page.maker = {u"www.velora.example"_s, u"1"_s, u"2"_s};
    // A record this short is laid out on a single page.
    const std::vector<btb::LaidOutPage> laid = btb::layoutPages(page);
    ASSERT_EQ(laid.size(), 1u);
    // Twips to pixels at one tenth: the page is 1107 × 1680.
    QImage image(1107, 1680, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter p(&image);
        btb::drawPage(p, QRectF(0, 0, 1107, 1680), laid.front(), page);
    }
    // The picture (3000 × 1500 twips at its natural size) sits centred in its box.
    const QPoint boxCentre(qRound((720 + 9795 / 2.0) / 10), qRound((6600 + 5775 / 2.0) / 10));
    EXPECT_EQ(image.pixelColor(boxCentre), QColor(Qt::red));
    EXPECT_NE(image.pixelColor(boxCentre + QPoint(180, 0)), QColor(Qt::red)); // beyond its natural width
    // White page, some dark red in the title and the reference.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    auto darkRedIn = [&](QRect r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // A loose test for dark red, so that anti-aliased glyph edges still count.
                if (c.red() > 90 && c.green() < 60 && c.blue() < 60)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(darkRedIn(QRect(72, 60, 80, 30)));    // "Velora"
    EXPECT_TRUE(darkRedIn(QRect(156, 228, 120, 20))); // the reference number
}

TEST(BtbPage, PicturesThatAreNoImagesAreRefusedAndLargeOnesShrunk) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(u"bad.jpg"_s);
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A GIF header with nothing usable after it, under a .jpg name: loadPicture gives a null image
    // instead of failing.
    f.write("GIF89a not really");
    f.close();
    EXPECT_TRUE(btb::loadPicture(bad).isNull());
    EXPECT_TRUE(btb::loadPicture(dir.filePath(u"missing.gif"_s)).isNull());
    const QString big = dir.filePath(u"big.png"_s);
    ASSERT_TRUE(solid(300, 300, Qt::green).save(big));
    EXPECT_FALSE(btb::loadPicture(big).isNull());
    // Larger than shown: decoded smaller, its natural size kept.
    const btb::LoadedPicture shrunk = btb::loadPicture(big, 100);
    EXPECT_EQ(shrunk.image.size(), QSize(75, 75)); // halved until it fits
    EXPECT_EQ(shrunk.natural, QSize(300, 300));
    EXPECT_TRUE(shrunk.problem.isEmpty());
}

TEST_F(BtbWindow, RecordAndListSpreadsheetsAreWrittenAndOpened) {
    open();
    auto* list = child<QTreeView>("Liste");
    // In the default order row 1 is TR.33.08.0005, repealed, and it has no picture file.
    list->setCurrentIndex(list->model()->index(1, 0)); // TR.33.08.0005, expired
    click("XPButton5");
    ASSERT_EQ(ctx->desktop.openedFiles.size(), 1);
    {
        test::XlsxReader x(ctx->desktop.openedFiles[0]);
        ASSERT_TRUE(x.ok()) << x.error().toStdString();
        EXPECT_EQ(x.cellText(u"B1"_s), u"TR.33.08.0005"_s);
        EXPECT_EQ(x.cellText(u"B3"_s), u"MÜLGA (4458 s.k.'un 9/4.Md.)"_s);
        EXPECT_EQ(x.cellText(u"B7"_s), u"    Damızlık inek\n"_s);
        // The placeholder is anchored at A12, below the record's text cells.
        EXPECT_EQ(x.pictureCells(), QStringList{u"A12"_s}); // the placeholder picture
    }
    // The list export asks a question titled "Excele Gönder" before writing; Yes is queued so that
    // it goes ahead.
    ctx->dialogs.answers.push_back(Answer::Yes);
    click("Command3");
    ASSERT_EQ(ctx->desktop.openedFiles.size(), 2);
    test::XlsxReader x(ctx->desktop.openedFiles[1]);
    ASSERT_TRUE(x.ok());
    // Row 1 holds headers, so the six records fill rows 2 to 7. Each reference carries a trailing
    // no-break space.
    EXPECT_EQ(x.cellText(u"A2"_s), u"TR.34.13.0006\u00A0"_s);
    EXPECT_EQ(x.cellText(u"A7"_s), u"TR.34.08.0001\u00A0"_s);
    EXPECT_EQ(x.cellText(u"B7"_s), u"15.03.2008"_s);
    EXPECT_EQ(x.lastRowWithValue(), 7);
    EXPECT_EQ(ctx->dialogs.calls.back().title, u"Excele Gönder"_s);

    // No application for spreadsheets: both are still written, where the save dialog places them,
    // and a message says where; nothing is opened.
    ctx->desktop.associations.clear();
    click("XPButton5");
    ctx->dialogs.answers.push_back(Answer::Yes);
    click("Command3");
    const auto saves = ctx->dialogs.saveDialogs();
    ASSERT_EQ(saves.size(), 2u);
    for (const auto& save : saves) {
        test::XlsxReader written(save.defaultText);
        EXPECT_TRUE(written.ok()) << written.error().toStdString();
        EXPECT_TRUE(messages().join(u'\n').contains(save.defaultText));
    }
    EXPECT_EQ(test::XlsxReader(saves[1].defaultText).cellText(u"A7"_s), u"TR.34.08.0001\u00A0"_s);
    EXPECT_EQ(ctx->desktop.openedFiles.size(), 2);
}

TEST_F(BtbWindow, KeyboardBetweenTheBoxesAndTheSearch) {
    Btbler& w = open();
    w.focusFirstCodeBox();
    QLineEdit* box0 = child<QLineEdit>("Gtip(0)");
    // Four digits fill box 0, and focus moves on to box 1 by itself; in a window that is not
    // active there may be no focus widget.
    QTest::keyClicks(box0, u"8517"_s);
    QLineEdit* box1 = child<QLineEdit>("Gtip(1)");
    EXPECT_TRUE(box1->hasFocus() || QApplication::focusWidget() == nullptr);
    QTest::keyClick(box1, Qt::Key_Return);
    EXPECT_EQ(rows(), QStringList{u"TR.35.10.0003"_s});
    // Enter in Kelime runs the word search.
    child<QComboBox>("Kelime")->setEditText(u"aygır"_s);
    QTest::keyClick(child<QComboBox>("Kelime")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(rows(), QStringList{u"1234.06.12.17"_s});
}

// "Türkçe karakterleri yok say": reached by Tab from the word box, Space ticks it and the word
// search runs again with loose matching; off again gives the exact rows back.
TEST_F(BtbWindow, LooseBoxByKeysRerunsTheWordSearch) {
    open();
    // The window must be active for Tab to move the focus and for focusWidget() to report it.
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* loose = child<QCheckBox>("TurkceYokSay");
    ASSERT_TRUE(loose);
    EXPECT_FALSE(loose->isChecked());
    EXPECT_EQ(loose->accessibleName(), u"Türkçe karakterleri yok say"_s);
    EXPECT_EQ(loose->text(), loose->accessibleName());

    QLineEdit* word = child<QComboBox>("Kelime")->lineEdit();
    word->setFocus();
    // "damizlik" with a plain i does not match "Damızlık" under exact matching.
    QTest::keyClicks(word, u"damizlik"_s);
    QTest::keyClick(word, Qt::Key_Return);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(messages().last(), u"Arama sonucu bulunamadı"_s);

    // Three Tabs from the word box pass Bul and the office list and reach the check box, so the
    // tab order is part of what is tested.
    for (int i = 0; i < 3; ++i) // "Bul", the office, the box
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), loose);
    ctx->dialogs.calls.clear();
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_TRUE(loose->isChecked());
    // Ticking reruns the last word search with loose matching and finds both records with
    // "Damızlık"; the check box keeps the focus.
    EXPECT_EQ(rows(), (QStringList{u"TR.33.08.0005"_s, u"1234.06.12.17"_s}));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();
    EXPECT_EQ(text("Text1").mid(4), u"Damızlık inek"_s);
    EXPECT_EQ(QApplication::focusWidget(), loose); // the box keeps the focus for another toggle

    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_FALSE(loose->isChecked());
    EXPECT_TRUE(rows().isEmpty());

    // After a code search the box has nothing to re-run: the code's rows stay.
    window->setCodeBox(0, u"8517"_s);
    window->runCodeSearch();
    ctx->dialogs.calls.clear();
    loose->setFocus();
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_TRUE(loose->isChecked());
    EXPECT_EQ(rows(), QStringList{u"TR.35.10.0003"_s});
    EXPECT_TRUE(messages().isEmpty());

    // Not remembered: a new window starts with exact matching.
    open();
    EXPECT_FALSE(child<QCheckBox>("TurkceYokSay")->isChecked());
}

// The command line lists what the window lists, in the same order and with the same validity.
TEST_F(BtbWindow, CommandLineAgreesWithTheWindow) {
    // The command line tool is a built program; without the build folder this test cannot run it.
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    Btbler& w = open();
    struct Case {
        QString words;
        QString code;
        QStringList args;
    } cases[] = {{{}, u"8471"_s, {u"--gtip"_s, u"8471"_s, u"--all"_s}},
                 {u"bilgisayar"_s, {}, {u"--words"_s, u"bilgisayar"_s, u"--all"_s}},
                 {{}, {}, {u"--all"_s}}};
    for (const Case& c : cases) {
        // Box 0 and the word are both set each round, so one case's input cannot leak into the
        // next.
        w.setCodeBox(0, c.code);
        w.setWord(c.words);
        w.runSearch();
        QStringList expected;
        auto* list = child<QTreeView>("Liste");
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            // Each row must be made current so the detail widgets show it. mid(15) drops "Veriliş
            // Tarihi " and mid(4) drops the description's indent, giving one tab-separated line
            // per row in the window's order.
            list->setCurrentIndex(list->model()->index(i, 0));
            // Label9 keeps "Veriliş Tarihi " and the date also while it is hidden.
            expected << rows().at(i) + u'\t' + label("Label9").mid(15) + u'\t' + text("Text3") + u'\t' +
                            label("Label7") + u'\t' + text("Text1").mid(4);
        }
        // The same data date is passed, so both sides judge validity against 15.03.2014.
        const test::CliRun r = test::runCli(
            QStringList{u"--data-root"_s, data.root(), u"btb"_s, u"--data-date"_s, u"15.03.2014"_s} + c.args);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        QStringList got = r.out.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(got, expected) << c.args.join(u' ').toStdString();
    }
}

// The sample tree: a few hundred rulings of every office and status, with readable pictures.
TEST(BtbSample, RulingsStatusesAndPicturesOfTheSampleTree) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir programs;
    const QString root = programs.path() + u"/Gümrük Mevzuatı/"_s;
    // The sample program builds the tree under the given root and may take up to 120000 ms.
    ASSERT_EQ(test::runBuiltProgram(u"velora-sample-data"_s, {root}, 120000).exitCode, 0);
    const btb::Listing all = btb::readAll(root + u"Dosyalar/Tarife ve İzahname/Btbler/Btbler.dll"_s,
                                          btb::cutoffDate(QDate(2026, 3, 12)));
    ASSERT_FALSE(all.failure());
    EXPECT_GE(all.size(), 200);
    std::set<btb::Validity> kinds;
    std::set<int> offices;
    int pictures = 0, gifs = 0;
    for (int i = 0; i < all.size(); ++i) {
        const btb::Record r = all.record(i);
        kinds.insert(all.validity(i));
        EXPECT_TRUE(btb::parseDate(QStringView(r.issueDate))) << r.issueDate.toStdString();
        EXPECT_LE(*btb::parseDate(QStringView(r.issueDate)), QDate(2026, 3, 12));
        EXPECT_EQ(r.gtip.size(), 16) << r.gtip.toStdString();
        // Offices 1 to 6 are each tested through passesFilters with no period and "*" as the
        // reference pattern; the set counts the offices that have at least one ruling.
        for (int k = 1; k < 7; ++k)
            if (btb::passesFilters(r.reference, {QString(), btb::officePattern(k), u"*"_s}))
                offices.insert(k);
        // picturePath gives noPictureFile() when a reference has no picture of its own, so only
        // real pictures are counted and loaded.
        const QString picture = btb::picturePath(root, r.reference);
        if (picture != btb::noPictureFile()) {
            ++pictures;
            gifs += picture.endsWith(u".gif"_s);
            EXPECT_FALSE(btb::loadPicture(resolvePath(root, picture)).isNull()) << picture.toStdString();
        }
    }
    EXPECT_EQ(kinds.size(), 4u); // in force, expired, "Mülga", "GK9/5a"
    EXPECT_EQ(offices.size(), 6u);
    EXPECT_GT(pictures, 50);
    EXPECT_GT(gifs, 20);
    // The sample tree's placeholder is 160 × 120 px.
    EXPECT_EQ(btb::loadPicture(resolvePath(root, btb::noPictureFile())).image.size(), QSize(160, 120));
    EXPECT_TRUE(fileExists(root, btb::euWebSiteDocument()));
}

TEST_F(BtbWindow, ControlsAreNamedForScreenReadersAndTheGtipCaretGoesToTheEnd) {
    open();
    for (const char* name :
         {"Liste",     "Kelime",    "Combo1",    "Combo2",    "RefNo",     "Text1",    "Text2",
          "Text3",     "Image4",    "XPButton1", "Command3",  "Command4",  "Command5", "XPButton2",
          "XPButton3", "XPButton4", "XPButton5", "XPButton6", "XPButton7", "XPButton8"}) {
        // Each listed control must exist and have an accessible name for screen readers.
        auto* w = window->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(w) << name;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
    }
    EXPECT_EQ(child<QPushButton>("Command5")->accessibleName(), u"İthalat Risk Kritiği"_s);
    auto* gtip = child<QLineEdit>("Text3");
    // The selection is set up first and focus-in is then sent as if by Tab. Afterwards nothing is
    // selected and the caret is at the end of the GTİP.
    window->activateWindow();
    gtip->selectAll();
    gtip->setCursorPosition(0);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(gtip, &in);
    QApplication::processEvents();
    EXPECT_FALSE(gtip->hasSelectedText());
    EXPECT_EQ(gtip->cursorPosition(), gtip->text().size());
}

// The list reads without clicking: reference, GTİP and the start of the description (the whole
// description as tooltip), sortable by each, with the validity colours kept.
TEST_F(BtbWindow, ListShowsCodeAndDescriptionAndSortsByEachColumn) {
    std::vector<QStringList> records = rulings();
    const QString longText =
        u"Lityum iyon bataryalı, alüminyum gövdeli taşınabilir bilgisayar; "_s.repeated(40);
    // Only the first ruling gets the long text; it appears as the last row of the default listing.
    records[0][3] = longText;
    data.writeRecords(btb::recordFile(), records);
    open();
    auto* list = child<QTreeView>("Liste");
    QAbstractItemModel* m = list->model();
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), u"GTİP No"_s);
    const auto cell = [&](int row, int column) { return m->index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 0), u"TR.34.13.0006"_s);
    EXPECT_EQ(cell(0, 1), u"8528.72.00.00.00"_s);
    EXPECT_EQ(cell(0, 2), u"Televizyon alıcısı"_s);
    // The long description: its start, marked as cut; the tooltip holds all of it.
    const int last = m->rowCount() - 1;
    EXPECT_EQ(cell(last, 0), u"TR.34.08.0001"_s);
    EXPECT_TRUE(cell(last, 2).endsWith(u'…'));
    // The cell is compared with the simplified text, minus the ellipsis, so whitespace changes
    // made when cutting do not matter.
    EXPECT_TRUE(longText.simplified().startsWith(cell(last, 2).chopped(1)));
    const QString tip = m->index(last, 2).data(Qt::ToolTipRole).toString();
    EXPECT_EQ(QTextDocumentFragment::fromHtml(tip).toPlainText(), longText);
    // Header clicks: ascending by GTİP, then descending; the chosen record stays chosen.
    list->setCurrentIndex(m->index(2, 0)); // 1234.06.12.17, 0101.21
    const QString chosen = text("Text3");
    auto* header = list->header();
    const auto clickHeader = [&](int section) {
        // The click lands 5 px inside the section, halfway down the header.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    clickHeader(1);
    QStringList codes;
    for (int r = 0; r < m->rowCount(); ++r)
        codes << cell(r, 1);
    QStringList ascending = codes;
    std::sort(ascending.begin(), ascending.end());
    EXPECT_EQ(codes, ascending);
    EXPECT_EQ(cell(0, 0), u"1234.06.12.17"_s);
    EXPECT_EQ(m->index(list->currentIndex().row(), 0).data().toString(), u"1234.06.12.17"_s);
    EXPECT_EQ(text("Text3"), chosen);
    // A second click on the same header reverses the order: 8528.72 first, 0101.21 last.
    clickHeader(1);
    EXPECT_EQ(cell(0, 1), u"8528.72.00.00.00"_s);
    EXPECT_EQ(cell(m->rowCount() - 1, 1), u"0101.21.00.00.00"_s);
    // Repealed rows stay grey in every column, wherever sorting put them.
    for (int r = 0; r < m->rowCount(); ++r) {
        const bool repealed = m->index(r, 0).data(BtbListModel::RepealedRole).toBool();
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m->index(r, c).data(Qt::ForegroundRole).value<QBrush>().color() != QColor(Qt::black),
                      repealed)
                << r << "," << c;
    }
    // Sorted by description, and the list stays sorted through the repealed toggle.
    clickHeader(2);
    // Hiding and showing the repealed rows rebuilds the list; the first and last descriptions show
    // it is still sorted.
    click("Command4");
    click("Command4");
    QStringList descriptions;
    for (int r = 0; r < m->rowCount(); ++r)
        descriptions << cell(r, 2);
    EXPECT_EQ(descriptions.first(), u"Akıllı telefon"_s);
    EXPECT_EQ(descriptions.last(), u"Televizyon alıcısı"_s);
    EXPECT_EQ(m->rowCount(), 6);
}

// "PDF olarak kaydet" writes the pages the printer gets; a cancelled dialog writes nothing and a
// file that cannot be written is named.
TEST_F(BtbWindow, SavesTheRecordAsPdfDrawnLikeThePrintout) {
    Btbler& w = open();
    QString suggested;
    const QString pdf = data.root() + u"kayıt.pdf"_s;
    // The chooser records the suggested path and returns a fixed one, so the test can check both
    // the suggested name and the file written.
    w.setPdfPathChooser([&](QWidget*, const QString& s) {
        suggested = s;
        return pdf;
    });
    auto* save = child<QPushButton>("PdfKaydet");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->text(), u"PDF olarak kaydet"_s);
    save->click();
    EXPECT_TRUE(suggested.endsWith(u"BTB TR.34.13.0006.pdf"_s)) << suggested.toStdString();
    // The PDF's text is read back, one string per page.
    const std::optional<QStringList> pages = test::pdfPageTexts(pdf);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 1);
    for (const QString& word : {u"TR.34.13.0006"_s, u"Televizyon"_s, u"alıcısı"_s, u"8528.72.00.00.00"_s})
        EXPECT_TRUE(pages->front().contains(word)) << word.toStdString();
    EXPECT_TRUE(messages().isEmpty());

    QFile::remove(pdf);
    // An empty path stands for a cancelled dialog: no file is written and no message is shown.
    w.setPdfPathChooser([](QWidget*, const QString&) { return QString(); });
    save->click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(messages().isEmpty());

    // The folder does not exist, so writing fails and exactly one message names the failure.
    const QString unwritable = data.root() + u"yok/klasör/kayıt.pdf"_s;
    w.setPdfPathChooser([&](QWidget*, const QString&) { return unwritable; });
    save->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().front().startsWith(u"PDF dosyası yazılamadı:"_s));
}

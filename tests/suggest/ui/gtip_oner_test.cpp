// The "GTİP Öner" window: answers as the user types, grouped rows, keyboard use, opening the
// tariff and BTB windows through the shell, the phrase history, rebuilding after an update.
#include "core/paths.h"
#include "shell/document_opener.h"
#include "suggest/suggest_decisions.h"
#include "suggest/suggest_test_data.h"
#include "suggest/ui/gtip_oner.h"
#include "suggest/ui/kararlarim.h"
#include "suggest/ui/listeden_oner.h"
#include "suggest/ui/suggest_look.h"
#include "support/fake_context.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;
using velora::suggest::SuggestNode;
using velora::test::FakeContext;
using velora::test::TempDataRoot;

namespace {

// The newest period under test. The period box lists every year from this one down to 2003, which
// gives 2026 − 2003 + 1 = 24 entries.
constexpr int kYear = 2026;

// Implements ShellHooks for the window. Only tarifeAc and btbAc are recorded, each as one
// formatted line in log, so tests can read which window was asked for, at which code and in which
// period. The other hooks return empty values or false, and installedUpdateDate reports
// kSuggestDataDate.
class RecordingShell : public ShellHooks {
public:
    QStringList log;
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return {}; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return velora::test::kSuggestDataDate; }
    bool offline() const override { return false; }
    void tarifeAc(const QString& gtip, const QString& period, int option) override {
        // The first arg call fills %1 and %2 and the second fills %3, so tarifeAc("8517", "2026",
        // 2) is logged as "TarifeAc(8517|2026|2)".
        log << u"TarifeAc(%1|%2|%3)"_s.arg(gtip, period).arg(option);
    }
    void btbAc(const QString& gtip, const QString& period) override {
        log << u"BtbAc(%1|%2)"_s.arg(gtip, period);
    }
};

class GtipOnerTest : public ::testing::Test {
protected:
    // The files are written before the window is constructed, because the ready status checked by
    // the first test already counts them. The fake clock fixes the date shown on the user's own
    // decisions. A 5 ms debounce keeps key-by-key typing fast. Showing and activating the window
    // lets focus and key events reach its widgets, and waitIdle lets the first index build finish
    // before a test starts.
    void SetUp() override {
        velora::test::writeSuggestTariff(data, kYear);
        velora::test::writeRulings(data, {velora::test::ruling(u"TR.34.25.0040"_s, u"8517.13.00.00.00"_s,
                                                               u"Katlanabilir ekranlı akıllı telefon"_s)});
        fake.clock.set(QDate(kYear, 1, 10), QTime(9, 0));
        window = std::make_unique<GtipOner>(fake.context(), shell);
        window->setDebounceInterval(5);
        window->show();
        QApplication::setActiveWindow(window.get());
        waitIdle();
    }
    // Destroys the window first, while the fake context and data root it was built on are still
    // alive.
    void TearDown() override { window.reset(); }

    void waitIdle() {
        // Waits up to 20 seconds for the window's background work to finish.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy(); }, 20000));
    }
    // These controls are looked up by object name, and findChild returns null if a name does not
    // match.
    QComboBox* phrase() { return window->findChild<QComboBox*>(u"Ifade"_s); }
    QComboBox* period() { return window->findChild<QComboBox*>(u"Donem"_s); }
    QTreeWidget* results() { return window->findChild<QTreeWidget*>(u"Sonuclar"_s); }
    // Types the phrase into the box and waits for its rows.
    void type(const QString& text) {
        // The box is cleared first so the new text does not add to the previous phrase.
        phrase()->setFocus();
        phrase()->lineEdit()->clear();
        // Key events carry Latin-1 keys only: Turkish letters arrive as typed text.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 128;
        if (ascii)
            QTest::keyClicks(phrase()->lineEdit(), text);
        else
            phrase()->lineEdit()->setText(text);
        // Waiting for shownPhrase to equal the whole text makes sure the rows belong to the full
        // phrase and not to an earlier prefix still being processed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy() && window->shownPhrase() == text; }, 20000));
    }
    // Collects only top-level rows, which the grouping makes the headings.
    QStringList topCodes() {
        QStringList out;
        for (int i = 0; i < results()->topLevelItemCount(); ++i)
            out << results()->topLevelItem(i)->text(GtipOner::CodeColumn);
        return out;
    }
    // Walks every level of the tree depth first and returns the first row whose code column
    // matches, or null if none does.
    QTreeWidgetItem* find(const QString& code) {
        for (QTreeWidgetItemIterator it(results()); *it; ++it)
            if ((*it)->text(GtipOner::CodeColumn) == code)
                return *it;
        return nullptr;
    }
    // Builds a separate index from the same data root, period, today and data date as the
    // window's, so its ranking can serve as the expected order of the window's rows.
    suggest::SuggestIndex engine() {
        suggest::Sources s;
        s.dataRoot = fake.dataRoot();
        s.period = kYear;
        s.today = QDate(kYear, 1, 10);
        s.dataDate = velora::test::kSuggestDataDate;
        return suggest::SuggestIndex::build(s);
    }

    TempDataRoot data;
    // Declared after data because it is built from data.root(). Members are initialised in
    // declaration order, so moving this line above data would pass it an uninitialised root.
    FakeContext fake{data.root()};
    RecordingShell shell;
    std::unique_ptr<GtipOner> window;
};

} // namespace

TEST_F(GtipOnerTest, OpensReadyWithThePeriodsAndNamedControls) {
    EXPECT_EQ(window->windowTitle(), u"GTİP Öner"_s);
    EXPECT_EQ(period()->count(), kYear - 2003 + 1);
    EXPECT_EQ(period()->itemText(0), u"2026"_s);
    EXPECT_EQ(period()->itemText(period()->count() - 1), u"2003"_s);
    EXPECT_EQ(results()->topLevelItemCount(), 0);
    // The counts come from the fixture: ten positions, the single ruling written in SetUp and the
    // two goods-index records.
    EXPECT_TRUE(window->statusText().startsWith(u"10 pozisyon, 1 BTB, 2 eşya fihristi kaydı hazır"_s))
        << window->statusText().toStdString();
    // Each named control must carry an accessible name, so the window can be read aloud.
    for (QWidget* w : std::initializer_list<QWidget*>{phrase(), period(), results(),
                                                      window->findChild<QLabel*>(u"Durum"_s)}) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
}

TEST_F(GtipOnerTest, TypingShowsTheEngineRankingGroupedByHeading) {
    QSignalSpy shown(window.get(), &GtipOner::resultsShown);
    type(u"telefon"_s);
    // Typed key by key, asked after the pause: the last answer is for the whole phrase.
    EXPECT_GE(shown.count(), 1);
    EXPECT_EQ(window->statusText(), u"%1 pozisyon önerildi."_s.arg(results()->topLevelItemCount()));

    // The headings are the engine's heading ranking (as velora-cli suggest --level 4 lists them).
    QStringList expected;
    // The reference is a heading-level query for up to ten rows, and the window's top-level rows
    // must repeat it in the same order.
    for (const suggest::Suggestion& s :
         engine().suggest(phrase()->currentText(), {suggest::Level::Heading, 10, {}}))
        expected << s.code;
    EXPECT_EQ(topCodes(), expected);
    ASSERT_EQ(topCodes().value(0), u"8517"_s);

    // The tree nests heading, then subheading, then position, then a "BTB" group, then each
    // ruling.
    QTreeWidgetItem* heading = results()->topLevelItem(0);
    EXPECT_TRUE(heading->isExpanded());
    ASSERT_GE(heading->childCount(), 1);
    QTreeWidgetItem* sub = heading->child(0);
    EXPECT_EQ(sub->text(GtipOner::CodeColumn), u"8517.13"_s);
    ASSERT_GE(sub->childCount(), 1);
    QTreeWidgetItem* pos = sub->child(0);
    EXPECT_EQ(pos->text(GtipOner::CodeColumn), u"8517.13.00.00.00"_s);
    // The chapter row reads "- - Akıllı telefonlar", and the window shows it without the leading
    // dashes.
    EXPECT_EQ(pos->text(GtipOner::WordingColumn), u"Akıllı telefonlar"_s);
    // Why it ranks: the matched words are marked in the wording.
    EXPECT_NE(pos->data(GtipOner::WordingColumn, GtipOner::HtmlRole).toString().indexOf(u">telefonlar</b>"_s),
              -1);
    // The precedent ruling under the position's "BTB" row: reference, description, date, validity.
    ASSERT_EQ(pos->childCount(), 1);
    QTreeWidgetItem* precedents = pos->child(0);
    EXPECT_EQ(precedents->text(GtipOner::CodeColumn), u"BTB"_s);
    EXPECT_EQ(precedents->text(GtipOner::WordingColumn), u"1 emsal karar"_s);
    ASSERT_EQ(precedents->childCount(), 1);
    QTreeWidgetItem* ruling = precedents->child(0);
    EXPECT_EQ(ruling->text(GtipOner::CodeColumn), u"TR.34.25.0040"_s);
    EXPECT_EQ(ruling->text(GtipOner::WordingColumn), u"Katlanabilir ekranlı akıllı telefon"_s);
    // The why column joins the ruling's date and its validity. The fixture's empty status shows as
    // "Yürürlükte".
    EXPECT_EQ(ruling->text(GtipOner::WhyColumn), u"01.02.2025 · Yürürlükte"_s);

    // Nothing to find, and an emptied box.
    type(u"zzzqqq"_s);
    EXPECT_EQ(results()->topLevelItemCount(), 0);
    EXPECT_EQ(window->statusText(), u"Uygun GTİP bulunamadı."_s);
}

TEST_F(GtipOnerTest, KeyboardOpensTheTariffAndTheBtbWindowAndKeepsTheHistory) {
    type(u"telefon"_s);
    ASSERT_FALSE(topCodes().isEmpty());
    // Tab order: phrase → period → results.
    phrase()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return phrase()->hasFocus(); }, 2000));
    // Two Tab presses from the phrase box must land on the period box and then on the results
    // list.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), period());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), results());

    // Down from the phrase moves into the results, on the first heading; Enter opens the tariff.
    phrase()->setFocus();
    QTest::keyClick(phrase()->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), results());
    EXPECT_EQ(results()->currentItem(), results()->topLevelItem(0));
    // A heading opens the tariff at its four digits, in the selected period, with option 2.
    QTest::keyClick(results(), Qt::Key_Return);
    ASSERT_EQ(shell.log.size(), 1);
    EXPECT_EQ(shell.log.last(), u"TarifeAc(8517|2026|2)"_s);

    // A position opens at its plain code; a ruling opens the BTB window at its GTİP.
    results()->setCurrentItem(find(u"8517.13.00.00.00"_s));
    QTest::keyClick(results(), Qt::Key_Enter);
    // The dots are dropped from the code, so "8517.13.00.00.00" becomes "851713000000".
    EXPECT_EQ(shell.log.last(), u"TarifeAc(851713000000|2026|2)"_s);
    results()->setCurrentItem(find(u"TR.34.25.0040"_s));
    QTest::keyClick(results(), Qt::Key_Return);
    // A ruling opens the BTB window at its GTİP with the dots dropped and with no period.
    EXPECT_EQ(shell.log.last(), u"BtbAc(851713000000|)"_s);

    // Double click does the same.
    QTreeWidgetItem* sub = find(u"8517.13"_s);
    results()->scrollToItem(sub);
    const QPoint at = results()->visualItemRect(sub).center();
    // The first click selects the row and the double click then opens it. The subheading "8517.13"
    // opens as "851713".
    QTest::mouseClick(results()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(results()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shell.log.last(), u"TarifeAc(851713|2026|2)"_s);

    // The phrase that led to a choice is kept, once, at the top of the history.
    EXPECT_EQ(loadSearchHistory(fake.dataRoot(), u"gtiponer.log"_s), QStringList({u"telefon"_s}));
    type(u"kulaklik"_s);
    // Return in the phrase box also records the phrase, and the newer phrase comes first.
    QTest::keyClick(phrase()->lineEdit(), Qt::Key_Return);
    waitIdle();
    EXPECT_EQ(loadSearchHistory(fake.dataRoot(), u"gtiponer.log"_s),
              QStringList({u"kulaklik"_s, u"telefon"_s}));
    EXPECT_EQ(phrase()->currentText(), u"kulaklik"_s);

    // A new window offers the history.
    GtipOner again(fake.context(), shell);
    auto* box = again.findChild<QComboBox*>(u"Ifade"_s);
    EXPECT_EQ(box->currentText(), QString());
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), u"kulaklik"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !again.busy(); }, 20000));
}

TEST_F(GtipOnerTest, AnUpdatedFileRebuildsTheIndexAndAnotherPeriodHasItsOwn) {
    // Nothing in the first tariff mentions a tablet.
    type(u"tablet"_s);
    EXPECT_EQ(results()->topLevelItemCount(), 0);
    velora::test::writeSuggestChapter(
        data, kYear, 84,
        {velora::test::row("84.71", "Otomatik bilgi işlem makinaları:"),
         velora::test::row("8471.41.00.00.00", "- - Tablet bilgisayarlar", "Adet", "0")});
    QSignalSpy ready(window.get(), &GtipOner::indexReady);
    // Asking again after chapter 84 changes rebuilds the index. The status reports the rebuild as
    // soon as the call returns, and indexReady fires once when it ends. The new chapter leaves
    // 8471 as the only heading.
    window->suggestNow();
    EXPECT_EQ(window->statusText(), u"Dizin hazırlanıyor..."_s);
    waitIdle();
    EXPECT_EQ(ready.count(), 1);
    EXPECT_EQ(topCodes(), QStringList({u"8471"_s}));
    ASSERT_NE(find(u"8471.41.00.00.00"_s), nullptr);

    // A period without chapter files says so.
    period()->setCurrentText(u"2010"_s);
    waitIdle();
    EXPECT_EQ(ready.count(), 2);
    EXPECT_EQ(results()->topLevelItemCount(), 0);
    EXPECT_EQ(window->statusText(), u"2010 dönemine ait tarife pozisyonu bulunamadı."_s);
}

TEST_F(GtipOnerTest, ConfidenceIsAWordAColourAndANameAndTheWholeCodeShows) {
    type(u"akıllı telefon"_s);
    ASSERT_EQ(topCodes().value(0), u"8517"_s);
    const std::vector<suggest::Suggestion> engineRows =
        engine().suggest(u"akıllı telefon"_s, {suggest::Level::Heading, 10, {}});
    for (int i = 0; i < results()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* heading = results()->topLevelItem(i);
        // Row i of the window is compared with row i of the engine, which relies on both lists
        // being in the same order, as the earlier ranking test checks.
        const suggest::Confidence expected = engineRows[static_cast<size_t>(i)].confidence;
        EXPECT_EQ(heading->text(GtipOner::ConfidenceColumn), suggest::confidenceWord(expected));
        EXPECT_EQ(heading->background(GtipOner::ConfidenceColumn).color(), confidenceColour(expected));
        EXPECT_EQ(heading->data(GtipOner::ConfidenceColumn, Qt::AccessibleTextRole).toString(),
                  u"Güven: "_s + suggest::confidenceWord(expected));
    }
    EXPECT_EQ(results()->topLevelItem(0)->text(GtipOner::ConfidenceColumn), u"güçlü"_s);
    EXPECT_EQ(results()->headerItem()->text(GtipOner::ConfidenceColumn), u"Güven"_s);
    // A position's whole code fits its column at its depth.
    QTreeWidgetItem* position = find(u"8517.13.00.00.00"_s);
    ASSERT_NE(position, nullptr);
    const QRect cell = results()->visualItemRect(position);
    // The code's right edge is the left of the row's rectangle plus the text width. It must not
    // pass the right edge of the code column.
    const int codeRight = cell.left() + results()->fontMetrics().horizontalAdvance(u"8517.13.00.00.00"_s);
    EXPECT_LE(codeRight, results()->columnViewportPosition(GtipOner::CodeColumn) +
                             results()->columnWidth(GtipOner::CodeColumn));
    // Code rows speak the tariff's words; a ruling's words only show in its own row.
    for (QTreeWidgetItemIterator it(results()); *it; ++it) {
        // KindRole separates ruling rows from code rows, so the ruling's description must appear
        // only in its own row.
        const auto kind =
            static_cast<SuggestNode::Kind>((*it)->data(GtipOner::CodeColumn, GtipOner::KindRole).toInt());
        if (kind == SuggestNode::Kind::Ruling)
            continue;
        for (int column : {GtipOner::WordingColumn, GtipOner::WhyColumn})
            EXPECT_FALSE((*it)->text(column).contains(u"Katlanabilir"_s)) << (*it)->text(0).toStdString();
    }
    EXPECT_EQ(window->warningText(), QString());
}

TEST_F(GtipOnerTest, WordsThatMatchNothingAreNamedAboveTheList) {
    const struct {
        const char* phrase;
        const char* warningStarts;
        bool allWeak;
    } cases[] = {
        {"zeytin telefon", "eşleşmeyen: zeytin", false},
        {"telefon zeytin", "Eşyanın adı \"zeytin\" hiçbir", true},
        {"telefon", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        type(QString::fromUtf8(c.phrase));
        ASSERT_GT(results()->topLevelItemCount(), 0);
        if (*c.warningStarts) {
            EXPECT_TRUE(window->warningText().startsWith(QString::fromUtf8(c.warningStarts)))
                << window->warningText().toStdString();
        } else {
            EXPECT_TRUE(window->warningText().isEmpty()) << window->warningText().toStdString();
        }
        if (c.allWeak) {
            EXPECT_TRUE(window->warningText().endsWith(u"eşleşmeyen: zeytin"_s));
            for (QTreeWidgetItemIterator it(results()); *it; ++it) {
                // Only rows that show a confidence are checked, since some rows leave that column
                // empty.
                if (!(*it)->text(GtipOner::ConfidenceColumn).isEmpty()) {
                    EXPECT_EQ((*it)->text(GtipOner::ConfidenceColumn), u"zayıf"_s);
                }
            }
        }
    }
}

TEST_F(GtipOnerTest, AChosenCodeIsKeptCountsAsAPrecedentAndIsDeleted) {
    type(u"telefon"_s);
    results()->setCurrentItem(find(u"8517.62.00.00.00"_s));
    // From the keyboard: Tab from the list reaches "Bu kodu seçtim".
    results()->setFocus();
    // Tab from the list must reach the "KoduSectim" button, and Space presses it.
    QTest::keyClick(results(), Qt::Key_Tab);
    auto* choose = window->findChild<QPushButton*>(u"KoduSectim"_s);
    ASSERT_EQ(QApplication::focusWidget(), choose);
    QTest::keyClick(choose, Qt::Key_Space);
    // The stored decision is the phrase that was typed and the full code of the current row.
    const Result<std::vector<suggest::Decision>> kept = suggest::readDecisions(fake.dataRoot());
    ASSERT_TRUE(kept.ok());
    ASSERT_EQ(kept.value.size(), 1u);
    EXPECT_EQ(kept.value[0].phrase, u"telefon"_s);
    EXPECT_EQ(kept.value[0].code, u"8517.62.00.00.00"_s);
    EXPECT_TRUE(window->statusText().contains(u"kararlarınıza eklendi"_s));

    // Asked again, the decision stands under its position as the user's own precedent.
    window->suggestNow();
    waitIdle();
    QTreeWidgetItem* own = find(u"Kendi kararınız"_s);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->text(GtipOner::WhyColumn), u"Kendi kararınız, 10.01.2026"_s);
    EXPECT_EQ(own->parent()->text(GtipOner::CodeColumn), u"BTB"_s);
    EXPECT_EQ(own->parent()->parent()->text(GtipOner::CodeColumn), u"8517.62.00.00.00"_s);

    // Listed in "Kararlarım" and deleted there (after a question answered Yes).
    window->findChild<QPushButton*>(u"Kararlarim"_s)->click();
    auto* dialog = window->findChild<Kararlarim*>();
    ASSERT_NE(dialog, nullptr);
    auto* list = dialog->findChild<QTreeWidget*>(u"KararListesi"_s);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), u"8517.62.00.00.00"_s);
    // The Yes answer is queued before the click, because deleting asks a question through the fake
    // dialogs.
    fake.dialogs.answers.push_back(Answer::Yes);
    dialog->findChild<QPushButton*>(u"KararSil"_s)->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(suggest::readDecisions(fake.dataRoot()).value.empty());
    // After the deletion the window asks again, and the user's own row is gone.
    waitIdle();
    EXPECT_EQ(find(u"Kendi kararınız"_s), nullptr);
    dialog->close();

    // A damaged decisions file: the choice is refused with the file and line.
    data.writeRaw(suggest::kDecisionsFile, "\"telefon\",\"8517.62.00.00.00\",yarın\r\n");
    results()->setCurrentItem(find(u"8517.62.00.00.00"_s));
    EXPECT_FALSE(window->chooseCurrentCode());
    ASSERT_FALSE(fake.dialogs.calls.empty());
    EXPECT_TRUE(fake.dialogs.calls.back().text.contains(u"Kararlarim.dll, satır 1"_s))
        << fake.dialogs.calls.back().text.toStdString();
}

TEST_F(GtipOnerTest, AListIsAskedAtOnceAndItsCodesOpen) {
    window->findChild<QPushButton*>(u"ListedenOner"_s)->click();
    auto* list = window->findChild<ListedenOner*>();
    ASSERT_NE(list, nullptr);
    auto* text = list->findChild<QPlainTextEdit*>(u"ListeMetni"_s);
    text->setPlainText(u"Akıllı telefon\n\n#####\nKulaklık\nzzzqqq"_s);
    list->findChild<QPushButton*>(u"ListeOner"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->busy(); }, 20000));
    auto* rows = list->findChild<QTreeWidget*>(u"ListeSonuclari"_s);
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    EXPECT_EQ(rows->topLevelItem(0)->text(ListedenOner::LineColumn), u"1"_s);
    EXPECT_EQ(rows->topLevelItem(0)->text(ListedenOner::CodeColumn), u"8517.13.00.00.00"_s);
    EXPECT_FALSE(rows->topLevelItem(0)->text(ListedenOner::ConfidenceColumn).isEmpty());
    EXPECT_EQ(rows->topLevelItem(1)->text(ListedenOner::LineColumn), u"4"_s);
    EXPECT_EQ(rows->topLevelItem(1)->text(ListedenOner::CodeColumn), u"8518.30.00.00.00"_s);
    EXPECT_EQ(rows->topLevelItem(2)->text(ListedenOner::WordingColumn), u"Uygun GTİP bulunamadı."_s);
    EXPECT_TRUE(list->statusText().contains(u"Satır 3: sınıflandırılacak kelime yok: #####"_s))
        << list->statusText().toStdString();
    // The other suggestions of an item hang under it; Enter opens the chosen code.
    ASSERT_GT(rows->topLevelItem(0)->childCount(), 0);
    rows->setFocus();
    rows->setCurrentItem(rows->topLevelItem(1));
    // Return on an item's row opens the tariff at its code with the dots dropped.
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_EQ(shell.log.last(), u"TarifeAc(851830000000|2026|2)"_s);
    // Exported as a workbook and opened.
    list->findChild<QPushButton*>(u"ListeDisaAktar"_s)->click();
    ASSERT_EQ(fake.desktop.openedFiles.size(), 1);
    EXPECT_TRUE(fake.desktop.openedFiles.front().endsWith(u".xlsx"_s));
    EXPECT_TRUE(QFileInfo::exists(fake.desktop.openedFiles.front()));
    list->close();
}

// Not a test of behaviour: with VELORA_SCREENSHOT_DIR set, the window with its confidence column
// is drawn offscreen into that folder.
TEST_F(GtipOnerTest, ScreenshotWithTheConfidenceColumn) {
    const QString folder = qEnvironmentVariable("VELORA_SCREENSHOT_DIR");
    // The test is skipped when the variable is unset or empty.
    if (folder.isEmpty())
        GTEST_SKIP() << "VELORA_SCREENSHOT_DIR not set";
    velora::test::writeRulings(data, {velora::test::ruling(u"TR.34.25.0040"_s, u"8517.13.00.00.00"_s,
                                                           u"Katlanabilir ekranlı akıllı telefon"_s),
                                      velora::test::ruling(u"TR.06.25.0112"_s, u"8517.62.00.00.00"_s,
                                                           u"Akıllı saat; telefona veri gönderir"_s)});
    window->resize(1100, 520);
    type(u"akıllı telefon zeytin"_s);
    type(u"akıllı telefon"_s);
    results()->expandAll();
    // mkpath creates the folder if it is missing, and save returns false if the image cannot be
    // written.
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().save(folder + u"/gtip-oner-guven.png"_s));
}

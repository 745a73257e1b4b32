// The "GTİP Öner" window: answers as the user types, grouped rows, keyboard use, opening the
// tariff and BTB windows through the shell, the phrase history, rebuilding after an update.
#include "core/paths.h"
#include "shell/document_opener.h"
#include "suggest/suggest_test_data.h"
#include "suggest/ui/gtip_oner.h"
#include "support/fake_context.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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

constexpr int kYear = 2026;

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
        log << u"TarifeAc(%1|%2|%3)"_s.arg(gtip, period).arg(option);
    }
    void btbAc(const QString& gtip, const QString& period) override {
        log << u"BtbAc(%1|%2)"_s.arg(gtip, period);
    }
};

class GtipOnerTest : public ::testing::Test {
protected:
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
    void TearDown() override { window.reset(); }

    void waitIdle() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy(); }, 20000));
    }
    QComboBox* phrase() { return window->findChild<QComboBox*>(u"Ifade"_s); }
    QComboBox* period() { return window->findChild<QComboBox*>(u"Donem"_s); }
    QTreeWidget* results() { return window->findChild<QTreeWidget*>(u"Sonuclar"_s); }
    // Types the phrase into the box and waits for its rows.
    void type(const QString& text) {
        phrase()->setFocus();
        phrase()->lineEdit()->clear();
        QTest::keyClicks(phrase()->lineEdit(), text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->busy() && window->shownPhrase() == text; }, 20000));
    }
    QStringList topCodes() {
        QStringList out;
        for (int i = 0; i < results()->topLevelItemCount(); ++i)
            out << results()->topLevelItem(i)->text(GtipOner::CodeColumn);
        return out;
    }
    QTreeWidgetItem* find(const QString& code) {
        for (QTreeWidgetItemIterator it(results()); *it; ++it)
            if ((*it)->text(GtipOner::CodeColumn) == code)
                return *it;
        return nullptr;
    }
    suggest::SuggestIndex engine() {
        suggest::Sources s;
        s.dataRoot = fake.dataRoot();
        s.period = kYear;
        s.today = QDate(kYear, 1, 10);
        s.dataDate = velora::test::kSuggestDataDate;
        return suggest::SuggestIndex::build(s);
    }

    TempDataRoot data;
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
    EXPECT_TRUE(window->statusText().startsWith(u"10 pozisyon, 1 BTB, 2 eşya fihristi kaydı hazır"_s))
        << window->statusText().toStdString();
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
    for (const suggest::Suggestion& s :
         engine().suggest(phrase()->currentText(), {suggest::Level::Heading, 10, {}}))
        expected << s.code;
    EXPECT_EQ(topCodes(), expected);
    ASSERT_EQ(topCodes().value(0), u"8517"_s);

    QTreeWidgetItem* heading = results()->topLevelItem(0);
    EXPECT_TRUE(heading->isExpanded());
    ASSERT_GE(heading->childCount(), 1);
    QTreeWidgetItem* sub = heading->child(0);
    EXPECT_EQ(sub->text(GtipOner::CodeColumn), u"8517.13"_s);
    ASSERT_GE(sub->childCount(), 1);
    QTreeWidgetItem* pos = sub->child(0);
    EXPECT_EQ(pos->text(GtipOner::CodeColumn), u"8517.13.00.00.00"_s);
    EXPECT_EQ(pos->text(GtipOner::WordingColumn), u"Akıllı telefonlar"_s);
    // Why it ranks: the matched words are marked in the wording.
    EXPECT_NE(pos->data(GtipOner::WordingColumn, GtipOner::HtmlRole).toString().indexOf(u">telefonlar</b>"_s),
              -1);
    // The precedent ruling under its position: reference, description, date and validity.
    ASSERT_EQ(pos->childCount(), 1);
    QTreeWidgetItem* ruling = pos->child(0);
    EXPECT_EQ(ruling->text(GtipOner::CodeColumn), u"TR.34.25.0040"_s);
    EXPECT_EQ(ruling->text(GtipOner::WordingColumn), u"Katlanabilir ekranlı akıllı telefon"_s);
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
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), period());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), results());

    // Down from the phrase moves into the results, on the first heading; Enter opens the tariff.
    phrase()->setFocus();
    QTest::keyClick(phrase()->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), results());
    EXPECT_EQ(results()->currentItem(), results()->topLevelItem(0));
    QTest::keyClick(results(), Qt::Key_Return);
    ASSERT_EQ(shell.log.size(), 1);
    EXPECT_EQ(shell.log.last(), u"TarifeAc(8517|2026|2)"_s);

    // A position opens at its plain code; a ruling opens the BTB window at its GTİP.
    results()->setCurrentItem(find(u"8517.13.00.00.00"_s));
    QTest::keyClick(results(), Qt::Key_Enter);
    EXPECT_EQ(shell.log.last(), u"TarifeAc(851713000000|2026|2)"_s);
    results()->setCurrentItem(find(u"TR.34.25.0040"_s));
    QTest::keyClick(results(), Qt::Key_Return);
    EXPECT_EQ(shell.log.last(), u"BtbAc(851713000000|)"_s);

    // Double click does the same.
    QTreeWidgetItem* sub = find(u"8517.13"_s);
    results()->scrollToItem(sub);
    const QPoint at = results()->visualItemRect(sub).center();
    QTest::mouseClick(results()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(results()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(shell.log.last(), u"TarifeAc(851713|2026|2)"_s);

    // The phrase that led to a choice is kept, once, at the top of the history.
    EXPECT_EQ(loadSearchHistory(fake.dataRoot(), u"gtiponer.log"_s), QStringList({u"telefon"_s}));
    type(u"kulaklik"_s);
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
    type(u"tablet"_s);
    EXPECT_EQ(results()->topLevelItemCount(), 0);
    velora::test::writeSuggestChapter(
        data, kYear, 84,
        {velora::test::row("84.71", "Otomatik bilgi işlem makinaları:"),
         velora::test::row("8471.41.00.00.00", "- - Tablet bilgisayarlar", "Adet", "0")});
    QSignalSpy ready(window.get(), &GtipOner::indexReady);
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

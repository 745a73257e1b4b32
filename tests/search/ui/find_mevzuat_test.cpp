/*
 * Drives the FindMevzuat search window through its child widgets, found by object name. Combo2
 * picks the area and Kelime takes the text. Command1 searches, Command2 exports, Command3 opens
 * the document (Oku) and Command4 adds a favourite. XPButton1 filters, Liste holds the rows,
 * Label5 the status and Onyazi the description. Each test writes the shared data tree first.
 * FakeContext records dialogs, input boxes and desktop openings instead of showing them, and
 * SearchShell records popup menus. A search may finish while the click is handled or later, so the
 * tests wait on searchFinished. CommandLineAgreesWithTheWindow also runs velora-cli on the same
 * tree and compares its output with the window's rows.
 */
#include "collections/favourites.h"
#include "core/error_texts.h"
#include "search/search_fixture.h"
#include "search/ui/find_mevzuat.h"
#include "search/ui/find_mevzuat_sonuc.h"
#include "shell/document_opener.h"
#include "support/built_programs.h"
#include "support/fake_context.h"
#include "support/fixture_builder.h"
#include "support/xlsx_reader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace velora {
namespace {

using namespace test;
using namespace Qt::Literals::StringLiterals;

// The shell hooks the window calls. officialUseName supplies the name shown in the official-use
// notice, and popups records each menu the window asks for.
class SearchShell : public ShellHooks {
public:
    QStringList popups;
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return u"Mevzuat Arama"_s; }
    QString officialUseName() const override { return u"AHMET YILMAZ"_s; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return false; }
    void showPopupMenu(const QString& name, const QPoint&) override { popups << name; }
};

struct FindMevzuatTest : ::testing::Test {
    TempDataRoot root;
    FakeContext context{root.root()};
    SearchShell shell;
    std::unique_ptr<FindMevzuat> window;

    void SetUp() override {
        writeSearchTree(root);
        // The window is built after the tree is written because it reads history and data from the
        // root.
        window = std::make_unique<FindMevzuat>(context, shell);
        window->show();
    }

    QComboBox* combo(const char* name) { return window->findChild<QComboBox*>(QString::fromLatin1(name)); }
    QAbstractButton* button(const char* name) {
        return window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    }
    QTreeView* list() { return window->findChild<QTreeView*>(u"Liste"_s); }
    QString status() { return window->findChild<QLabel*>(u"Label5"_s)->text(); }
    QString description() { return window->findChild<QPlainTextEdit*>(u"Onyazi"_s)->toPlainText(); }

    // Runs a search the way the user does and waits until its rows are in.
    void searchFor(const QString& text, int area = 0) {
        // Index 0 is "(Tümü)", every area.
        combo("Combo2")->setCurrentIndex(area);
        window->setWord(text);
        // The spy is attached before the click so an emission during the click is not missed.
        QSignalSpy finished(window.get(), &FindMevzuat::searchFinished);
        button("Command1")->click();
        // Waits only while a search is running; refused text leaves none running, and waiting
        // would just time out.
        if (window->isSearching()) {
            ASSERT_TRUE(finished.wait(10000));
        }
    }
    QStringList column(int c) {
        QStringList out;
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            out << list()->model()->index(r, c).data().toString();
        return out;
    }
    void select(int row) {
        list()->setCurrentIndex(list()->model()->index(row, 0));
        // Sets both the current index and the selected row, as a mouse click would.
        list()->selectionModel()->select(list()->model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // −1 when no row has that subject.
    int rowOf(const QString& subject) { return int(column(0).indexOf(subject)); }
};

TEST_F(FindMevzuatTest, OpensWithAreasAllChosenButtonsOffAndHistoryLoaded) {
    // Two history entries with CRLF; the second window built below must pick them up at
    // construction.
    root.writeText(u"logs\\mevzuat.log"_s, u"gümrük\r\n2009-05\r\n"_s);
    FindMevzuat again(context, shell);
    auto* areas = again.findChild<QComboBox*>(u"Combo2"_s);
    EXPECT_EQ(areas->currentText(), u"(Tümü)"_s);
    // Seven area entries, with "(Tümü)" chosen.
    EXPECT_EQ(areas->count(), 7);
    auto* word = again.findChild<QComboBox*>(u"Kelime"_s);
    EXPECT_EQ(word->count(), 2);
    EXPECT_EQ(word->itemText(0), u"gümrük"_s);
    // These buttons stay disabled until a search lists rows.
    for (const char* name : {"XPButton1", "Command2", "Command3", "Command4"})
        EXPECT_FALSE(again.findChild<QAbstractButton*>(QString::fromLatin1(name))->isEnabled()) << name;
    auto* view = again.findChild<QTreeView*>(u"Liste"_s);
    QStringList headers;
    for (int c = 0; c < view->model()->columnCount(); ++c)
        headers << view->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{u"Konu"_s, u"Tarih"_s, u"No"_s, u"Yön Mad."_s, u"Klasör"_s}));
}

TEST_F(FindMevzuatTest, SearchListsRowsInAreaOrderAndEnablesButtons) {
    searchFor(u"GÜMRÜK"_s);
    EXPECT_EQ(status(), u"Arama tamalandı. Toplam 14 sonuç bulundu."_s);
    QStringList digits;
    for (const QString& folder : column(4))
        digits << folder.left(1);
    EXPECT_EQ(digits, (QStringList{u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"2"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                   u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"8"_s}));
    // The text box keeps the letters as typed, but the history entry and the log file hold them
    // lower-cased.
    EXPECT_EQ(combo("Kelime")->currentText(), u"GÜMRÜK"_s); // as typed
    for (const char* name : {"XPButton1", "Command2", "Command3", "Command4"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_EQ(description(), u"Gümrük Kanunu"_s); // the first row handled as clicked
    EXPECT_EQ(combo("Kelime")->itemText(0), u"gümrük"_s);
    QFile history(root.path(u"logs\\mevzuat.log"_s));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    // The log holds one byte per Turkish letter, not UTF-8, and ends each entry with CRLF.
    EXPECT_EQ(history.readAll(), QByteArray("g\xFCmr\xFCk\r\n"));
    EXPECT_TRUE(context.dialogs.empty());
}

TEST_F(FindMevzuatTest, RowColoursGreyForRepealedAndDarkRedForOfficialUse) {
    searchFor(u"gümrük"_s);
    auto colour = [this](int row) {
        // Colour is read from column 3 of the row.
        return list()->model()->index(row, 3).data(Qt::ForegroundRole).value<QColor>();
    };
    // Repealed rows are grey (808080) and official-use letters dark red (C00000); other rows set
    // no foreground at all.
    EXPECT_EQ(colour(rowOf(u"GÜMRÜK KANUNU (Mülga)"_s)), QColor(0x80, 0x80, 0x80));
    const int letter = rowOf(u"Gümrük hizmete özel yazı  "_s);
    ASSERT_GE(letter, 0);
    EXPECT_EQ(colour(letter), QColor(0xC0, 0, 0));
    EXPECT_FALSE(list()->model()->index(0, 0).data(Qt::ForegroundRole).isValid());

    select(letter);
    EXPECT_EQ(description(), u"SAYIN AHMET YILMAZ BU BİLGİ HİZMETE ÖZELDİR\nGümrük hizmete özel yazı"_s);
}

TEST_F(FindMevzuatTest, BadTextsShowTheirMessageAndSearchNothing) {
    // A bare "/" is refused with the same message as a year with nothing after the slash.
    const std::pair<const char*, const char*> cases[] = {{"   ", "Lütfen aranacak kelimeleri giriniz."},
                                                         {"2009/", "Lütfen yıldan sonra sayı giriniz..."},
                                                         {"/", "Lütfen yıldan sonra sayı giriniz..."}};
    for (const auto& [typed, message] : cases) {
        context.dialogs.clear();
        searchFor(QString::fromUtf8(typed));
        EXPECT_FALSE(window->isSearching());
        EXPECT_EQ(context.dialogs.texts(), QStringList{QString::fromUtf8(message)}) << typed;
        EXPECT_EQ(list()->model()->rowCount(), 0);
    }
    // Refused texts are never written to the history, so the log file is not even created.
    EXPECT_FALSE(QFile::exists(root.path(u"logs/mevzuat.log"_s)));
}

TEST_F(FindMevzuatTest, EnterInTheTextRunsTheSearch) {
    window->activateWindow();
    combo("Kelime")->setFocus();
    combo("Kelime")->setEditText(u"kıymet"_s);
    QSignalSpy finished(window.get(), &FindMevzuat::searchFinished);
    QTest::keyClick(combo("Kelime")->lineEdit(), Qt::Key_Return);
    // The count check covers a search that already ended during the key press.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    // Only the subject with "(Kıymet)" matches; no other subject holds the word.
    EXPECT_EQ(column(0), QStringList{u"Gümrük Genel Tebliği (Kıymet)"_s});
}

TEST_F(FindMevzuatTest, MissingCommuniqueIndexSkipsForeignTradeWithOneMessage) {
    // Without the communiqué index, areas 5 and 6 are skipped under one message shown with no
    // icon, while area 8 is still searched.
    QFile::remove(root.path(u"Dosyalar/Diğer Tebliğler/Teblig/index.dll"_s));
    searchFor(u"gümrük"_s);
    EXPECT_EQ(context.dialogs.texts(), QStringList{u"Tebliğ index dosyası bulunamadı."_s});
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::None);
    for (const QString& folder : column(4)) {
        EXPECT_FALSE(folder.startsWith(u'5')) << folder.toStdString();
        EXPECT_FALSE(folder.startsWith(u'6')) << folder.toStdString();
    }
    EXPECT_TRUE(column(4).last().startsWith(u'8'));
}

TEST_F(FindMevzuatTest, OkuOpensByMarkerAndEnterInTheListActsAsOku) {
    // The document files must exist before they can be opened.
    for (const QString& file : {u"Dosyalar\\T\\2009-05.xls"_s, u"Dosyalar\\Kanunlar\\4458.doc"_s,
                                u"Dosyalar\\Tasarruflu Yazılar\\DisData\\T3HÖ.doc"_s})
        root.writeText(file, u"x"_s);
    // The desktop reports no application, so the window starts the program associated with the
    // extension itself, and each start is recorded in order.
    context.desktop.openFileResult = FakeDesktop::noApplication();
    root.writeText(u"calc"_s, u"x"_s);
    root.writeText(u"writer"_s, u"x"_s);
    const QString calc = root.path(u"calc"_s), writer = root.path(u"writer"_s);
    context.desktop.associations.insert(u".xls"_s, calc);
    context.desktop.associations.insert(u".doc"_s, writer);
    searchFor(u"gümrük"_s);

    select(rowOf(u"Gümrük Genel Tebliği (Kıymet)"_s));
    button("Command3")->click();
    select(rowOf(u"Gümrük Kanunu"_s));
    list()->setFocus();
    // Return in the list opens the selected row, as Oku does.
    QTest::keyClick(list(), Qt::Key_Return);
    select(rowOf(u"Gümrük hizmete özel yazı  "_s));
    button("Command3")->click();

    ASSERT_EQ(context.desktop.startedPrograms.size(), 3u);
    EXPECT_EQ(context.desktop.startedPrograms[0].program, calc);
    EXPECT_TRUE(context.desktop.startedPrograms[0].arguments.value(0).endsWith(u"2009-05.xls"_s));
    EXPECT_EQ(context.desktop.startedPrograms[1].program, writer);
    EXPECT_TRUE(context.desktop.startedPrograms[1].arguments.value(0).endsWith(u"4458.doc"_s));
    // The official-use letter goes to the ".doc" program.
    EXPECT_EQ(context.desktop.startedPrograms[2].program, writer); // an official-use letter: never a sheet
}

TEST_F(FindMevzuatTest, FavouriteGetsSourceSubjectDetailsAndPath) {
    searchFor(u"gümrük"_s);
    // The queued text answers the next input box; its double quotes are saved as single quotes.
    context.dialogs.inputs.push_back(u"Genelge \"15\""_s);
    select(rowOf(u"Gümrük İşlemleri Genelgesi"_s));
    button("Command4")->click();
    // The proposed title is the subject with the details in brackets, separated by ", ".
    EXPECT_EQ(context.dialogs.inputBoxes().at(0).defaultText,
              u"Gümrük İşlemleri Genelgesi (Tarih:2010, Sayı:15)"_s);
    context.dialogs.inputs.push_back(u"Vergiler"_s);
    select(rowOf(u"Gümrük Vergilerinin Askıya Alınması"_s));
    // Called directly, it does what the list's menu entry does.
    window->AddFavorities(); // the pfavorite2 menu's entry
    const Result<std::vector<Favourite>> saved = readFavourites(root.root());
    ASSERT_TRUE(saved.ok());
    ASSERT_EQ(saved.value.size(), 2u);
    EXPECT_EQ(saved.value[0].title, u"Genelge '15'"_s);
    // The source is the area name and the category joined by " - ", and the path gets the area
    // prefix.
    EXPECT_EQ(saved.value[0].source, u"Genelgeler - Gümrükler Genel Müdürlüğü"_s);
    EXPECT_EQ(saved.value[0].details, u"Tarih:2010|Sayı:15"_s);
    EXPECT_EQ(saved.value[0].path, u"Dosyalar\\Genelgeler\\2010\\15.doc"_s);
    EXPECT_EQ(saved.value[1].caption, u"Gümrük Vergilerinin Askıya Alınması"_s);
    // A decree with neither date nor number saves empty details and the subject alone as its
    // caption.
    EXPECT_EQ(saved.value[1].details, QString());
}

TEST_F(FindMevzuatTest, RightClickOverAHitOpensTheSharedMenu) {
    searchFor(u"gümrük"_s);
    const QRect cell = list()->visualRect(list()->model()->index(2, 0));
    // The signal is sent at the cell's centre, so the row under it becomes current and the shell
    // is asked for the "pfavorite2" menu.
    emit list()->customContextMenuRequested(cell.center());
    EXPECT_EQ(shell.popups, QStringList{u"pfavorite2"_s});
    EXPECT_EQ(list()->currentIndex().row(), 2);
}

TEST_F(FindMevzuatTest, HeaderClicksSortByFolderAndBack) {
    searchFor(u"gümrük"_s);
    auto digits = [this] {
        QString out;
        for (const QString& folder : column(4))
            out += folder.left(1);
        return out;
    };
    EXPECT_EQ(digits(), u"11222234556788"_s);
    list()->header()->sectionClicked(4);
    // A first click on Klasör sorts ascending; the area digits keep the search's order, but within
    // area 2 the folder text decides, so "(Kararlar)" now comes first.
    EXPECT_EQ(digits(), u"11222234556788"_s); // the areas in their search order
    EXPECT_TRUE(column(4).at(2).endsWith(u"(Kararlar)"_s));
    list()->header()->sectionClicked(4);
    // A second click on the same header reverses the order.
    EXPECT_EQ(digits(), u"88765543222211"_s);
    list()->header()->sectionClicked(2);
    // Sorting by No puts the "-" rows first.
    EXPECT_EQ(column(2).first(), u"-"_s);
}

TEST_F(FindMevzuatTest, FilterOnSubjectsAndPathsKeepsSummary) {
    searchFor(u"gümrük"_s);
    const QString summary = status();
    auto filter = [this](const QString& text) {
        // The filter dialog is modal, so its text is filled from a zero-delay timer that runs
        // inside the dialog's own event loop once the click has opened it.
        QTimer::singleShot(0, [text] {
            auto* dialog = qobject_cast<FindMevzuatSonuc*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* word = dialog->findChild<QComboBox*>(u"Kelime"_s);
            word->setEditText(text);
            QTest::keyClick(word->lineEdit(), Qt::Key_Return); // the hidden default button filters
        });
        button("XPButton1")->click();
    };
    filter(u""_s);
    EXPECT_EQ(list()->model()->rowCount(), 14);
    // "DisData" occurs only in the letters' paths, so only the two listed letters remain.
    filter(u"DisData"_s); // only in the letters' paths
    EXPECT_EQ(column(0),
              (QStringList{u"Gümrükte KDV ve ÖTV ortak yazısı"_s, u"Gümrük hizmete özel yazı  "_s}));
    filter(u"HİZMETE"_s);
    EXPECT_EQ(column(0), QStringList{u"Gümrük hizmete özel yazı  "_s});
    filter(u"yok böyle"_s);
    EXPECT_EQ(list()->model()->rowCount(), 0);
    // Filtering changes the rows but not the status summary.
    EXPECT_EQ(status(), summary);
    context.desktop.openedFiles.clear();
    // With no rows left, Oku does nothing at all.
    button("Command3")->click();
    EXPECT_TRUE(context.desktop.nothingDone());
}

TEST_F(FindMevzuatTest, ExportSortsByFolderAndWritesGroupRows) {
    // The association lets the recorded desktop open the exported file, whose path the test then
    // reads back.
    context.desktop.associations.insert(u".xlsx"_s, u"/opt/calc"_s);
    searchFor(u"gümrük"_s, 4); // communiqués and foreign trade
    // The list is sorted by subject before exporting.
    list()->header()->sectionClicked(0);
    button("Command2")->click();
    // The export asks one question before opening the file.
    ASSERT_EQ(context.dialogs.questions().size(), 1u);
    ASSERT_EQ(context.desktop.openedFiles.size(), 1u);
    XlsxReader x(context.desktop.openedFiles[0]);
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    // The export groups by folder, so the communiqués come before foreign trade whatever order the
    // list had.
    EXPECT_EQ(x.cellText(u"A2"_s), u"Tebliğlerde (Gümrük Genel Tebliğleri)"_s);
    // Within a group the rows keep the order the list had (sorted by "Konu" here).
    EXPECT_EQ(x.cellText(u"A3"_s), u" Gümrük Genel Tebliği (Kıymet)"_s);
    EXPECT_EQ(x.cellText(u"A4"_s), u" Gümrük tebliği, kararla aynı numara"_s);
    // Row 5 is the empty row before the second group.
    EXPECT_EQ(x.cellText(u"A6"_s), u"Dış Ticaret Mevzuatında (Serbest Bölgeler)"_s);
    EXPECT_EQ(x.mergedRanges(), (QStringList{u"A2:D2"_s, u"A6:D6"_s}));
    // Exporting leaves the list itself sorted by folder.
    EXPECT_EQ(column(4).first().left(1), u"5"_s); // the list stays sorted by "Klasör"
}

TEST_F(FindMevzuatTest, CommandLineAgreesWithTheWindow) {
    const QString build = qEnvironmentVariable("VELORA_BUILD_DIR");
    if (build.isEmpty())
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    searchFor(u"gümrük"_s);
    QStringList expected;
    // Builds the CLI's expected lines from the window's own hits: five columns and the path,
    // tab-joined, with backslashes doubled.
    const auto& hits = window->results().hits();
    for (const SearchHit& h : hits)
        expected << QStringList{h.columns[0], h.columns[1], h.columns[2], h.columns[3], h.columns[4], h.path}
                        .join(u'\t')
                        .replace(u"\\"_s, u"\\\\"_s);
    const velora::test::CliRun cli =
        velora::test::runCli({u"--data-root"_s, root.root(), u"search"_s, u"gümrük"_s});
    // −1 means the program could not be started at all.
    ASSERT_NE(cli.exitCode, -1);
    EXPECT_EQ(cli.exitCode, 0);
    EXPECT_EQ(cli.out, expected.join(u'\n') + u'\n');
}

TEST(FindMevzuatSample, FindsSampleDocumentsAndOkuOpensThem) {
    const QString build = qEnvironmentVariable("VELORA_BUILD_DIR");
    if (build.isEmpty())
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir dir;
    // Generates the full sample tree with the built generator, allowing up to two minutes.
    ASSERT_EQ(velora::test::runBuiltProgram(u"velora-sample-data"_s, {dir.path()}, 120000).exitCode, 0);
    FakeContext context(dir.path());
    SearchShell shell;
    FindMevzuat window(context, shell);
    window.show();
    window.setWord(u"gümrük"_s);
    QSignalSpy finished(&window, &FindMevzuat::searchFinished);
    // runSearch starts the search directly, without the button.
    window.runSearch();
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_TRUE(context.dialogs.empty()) << context.dialogs.texts().join(u" | "_s).toStdString();
    const int rows = int(window.results().hits().size());
    ASSERT_GT(rows, 20);
    EXPECT_TRUE(window.findChild<QLabel*>(u"Label5"_s)->text().contains(QString::number(rows)));
    auto* list = window.findChild<QTreeView*>(u"Liste"_s);
    // Opens the first, middle and last rows; each opened path must be an existing file in the
    // sample.
    for (int row : {0, rows / 2, rows - 1}) {
        list->setCurrentIndex(list->model()->index(row, 0));
        window.findChild<QAbstractButton*>(u"Command3"_s)->click();
    }
    EXPECT_EQ(context.desktop.openedFiles.size(), 3);
    for (const QString& file : context.desktop.openedFiles)
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    EXPECT_TRUE(context.dialogs.empty()) << context.dialogs.texts().join(u" | "_s).toStdString();
}

} // namespace
} // namespace velora

namespace velora {
namespace {

TEST_F(FindMevzuatTest, ANumberTypedAsTheNoColumnIsFoundAndStaysAsTyped) {
    // The typed number finds the decree and the communiqué that share it, in area order.
    searchFor(u"2009/15481"_s);
    EXPECT_EQ(column(0), (QStringList{u"Gümrük Kanununun Uygulanmasına İlişkin Karar"_s,
                                      u"Gümrük tebliği, kararla aynı numara"_s}));
    EXPECT_EQ(combo("Kelime")->currentText(), u"2009/15481"_s);
    // The history keeps the number as typed, slash included.
    EXPECT_EQ(combo("Kelime")->itemText(0), u"2009/15481"_s);
    // Chosen again from the history, the number finds the same rows.
    combo("Kelime")->setCurrentIndex(0);
    // Searching the history entry again gives the same two rows.
    searchFor(combo("Kelime")->currentText());
    EXPECT_EQ(list()->model()->rowCount(), 2);
}

TEST_F(FindMevzuatTest, ABrokenFileIsReportedWithItsLineAndTheRowsBeforeItStay) {
    root.writeRaw(u"Dosyalar\\Diğer Tebliğler\\Teblig\\Gümrük Genel Tebliğleri.dll"_s,
                  QByteArray("\"11\",\"G\xFCmr\xFCk bir\",\"T\\\\a.doc\"\r\n\"2\",\"G\xFCmr\xFCk iki"));
    searchFor(u"gümrük"_s);
    // The broken file gives exactly one dialog.
    ASSERT_EQ(context.dialogs.calls.size(), 1u);
    // The dialog gives only the file name, then on a new line the error text with its number and
    // line.
    EXPECT_EQ(context.dialogs.calls[0].text, u"Hata Oluştu.. (Gümrük Genel Tebliğleri.dll)\r\n"_s +
                                                 errorDescription(ErrPastEndOfFile) +
                                                 u" (Hata #62, satır 2)"_s);
    // Rows read before the fault are still listed.
    EXPECT_TRUE(column(0).contains(u"Gümrük bir"_s));
}

TEST_F(FindMevzuatTest, LooseBoxIsReachedByKeysAndSearchesTheWordAgain) {
    auto* loose = window->findChild<QCheckBox*>(u"TurkceYokSay"_s);
    ASSERT_NE(loose, nullptr);
    EXPECT_FALSE(loose->isChecked());
    // The accessible name is the label without its "&" mnemonic mark.
    EXPECT_EQ(loose->accessibleName(), QString(loose->text()).remove(u'&'));
    EXPECT_EQ(loose->accessibleName(), u"Türkçe karakterleri yok say"_s);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QLineEdit* word = combo("Kelime")->lineEdit();
    word->setFocus();
    // ASCII "gumruk" matches nothing under the Turkish rule.
    QTest::keyClicks(word, u"gumruk"_s);
    QSignalSpy finished(window.get(), &FindMevzuat::searchFinished);
    QTest::keyClick(word, Qt::Key_Return);
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_EQ(status(), u"Arama sonucu bulunamadı"_s);

    // Tab from the text reaches the box; Space ticks it and the same text is searched again.
    for (int i = 0; i < 3 && QApplication::focusWidget() != loose; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), loose);
    // Ticking the box searches the same text again, now under the loose rule, and finds all 14
    // rows.
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_TRUE(loose->isChecked());
    ASSERT_TRUE(finished.count() > 1 || finished.wait(10000));
    EXPECT_EQ(status(), u"Arama tamalandı. Toplam 14 sonuç bulundu."_s);
    EXPECT_EQ(column(0).first(), u"Gümrük Kanunu"_s);
    // The text stays as typed.
    EXPECT_EQ(combo("Kelime")->currentText(), u"gumruk"_s);

    // Its letter with Alt unticks it from anywhere: the Turkish rule again, nothing found.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
    ASSERT_TRUE(finished.count() > 2 || finished.wait(10000));
    EXPECT_FALSE(loose->isChecked());
    EXPECT_EQ(list()->model()->rowCount(), 0);

    // Not kept for the next opening.
    QTest::keyClick(loose, Qt::Key_Space);
    EXPECT_TRUE(loose->isChecked());
    FindMevzuat again(context, shell);
    EXPECT_FALSE(again.findChild<QCheckBox*>(u"TurkceYokSay"_s)->isChecked());
}

} // namespace
} // namespace velora

/*
 * Tests sendListToSpreadsheet and the views that call it. A list is written as an .xlsx workbook
 * and opened through the desktop's .xlsx association. Without an association, a save dialog
 * decides where the file goes, and each failure ends in one message. The fixture points the export
 * folder at a temporary directory, sets the footer's web address and registers an association, so
 * by default an export is written and opened. Cases that need no association clear it.
 * progressWindowOpen() checks after each export that the GonderExcel progress window is gone. The
 * last test covers that window alone.
 */
#include "collections/favourites.h"
#include "collections/ui/favorities.h"
#include "collections/ui/gonder_excel.h"
#include "collections/ui/hepsi.h"
#include "lists_test_support.h"
#include "support/fixture_builder.h"
#include "support/xlsx_reader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velora {
namespace {

using namespace test;

// Font colour as an RGB integer as XlsxReader reports it; the tests use -1 for a cell with no font
// colour.
constexpr int kDarkRed = 0x800000;

struct ExportTest : ::testing::Test {
    TempDataRoot root;
    FakeContext context{root.root()};
    QTemporaryDir exports;
    ListsShell shell;

    void SetUp() override {
        context.settings.values.insert(QStringLiteral("paths/export_folder"), exports.path());
        context.settings.values.insert(QStringLiteral("maker/web"), QStringLiteral("www.velora.example"));
        context.desktop.associations.insert(QStringLiteral(".xlsx"), QStringLiteral("/usr/bin/localc"));
    }
    // Counts only .xlsx files, so the result measures exports and nothing else.
    QStringList exportedFiles() const {
        return QDir(exports.path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    }
    static bool progressWindowOpen() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("GonderExcel"))
                return true;
        return false;
    }
};

// Four records are written, but only three are shown, and only the shown rows, in the descending
// order the header clicks produced, may reach the sheet. No answer is queued, yet the export goes
// ahead: the fake lets the question pass by default.
TEST_F(ExportTest, HepsiSendsItsSortedListUnderItsTitle) {
    root.writeRecords(QStringLiteral("Kambiyo.dll"),
                      {{QStringLiteral("32 Sayılı Karar"), QStringLiteral("b.doc"), {}},
                       {QStringLiteral("Kambiyo Kararı"), QStringLiteral("a.doc"), {}},
                       {QStringLiteral("Mülga Tebliğ"), QStringLiteral("c.doc"), {}},
                       {QStringLiteral("2008-32/34"), QStringLiteral("d.doc"), {}}});
    Hepsi view(context, shell);
    view.resize(600, 400);
    view.show();
    view.ListeyiYenile(QStringLiteral("KAMBİYO MEVZUATI"), QStringLiteral("Kambiyo.dll"));
    QHeaderView* header = listOf(&view)->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); // descending
    const QStringList shown = columnTexts(listOf(&view));
    // Descending order differs from the file's, so an export that ignored the sort would fail.
    ASSERT_EQ(shown, (QStringList{QStringLiteral("Kambiyo Kararı"), QStringLiteral("32 Sayılı Karar"),
                                  QStringLiteral("2008-32/34")}));

    buttonOf(&view, "XPButton2")->click();
    ASSERT_EQ(context.dialogs.questions().size(), 1u);
    const DialogCall question = context.dialogs.questions()[0];
    EXPECT_EQ(question.text, QStringLiteral("Liste Excele Gönderilecektir.\r\nDevam etmek istiyormusunuz?"));
    EXPECT_EQ(question.title, QStringLiteral("Excele Gönder"));
    EXPECT_EQ(question.icon, MessageIcon::Question);
    EXPECT_TRUE(context.dialogs.messages().empty());
    EXPECT_FALSE(progressWindowOpen());

    ASSERT_EQ(context.desktop.openedFiles.size(), 1);
    const QString file = context.desktop.openedFiles[0];
    EXPECT_TRUE(file.startsWith(exports.path()));
    const XlsxReader sheet(file);
    ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
    EXPECT_EQ(sheet.title(), QStringLiteral("Velora - KAMBİYO MEVZUATI"));
    EXPECT_EQ(sheet.cellText(QStringLiteral("A1")), QStringLiteral("KAMBİYO MEVZUATI"));
    // One title row plus the three shown rows; the hidden record is not exported.
    EXPECT_EQ(sheet.lastRowWithValue(), 4);
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(sheet.cellText(QStringLiteral("A%1").arg(i + 2)), shown[i]);
    // Rows 2 and 4 carry the dark red font, row 3 has none, and row 3 also wraps its text.
    EXPECT_EQ(sheet.style(QStringLiteral("A2")).fontColor, kDarkRed);
    EXPECT_EQ(sheet.style(QStringLiteral("A3")).fontColor, -1);
    EXPECT_EQ(sheet.style(QStringLiteral("A4")).fontColor, kDarkRed);
    EXPECT_TRUE(sheet.style(QStringLiteral("A3")).wrap);
    EXPECT_EQ(sheet.footer().center, QStringLiteral("www.velora.example"));
    // The list itself is not changed by an export.
    EXPECT_EQ(columnTexts(listOf(&view)), shown);

    // Every export is a new file.
    buttonOf(&view, "XPButton2")->click();
    EXPECT_EQ(exportedFiles().size(), 2);
}

// Favourite fields run title, source, caption, two empty fields, then path. The title goes to
// column A as text with a leading space, not as a number. Only two columns are written, at widths
// 70 and 16.
TEST_F(ExportTest, FavouritesExportTitleAndSource) {
    const Favourite f{
        QStringLiteral("2023"), QStringLiteral("Genelgeler - Tarife"), QStringLiteral("Konu"), {}, {},
        QStringLiteral("a.doc")};
    ASSERT_TRUE(appendFavourite(root.root(), f, QDateTime(QDate(2024, 1, 1), QTime(12, 0))).ok());
    Favorities view(context);
    buttonOf(&view, "XPButton2")->click();
    ASSERT_EQ(context.desktop.openedFiles.size(), 1);
    const XlsxReader sheet(context.desktop.openedFiles[0]);
    ASSERT_TRUE(sheet.ok());
    EXPECT_EQ(sheet.title(), QStringLiteral("Velora - Sık Kullanılanlar"));
    EXPECT_EQ(sheet.header().left, QStringLiteral("Velora - Sık Kullanılanlar"));
    EXPECT_EQ(sheet.cellText(QStringLiteral("A1")), QStringLiteral("Konu"));
    EXPECT_EQ(sheet.cellText(QStringLiteral("B1")), QStringLiteral("Mevzuat Türü"));
    EXPECT_EQ(sheet.cellText(QStringLiteral("A2")), QStringLiteral(" 2023"));
    EXPECT_FALSE(sheet.isNumber(QStringLiteral("A2")));
    EXPECT_EQ(sheet.cellText(QStringLiteral("B2")), QStringLiteral("Genelgeler - Tarife"));
    EXPECT_FALSE(sheet.hasCell(QStringLiteral("C1")));
    EXPECT_EQ(sheet.columnWidth(1), 70.0);
    EXPECT_EQ(sheet.columnWidth(2), 16.0);
}

// With no rows there is no question and no file. The function returns an empty string after a
// single error message.
TEST_F(ExportTest, EmptyListIsReportedBeforeAnyQuestion) {
    EXPECT_EQ(sendListToSpreadsheet(context, {ListExportKind::Teblig, {}, {}}, nullptr), QString());
    ASSERT_EQ(context.dialogs.calls.size(), 1u);
    EXPECT_EQ(context.dialogs.last().text, QStringLiteral("Microsoft Excel'e gönderilecek öğe bulunamadı."));
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::Error);
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Hata"));
    EXPECT_TRUE(exportedFiles().isEmpty());
}

// Answering No ends the export after the question: nothing is written, nothing is opened, and no
// progress window is left behind.
TEST_F(ExportTest, AnsweringNoStartsNothing) {
    context.dialogs.answers.push_back(Answer::No);
    EXPECT_EQ(
        sendListToSpreadsheet(
            context, {ListExportKind::Teblig, {}, {{QStringLiteral("1"), QStringLiteral("a")}}}, nullptr),
        QString());
    EXPECT_EQ(context.dialogs.calls.size(), 1u);
    EXPECT_TRUE(context.desktop.openedFiles.isEmpty());
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_FALSE(progressWindowOpen());
}

TEST_F(ExportTest, WithoutASpreadsheetProgramTheWorkbookIsStillWrittenAndTheUserToldWhere) {
    const ListExportRequest request{
        ListExportKind::Khk, {}, {{QStringLiteral("2009"), QStringLiteral("15"), QStringLiteral("Karar")}}};
    QTemporaryDir chosen;
    const QString blocked = chosen.filePath(QStringLiteral("dosya"));
    // A plain file stands where a folder is needed, so writing below blocked/ fails.
    QFile blocker(blocked); // a file where the chosen folder should be: the write must fail
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        const char* name;
        bool associated;               // the desktop names an application for .xlsx
        bool openFindsNone;            // ... which then turns out to be missing when opening
        // savePaths queues the dialog's answers. Because acceptProposedPath is set, an empty queue
        // makes the dialog return its proposed path.
        std::optional<QString> answer; // save dialog: path chosen, nullopt = cancel, "" = proposed
        QString expectedFile;          // "" = nothing written
        MessageIcon icon;              // of the one message; None = no message
        QString title;
    };
    const QString proposed = QStringLiteral("<proposed>");
    // Five outcomes: the proposed path, an own name that gets ".xlsx" added, a cancel, an
    // association whose application is missing (file kept in the export folder), and a failed
    // write ("Hata #429").
    const Case cases[] = {
        {"proposed place", false, false, proposed, proposed, MessageIcon::Information,
         QStringLiteral("Excele Gönder")},
        {"own name without extension", false, false, chosen.filePath(QStringLiteral("kararlar")),
         chosen.filePath(QStringLiteral("kararlar.xlsx")), MessageIcon::Information,
         QStringLiteral("Excele Gönder")},
        {"cancelled", false, false, std::nullopt, QString(), MessageIcon::None, QString()},
        {"application vanished", true, true, std::nullopt, QStringLiteral("<export folder>"),
         MessageIcon::Information, QStringLiteral("Excele Gönder")},
        {"write fails", false, false, blocked + QStringLiteral("/kararlar.xlsx"), QString(),
         MessageIcon::Error, QStringLiteral("Hata #429")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.dialogs.clear();
        context.desktop.openedFiles.clear();
        context.desktop.associations.clear();
        if (c.associated)
            context.desktop.associations.insert(QStringLiteral(".xlsx"), QStringLiteral("/usr/bin/localc"));
        context.desktop.openFileResult = c.openFindsNone ? FakeDesktop::noApplication() : OpenResult{};
        context.dialogs.savePaths.clear();
        context.dialogs.acceptProposedPath = true; // the proposed path as it stands
        // Only cases without an association reach the save dialog. The "proposed" case leaves the
        // queue empty so the dialog's own proposal is taken.
        if (!c.associated && c.answer != proposed)
            context.dialogs.savePaths.push_back(c.answer);
        const QStringList before = exportedFiles();

        const QString written = sendListToSpreadsheet(context, request, nullptr);

        const auto saves = context.dialogs.saveDialogs();
        ASSERT_EQ(saves.size(), c.associated ? 0u : 1u);
        QString expected = c.expectedFile;
        if (!c.associated) {
            // The dialog opens in the save folder (the documents folder by default).
            EXPECT_TRUE(saves[0].defaultText.startsWith(context.settings.saveFolder()));
            EXPECT_TRUE(saves[0].defaultText.endsWith(QStringLiteral(".xlsx")));
            EXPECT_EQ(saves[0].text, QStringLiteral("Excel Çalışma Kitabı (*.xlsx)"));
            // The proposed path is known only after the dialog ran, so the expected file is read
            // from the recorded call.
            if (expected == proposed)
                expected = saves[0].defaultText;
        } else if (expected == QStringLiteral("<export folder>")) {
            ASSERT_EQ(exportedFiles().size(), before.size() + 1);
            ASSERT_EQ(context.desktop.openedFiles.size(), 1);
            expected = context.desktop.openedFiles[0];
        }
        EXPECT_EQ(written, expected);
        if (!expected.isEmpty()) {
            const XlsxReader sheet(expected);
            ASSERT_TRUE(sheet.ok()) << sheet.error().toStdString();
            EXPECT_EQ(sheet.cellText(QStringLiteral("C2")), QStringLiteral("Karar"));
        }
        if (!c.associated) {
            EXPECT_TRUE(context.desktop.openedFiles.isEmpty()); // nothing to open it with
        }
        const auto messages = context.dialogs.messages();
        // A cancel shows no message and leaves the export folder as it was.
        if (c.icon == MessageIcon::None) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(exportedFiles(), before);
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].icon, c.icon);
        EXPECT_EQ(messages[0].title, c.title);
        // The information message names the file with native separators. The error message instead
        // starts with the failed path in parentheses.
        if (c.icon == MessageIcon::Information) {
            EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(expected)))
                << messages[0].text.toStdString();
        } else {
            EXPECT_TRUE(
                messages[0].text.startsWith(QStringLiteral("Liste Excel'e Aktarılamadı.\r\n(") + blocked));
        }
        EXPECT_FALSE(progressWindowOpen());
    }
}

// A failure other than a missing application puts the desktop's code in the title as "Hata #" plus
// the code, and wraps its reason in parentheses. The export then returns an empty string.
TEST_F(ExportTest, OtherFailuresNameTheReason) {
    context.desktop.openFileResult = FakeDesktop::failed(75, QStringLiteral("xdg-open failed"));
    const QString written = sendListToSpreadsheet(
        context, {ListExportKind::Ticaret, {}, {{QStringLiteral("01.02.2024"), QStringLiteral("Konu")}}},
        nullptr);
    EXPECT_EQ(written, QString());
    ASSERT_EQ(context.dialogs.messages().size(), 1u);
    EXPECT_EQ(context.dialogs.last().text,
              QStringLiteral("Liste Excel'e Aktarılamadı.\r\n(xdg-open failed)"));
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Hata #75"));
    EXPECT_FALSE(progressWindowOpen());
}

// setMaximum and setValue go straight to the bar, whose minimum is 0, and the window offers no
// close button.
TEST(GonderExcelWindow, CaptionLabelAndBar) {
    GonderExcel window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Excele Gönder"));
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Liste Excel'e Gönderiliyor"));
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    window.setMaximum(7);
    window.setValue(3);
    EXPECT_EQ(bar->maximum(), 7);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

} // namespace
} // namespace velora

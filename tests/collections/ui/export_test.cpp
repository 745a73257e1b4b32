#include "collections/favourites.h"
#include "collections/ui/favorities.h"
#include "collections/ui/gonder_excel.h"
#include "collections/ui/hepsi.h"
#include "lists_test_support.h"
#include "support/fixture_builder.h"
#include "support/xlsx_reader.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace velora {
namespace {

using namespace test;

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
    EXPECT_EQ(sheet.lastRowWithValue(), 4);
    for (int i = 0; i < shown.size(); ++i)
        EXPECT_EQ(sheet.cellText(QStringLiteral("A%1").arg(i + 2)), shown[i]);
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

TEST_F(ExportTest, EmptyListIsReportedBeforeAnyQuestion) {
    EXPECT_EQ(sendListToSpreadsheet(context, {ListExportKind::Teblig, {}, {}}, nullptr), QString());
    ASSERT_EQ(context.dialogs.calls.size(), 1u);
    EXPECT_EQ(context.dialogs.last().text, QStringLiteral("Microsoft Excel'e gönderilecek öğe bulunamadı."));
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::Error);
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Hata"));
    EXPECT_TRUE(exportedFiles().isEmpty());
}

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

TEST_F(ExportTest, NoSpreadsheetApplication) {
    const ListExportRequest request{
        ListExportKind::Khk, {}, {{QStringLiteral("2009"), QStringLiteral("15"), QStringLiteral("Karar")}}};
    // Nothing associated with .xlsx: nothing is written.
    context.desktop.associations.clear();
    EXPECT_EQ(sendListToSpreadsheet(context, request, nullptr), QString());
    ASSERT_EQ(context.dialogs.messages().size(), 1u);
    EXPECT_EQ(context.dialogs.last().text, QStringLiteral("Excel programı bulunamadı."));
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Hata #429"));
    EXPECT_EQ(context.dialogs.last().icon, MessageIcon::Error);
    EXPECT_TRUE(exportedFiles().isEmpty());
    EXPECT_FALSE(progressWindowOpen());

    // The desktop finds no application when asked to open it: the same message.
    context.desktop.associations.insert(QStringLiteral(".xlsx"), QStringLiteral("/usr/bin/localc"));
    context.desktop.openFileResult = FakeDesktop::noApplication();
    context.dialogs.clear();
    sendListToSpreadsheet(context, request, nullptr);
    ASSERT_EQ(context.dialogs.messages().size(), 1u);
    EXPECT_EQ(context.dialogs.last().title, QStringLiteral("Hata #429"));
    EXPECT_FALSE(progressWindowOpen());
}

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

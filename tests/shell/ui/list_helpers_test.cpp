/*
 * Tests the list helpers that keep a combo box's search history and a tree list's column widths in
 * files under the logs folder of a given root. History is written one item per CRLF-terminated
 * line, the newest text first, and a box of 31 items leaves a 24-line file that reloads in the
 * same order. Column widths are stored as twips, 1440 per inch, in a file named from the window
 * and list object names, and read back into pixels at the header's DPI. A missing file leaves the
 * widths as they were, and a short file gives the remaining columns its last width.
 */
#include "shell/ui/list_helpers.h"

#include "shell/document_opener.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// Helpers take the root with a trailing slash and write under its logs folder.
QString root(const QTemporaryDir& dir) {
    return dir.path() + QLatin1Char('/');
}

// A file that cannot be opened reads as empty, so a missing file compares unequal to any expected
// content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QStringList itemsOf(const QComboBox& combo) {
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

// A window "Teblig" holding a five-column list "Liste".
struct ListWindow {
    QWidget window;
    QTreeWidget* list = new QTreeWidget(&window);
    ListWindow() {
        window.setObjectName(QStringLiteral("Teblig"));
        list->setObjectName(QStringLiteral("Liste"));
        list->setColumnCount(5);
        // No stretch and no minimum section size, so the widths of 0 and 10 set in the tests stay
        // as given.
        list->header()->setStretchLastSection(false);
        list->header()->setMinimumSectionSize(0);
        for (int i = 0; i < 5; ++i)
            list->setColumnWidth(i, 50);
    }
    QList<int> widths() const {
        QList<int> out;
        for (int i = 0; i < 5; ++i)
            out << list->columnWidth(i);
        return out;
    }
};

} // namespace

TEST(SaveSearchHistoryTest, MovesTheTrimmedEqualItemToTheTopAndSelectsIt) {
    QTemporaryDir dir;
    QComboBox combo;
    combo.setEditable(true);
    // The middle item differs from the new text only by its surrounding spaces.
    combo.addItems({QStringLiteral("armut"), QStringLiteral(" elma "), QStringLiteral("kiraz")});
    combo.setCurrentIndex(2);
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);

    save_search_history(&combo, QStringLiteral("tarife.log"), QStringLiteral("elma"), root(dir));

    // The trimmed match moves to the top as the new text, and the other items keep their order.
    EXPECT_EQ(itemsOf(combo),
              (QStringList{QStringLiteral("elma"), QStringLiteral("armut"), QStringLiteral("kiraz")}));
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(combo.currentText(), QStringLiteral("elma"));
    EXPECT_EQ(changed.count(), 0); // no search runs again from the history update
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("logs/tarife.log"))),
              QByteArray("elma\r\narmut\r\nkiraz\r\n"));
}

TEST(SaveSearchHistoryTest, ThirtyItemsWriteTwentyFourLinesAndReloadInOrder) {
    QTemporaryDir dir;
    QComboBox combo;
    for (int i = 1; i <= 30; ++i)
        combo.addItem(QStringLiteral("arama %1").arg(i));
    save_search_history(&combo, QStringLiteral("mevzuat.log"), QStringLiteral("yeni"), root(dir));
    // Thirty items plus the new one make 31 in the box, while the file gets only 24 lines.
    EXPECT_EQ(combo.count(), 31);
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("logs/mevzuat.log"))).count("\r\n"), 24);

    QComboBox reopened;
    load_search_history(&reopened, QStringLiteral("mevzuat.log"), root(dir));
    // Reading back gives the first 24 items in their order, newest first.
    EXPECT_EQ(itemsOf(reopened), itemsOf(combo).mid(0, 24));
}

TEST(KeepColumnWidthsTest, SavesTwipsAndRestoresPixels) {
    QTemporaryDir dir;
    ListWindow w;
    // Expected values follow the header's DPI, so they hold on any test machine.
    const int dpi = w.list->header()->logicalDpiX();
    const QList<int> pixels{96, 0, 48, 200, 10};
    for (int i = 0; i < 5; ++i)
        w.list->setColumnWidth(i, pixels[i]);
    keep_column_widths(&w.window, w.list, true, root(dir));

    QByteArray expected;
    for (const int p : pixels)
        expected += QByteArray::number(qRound(p * 1440.0 / dpi)) + "\r\n";
    // The file name joins the window and list object names with (0) and .log.
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("logs/Teblig.Liste(0).log"))), expected);

    ListWindow restored;
    keep_column_widths(&restored.window, restored.list, false, root(dir));
    // Stored twips convert back to the same pixel widths.
    EXPECT_EQ(restored.widths(), pixels);
}

TEST(KeepColumnWidthsTest, AShortFileGivesTheRestTheLastWidthAndNoFileChangesNothing) {
    QTemporaryDir dir;
    ListWindow w;
    keep_column_widths(&w.window, w.list, false, root(dir));
    // No file leaves the preset widths of 50.
    EXPECT_EQ(w.widths(), (QList<int>{50, 50, 50, 50, 50}));

    const int dpi = w.list->header()->logicalDpiX();
    saveColumnWidths(root(dir), columnWidthsFile(QStringLiteral("Teblig"), QStringLiteral("Liste")),
                     {pixelsToTwips(100, dpi), pixelsToTwips(20, dpi), pixelsToTwips(70, dpi)});
    keep_column_widths(&w.window, w.list, false, root(dir));
    // Three stored widths fill the first three columns; the last two take the last stored width,
    // 70.
    EXPECT_EQ(w.widths(), (QList<int>{100, 20, 70, 70, 70}));
}

TEST(KeepColumnWidthsTest, TwipsAreFifteenPerPixelAt96Dpi) {
    // At 96 DPI a pixel is 1440 / 96 = 15 twips; at 192 DPI it is 7.5, so 100 pixels are 750
    // twips.
    EXPECT_EQ(pixelsToTwips(1, 96), 15);
    EXPECT_EQ(pixelsToTwips(100, 96), 1500);
    EXPECT_EQ(twipsToPixels(1500, 96), 100);
    EXPECT_EQ(pixelsToTwips(100, 192), 750);
    EXPECT_EQ(twipsToPixels(750, 192), 100);
}

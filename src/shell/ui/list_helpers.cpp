/*
 * Measures and preserves list column widths and keeps combo-box search histories. Widths are
 * stored in twips and converted through the header's logical DPI, so a file saved at one
 * resolution restores to the same physical size at another. keepColumnsReadable sets a minimum
 * width for each column from the header hint and, for code columns, from the widest possible
 * dotted code, and enforces it again on every later resize. The history helpers update the combo
 * with its signals blocked and hand the lists to the engine functions that read and write the
 * files.
 */
#include "shell/ui/list_helpers.h"

#include "shell/document_opener.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <cmath>

namespace velora {

namespace {

// Falls back to the class name, so a window or list without an object name still gets a file key.
QString nameOf(const QObject* object) {
    if (!object)
        return {};
    const QString name = object->objectName();
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

// Widths beyond any screen come from a damaged file; they would make the list unusable.
constexpr int kMaxPixels = 10000;

} // namespace

int pixelsToTwips(int pixels, int dpi) {
    // A non-positive dpi counts as 96; at 96 dpi, 30 pixels give 30*1440/96 = 450 twips.
    return static_cast<int>(std::lround(pixels * 1440.0 / (dpi > 0 ? dpi : 96)));
}

int twipsToPixels(int twips, int dpi) {
    // At 120 dpi, 450 twips give 450*120/1440 = 37.5, which rounds to 38 pixels.
    return static_cast<int>(std::lround(twips * (dpi > 0 ? dpi : 96) / 1440.0));
}

int cellTextWidth(const QTreeView* list, const QFont& font, const QString& text) {
    // The item delegate keeps a focus-frame margin plus one pixel on either side of the text.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return QFontMetrics(font).horizontalAdvance(text) + 2 * margin + 2;
}

// Measures a worst-case code of the form "dddd.dd.dd.dd.dd" made of the widest digit, in both the
// regular and the bold font, and returns the larger width.
int codeCellWidth(const QTreeView* list) {
    QFont bold = list->font();
    bold.setBold(true);
    int widest = 0;
    for (const QFont& font : {list->font(), bold}) {
        const QFontMetrics metrics(font);
        QChar widestDigit = QLatin1Char('0');
        for (char d = '0'; d <= '9'; ++d)
            if (metrics.horizontalAdvance(QLatin1Char(d)) > metrics.horizontalAdvance(widestDigit))
                widestDigit = QLatin1Char(d);
        QString code = QString(4, widestDigit);
        for (int pair = 0; pair < 4; ++pair)
            code += QLatin1Char('.') + QString(2, widestDigit);
        widest = std::max(widest, cellTextWidth(list, font, code));
    }
    return widest;
}

int readableColumnWidth(const QTreeView* list, int column, bool codes, bool header, int codeLeading) {
    const QHeaderView* h = list->header();
    // The header's own measure: its text, margins and the sort arrow.
    int width = header && !h->isHidden() ? std::max(0, h->sectionSizeHint(column)) : 0;
    if (codes)
        width = std::max(width, codeLeading + codeCellWidth(list));
    return width;
}

void keepColumnsReadable(QTreeView* list, const QList<int>& codeColumns, bool headers, int codeLeading) {
    if (!list)
        return;
    QHeaderView* header = list->header();
    auto raise = [list, header, codeColumns, headers, codeLeading](int column) {
        if (column < 0 || column >= header->count() || header->isSectionHidden(column) ||
            header->sectionSize(column) == 0)
            return; // a zero-width column is a hidden one
        const int readable =
            readableColumnWidth(list, column, codeColumns.contains(column), headers, codeLeading);
        // Columns only grow here; a column that is already wider keeps its width.
        if (header->sectionSize(column) < readable)
            header->resizeSection(column, readable);
    };
    for (int c = 0; c < header->count(); ++c)
        raise(c);
    // A column set narrower later (restored widths, a window's own layout, the user) comes back to
    // its readable width.
    QObject::connect(header, &QHeaderView::sectionResized, header,
                     [raise](int column, int, int) { raise(column); });
}

void save_search_history(QComboBox* combo, const QString& name, const QString& phrase,
                         const QString& dataRoot) {
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    // The items are copied before the combo changes, so the engine receives the list as it was
    // before this search.
    QStringList items;
    items.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    const QString wanted = phrase.trimmed();
    // Only the first entry whose trimmed text matches is removed; "  abc" and "abc" count as the
    // same entry.
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed() == wanted) {
            combo->removeItem(i);
            break;
        }
    }
    // The phrase is inserted exactly as typed, untrimmed, at the top.
    combo->insertItem(0, phrase);
    combo->setCurrentIndex(0);
    if (combo->isEditable())
        combo->setEditText(phrase);
    // The engine applies the same rule to the plain list and writes the file.
    saveSearchHistory(dataRoot, name, items, phrase);
}

void load_search_history(QComboBox* combo, const QString& name, const QString& dataRoot) {
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    const QString text = combo->currentText();
    // Loaded items are added after any items already in the combo, and the typed text is put back
    // afterwards, since adding items can change it.
    combo->addItems(loadSearchHistory(dataRoot, name));
    if (combo->isEditable())
        combo->setEditText(text);
}

void keep_column_widths(QWidget* window, const QString& listName, QHeaderView* header, bool save,
                        const QString& dataRoot, int index) {
    if (!header)
        return;
    const QString file = columnWidthsFile(nameOf(window), listName, index);
    const int dpi = header->logicalDpiX();
    const int count = header->count();
    if (save) {
        QList<int> twips;
        twips.reserve(count);
        for (int i = 0; i < count; ++i)
            twips << pixelsToTwips(header->isSectionHidden(i) ? 0 : header->sectionSize(i), dpi);
        saveColumnWidths(dataRoot, file, twips);
        return;
    }
    const auto widths = loadColumnWidths(dataRoot, file, count);
    // When the loader returns no widths, the current widths stay as they are.
    if (!widths)
        return;
    for (int i = 0; i < count; ++i)
        header->resizeSection(i, std::clamp(twipsToPixels(widths->at(i), dpi), 0, kMaxPixels));
}

void keep_column_widths(QWidget* window, QTreeView* list, bool save, const QString& dataRoot, int index) {
    if (list)
        keep_column_widths(window, nameOf(list), list->header(), save, dataRoot, index);
}

void keep_column_widths(QWidget* window, QTableView* list, bool save, const QString& dataRoot, int index) {
    if (list)
        keep_column_widths(window, nameOf(list), list->horizontalHeader(), save, dataRoot, index);
}

} // namespace velora

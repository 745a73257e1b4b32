#include "shell/ui/list_helpers.h"

#include "shell/document_opener.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeView>
#include <cmath>

namespace velora {

namespace {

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
    return static_cast<int>(std::lround(pixels * 1440.0 / (dpi > 0 ? dpi : 96)));
}

int twipsToPixels(int twips, int dpi) {
    return static_cast<int>(std::lround(twips * (dpi > 0 ? dpi : 96) / 1440.0));
}

void save_search_history(QComboBox* combo, const QString& name, const QString& phrase,
                         const QString& dataRoot) {
    if (!combo)
        return;
    const QSignalBlocker block(combo);
    QStringList items;
    items.reserve(combo->count());
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    const QString wanted = phrase.trimmed();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed() == wanted) {
            combo->removeItem(i);
            break;
        }
    }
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

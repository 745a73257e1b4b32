/*
 * Gives a confidence the same look in every list. confidenceColour has its own fill for Strong and
 * Medium; Weak, and any value the switch does not list, falls through to the last fill.
 * showConfidence writes the word, that fill, black text and centring into one cell.
 */
#include "suggest/ui/suggest_look.h"

#include <QTreeWidgetItem>

namespace velora {

QColor confidenceColour(suggest::Confidence confidence) {
    switch (confidence) {
    case suggest::Confidence::Strong:
        return QColor(0xC8, 0xE6, 0xC9);
    case suggest::Confidence::Medium:
        return QColor(0xFF, 0xE0, 0xB2);
    case suggest::Confidence::Weak:
        break;
    }
    return QColor(0xF8, 0xD0, 0xD0);
}

void showConfidence(QTreeWidgetItem* item, int column, suggest::Confidence confidence) {
    const QString word = suggest::confidenceWord(confidence);
    item->setText(column, word);
    item->setBackground(column, confidenceColour(confidence));
    // Dark text on the light fills reads whatever the palette.
    item->setForeground(column, QColor(Qt::black));
    item->setTextAlignment(column, Qt::AlignCenter);
    // Screen readers and the tooltip get the word after a "Güven: " prefix, so the meaning of the
    // fill is also spoken.
    item->setData(column, Qt::AccessibleTextRole, QStringLiteral("Güven: ") + word);
    item->setToolTip(column, QStringLiteral("Güven: ") + word);
}

} // namespace velora

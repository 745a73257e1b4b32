#pragma once

// How the suggestion windows show a confidence: the word, a colour behind it and a name for
// screen readers, the same in every list.

#include "suggest/suggest_index.h"

#include <QColor>

class QTreeWidgetItem;

namespace velora {

// Background of a confidence cell: green for "güçlü", amber for "orta", red for "zayıf".
QColor confidenceColour(suggest::Confidence confidence);
// Writes the confidence into one cell of a row.
void showConfidence(QTreeWidgetItem* item, int column, suggest::Confidence confidence);

} // namespace velora

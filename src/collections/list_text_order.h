#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringView>

namespace velora {

// The order of document lists sorted "as text, ignoring case": Turkish alphabetical order
// (ç after c, ı before i, ...), letter case ignored. Negative, zero or positive like strcmp.
int compareListText(QStringView a, QStringView b);

// The same order as a precomputed key, for sorting many texts (compare keys with compare()).
QCollatorSortKey listTextSortKey(const QString& text);

inline bool listTextLess(QStringView a, QStringView b) {
    return compareListText(a, b) < 0;
}

} // namespace velora

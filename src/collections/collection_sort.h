#pragma once

#include <QString>
#include <QStringView>

namespace velora {

// The key of one entry for a descending sort that picks its comparison from the first entry:
// dates (day.month.year) by "yyyymmdd", numbers by their digits padded to a common length,
// anything else as it stands.
enum class SortValueKind { Text, Date, Number };
SortValueKind sortValueKind(QStringView firstValue);
// "yyyymmdd" for a date in day.month.year form (".", "/" or "-" between the parts, four-digit
// year); otherwise the value unchanged.
QString dateSortText(QStringView value);
// The value without "," and ".", trimmed (to be padded by the caller).
QString numberSortText(QStringView value);

} // namespace velora

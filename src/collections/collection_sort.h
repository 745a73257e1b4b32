#pragma once

#include <QString>
#include <QStringView>
#include <string>

namespace velora {

// Orders texts the way the document lists sort them: as text, ignoring case, letters in Turkish
// alphabet order (ç after c, ğ after g, ı before i, ö after o, ş after s, ü after u); blanks and
// punctuation before digits, digits before letters. Compare two keys with their operator<.
using TextSortKey = std::u32string;
TextSortKey textSortKey(QStringView text);
int compareTextIgnoringCase(QStringView a, QStringView b);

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

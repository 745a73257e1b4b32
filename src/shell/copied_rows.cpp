/*
 * Joins rows into two tab-separated columns with CR LF line ends; through QStringList::value, a
 * row lacking a column gives empty text for it.
 */
#include "shell/copied_rows.h"

namespace velora {

QString copiedRowsText(const QList<QStringList>& rows) {
    QString out;
    for (const QStringList& row : rows)
        out += row.value(0) + QLatin1Char('\t') + row.value(1) + QStringLiteral("\r\n");
    return out;
}

} // namespace velora

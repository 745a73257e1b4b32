#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velora {

// Text of "Seçili Olanları Kopyala": per row its first column, a tab, its second column, CR LF.
QString copiedRowsText(const QList<QStringList>& rows);

} // namespace velora

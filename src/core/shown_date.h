#pragma once

#include <QDateTime>
#include <QString>

namespace velora {

// The form users read a date of a record file in: "dd.MM.yyyy", followed by " hh:mm:ss" when not
// at midnight (the files themselves write "yyyy-mm-dd").
QString shownRecordDate(const QDateTime& value);

} // namespace velora

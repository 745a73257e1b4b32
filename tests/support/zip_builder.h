#pragma once

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

namespace velora::test {

// A zip container in memory from (entry name, bytes) pairs, deflated; for reader tests.
QByteArray makeZip(const std::vector<std::pair<QString, QByteArray>>& entries);

// The smallest .xlsx whose first sheet holds `sheetXml` (and, when given, the shared strings).
QByteArray makeXlsx(const QByteArray& sheetXml, const QByteArray& sharedStringsXml = {});

} // namespace velora::test

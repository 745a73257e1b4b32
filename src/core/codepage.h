#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string_view>

namespace velora::cp1254 {

// Windows-1254 (Turkish) code page, all 256 bytes both ways, by table.
QChar toUnicode(unsigned char byte);
QString decode(std::string_view bytes);
// Appends the decoded bytes to out (reuses out's capacity; for hot loops).
void decodeInto(std::string_view bytes, QString& out);
// Characters outside the code page are written as "?".
QByteArray encode(QStringView text);

} // namespace velora::cp1254

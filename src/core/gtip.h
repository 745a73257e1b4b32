#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace velora::gtip {

using Boxes = std::array<QString, 5>; // 4, 2, 2, 2, 2 digits
inline constexpr std::array<int, 5> kBoxLengths{4, 2, 2, 2, 2};

// Box 1's digits, then ". box" for each further box while the previous box is full and this
// box is not empty (windows with a different stop condition build their own from these boxes).
QString dotted(const Boxes& boxes);
// First two digits of box 1, a dot when box 1 has more than two digits, then digits 3-4.
QString heading(QStringView box1);
// Stored text without ".", "(" and ")".
QString plain(QStringView text);
// A plain GTİP cut into characters 1-4, 5-6, 7-8, 9-10, 11-12 (shorter pieces when short).
Boxes split(QStringView plainCode);
// Number of digits of a position number (dots removed; 0 for none).
int digitCount(QStringView positionNumber);
// First four characters with dots removed.
QString headingKey(QStringView positionNumber);
// Keeps digits only (entry box filter).
QString digitsOnly(QStringView text);

} // namespace velora::gtip

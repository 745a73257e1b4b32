#pragma once

#include <QString>
#include <QStringList>

namespace velora {

// Desktop calculators tried in this order when the user asks for one.
QStringList knownCalculators();

// Full path of the first known calculator found in the folders (PATH when none are given);
// "" when none is installed.
QString findCalculator(const QStringList& folders = {});

} // namespace velora

#pragma once

#include <QStringList>

namespace velora::sample {

// Dotted twelve-digit positions of the current year's Turkish sample schedule (as written at
// scale 1, and kept at every scale), so other parts of the tree can refer to codes that exist.
QStringList tariffSampleCodes();

} // namespace velora::sample

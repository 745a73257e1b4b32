#pragma once

#include "core/csv_fields.h"

namespace velora::sample {

// The fields of one line of a comma-separated file (the engine's reader).
inline QStringList csvFields(const QString& line) {
    return velora::csvFields(line);
}

} // namespace velora::sample

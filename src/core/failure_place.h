#pragma once

#include "core/errors.h"

namespace velora {

// Where and what: "Favorities.dll, satır 3: Type mismatch" (the line left out when unknown), for
// messages that must let the user find the broken record.
inline QString failurePlace(const Failure& f) {
    QString text = f.file;
    if (f.line > 0)
        text += QStringLiteral(", satır ") + QString::number(f.line);
    return text + QStringLiteral(": ") + f.description;
}

} // namespace velora

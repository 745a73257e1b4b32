#pragma once

#include <QString>

namespace velora {

// The one Turkish text of each error number (ErrorNumber in core/errors.h): every reader describes
// its failures with it, so a message never mixes languages and the same fault always reads the same.
QString errorDescription(int number);

} // namespace velora

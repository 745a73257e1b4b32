#pragma once

#include <QString>

namespace velora {

// The one Turkish text of each error number (ErrorNumber in core/errors.h): every reader describes
// its failures with it, so a message never mixes languages and the same fault always reads the same.
QString errorDescription(int number);

// The system's text for an errno value, in the language of the user's locale settings whether or
// not the program has set the C library's locale (the command line's searches do not).
QString systemErrorText(int error);

} // namespace velora

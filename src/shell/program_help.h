#pragma once

#include <QString>

namespace velora {

// "Velora --help": the options and the program's switches ("/pef" ... "/mevz").
QString mainProgramHelp();

} // namespace velora

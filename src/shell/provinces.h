#pragma once

#include <QStringList>

namespace velora {

// The 81 provinces of Turkey in capitals, in Turkish alphabetical order; Mersin is listed under
// its former name "İÇEL", as the references pages know it.
const QStringList& provinceNames();

} // namespace velora

#include "widgets/loose_box.h"

#include <QCheckBox>

namespace velora {

// Creates the word searches' Turkish-letters checkbox with its caption, Alt+Y mnemonic, object
// name and accessible name, unticked.
QCheckBox* makeLooseBox(QWidget* parent) {
    auto* box = new QCheckBox(QStringLiteral("Türkçe karakterleri &yok say"), parent);
    box->setObjectName(QStringLiteral("TurkceYokSay"));
    box->setAccessibleName(QStringLiteral("Türkçe karakterleri yok say"));
    return box;
}

} // namespace velora

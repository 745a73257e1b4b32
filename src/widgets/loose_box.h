#pragma once

class QCheckBox;
class QWidget;

namespace velora {

// The "Türkçe karakterleri yok say" box of the word searches (Alt+Y, `TurkceYokSay`, named for
// screen readers). It is made unticked: the Turkish letters count each time a window opens unless
// the user asks otherwise.
QCheckBox* makeLooseBox(QWidget* parent);

} // namespace velora

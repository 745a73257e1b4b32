/*
 * Pushes a wait cursor on Qt's override-cursor stack; end() pops one entry and does nothing on an
 * empty stack.
 */
#include "platform/ui/override_busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace velora {

void OverrideBusyCursor::begin() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void OverrideBusyCursor::end() {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace velora

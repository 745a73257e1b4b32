/*
 * Implements the hover-coloured, keyboard-pressable link label. The colour lives in the palette's
 * WindowText role: construction sets the normal colour, and entering or leaving switches between
 * normal and hover and reports the change through hovered. clicked is emitted on a left release
 * inside the label, on Return, Enter or Space, and on an accessible press.
 */
#include "shell/ui/link_label.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace velora {

LinkLabel::LinkLabel(const QString& objectName, const QString& shownText, const QColor& normal,
                     const QColor& hover, QWidget* parent)
    : QLabel(shownText, parent), m_normal(normal), m_hover(hover) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(shownText.trimmed());
    setFocusPolicy(Qt::TabFocus);
    setColour(normal);
    accessibleControlReady(this);
}

void LinkLabel::setColour(const QColor& colour) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void LinkLabel::enterEvent(QEnterEvent*) {
    setColour(m_hover);
    emit hovered(true);
}

void LinkLabel::leaveEvent(QEvent*) {
    setColour(m_normal);
    emit hovered(false);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Accepting the press keeps it from reaching the parent, so this label also receives the
    // matching release.
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label cancels the click, as with a push button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        event->accept();
        emit clicked();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The dotted frame is drawn only while the label has focus, on top of the normal label
    // painting.
    if (!hasFocus())
        return;
    // The link's own hover colour, so the mark reads on the dark band and on the light strip.
    QPainter p(this);
    p.setPen(QPen(m_hover, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace velora

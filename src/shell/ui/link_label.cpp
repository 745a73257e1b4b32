#include "shell/ui/link_label.h"

#include <QMouseEvent>

namespace velora {

LinkLabel::LinkLabel(const QString& objectName, const QString& shownText, const QColor& normal,
                     const QColor& hover, QWidget* parent)
    : QLabel(shownText, parent), m_normal(normal), m_hover(hover) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(shownText.trimmed());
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
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace velora

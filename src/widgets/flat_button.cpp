/*
 * Paints a push button itself. The fill colour comes from currentColor, chosen from the enabled,
 * pressed or checked, and hover states, and a darker one-pixel border goes round it. An optional
 * icon sits at the left and the mnemonic-aware caption is centred in the space that remains, with
 * the style's focus rectangle drawn when the button has the focus. The colours start from the
 * palette and change through setColors and setTextColor, each of which repaints. Enter and leave
 * events keep hovered_ in step with the mouse.
 */
#include "widgets/flat_button.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace velora {

FlatButton::FlatButton(QWidget* parent) : FlatButton(QString(), parent) {}

FlatButton::FlatButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    const QPalette p = palette();
    normal_ = p.color(QPalette::Button);
    // Both shades lighten Highlight, and lighter(170) gives a paler hover colour than the pressed
    // lighter(130).
    hover_ = p.color(QPalette::Highlight).lighter(170);
    pressed_ = p.color(QPalette::Highlight).lighter(130);
    text_ = p.color(QPalette::ButtonText);
}

void FlatButton::setColors(const QColor& normal, const QColor& hover, const QColor& pressed) {
    normal_ = normal;
    hover_ = hover;
    pressed_ = pressed;
    update();
}

void FlatButton::setTextColor(const QColor& color) {
    text_ = color;
    update();
}

QColor FlatButton::currentColor() const {
    // Disabled wins over every other state, so a disabled button that is checked or down still
    // paints in normal_.
    if (!isEnabled())
        return normal_;
    if (isDown() || isChecked())
        return pressed_;
    return hovered_ ? hover_ : normal_;
}

QSize FlatButton::sizeHint() const {
    const QFontMetrics fm(font());
    const QSize textSize = fm.size(Qt::TextShowMnemonic, text());
    const QSize iconSize = icon().isNull() ? QSize() : this->iconSize();
    return QSize(textSize.width() + iconSize.width() + 24,
                 std::max(textSize.height(), iconSize.height()) + 12);
}

void FlatButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The -1 adjustments keep the border's right and bottom edges inside the widget, because
    // drawRect with a one-pixel pen covers one pixel more than the rect's width and height.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), currentColor());
    // The border is darker while hovered (140) than at rest (120), so hovering changes both the
    // fill and the outline.
    painter.setPen(currentColor().darker(hovered_ ? 140 : 120));
    painter.drawRect(r);

    QRect content = rect().adjusted(6, 3, -6, -3);
    if (!icon().isNull()) {
        const QSize s = iconSize();
        const QRect iconRect(content.left(), content.center().y() - s.height() / 2, s.width(), s.height());
        icon().paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The caption's rect starts 4 pixels right of the icon, so the text centres in the space
        // left over rather than across the whole button.
        content.setLeft(iconRect.right() + 4);
    }
    painter.setPen(isEnabled() ? text_ : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void FlatButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

} // namespace velora

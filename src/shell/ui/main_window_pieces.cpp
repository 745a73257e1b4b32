/*
 * Paints the main window's bars and pieces, and passes their resizes and clicks to callbacks the
 * owner sets. Each painted class draws only in paintEvent, using fixed colours and the band and
 * strip heights from the header. TopBar and BottomBar call onResize from resizeEvent so the owner
 * can lay out their children, and BannerPicture calls onClick on a mouse release. ChildViewFrame
 * lets Tab leave a child view for the window's other controls.
 */
#include "shell/ui/main_window_pieces.h"

#include "shell/ui/link_label.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velora::mainwindow {

void setBackground(QWidget* w, const QColor& colour) {
    // Without auto-fill, the palette's Window colour is not painted behind the widget.
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
}

void TopBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A horizontal gradient across the full width, deepest red at 45 percent.
    QLinearGradient band(0, 0, width(), 0);
    band.setColorAt(0, QColor(46, 10, 34));
    band.setColorAt(0.45, QColor(98, 14, 38));
    band.setColorAt(1, QColor(30, 24, 70));
    p.fillRect(QRect(0, 0, width(), kBandHeight), band);
    // Fine diagonal lines give the band some texture.
    p.setPen(QColor(255, 255, 255, 14));
    // Starting at -kBandHeight lets the 45-degree lines that begin left of the widget still cover
    // its left corner: the first runs from (-64, 64) to (0, 0), then one follows every 9 pixels.
    for (int x = -kBandHeight; x < width(); x += 9)
        p.drawLine(x, kBandHeight, x + kBandHeight, 0);
    // A 3-pixel gold rule along the bottom of the band.
    p.fillRect(QRect(0, kBandHeight - 3, width(), 3), QColor(196, 150, 64));
    QLinearGradient strip(0, kBandHeight, 0, kBandHeight + kStripHeight);
    strip.setColorAt(0, QColor(250, 250, 252));
    strip.setColorAt(1, QColor(228, 230, 238));
    p.fillRect(QRect(0, kBandHeight, width(), kStripHeight), strip);
    p.setPen(QColor(196, 198, 210));
    // A border on the widget's last pixel row.
    p.drawLine(0, height() - 1, width(), height() - 1);
    static const QString icons[4] = {QString::fromUtf8("⟳"), QString::fromUtf8("★"), QString::fromUtf8("✉"),
                                     QString::fromUtf8("?")};
    // At most four icons, one per link in iconLinks. Each is a 16-pixel circle, 6 pixels in from
    // the link's left and centred on its height, using the link geometry as it stands in this
    // widget's coordinates.
    for (int i = 0; i < int(iconLinks.size()) && i < 4; ++i) {
        const QRect r = iconLinks[i]->geometry();
        const QRectF circle(r.left() + 6, r.center().y() - 8, 16, 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(128, 0, 0));
        p.drawEllipse(circle);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        p.drawText(circle, Qt::AlignCenter, icons[i]);
    }
}

void TopBar::resizeEvent(QResizeEvent*) {
    // onResize is optional, and an unset function is skipped.
    if (onResize)
        onResize();
}

void BannerPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Emblem: a globe of meridians in gold.
    const QRectF globe(14, 10, 42, 42);
    p.setPen(QPen(QColor(214, 170, 80), 2));
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(globe);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(214, 170, 80, 200), 1.2));
    // The inner ellipse is the globe narrowed by 11 pixels on each side, drawing a pair of
    // meridians.
    p.drawEllipse(globe.adjusted(11, 0, -11, 0));
    p.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
    p.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
    // Two parallels sit 11 pixels inside the top and bottom, inset 4 pixels so they end near the
    // rim.
    p.drawLine(QPointF(globe.left() + 4, globe.top() + 11), QPointF(globe.right() - 4, globe.top() + 11));
    p.drawLine(QPointF(globe.left() + 4, globe.bottom() - 11),
               QPointF(globe.right() - 4, globe.bottom() - 11));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    // The title starts at x = 66, right of the globe, which ends at 14 + 42 = 56.
    p.drawText(QRectF(66, 6, width() - 66, 34), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velora"));
    QFont small(font());
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(QColor(232, 214, 176));
    p.drawText(QRectF(67, 38, width() - 67, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Gümrük ve Dış Ticaret Mevzuatı"));
}

void BannerPicture::mouseReleaseEvent(QMouseEvent*) {
    // Any mouse button's release calls onClick when one is set.
    if (onClick)
        onClick();
}

void BreadcrumbPiece::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(234, 230, 244));
    QPainterPath path;
    // Half-pixel insets keep the 1-pixel antialiased outline inside the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.fillPath(path, g);
    p.setPen(QColor(200, 190, 218));
    p.drawPath(path);
}

void BreadcrumbMarker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    // A triangle pointing right, one pixel in from the edges, with its tip at mid-height.
    arrow.moveTo(1, 1);
    arrow.lineTo(width() - 1, height() / 2.0);
    arrow.lineTo(1, height() - 1);
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(128, 0, 0));
}

void BottomBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(62, 16, 40));
    g.setColorAt(1, QColor(36, 10, 26));
    p.fillRect(rect(), g);
    // A gold rule 2 pixels high along the top.
    p.fillRect(QRect(0, 0, width(), 2), QColor(196, 150, 64));
}

void BottomBar::resizeEvent(QResizeEvent*) {
    if (onResize)
        onResize();
}

bool ChildViewFrame::focusNextPrevChild(bool next) {
    QWidget* from = QApplication::focusWidget();
    // When focus is outside this frame's view, Qt's own handling applies.
    if (!from || !isAncestorOf(from))
        return QMdiSubWindow::focusNextPrevChild(next);
    // The window's whole Tab chain, which runs on from the view's last control to the window's
    // first; the chain is a ring, so one round bounds the walk.
    const QWidget* top = window();
    QWidget* w = from;
    // The walk starts from the focused widget and follows the window-wide focus chain. It stops at
    // null or on coming back to the start, and the step cap is a further bound.
    for (int steps = 0; steps < 100000; ++steps) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            break;
        // Skipped: widgets of other windows, widgets that pass focus to a proxy, and widgets that
        // take no Tab focus or are disabled or hidden.
        if (w->window() != top || w->focusProxy() || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            !w->isVisible())
            continue;
        // The first acceptable widget gets focus with the Tab or Backtab reason, even when it lies
        // outside the view.
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    // When no candidate is found, Qt's default decides.
    return QMdiSubWindow::focusNextPrevChild(next);
}

} // namespace velora::mainwindow

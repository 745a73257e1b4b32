/*
 * Shows a tooltip-like balloon with an icon, a bold title and wrapped text, one at a time.
 * showBalloon closes the previous balloon through the shared current_ pointer, builds a new one,
 * places it on screen and starts its close timer. Because WA_DeleteOnClose is set, each close also
 * deletes the balloon, whether it comes from the timer, a click or hideBalloon, and current_ then
 * reads null.
 */
#include "widgets/balloon_tip.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace velora {

// A QPointer clears itself when the balloon it points to is deleted, so current() never returns a
// dead widget.
QPointer<BalloonTip> BalloonTip::current_;

BalloonTip::BalloonTip(const QString& title, const QString& text, QWidget* owner)
    : QFrame(owner, Qt::ToolTip | Qt::FramelessWindowHint), title_(new QLabel(title, this)),
      text_(new QLabel(text, this)), timer_(new QTimer(this)) {
    // Closing also deletes the widget, so the timer, a click and hideBalloon each end its life.
    setAttribute(Qt::WA_DeleteOnClose);
    // Shown without taking focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("BalloonTip"));
    setAccessibleName(title);
    setAccessibleDescription(text);
    QPalette colours = QToolTip::palette();
    // The labels' text uses the tooltip text colour, the same colour paintEvent draws the outline
    // with.
    colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
    setPalette(colours);

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(iconSize, iconSize));
    icon->setAccessibleName(QStringLiteral("Bilgi"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setTextFormat(Qt::PlainText);
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    // Long text wraps within 320 pixels instead of widening the balloon.
    text_->setMaximumWidth(320);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setHorizontalSpacing(6);
    layout->addWidget(icon, 0, 0, Qt::AlignTop);
    layout->addWidget(title_, 0, 1);
    layout->addWidget(text_, 1, 1);
    // An empty title's label is hidden, so only the icon remains in the first row.
    if (title.isEmpty())
        title_->hide();

    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &QWidget::close);
}

BalloonTip* BalloonTip::showBalloon(const QPoint& globalPos, const QString& title, const QString& text,
                                    int timeoutMs, QWidget* owner) {
    hideBalloon();
    auto* tip = new BalloonTip(title, text, owner);
    tip->adjustSize();
    // The default spot is 16 pixels left of and 8 pixels below the point.
    QPoint pos = globalPos + QPoint(-16, 8);
    if (const QScreen* screen = QGuiApplication::screenAt(globalPos)) {
        const QRect area = screen->availableGeometry();
        // A balloon that would run past the bottom of the available area goes above the point, 8
        // pixels clear. With point y 1000, height 60 and area bottom 1030, y becomes 932.
        if (pos.y() + tip->height() > area.bottom())
            pos.setY(globalPos.y() - tip->height() - 8);
        // std::max keeps the clamp's upper bound from falling below its lower bound when the
        // balloon is wider than the area.
        pos.setX(std::clamp(pos.x(), area.left(), std::max(area.left(), area.right() - tip->width())));
    }
    tip->move(pos);
    tip->show();
    // A zero or negative timeout leaves the balloon open until it is clicked or hidden.
    if (timeoutMs > 0)
        tip->timer_->start(timeoutMs);
    current_ = tip;
    return tip;
}

BalloonTip* BalloonTip::showBalloon(QWidget* anchor, const QString& title, const QString& text,
                                    int timeoutMs) {
    if (!anchor)
        return nullptr;
    // The balloon is placed at the middle of the anchor's bottom edge and owned by the anchor's
    // top-level window.
    const QPoint below = anchor->mapToGlobal(QPoint(anchor->width() / 2, anchor->height()));
    return showBalloon(below, title, text, timeoutMs, anchor->window());
}

BalloonTip* BalloonTip::current() {
    return current_.data();
}

void BalloonTip::hideBalloon() {
    if (current_)
        current_->close();
    current_ = nullptr;
}

QString BalloonTip::title() const {
    return title_->text();
}
QString BalloonTip::text() const {
    return text_->text();
}

// Any mouse press on the balloon closes it.
void BalloonTip::mousePressEvent(QMouseEvent*) {
    close();
}

void BalloonTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    // The half-pixel inset keeps the antialiased outline inside the widget's rectangle.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

} // namespace velora

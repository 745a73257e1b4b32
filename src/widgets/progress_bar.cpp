/*
 * Draws a QProgressBar as a Base-coloured rectangle with a Mid-coloured frame, filled from the
 * left in bar_ to the width filledWidth scales from the value within the range. Text shows only if
 * made visible again after the constructor hides it.
 */
#include "widgets/progress_bar.h"

#include <QPainter>

namespace velora {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent), bar_(palette().color(QPalette::Highlight)) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
    setMinimumHeight(12);
}

void ProgressBar::setBarColor(const QColor& color) {
    bar_ = color;
    update();
}

int ProgressBar::filledWidth() const {
    const int inner = std::max(0, width() - 2);
    // qint64 keeps maximum minus minimum from overflowing int. With width 102, range 0–100 and
    // value 25, the inner width is 100 and the fill is 100*25/100 = 25 pixels.
    const qint64 span = static_cast<qint64>(maximum()) - minimum();
    if (span <= 0)
        return value() >= maximum() ? inner : 0;
    const qint64 done = std::clamp<qint64>(static_cast<qint64>(value()) - minimum(), 0, span);
    return static_cast<int>(inner * done / span);
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.fillRect(QRect(1, 1, filledWidth(), height() - 2), bar_);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (isTextVisible()) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
}

} // namespace velora

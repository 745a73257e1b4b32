#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QtMath>

namespace velora {

// Layout constants are kept in twips (1/1440 inch): 15 twips per pixel at 96 dpi, scaled by the
// screen's logical dpi.
inline double pixelsPerTwip() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return (dpi > 0 ? dpi : 96.0) / 1440.0;
}
inline int tw(int twips) {
    return qRound(twips * pixelsPerTwip());
}
inline int toTwips(int pixels) {
    return qRound(pixels / pixelsPerTwip());
}

} // namespace velora

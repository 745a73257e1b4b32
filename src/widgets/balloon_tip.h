#pragma once

#include <QFrame>
#include <QPointer>

class QLabel;
class QTimer;

namespace velora {

// A tooltip-like balloon with an information icon, a bold title and wrapped text. It closes on a
// click, on its time limit, or when another balloon is shown.
class BalloonTip : public QFrame {
    Q_OBJECT
public:
    // Shows a balloon pointing at `globalPos` (below it when there is room). timeoutMs <= 0 keeps
    // it until clicked. Returns the balloon (owned by itself; deleted when closed).
    static BalloonTip* showBalloon(const QPoint& globalPos, const QString& title, const QString& text,
                                   int timeoutMs = 10000, QWidget* owner = nullptr);
    // Shows it under a widget, centred on it.
    static BalloonTip* showBalloon(QWidget* anchor, const QString& title, const QString& text,
                                   int timeoutMs = 10000);
    // The balloon on screen now, if any.
    static BalloonTip* current();
    static void hideBalloon();

    QString title() const;
    QString text() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    BalloonTip(const QString& title, const QString& text, QWidget* owner);

    QLabel* title_;
    QLabel* text_;
    QTimer* timer_;
    static QPointer<BalloonTip> current_;
};

} // namespace velora

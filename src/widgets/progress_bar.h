#pragma once

#include <QColor>
#include <QProgressBar>

namespace velora {

// An owner-drawn progress bar: a flat frame filled from the left in a settable colour. It keeps
// QProgressBar's range, value and accessibility (role and current value for screen readers).
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void setBarColor(const QColor& color);
    QColor barColor() const { return bar_; }
    // Width in pixels of the filled part for the current value.
    int filledWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor bar_;
};

} // namespace velora

#pragma once

#include "widgets/accessible_control.h"

#include <QColor>
#include <QLabel>

namespace velora {

// A clickable caption that changes colour while the pointer is over it. Screen readers see a
// link named by its caption, which they can press. It is a Tab stop: Enter or Space presses it,
// and a dotted frame marks it while it has the focus.
class LinkLabel : public QLabel, public AccessibleControl {
    Q_OBJECT
public:
    LinkLabel(const QString& objectName, const QString& shownText, const QColor& normal, const QColor& hover,
              QWidget* parent = nullptr);
    QColor colour() const { return palette().color(QPalette::WindowText); }
    void setColour(const QColor& colour);
    void restore() { setColour(m_normal); }
    QColor normalColour() const { return m_normal; }
    QColor hoverColour() const { return m_hover; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Link; }
    bool canPress() const override { return true; }
    void accessiblePress() override { emit clicked(); }

signals:
    void clicked();
    void hovered(bool inside);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_normal;
    QColor m_hover;
};

} // namespace velora

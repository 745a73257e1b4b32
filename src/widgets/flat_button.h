#pragma once

#include <QColor>
#include <QPushButton>

namespace velora {

// A flat, owner-drawn push button that changes colour under the mouse. Screen readers get the
// caption as the button's name (standard push-button accessibility).
class FlatButton : public QPushButton {
    Q_OBJECT
public:
    explicit FlatButton(QWidget* parent = nullptr);
    explicit FlatButton(const QString& caption, QWidget* parent = nullptr);

    void setColors(const QColor& normal, const QColor& hover, const QColor& pressed);
    void setTextColor(const QColor& color);
    QColor normalColor() const { return normal_; }
    QColor hoverColor() const { return hover_; }
    QColor pressedColor() const { return pressed_; }
    // The colour the button is painted with now (normal, hover or pressed).
    QColor currentColor() const;
    bool isHovered() const { return hovered_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor normal_;
    QColor hover_;
    QColor pressed_;
    QColor text_;
    bool hovered_ = false;
};

} // namespace velora

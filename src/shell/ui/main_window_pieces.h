#pragma once

// The painted pieces of the main window's bars, and the measures its layout shares with them.

#include "widgets/accessible_control.h"

#include <QMdiSubWindow>
#include <QWidget>
#include <functional>
#include <vector>

namespace velora {

class LinkLabel;

namespace mainwindow {

constexpr int kBandHeight = 64;  // dark banner band, pixels
constexpr int kStripHeight = 30; // light strip with the breadcrumb and links 4-7
constexpr int kMenuWidth = 280;  // menu column, pixels (scroll bar included)
constexpr int kRefWidth = 236;   // references panel

void setBackground(QWidget* w, const QColor& colour);

// The top bar: a dark banner band above a light strip.
class TopBar : public QWidget {
public:
    std::function<void()> onResize;
    std::vector<LinkLabel*> iconLinks; // links 4-7: an icon is drawn in their leading blanks
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

// Image21: the program's banner picture; a click goes home. Readers see a link to the home page.
class BannerPicture : public QWidget, public AccessibleControl {
public:
    std::function<void()> onClick;
    explicit BannerPicture(QWidget* parent) : QWidget(parent) { accessibleControlReady(this); }
    QAccessible::Role accessibleRole() const override { return QAccessible::Link; }
    bool canPress() const override { return bool(onClick); }
    void accessiblePress() override { onClick(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
};

// Image5: the background piece behind the breadcrumb.
class BreadcrumbPiece : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

// Image6: the breadcrumb's marker.
class BreadcrumbMarker : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The bottom bar's background.
class BottomBar : public QWidget {
public:
    std::function<void()> onResize;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

// The frame of a child view in the client area. Tab moves through the view's controls as usual,
// but past its last control (before its first) the keyboard goes on to the window's next control
// instead of going round inside the view.
class ChildViewFrame : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    bool focusNextPrevChild(bool next) override;
};

} // namespace mainwindow
} // namespace velora

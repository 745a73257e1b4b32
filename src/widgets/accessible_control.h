#pragma once

#include <QAccessible>
#include <QWidgetList>
#include <optional>

class QWidget;

namespace velora {

// An owner-drawn control derives from this next to QWidget to tell screen readers (AT-SPI) what
// it is: its role, its states, what pressing it does and which child widgets a reader walks.
// Its name is the widget's accessibleName, its description the accessibleDescription or tooltip.
// Call accessibleControlReady(this) at the end of the control's constructor.
class AccessibleControl {
public:
    virtual ~AccessibleControl() = default;

    virtual QAccessible::Role accessibleRole() const = 0;
    virtual void addAccessibleStates(QAccessible::State& /*state*/) const {}
    // Whether assistive technology may press the control, and what a press does.
    virtual bool canPress() const { return false; }
    virtual void accessiblePress() {}
    // The child widgets a reader walks, in reading order; nullopt keeps Qt's own list. A control
    // whose caption is a child label returns none, so the caption is read once, as its name.
    virtual std::optional<QWidgetList> accessibleChildren() const { return std::nullopt; }
};

// Registers the accessibility factory for AccessibleControl widgets (once) and replaces a plain
// interface that Qt made for `control` while it was being constructed, so readers see the real one.
void accessibleControlReady(QWidget* control);

// Gives `control` a name for screen readers. Qt on Linux reads a combo box's current item as its
// name and takes the name from a buddy label, so a combo box without a visible caption gets a
// hidden buddy label carrying `name`.
void setScreenReaderName(QWidget* control, const QString& name);

} // namespace velora

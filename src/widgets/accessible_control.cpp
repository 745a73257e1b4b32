#include "widgets/accessible_control.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QWidget>

namespace velora {

namespace {

// The interface of an AccessibleControl widget. The control is looked up on every call rather
// than kept: while the widget is destroyed its derived part is gone and Qt's plain answers apply.
class ControlInterface : public QAccessibleWidget {
public:
    explicit ControlInterface(QWidget* widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override {
        const AccessibleControl* c = control();
        return c ? c->accessibleRole() : QAccessibleWidget::role();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (const AccessibleControl* c = control())
            c->addAccessibleStates(s);
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return widget()->toolTip();
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        const auto kids = children();
        return kids ? int(kids->size()) : QAccessibleWidget::childCount();
    }

    QAccessibleInterface* child(int index) const override {
        const auto kids = children();
        if (!kids)
            return QAccessibleWidget::child(index);
        return index >= 0 && index < kids->size() ? QAccessible::queryAccessibleInterface(kids->at(index))
                                                  : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto kids = children();
        if (!kids)
            return QAccessibleWidget::indexOfChild(child);
        QWidget* w = child ? qobject_cast<QWidget*>(child->object()) : nullptr;
        return w ? int(kids->indexOf(w)) : -1;
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override {
        if (name == pressAction()) {
            if (pressable())
                control()->accessiblePress();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    AccessibleControl* control() const { return dynamic_cast<AccessibleControl*>(object()); }
    std::optional<QWidgetList> children() const {
        const AccessibleControl* c = control();
        return c ? c->accessibleChildren() : std::nullopt;
    }
    bool pressable() const {
        const AccessibleControl* c = control();
        return c && c->canPress() && widget()->isEnabled();
    }
};

// The controls made ready. Qt asks the factory about every object, other libraries' too (the web
// view's own items, whose types this program cannot even check), so an object is looked up here
// rather than cast.
QHash<const QObject*, QWidget*>& readyControls() {
    static QHash<const QObject*, QWidget*> controls;
    return controls;
}

QAccessibleInterface* controlFactory(const QString&, QObject* object) {
    QWidget* widget = readyControls().value(object);
    if (widget && dynamic_cast<AccessibleControl*>(widget))
        return new ControlInterface(widget);
    return nullptr;
}

} // namespace

void accessibleControlReady(QWidget* control) {
    QAccessible::installFactory(controlFactory); // ignored when already installed
    if (!readyControls().contains(control)) {
        readyControls().insert(control, control);
        QObject::connect(control, &QObject::destroyed, [](QObject* gone) { readyControls().remove(gone); });
    }
    // Qt may have made and kept a plain interface already: a name set in the constructor or an
    // active bridge asks for one while the factory was not there or only the QWidget part existed.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (iface && !dynamic_cast<ControlInterface*>(iface)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        QAccessible::queryAccessibleInterface(control);
    }
}

void setScreenReaderName(QWidget* control, const QString& name) {
    control->setAccessibleName(name);
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo || !combo->parentWidget())
        return;
    const QString labelName = combo->objectName() + QStringLiteral("NameLabel");
    auto* label = combo->parentWidget()->findChild<QLabel*>(labelName, Qt::FindDirectChildrenOnly);
    if (!label) {
        label = new QLabel(combo->parentWidget());
        label->setObjectName(labelName);
        label->setTextFormat(Qt::PlainText);
        label->hide();
        label->setBuddy(combo);
    }
    label->setText(name);
}

} // namespace velora

/*
 * Checks that a widget mixing in AccessibleControl gets an accessibility interface whose role,
 * states, press action and child list come from the control's own overrides, and that
 * setScreenReaderName names controls for screen readers. Toggle, Reversed and LateControl are test
 * controls, and each calls accessibleControlReady(this) as the last step of its own constructor.
 * LateControl also checks the order of construction: an interface asked for while only its QWidget
 * base exists must be replaced once the control is ready.
 */
#include "widgets/accessible_control.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// Turns UTF-8 literals into QString so the Turkish texts compare equal to what Qt reports.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

// An owner-drawn toggle with a caption label inside, as the menu rows are built.
class Toggle : public QWidget, public AccessibleControl {
public:
    // The caption's text is copied into the accessible name, so the label is read once as the name
    // and not again as a child.
    explicit Toggle(QWidget* parent = nullptr) : QWidget(parent), caption(new QLabel(u("Tebliğler"), this)) {
        setAccessibleName(caption->text());
        // Called last in the most-derived constructor, where the virtual overrides below already
        // resolve to Toggle's versions.
        accessibleControlReady(this);
    }
    QLabel* caption;
    bool on = false;
    int presses = 0;

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    // expandable is always set, while expanded follows on, which accessiblePress flips; one press
    // turns expanded from false to true.
    void addAccessibleStates(QAccessible::State& state) const override {
        state.expandable = true;
        state.expanded = on;
    }
    bool canPress() const override { return true; }
    void accessiblePress() override {
        ++presses;
        on = !on;
    }
    // An empty list, not an empty optional, so the caption label is left out and childCount() is
    // 0.
    std::optional<QWidgetList> accessibleChildren() const override { return QWidgetList(); }
};

// A panel whose readers walk the children bottom to top.
class Reversed : public QWidget, public AccessibleControl {
public:
    Reversed() { accessibleControlReady(this); }
    QAccessible::Role accessibleRole() const override { return QAccessible::List; }
    std::optional<QWidgetList> accessibleChildren() const override {
        // Only direct children, in creation order, are taken; reversing [first, second] gives
        // [second, first], so child(0) is the label added last.
        QWidgetList kids = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        std::reverse(kids.begin(), kids.end());
        return kids;
    }
};

// Asks for its interface from the base part of its constructor, as an active bridge does.
class AskingBase : public QWidget {
public:
    // Asks for an interface while the object is still only an AskingBase, before any
    // AccessibleControl override can be reached.
    AskingBase() { QAccessible::queryAccessibleInterface(this); }
};
class LateControl : public AskingBase, public AccessibleControl {
public:
    LateControl() { accessibleControlReady(this); }
    QAccessible::Role accessibleRole() const override { return QAccessible::Link; }
};

} // namespace

TEST(AccessibleControlTest, RoleNameStatesAndPressComeFromTheControl) {
    Toggle toggle;
    toggle.setToolTip(u("Tebliğ listesini açar"));
    toggle.show();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&toggle);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), u("Tebliğler"));
    EXPECT_EQ(a->text(QAccessible::Description), u("Tebliğ listesini açar"));
    EXPECT_EQ(a->childCount(), 0); // the caption is read once, as the name
    // The caption is not a child of the interface, so asking for its index gives -1.
    EXPECT_EQ(a->indexOfChild(QAccessible::queryAccessibleInterface(toggle.caption)), -1);
    EXPECT_TRUE(a->state().expandable);
    EXPECT_FALSE(a->state().expanded);

    QAccessibleActionInterface* actions = a->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The press action comes first in the list because canPress() returns true.
    EXPECT_EQ(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(toggle.presses, 1);
    EXPECT_TRUE(a->state().expanded);

    // A disabled control offers no press, and a press that arrives anyway does nothing.
    toggle.setEnabled(false);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(toggle.presses, 1);
}

TEST(AccessibleControlTest, ChildrenInTheOrderTheControlGives) {
    Reversed panel;
    auto* first = new QLabel(u("Birinci"), &panel);
    auto* second = new QLabel(u("İkinci"), &panel);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&panel);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::List);
    ASSERT_EQ(a->childCount(), 2);
    // Reversed turns the creation order [first, second] into [second, first].
    EXPECT_EQ(a->child(0)->object(), second);
    EXPECT_EQ(a->child(1)->object(), first);
    EXPECT_EQ(a->indexOfChild(QAccessible::queryAccessibleInterface(first)), 1);
    // An index past the last child gives no interface.
    EXPECT_EQ(a->child(2), nullptr);
    // Nothing to press: only Qt's own actions.
    EXPECT_FALSE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST(AccessibleControlTest, AnInterfaceMadeDuringConstructionIsReplaced) {
    LateControl control;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&control);
    ASSERT_NE(a, nullptr);
    // Link proves that the control's role replaced the interface built during AskingBase's
    // constructor.
    EXPECT_EQ(a->role(), QAccessible::Link);
}

TEST(ScreenReaderNameTest, AComboBoxWithoutCaptionGetsAHiddenBuddyLabel) {
    QWidget form;
    auto* combo = new QComboBox(&form);
    combo->setObjectName(u("Combo1"));
    combo->addItem(u("(Tümü)"));
    form.show();
    // The combo has no caption, so this call creates a hidden label to carry the name.
    setScreenReaderName(combo, u("Ay"));
    setScreenReaderName(combo, u("Yıl")); // a second call renames, it adds no label

    EXPECT_EQ(combo->accessibleName(), u("Yıl"));
    const auto labels = form.findChildren<QLabel*>();
    // Both calls together leave exactly one label on the form, and it holds the last name.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_FALSE(labels[0]->isVisible());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(combo);
    const auto relations = a->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1);
    // The Label relation points at the hidden label, so a reader takes the combo's name from it.
    EXPECT_EQ(relations[0].first->text(QAccessible::Name), u("Yıl"));

    // Other controls take the accessible name as it is.
    auto* box = new QWidget(&form);
    setScreenReaderName(box, u("Kutu"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name), u("Kutu"));
    // The plain widget gets no label, so the count stays at the combo's one.
    EXPECT_EQ(form.findChildren<QLabel*>().size(), 1);
}

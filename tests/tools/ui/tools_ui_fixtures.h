#pragma once

#include "shell/shell_hooks.h"
#include "support/fake_context.h"
#include "tools/ui/register_tools.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace velora::test {

// The main window as the reference tools see it: they ask nothing of it.
class ToolsShell : public ShellHooks {
public:
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return {}; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return {}; }
    bool offline() const override { return false; }
};

// A reference tool window made through its registration, shown and active (so focus is real).
template <class Window> std::unique_ptr<Window> openTool(const QString& name, FakeContext& context) {
    ToolWindowRegistry registry;
    registerReferenceTools(registry);
    ToolsShell shell;
    std::unique_ptr<Window> window(static_cast<Window*>(registry.create(name, context, shell, nullptr)));
    if (!window)
        return window;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        ADD_FAILURE() << "window " << name.toStdString() << " not active";
    return window;
}

// QTest knows the keys of ASCII characters only: Turkish letters go as key events with text.
inline void typeKeys(QWidget* w, const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

} // namespace velora::test

// The reference tools as the program shows them: the main window's dictionary link and the way
// the risk window opens the Meursing calculator (a registered tool window by name).
#include "tools/tools_fixtures.h"

#include "shell/ui/main_window.h"
#include "shell/ui/shell_fixture.h"
#include "tools/ui/dictionary_window.h"
#include "tools/ui/meursing_window.h"
#include "tools/ui/register_tools.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

TEST(ReferenceToolsInTheShell, TheLinkOpensTheDictionaryReadyForTypingAndMeursingOpensByName) {
    ShellFixture f;
    // The registry gets the reference tools here, just as the program itself registers them, and
    // the dictionary and Meursing files go into the fixture's data folder.
    registerReferenceTools(f.tools);
    writeDictionaryFile(f.data, u"ei"_s, {{u"İthalat"_s, u"import"_s, u"Eşyanın getirilmesi."_s}});
    writeMeursingFixture(f.data);
    auto main = std::make_unique<Main>(f.setup);
    main->resize(1200, 800);
    main->show();
    main->load(true);

    // The click lands at (3, 3), inside the link widget.
    QTest::mouseClick(main->findChild<QWidget*>(u"Link(3)"_s), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(main->findChild<QLabel*>(u"Label1"_s)->text(), u"Terimler Sözlüğü"_s);
    // The dictionary has to exist as a separate top-level window after the click.
    auto* dictionary = qobject_cast<Dictionary*>(main->toolWindow(u"Dictionary"_s, false));
    ASSERT_NE(dictionary, nullptr);
    EXPECT_TRUE(dictionary->isVisible());
    EXPECT_TRUE(dictionary->isWindow());
    // Waiting until the window is active makes the focus check below reflect real keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dictionary));
    auto* search = dictionary->findChild<QLineEdit*>(u"Text1"_s);
    EXPECT_EQ(QApplication::focusWidget(), search);
    // A 1 ms search timer lets the typed text take effect without a long wait.
    dictionary->findChild<QTimer*>(u"Timer1"_s)->setInterval(1);
    QTest::keyClicks(QApplication::focusWidget(), u"imp"_s);
    // Only "İthalat" matches "imp", so the list holds one item and the detail box shows that term.
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_EQ(dictionary->findChild<QTreeWidget*>(u"Liste"_s)->topLevelItemCount(), 1);
    EXPECT_EQ(dictionary->findChild<QLineEdit*>(u"Text3"_s)->text(), u"İthalat"_s);

    // Opening it again brings the same window, with its state, to the front.
    QTest::mouseClick(main->findChild<QWidget*>(u"Link(3)"_s), Qt::LeftButton, {}, QPoint(3, 3));
    // A second click returns the same window object, and the typed search text is still there.
    EXPECT_EQ(main->toolWindow(u"Dictionary"_s, false), dictionary);
    EXPECT_EQ(search->text(), u"imp"_s);

    ShellHooks& hooks = *main;
    // The risk window's route: opening a tool window by registered name through the ShellHooks
    // interface.
    auto* meursing = qobject_cast<Meursing*>(hooks.openToolWindow(u"Meursing"_s));
    ASSERT_NE(meursing, nullptr);
    EXPECT_TRUE(meursing->isVisible());
    EXPECT_EQ(meursing->table().rows.size(), 9u);
    // Opening by name a second time returns the window that is already open.
    EXPECT_EQ(hooks.openToolWindow(u"Meursing"_s), meursing);
    // The Meursing table was read without a dialog, so the fixture file is well formed.
    EXPECT_TRUE(f.fake->dialogs.calls.empty());
}

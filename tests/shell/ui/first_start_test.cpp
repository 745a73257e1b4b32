/*
 * Tests the first-start dialog, which shows the data folder it looked at and offers three ways on:
 * choose a folder holding the data tree, write sample data where it looked, or quit. The fixture
 * builds the dialog with a folder chooser and a sample writer given as lambdas that record their
 * calls, and a FakeContext whose settings and message dialogs the tests inspect. A chosen tree is
 * stored under paths/data_root and accepts the dialog; a refused folder shows a warning and stores
 * nothing. Sample writing runs while the event loop turns, disables the buttons meanwhile, and on
 * success accepts without storing a setting.
 */
#include "shell/ui/first_start.h"

#include "core/paths.h"
#include "support/fake_context.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace velora;
using namespace velora::test;
using namespace Qt::Literals::StringLiterals;

namespace {

class FirstStartTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    // The default data root sits under a temporary home and has a space and Turkish letters in its
    // name, so the dialog meets such paths.
    FakeContext fake{home.path() + u"/share/Velora/Gümrük Mevzuatı"_s};
    QStringList chooserCalls;
    // What the injected chooser returns; empty stands for a cancelled chooser.
    QString chooserAnswer;
    QStringList writerCalls;
    // When non-empty, the writer fails with this text instead of creating a tree.
    QString writerError;

    std::unique_ptr<FirstStart> make() {
        auto chooser = [this](QWidget*, const QString& start) {
            chooserCalls << start;
            return chooserAnswer;
        };
        // Stands in for the sample generator: a tree is a "Dosyalar" folder.
        auto writer = [this](const QString& root) {
            writerCalls << root;
            if (!writerError.isEmpty())
                return writerError;
            // The root is joined without a separator; the data roots used here end with a slash.
            QDir().mkpath(root + u"Dosyalar"_s);
            return QString();
        };
        // Each call builds a new dialog around the same recording lambdas, looking at the fake's
        // default data root.
        return std::make_unique<FirstStart>(fake.app, fake.dataRoot(), writer, chooser);
    }
    QPushButton* button(FirstStart& w, const char* name) {
        return w.findChild<QPushButton*>(QLatin1String(name));
    }
};

} // namespace

TEST_F(FirstStartTest, SaysWhereItLookedAndNamesItsControls) {
    auto w = make();
    const auto* path = w->findChild<QLineEdit*>(u"lookedAt"_s);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->text(), fake.dataRoot());
    EXPECT_TRUE(path->isReadOnly());
    for (const char* name : {"chooseFolder", "writeSample", "quit"}) {
        ASSERT_NE(button(*w, name), nullptr) << name;
        EXPECT_FALSE(button(*w, name)->accessibleName().isEmpty()) << name;
    }
    EXPECT_EQ(button(*w, "writeSample")->text(), u"Örnek Verileri Yaz"_s);
    // Being the default button, it is what Enter in the dialog presses, which the chosen-tree test
    // relies on.
    EXPECT_TRUE(button(*w, "chooseFolder")->isDefault());
}

TEST_F(FirstStartTest, ChosenTreeIsRememberedAsTheDataRoot) {
    QTemporaryDir copied;
    // The copied tree has DOSYALAR in capitals, unlike the writer's Dosyalar, and is still
    // expected to be accepted.
    QDir().mkpath(copied.path() + u"/Gümrük Mevzuatı/DOSYALAR"_s);
    struct Case {
        const char* name;
        QString picked;
    };
    // Picking the tree or the folder that holds it must both end on the tree itself.
    const Case cases[] = {
        {"the tree itself", copied.path() + u"/Gümrük Mevzuatı"_s},
        {"the folder holding it", copied.path()},
    };
    for (const Case& c : cases) {
        // Cleared so each case starts with nothing stored.
        fake.settings.values.remove(u"paths/data_root"_s);
        chooserAnswer = c.picked;
        auto w = make();
        w->show();
        QSignalSpy accepted(w.get(), &QDialog::accepted);
        QTest::keyClick(w.get(), Qt::Key_Return); // Enter presses the default "Klasör Seç..."
        ASSERT_EQ(accepted.count(), 1) << c.name;
        // Stored and returned with a trailing slash, whichever of the two folders was picked.
        const QString expected = copied.path() + u"/Gümrük Mevzuatı/"_s;
        EXPECT_EQ(w->dataRoot(), expected) << c.name;
        EXPECT_EQ(fake.settings.values.value(u"paths/data_root"_s), expected) << c.name;
        // Success shows no message box.
        EXPECT_TRUE(fake.dialogs.messages().empty()) << c.name;
    }
    // Neither case ran the sample writer.
    EXPECT_TRUE(writerCalls.isEmpty());
}

TEST_F(FirstStartTest, FolderWithoutATreeIsRefusedAndNothingIsStored) {
    QTemporaryDir empty;
    chooserAnswer = empty.path();
    auto w = make();
    QSignalSpy accepted(w.get(), &QDialog::accepted);
    button(*w, "chooseFolder")->click();
    EXPECT_EQ(accepted.count(), 0);
    ASSERT_EQ(fake.dialogs.messages().size(), 1u);
    EXPECT_TRUE(
        fake.dialogs.messages()[0].text.startsWith(u"Seçilen klasörde mevzuat verileri bulunamadı."_s));
    EXPECT_EQ(fake.dialogs.messages()[0].icon, MessageIcon::Warning);
    // A refused folder leaves the setting untouched.
    EXPECT_FALSE(fake.settings.values.contains(u"paths/data_root"_s));

    chooserAnswer.clear(); // cancelled chooser: nothing happens
    button(*w, "chooseFolder")->click();
    EXPECT_EQ(fake.dialogs.messages().size(), 1u);
    EXPECT_EQ(accepted.count(), 0);
}

TEST_F(FirstStartTest, SampleTreeIsWrittenWhereItLookedThenAccepted) {
    auto w = make();
    QSignalSpy accepted(w.get(), &QDialog::accepted);
    button(*w, "writeSample")->click();
    EXPECT_FALSE(button(*w, "writeSample")->isEnabled()); // no second writer while one runs
    EXPECT_FALSE(button(*w, "quit")->isEnabled());
    // Writing finishes later through the event loop, so the test waits up to ten seconds for
    // acceptance.
    ASSERT_TRUE(accepted.wait(10000));
    // The writer ran once, at the path the dialog showed.
    EXPECT_EQ(writerCalls, QStringList{fake.dataRoot()});
    EXPECT_EQ(w->dataRoot(), fake.dataRoot());
    EXPECT_TRUE(looksLikeDataTree(fake.dataRoot()));
    // The default place needs no setting: the next start finds the tree there.
    EXPECT_FALSE(fake.settings.values.contains(u"paths/data_root"_s));
}

TEST_F(FirstStartTest, FailedSampleShowsTheReasonAndLetsTheUserTryAgain) {
    writerError = u"cannot write /x/Güncel.dll"_s;
    auto w = make();
    QSignalSpy accepted(w.get(), &QDialog::accepted);
    button(*w, "writeSample")->click();
    // Polls every 10 ms, about ten seconds at most, until the write has ended.
    for (int i = 0; i < 1000 && w->isWriting(); ++i)
        QTest::qWait(10);
    ASSERT_FALSE(w->isWriting());
    EXPECT_EQ(accepted.count(), 0);
    ASSERT_EQ(fake.dialogs.messages().size(), 1u);
    // The fixed sentence, a CRLF, then the writer's own reason.
    EXPECT_EQ(fake.dialogs.messages()[0].text, u"Örnek veriler yazılamadı.\r\ncannot write /x/Güncel.dll"_s);
    EXPECT_EQ(fake.dialogs.messages()[0].icon, MessageIcon::Error);
    // Both buttons are enabled again, so the user can retry or quit.
    EXPECT_TRUE(button(*w, "writeSample")->isEnabled());
    EXPECT_TRUE(button(*w, "quit")->isEnabled());
}

TEST_F(FirstStartTest, QuitRejects) {
    auto w = make();
    QSignalSpy rejected(w.get(), &QDialog::rejected);
    button(*w, "quit")->click();
    EXPECT_EQ(rejected.count(), 1);
    // A rejected dialog has no data root.
    EXPECT_TRUE(w->dataRoot().isEmpty());
}

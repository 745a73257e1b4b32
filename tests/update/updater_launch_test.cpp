/*
 * Tests findUpdater, which picks the updater program to start for a data tree, and the updater's
 * help text. Given an installed program's bin folder, the launch is the libexec/velora/Guncelleme
 * program beside it, with --data-root and the tree as arguments. A program in a build folder
 * instead starts the tree's own Guncelleme\\Guncelleme with no arguments. Both run in the tree's
 * Guncelleme folder, and no launch is found until the program file exists.
 */
#include "update/updater_launch.h"

#include "support/fixture_builder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

namespace {
// Creates the parent folders, then a tiny shell script with owner read, write and execute, so the
// path exists as an executable file.
void writeProgram(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
} // namespace

TEST(UpdaterLaunch, InstalledProgramStartsTheInstalledUpdaterOnItsTree) {
    QTemporaryDir prefix;
    QDir().mkpath(prefix.path() + u"/bin"_s);
    QDir().mkpath(prefix.path() + u"/share/velora"_s);
    TempDataRoot data;
    // A Windows updater copied with the tree cannot run here: the installed one is started.
    data.writeText(u"Guncelleme\\Guncelleme.exe"_s, u"MZ"_s);
    data.writeText(u"Guncelleme\\Guncel.dll"_s, u"\"26\"\r\n"_s);

    EXPECT_FALSE(findUpdater(data.root(), prefix.path() + u"/bin"_s).has_value())
        << "no installed updater yet";
    // The installed updater sits under libexec next to bin, not under the data tree.
    const QString installed = prefix.path() + u"/libexec/velora/Guncelleme"_s;
    writeProgram(installed);
    const auto launch = findUpdater(data.root(), prefix.path() + u"/bin"_s);
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->program, installed);
    EXPECT_EQ(launch->arguments, (QStringList{u"--data-root"_s, data.root()}));
    EXPECT_EQ(launch->workingFolder, data.path(u"Guncelleme"_s));
}

TEST(UpdaterLaunch, BuildFolderProgramStartsTheTreesUpdaterWithoutArguments) {
    QTemporaryDir build;
    TempDataRoot data;
    // An empty build folder and a tree without the program give no launch.
    EXPECT_FALSE(findUpdater(data.root(), build.path()).has_value());
    writeProgram(data.path(u"Guncelleme\\Guncelleme"_s));
    const auto launch = findUpdater(data.root(), build.path());
    ASSERT_TRUE(launch.has_value());
    EXPECT_EQ(launch->program, data.path(u"Guncelleme\\Guncelleme"_s));
    EXPECT_TRUE(launch->arguments.isEmpty());
    EXPECT_EQ(launch->workingFolder, data.path(u"Guncelleme"_s));
}

// The help text begins with the usage line for Guncelleme and must name each of the four switches.
TEST(UpdaterLaunch, HelpNamesTheAutoSwitchAndTheDataRoot) {
    const QString help = updaterHelp();
    EXPECT_TRUE(help.startsWith(u"Kullanım: Guncelleme"_s));
    for (const QString& word : {u"/auto"_s, u"--data-root"_s, u"--help"_s, u"--version"_s})
        EXPECT_TRUE(help.contains(word)) << word.toStdString();
}

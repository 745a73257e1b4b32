/*
 * Runs the built velora-sample-data generator into temporary folders and checks the tree it
 * leaves. The tree must hold an installed-update record with a positive first field and a
 * ten-character date. The updater name must resolve to a runnable program, and the chapter folders
 * must exist. The generator must also leave nothing outside its target folder. Other tests check
 * that a second run over the same tree succeeds, that bad arguments exit 2, and that a parent
 * folder the user cannot write to does not stop the generator.
 */
#include "core/paths.h"
#include "core/record_file.h"
#include "support/built_programs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {
// Only the exit code is kept; the 120000 ms limit gives the generator room to write the whole
// tree.
int runGenerator(const QStringList& args) {
    return velora::test::runBuiltProgram(u"velora-sample-data"_s, args, 120000).exitCode;
}
} // namespace

TEST(SampleData, WritesTheSkeletonAndIsRepeatable) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    // The temporary folder holds both the tree and a stand-alone updater script, so the final
    // listing can show that nothing else was added beside them.
    QTemporaryDir programs;
    const QString root = programs.path() + u"/Gümrük Mevzuatı/"_s;
    QFile updater(programs.path() + u"/updater-program"_s);
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    // A shebang line and owner-only execute permission are enough for the file to count as an
    // executable for the generator to install.
    updater.write("#!/bin/sh\n");
    updater.close();
    updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The second pass runs over the tree the first pass wrote, so the same checks also cover a
    // rerun.
    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(runGenerator({root, u"--updater"_s, updater.fileName()}), 0) << "run " << run;
        auto installed = readRecords(root + u"Guncelleme/Guncel.dll"_s, 2);
        ASSERT_TRUE(installed.ok());
        ASSERT_FALSE(installed.value.empty());
        EXPECT_GT(installed.value[0][0].toInt(), 0);
        EXPECT_EQ(installed.value[0][1].size(), 10); // dd.mm.yyyy
        // The Windows-style name with .exe resolves to a forward-slash path with no extension
        // under the root.
        const QString program = resolveProgram(root, u"Guncelleme\\Guncelleme.exe"_s);
        EXPECT_EQ(program, root + u"Guncelleme/Guncelleme"_s);
        EXPECT_TRUE(QFileInfo(program).isExecutable());
        EXPECT_TRUE(QDir(root + u"Dosyalar/Tarife ve İzahname/Fasıl"_s).exists());
        // Nothing is written beside the tree: the offline page beside the programs is the build's.
        EXPECT_EQ(QDir(programs.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{u"Gümrük Mevzuatı"_s, u"updater-program"_s}));
    }
}

TEST(SampleData, RejectsBadUse) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir programs;
    // Running with no arguments and running with --scale 0 are both usage errors with exit code 2.
    EXPECT_EQ(runGenerator({}), 2);
    EXPECT_EQ(runGenerator({programs.path() + u"/x"_s, u"--scale"_s, u"0"_s}), 2);
}

// The tree's folder inside a folder the user cannot write to (a shared folder): the generator
// needs nothing outside the tree.
TEST(SampleData, WritesOnlyInsideItsFolderWhenTheParentIsReadOnly) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir shared;
    const QString root = shared.path() + u"/Gümrük Mevzuatı"_s;
    ASSERT_TRUE(QDir().mkpath(root));
    // The permissions are restored before any expectation, so QTemporaryDir can still delete the
    // folder even when the run fails.
    const QFile::Permissions before = QFile::permissions(shared.path());
    // Read and execute only: the generator can enter the parent but cannot create anything beside
    // the tree's folder.
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::ExeOwner));
    const int exitCode = runGenerator({root});
    QFile::setPermissions(shared.path(), before);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(looksLikeDataTree(root + u'/'));
    EXPECT_EQ(QDir(shared.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{u"Gümrük Mevzuatı"_s});
}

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
int runGenerator(const QStringList& args) {
    return velora::test::runBuiltProgram(u"velora-sample-data"_s, args, 120000).exitCode;
}
} // namespace

TEST(SampleData, WritesTheSkeletonAndIsRepeatable) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir programs;
    const QString root = programs.path() + u"/Gümrük Mevzuatı/"_s;
    QFile updater(programs.path() + u"/updater-program"_s);
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("#!/bin/sh\n");
    updater.close();
    updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    for (int run = 0; run < 2; ++run) {
        ASSERT_EQ(runGenerator({root, u"--updater"_s, updater.fileName()}), 0) << "run " << run;
        auto installed = readRecords(root + u"Guncelleme/Guncel.dll"_s, 2);
        ASSERT_TRUE(installed.ok());
        ASSERT_FALSE(installed.value.empty());
        EXPECT_GT(installed.value[0][0].toInt(), 0);
        EXPECT_EQ(installed.value[0][1].size(), 10); // dd.mm.yyyy
        const QString program = resolveProgram(root, u"Guncelleme\\Guncelleme.exe"_s);
        EXPECT_EQ(program, root + u"Guncelleme/Guncelleme"_s);
        EXPECT_TRUE(QFileInfo(program).isExecutable());
        EXPECT_TRUE(QDir(root + u"Dosyalar/Tarife ve İzahname/Fasıl"_s).exists());
        QFile page(programs.path() + u"/net.html"_s);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(page.readAll()).contains(u"ulaşılamıyor"_s));
    }
}

TEST(SampleData, RejectsBadUse) {
    if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
        GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    QTemporaryDir programs;
    EXPECT_EQ(runGenerator({}), 2);
    EXPECT_EQ(runGenerator({programs.path() + u"/x"_s, u"--scale"_s, u"0"_s}), 2);
}

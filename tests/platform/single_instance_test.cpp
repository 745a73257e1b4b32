/*
 * Tests LockFileSingleInstance with a temporary lock folder. Two instances compete for the same
 * name, the holder's repeated acquire succeeds, and another name is independent. The lock is freed
 * when its holder is destroyed, and lockFilePath turns any name into a single file directly inside
 * the folder.
 */
#include "platform/lock_file_single_instance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;

TEST(LockFileSingleInstanceTest, OneHolderPerProgramName) {
    QTemporaryDir dir;
    LockFileSingleInstance first(dir.path());
    LockFileSingleInstance second(dir.path());
    EXPECT_TRUE(first.acquire(QStringLiteral("Velora")));
    EXPECT_TRUE(first.acquire(QStringLiteral("Velora"))); // asking again keeps the lock
    EXPECT_FALSE(second.acquire(QStringLiteral("Velora")));
    EXPECT_TRUE(second.acquire(QStringLiteral("Guncelleme")));
}

TEST(LockFileSingleInstanceTest, ReleasedWhenTheHolderGoes) {
    QTemporaryDir dir;
    {
        LockFileSingleInstance holder(dir.path());
        ASSERT_TRUE(holder.acquire(QStringLiteral("Velora")));
    }
    LockFileSingleInstance next(dir.path());
    EXPECT_TRUE(next.acquire(QStringLiteral("Velora")));
}

TEST(LockFileSingleInstanceTest, NamesStayInsideTheLockFolder) {
    QTemporaryDir dir;
    LockFileSingleInstance lock(dir.path());
    // A name that tries to climb out of the folder must still give a path directly inside it, with
    // no slash after the folder prefix.
    const QString path = lock.lockFilePath(QStringLiteral("../../etc/x"));
    EXPECT_TRUE(path.startsWith(dir.path() + QLatin1Char('/')));
    EXPECT_FALSE(path.mid(dir.path().size() + 1).contains(QLatin1Char('/')));
}

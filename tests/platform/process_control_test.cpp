/*
 * Tests ProcProcessControl on real child processes. StandIn copies the system sleep program under
 * a unique name, starts copies of it with QProcess, and polls until findByName sees them. The
 * tests cover name matching that ignores case and a ".exe" suffix, termination only when the pid
 * and name agree, escalation past SIGTERM after a grace period, and never matching the test
 * process itself. StandIn's destructor kills any children still running.
 */
#include "platform/proc_process_control.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// A copy of `sleep` under a name of our own, so that only our stand-in matches.
class StandIn {
public:
    // ok_ stays false if sleep is not on the PATH, or if the copy or the permission change fails,
    // and every test asserts ok() before starting anything.
    explicit StandIn(const QString& name) {
        path_ = dir_.filePath(name);
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        ok_ = !sleep.isEmpty() && QFile::copy(sleep, path_) &&
              QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ~StandIn() {
        for (auto& p : processes_) {
            // Kills and reaps every child still alive, including ones the tests already
            // terminated, so no sleeper outlives the fixture.
            p->kill();
            p->waitForFinished(5000);
        }
    }
    bool ok() const { return ok_; }
    // Starts the stand-in; ignoreTerm: it ignores SIGTERM (inherited across exec from the shell).
    qint64 start(bool ignoreTerm = false) {
        auto p = std::make_unique<QProcess>();
        // The shell ignores TERM and then execs the copy with $0 set to path_, so the pid stays
        // the same and the ignored signal carries over to the sleeper.
        if (ignoreTerm)
            p->start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec \"$0\" 60"), path_});
        else
            p->start(path_, {QStringLiteral("60")});
        // -1 tells the caller that starting failed.
        if (!p->waitForStarted(5000))
            return -1;
        const qint64 pid = p->processId();
        processes_.push_back(std::move(p));
        return pid;
    }
    // Waits until the stand-in's exec has replaced the shell (the name shows in /proc).
    bool waitVisible(const QString& name, qint64 pid) {
        // Polls up to 250 times, 20 ms apart, which is about five seconds. Just after starting,
        // the pid may still carry the shell's name until exec has run.
        for (int i = 0; i < 250; ++i) {
            if (ProcProcessControl::findByName(name).contains(pid))
                return true;
            QThread::msleep(20);
        }
        return false;
    }

private:
    QTemporaryDir dir_;
    QString path_;
    bool ok_ = false;
    std::vector<std::unique_ptr<QProcess>> processes_;
};

} // namespace

TEST(ProcProcessControlTest, FindsByNameIgnoringCaseAndExe) {
    StandIn standIn(QStringLiteral("VeloraStandInA"));
    ASSERT_TRUE(standIn.ok());
    const qint64 pid = standIn.start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(standIn.waitVisible(QStringLiteral("VeloraStandInA"), pid));
    // All three spellings find the same pid, so case is ignored and a ".exe" suffix is dropped. A
    // mere prefix of the name finds nothing, and neither does an empty name.
    for (const char* name : {"velorastandina", "VELORASTANDINA", "VeloraStandInA.exe"})
        EXPECT_EQ(ProcProcessControl::findByName(QString::fromLatin1(name)), QList<qint64>{pid}) << name;
    EXPECT_TRUE(ProcProcessControl::findByName(QStringLiteral("VeloraStandIn")).isEmpty());
    EXPECT_TRUE(ProcProcessControl::findByName(QString()).isEmpty());
}

TEST(ProcProcessControlTest, TerminatesTheGivenProcessOfThatNameOnlyAndWaitsUntilItIsGone) {
    StandIn standIn(QStringLiteral("VeloraStandInB"));
    ASSERT_TRUE(standIn.ok());
    const qint64 first = standIn.start();
    const qint64 second = standIn.start();
    ASSERT_TRUE(standIn.waitVisible(QStringLiteral("VeloraStandInB"), first));
    ASSERT_TRUE(standIn.waitVisible(QStringLiteral("VeloraStandInB"), second));

    ProcProcessControl control;
    // Another name for the same id stops nothing.
    EXPECT_FALSE(control.terminate(second, QStringLiteral("Velora")));
    EXPECT_TRUE(control.terminate(second, QStringLiteral("veloraStandInB.exe")));
    EXPECT_FALSE(ProcProcessControl::isRunning(second));
    EXPECT_TRUE(ProcProcessControl::isRunning(first));
}

TEST(ProcProcessControlTest, KillsAProcessThatIgnoresTerm) {
    StandIn standIn(QStringLiteral("VeloraStandInC"));
    ASSERT_TRUE(standIn.ok());
    const qint64 pid = standIn.start(/*ignoreTerm=*/true);
    ASSERT_TRUE(standIn.waitVisible(QStringLiteral("VeloraStandInC"), pid));

    // A 100 ms grace lets terminate move on quickly to a harder stop when TERM is ignored, and it
    // still reports success.
    ProcProcessControl control(/*graceMs=*/100);
    EXPECT_TRUE(control.terminate(pid, QStringLiteral("VeloraStandInC")));
    EXPECT_FALSE(ProcProcessControl::isRunning(pid));
}

TEST(ProcProcessControlTest, NoSuchProcessGivesFalseAndNeverMatchesItself) {
    ProcProcessControl control;
    // Pid 0 with an unknown name fails, and so does the test's own pid under its own file name,
    // both for terminate and for findByName.
    EXPECT_FALSE(control.terminate(0, QStringLiteral("VeloraNoSuchProgram")));
    EXPECT_FALSE(control.terminate(QCoreApplication::applicationPid(),
                                   QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_FALSE(ProcProcessControl::findByName(self).contains(QCoreApplication::applicationPid()));
}

// The updater stops the main program of its own data tree only: two programs on two trees, real
// processes holding their instance locks, and the updater of one tree.
#include "platform/lock_file_single_instance.h"
#include "platform/proc_process_control.h"
#include "support/fake_process_control.h"
#include "support/fake_single_instance.h"
#include "update/updater_steps.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace velora;
using namespace Qt::Literals::StringLiterals;

namespace {

// A program named "Velora" (a copy of the lock holder) that holds the instance lock of a tree.
class RunningProgram {
public:
    RunningProgram(const QString& program, const QString& lockFolder, const QString& dataRoot) {
        process_.start(program, {lockFolder, u"Velora"_s, dataRoot});
        started_ = process_.waitForStarted(10000) && process_.waitForReadyRead(30000) &&
                   process_.readAllStandardOutput().startsWith("held");
    }
    ~RunningProgram() {
        process_.kill();
        process_.waitForFinished(10000);
    }
    bool started() const { return started_; }
    qint64 pid() const { return process_.processId(); }
    bool running() const {
        return process_.state() == QProcess::Running && ProcProcessControl::isRunning(pid());
    }
    bool endsWithin(int ms) { return process_.waitForFinished(ms); }

private:
    QProcess process_;
    bool started_ = false;
};

} // namespace

TEST(StopMainProgram, OnlyTheProgramOfTheUpdatersTreeIsStopped) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString locks = dir.filePath(u"run"_s);
    const QString treeA = dir.filePath(u"Gümrük Mevzuatı"_s);
    const QString treeB = dir.filePath(u"İkinci Ağaç/Gümrük Mevzuatı"_s);
    for (const QString& tree : {treeA, treeB})
        ASSERT_TRUE(QDir().mkpath(tree + u"/Guncelleme"_s));
    const QString program = dir.filePath(u"Velora"_s);
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELORA_INSTANCE_HOLDER), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    auto onA = std::make_unique<RunningProgram>(program, locks, treeA);
    auto onB = std::make_unique<RunningProgram>(program, locks, treeB);
    ASSERT_TRUE(onA->started());
    ASSERT_TRUE(onB->started());
    // A second program on tree A does not get in.
    RunningProgram second(program, locks, treeA + u'/');
    EXPECT_FALSE(second.started());

    LockFileSingleInstance instances(locks);
    ProcProcessControl processes(/*graceMs=*/5000);
    EXPECT_EQ(instances.holder(mainProgramInstanceName(treeA + u"/Guncelleme/"_s)), onA->pid());
    EXPECT_TRUE(stopMainProgram(instances, processes, treeA + u"/Guncelleme"_s));
    EXPECT_TRUE(onA->endsWithin(10000));
    EXPECT_TRUE(onB->running());

    // Nothing holds tree A any more: the updater of A stops nothing, B runs on.
    EXPECT_EQ(instances.holder(mainProgramInstanceName(treeA + u"/Guncelleme"_s)), 0);
    EXPECT_FALSE(stopMainProgram(instances, processes, treeA + u"/Guncelleme"_s));
    EXPECT_TRUE(onB->running());
    EXPECT_TRUE(stopMainProgram(instances, processes, treeB + u"/Guncelleme"_s));
    EXPECT_TRUE(onB->endsWithin(10000));
}

// The holder's process id is checked against its name: a lock whose process id now belongs to
// another program stops nothing, and a tree nobody holds asks nothing of the processes.
TEST(StopMainProgram, ChecksTheHolderByNameAndAsksOnlyForTheHolder) {
    struct Case {
        const char* name;
        qint64 holder;     // process holding the main program's lock of the tree (0: none)
        QString runningAs; // what that process id runs as
        bool stopped;
        bool asked;
    };
    const Case cases[] = {
        {"the holder is the main program", 41, u"Velora"_s, true, true},
        {"the id now runs another program", 41, u"bash"_s, false, true},
        {"nobody holds the tree", 0, u"Velora"_s, false, false},
    };
    for (const Case& c : cases) {
        test::FakeSingleInstance instances;
        test::FakeProcessControl processes;
        const QString folder = u"/srv/velora/Gümrük Mevzuatı/Guncelleme"_s;
        if (c.holder)
            instances.holders.insert(mainProgramInstanceName(folder), c.holder);
        processes.running = {{41, c.runningAs}, {42, u"Velora"_s}};
        EXPECT_EQ(stopMainProgram(instances, processes, folder), c.stopped) << c.name;
        EXPECT_EQ(processes.pids, c.asked ? QList<qint64>{41} : QList<qint64>{}) << c.name;
        EXPECT_TRUE(processes.running.contains(42)) << c.name;
    }
}

// One tree, one name, however its folder is written; two trees, two names; program names apart.
TEST(StopMainProgram, InstanceNamesFollowTheTreeNotItsSpelling) {
    QTemporaryDir dir;
    const QString tree = dir.filePath(u"Gümrük Mevzuatı"_s);
    ASSERT_TRUE(QDir().mkpath(tree + u"/Guncelleme"_s));
    ASSERT_TRUE(QFile::link(tree, dir.filePath(u"bağ"_s)));
    const QString name = instanceName(u"Velora"_s, tree);
    for (const QString& spelling : {tree + u'/', tree + u"/Guncelleme/.."_s, dir.filePath(u"bağ"_s)})
        EXPECT_EQ(instanceName(u"Velora"_s, spelling), name) << spelling.toStdString();
    EXPECT_EQ(mainProgramInstanceName(tree + u"/Guncelleme"_s), name);
    EXPECT_NE(instanceName(u"Velora"_s, dir.filePath(u"başka"_s)), name);
    EXPECT_NE(updaterInstanceName(tree + u"/Guncelleme"_s), name);
}

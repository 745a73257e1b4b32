// Holds the instance lock of a program on a data tree until it is stopped, as a running program
// does, so the updater's stop can be tried on real processes.
//
//   instance_holder LOCK_FOLDER PROGRAM DATA_ROOT
//
// Prints "held" once the lock is taken; ends with 1 when another process holds it.

#include "platform/lock_file_single_instance.h"

#include <QCoreApplication>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: instance_holder LOCK_FOLDER PROGRAM DATA_ROOT\n", stderr);
        return 2;
    }
    velora::LockFileSingleInstance lock(args[1]);
    if (!lock.acquire(velora::instanceName(args[2], args[3])))
        return 1;
    std::puts("held");
    std::fflush(stdout);
    QThread::sleep(120); // stopped long before by the test, or ends on its own
    return 0;
}

#include "platform/proc_process_control.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velora {

namespace {

QString withoutExe(QString name) {
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name;
}

// File name of the process's executable; "" when it cannot be read (another user, kernel thread).
QString executableName(qint64 pid) {
    QString target = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (target.isEmpty())
        return {};
    // A program replaced on disk while running (an update) still counts under its name.
    const QLatin1String deleted(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return QFileInfo(target).fileName();
}

bool sameUser(qint64 pid) {
    struct stat st {};
    const QByteArray dir = QByteArrayLiteral("/proc/") + QByteArray::number(pid);
    return ::stat(dir.constData(), &st) == 0 && st.st_uid == ::geteuid();
}

// Waits until the process is gone or the time is up; true when gone.
bool waitGone(qint64 pid, int ms) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(ms);
    while (ProcProcessControl::isRunning(pid)) {
        if (steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
    return true;
}

} // namespace

ProcProcessControl::ProcProcessControl(int graceMs) : graceMs_(graceMs) {}

QList<qint64> ProcProcessControl::findByName(const QString& executableName_) {
    const QString wanted = withoutExe(executableName_);
    QList<qint64> found;
    if (wanted.isEmpty())
        return found;
    const qint64 self = ::getpid();
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid == self || !sameUser(pid))
            continue;
        if (withoutExe(executableName(pid)).compare(wanted, Qt::CaseInsensitive) == 0 && isRunning(pid))
            found << pid;
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool ProcProcessControl::isRunning(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // "pid (comm) S ...": the state follows the last ")" (comm may itself hold parentheses).
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return false;
    const char state = line.at(close + 2);
    return state != 'Z' && state != 'X';
}

bool ProcProcessControl::terminate(qint64 process, const QString& wanted) {
    if (process <= 0 || process == ::getpid() || !sameUser(process) || !isRunning(process) ||
        withoutExe(wanted).isEmpty() ||
        withoutExe(executableName(process)).compare(withoutExe(wanted), Qt::CaseInsensitive) != 0)
        return false;
    const auto pid = static_cast<pid_t>(process);
    if (::kill(pid, SIGTERM) != 0)
        return !isRunning(pid);
    if (!waitGone(pid, graceMs_)) {
        ::kill(pid, SIGKILL);
        // A killed process goes at once unless it is stuck in the kernel; do not hang forever then.
        waitGone(pid, 10000);
    }
    return true;
}

} // namespace velora

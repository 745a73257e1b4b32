#include "platform/lock_file_single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QSysInfo>
#include <cerrno>
#include <csignal>

namespace velora {

LockFileSingleInstance::LockFileSingleInstance(const QString& folder) : folder_(folder) {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder_.isEmpty())
        folder_ = QDir::tempPath();
}

LockFileSingleInstance::~LockFileSingleInstance() = default;

QString LockFileSingleInstance::lockFilePath(const QString& name) const {
    // The name becomes a file name: keep it to one harmless path component.
    QString safe;
    for (const QChar c : name)
        safe +=
            (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return QDir(folder_).filePath(QStringLiteral("velora-") + safe + QStringLiteral(".lock"));
}

bool LockFileSingleInstance::acquire(const QString& name) {
    const QString path = lockFilePath(name);
    for (const auto& held : held_)
        if (held->fileName() == path)
            return true;
    QDir().mkpath(folder_);
    auto lock = std::make_unique<QLockFile>(path);
    // Never stale by age: only a lock whose process is gone is taken over.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    held_.push_back(std::move(lock));
    return true;
}

qint64 LockFileSingleInstance::holder(const QString& name) {
    const QString path = lockFilePath(name);
    for (const auto& held : held_)
        if (held->fileName() == path)
            return QCoreApplication::applicationPid();
    QLockFile lock(path);
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return 0;
    // A lock of another machine (a shared runtime folder) or of a process that ended names no
    // process here.
    if (!host.isEmpty() && host != QSysInfo::machineHostName())
        return 0;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM ? pid : 0;
}

} // namespace velora

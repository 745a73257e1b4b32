#pragma once

#include "platform/single_instance.h"

#include <QLockFile>
#include <QString>
#include <memory>
#include <vector>

namespace velora {

// One lock file per program name in the user's runtime folder. The lock is held until this
// object is destroyed (or the process ends); a lock left by a crashed process is taken over.
class LockFileSingleInstance : public SingleInstance {
public:
    // folder: where the lock files live; "" = the user's runtime folder.
    explicit LockFileSingleInstance(const QString& folder = {});
    ~LockFileSingleInstance() override;

    bool acquire(const QString& name) override;
    // The process id the lock file names while a process holds it (a lock left by a process that
    // is gone counts as not held).
    qint64 holder(const QString& name) override;
    QString lockFilePath(const QString& name) const;

private:
    QString folder_;
    std::vector<std::unique_ptr<QLockFile>> held_;
};

} // namespace velora

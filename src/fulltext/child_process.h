#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>

namespace velora::fulltext {

// Bounds on an extractor program.
struct ChildLimits {
    int timeLimitMs = 10000;
    qint64 outputLimitBytes = 64LL * 1024 * 1024;
};

// Runs `program` with `arguments` (each one argument of the program: no shell reads them) and
// gives its standard output. A program that is missing, runs past the time limit, writes more
// than the output limit, is cancelled or ends with an error is a failure naming the program;
// it is killed, never waited for without bound.
Result<QByteArray> runChild(const QString& program, const QStringList& arguments, const ChildLimits& limits,
                            const std::atomic<bool>* cancel = nullptr);

} // namespace velora::fulltext

/*
 * Locates the program, starts it with empty input and discarded error output, then polls it in
 * slices of at most 200 ms, gathering standard output until it exits. Each slice first checks the
 * cancel flag and the deadline, and after reading it checks the output size. Any of the three
 * kills the process through stop(), which also empties the output. Only a normal exit with code
 * zero returns what was gathered.
 */
#include "fulltext/child_process.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace velora::fulltext {

Result<QByteArray> runChild(const QString& program, const QStringList& arguments, const ChildLimits& limits,
                            const std::atomic<bool>* cancel) {
    Result<QByteArray> r;
    const QString name = QFileInfo(program).fileName();
    // A name with a slash is used as given; a bare name is searched on PATH.
    const QString found = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (found.isEmpty() || !QFileInfo(found).isExecutable()) {
        r.failure = Failure{ErrNoApplication, name, 0, u"%1 is not installed"_s.arg(name)};
        return r;
    }
    QProcess process;
    process.setProgram(found);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(limits.timeLimitMs)) {
        r.failure = Failure{ErrNoApplication, name, 0,
                            u"%1 could not be started: %2"_s.arg(name, process.errorString())};
        return r;
    }
    // The time limit counts from a successful start; waitForStarted above has its own limit of the
    // same length.
    const QDeadlineTimer deadline(limits.timeLimitMs);
    auto stop = [&](const QString& why) {
        process.kill();
        process.waitForFinished(2000);
        r.value.clear();
        r.failure = Failure{ErrFileAccess, name, 0, why};
    };
    while (process.state() != QProcess::NotRunning) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            stop(u"cancelled"_s);
            return r;
        }
        if (deadline.hasExpired()) {
            stop(u"%1 ran longer than %2 s and was stopped"_s.arg(name).arg(limits.timeLimitMs / 1000.0));
            return r;
        }
        process.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200)));
        r.value += process.readAllStandardOutput();
        if (r.value.size() > limits.outputLimitBytes) {
            stop(u"%1 wrote more than %2 MB"_s.arg(name).arg(limits.outputLimitBytes / (1024 * 1024)));
            return r;
        }
    }
    // Output written between the last read and the exit is still buffered and is collected here.
    r.value += process.readAllStandardOutput();
    if (r.value.size() > limits.outputLimitBytes) {
        stop(u"%1 wrote more than %2 MB"_s.arg(name).arg(limits.outputLimitBytes / (1024 * 1024)));
        return r;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        r.failure = Failure{ErrFileAccess, name, 0,
                            process.exitStatus() != QProcess::NormalExit
                                ? u"%1 crashed"_s.arg(name)
                                : u"%1 ended with code %2"_s.arg(name).arg(process.exitCode())};
        r.value.clear();
    }
    return r;
}

} // namespace velora::fulltext

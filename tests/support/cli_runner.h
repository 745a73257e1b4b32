#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace velora::test {

struct CliRun {
    int exitCode = -1; // -1 when it did not finish or crashed
    QString out, err;
};

// Runs the built velora-cli ($VELORA_BUILD_DIR/bin) with the arguments and waits for it.
inline CliRun runCli(const QStringList& args) {
    QProcess p;
    p.start(qEnvironmentVariable("VELORA_BUILD_DIR") + QStringLiteral("/bin/velora-cli"), args);
    CliRun r;
    if (!p.waitForFinished(30000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace velora::test

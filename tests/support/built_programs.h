#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace velora::test {

// What a program of the build printed and how it ended.
struct CliRun {
    int exitCode = -1; // -1: it crashed or did not end within the time limit
    QString out, err;
};

// Runs a program of the build folder (VELORA_BUILD_DIR/bin/NAME, set by CTest) and waits for it;
// in `environment` when one is given, else in this process's.
inline CliRun runBuiltProgram(const QString& name, const QStringList& args, int timeoutMs = 30000,
                              const std::optional<QProcessEnvironment>& environment = std::nullopt) {
    QProcess p;
    if (environment)
        p.setProcessEnvironment(*environment);
    p.start(qEnvironmentVariable("VELORA_BUILD_DIR") + QStringLiteral("/bin/") + name, args);
    CliRun r;
    if (!p.waitForFinished(timeoutMs))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

inline CliRun runCli(const QStringList& args) {
    return runBuiltProgram(QStringLiteral("velora-cli"), args);
}

// A whole sample data tree written by the build's generator, shared by the tests of one suite:
// call generate() from SetUpTestSuite and check ready() in SetUp.
class SampleTreeForSuite {
public:
    void generate() {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            return;
        m_dir = new QTemporaryDir;
        m_generated =
            runBuiltProgram(QStringLiteral("velora-sample-data"), {m_dir->path()}, 120000).exitCode == 0;
    }
    void release() {
        delete m_dir;
        m_dir = nullptr;
    }
    bool available() const { return m_dir != nullptr; } // false: not run through CTest
    bool generated() const { return m_generated; }
    QString root() const { return m_dir->path() + QLatin1Char('/'); }

private:
    QTemporaryDir* m_dir = nullptr;
    bool m_generated = false;
};

} // namespace velora::test

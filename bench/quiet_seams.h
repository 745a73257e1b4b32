/*
 * Implements the application's outward seams with stubs that do nothing, refuse, or keep state
 * only in memory, so window benchmarks run without dialogs, opened files, network access or stored
 * settings. QuietContext owns one instance of each stub and, in its constructor, points the
 * AppContext it holds at its own members. The context is therefore only usable while its
 * QuietContext lives. Copying a QuietContext copies pointers that still refer to the original
 * object's members.
 */
#pragma once

// Seams for the window benchmarks that never block and never leave the machine: every question
// is answered No, nothing is opened, the web server is never reached, settings live in memory.

#include "platform/app_context.h"
#include "shell/shell_hooks.h"

#include <QDateTime>
#include <QHash>

namespace velora::bench {

struct QuietDialogs : Dialogs {
    void message(const QString&, MessageIcon, const QString&) override {}
    // The default answer passed in is ignored, so any code that asks a question always takes its
    // No branch.
    Answer question(const QString&, MessageIcon, const QString&, Answer) override { return Answer::No; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&) override { return {}; }
};
struct NoDesktop : Desktop {
    OpenResult openFile(const QString&) override { return {}; }
    // Opening a link or starting a program reports success without doing anything, so callers
    // never take their failure paths.
    bool openUrl(const QUrl&) override { return true; }
    bool startProgram(const QString&, const QStringList&, const QString&) override { return true; }
    QString associatedApplication(const QString&) override { return {}; }
};
struct NoHttp : Http {
    // Every fetch returns the same fixed reply, which carries the text offline, without reaching
    // the network.
    HttpText fetchText(const QUrl&, int) override { return {false, 0, {}, QStringLiteral("offline")}; }
};
struct TodayClock : Clock {
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
struct MemorySettings : Settings {
    // Settings live only in this hash for the lifetime of the QuietContext. A key that was never
    // set gives back the caller's fallback.
    QHash<QString, QString> values;
    QString value(const QString& key, const QString& fallback) const override {
        return values.value(key, fallback);
    }
    void setValue(const QString& key, const QString& value) override { values.insert(key, value); }
};
// Acquiring always succeeds, so a benchmark never waits on or defers to another running instance.
struct AlwaysFirstInstance : SingleInstance {
    bool acquire(const QString&) override { return true; }
    qint64 holder(const QString&) override { return 0; }
};
struct NoProcesses : ProcessControl {
    // Terminating a process always reports false and touches no process.
    bool terminate(qint64, const QString&) override { return false; }
};
struct NoShell : ShellHooks {
    QString openTopLevelKey() const override { return {}; }
    void selectSubEntry(int) override {}
    QString mainTitle() const override { return {}; }
    QString officialUseName() const override { return {}; }
    QString installedUpdateDate() const override { return {}; }
    // Reports offline so that shell code has no reason to try the web server.
    bool offline() const override { return true; }
};

// A context of the seams above over `dataRoot`.
struct QuietContext {
    QuietDialogs dialogs;
    NoDesktop desktop;
    NoHttp http;
    TodayClock clock;
    MemorySettings settings;
    AlwaysFirstInstance singleInstance;
    NoProcesses processes;
    NoShell shell;
    AppContext context;
    // Only the pointers and the data root are set here. The seams are members, so their addresses
    // stay valid as long as this object is neither moved nor copied.
    explicit QuietContext(const QString& dataRoot) {
        context.dialogs = &dialogs;
        context.desktop = &desktop;
        context.http = &http;
        context.clock = &clock;
        context.settings = &settings;
        context.singleInstance = &singleInstance;
        context.processes = &processes;
        context.dataRoot = dataRoot;
    }
};

} // namespace velora::bench

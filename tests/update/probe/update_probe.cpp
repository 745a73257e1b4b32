// Runs the updater's unattended ("/auto") flow once, in a process of its own, so a test can watch
// what a hostile server does to it from outside: how it ended, its peak memory, the files it left.
//
//   update_probe FOLDER SETTINGS_FILE
//
// The window, the downloader, the text requests, the settings file and the verification are the
// updater's own; only the desktop (the verified program is recorded, never started), the dialogs,
// the single-instance lock and the stop of the main program are stand-ins, so a test run touches
// nothing but its folders. Prints "key=value" lines, the last being the peak resident memory, and
// ends with one of the ProbeEnd codes.

#include "platform/app_settings.h"
#include "platform/qt_http.h"
#include "platform/system_clock.h"
#include "support/fake_busy_cursor.h"
#include "support/fake_desktop.h"
#include "support/fake_dialogs.h"
#include "support/fake_process_control.h"
#include "support/fake_single_instance.h"
#include "update/probe/update_probe_ends.h"
#include "update/ui/updater_window.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

using namespace velora;

namespace {

// The kernel's high-water mark of this process's resident memory, in KiB (-1 when unknown).
long long peakResidentKib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void say(const char* key, const QString& value) {
    std::printf("%s=%s\n", key, value.toUtf8().constData());
}

int finish(probe::End end) {
    say("end", QString::number(int(end)));
    say("peak_rss_kib", QString::number(peakResidentKib()));
    std::fflush(stdout);
    return int(end);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: update_probe FOLDER SETTINGS_FILE\n");
        return int(probe::End::Usage);
    }

    AppSettings settings(args[2]);
    QtHttp http;
    SystemClock clock;
    test::FakeDialogs dialogs;
    test::FakeDesktop desktop;
    test::FakeProcessControl processes;
    test::FakeSingleInstance singleInstance;
    test::FakeBusyCursor busyCursor;
    AppContext context;
    context.settings = &settings;
    context.http = &http;
    context.clock = &clock;
    context.dialogs = &dialogs;
    context.desktop = &desktop;
    context.processes = &processes;
    context.singleInstance = &singleInstance;
    context.busyCursor = &busyCursor;

    UpdaterOptions options;
    options.autoMode = true; // as for the command line "/auto"
    options.folder = args[1];
    options.checkDelayMs = 0;
    bool quitAsked = false;
    options.quit = [&quitAsked] { quitAsked = true; };
    UpdaterWindow window(context, options);

    bool downloadFailed = false;
    bool downloaded = false;
    bool deadlinePassed = false;
    QObject::connect(window.downloader(), &Downloader::DownloadErrors, &window, [&](const QString& text) {
        downloadFailed = true;
        say("download_error", text);
    });
    QObject::connect(window.downloader(), &Downloader::DowloadComplete, &window, [&] { downloaded = true; });
    if (auto* deadline = window.findChild<QTimer*>(QStringLiteral("AutoDeadline")))
        QObject::connect(deadline, &QTimer::timeout, &window, [&] { deadlinePassed = true; });

    // Connected after the window's own handler: runs once the whole check (status, download,
    // signature, verification) has returned, which in "/auto" either ends the updater or leaves it
    // idle until closed.
    auto* check = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    if (!check)
        return finish(probe::End::Usage);
    QObject::connect(check, &QTimer::timeout, &window, [&] {
        for (const auto& call : dialogs.calls)
            say("dialog", call.text);
        for (const auto& started : desktop.startedPrograms)
            say("started", started.program);
        probe::End end = probe::End::Idle;
        if (!desktop.startedPrograms.empty())
            end = probe::End::Started;
        else if (deadlinePassed)
            end = probe::End::DeadlinePassed;
        else if (downloadFailed)
            end = probe::End::DownloadFailed;
        else if (downloaded)
            end = probe::End::NotVerified;
        else if (quitAsked || window.hasEnded())
            end = probe::End::Ended;
        QCoreApplication::exit(finish(end));
    });

    if (!window.start()) {
        for (const auto& call : dialogs.calls)
            say("dialog", call.text);
        return finish(probe::End::Refused);
    }
    window.show();
    return QApplication::exec();
}

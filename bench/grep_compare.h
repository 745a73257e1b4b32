#pragma once

// The one yardstick of every search benchmark: `LC_ALL=C grep -cF WORD` over the same files.
//
// Each search is timed three ways, interleaved in a fresh random order every round (so no one of
// them always finds the file cache warm or the machine idle), medians of `runs` rounds:
//   - `velora-cli` as a whole process, against grep as a whole process (what a script pays);
//   - the engine in-process, against grep's time minus grep's own start-up (grep over an empty
//     file, timed in the same rounds): what reading and matching the bytes costs each of them.
// A search without command-line arguments gets only the second ratio.

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace velora::bench {

// One run of a program: wall time from spawn to exit, its output lines, the sum of the numbers its
// lines start with (grep -c prints one count a file), and the processor time it used (user and
// system: on a busy machine a steadier figure than the wall time).
struct ProcessRun {
    double ms = 0;
    double cpuMs = 0;
    qint64 lines = 0;
    qint64 summed = 0;
    int exitCode = -1;
};

inline ProcessRun runProcess(const std::vector<std::string>& args, char** envp) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    char chunk[65536];
    qint64 number = 0;
    bool atLineStart = true, inNumber = true;
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) {
            const char c = chunk[i];
            if (c == '\n') {
                ++run.lines;
                run.summed += number;
                number = 0;
                atLineStart = inNumber = true;
                continue;
            }
            if (inNumber && c >= '0' && c <= '9')
                number = number * 10 + (c - '0');
            else
                inNumber = false;
            atLineStart = false;
        }
    }
    if (!atLineStart)
        ++run.lines;
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `LC_ALL=C grep -cF -e WORD FILES...` (one count a file, summed).
inline ProcessRun runGrep(const QStringList& files, const QByteArray& word) {
    std::vector<std::string> args{"grep", "-cF", "--no-filename", "-e", word.toStdString()};
    for (const QString& f : files)
        args.push_back(QFile::encodeName(f).toStdString());
    static std::string lcAll = "LC_ALL=C", path = "PATH=/usr/bin:/bin";
    static char* envp[] = {lcAll.data(), path.data(), nullptr};
    return runProcess(args, envp);
}

// The velora-cli under test: $VELORA_CLI, else the build's bin/velora-cli beside bench/.
inline QString cliProgram() {
    const QString given = qEnvironmentVariable("VELORA_CLI");
    return given.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/velora-cli")
                           : given;
}

inline ProcessRun runCli(const QStringList& args) {
    std::vector<std::string> argv{QFile::encodeName(cliProgram()).toStdString()};
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    return runProcess(argv, environ);
}

// The peak resident size of one velora-cli run in kB, 0 when it cannot be measured. A child
// started straight from here would count this process's own size (an exec from a shared address
// space records the parent's peak), so GNU time, a small process, starts it and reports it.
inline long cliPeakKb(const QStringList& args) {
    if (access("/usr/bin/time", X_OK) != 0)
        return 0;
    QTemporaryFile report;
    if (!report.open())
        return 0;
    std::vector<std::string> argv{"/usr/bin/time",
                                  "-f",
                                  "%M",
                                  "-o",
                                  QFile::encodeName(report.fileName()).toStdString(),
                                  QFile::encodeName(cliProgram()).toStdString()};
    for (const QString& a : args)
        argv.push_back(a.toStdString());
    runProcess(argv, environ);
    // The last line (a failing command's exit status comes before it).
    return report.readAll().trimmed().split('\n').last().toLong();
}

// An empty file for grep's start-up.
inline QString emptyFile() {
    static QTemporaryFile* file = [] {
        auto* f = new QTemporaryFile;
        if (!f->open())
            std::abort();
        return f;
    }();
    return file->fileName();
}

struct SearchCase {
    QString label;
    QStringList cliArgs; // velora-cli arguments (with --data-root); empty: no process timing
    QStringList grepFiles;
    QByteArray grepWord;                 // the bytes grep looks for (Windows-1254, as in the files)
    std::function<qint64()> engine;      // the search in-process; returns its result count
    std::function<qint64()> engineCount; // when set: the result count, asked after the timing
};

struct CaseTiming {
    double cli = 0, grep = 0, grepStart = 0, engine = 0; // medians, milliseconds
    qint64 cliRows = 0, grepLines = 0, engineCount = 0;
    long cliPeakKb = 0; // the peak RSS of a velora-cli run (an extra run, not timed)
    int cliExit = 0;
    bool hasCli = false;
    double processRatio() const { return cli / grep; }
    // Engine against grep's reading and matching; grep's start-up can exceed its whole time by
    // noise on a tiny file, so its share is bounded below by a tenth of a millisecond.
    double engineRatio() const { return engine / std::max(grep - grepStart, 0.1); }
};

inline CaseTiming measure(const SearchCase& c, int runs = 9) {
    std::vector<double> cli, grep, start, engine;
    CaseTiming t;
    t.hasCli = !c.cliArgs.isEmpty();
    const QStringList empty{emptyFile()};
    std::mt19937 random(std::random_device{}());
    std::vector<int> order{0, 1, 2, 3};
    for (int round = 0; round < runs; ++round) {
        std::shuffle(order.begin(), order.end(), random);
        for (int which : order) {
            if (which == 0 && t.hasCli) {
                const ProcessRun r = runCli(c.cliArgs);
                cli.push_back(r.ms);
                t.cliRows = r.lines;
                t.cliExit = r.exitCode;
            } else if (which == 1) {
                const ProcessRun r = runGrep(c.grepFiles, c.grepWord);
                grep.push_back(r.ms);
                t.grepLines = r.summed;
            } else if (which == 2) {
                start.push_back(runGrep(empty, c.grepWord).ms);
            } else if (which == 3) {
                const auto begin = std::chrono::steady_clock::now();
                t.engineCount = c.engine();
                engine.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                        .count());
                if (c.engineCount)
                    t.engineCount = c.engineCount();
            }
        }
    }
    if (t.hasCli)
        t.cliPeakKb = cliPeakKb(c.cliArgs);
    t.cli = median(cli);
    t.grep = median(grep);
    t.grepStart = median(start);
    t.engine = median(engine);
    return t;
}

// The machine's load, printed with every table (timings are only comparable on a quiet machine).
inline void printLoad(FILE* out = stdout) {
    QFile f(QStringLiteral("/proc/loadavg"));
    const QByteArray load = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("?");
    std::fprintf(out, "load average (1, 5, 15 min, runnable/all, last pid): %s; %ld processors\n",
                 load.constData(), sysconf(_SC_NPROCESSORS_ONLN));
}

inline void printHeader(int runs = 9, FILE* out = stdout) {
    std::fprintf(out,
                 "\nmedians of %d interleaved runs, milliseconds. process = velora-cli / grep, both whole "
                 "processes;\nengine = in-process search / (grep - grep start-up on an empty file)\n",
                 runs);
    std::fprintf(out, "%-30s %8s %6s %8s %7s %8s %8s %7s %6s %7s %6s\n", "search", "cli", "rows", "grep",
                 "lines", "grep0", "engine", "count", "proc", "engine", "cliMB");
}

inline void printRow(const SearchCase& c, const CaseTiming& t, FILE* out = stdout) {
    const QByteArray label = c.label.toUtf8();
    if (t.hasCli)
        std::fprintf(out, "%-30s %8.2f %6lld %8.2f %7lld %8.2f %8.2f %7lld %6.2f %7.2f %6.1f%s\n",
                     label.constData(), t.cli, static_cast<long long>(t.cliRows), t.grep,
                     static_cast<long long>(t.grepLines), t.grepStart, t.engine,
                     static_cast<long long>(t.engineCount), t.processRatio(), t.engineRatio(),
                     static_cast<double>(t.cliPeakKb) / 1024.0,
                     t.cliExit == 0 || t.cliExit == 1 ? "" : "  (velora-cli failed)");
    else
        std::fprintf(out, "%-30s %8s %6s %8.2f %7lld %8.2f %8.2f %7lld %6s %7.2f %6s\n", label.constData(),
                     "-", "-", t.grep, static_cast<long long>(t.grepLines), t.grepStart, t.engine,
                     static_cast<long long>(t.engineCount), "-", t.engineRatio(), "-");
}

// Measures and prints one search as a table row.
inline CaseTiming compare(const SearchCase& c, int runs = 9, FILE* out = stdout) {
    const CaseTiming t = measure(c, runs);
    printRow(c, t, out);
    std::fflush(out);
    return t;
}

} // namespace velora::bench

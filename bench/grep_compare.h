#pragma once

// Timing against `LC_ALL=C grep -cF` over the same files, for the search benchmarks.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace velora::bench {

// Runs `LC_ALL=C grep -cF word files...` with its output to a pipe; returns the summed counts.
inline qint64 runGrep(const QStringList& files, const QByteArray& word) {
    std::vector<std::string> args{"grep", "-cF", "--no-filename", "-e", word.toStdString()};
    for (const QString& f : files)
        args.push_back(QFile::encodeName(f).toStdString());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env{"LC_ALL=C", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp{env[0].data(), env[1].data(), nullptr};

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "grep", &actions, nullptr, argv.data(), envp.data()) != 0)
        std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    std::string out;
    char chunk[65536];
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    qint64 total = 0;
    for (const QByteArray& line : QByteArray::fromStdString(out).split('\n'))
        total += line.toLongLong();
    return total;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Medians of `repetitions` interleaved runs of our search and of grep (each pair in random order,
// so neither always finds the file cache warm), with the counts of the last runs.
struct Comparison {
    double ours = 0; // milliseconds
    double grep = 0;
    qint64 ourCount = 0;
    qint64 grepCount = 0;
    double ratio() const { return ours / grep; }
};

inline Comparison interleave(int repetitions, const std::function<qint64()>& ours,
                             const std::function<qint64()>& grep) {
    std::vector<double> ourTimes, grepTimes;
    Comparison c;
    std::mt19937 random(std::random_device{}());
    const auto timed = [](const std::function<qint64()>& run, qint64& count, std::vector<double>& times) {
        const auto start = std::chrono::steady_clock::now();
        count = run();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (int rep = 0; rep < repetitions; ++rep) {
        const bool grepFirst = random() % 2;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == grepFirst)
                timed(grep, c.grepCount, grepTimes);
            else
                timed(ours, c.ourCount, ourTimes);
        }
    }
    c.ours = median(ourTimes);
    c.grep = median(grepTimes);
    return c;
}

} // namespace velora::bench

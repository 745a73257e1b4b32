#pragma once

// Timing against `LC_ALL=C grep -cF` over the same files, for the search benchmarks.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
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

} // namespace velora::bench

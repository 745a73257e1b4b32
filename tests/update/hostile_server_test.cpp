// The updater's "/auto" flow against a hostile server on 127.0.0.1, run as a separate process (the
// update probe) so its peak memory and the files it leaves can be checked from outside.

#include "support/test_http_server.h"
#include "update/probe/update_probe_ends.h"
#include "update/update_signature.h"
#include "update/updater_steps.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace velora;
using velora::probe::End;
using velora::test::HttpRoute;
using velora::test::TestHttpServer;

namespace {

constexpr qint64 kMiB = 1024 * 1024;
// The bound the updater must stay under whatever the server sends.
constexpr long long kMemoryLimitKib = 100'000'000 / 1024;
// Under AddressSanitizer the probe's resident memory is mostly the sanitizer's own (shadow memory
// and the quarantine of freed blocks: 150–500 MiB for a streaming run), so the bound says nothing
// there and is measured by the plain build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryBoundMeasurable = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMemoryBoundMeasurable = false;
#else
constexpr bool kMemoryBoundMeasurable = true;
#endif
#else
constexpr bool kMemoryBoundMeasurable = true;
#endif
constexpr qint64 kUpdateNumber = 7;

// How one probe run ended, seen from outside.
struct ProbeRun {
    bool finished = false;    // false: killed at the time limit
    int exitCode = -1;        // -1: ended by a signal
    long long peakKib = -1;   // VmHWM the probe read of itself right before exiting
    long long maxRssKib = -1; // ru_maxrss from wait4 (an upper bound: it may include the spawning test)
    QMap<QString, QStringList> said; // the probe's "key=value" lines
    double seconds = 0;
};

// Runs the probe on `folder` with `settingsFile`, serving from this thread meanwhile. `tick` runs
// every few milliseconds while the probe is alive.
ProbeRun runProbe(const QString& folder, const QString& settingsFile, const QString& sandbox,
                  const std::function<void()>& tick, int timeoutMs) {
    ProbeRun run;
    const QByteArray program = VELORA_UPDATE_PROBE;
    const QByteArray folderArg = QFile::encodeName(folder);
    const QByteArray settingsArg = QFile::encodeName(settingsFile);
    std::vector<char*> argv = {const_cast<char*>(program.constData()),
                               const_cast<char*>(folderArg.constData()),
                               const_cast<char*>(settingsArg.constData()), nullptr};

    // The probe's home, caches and runtime folder are a sandbox of their own; no VELORA_* variable
    // of the caller's reaches it, so only the settings file given decides.
    for (const char* sub : {"home", "config", "cache", "data", "runtime"})
        QDir().mkpath(sandbox + QLatin1Char('/') + QLatin1String(sub));
    ::chmod(QFile::encodeName(sandbox + QStringLiteral("/runtime")).constData(), 0700);
    QList<QByteArray> env;
    for (char** e = environ; *e; ++e) {
        const QByteArray entry(*e);
        if (entry.startsWith("VELORA_") || entry.startsWith("XDG_") || entry.startsWith("HOME=") ||
            entry.startsWith("QT_QPA_PLATFORM="))
            continue;
        env << entry;
    }
    const QByteArray box = QFile::encodeName(sandbox);
    env << "QT_QPA_PLATFORM=offscreen"
        << "HOME=" + box + "/home"
        << "XDG_CONFIG_HOME=" + box + "/config"
        << "XDG_CACHE_HOME=" + box + "/cache"
        << "XDG_DATA_HOME=" + box + "/data"
        << "XDG_RUNTIME_DIR=" + box + "/runtime";
    std::vector<char*> envp;
    for (QByteArray& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const QByteArray outPath = box + "/probe.out";
    const QByteArray errPath = box + "/probe.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    QElapsedTimer clock;
    clock.start();
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;

    int status = 0;
    struct rusage usage {};
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (tick)
            tick();
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            run.finished = true;
            loop.quit();
        } else if (clock.elapsed() > timeoutMs) {
            loop.quit();
        }
    });
    poll.start(5);
    loop.exec();
    if (!run.finished) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, &status, 0, &usage);
    }
    run.seconds = clock.elapsed() / 1000.0;
    run.maxRssKib = usage.ru_maxrss;
    if (run.finished && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);

    QFile out(QFile::decodeName(outPath));
    if (out.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : out.readAll().split('\n')) {
            const qsizetype eq = line.indexOf('=');
            if (eq > 0)
                run.said[QString::fromUtf8(line.left(eq))] << QString::fromUtf8(line.mid(eq + 1));
        }
    }
    run.peakKib = run.said.value(QStringLiteral("peak_rss_kib")).value(0, QStringLiteral("-1")).toLongLong();
    return run;
}

// Everything below `root`: relative path -> what it is (type, mode, size, content hash or link target).
QMap<QString, QString> snapshot(const QString& root) {
    QMap<QString, QString> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        QString what = QStringLiteral("mode %1 ").arg(st.st_mode, 0, 8);
        if (S_ISLNK(st.st_mode)) {
            what += QStringLiteral("link -> ") + QFileInfo(path).symLinkTarget();
        } else if (S_ISREG(st.st_mode)) {
            QFile f(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly))
                hash.addData(&f);
            what +=
                QStringLiteral("file %1 %2").arg(st.st_size).arg(QString::fromLatin1(hash.result().toHex()));
        }
        entries.insert(QDir(root).relativeFilePath(path), what);
    }
    return entries;
}

QByteArray programBytes(int size) {
    QByteArray bytes = "#!/bin/sh\nexit 0\n";
    while (bytes.size() < size)
        bytes.append(char(bytes.size() * 13 & 0xFF));
    bytes.truncate(size);
    return bytes;
}

HttpRoute plainBody(const QByteArray& body) {
    HttpRoute route;
    route.body = body;
    return route;
}

// Headers as given, then filler without end (or `bytes` of it).
HttpRoute endless(QList<QPair<QByteArray, QByteArray>> headers, bool chunked, qint64 bytes = -1) {
    HttpRoute route;
    route.sendContentLength = false;
    route.headers = std::move(headers);
    route.streamBytes = bytes;
    route.streamChunked = chunked;
    return route;
}

QPair<QByteArray, QByteArray> contentLength(qint64 n) {
    return {"Content-Length", QByteArray::number(n)};
}
const QPair<QByteArray, QByteArray> kChunked = {"Transfer-Encoding", "chunked"};

TEST(HostileUpdateServer, EachRunEndsAsAFailureWithLittleMemoryAndLeavesNothing) {
    const UpdateKeyPair keys = generateUpdateKeyPair();
    ASSERT_EQ(keys.publicKey.size(), kUpdatePublicKeyBytes);
    const QByteArray program = programBytes(64 * 1024);
    const Result<QByteArray> signature = signUpdate(keys.secretKey, kUpdateNumber, program);
    ASSERT_TRUE(signature.ok());
    QByteArray tampered = program;
    tampered[40000] = char(tampered[40000] ^ 0x10);
    HttpRoute dripping = plainBody(program); // one byte every 100 ms: the overall deadline ends it
    dripping.chunkSize = 1;
    dripping.chunkDelayMs = 100;
    const HttpRoute genuineSignature = plainBody(encodeUpdateSignature(signature.value));

    struct Case {
        const char* name;
        HttpRoute update;
        HttpRoute signature;
        std::vector<std::pair<const char*, const char*>> settings; // on top of the addresses and the key
        bool plantLink; // Data.dll -> a file outside the folder, planted while the status answer comes
        End end;
        qint64 streamed; // at least this many bytes must have gone to the updater (ending as `end`)
        // Also a right end: the downloader stops at once when the network layer lets more than
        // its read buffer wait (it can start a request before the limit reaches its thread).
        std::optional<End> orEnd = std::nullopt;
    };
    const Case cases[] = {
        // Bytes after the announced length are not part of the answer: the 1000 bytes taken fail
        // the signature.
        {"endless body after Content-Length 1000",
         endless({contentLength(1000)}, false),
         genuineSignature,
         {},
         false,
         End::NotVerified,
         1000},
        {"endless chunked body under Content-Length 1000",
         endless({contentLength(1000), kChunked}, true),
         genuineSignature,
         {},
         false,
         End::DownloadFailed,
         1000},
        // Well over the memory bound goes through the updater before the signature ends the run.
        {"150 MiB update, then endless bytes; 300 MiB signature",
         endless({contentLength(150 * kMiB)}, false),
         endless({contentLength(300 * kMiB)}, false, 300 * kMiB),
         {},
         false,
         End::NotVerified,
         150 * kMiB,
         End::DownloadFailed},
        {"150 MiB update, then endless bytes; malformed signature",
         endless({contentLength(150 * kMiB)}, false),
         plainBody("not a signature\r\n"),
         {},
         false,
         End::NotVerified,
         150 * kMiB,
         End::DownloadFailed},
        {"endless chunked body without a length, largest update 1 MiB",
         endless({kChunked}, true),
         genuineSignature,
         {{"update/max_bytes", "1048576"}},
         false,
         End::NotVerified,
         0},
        {"announced 300 MiB, largest update 1 MiB",
         endless({contentLength(300 * kMiB)}, false),
         genuineSignature,
         {{"update/max_bytes", "1048576"}},
         false,
         End::DownloadFailed,
         0},
        {"300 MiB signature",
         plainBody(program),
         endless({contentLength(300 * kMiB)}, false, 300 * kMiB),
         {},
         false,
         End::NotVerified,
         program.size()},
        {"endless chunked signature",
         plainBody(program),
         endless({kChunked}, true),
         {},
         false,
         End::NotVerified,
         program.size()},
        {"planted Data.dll link, tampered update",
         plainBody(tampered),
         genuineSignature,
         {},
         true,
         End::NotVerified,
         program.size()},
        {"planted Data.dll link, endless chunked body under Content-Length 1000",
         endless({contentLength(1000), kChunked}, true),
         genuineSignature,
         {},
         true,
         End::DownloadFailed,
         1000},
        {"one byte every 100 ms, deadline 1.5 s",
         dripping,
         genuineSignature,
         {{"update/auto_deadline_ms", "1500"}},
         false,
         End::DeadlinePassed,
         1},
        // The same run with an honest server starts the update: the failures above are the
        // server's doing, not the probe's.
        {"planted Data.dll link, genuine update",
         plainBody(program),
         genuineSignature,
         {},
         true,
         End::Started,
         program.size()},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;    // the updater's folder, the settings and a file outside the folder
        QTemporaryDir sandbox; // the probe's home and output
        ASSERT_TRUE(root.isValid() && sandbox.isValid());
        const QString folder = root.filePath(QStringLiteral("Guncelleme"));
        ASSERT_TRUE(QDir().mkdir(folder));
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        {
            QFile record(folder + QStringLiteral("/Guncel.dll"));
            ASSERT_TRUE(record.open(QIODevice::WriteOnly));
            record.write(QByteArray::number(kUpdateNumber - 1) + ",\"12.03.2019\"\r\n");
            QFile victim(root.filePath(QStringLiteral("victim.txt")));
            ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
            victim.write(QByteArray(5000, 'v'));
        }

        TestHttpServer server;
        ASSERT_TRUE(server.start());
        const QString statusPath = updateStatusUrl(QUrl(server.baseUrl())).path();
        HttpRoute status = plainBody("1-7\r\n");
        if (c.plantLink) { // slow enough that the link is in place before the download begins
            status.chunkSize = 1;
            status.chunkDelayMs = 200;
        }
        server.setRoute(statusPath, status);
        server.setRoute(updateProgramUrl(QUrl(server.baseUrl()), kUpdateNumber).path(), c.update);
        server.setRoute(updateSignatureUrl(QUrl(server.baseUrl()), kUpdateNumber).path(), c.signature);

        const QString settingsFile = root.filePath(QStringLiteral("Velora.conf"));
        {
            QSettings settings(settingsFile, QSettings::IniFormat);
            settings.setValue(QStringLiteral("server/base_url"), server.baseUrl());
            settings.setValue(QStringLiteral("update/base_url"), server.baseUrl());
            settings.setValue(QStringLiteral("update/public_key"),
                              QString::fromLatin1(keys.publicKey.toBase64()));
            for (const auto& [key, value] : c.settings)
                settings.setValue(QString::fromLatin1(key), QString::fromLatin1(value));
        }
        ASSERT_EQ(::chmod(QFile::encodeName(settingsFile).constData(), 0600), 0);
        const QMap<QString, QString> before = snapshot(root.path());
        const QString dataDll = folder + QStringLiteral("/Data.dll");

        bool planted = false;
        const ProbeRun run = runProbe(
            folder, settingsFile, sandbox.path(),
            [&] {
                if (c.plantLink && !planted && !server.requests().isEmpty()) {
                    planted = QFile::link(root.filePath(QStringLiteral("victim.txt")), dataDll);
                }
            },
            120000);

        std::printf(
            "[ probe    ] %-72s end %d, peak %lld KiB (ru_maxrss %lld KiB), served %lld bytes, %.1f s\n",
            c.name, run.exitCode, run.peakKib, run.maxRssKib, (long long)server.bodyBytesSent(), run.seconds);
        ASSERT_TRUE(run.finished) << "the probe did not end in time";
        const bool otherRightEnd = c.orEnd && run.exitCode == int(*c.orEnd);
        if (!otherRightEnd) {
            EXPECT_EQ(run.exitCode, int(c.end))
                << run.said.value(QStringLiteral("download_error")).join(u'|').toStdString()
                << run.said.value(QStringLiteral("dialog")).join(u'|').toStdString();
        }
        ASSERT_GT(run.peakKib, 0);
        if (kMemoryBoundMeasurable) {
            EXPECT_LT(run.peakKib, kMemoryLimitKib);
        }
        if (!otherRightEnd) {
            EXPECT_GE(server.bodyBytesSent(), c.streamed);
        }
        if (c.plantLink) {
            EXPECT_TRUE(planted);
        }

        // Nothing written outside the folder, nothing left in it: the tree is as it was, but for
        // the verified update when it was started.
        QMap<QString, QString> expected = before;
        if (c.end == End::Started) {
            ASSERT_EQ(run.said.value(QStringLiteral("started")), QStringList{dataDll});
            QFile started(dataDll);
            ASSERT_TRUE(started.open(QIODevice::ReadOnly));
            EXPECT_EQ(started.readAll(), program);
            EXPECT_EQ(QFileInfo(dataDll).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                            QFileDevice::WriteUser | QFileDevice::ExeUser);
            expected.insert(QStringLiteral("Guncelleme/Data.dll"),
                            snapshot(root.path()).value(QStringLiteral("Guncelleme/Data.dll")));
            EXPECT_FALSE(QFileInfo(dataDll).isSymLink());
        }
        EXPECT_EQ(snapshot(root.path()), expected);
    }
}

} // namespace

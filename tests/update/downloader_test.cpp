/*
 * Downloader is driven here against a local test HTTP server with routes set per test: fresh and
 * resumed downloads, refused resumes, status answers, cancelling, progress rounding, size limits,
 * links at the destination, redirects and timeouts. The fixture owns a temporary folder, the
 * server, one Downloader and an Events recorder that is connected to it when built. The Events
 * member must therefore come after the Downloader member. Tests that loop over cases with the
 * shared recorder clear its lists between cases, since they keep growing otherwise.
 */
#include "support/test_http_server.h"
#include "update/downloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

using velora::Downloader;
using velora::roundedPercent;
using velora::test::HttpRoute;
using velora::test::TestHttpServer;

namespace {

// Every byte depends on its position, so a piece written at the wrong offset changes the file and
// fails the comparison with the body.
QByteArray patternBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + i / 251) & 0xFF);
    return bytes;
}

// A file that cannot be opened reads as empty, so a missing file never equals a non-empty body.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT here ends only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Records everything the downloader reports.
struct Events {
    QStringList errors;
    QStringList events;
    QStringList progress;
    int completions = 0;

    // Each signal feeds its own list or counter. The completion signal is named DowloadComplete as
    // it stands.
    explicit Events(Downloader& d) {
        QObject::connect(&d, &Downloader::DownloadErrors, [this](const QString& s) { errors << s; });
        QObject::connect(&d, &Downloader::DownloadEvents, [this](const QString& s) { events << s; });
        QObject::connect(&d, &Downloader::DownloadProgress, [this](const QString& s) { progress << s; });
        QObject::connect(&d, &Downloader::DowloadComplete, [this] { ++completions; });
    }
};

class DownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.start());
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    bool fetch(const QString& urlPath, const QString& destination) {
        return dl.DownloadFile(server.url(urlPath).toString(), destination);
    }

    QTemporaryDir dir;
    TestHttpServer server;
    Downloader dl;
    Events seen{dl};
};

// Rounding is half to even: 12.5 → 12, 13.5 → 14, 0.5 → 0, 1.5 → 2. Other cases: 2/3 is 66.7 → 67,
// 1024/1025 is 99.9 → 100, and 0/0 gives 0 rather than a division by zero.
TEST(RoundedPercent, HalvesGoToTheEvenNeighbour) {
    struct Case {
        qint64 received, length, expected;
    } cases[] = {
        {1, 8, 12},    // 12.5
        {27, 200, 14}, // 13.5
        {5, 1000, 0},  // 0.5
        {15, 1000, 2}, // 1.5
        {1, 3, 33},    {2, 3, 67}, {1024, 1025, 100}, {1025, 1025, 100}, {0, 1025, 0}, {0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(roundedPercent(c.received, c.length), c.expected) << c.received << "/" << c.length;
}

TEST_F(DownloaderTest, FreshDownloadWritesTheFileWhetherOrNotTheServerHonoursRange) {
    // The same download has to succeed whether the server answers a range request with 206 or
    // ignores it and sends 200.
    for (const bool honour : {false, true}) {
        SCOPED_TRACE(honour ? "range honoured (206)" : "range ignored (200)");
        const QByteArray body = patternBytes(3000);
        HttpRoute route;
        route.body = body;
        route.honourRange = honour;
        server.setRoute(QStringLiteral("/Data26.exe"), route);
        const QString target = path(QStringLiteral("Data%1.dll").arg(honour));
        // A Downloader and recorder of its own for each pass, so counts do not carry over.
        Downloader fresh;
        Events got(fresh);

        EXPECT_TRUE(fresh.DownloadFile(server.url(QStringLiteral("/Data26.exe")).toString(), target));
        EXPECT_EQ(readAll(target), body);
        EXPECT_EQ(got.events, QStringList{QStringLiteral("Getting file information")});
        EXPECT_TRUE(got.errors.isEmpty());
        EXPECT_EQ(got.completions, 1);
        // With 1024-byte reads of 3000 bytes: 1024/3000 = 34.1 → 34, 2048/3000 = 68.3 → 68, then
        // 100.
        EXPECT_EQ(got.progress,
                  (QStringList{QStringLiteral("34"), QStringLiteral("68"), QStringLiteral("100")}));
        // Even a fresh download asks for a range starting at byte 0.
        EXPECT_EQ(server.requests().last().headers.value("range"), QByteArray("bytes=0-"));
    }
}

TEST_F(DownloaderTest, ResumesAPartialFileWithAStepBack) {
    struct Case {
        const char* name;
        int partial;
        QByteArray expectedRange;
    } cases[] = {
        {"past the step", 5000, "bytes=904-"},
        {"shorter than the step", 3000, "bytes=0-"},
        {"longer than the file", 12000, "bytes=7904-"}, // a stale tail is dropped
    };
    // The step back is 4096 bytes: 5000 − 4096 = 904; 3000 is shorter, so the download starts at
    // 0; 12000 − 4096 = 7904, and the bytes past the 10000-byte file are dropped.
    const QByteArray body = patternBytes(10000);
    HttpRoute route;
    route.body = body;
    route.honourRange = true;
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.events.clear();
        seen.errors.clear();
        seen.completions = 0;
        const QString target = path(QString::fromLatin1(c.name));
        // The last bytes of the partial file are damaged: the step back must rewrite them.
        QByteArray partial = patternBytes(c.partial);
        partial.chop(100);
        partial.append(QByteArray(100, 'x'));
        writeFile(target, partial);

        EXPECT_TRUE(fetch(QStringLiteral("/Data26.exe"), target));
        // The 4096-byte step back is larger than the 100 damaged bytes, so the resumed data
        // overwrites them and the file ends equal to the body.
        EXPECT_EQ(server.requests().last().headers.value("range"), c.expectedRange);
        EXPECT_EQ(seen.events, QStringList{QStringLiteral("Resuming download")});
        EXPECT_TRUE(seen.errors.isEmpty());
        EXPECT_EQ(seen.completions, 1);
        EXPECT_EQ(readAll(target), body);
    }
}

TEST_F(DownloaderTest, ResumedRequestNotContinuingWhereAskedIsRefused) {
    const QByteArray body = patternBytes(10000);
    HttpRoute plain; // 200 with the whole file
    plain.body = body;
    HttpRoute wrongStart; // 206, but from the beginning
    wrongStart.statusLine = "HTTP/1.1 206 Partial Content";
    wrongStart.headers.append(qMakePair(QByteArray("Content-Range"), QByteArray("bytes 0-9999/10000")));
    wrongStart.body = body;
    // After asking to resume from a 6000-byte partial file, a plain 200 and a 206 that restarts at
    // byte 0 are both refused, and the partial file is deleted.
    const std::pair<const char*, HttpRoute> cases[] = {{"200", plain}, {"206 from 0", wrongStart}};
    for (const auto& [name, route] : cases) {
        SCOPED_TRACE(name);
        server.setRoute(QStringLiteral("/Data26.exe"), route);
        const QString target = path(QStringLiteral("Data.dll"));
        writeFile(target, body.left(6000));
        seen.errors.clear();

        EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), target));
        EXPECT_EQ(seen.errors, QStringList{QStringLiteral("The server is unable to resume this download.")});
        EXPECT_EQ(seen.completions, 0);
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

TEST_F(DownloaderTest, CancelBeforeTheRequestIsNoSuccess) {
    HttpRoute route;
    route.body = patternBytes(2000);
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    // Cancelling from the first event, before any request is sent, makes the download fail without
    // an error message or a request to the server.
    QObject::connect(&dl, &Downloader::DownloadEvents, &dl, [this] { dl.cancel(); });

    EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), path(QStringLiteral("Data.dll"))));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(seen.completions, 0);
    EXPECT_TRUE(seen.errors.isEmpty());
}

TEST_F(DownloaderTest, StatusAnswersThatEndTheTransfer) {
    struct Case {
        QByteArray statusLine;
        QString expected; // "%1" stands for the address
    } cases[] = {
        {"HTTP/1.1 204 No Content", QStringLiteral("Nothing to download!")},
        {"HTTP/1.1 401 Unauthorized", QStringLiteral("Authorization failed!")},
        {"HTTP/1.1 404 Not Found", QStringLiteral("The file, \"%1\" was not found!")},
        {"", QStringLiteral("Cannot establish connection.")},
        {"HTTP/1.1 500 Internal Server Error",
         QStringLiteral("The server returned the following response:\r\rHTTP/1.1 500 Internal Server Error")},
        {"HTTP/1.1 403 Forbidden",
         QStringLiteral("The server returned the following response:\r\rHTTP/1.1 403 Forbidden")},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statusLine.constData());
        HttpRoute route;
        route.statusLine = c.statusLine;
        // The 204 and the empty status line carry no body. The others send a small page.
        route.body =
            c.statusLine.contains("204") || c.statusLine.isEmpty() ? QByteArray() : QByteArray("page");
        // A separate path for each case, because the 404 message contains the full address.
        const QString urlPath = QStringLiteral("/Data%1.exe").arg(++i);
        server.setRoute(urlPath, route);
        const QString target = path(QStringLiteral("Data.dll"));
        seen.errors.clear();
        seen.completions = 0;

        EXPECT_FALSE(fetch(urlPath, target));
        // The expected text has "%1" replaced by the full URL. The server's own status line is
        // quoted after two carriage returns.
        const QString expected = c.expected.contains(QLatin1String("%1"))
                                     ? c.expected.arg(server.url(urlPath).toString())
                                     : c.expected;
        EXPECT_EQ(seen.errors, QStringList{expected});
        EXPECT_EQ(seen.completions, 0);
        EXPECT_FALSE(QFileInfo::exists(target));
    }
}

TEST_F(DownloaderTest, UnreachableServerIsANetworkError) {
    // A port that was just free again refuses connections.
    QTcpServer probe;
    // Port 0 lets the system pick a free port. Closing it right away leaves a port that refuses
    // connections.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const QString url = QStringLiteral("http://127.0.0.1:%1/Data26.exe").arg(probe.serverPort());
    probe.close();

    EXPECT_FALSE(dl.DownloadFile(url, path(QStringLiteral("Data.dll"))));
    ASSERT_EQ(seen.errors.size(), 1);
    // Only the frame of the message is fixed; the text between comes from the network layer.
    EXPECT_TRUE(seen.errors[0].startsWith(QStringLiteral("Error: "))) << seen.errors[0].toStdString();
    EXPECT_TRUE(seen.errors[0].endsWith(QStringLiteral(" occurred.")));
    EXPECT_EQ(seen.completions, 0);
}

TEST_F(DownloaderTest, MissingContentLengthCompletesAtOnceWithNothingWritten) {
    HttpRoute route;
    route.body = patternBytes(500);
    route.sendContentLength = false;
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    const QString target = path(QStringLiteral("Data.dll"));

    // With no Content-Length the download counts as complete at once, with no progress and no file
    // written.
    EXPECT_TRUE(fetch(QStringLiteral("/Data26.exe"), target));
    EXPECT_EQ(seen.completions, 1);
    EXPECT_TRUE(seen.errors.isEmpty());
    EXPECT_TRUE(seen.progress.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(DownloaderTest, FileOf1025BytesIsTwoChunks) {
    HttpRoute route;
    route.body = patternBytes(1025);
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    const QString target = path(QStringLiteral("Data.dll"));

    EXPECT_TRUE(fetch(QStringLiteral("/Data26.exe"), target));
    // 1024/1025 is 99.9 and rounds to 100, so both reads report 100.
    EXPECT_EQ(seen.progress, (QStringList{QStringLiteral("100"), QStringLiteral("100")}));
    EXPECT_EQ(seen.completions, 1);
    EXPECT_EQ(readAll(target), route.body);
}

TEST_F(DownloaderTest, ProgressRoundsHalvesToEven) {
    HttpRoute route;
    route.body = patternBytes(204800); // chunk 25 is 12.5 %, chunk 27 is 13.5 %
    server.setRoute(QStringLiteral("/Data26.exe"), route);

    EXPECT_TRUE(fetch(QStringLiteral("/Data26.exe"), path(QStringLiteral("Data.dll"))));
    ASSERT_EQ(seen.progress.size(), 200);
    // 200 reads of 1024 bytes: read 25 is 25600/204800 = 12.5 % → 12, and read 27 is 13.5 % → 14.
    // The list is zero-based.
    EXPECT_EQ(seen.progress[24], QStringLiteral("12"));
    EXPECT_EQ(seen.progress[26], QStringLiteral("14"));
    EXPECT_EQ(seen.progress.last(), QStringLiteral("100"));
}

TEST_F(DownloaderTest, CancelDuringTheTransferLeavesNothing) {
    HttpRoute route;
    route.body = patternBytes(40 * 1024);
    route.chunkSize = 1024;
    route.chunkDelayMs = 20;
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    const QString target = path(QStringLiteral("Data.dll"));
    // This is connected after the recorder, so the recorder's slot has already stored the third
    // value when cancel runs.
    QObject::connect(&dl, &Downloader::DownloadProgress, &dl, [this](const QString&) {
        if (seen.progress.size() == 3)
            dl.cancel();
    });

    EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), target));
    EXPECT_EQ(seen.progress.size(), 3);
    EXPECT_EQ(seen.completions, 0);
    EXPECT_TRUE(seen.errors.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
    // No partial file is left after a cancel, and the downloader no longer reports itself running.
    EXPECT_FALSE(dl.isRunning());
}

TEST_F(DownloaderTest, ConnectionDroppedMidBodyIsReported) {
    HttpRoute route;
    route.body = patternBytes(5000);
    // The connection closes halfway through the 5000-byte body, and the partial file is removed.
    route.dropAfterBytes = 2500;
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    const QString target = path(QStringLiteral("Data.dll"));

    EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), target));
    EXPECT_EQ(seen.errors, QStringList{QStringLiteral("The connection with the server was reset.")});
    EXPECT_EQ(seen.completions, 0);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(DownloaderTest, MissingDestinationFolderIsCreatedOneLevelOnly) {
    HttpRoute route;
    route.body = patternBytes(2000);
    server.setRoute(QStringLiteral("/Data26.exe"), route);

    const QString oneLevel = path(QStringLiteral("Guncelleme/Data.dll"));
    EXPECT_TRUE(fetch(QStringLiteral("/Data26.exe"), oneLevel));
    EXPECT_EQ(readAll(oneLevel), route.body);

    // Only the last missing folder is created. With two missing levels the write fails with error
    // 75, and the completion count stays at the one from the first download.
    const QString twoLevels = path(QStringLiteral("a/b/Data.dll"));
    EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), twoLevels));
    ASSERT_EQ(seen.errors.size(), 1);
    EXPECT_TRUE(
        seen.errors[0].startsWith(QStringLiteral("Diske yazılamıyor, erişim kısıtlı.\r\rError 75: ")));
    EXPECT_EQ(seen.completions, 1); // the first download only
    EXPECT_FALSE(QFileInfo::exists(twoLevels));
}

TEST_F(DownloaderTest, NotEnoughFreeSpaceWritesNothing) {
    HttpRoute route;
    route.body = patternBytes(3000);
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    QString askedFolder;
    // The probe reports one byte less than the 3000-byte body, so the check fails before anything
    // is written. It also records which folder it was asked about.
    dl.setFreeSpaceProbe([&askedFolder](const QString& folder) {
        askedFolder = folder;
        return qint64(2999);
    });
    const QString target = path(QStringLiteral("Data.dll"));

    EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), target));
    EXPECT_EQ(seen.errors,
              QStringList{QStringLiteral("There is not enough free space on disk for this file.")});
    EXPECT_EQ(seen.completions, 0);
    EXPECT_FALSE(QFileInfo::exists(target));
    // The paths are compared in canonical form, so a temporary folder reached through a link still
    // matches.
    EXPECT_EQ(QFileInfo(askedFolder).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
}

// The real probe still returns a positive amount for a folder that does not exist yet.
TEST(DownloaderFreeSpace, RealProbeAnswersForAFolderNotYetCreated) {
    QTemporaryDir dir;
    EXPECT_GT(Downloader::freeSpaceOf(dir.filePath(QStringLiteral("not/yet"))), 0);
}

// A body in chunked transfer coding, `total` bytes in pieces of `piece`.
QByteArray chunkedBody(int total, int piece) {
    QByteArray out;
    for (int sent = 0; sent < total; sent += piece) {
        // The last piece may be shorter: for total 2500 and piece 1000 the chunk sizes are 3e8,
        // 3e8 and 1f4 in hex, followed by the zero-length end chunk.
        const int n = qMin(piece, total - sent);
        out += QByteArray::number(n, 16) + "\r\n" + QByteArray(n, 'z') + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// Progress is compared as numbers, because the strings would not sort numerically.
bool progressNeverAbove100(const QStringList& progress) {
    return std::all_of(progress.begin(), progress.end(), [](const QString& p) { return p.toInt() <= 100; });
}

TEST_F(DownloaderTest, HostileBodiesEndAsFailuresAndLeaveNothing) {
    const QString kLonger = QStringLiteral("Error: The server sent more than the announced length occurred.");
    const QString kTooLarge =
        QStringLiteral("Error: The file is larger than the largest update allowed occurred.");
    struct Case {
        const char* name;
        HttpRoute route;
        qint64 maxLength;
        QString error;
    };
    // sendContentLength is off so that the route's own length header is not added. Both headers
    // come from this list, and the chunked body is far longer than the 1000 announced bytes.
    HttpRoute longer; // announces 1000 bytes, then streams a chunked body of 3 MB
    longer.sendContentLength = false;
    longer.headers = {{"Content-Length", "1000"}, {"Transfer-Encoding", "chunked"}};
    longer.body = chunkedBody(3 * 1024 * 1024, 4096);
    // 50000 bytes against a limit of 40000 set for this case.
    HttpRoute huge; // announces more than the largest update allowed
    huge.body = patternBytes(50000);
    const Case cases[] = {
        {"body longer than announced", longer, Downloader::kDefaultMaxLength, kLonger},
        {"announced length above the limit", huge, 40000, kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.errors.clear();
        seen.progress.clear();
        server.setRoute(QStringLiteral("/Data26.exe"), c.route);
        // The limit stays on the shared downloader, so each case sets its own.
        dl.setMaxLength(c.maxLength);
        const QString target = path(QStringLiteral("Data.dll"));
        EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), target));
        EXPECT_EQ(seen.errors, QStringList{c.error});
        EXPECT_EQ(seen.completions, 0);
        // Bytes beyond the announced length must not push progress past 100.
        EXPECT_TRUE(progressNeverAbove100(seen.progress));
        EXPECT_FALSE(QFileInfo::exists(target));
        // The folder holds no entries at all, hidden ones included, so no leftover temporary file
        // remains.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
}

// A chunked body without an announced length ends as a success, with nothing written and no
// progress.
TEST_F(DownloaderTest, ChunkedBodyWithoutLengthWritesNothing) {
    HttpRoute route;
    route.sendContentLength = false;
    route.headers = {{"Transfer-Encoding", "chunked"}};
    route.body = chunkedBody(200000, 1000);
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    const QString target = path(QStringLiteral("Data.dll"));
    // Without an announced length nothing is read: the received and announced counts are both 0.
    EXPECT_TRUE(fetch(QStringLiteral("/Data26.exe"), target));
    EXPECT_TRUE(seen.errors.isEmpty());
    EXPECT_TRUE(seen.progress.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(DownloaderTest, PlantedLinkAtTheDestinationIsNeverWrittenThrough) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    const QString notYet = elsewhere.filePath(QStringLiteral("created-through-link"));
    writeFile(victim, patternBytes(9000));
    HttpRoute route;
    route.body = patternBytes(6000);
    route.honourRange = true;
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    const QString target = path(QStringLiteral("Data.dll"));
    // One link points to an existing file, the other to a path that does not exist. Range requests
    // are honoured, so following either link could have led to a resume.
    for (const QString& linkTo : {victim, notYet}) {
        SCOPED_TRACE(linkTo.toStdString());
        QFile::remove(target);
        ASSERT_TRUE(QFile::link(linkTo, target));
        // The link itself is replaced by a fresh file: never a resume through it.
        EXPECT_TRUE(fetch(QStringLiteral("/Data26.exe"), target));
        EXPECT_FALSE(QFileInfo(target).isSymLink());
        EXPECT_EQ(readAll(target), route.body);
        EXPECT_FALSE(seen.events.contains(QStringLiteral("Resuming download")));
    }
    // Neither link was written through: the existing file keeps its 9000 bytes, and the missing
    // path was never created.
    EXPECT_EQ(readAll(victim), patternBytes(9000));
    EXPECT_FALSE(QFileInfo::exists(notYet));
}

TEST_F(DownloaderTest, RedirectToALocalFileIsNotFollowed) {
    const QString secret = path(QStringLiteral("secret.txt"));
    writeFile(secret, "not for the network");
    HttpRoute route;
    route.statusLine = "HTTP/1.1 302 Found";
    // The redirect points at a local file URL. Not following it fails the download with one error
    // and writes nothing.
    route.headers = {{"Location", QUrl::fromLocalFile(secret).toEncoded()}};
    route.body = "moved";
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    const QString target = path(QStringLiteral("Data.dll"));
    EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), target));
    EXPECT_EQ(seen.completions, 0);
    ASSERT_EQ(seen.errors.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(DownloaderTest, DrippingServerEndsAtTheTransferTimeout) {
    HttpRoute route;
    route.body = patternBytes(4000);
    route.chunkSize = 1;
    route.chunkDelayMs = 700;
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    // The server sends one byte every 700 ms, which exceeds the 300 ms transfer timeout, so the
    // transfer stops after a few bytes.
    dl.setTransferTimeout(300);
    const QString target = path(QStringLiteral("Data.dll"));
    EXPECT_FALSE(fetch(QStringLiteral("/Data26.exe"), target));
    EXPECT_EQ(seen.completions, 0);
    EXPECT_FALSE(seen.errors.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_LT(server.bodyBytesSent(), 10);
}

TEST_F(DownloaderTest, ResumeOnlyOntoARegularFileOfOurs) {
    HttpRoute route;
    route.body = patternBytes(9000);
    route.honourRange = true;
    server.setRoute(QStringLiteral("/Data26.exe"), route);
    const QString target = path(QStringLiteral("Data.dll"));
    writeFile(target, route.body.left(6000));
    EXPECT_TRUE(fetch(QStringLiteral("/Data26.exe"), target));
    EXPECT_TRUE(seen.events.contains(QStringLiteral("Resuming download")));
    EXPECT_EQ(readAll(target), route.body);
    struct stat st {};
    // lstat does not follow links, so S_ISREG confirms that the destination itself is a regular
    // file after the resume.
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

} // namespace

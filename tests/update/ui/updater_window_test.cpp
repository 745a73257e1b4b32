/*
 * Drives UpdaterWindow through whole update runs. Program downloads (Data<n>.exe) go to a local
 * HTTP server. Status and signature texts, settings, dialogs, the desktop, the single-instance
 * lock and process control come from a scripted context, which also records every call. The
 * fixture's temporary folder is the update folder, where Guncel.dll records the installed number.
 * The public half of a fresh key pair goes into the settings, so only that pair's signatures
 * verify. Each test scripts the answers, builds a window with makeWindow, calls start() and waits
 * for the quit callback. It then checks the labels, dialogs, requests, files and started programs.
 */
#include "support/fake_context.h"
#include "support/test_http_server.h"
#include "update/ui/updater_window.h"
#include "update/update_signature.h"
#include "update/updater_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace velora;
using velora::test::DialogCall;
using velora::test::FakeContext;
using velora::test::HttpRoute;
using velora::test::TestHttpServer;

namespace {

// Status and signature requests go through ctx.http, whose answers are scripted per URL, so only
// the Data<n>.exe downloads reach the local server.
const QString kStatusServer = QStringLiteral("http://status.velora.test/");
// Interactive runs show this when a server cannot be reached, including a failed signature
// request; a signature that fails to verify gets kNotSigned instead.
const QString kNoConnection = QStringLiteral(
    "Sunucu bağlantısı kurulamadı. Lütfen internet bağlantınızı kontrol edip tekrar deneyiniz.");
const QString kNotSigned = QStringLiteral("Güncelleme dosyasının imzası doğrulanamadı.");
const QString kCallFailed =
    QStringLiteral("Güncelleme yaparken hata oluştu.\r\nOtomatik güncelleme yapabilmeniz için lütfen "
                   "programı sağ tıklayarak "
                   "yönetici olarak çalıştırınız ve anti-virus yazılımınızı devre dışı bırakınız.");
// The question asked when a transfer has made no progress within retryDelayMs; Yes starts again,
// No ends the run.
const QString kRetry = QStringLiteral("Sunucu bağlantısı kurulamadı. Yeniden denemek ister misiniz?");
// Shown with the title "Hata" when Guncel.dll is missing, zero or not a number, and also when a
// retry finds the record gone.
const QString kMissingRecord = QStringLiteral("Güncelleme yapmak için gerekli dosyalar bulunamıyor.\r\n"
                                              "Eksik olan dosya : Guncel.dll\r\n"
                                              "Lütfen yetkili satıcınıza başvurunuz.");

// Builds exactly size bytes: a 17-byte script header that exits 0, padded with index*13 mod 256.
// For size 20 the padding is 221, 234 and 247 at indexes 17 to 19. Sizes under 17 cut the header.
// Varied padding makes a flipped bit, a cut or an extra byte change the content.
QByteArray programBytes(int size) {
    QByteArray bytes = "#!/bin/sh\nexit 0\n";
    while (bytes.size() < size)
        bytes.append(char(bytes.size() * 13 & 0xFF));
    bytes.truncate(size);
    return bytes;
}

// An unreadable or absent file yields empty bytes, so comparing it with expected content fails
// instead of throwing.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records the order of events around the stop of the main program.
class OrderRecordingProcesses : public test::FakeProcessControl {
public:
    // Runs before each stop is passed on, so a test can capture files and request counts at the
    // moment the main program is stopped.
    std::function<void()> onTerminate;
    bool terminate(qint64 pid, const QString& executableName) override {
        if (onTerminate)
            onTerminate();
        // The base class then handles the stop; the tests check its recorded pids, names and
        // remaining running processes.
        return FakeProcessControl::terminate(pid, executableName);
    }
};

class UpdaterWindowTest : public ::testing::Test {
protected:
    // server/base_url is the status server, update/base_url the local file server, and
    // update/public_key the base64 public half that signatures must verify against.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(server.start());
        keys = generateUpdateKeyPair();
        ctx.settings.values.insert(QStringLiteral("server/base_url"), kStatusServer);
        ctx.settings.values.insert(QStringLiteral("update/base_url"), server.baseUrl());
        ctx.settings.values.insert(QStringLiteral("update/public_key"),
                                   QString::fromLatin1(keys.publicKey.toBase64()));
        // Process control goes through the order-recording instance, so onTerminate sees every
        // stop the window asks for.
        ctx.app.processes = &processes;
    }

    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QString dataDll() const { return file(QStringLiteral("Data.dll")); }
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Writes the installed-update record as the number, a comma, a quoted date and CRLF;
    // installed("25") gives 25,"12.03.2019"\r\n.
    void installed(const QByteArray& number) {
        writeFile(QStringLiteral("Guncel.dll"), number + ",\"12.03.2019\"\r\n");
    }
    // The answer is text such as "1-28"; the tests read the number after the dash as the newest
    // update.
    void answerStatus(const QString& answer) {
        ctx.http.answer(updateStatusUrl(QUrl(kStatusServer)), answer);
    }
    QUrl signatureUrl(qint64 n) const { return updateSignatureUrl(QUrl(server.baseUrl()), n); }

    // Publishes `served` as update n with the signature of `signed_` as update signedAs.
    void publish(qint64 n, const QByteArray& served, const QByteArray& signed_, qint64 signedAs,
                 const UpdateKeyPair& by) {
        HttpRoute route;
        route.body = served;
        server.setRoute(QStringLiteral("/Data%1.exe").arg(n), route);
        // The signature covers signed_ under number signedAs with the key pair `by`, so the served
        // bytes, the number or the key can each be made to differ from what is checked.
        const Result<QByteArray> sig = signUpdate(by.secretKey, signedAs, signed_);
        ASSERT_TRUE(sig.ok());
        // The signature comes from the scripted text requests, not from the local server, so
        // downloadRequests lists only program files.
        ctx.http.answer(signatureUrl(n), QString::fromLatin1(encodeUpdateSignature(sig.value)));
    }
    // The well-formed case: the served bytes are signed as their own number with the fixture's
    // key.
    void publish(qint64 n, const QByteArray& bytes) { publish(n, bytes, bytes, n, keys); }

    // By default the check starts after 1 ms and the retry question waits ten minutes, so it never
    // comes unless a test shortens it or calls askRetry.
    UpdaterWindow& makeWindow(bool autoMode, int checkMs = 1, int retryMs = 600000) {
        UpdaterOptions options;
        options.autoMode = autoMode;
        options.folder = dir.path();
        options.checkDelayMs = checkMs;
        options.retryDelayMs = retryMs;
        options.quit = [this] { ++quitCalls; };
        // Assigning a new window destroys the one an earlier call made, so only one window is live
        // per test.
        window = std::make_unique<UpdaterWindow>(ctx.context(), options);
        return *window;
    }
    // The window reports its end only through options.quit, so this waits up to 15 s for the first
    // quit call.
    bool waitForEnd() {
        return QTest::qWaitFor([this] { return quitCalls > 0; }, 15000);
    }
    // A missing label reads as "<missing>", so the comparison fails with a readable value instead
    // of crashing.
    QString field(const char* name) const {
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }
    // Only program downloads reach the local server, so this is the list of fetched update files
    // in request order.
    QStringList downloadRequests() const {
        QStringList paths;
        for (const auto& r : server.requests())
            paths << QString::fromLatin1(r.path);
        return paths;
    }

    QTemporaryDir dir;
    TestHttpServer server;
    FakeContext ctx;
    OrderRecordingProcesses processes;
    UpdateKeyPair keys;
    std::unique_ptr<UpdaterWindow> window;
    int quitCalls = 0;
};

// Checks the state straight after construction, before start(): object names, titles, texts, a
// progress bar from 0 to 100 at 0, and the cancel button.
TEST_F(UpdaterWindowTest, ControlsAndInitialTexts) {
    UpdaterWindow& w = makeWindow(false);
    EXPECT_EQ(w.objectName(), QStringLiteral("main"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Velora - Online Güncelleme"));
    EXPECT_EQ(field("Label4"), QStringLiteral("Sunucu bağlantısı kurulurken lütfen bekleyiniz."));
    EXPECT_EQ(field("version"), QStringLiteral("Sürüm 2.0"));
    EXPECT_EQ(field("warning"), QStringLiteral("Güncelleme yaparken lütfen programı çalıştırmayınız."));
    // These labels hold the installed number, the newest number and the count missing. They start
    // hidden at "0"; the fetch test below shows 25, 28 and 3.
    for (const char* hidden : {"Mevcut", "Guncel", "Sonuc"}) {
        EXPECT_EQ(field(hidden), QStringLiteral("0")) << hidden;
        EXPECT_TRUE(w.findChild<QLabel*>(QString::fromLatin1(hidden))->isHidden()) << hidden;
    }
    auto* pb = w.findChild<QProgressBar*>(QStringLiteral("pb"));
    ASSERT_NE(pb, nullptr);
    EXPECT_EQ(pb->minimum(), 0);
    EXPECT_EQ(pb->maximum(), 100);
    EXPECT_EQ(pb->value(), 0);
    auto* cancel = w.findChild<QPushButton*>(QStringLiteral("cancel_but"));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("İptal"));
    EXPECT_NE(w.findChild<Downloader*>(QStringLiteral("dl")), nullptr);
}

// Installed 25 with status "1-25" means nothing is missing. Only interactive runs show the
// information message. Both modes fetch nothing, start nothing and quit once.
TEST_F(UpdaterWindowTest, NothingMissingEndsWithAMessageOnlyWhenInteractive) {
    for (const bool autoMode : {false, true}) {
        SCOPED_TRACE(autoMode ? "/auto" : "interactive");
        ctx.dialogs.clear();
        quitCalls = 0;
        installed("25");
        answerStatus(QStringLiteral("1-25"));
        UpdaterWindow& w = makeWindow(autoMode);
        EXPECT_TRUE(w.start());
        ASSERT_TRUE(waitForEnd());

        if (autoMode) {
            EXPECT_TRUE(ctx.dialogs.empty());
        } else {
            ASSERT_EQ(ctx.dialogs.calls.size(), 1u);
            EXPECT_EQ(ctx.dialogs.last().text, QStringLiteral("Eksik güncellemeniz bulunmamaktadır."));
            EXPECT_EQ(ctx.dialogs.last().icon, MessageIcon::Information);
        }
        EXPECT_EQ(field("Mevcut"), QStringLiteral("25"));
        EXPECT_EQ(field("Guncel"), QStringLiteral("25"));
        EXPECT_EQ(field("Sonuc"), QStringLiteral("0"));
        EXPECT_TRUE(server.requests().isEmpty());
        EXPECT_TRUE(ctx.desktop.startedPrograms.empty());
        EXPECT_EQ(quitCalls, 1);
    }
}

// Installed 25 and status "1-28" leave 3 updates missing (26 to 28), yet only the next one, 26, is
// fetched. Its signature is requested after the status, and the four progress steps show in the
// status label.
TEST_F(UpdaterWindowTest, FetchesTheNextUpdateVerifiesAndStartsIt) {
    installed("25");
    answerStatus(QStringLiteral("1-28\r\n"));
    const QByteArray program = programBytes(4096);
    publish(26, program);
    UpdaterWindow& w = makeWindow(false);
    QStringList statusLines;
    QObject::connect(w.downloader(), &Downloader::DownloadProgress, &w,
                     [&] { statusLines << field("Label4"); });

    EXPECT_TRUE(w.start());
    ASSERT_TRUE(waitForEnd());

    EXPECT_EQ(downloadRequests(), QStringList{QStringLiteral("/Data26.exe")});
    EXPECT_EQ(ctx.http.requestedUrls(),
              (QStringList{updateStatusUrl(QUrl(kStatusServer)).toString(), signatureUrl(26).toString()}));
    // The total 3 comes from 28 minus 25, and "1." marks the first of the missing updates.
    const QString prefix = QStringLiteral("Toplam 3 güncelleme eksik. 1. güncelleme indiriliyor. (%");
    EXPECT_EQ(statusLines, (QStringList{prefix + QStringLiteral("25)"), prefix + QStringLiteral("50)"),
                                        prefix + QStringLiteral("75)"), prefix + QStringLiteral("100)")}));
    EXPECT_EQ(field("Mevcut"), QStringLiteral("25"));
    EXPECT_EQ(field("Guncel"), QStringLiteral("28"));
    EXPECT_EQ(field("Sonuc"), QStringLiteral("3"));
    // The verified download is saved as Data.dll in the update folder with owner execute
    // permission, and handed to the desktop with no arguments.
    ASSERT_EQ(ctx.desktop.startedPrograms.size(), 1u);
    EXPECT_EQ(QFileInfo(ctx.desktop.startedPrograms[0].program).canonicalFilePath(),
              QFileInfo(dataDll()).canonicalFilePath());
    EXPECT_TRUE(ctx.desktop.startedPrograms[0].arguments.isEmpty());
    EXPECT_EQ(readAll(dataDll()), program);
    EXPECT_TRUE(QFileInfo(dataDll()).permissions().testFlag(QFileDevice::ExeOwner));
    EXPECT_TRUE(ctx.dialogs.empty());
    // After a successful start the progress bar is back at 0 and the cancel button is disabled.
    EXPECT_EQ(w.findChild<QProgressBar*>(QStringLiteral("pb"))->value(), 0);
    EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("cancel_but"))->isEnabled());
    EXPECT_EQ(quitCalls, 1);
}

TEST_F(UpdaterWindowTest, UpdateWithoutTheMakersSignatureIsNeverStarted) {
    const QByteArray program = programBytes(3000);
    QByteArray flipped = program;
    // Flips one bit of byte 2000, leaving the size unchanged, so only the content check can catch
    // it.
    flipped[2000] = char(flipped[2000] ^ 0x04);
    const UpdateKeyPair stranger = generateUpdateKeyPair();
    struct Case {
        const char* name;
        QByteArray served;
        QByteArray signed_;
        qint64 signedAs;
        const UpdateKeyPair* by;
        bool signaturePublished;
        QString signatureText; // overrides the published signature when not empty
        bool autoMode;
        QString message; // interactive: a tampered file is said to be one, a lost server is not
    } cases[] = {
        {"bit flipped in the file", flipped, program, 26, &keys, true, {}, false, kNotSigned},
        {"truncated file", program.left(2999), program, 26, &keys, true, {}, false, kNotSigned},
        {"padded file", program + "x", program, 26, &keys, true, {}, false, kNotSigned},
        {"another key", program, program, 26, &stranger, true, {}, false, kNotSigned},
        {"signature of another update number", program, program, 25, &keys, true, {}, false, kNotSigned},
        {"signature request fails", program, program, 26, &keys, false, {}, false, kNoConnection},
        {"signature answered 404", program, program, 26, &keys, true, QStringLiteral("404"), false,
         kNotSigned},
        {"bit flipped in the signature", program, program, 26, &keys, true, QStringLiteral("flip"), false,
         kNotSigned},
        {"missing signature, unattended", program, program, 26, &keys, false, {}, true, {}},
        {"bit flipped in the file, unattended", flipped, program, 26, &keys, true, {}, true, {}},
    };
    // Each case starts from cleared dialogs, started programs and text answers, so a signature
    // override from one case cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.dialogs.clear();
        ctx.desktop.startedPrograms.clear();
        ctx.http.answers.clear();
        quitCalls = 0;
        installed("25");
        answerStatus(QStringLiteral("1-26"));
        publish(26, c.served, c.signed_, c.signedAs, *c.by);
        // The signature request itself fails, which interactive runs report as a lost connection
        // rather than a bad signature.
        if (!c.signaturePublished)
            ctx.http.fail(signatureUrl(26), QStringLiteral("Not found"));
        // Re-signs the real program correctly, then flips one bit in byte 5 of the signature
        // before publishing it.
        if (c.signatureText == u"flip") {
            QByteArray sig = signUpdate(keys.secretKey, 26, program).value;
            sig[5] = char(sig[5] ^ 0x01);
            ctx.http.answer(signatureUrl(26), QString::fromLatin1(encodeUpdateSignature(sig)));
        }
        // An HTTP 404 with a body must count as an unverified signature, not as text to decode.
        if (c.signatureText == u"404")
            ctx.http.answer(signatureUrl(26), QStringLiteral("not found"), 404);
        UpdaterWindow& w = makeWindow(c.autoMode);
        bool completed = false;
        QObject::connect(w.downloader(), &Downloader::DowloadComplete, &w, [&] { completed = true; });
        EXPECT_TRUE(w.start());
        // Unattended runs neither end nor show anything after a rejected update, so the test waits
        // for the download to complete instead of for quit.
        if (c.autoMode) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, 15000));
            EXPECT_FALSE(w.hasEnded()); // idle until closed
            EXPECT_TRUE(ctx.dialogs.empty());
        } else {
            ASSERT_TRUE(waitForEnd());
            EXPECT_TRUE(completed);
            ASSERT_EQ(ctx.dialogs.calls.size(), 1u);
            EXPECT_EQ(ctx.dialogs.last().text, c.message);
            EXPECT_EQ(ctx.dialogs.last().icon, MessageIcon::Warning);
        }
        // In every case nothing is started and the rejected download is not left as Data.dll.
        EXPECT_TRUE(ctx.desktop.startedPrograms.empty());
        EXPECT_FALSE(QFileInfo::exists(dataDll()));
    }
}

TEST_F(UpdaterWindowTest, MissingOrZeroInstalledRecordEndsWithTheMessage) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"missing", QByteArray()}, {"zero", "0"}, {"not a number", "\"abc\""}};
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        ctx.dialogs.clear();
        quitCalls = 0;
        QFile::remove(file(QStringLiteral("Guncel.dll")));
        // An empty case means no record file at all, since installed() would still write the comma
        // and date.
        if (!content.isEmpty())
            installed(content);
        UpdaterWindow& w = makeWindow(false);

        // start() fails before any request, shows one error dialog and quits once.
        EXPECT_FALSE(w.start());
        ASSERT_EQ(ctx.dialogs.calls.size(), 1u);
        EXPECT_EQ(ctx.dialogs.last().text, kMissingRecord);
        EXPECT_EQ(ctx.dialogs.last().icon, MessageIcon::Error);
        EXPECT_EQ(ctx.dialogs.last().title, QStringLiteral("Hata"));
        EXPECT_EQ(quitCalls, 1);
        EXPECT_TRUE(ctx.http.requests.empty());
    }
}

// Stopping the main program must come first, while leftovers of an earlier run still exist and
// before any status, signature or download request.
TEST_F(UpdaterWindowTest, MainProgramIsStoppedBeforeAnythingElse) {
    installed("25");
    answerStatus(QStringLiteral("1-26"));
    publish(26, programBytes(2000));
    writeFile(QStringLiteral("Data.dll"), "leftover");
    writeFile(QStringLiteral("Data.exe"), "leftover");
    // The program on this tree (41), the same program on another tree (42), another program.
    const QString otherTree = QDir(dir.path()).filePath(QStringLiteral("başka ağaç"));
    // Pid 41 holds this tree's lock but runs as "VELORA", 42 holds another tree's lock, and 43 is
    // unrelated. Only 41 may be stopped, and it is asked for under the name "Velora".
    processes.running = {
        {41, QStringLiteral("VELORA")}, {42, QStringLiteral("Velora")}, {43, QStringLiteral("bash")}};
    ctx.singleInstance.holders = {{mainProgramInstanceName(dir.path()), 41},
                                  {instanceName(QStringLiteral("Velora"), otherTree), 42}};
    bool leftoverPresentWhenStopped = false;
    // Starts at 99, so if terminate is never called the check for zero requests fails.
    size_t requestsWhenStopped = 99;
    processes.onTerminate = [&] {
        leftoverPresentWhenStopped =
            QFileInfo::exists(dataDll()) && QFileInfo::exists(file(QStringLiteral("Data.exe")));
        requestsWhenStopped = ctx.http.requests.size() + server.requests().size();
    };
    // A ten-minute check delay keeps the check from running, so the test sees only what start()
    // does by itself.
    UpdaterWindow& w = makeWindow(false, 600000);

    EXPECT_TRUE(w.start());
    EXPECT_EQ(processes.pids, QList<qint64>{41});
    EXPECT_EQ(processes.names, QStringList{QStringLiteral("Velora")});
    EXPECT_EQ(processes.running.keys(), (QList<qint64>{42, 43}));
    EXPECT_TRUE(leftoverPresentWhenStopped);
    EXPECT_EQ(requestsWhenStopped, 0u);
    // Leftovers of an earlier run are gone before the check.
    EXPECT_FALSE(QFileInfo::exists(dataDll()));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("Data.exe"))));
    // The updater takes its own instance name for the folder, not the main program's.
    EXPECT_EQ(ctx.singleInstance.names, QStringList{updaterInstanceName(dir.path())});
}

// With the lock refused, start() fails at once: it quits, stops no process, shows nothing and
// sends no request.
TEST_F(UpdaterWindowTest, SecondInstanceEndsAtOnceWithoutAMessage) {
    installed("25");
    ctx.singleInstance.result = false;
    UpdaterWindow& w = makeWindow(false);

    EXPECT_FALSE(w.start());
    EXPECT_EQ(quitCalls, 1);
    EXPECT_TRUE(processes.names.isEmpty());
    EXPECT_TRUE(ctx.dialogs.empty());
    EXPECT_TRUE(ctx.http.requests.empty());
}

TEST_F(UpdaterWindowTest, UnreachableUpdateServer) {
    // Binds a free local port and then closes it, so the update URL points at a port with nothing
    // listening.
    QTcpServer probe; // a port that refuses connections once closed
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    ctx.settings.values.insert(QStringLiteral("update/base_url"),
                               QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
    probe.close();
    for (const bool autoMode : {false, true}) {
        SCOPED_TRACE(autoMode ? "/auto" : "interactive");
        ctx.dialogs.clear();
        quitCalls = 0;
        installed("25");
        answerStatus(QStringLiteral("1-26"));
        UpdaterWindow& w = makeWindow(autoMode);
        int errors = 0;
        QObject::connect(w.downloader(), &Downloader::DownloadErrors, &w, [&] { ++errors; });

        EXPECT_TRUE(w.start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return errors > 0; }, 15000));
        // Unattended: a download error shows no dialog and does not quit; the window stays idle.
        if (autoMode) {
            EXPECT_TRUE(ctx.dialogs.empty());
            EXPECT_EQ(quitCalls, 0);
            EXPECT_FALSE(w.hasEnded());
        } else {
            ASSERT_EQ(ctx.dialogs.calls.size(), 1u);
            EXPECT_EQ(ctx.dialogs.last().text, kNoConnection);
            EXPECT_EQ(quitCalls, 1);
        }
    }
}

// With no status answer the newest number stays 0, yet update 26, one after the installed 25, is
// still downloaded and started.
TEST_F(UpdaterWindowTest, NoStatusAnswerStillTriesTheUpdateAfterTheInstalledOne) {
    installed("25");
    publish(26, programBytes(1500)); // no status answer scripted: the request fails
    UpdaterWindow& w = makeWindow(false);

    EXPECT_TRUE(w.start());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(field("Guncel"), QStringLiteral("0"));
    EXPECT_EQ(downloadRequests(), QStringList{QStringLiteral("/Data26.exe")});
    EXPECT_EQ(ctx.desktop.startedPrograms.size(), 1u);
}

// The check never runs and the retry delay is 20 ms, so the question comes while nothing has
// moved. No ends the run; Yes then No asks twice. Yes with the record gone makes the next
// preparation fail with kMissingRecord. No text request is ever sent.
TEST_F(UpdaterWindowTest, RetryQuestionAfterTheDelayWithoutProgress) {
    installed("25");
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        bool removeRecord;
        QStringList expectedTexts;
    } cases[] = {
        {"no ends", {Answer::No}, false, {kRetry}},
        {"yes asks again later", {Answer::Yes, Answer::No}, false, {kRetry, kRetry}},
        {"yes prepares again", {Answer::Yes}, true, {kRetry, kMissingRecord}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.dialogs.clear();
        ctx.dialogs.answers.assign(c.answers.begin(), c.answers.end());
        quitCalls = 0;
        installed("25");
        UpdaterWindow& w = makeWindow(false, 600000, 20); // the check never comes in this test
        EXPECT_TRUE(w.start());
        // Removed after start() so the first preparation succeeds and only the one after Yes sees
        // the record missing.
        if (c.removeRecord)
            QFile::remove(file(QStringLiteral("Guncel.dll")));

        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(ctx.dialogs.texts(), c.expectedTexts);
        EXPECT_EQ(ctx.dialogs.calls.front().kind, DialogCall::Kind::Question);
        EXPECT_EQ(ctx.dialogs.calls.front().icon, MessageIcon::Question);
        EXPECT_TRUE(ctx.http.requests.empty());
    }
}

// Unattended, a 1 ms retry delay and a 50 ms wait still bring no question. Interactively, a
// progress bar above 0 counts as progress, so askRetry asks nothing.
TEST_F(UpdaterWindowTest, RetryNeverAskedInUnattendedModeOrOnceTheDownloadMoves) {
    installed("25");
    UpdaterWindow& w = makeWindow(true, 600000, 1);
    EXPECT_TRUE(w.start());
    QTest::qWait(50);
    EXPECT_TRUE(ctx.dialogs.empty());

    // Replaces the unattended window; its own check and retry are held off so only the direct
    // askRetry call matters.
    UpdaterWindow& interactive = makeWindow(false, 600000, 600000);
    EXPECT_TRUE(interactive.start());
    interactive.findChild<QProgressBar*>(QStringLiteral("pb"))->setValue(2);
    interactive.askRetry();
    EXPECT_TRUE(ctx.dialogs.empty());
}

// The first progress event on a 1 MiB download finds the partial Data.dll. It republishes a 2 KiB
// program and asks to retry, and the scripted Yes cancels the slow transfer. The second request
// fetches the small file, which is the one started, with only the retry question shown.
TEST_F(UpdaterWindowTest, RetryYesDuringASlowDownloadCancelsItBeforeTheNextOne) {
    installed("25");
    answerStatus(QStringLiteral("1-26"));
    const QByteArray big = programBytes(1024 * 1024);
    publish(26, big);
    ctx.dialogs.answers = {Answer::Yes};
    UpdaterWindow& w = makeWindow(false);
    const QByteArray small = programBytes(2048);
    int progressEvents = 0;
    bool partialSeen = false;
    QObject::connect(w.downloader(), &Downloader::DownloadProgress, &w, [&] {
        if (++progressEvents != 1)
            return;
        // Still under 1 %: the 10-second question comes now. The next try finds a quick server.
        partialSeen = QFileInfo::exists(dataDll());
        publish(26, small);
        w.askRetry();
    });

    EXPECT_TRUE(w.start());
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(partialSeen);
    EXPECT_EQ(ctx.dialogs.texts(), QStringList{kRetry}); // no "call failed", no connection message
    EXPECT_EQ(downloadRequests(),
              (QStringList{QStringLiteral("/Data26.exe"), QStringLiteral("/Data26.exe")}));
    ASSERT_EQ(ctx.desktop.startedPrograms.size(), 1u);
    EXPECT_EQ(readAll(dataDll()), small);
}

// On the first progress event the cancel button is enabled and a partial Data.dll exists. Clicking
// cancel or closing the window must stop the transfer, remove the partial file, show nothing,
// start nothing and quit once.
TEST_F(UpdaterWindowTest, CancelOrCloseDuringTheTransferRemovesThePartialFile) {
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "window closed" : "İptal");
        quitCalls = 0;
        installed("25");
        answerStatus(QStringLiteral("1-26"));
        publish(26, programBytes(64 * 1024));
        UpdaterWindow& w = makeWindow(false);
        bool partialSeen = false;
        bool cancelEnabled = false;
        QObject::connect(w.downloader(), &Downloader::DownloadProgress, &w, [&] {
            if (partialSeen)
                return;
            partialSeen = QFileInfo::exists(dataDll());
            auto* cancel = w.findChild<QPushButton*>(QStringLiteral("cancel_but"));
            cancelEnabled = cancel->isEnabled();
            if (byClosing)
                w.close();
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        int completions = 0;
        QObject::connect(w.downloader(), &Downloader::DowloadComplete, &w, [&] { ++completions; });

        EXPECT_TRUE(w.start());
        // Shown so that the button click and the close act on a visible window.
        w.show();
        ASSERT_TRUE(waitForEnd());
        EXPECT_TRUE(partialSeen);
        EXPECT_TRUE(cancelEnabled);
        EXPECT_FALSE(w.downloader()->isRunning());
        EXPECT_FALSE(QFileInfo::exists(dataDll()));
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(ctx.dialogs.empty());
        EXPECT_TRUE(ctx.desktop.startedPrograms.empty());
        EXPECT_EQ(quitCalls, 1);
    }
}

// Status answers whose first part is not "1" still carry the newest number.
TEST_F(UpdaterWindowTest, StatusAnswerEqualToTheInstalledNumberEndsWhateverItsFirstPart) {
    installed("25");
    // Installed 25 and status "0-25": the number after the dash alone decides that nothing is
    // missing, even though update 26 is published.
    answerStatus(QStringLiteral("0-25"));
    publish(26, programBytes(2000));
    makeWindow(false);
    EXPECT_TRUE(window->start());
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(field("Guncel"), QStringLiteral("25"));
    ASSERT_EQ(ctx.dialogs.calls.size(), 1u);
    EXPECT_EQ(ctx.dialogs.last().text, QStringLiteral("Eksik güncellemeniz bulunmamaktadır."));
    EXPECT_TRUE(downloadRequests().isEmpty());
    EXPECT_TRUE(ctx.desktop.startedPrograms.empty());
}

// A folder that group or others can write is refused before anything is touched. The message names
// the folder, no process is stopped and no request is sent. Full owner permissions come back after
// each pass, so the next pass starts from a folder that is not refused.
TEST_F(UpdaterWindowTest, FolderOthersCanWriteToIsRefusedBeforeAnythingHappens) {
    installed("25");
    answerStatus(QStringLiteral("1-26"));
    publish(26, programBytes(2000));
    for (const QFileDevice::Permissions extra : {QFileDevice::WriteGroup, QFileDevice::WriteOther}) {
        SCOPED_TRACE(int(extra));
        ctx.dialogs.clear();
        quitCalls = 0;
        const QFileDevice::Permissions ownerAll =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(dir.path(), ownerAll | extra));
        makeWindow(false);
        EXPECT_FALSE(window->start());
        EXPECT_EQ(quitCalls, 1);
        ASSERT_EQ(ctx.dialogs.calls.size(), 1u);
        EXPECT_TRUE(ctx.dialogs.last().text.startsWith(QStringLiteral("Güncelleme klasörü güvenli değil:")));
        EXPECT_TRUE(ctx.dialogs.last().text.contains(dir.path()));
        EXPECT_EQ(ctx.dialogs.last().icon, MessageIcon::Error);
        EXPECT_TRUE(processes.names.isEmpty()); // nothing was touched
        EXPECT_TRUE(ctx.http.requests.empty());
        ASSERT_TRUE(QFile::setPermissions(dir.path(), ownerAll));
    }
}

// A 100000-byte body sent one byte every 100 ms would take about 10000 s, while the deadline is
// 1.5 s. The test waits until the downloader has stopped after at least one request. It then
// checks that the partial file is gone, nothing was started or shown, and the window did not end.
TEST_F(UpdaterWindowTest, UnattendedRunEndsAtItsDeadlineLikeAFailedDownload) {
    installed("25");
    answerStatus(QStringLiteral("1-26"));
    HttpRoute drip; // one byte every 100 ms: the transfer timeout never fires
    drip.body = programBytes(100000);
    drip.chunkSize = 1;
    drip.chunkDelayMs = 100;
    server.setRoute(QStringLiteral("/Data26.exe"), drip);
    ctx.settings.values.insert(QStringLiteral("update/auto_deadline_ms"), QStringLiteral("1500"));
    makeWindow(true);
    bool failedOrEnded = false;
    EXPECT_TRUE(window->start());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            failedOrEnded = !window->downloader()->isRunning() && !downloadRequests().isEmpty();
            return failedOrEnded;
        },
        15000));
    EXPECT_FALSE(QFileInfo::exists(dataDll())); // the partial file went
    EXPECT_TRUE(ctx.desktop.startedPrograms.empty());
    EXPECT_TRUE(ctx.dialogs.empty()); // unattended: no message, idle until closed
    EXPECT_FALSE(window->hasEnded());
    // Fewer bytes than the whole body were sent, so the deadline, not the end of the transfer,
    // stopped the download.
    EXPECT_LT(server.bodyBytesSent(), drip.body.size());
}

TEST_F(UpdaterWindowTest, VerifiedUpdateThatCannotBeStartedIsReported) {
    installed("25");
    answerStatus(QStringLiteral("1-26"));
    publish(26, programBytes(3000));
    // The desktop reports that the program could not be started, after recording the attempt.
    ctx.desktop.startProgramResult = false;
    makeWindow(false);
    EXPECT_TRUE(window->start());
    ASSERT_TRUE(waitForEnd());
    ASSERT_EQ(ctx.desktop.startedPrograms.size(), 1u);
    ASSERT_EQ(ctx.dialogs.calls.size(), 1u);
    // A verified update that cannot be started is reported with kCallFailed, the only dialog of
    // the run.
    EXPECT_EQ(ctx.dialogs.last().text, kCallFailed);
}

} // namespace

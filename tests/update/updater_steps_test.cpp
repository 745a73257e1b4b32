/*
 * Tests the updater's steps one at a time: recognising the /auto command line, reading leading
 * numbers and the installed record Guncel.dll, taking the newest update number from the status
 * answer, building addresses, and reading size and time limits from settings. It also checks that
 * an updater folder others can change is refused. Through InstallUpdateTest, it checks that a
 * downloaded Data.dll is signature-checked, made an owner-only program, and checked again by
 * recheckVerifiedUpdate before it runs. Each refusal must leave neither the file nor a link at the
 * download path.
 */
#include "support/fake_settings.h"
#include "support/fixture_builder.h"
#include "update/update_signature.h"
#include "update/updater_steps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace velora;

namespace {

// Only a list holding the single exact argument /auto counts; no arguments, other letter case, an
// extra argument or a leading blank all refuse.
TEST(UpdaterSteps, AutoModeIsExactlyTheWholeCommandLine) {
    EXPECT_TRUE(isAutoCommandLine({QStringLiteral("/auto")}));
    const QStringList others[] = {{},
                                  {QStringLiteral("/AUTO")},
                                  {QStringLiteral("/auto"), QStringLiteral("x")},
                                  {QStringLiteral(" /auto")}};
    for (const QStringList& args : others)
        EXPECT_FALSE(isAutoCommandLine(args)) << args.join(u'|').toStdString();
}

// Blanks around the number are skipped and parsing stops at the first non-digit, so "7x" gives 7.
// Text that does not start with a number, including the empty string, gives 0, and a leading sign
// is honoured.
TEST(UpdaterSteps, LeadingNumber) {
    const std::pair<const char*, qint64> cases[] = {
        {"25", 25}, {" 25", 25}, {"25 ", 25}, {"7x", 7}, {"x7", 0}, {"", 0}, {"0", 0}, {"-3", -3}, {"+4", 4},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(text)), value) << text;
}

// The installed number is the first field of the first line, with quotes and blanks removed: "25"
// from the quoted two-line file, "26" from the bare one. A missing or empty file is a failure.
TEST(UpdaterSteps, InstalledUpdateRecord) {
    test::TempDataRoot root;
    ASSERT_TRUE(root.isValid());
    EXPECT_FALSE(readInstalledUpdateField(root.root()).ok()); // missing

    root.writeRaw(QStringLiteral("Guncel.dll"), "\"25\",\"12.03.2019\"\r\n\"24\",\"01.01.2019\"\r\n");
    EXPECT_EQ(readInstalledUpdateField(root.root()).value, QStringLiteral("25"));

    root.writeRaw(QStringLiteral("Guncel.dll"), " 26 ,12.03.2019\r\n");
    EXPECT_EQ(readInstalledUpdateField(root.root()).value, QStringLiteral("26"));

    root.writeRaw(QStringLiteral("Guncel.dll"), "");
    EXPECT_FALSE(readInstalledUpdateField(root.root()).ok());
}

// The record's file name is matched regardless of letter case.
TEST(UpdaterSteps, InstalledUpdateRecordNameIgnoresCase) {
    test::TempDataRoot root;
    root.writeRaw(QStringLiteral("GUNCEL.DLL"), "\"31\",\"12.03.2019\"\r\n");
    EXPECT_EQ(readInstalledUpdateField(root.root()).value, QStringLiteral("31"));
}

// The answer is split at dashes and the trimmed second part is the newest update. The first part's
// value does not matter, and no comparison with the installed 25 happens here. Statuses 200 and
// 204 are accepted but 302 and 500 are not, and an answer with no dash, no text or no connection
// yields nothing.
TEST(UpdaterSteps, NewestUpdateFromStatusAnswer) {
    auto answer = [](const char* text, bool ok = true, int status = 200) {
        HttpText t;
        t.ok = ok;
        t.status = status;
        t.text = QString::fromLatin1(text);
        return t;
    };
    struct Case {
        const char* name;
        HttpText answer;
        std::optional<QString> expected;
    } cases[] = {
        {"plain", answer("1-26"), QStringLiteral("26")},
        {"line end", answer("1-26\r\n"), QStringLiteral("26")},
        {"blanks", answer("  1- 28 "), QStringLiteral("28")},
        {"more parts", answer("1-26-x"), QStringLiteral("26")},
        {"no dash", answer("126"), std::nullopt},
        {"first part not 1", answer("0-26"), QStringLiteral("26")},
        {"equal to the installed 25", answer("0-25"), QStringLiteral("25")},
        {"not a number stays", answer("1-abc"), QStringLiteral("abc")},
        {"no content", answer("1-26", true, 204), QStringLiteral("26")},
        {"redirect page", answer("1-26", true, 302), std::nullopt},
        {"empty", answer(""), std::nullopt},
        {"error page", answer("1-26", true, 500), std::nullopt},
        {"no answer", answer("", false, 0), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newestUpdateFromStatus(c.answer), c.expected) << c.name;
}

// The status path is appended to the host root, while the program and signature names are appended
// to the given folder, so /updates/ is kept and no slash is doubled.
TEST(UpdaterSteps, Addresses) {
    EXPECT_EQ(updateStatusUrl(QUrl(QStringLiteral("https://www.velora.example/"))).toString(),
              QStringLiteral("https://www.velora.example/lisans_v2/con_test.php"));
    EXPECT_EQ(updateStatusUrl(QUrl(QStringLiteral("http://127.0.0.1:8080"))).toString(),
              QStringLiteral("http://127.0.0.1:8080/lisans_v2/con_test.php"));
    EXPECT_EQ(updateProgramUrl(QUrl(QStringLiteral("https://guncelleme.velora.example")), 26).toString(),
              QStringLiteral("https://guncelleme.velora.example/Data26.exe"));
    EXPECT_EQ(updateProgramUrl(QUrl(QStringLiteral("http://127.0.0.1:9/updates/")), 7).toString(),
              QStringLiteral("http://127.0.0.1:9/updates/Data7.exe"));
    EXPECT_EQ(updateSignatureUrl(QUrl(QStringLiteral("https://h.example")), 26).toString(),
              QStringLiteral("https://h.example/Data26.exe.sig"));
}

// Defaults are 2 GiB per download and 30 minutes (1800000 ms) for automatic mode. Valid settings
// replace them, even above 32 bits (5000000000), while a negative size or a non-number falls back
// to the default.
TEST(UpdaterSteps, UpdateLimitsHaveDefaultsAndSettings) {
    test::FakeSettings settings;
    EXPECT_EQ(maxUpdateBytes(settings), qint64(2) * 1024 * 1024 * 1024);
    EXPECT_EQ(autoUpdateDeadlineMs(settings), 30 * 60 * 1000);
    settings.setValue(QStringLiteral("update/max_bytes"), QStringLiteral("5000000000"));
    settings.setValue(QStringLiteral("update/auto_deadline_ms"), QStringLiteral("60000"));
    EXPECT_EQ(maxUpdateBytes(settings), qint64(5000000000));
    EXPECT_EQ(autoUpdateDeadlineMs(settings), 60000);
    settings.setValue(QStringLiteral("update/max_bytes"), QStringLiteral("-1"));
    settings.setValue(QStringLiteral("update/auto_deadline_ms"), QStringLiteral("soon"));
    EXPECT_EQ(maxUpdateBytes(settings), qint64(2) * 1024 * 1024 * 1024);
    EXPECT_EQ(autoUpdateDeadlineMs(settings), 30 * 60 * 1000);
}

// The folder is accepted only if group and others cannot write it. 0700 and 0755 pass; 0775 (group
// write), 0757 and 0777 (other write) and sticky 01777 fail with kUnsafeUpdateFolder, and a
// missing folder fails too.
TEST(UpdaterSteps, FolderThatOthersCanChangeIsRefused) {
    QTemporaryDir dir;
    const QByteArray native = QFile::encodeName(dir.path());
    const struct {
        mode_t mode;
        bool accepted;
    } cases[] = {{0700, true}, {0755, true}, {0775, false}, {0757, false}, {0777, false}, {01777, false}};
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        const Result<bool> checked = checkUpdaterFolder(dir.path());
        EXPECT_EQ(checked.ok(), c.accepted) << std::oct << c.mode;
        if (!c.accepted) {
            EXPECT_EQ(checked.failure->number, kUnsafeUpdateFolder);
        }
    }
    ::chmod(native.constData(), 0700);
    EXPECT_FALSE(checkUpdaterFolder(dir.filePath(QStringLiteral("missing"))).ok());
    // Owned by someone else (only root can hand a folder over to test it).
    if (::geteuid() == 0) {
        // Hands the folder to user and group 65534, someone other than the running root, then
        // gives it back to root.
        ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0);
        EXPECT_FALSE(checkUpdaterFolder(dir.path()).ok());
        ASSERT_EQ(::chown(native.constData(), 0, 0), 0);
    }
}

// Each test gets a fresh folder, a key pair and a 5017-byte shell script signed as update 26.
// install passes a 1 MiB limit unless a test gives another.
class InstallUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        keys = generateUpdateKeyPair();
        bytes = QByteArray("#!/bin/sh\nexit 0\n") + QByteArray(5000, 'u');
        signature = encodeUpdateSignature(signUpdate(keys.secretKey, 26, bytes).value);
        publicKey = QString::fromLatin1(keys.publicKey.toBase64());
    }
    QString downloaded() const { return dir.filePath(QStringLiteral("Data.dll")); }
    void write(const QString& path, const QByteArray& content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    // lstat reads a symbolic link itself rather than its target, and only the permission bits
    // 07777 are kept; a failed lstat leaves the zeroed struct and gives 0.
    static mode_t modeOf(const QString& path) {
        struct stat st {};
        ::lstat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    }
    Result<QString> install(qint64 maxBytes = 1 << 20) {
        return installVerifiedUpdate(downloaded(), 26, signature, publicKey, maxBytes);
    }

    QTemporaryDir dir;
    UpdateKeyPair keys;
    QByteArray bytes;
    QByteArray signature;
    QString publicKey;
};

// The download starts world-writable at 0666, yet the installed program is exactly 0700 with the
// verified bytes, and a recheck with the same inputs passes.
TEST_F(InstallUpdateTest, VerifiedBytesBecomeAnOwnerOnlyProgramCheckedAgainBeforeItRuns) {
    write(downloaded(), bytes);
    ::chmod(QFile::encodeName(downloaded()).constData(), 0666);
    const Result<QString> program = install();
    ASSERT_TRUE(program.ok()) << program.failure->description.toStdString();
    QFile f(program.value);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(modeOf(program.value), mode_t(0700));
    EXPECT_TRUE(recheckVerifiedUpdate(program.value, 26, signature, publicKey, 1 << 20).ok());
}

// After a successful install, each change must make the recheck refuse and remove the path without
// leaving a link: different bytes, mode 0777, or a symbolic link to an identical signed copy.
TEST_F(InstallUpdateTest, ProgramChangedAfterVerificationIsNotStarted) {
    const struct {
        const char* name;
        std::function<void(const QString&)> change;
    } cases[] = {
        {"bytes swapped", [this](const QString& p) { write(p, QByteArray(bytes).replace('u', 'v')); }},
        {"made writable by others",
         [](const QString& p) { ::chmod(QFile::encodeName(p).constData(), 0777); }},
        {"replaced by a link to a signed copy",
         [this](const QString& p) {
             const QString copy = dir.filePath(QStringLiteral("copy"));
             write(copy, bytes);
             QFile::remove(p);
             QFile::link(copy, p);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(downloaded(), bytes);
        const Result<QString> program = install();
        ASSERT_TRUE(program.ok());
        c.change(program.value);
        EXPECT_FALSE(recheckVerifiedUpdate(program.value, 26, signature, publicKey, 1 << 20).ok());
        EXPECT_FALSE(QFileInfo(program.value).isSymLink() || QFileInfo::exists(program.value));
    }
}

TEST_F(InstallUpdateTest, MalformedSignatureOrKeyIsRefusedBeforeTheFileIsRead) {
    // The file is over the size allowed: had it been read first, that would be the failure.
    const struct {
        const char* name;
        QByteArray signature;
        QString key;
    } cases[] = {
        {"signature that is not one", "not a signature\r\n", publicKey},
        {"signature of the wrong length", QByteArray(63, 's').toBase64(), publicKey},
        {"key that is not one", signature, QStringLiteral("not a key")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(downloaded(), bytes);
        // The 1000-byte limit is below the 5017-byte file, so kUpdateNotSigned rather than
        // ErrFileAccess shows that the signature and key were judged first; the download is still
        // deleted.
        const Result<QString> program = installVerifiedUpdate(downloaded(), 26, c.signature, c.key, 1000);
        ASSERT_FALSE(program.ok());
        EXPECT_EQ(program.failure->number, kUpdateNotSigned);
        EXPECT_FALSE(QFileInfo::exists(downloaded()));

        write(downloaded(), bytes);
        // recheckVerifiedUpdate keeps the same order and also deletes the file.
        const Result<bool> again = recheckVerifiedUpdate(downloaded(), 26, c.signature, c.key, 1000);
        ASSERT_FALSE(again.ok());
        EXPECT_EQ(again.failure->number, kUpdateNotSigned);
        EXPECT_FALSE(QFileInfo::exists(downloaded()));
    }
}

// Each refusal reports its own error number: changed bytes fail the signature, a file over 1000
// bytes or a symbolic link gives ErrFileAccess, and a missing file gives ErrFileNotFound.
TEST_F(InstallUpdateTest, RefusedDownloadsLeaveNothingToRun) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    const struct {
        const char* name;
        std::function<void()> prepare;
        qint64 maxBytes;
        int failure;
    } cases[] = {
        {"tampered", [this] { write(downloaded(), bytes + "x"); }, 1 << 20, kUpdateNotSigned},
        {"larger than allowed", [this] { write(downloaded(), bytes); }, 1000, ErrFileAccess},
        {"a link to a signed file elsewhere",
         [&] {
             write(victim, bytes);
             QFile::link(victim, downloaded());
         },
         1 << 20, ErrFileAccess},
        {"missing", [] {}, 1 << 20, ErrFileNotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the previous case left, so each case starts only from its own prepare step.
        QFile::remove(downloaded());
        c.prepare();
        const Result<QString> program = install(c.maxBytes);
        ASSERT_FALSE(program.ok());
        EXPECT_EQ(program.failure->number, c.failure);
        EXPECT_FALSE(QFileInfo(downloaded()).isSymLink() || QFileInfo::exists(downloaded()));
    }
    // The link's target was neither changed nor removed.
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

} // namespace

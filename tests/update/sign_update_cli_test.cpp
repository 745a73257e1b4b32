/*
 * Tests the command-line tool's keygen and sign-update commands by running the built program
 * through runCli and checking its exit code, output and files. Each test gets a fresh temporary
 * folder holding a newly generated key pair, with the secret half stored there as base64 and
 * owner-only permissions, and a small shell script standing as update 26. The tests check several
 * things. A written ".sig" file verifies only for its own number under the matching public key.
 * Bad arguments, keys others can read and damaged keys end with code 2 and write nothing. keygen
 * writes a working pair and never overwrites an existing key.
 */
#include "support/built_programs.h"
#include "update/update_signature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using velora::test::CliRun;
using velora::test::runCli;

namespace {

// Writes bytes to path. An ASSERT inside this void helper ends only the helper, not the calling
// test, when the file cannot be opened.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SignUpdateCli : public ::testing::Test {
protected:
    void SetUp() override {
        // As the skip message says, the variable is set when run through CTest; without it every
        // test here is skipped rather than failed.
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(dir.isValid());
        keys = generateUpdateKeyPair();
        keyFile = dir.filePath(QStringLiteral("secret.key"));
        // The key file holds the secret key as one base64 line ending in a newline.
        writeFile(keyFile, keys.secretKey.toBase64() + '\n');
        // Owner read/write only (mode 600); the permissions test below shows the tool refuses a
        // key that group or others can read.
        ASSERT_TRUE(QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // The file name carries the same number 26 that is passed as --number in the signing runs.
        update = dir.filePath(QStringLiteral("Data26.exe"));
        writeFile(update, QByteArray("#!/bin/sh\necho update\n"));
    }
    QTemporaryDir dir;
    UpdateKeyPair keys;
    QString keyFile;
    QString update;
};

// On success the tool prints only the path of the signature it wrote, which is the update path
// plus ".sig". Verifying with number 26 passes while 25 fails, so the update number is bound into
// the signature and not just the bytes.
TEST_F(SignUpdateCli, WritesASignatureTheUpdaterAccepts) {
    const CliRun r = runCli({QStringLiteral("sign-update"), QStringLiteral("--secret-key"), keyFile,
                             QStringLiteral("--number"), QStringLiteral("26"), update});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, update + QStringLiteral(".sig\n"));
    QFile sigFile(update + QStringLiteral(".sig"));
    ASSERT_TRUE(sigFile.open(QIODevice::ReadOnly));
    const Result<QByteArray> signature = decodeUpdateSignature(sigFile.readAll());
    ASSERT_TRUE(signature.ok());
    EXPECT_TRUE(verifyUpdate(keys.publicKey, 26, "#!/bin/sh\necho update\n", signature.value));
    EXPECT_FALSE(verifyUpdate(keys.publicKey, 25, "#!/bin/sh\necho update\n", signature.value));
}

// A public key file is written so that one case can pass it where the secret key belongs.
TEST_F(SignUpdateCli, BadUseWritesNothing) {
    writeFile(dir.filePath(QStringLiteral("public.key")), keys.publicKey.toBase64());
    // The cases are: no --number, number 0, the public key given as --secret-key, and an update
    // file that does not exist. Each must end with code 2 and a message on stderr.
    const QStringList cases[] = {
        {QStringLiteral("sign-update"), QStringLiteral("--secret-key"), keyFile, update},
        {QStringLiteral("sign-update"), QStringLiteral("--secret-key"), keyFile, QStringLiteral("--number"),
         QStringLiteral("0"), update},
        {QStringLiteral("sign-update"), QStringLiteral("--secret-key"),
         dir.filePath(QStringLiteral("public.key")), QStringLiteral("--number"), QStringLiteral("26"),
         update},
        {QStringLiteral("sign-update"), QStringLiteral("--secret-key"), keyFile, QStringLiteral("--number"),
         QStringLiteral("26"), dir.filePath(QStringLiteral("missing.exe"))},
    };
    for (const QStringList& args : cases) {
        const CliRun r = runCli(args);
        EXPECT_EQ(r.exitCode, 2) << args.join(u' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
    // Checked once after the loop, since every case names the same update path.
    EXPECT_FALSE(QFile::exists(update + QStringLiteral(".sig")));
}

TEST_F(SignUpdateCli, RefusesAKeyOthersCanReadAndAKeyWhosePublicHalfDoesNotMatch) {
    const QStringList sign = {QStringLiteral("sign-update"), QStringLiteral("--secret-key"), keyFile,
                              QStringLiteral("--number"),    QStringLiteral("26"),           update};
    // Group-readable first, then world-readable. Each run must be refused with a message naming
    // chmod 600, and no signature is left behind.
    for (const QFileDevice::Permissions extra : {QFileDevice::ReadGroup, QFileDevice::ReadOther}) {
        ASSERT_TRUE(QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner | extra));
        const CliRun r = runCli(sign);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("chmod 600"))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(update + QStringLiteral(".sig")));
    }
    // A damaged key (its stored public half does not match its private half) signs what nobody
    // verifies.
    QByteArray damaged = keys.secretKey;
    damaged[40] = char(damaged[40] ^ 0x01);
    writeFile(keyFile, damaged.toBase64() + '\n');
    // Restored to owner-only so the permission check passes and the refusal can only come from the
    // key check.
    ASSERT_TRUE(QFile::setPermissions(keyFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const CliRun r = runCli(sign);
    EXPECT_EQ(r.exitCode, 2);
    // The message must say the key does not verify, which tells this refusal apart from the
    // permission refusal above.
    EXPECT_TRUE(r.err.contains(QStringLiteral("does not verify"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(update + QStringLiteral(".sig")));
}

TEST_F(SignUpdateCli, KeygenWritesAPairThatSignsAndVerifies) {
    const QString secret = dir.filePath(QStringLiteral("new.secret"));
    const QString pub = dir.filePath(QStringLiteral("new.pub"));
    const CliRun made = runCli({QStringLiteral("keygen"), QStringLiteral("--secret-key"), secret,
                                QStringLiteral("--public-key"), pub});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // ReadUser and WriteUser are masked out because Qt reports them for the current user alongside
    // the owner bits; what remains must be exactly owner read/write.
    EXPECT_EQ(QFileInfo(secret).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile pubFile(pub);
    ASSERT_TRUE(pubFile.open(QIODevice::ReadOnly));
    const QByteArray pubText = pubFile.readAll();
    // keygen prints on stdout exactly the public key text it wrote to the file.
    EXPECT_EQ(made.out, QString::fromLatin1(pubText));
    const Result<QByteArray> publicKey = decodeUpdatePublicKey(QString::fromLatin1(pubText));
    ASSERT_TRUE(publicKey.ok());

    const CliRun signedIt = runCli({QStringLiteral("sign-update"), QStringLiteral("--secret-key"), secret,
                                    QStringLiteral("--number"), QStringLiteral("26"), update});
    ASSERT_EQ(signedIt.exitCode, 0) << signedIt.err.toStdString();
    QFile sigFile(update + QStringLiteral(".sig"));
    ASSERT_TRUE(sigFile.open(QIODevice::ReadOnly));
    const Result<QByteArray> signature = decodeUpdateSignature(sigFile.readAll());
    ASSERT_TRUE(signature.ok());
    // A pair made by keygen signs through sign-update, and the signature verifies with the decoded
    // public half for number 26.
    EXPECT_TRUE(verifyUpdate(publicKey.value, 26, "#!/bin/sh\necho update\n", signature.value));

    // Never over an existing key, and bad use writes nothing.
    const CliRun again = runCli({QStringLiteral("keygen"), QStringLiteral("--secret-key"), secret,
                                 QStringLiteral("--public-key"), dir.filePath(QStringLiteral("other.pub"))});
    // A second keygen onto an existing secret key fails and does not create the new public key
    // file.
    EXPECT_EQ(again.exitCode, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.pub"))));
    const CliRun half = runCli({QStringLiteral("keygen"), QStringLiteral("--secret-key"),
                                dir.filePath(QStringLiteral("lonely.secret"))});
    // Without --public-key, keygen fails and leaves no secret key file behind.
    EXPECT_EQ(half.exitCode, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("lonely.secret"))));
}

} // namespace

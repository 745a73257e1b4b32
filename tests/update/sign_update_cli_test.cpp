#include "support/built_programs.h"
#include "update/update_signature.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using velora::test::CliRun;
using velora::test::runCli;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SignUpdateCli : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
        ASSERT_TRUE(dir.isValid());
        keys = generateUpdateKeyPair();
        keyFile = dir.filePath(QStringLiteral("secret.key"));
        writeFile(keyFile, keys.secretKey.toBase64() + '\n');
        update = dir.filePath(QStringLiteral("Data26.exe"));
        writeFile(update, QByteArray("#!/bin/sh\necho update\n"));
    }
    QTemporaryDir dir;
    UpdateKeyPair keys;
    QString keyFile;
    QString update;
};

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

TEST_F(SignUpdateCli, BadUseWritesNothing) {
    writeFile(dir.filePath(QStringLiteral("public.key")), keys.publicKey.toBase64());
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
    EXPECT_FALSE(QFile::exists(update + QStringLiteral(".sig")));
}

} // namespace

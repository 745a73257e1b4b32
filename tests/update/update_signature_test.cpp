/*
 * Tests the detached signature that guards a downloaded update. A key pair from
 * generateUpdateKeyPair signs, through signUpdate, the published name for an update number
 * followed by the file's bytes, and verifyUpdate accepts that only for the same key, number and
 * bytes. The text forms of signatures and keys must round-trip through their decoders and reject
 * wrong sizes, and a committed vector pins both the signed message and the file formats. The
 * InstallVerifiedUpdate fixture writes a signed file to a temporary folder, so
 * installVerifiedUpdate either leaves an owner-only program with the verified bytes or deletes the
 * file. A last test requires the built-in public key to be a usable curve point.
 */
#include "update/update_signature.h"
#include "update/updater_steps.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>

using namespace velora;

namespace {

// Makes 5000 deterministic bytes, each i*7 mod 256 (0, 7, 14, ..., 252, then 3 at i=37), so every
// test and fixture signs the same content and index 100 holds a known byte to flip.
QByteArray updateBytes() {
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes.append(char((i * 7) & 0xFF));
    return bytes;
}

// Signs once as number 26 and checks eight variants against that one signature. Only the unchanged
// triple of key, number and bytes may verify, so a single flipped bit, one byte fewer or more,
// another key, another number or an empty signature each rejects.
TEST(UpdateSignature, SignedUpdateVerifiesOnlyAsItself) {
    const UpdateKeyPair keys = generateUpdateKeyPair();
    const UpdateKeyPair other = generateUpdateKeyPair();
    ASSERT_EQ(keys.publicKey.size(), kUpdatePublicKeyBytes);
    const QByteArray bytes = updateBytes();
    const Result<QByteArray> sig = signUpdate(keys.secretKey, 26, bytes);
    ASSERT_TRUE(sig.ok());
    ASSERT_EQ(sig.value.size(), kUpdateSignatureBytes);

    QByteArray flippedFile = bytes;
    // XOR with 0x01 changes only the lowest bit of one file byte, and 0x80 only the highest bit of
    // one signature byte: the smallest possible change on each side must still be caught.
    flippedFile[100] = char(flippedFile[100] ^ 0x01);
    QByteArray flippedSig = sig.value;
    flippedSig[10] = char(flippedSig[10] ^ 0x80);

    struct Case {
        const char* name;
        QByteArray publicKey;
        qint64 number;
        QByteArray bytes;
        QByteArray signature;
        bool valid;
    } cases[] = {
        {"as signed", keys.publicKey, 26, bytes, sig.value, true},
        {"bit flipped in the file", keys.publicKey, 26, flippedFile, sig.value, false},
        {"bit flipped in the signature", keys.publicKey, 26, bytes, flippedSig, false},
        {"truncated file", keys.publicKey, 26, bytes.left(bytes.size() - 1), sig.value, false},
        {"padded file", keys.publicKey, 26, bytes + '\0', sig.value, false},
        {"another key", other.publicKey, 26, bytes, sig.value, false},
        {"served as another number", keys.publicKey, 27, bytes, sig.value, false},
        {"empty signature", keys.publicKey, 26, bytes, QByteArray(), false},
    };
    // The case name is streamed into each failure so the broken case can be told apart from the
    // other seven.
    for (const Case& c : cases)
        EXPECT_EQ(verifyUpdate(c.publicKey, c.number, c.bytes, c.signature), c.valid) << c.name;
}

// Signature text is base64 ending in a newline; the decoder trims surrounding blanks and CR LF but
// refuses the raw binary signature, a 40-character prefix and text that is not base64. Public keys
// follow the same pattern: a 20-character prefix or an empty string is refused.
TEST(UpdateSignature, TextFormsRoundTripAndRejectWrongSizes) {
    const UpdateKeyPair keys = generateUpdateKeyPair();
    const Result<QByteArray> sig = signUpdate(keys.secretKey, 3, "abc");
    ASSERT_TRUE(sig.ok());
    const QByteArray text = encodeUpdateSignature(sig.value);
    EXPECT_TRUE(text.endsWith('\n'));
    EXPECT_EQ(decodeUpdateSignature(text).value, sig.value);
    EXPECT_EQ(decodeUpdateSignature("  " + text + "\r\n").value, sig.value);
    EXPECT_FALSE(decodeUpdateSignature(sig.value).ok()); // raw bytes are not the file format
    EXPECT_FALSE(decodeUpdateSignature(text.left(40)).ok());
    EXPECT_FALSE(decodeUpdateSignature("not base64 at all!").ok());

    const QString keyText = QString::fromLatin1(keys.publicKey.toBase64());
    EXPECT_EQ(decodeUpdatePublicKey(keyText).value, keys.publicKey);
    EXPECT_FALSE(decodeUpdatePublicKey(keyText.left(20)).ok());
    EXPECT_FALSE(decodeUpdatePublicKey(QString()).ok());

    // The secret-key decoder accepts both base64 text with a trailing newline and the raw key
    // bytes, yet refuses the public key's text. signUpdate refuses a public key given in place of
    // the secret, and it refuses update number 0.
    EXPECT_EQ(decodeUpdateSecretKey(keys.secretKey.toBase64() + '\n').value, keys.secretKey);
    EXPECT_EQ(decodeUpdateSecretKey(keys.secretKey).value, keys.secretKey);
    EXPECT_FALSE(decodeUpdateSecretKey(keys.publicKey.toBase64()).ok());
    EXPECT_FALSE(signUpdate(keys.publicKey, 3, "abc").ok());
    EXPECT_FALSE(signUpdate(keys.secretKey, 0, "abc").ok());
}

TEST(UpdateSignature, PublishedNameIsTheSignedPrefix) {
    EXPECT_EQ(updatePublishedName(26), QByteArray("Data26.exe"));
    // The prefix is part of what is signed: the same bytes signed as another name do not verify.
    const UpdateKeyPair keys = generateUpdateKeyPair();
    const QByteArray bytes = "payload";
    // Signing as number 2 over "6.exe" plus the bytes signs Data2.exe6.exepayload, which differs
    // from Data26.exepayload that number 26 checks, so the number cannot be shifted into the
    // file's bytes.
    const Result<QByteArray> asTwo = signUpdate(keys.secretKey, 2, "6.exe" + bytes);
    ASSERT_TRUE(asTwo.ok());
    EXPECT_FALSE(verifyUpdate(keys.publicKey, 26, bytes, asTwo.value));
    // What is signed is exactly the name followed by the bytes: a plain Ed25519 check of that
    // message accepts the signature, and one of the bytes alone does not.
    const Result<QByteArray> signature = signUpdate(keys.secretKey, 26, bytes);
    ASSERT_TRUE(signature.ok());
    // Calls libsodium directly so the exact signed message is pinned independently of
    // verifyUpdate; crypto_sign_verify_detached returns 0 only for a valid signature.
    auto plainCheck = [&](const QByteArray& message) {
        return crypto_sign_verify_detached(
                   reinterpret_cast<const unsigned char*>(signature.value.constData()),
                   reinterpret_cast<const unsigned char*>(message.constData()),
                   static_cast<unsigned long long>(message.size()),
                   reinterpret_cast<const unsigned char*>(keys.publicKey.constData())) == 0;
    };
    EXPECT_TRUE(plainCheck("Data26.exe" + bytes));
    EXPECT_FALSE(plainCheck(bytes));
    // verifyUpdateMessage takes the message already prefixed with the name, just as the plain
    // check does, and must agree with it in both cases.
    EXPECT_TRUE(verifyUpdateMessage(keys.publicKey, 26, "Data26.exe" + bytes, signature.value));
    EXPECT_FALSE(verifyUpdateMessage(keys.publicKey, 26, bytes, signature.value));
}

// A fixed vector made outside this code base with libsodium (tests/update/data/README.md): a
// change of the signed message or of the file formats breaks it, as it would break every updater
// already installed.
TEST(UpdateSignature, KnownAnswerVector) {
    // CTest names the source folder; __FILE__ may be relative to the build folder (ccache base_dir).
    const QString source = qEnvironmentVariable("VELORA_SOURCE_DIR");
    // Falls back to the folder of this source file when the variable is unset; both forms end in a
    // slash so file names are appended directly.
    const QString data =
        source.isEmpty() ? QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/")
                         : source + QStringLiteral("/tests/update/data/");
    // A failed open is recorded as a failure naming the file, and readAll then yields empty bytes,
    // which the checks below also refuse.
    auto read = [&](const char* name) {
        QFile f(data + QString::fromLatin1(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return f.readAll();
    };
    const QByteArray update = read("Data7.exe");
    const QByteArray signatureText = read("Data7.exe.sig");
    const Result<QByteArray> secret = decodeUpdateSecretKey(read("test_only_update_key.secret"));
    const Result<QByteArray> publicKey =
        decodeUpdatePublicKey(QString::fromLatin1(read("test_only_update_key.pub")));
    const Result<QByteArray> signature = decodeUpdateSignature(signatureText);
    ASSERT_TRUE(secret.ok() && publicKey.ok() && signature.ok());
    ASSERT_FALSE(update.isEmpty());

    EXPECT_TRUE(verifyUpdate(publicKey.value, 7, update, signature.value));
    // Number 8 must refuse the committed signature for number 7, because Data8.exe would be the
    // signed prefix instead.
    EXPECT_FALSE(verifyUpdate(publicKey.value, 8, update, signature.value));
    // The public key derived from the committed secret must equal the committed public key file.
    EXPECT_EQ(updatePublicKeyOf(secret.value), publicKey.value);
    // Ed25519 signatures are deterministic: signing again gives the committed bytes.
    const Result<QByteArray> again = signUpdate(secret.value, 7, update);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value, signature.value);
    // Encoding must reproduce the committed .sig text byte for byte, trailing newline included.
    EXPECT_EQ(encodeUpdateSignature(again.value), signatureText);
}

// Writes the signed update bytes to Data.dll in a fresh temporary folder with a new key pair on
// each SetUp; a test may call SetUp again to recreate a file that a refused install deleted.
// publicKey and signatureText give the text forms installVerifiedUpdate receives, signed for any
// number.
class InstallVerifiedUpdate : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        keys = generateUpdateKeyPair();
        bytes = updateBytes();
        path = dir.filePath(QStringLiteral("Data.dll"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QString publicKey() const { return QString::fromLatin1(keys.publicKey.toBase64()); }
    QByteArray signatureText(qint64 number) const {
        return encodeUpdateSignature(signUpdate(keys.secretKey, number, bytes).value);
    }

    QTemporaryDir dir;
    UpdateKeyPair keys;
    QByteArray bytes;
    QString path;
};

// A good install returns the same path, keeps the verified bytes, and leaves the file readable and
// executable by its owner, with no write or execute for group or others.
TEST_F(InstallVerifiedUpdate, ValidUpdateBecomesAnOwnerOnlyProgramWithTheVerifiedBytes) {
    const Result<QString> installed = installVerifiedUpdate(path, 26, signatureText(26), publicKey());
    ASSERT_TRUE(installed.ok()) << installed.failure->description.toStdString();
    EXPECT_EQ(installed.value, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    EXPECT_TRUE(p.testFlag(QFileDevice::ExeOwner));
    EXPECT_TRUE(p.testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(p.testFlag(QFileDevice::WriteGroup) || p.testFlag(QFileDevice::WriteOther));
    EXPECT_FALSE(p.testFlag(QFileDevice::ExeGroup) || p.testFlag(QFileDevice::ExeOther));
}

// Each case recreates Data.dll through SetUp and expects the refusal to delete it: a signature for
// 27, no signature, an HTML page as signature, or no public key. The final call comes after the
// last case removed the file, so it must fail with nothing left to verify.
TEST_F(InstallVerifiedUpdate, RefusedUpdateIsDeleted) {
    struct Case {
        const char* name;
        QByteArray signature;
        QString key;
    } cases[] = {
        {"other number", signatureText(27), publicKey()},
        {"missing signature", QByteArray(), publicKey()},
        {"garbage signature", "<html>404</html>", publicKey()},
        {"no public key", signatureText(26), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Result<QString> installed = installVerifiedUpdate(path, 26, c.signature, c.key);
        EXPECT_FALSE(installed.ok());
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    EXPECT_FALSE(installVerifiedUpdate(path, 26, signatureText(26), publicKey()).ok()); // nothing there
}

} // namespace

#include "support/fake_settings.h"

namespace {

TEST(UpdateSignature, DefaultPublicKeyIsAWellFormedKey) {
    const test::FakeSettings settings; // nothing set: the built-in default
    const Result<QByteArray> key = decodeUpdatePublicKey(settings.updatePublicKey());
    ASSERT_TRUE(key.ok());
    // 32 bytes are not enough: they must be a point of the curve, and not one of small order
    // (32 zero bytes decode fine and verify nothing useful).
    ASSERT_GE(sodium_init(), 0);
    EXPECT_EQ(
        crypto_core_ed25519_is_valid_point(reinterpret_cast<const unsigned char*>(key.value.constData())), 1);
    const QByteArray zeros(kUpdatePublicKeyBytes, '\0');
    EXPECT_EQ(crypto_core_ed25519_is_valid_point(reinterpret_cast<const unsigned char*>(zeros.constData())),
              0);
}

} // namespace

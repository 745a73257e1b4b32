/*
 * Signs and verifies update programs with Ed25519 through libsodium, and converts keys and
 * signatures between base64 text and raw bytes. Each signature covers the update's published file
 * name followed by its bytes, so a signature made for one update number does not verify for
 * another. Each libsodium call here is behind sodiumReady(), and the decode and sign failures
 * share one error number.
 */
#include "update/update_signature.h"

#include <sodium.h>

namespace velora {

namespace {

bool sodiumReady() {
    // The local static runs sodium_init once; a negative result makes every later call here
    // refuse.
    static const bool ready = sodium_init() >= 0; // thread-safe, once per process
    return ready;
}

Failure failure(const QString& description) {
    Failure f;
    // All failures of this file share ErrTypeMismatch and differ only in their description.
    f.number = ErrTypeMismatch;
    f.description = description;
    return f;
}

// Strict standard base64 of exactly `size` bytes.
bool decodeBase64(const QByteArray& text, int size, QByteArray& out) {
    // Surrounding whitespace, such as the newline encodeUpdateSignature adds, is trimmed first;
    // any invalid character aborts, and a correct decode of the wrong length is rejected too.
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != size)
        return false;
    out = decoded.decoded;
    return true;
}

QByteArray signedMessage(qint64 number, const QByteArray& updateBytes) {
    const QByteArray name = updatePublishedName(number);
    QByteArray message;
    message.reserve(name.size() + updateBytes.size());
    // For number 7 the message is "Data7.exe" followed by the file's bytes.
    message.append(name).append(updateBytes);
    return message;
}

} // namespace

QByteArray updatePublishedName(qint64 number) {
    return "Data" + QByteArray::number(number) + ".exe";
}

Result<QByteArray> decodeUpdatePublicKey(const QString& base64) {
    Result<QByteArray> r;
    if (!decodeBase64(base64.toLatin1(), kUpdatePublicKeyBytes, r.value))
        r.failure = failure(QStringLiteral("The update public key is not 32 bytes of base64."));
    return r;
}

Result<QByteArray> decodeUpdateSecretKey(const QByteArray& fileContent) {
    Result<QByteArray> r;
    // The key file may hold the 64 raw bytes or their base64 text; content of exactly 64 bytes is
    // taken raw without trying base64.
    if (fileContent.size() == kUpdateSecretKeyBytes)
        r.value = fileContent;
    else if (!decodeBase64(fileContent, kUpdateSecretKeyBytes, r.value))
        r.failure =
            failure(QStringLiteral("The secret key file does not hold a 64-byte Ed25519 secret key."));
    return r;
}

Result<QByteArray> decodeUpdateSignature(const QByteArray& fileContent) {
    Result<QByteArray> r;
    if (!decodeBase64(fileContent, kUpdateSignatureBytes, r.value))
        r.failure = failure(QStringLiteral("The signature is not 64 bytes of base64."));
    return r;
}

QByteArray encodeUpdateSignature(const QByteArray& signature) {
    // The newline ends the text file; decoding trims it again.
    return signature.toBase64() + '\n';
}

QByteArray updatePublicKeyOf(const QByteArray& secretKey) {
    // An empty array means no key: libsodium did not start or the secret key has the wrong size.
    if (!sodiumReady() || secretKey.size() != kUpdateSecretKeyBytes)
        return {};
    QByteArray publicKey(kUpdatePublicKeyBytes, Qt::Uninitialized);
    crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(publicKey.data()),
                                 reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return publicKey;
}

UpdateKeyPair generateUpdateKeyPair() {
    UpdateKeyPair pair;
    // If libsodium cannot start, both keys come back empty.
    if (!sodiumReady())
        return pair;
    pair.publicKey.resize(kUpdatePublicKeyBytes);
    pair.secretKey.resize(kUpdateSecretKeyBytes);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

Result<QByteArray> signUpdate(const QByteArray& secretKey, qint64 number, const QByteArray& updateBytes) {
    Result<QByteArray> r;
    if (!sodiumReady()) {
        r.failure = failure(QStringLiteral("The signing library could not be initialised."));
        return r;
    }
    // Numbers below 1 are refused, as verifyUpdateMessage refuses them too.
    if (secretKey.size() != kUpdateSecretKeyBytes || number < 1) {
        r.failure = failure(QStringLiteral("A 64-byte secret key and an update number above 0 are needed."));
        return r;
    }
    const QByteArray message = signedMessage(number, updateBytes);
    r.value.resize(kUpdateSignatureBytes);
    // A detached signature: r.value holds only the 64 signature bytes, and the signature length
    // out-parameter is not requested.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(r.value.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return r;
}

bool verifyUpdate(const QByteArray& publicKey, qint64 number, const QByteArray& updateBytes,
                  const QByteArray& signature) {
    return verifyUpdateMessage(publicKey, number, signedMessage(number, updateBytes), signature);
}

bool verifyUpdateMessage(const QByteArray& publicKey, qint64 number, const QByteArray& message,
                         const QByteArray& signature) {
    // The prefix test rejects a message built for another number before any cryptography, e.g. one
    // starting "Data8.exe" checked as number 7.
    if (!sodiumReady() || publicKey.size() != kUpdatePublicKeyBytes ||
        signature.size() != kUpdateSignatureBytes || number < 1 ||
        !message.startsWith(updatePublishedName(number)))
        return false;
    // crypto_sign_verify_detached returns 0 only when the signature matches the whole message
    // under this public key.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

} // namespace velora

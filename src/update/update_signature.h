#pragma once

#include "core/errors.h"

#include <QByteArray>
#include <QString>

namespace velora {

// Update programs are trusted only through the maker's Ed25519 signature. The signed message is
// the ASCII name the update is published under ("Data" + number + ".exe") followed by the file's
// bytes, so an old update served under a newer number does not verify.
//
// File formats:
//   signature ("DataN.exe.sig"): the 64-byte detached signature as one line of standard base64;
//   public key (setting update/public_key): the 32-byte key as standard base64;
//   secret key file: the 64-byte libsodium secret key as standard base64 text (raw 64 bytes are
//   accepted too).

constexpr int kUpdatePublicKeyBytes = 32;
constexpr int kUpdateSecretKeyBytes = 64;
constexpr int kUpdateSignatureBytes = 64;

// "Data26.exe" for update 26.
QByteArray updatePublishedName(qint64 number);

Result<QByteArray> decodeUpdatePublicKey(const QString& base64);
Result<QByteArray> decodeUpdateSecretKey(const QByteArray& fileContent);
// The signature file's text (blanks and line ends around it ignored) as 64 raw bytes.
Result<QByteArray> decodeUpdateSignature(const QByteArray& fileContent);
// The text written to a signature file: base64 and a line end.
QByteArray encodeUpdateSignature(const QByteArray& signature);

struct UpdateKeyPair {
    QByteArray publicKey; // 32 bytes
    QByteArray secretKey; // 64 bytes
};
// The public half held in a 64-byte secret key (empty when the key has another size).
QByteArray updatePublicKeyOf(const QByteArray& secretKey);
// A new random key pair (empty keys when the library cannot start).
UpdateKeyPair generateUpdateKeyPair();

// Detached signature of update `number` with these bytes.
Result<QByteArray> signUpdate(const QByteArray& secretKey, qint64 number, const QByteArray& updateBytes);
// The signed message of update `number` as one buffer: its published name followed by the
// bytes. Lets a caller read a file straight after the name and hold the update only once.
bool verifyUpdateMessage(const QByteArray& publicKey, qint64 number, const QByteArray& message,
                         const QByteArray& signature);
// True only when `signature` is the maker's signature of exactly these bytes as update `number`.
bool verifyUpdate(const QByteArray& publicKey, qint64 number, const QByteArray& updateBytes,
                  const QByteArray& signature);

} // namespace velora

#pragma once

#include "core/errors.h"
#include "core/text_rules.h"
#include "platform/http.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace velora {

// The rules of the updater program that do not depend on its window.

// File names in the updater's folder.
inline constexpr char kInstalledRecordName[] = "Guncel.dll";
inline constexpr char kDownloadedUpdateName[] = "Data.dll";
inline constexpr char kLeftoverProgramName[] = "Data.exe";
// Executable name of the main program, stopped before an update is fetched.
inline constexpr char kMainProgramName[] = "Velora";

// Unattended mode: the whole command line (the arguments after the program) is exactly "/auto".
bool isAutoCommandLine(const QStringList& arguments);

// Field 1 of the first record of "Guncel.dll" in the updater's folder, trimmed (the file name
// matched ignoring case). Fails when the file is missing, unreadable or empty.
Result<QString> readInstalledUpdateField(const QString& updaterFolder);

// The newest update number in an update status answer ("1-26" -> "26"): the part after the
// first "-" of a successful answer that starts with "1"; nullopt when the answer carries none.
std::optional<QString> newestUpdateFromStatus(const HttpText& answer);

// Address of the update status on the maker's web server.
QUrl updateStatusUrl(const QUrl& serverUrl);
// Update `number` on the update host: host + "/Data" + number + ".exe"; its signature beside it.
QUrl updateProgramUrl(const QUrl& updateHost, qint64 number);
QUrl updateSignatureUrl(const QUrl& updateHost, qint64 number);

// Checks the downloaded file against the maker's signature of update `number`. Only when it
// verifies is the file replaced by a fresh one, created exclusively, holding exactly the
// verified bytes and executable by its owner; the path to start is returned. On any failure
// the downloaded file is deleted and nothing is left to run.
Result<QString> installVerifiedUpdate(const QString& downloadedPath, qint64 number,
                                      const QByteArray& signatureText, const QString& publicKeyBase64);

} // namespace velora

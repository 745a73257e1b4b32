#pragma once

#include "core/errors.h"
#include "core/text_rules.h"
#include "platform/http.h"
#include "platform/settings.h"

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

class ProcessControl;
class SingleInstance;

// Instance names of the updater and of the main program it stops: both belong to the data tree
// whose "Guncelleme" folder the updater works in.
QString updaterInstanceName(const QString& updaterFolder);
QString mainProgramInstanceName(const QString& updaterFolder);
// Stops the main program working on the updater's data tree: the process that holds that tree's
// instance of the main program. Programs on other trees, other displays or of other users run on.
// True when one was stopped.
bool stopMainProgram(SingleInstance& instances, ProcessControl& processes, const QString& updaterFolder);

// Unattended mode: the whole command line (the arguments after the program) is exactly "/auto".
bool isAutoCommandLine(const QStringList& arguments);

// Field 1 of the first record of "Guncel.dll" in the updater's folder, trimmed (the file name
// matched ignoring case). Fails when the file is missing, unreadable or empty.
Result<QString> readInstalledUpdateField(const QString& updaterFolder);

// The newest update number in an update status answer ("1-26" -> "26", "0-25" -> "25"): the part
// after the first "-" of a 2xx answer, trimmed, whatever comes before the "-"; nullopt when the
// answer carries none (failed request, another status, no "-").
std::optional<QString> newestUpdateFromStatus(const HttpText& answer);

// Address of the update status on the maker's web server.
QUrl updateStatusUrl(const QUrl& serverUrl);
// Update `number` on the update host: host + "/Data" + number + ".exe"; its signature beside it.
QUrl updateProgramUrl(const QUrl& updateHost, qint64 number);
QUrl updateSignatureUrl(const QUrl& updateHost, qint64 number);

// The largest update accepted unless the setting update/max_bytes says otherwise.
inline constexpr qint64 kDefaultMaxUpdateBytes = qint64(2) * 1024 * 1024 * 1024;

// Setting update/max_bytes: the largest update accepted (default 2 GiB).
qint64 maxUpdateBytes(const Settings& settings);
// Setting update/auto_deadline_ms: how long "/auto" may take as a whole (default 30 minutes).
int autoUpdateDeadlineMs(const Settings& settings);

// Failure numbers of the update steps the window tells apart.
inline constexpr int kUpdateNotSigned = 1001;    // the signature does not verify (tampered, wrong key)
inline constexpr int kUnsafeUpdateFolder = 1002; // others can write to the folder, or it is not ours

// The updater works only in a folder nobody else can change: owned by this user (or by root) and
// writable by neither its group nor others. Otherwise a planted file or link could be run.
Result<bool> checkUpdaterFolder(const QString& folder);

// Checks the downloaded file against the maker's signature of update `number`. Only when it
// verifies is the file replaced by a fresh one, created exclusively without following links,
// holding exactly the verified bytes, mode 0700; the path to start is returned. The file is read
// once, through a descriptor opened without following links, and only when it is a regular file
// of this user of at most `maxBytes`. On any failure the downloaded file is deleted and nothing is
// left to run (kUpdateNotSigned when the signature does not verify).
Result<QString> installVerifiedUpdate(const QString& downloadedPath, qint64 number,
                                      const QByteArray& signatureText, const QString& publicKeyBase64,
                                      qint64 maxBytes = kDefaultMaxUpdateBytes);
// Right before the program is started: it is still a regular file of this user, mode 0700, and its
// bytes still carry the maker's signature. On failure it is deleted.
Result<bool> recheckVerifiedUpdate(const QString& programPath, qint64 number, const QByteArray& signatureText,
                                   const QString& publicKeyBase64, qint64 maxBytes = kDefaultMaxUpdateBytes);

} // namespace velora

#pragma once

#include "core/errors.h"
#include "platform/http.h"

#include <QString>
#include <optional>

namespace velora {

// Stored paths of the update files, relative to the data root.
inline constexpr const char* kInstalledUpdatePath = "Guncelleme\\Guncel.dll";
inline constexpr const char* kUpdateListFile = "Güncel.dll";
inline constexpr const char* kUpdaterPath = "Guncelleme\\Guncelleme.exe";
inline constexpr const char* kVersionText = "Sürüm 2.0.5";
inline constexpr const char* kProgramTitle = "Velora v2.0.5";

// First record of the installed-update record: the update number (as text) and its date.
struct InstalledUpdate {
    QString number;
    QString date;
};

// Reads the first record of an installed-update record file, field by field: the number, and
// the date when `fields` is 2 (the updater needs only the number).
Result<InstalledUpdate> readInstalledUpdateFile(const QString& path, int fields = 2);
// Reads "Guncelleme\Guncel.dll" under the data root (53 when missing); `fields` as above: the
// update check needs the number alone, so a record without its date does not fail it.
Result<InstalledUpdate> readInstalledUpdate(const QString& dataRoot, int fields = 2);

// Label7 of the main window: the date, a blank and 13 blanks before the version, or 15 blanks
// and the version when no update is installed.
QString updateStatusText(const std::optional<QString>& installedDate);
// The main window's caption: "Velora v2.0.5", with "  (date)" when an update is installed.
QString mainWindowCaption(const std::optional<QString>& installedDate);
// Title of the update list: "GÜNCELLEMELER (" + status text + ")".
QString updateListTitle(const QString& statusText);

// The newest update number in the server's answer "1-N": characters 3-12 of the trimmed
// answer, trimmed; nullopt when the answer carries no update information (empty, or not
// beginning with "1").
std::optional<QString> newestUpdateNumber(const QString& answer);

enum class UpdateDecision {
    Skip,         // offline, or no update information in the answer: nothing happens
    UpToDate,     // the installed update is the newest
    StartUpdater, // the installed update is older: start the updater
    MustUpdate,   // the request failed or the installed record cannot be read: the must-update
                  // message, then the end
};

// The automatic check once the status answer is known. `answer` is what the server said (or the
// failed request); `installed` is the record as read.
UpdateDecision decideUpdate(bool offline, const HttpText& answer, const Result<InstalledUpdate>& installed);

// The message shown when an update is needed but cannot be run, and the one of the launcher
// when the updater is missing.
QString mustUpdateText();
QString updaterMissingText();
QString updaterMissingTitle();

} // namespace velora

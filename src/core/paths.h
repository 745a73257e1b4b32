#pragma once

#include <QString>
#include <QStringList>

namespace velora {

// Stored paths use "\"; the file system is touched only through these functions.
// Joins the data root (a file-system folder) and a stored relative path, and finds the file:
// the exact path first, then each component matched ignoring case (Turkish-aware), so data
// copied from Windows opens. Returns the existing path; when the file is missing, the folders
// that exist (in their real letter case) followed by the rest as given, so a new file lands in
// the existing folder.
QString resolvePath(const QString& dataRoot, const QString& storedPath);
// True when the stored path names an existing file (any attributes).
bool fileExists(const QString& dataRoot, const QString& storedPath);
// "X.exe" first, then "X" (programs of the data tree); "" when neither exists.
QString resolveProgram(const QString& dataRoot, const QString& storedPathWithExe);

// Data root: --data-root DIR (from args), else the setting value (VELORA_DATA_ROOT / paths/data_root),
// else <folder of the executable>/Gümrük Mevzuatı/. Always ends with "/".
QString resolveDataRoot(const QStringList& arguments, const QString& settingValue,
                        const QString& executableFolder);
// The command-line arguments without the --data-root DIR pair (what the program sees as its command line).
QStringList withoutDataRootOption(const QStringList& arguments);

} // namespace velora

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace velora {

// Stored paths use "\"; the file system is touched only through these functions.
// Joins the data root (a file-system folder) and a stored relative path, and finds the file:
// the exact path first, then each component matched ignoring case (Turkish-aware), so data
// copied from Windows opens. Returns the existing path; when the file is missing, the folders
// that exist (in their real letter case) followed by the rest as given, so a new file lands in
// the existing folder.
// A stored path that climbs out of the tree (a ".." component) or holds a NUL resolves to "" and
// so names no file: record files are data, and data never chooses what is read or written
// outside the data root.
QString resolvePath(const QString& dataRoot, const QString& storedPath);
// resolvePath() for many stored paths under one root, listing each folder at most once: a search
// that opens every chapter file of a tree copied from Windows (names in other letters) lists
// their folder once, not once per file. For one pass over the files; a folder changed meanwhile
// is seen as it was first listed.
class PathResolver {
public:
    explicit PathResolver(const QString& dataRoot);
    QString resolve(const QString& storedPath);
    const QString& root() const { return m_root; }

private:
    const QStringList& entries(const QString& folder);
    QString m_root;
    QHash<QString, QStringList> m_listings;
};
// The stored path joined to the root as written, before any letter case is matched ("" when it
// leaves the tree): what resolvePath() gives whenever that file exists. A reader of many files
// opens this first and resolves only when it is missing, sparing an existence check per file.
QString joinedPath(const QString& dataRoot, const QString& storedPath);
// True when the stored path stays below the data root (no ".." component, no NUL).
bool staysInsideRoot(const QString& storedPath);
// True when the name is one plain file-name component (no separator, not "." or "..", no NUL):
// names read from an index that must stay inside their folder.
bool isPlainName(const QString& name);
// True when the stored path names an existing file (any attributes).
bool fileExists(const QString& dataRoot, const QString& storedPath);
// "X.exe" first, then "X" (programs of the data tree); "" when neither exists.
QString resolveProgram(const QString& dataRoot, const QString& storedPathWithExe);

// Folders of an installed copy (cmake --install, the .deb): the programs on PATH in <prefix>/bin,
// the updater in <prefix>/libexec/velora, shared files (net.html) in <prefix>/share/velora.
// Every folder ends with "/".
struct InstallLayout {
    QString prefix;
    QString binFolder;
    QString libexecFolder;
    QString shareFolder;
};
// The installed copy that `executableFolder` belongs to (the bin or libexec folder of a prefix
// whose shared-files folder exists); nullopt when the program runs from a build folder.
std::optional<InstallLayout> installLayoutOf(const QString& executableFolder);

// Where the data tree is when nothing chooses it: $XDG_DATA_HOME/Velora/Gümrük Mevzuatı/ for an
// installed copy (/usr is not the user's to write), <executableFolder>/Gümrük Mevzuatı/ otherwise.
QString defaultDataRoot(const QString& executableFolder);

// Data root: --data-root DIR (from args), else the setting value (VELORA_DATA_ROOT / paths/data_root),
// else defaultDataRoot(executableFolder). Always ends with "/".
QString resolveDataRoot(const QStringList& arguments, const QString& settingValue,
                        const QString& executableFolder);
// The updater's working folder, <data root>/Guncelleme/, wherever its executable is. Without an
// explicit data root (argument or setting) an updater that lives inside a tree's "Guncelleme"
// folder works there, as it always did; an installed or build-folder updater uses the default root.
QString resolveUpdaterFolder(const QStringList& arguments, const QString& settingValue,
                             const QString& executableFolder);
// True when `dataRoot` holds a data tree: its "Dosyalar" folder or the installed-update record
// (names matched ignoring case, as copied from Windows).
bool looksLikeDataTree(const QString& dataRoot);
// The command-line arguments without the --data-root DIR pair (what the program sees as its command line).
QStringList withoutDataRootOption(const QStringList& arguments);

} // namespace velora

/*
 * Maps stored relative paths (either separator, from record files) onto the file system under a
 * data root. It rejects any path with a ".." component or a NUL, and finds files whose letter case
 * or Unicode composition differs from what was stored. PathResolver keeps one sorted listing per
 * folder, so one pass over many files lists each folder once; resolvePath builds a fresh resolver
 * on every call. The remaining functions derive the install layout, the data root and the updater
 * folder from the arguments, a setting and the executable's folder, and return folders ending with
 * "/".
 */
#include "core/paths.h"

#include "core/text_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <dirent.h>
#include <string_view>

// Install folders relative to the prefix, given by the build (GNUInstallDirs).
#ifndef VELORA_INSTALL_BINDIR
#define VELORA_INSTALL_BINDIR "bin"
#endif
#ifndef VELORA_INSTALL_LIBEXECDIR
#define VELORA_INSTALL_LIBEXECDIR "libexec/velora"
#endif
#ifndef VELORA_INSTALL_DATADIR
#define VELORA_INSTALL_DATADIR "share/velora"
#endif

namespace velora {
namespace {

QString withSlash(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

// Same name ignoring case, the Turkish way (İ/i, I/ı) or the plain way (I/i), and ignoring the
// composed/decomposed difference of names copied from other systems.
bool sameName(const QString& a, const QString& b) {
    // The cheap comparison comes first; only when it fails are both names brought to NFC and
    // compared again, so a decomposed "ü" equals a composed one.
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const QString na = a.normalized(QString::NormalizationForm_C);
    const QString nb = b.normalized(QString::NormalizationForm_C);
    return na.compare(nb, Qt::CaseInsensitive) == 0 || turkishFold(na) == turkishFold(nb);
}

QStringList components(const QString& storedPath) {
    QString p = storedPath;
    // Empty components are dropped, so "Dosyalar\\a.txt" and "/Dosyalar/a.txt" both give the parts
    // Dosyalar and a.txt.
    p.replace(u'\\', u'/');
    return p.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

bool staysInsideRoot(const QString& storedPath) {
    if (storedPath.contains(QChar(0)))
        return false;
    const QStringList parts = components(storedPath);
    // "." components are allowed because they do not climb; only an exact ".." part is refused.
    return std::none_of(parts.cbegin(), parts.cend(), [](const QString& part) { return part == u".."; });
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

QString joinedPath(const QString& dataRoot, const QString& storedPath) {
    if (!staysInsideRoot(storedPath))
        return {};
    // Separators and empty parts are normalized here, but no letter case is matched and nothing is
    // checked on disk.
    return withSlash(dataRoot) + components(storedPath).join(u'/');
}

QString resolvePath(const QString& dataRoot, const QString& storedPath) {
    // A fresh resolver per call, so nothing listed here is reused by the next call.
    return PathResolver(dataRoot).resolve(storedPath);
}

PathResolver::PathResolver(const QString& dataRoot) : m_root(withSlash(dataRoot)) {}

const QStringList& PathResolver::entries(const QString& folder) {
    auto it = m_listings.find(folder);
    if (it != m_listings.end())
        return *it;
    // The names alone, read straight from the folder: a listing of a few hundred chapter files
    // through QDir costs more than the search that asks for it. Sorted, so that of two names
    // matching the same stored one in other letters the same is taken on every run.
    QStringList names;
    // A folder that cannot be opened gives an empty listing, and that is cached like any other, so
    // later lookups in it fail without retrying.
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name(entry->d_name);
            if (name != "." && name != "..")
                names << QFile::decodeName(entry->d_name);
        }
        ::closedir(dir);
    }
    // Sorting compares by UTF-16 code units, so the first name in the listing that matches
    // ignoring case is always the same one.
    std::sort(names.begin(), names.end());
    return *m_listings.insert(folder, names);
}

QString PathResolver::resolve(const QString& storedPath) {
    if (!staysInsideRoot(storedPath))
        return {};
    const QStringList parts = components(storedPath);
    const QString joined = m_root + parts.join(u'/');
    // Fast path: when the path exists exactly as stored, no folder is listed.
    if (QFileInfo::exists(joined))
        return joined;

    // Walk component by component; once a component is missing, the rest is joined as given,
    // so a new file still lands in the existing folder whatever its letter case.
    QString current = m_root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString exact = current + part;
        const bool last = i + 1 == parts.size();
        // Components that exist exactly as written need no listing; "." is kept as written.
        if (part == u"." || QFileInfo::exists(exact)) {
            current = last ? exact : exact + u'/';
            continue;
        }
        QString found;
        for (const QString& entry : entries(current)) {
            if (sameName(entry, part)) {
                found = entry;
                break;
            }
        }
        // Example: root "/d/", stored "Dosyalar\New\x.txt", and only "dosyalar" exists on disk;
        // the result is "/d/dosyalar/New/x.txt".
        if (found.isEmpty()) {
            QStringList rest = parts.mid(i);
            return current + rest.join(u'/');
        }
        current += found;
        if (!last)
            current += u'/';
    }
    return current;
}

bool fileExists(const QString& dataRoot, const QString& storedPath) {
    return QFileInfo(resolvePath(dataRoot, storedPath)).isFile();
}

QString resolveProgram(const QString& dataRoot, const QString& storedPathWithExe) {
    const QString withExe = resolvePath(dataRoot, storedPathWithExe);
    if (QFileInfo(withExe).isFile())
        return withExe;
    if (storedPathWithExe.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) {
        // chopped(4) removes the ".exe" in any letter case: "Guncelleme\Updater.EXE" is tried
        // again as "Guncelleme\Updater".
        const QString bare = resolvePath(dataRoot, storedPathWithExe.chopped(4));
        if (QFileInfo(bare).isFile())
            return bare;
    }
    return {};
}

std::optional<InstallLayout> installLayoutOf(const QString& executableFolder) {
    const QString folder = QDir::cleanPath(QDir(executableFolder).absolutePath());
    const QString bin = QStringLiteral(VELORA_INSTALL_BINDIR);
    const QString libexec = QStringLiteral(VELORA_INSTALL_LIBEXECDIR);
    const QString share = QStringLiteral(VELORA_INSTALL_DATADIR);
    for (const QString& relative : {bin, libexec}) {
        // Example: "/usr/bin" ends with "/bin", giving the prefix "/usr"; a program in "/bin"
        // gives an empty prefix, which becomes "/".
        const QString tail = u'/' + QDir::cleanPath(relative);
        if (!folder.endsWith(tail))
            continue;
        QString prefix = folder.chopped(tail.size());
        if (prefix.isEmpty())
            prefix = QStringLiteral("/");
        const QString prefixSlash = withSlash(prefix);
        // A folder named like bin whose prefix has no shared-files folder is not taken as
        // installed, so a build folder stays the classic layout.
        if (!QFileInfo(prefixSlash + share).isDir())
            continue;
        return InstallLayout{prefixSlash, withSlash(prefixSlash + bin), withSlash(prefixSlash + libexec),
                             withSlash(prefixSlash + share)};
    }
    return std::nullopt;
}

QString defaultDataRoot(const QString& executableFolder) {
    const QString name = QStringLiteral("Gümrük Mevzuatı");
    if (installLayoutOf(executableFolder)) {
        QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        // Falls back to the usual location when no generic data location is reported.
        if (home.isEmpty())
            home = QDir::homePath() + QStringLiteral("/.local/share");
        return withSlash(withSlash(home) + QStringLiteral("Velora/") + name);
    }
    return withSlash(withSlash(executableFolder) + name);
}

namespace {
QString explicitDataRoot(const QStringList& arguments, const QString& settingValue) {
    QString chosen;
    const QString option = QStringLiteral("--data-root");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // The first occurrence wins, and a trailing "--data-root" with no value is ignored;
        // "--data-root=" with an empty value counts as not chosen, so the setting applies.
        if (a == option && i + 1 < arguments.size()) {
            chosen = arguments[i + 1];
            break;
        }
        if (a.startsWith(option + u'=')) {
            chosen = a.mid(option.size() + 1);
            break;
        }
    }
    if (chosen.isEmpty())
        chosen = settingValue;
    return chosen;
}
} // namespace

QString resolveDataRoot(const QStringList& arguments, const QString& settingValue,
                        const QString& executableFolder) {
    QString chosen = explicitDataRoot(arguments, settingValue);
    if (chosen.isEmpty())
        chosen = defaultDataRoot(executableFolder);
    // A relative root is made absolute against the current working folder.
    return withSlash(QDir::cleanPath(QDir(chosen).absolutePath()));
}

QString resolveUpdaterFolder(const QStringList& arguments, const QString& settingValue,
                             const QString& executableFolder) {
    const QString folder = withSlash(QDir::cleanPath(QDir(executableFolder).absolutePath()));
    const bool explicitRoot = !explicitDataRoot(arguments, settingValue).isEmpty();
    if (!explicitRoot && !installLayoutOf(executableFolder)) {
        // The classic layout: the updater inside the tree, next to "Guncel.dll".
        const QString name = QFileInfo(folder.chopped(1)).fileName();
        // Either the folder is called Guncelleme in any letter case, or it holds the
        // installed-update record.
        if (sameName(name, QStringLiteral("Guncelleme")) ||
            QFileInfo(folder + QStringLiteral("Guncel.dll")).isFile())
            return folder;
    }
    const QString root = resolveDataRoot(arguments, settingValue, executableFolder);
    // The folder is found in its real letter case; when missing, "Guncelleme" is joined as
    // written.
    const QString resolved = resolvePath(root, QStringLiteral("Guncelleme"));
    return withSlash(QDir::cleanPath(resolved));
}

bool looksLikeDataTree(const QString& dataRoot) {
    if (!QFileInfo(dataRoot).isDir())
        return false;
    // Either marker is enough; the record is named with a stored path, so the same
    // case-insensitive resolution applies.
    return QFileInfo(resolvePath(dataRoot, QStringLiteral("Dosyalar"))).isDir() ||
           fileExists(dataRoot, QStringLiteral("Guncelleme\\Guncel.dll"));
}

QStringList withoutDataRootOption(const QStringList& arguments) {
    QStringList out;
    const QString option = QStringLiteral("--data-root");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == option) {
            // The value is skipped with the option, even when the option is the last argument and
            // has none.
            ++i; // and its value
            continue;
        }
        if (a.startsWith(option + u'='))
            continue;
        out.append(a);
    }
    return out;
}

} // namespace velora

#include "core/paths.h"

#include "core/text_rules.h"

#include <QDir>
#include <QFileInfo>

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
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const QString na = a.normalized(QString::NormalizationForm_C);
    const QString nb = b.normalized(QString::NormalizationForm_C);
    return na.compare(nb, Qt::CaseInsensitive) == 0 || turkishFold(na) == turkishFold(nb);
}

QStringList components(const QString& storedPath) {
    QString p = storedPath;
    p.replace(u'\\', u'/');
    return p.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

QString resolvePath(const QString& dataRoot, const QString& storedPath) {
    const QString root = withSlash(dataRoot);
    const QStringList parts = components(storedPath);
    const QString joined = root + parts.join(u'/');
    if (QFileInfo::exists(joined))
        return joined;

    // Walk component by component; once a component is missing, the rest is joined as given,
    // so a new file still lands in the existing folder whatever its letter case.
    QString current = root;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        const QString exact = current + part;
        const bool last = i + 1 == parts.size();
        if (part == u"." || part == u".." || QFileInfo::exists(exact)) {
            current = last ? exact : exact + u'/';
            continue;
        }
        QString found;
        const QStringList entries =
            QDir(current).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            if (sameName(entry, part)) {
                found = entry;
                break;
            }
        }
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
        const QString bare = resolvePath(dataRoot, storedPathWithExe.chopped(4));
        if (QFileInfo(bare).isFile())
            return bare;
    }
    return {};
}

QString resolveDataRoot(const QStringList& arguments, const QString& settingValue,
                        const QString& executableFolder) {
    QString chosen;
    const QString option = QStringLiteral("--data-root");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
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
    if (chosen.isEmpty())
        chosen = withSlash(executableFolder) + QStringLiteral("Gümrük Mevzuatı");
    return withSlash(QDir::cleanPath(QDir(chosen).absolutePath()));
}

QStringList withoutDataRootOption(const QStringList& arguments) {
    QStringList out;
    const QString option = QStringLiteral("--data-root");
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == option) {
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

/*
 * Desktop operations for Linux. Opening a file checks that it exists and that GIO knows a default
 * handler before handing its absolute path to QDesktopServices, and each failure gets its own
 * status, error number and Turkish text. Programs start detached, and extension lookups go through
 * a made-up file name.
 */
#include "platform/ui/qt_desktop.h"

#include "core/errors.h"
#include "platform/gio_associations.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace velora {

QString QtDesktop::defaultApplicationForFileName(const QString& fileName) {
    return gio::defaultApplicationForFileName(fileName);
}

OpenResult QtDesktop::openFile(const QString& path) {
    OpenResult result;
    const QFileInfo info(path);
    if (!info.exists()) {
        result.status = OpenResult::Status::Failed;
        result.errorNumber = ErrFileNotFound;
        result.description = QStringLiteral("Dosya bulunamadı");
        return result;
    }
    // Asked first so that "no application for this type" is told apart from other failures.
    if (!gio::hasDefaultApplicationForFileName(path)) {
        result.status = OpenResult::Status::NoApplication;
        result.errorNumber = ErrNoApplication;
        result.description = QStringLiteral("Bu dosya türü ile ilişkilendirilmiş bir program yok");
        return result;
    }
    // Reached only for an existing file with a handler; a refusal here is reported as a
    // file-access error.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))) {
        result.status = OpenResult::Status::Failed;
        result.errorNumber = ErrFileAccess;
        result.description = QStringLiteral("Dosya masaüstüne aktarılamadı");
    }
    return result;
}

bool QtDesktop::openUrl(const QUrl& url) {
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool QtDesktop::startProgram(const QString& program, const QStringList& arguments,
                             const QString& workingDirectory) {
    if (program.isEmpty())
        return false;
    // Program and arguments go to the new process without a shell, so spaces or quotes in
    // arguments need no escaping.
    return QProcess::startDetached(program, arguments, workingDirectory);
}

QString QtDesktop::associatedApplication(const QString& extension) {
    if (extension.isEmpty())
        return {};
    // "xlsx" and ".xlsx" are treated alike: both look up the type of "dosya.xlsx", so only the
    // extension decides the answer.
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension : QLatin1Char('.') + extension;
    return defaultApplicationForFileName(QStringLiteral("dosya") + ext);
}

} // namespace velora

#pragma once

#include "platform/desktop.h"

namespace velora {

// The Linux desktop: GIO for file-type associations, xdg-open (through QDesktopServices) for
// opening files and addresses, detached processes for programs (never through a shell).
class QtDesktop : public Desktop {
public:
    OpenResult openFile(const QString& path) override;
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments = {},
                      const QString& workingDirectory = {}) override;
    QString associatedApplication(const QString& extension) override;

    // Full path of the default application for this file name's type, or "" when none.
    static QString defaultApplicationForFileName(const QString& fileName);
};

} // namespace velora

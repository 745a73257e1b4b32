#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace velora {

// Outcome of handing a file to the desktop.
struct OpenResult {
    enum class Status { Opened, NoApplication, Failed };
    Status status = Status::Opened;
    int errorNumber = 0; // classic number shown after "Hata #" when Failed
    QString description; // what went wrong, for the message
    bool ok() const { return status == Status::Opened; }
};

// The desktop shell: file associations, browser, starting programs.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens an existing file in the application associated with its type; does not wait.
    virtual OpenResult openFile(const QString& path) = 0;
    // Opens an address in the web browser.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a program detached with arguments (no shell); false when it cannot be started.
    virtual bool startProgram(const QString& program, const QStringList& arguments = {},
                              const QString& workingDirectory = {}) = 0;
    // Full path of the default application for files with this extension (".doc"), or "".
    virtual QString associatedApplication(const QString& extension) = 0;
};

} // namespace velora

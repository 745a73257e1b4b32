// The automatic update check a second after the main window loads, and starting the updater.

#include "core/paths.h"
#include "shell/document_opener.h"
#include "shell/server_pages.h"
#include "shell/ui/main_window.h"
#include "update/update_check.h"

#include <QFileInfo>

namespace velora {

void Main::launchUpdater() {
    const QString program = resolveProgram(dataRoot(), QString::fromUtf8(kUpdaterPath));
    if (program.isEmpty()) {
        m_context.dialogs->message(updaterMissingText(), MessageIcon::Error, updaterMissingTitle());
        return;
    }
    m_context.desktop->startProgram(program, {}, QFileInfo(program).absolutePath());
}

void Main::runUpdateCheck() {
    m_timer2->stop();
    if (offline())
        return;
    const HttpText answer = m_context.http->fetchText(serverPage(*m_context.settings, page::kUpdateStatus),
                                                      m_context.settings->requestTimeoutMs());
    const auto record = readInstalledUpdate(dataRoot(), 1); // the number is all the check compares
    switch (decideUpdate(false, answer, record)) {
    case UpdateDecision::Skip:
    case UpdateDecision::UpToDate:
        return;
    case UpdateDecision::StartUpdater: {
        const QString program = resolveProgram(dataRoot(), QString::fromUtf8(kUpdaterPath));
        if (!program.isEmpty() &&
            m_context.desktop->startProgram(program, {}, QFileInfo(program).absolutePath()))
            return;
        break;
    }
    case UpdateDecision::MustUpdate:
        break;
    }
    m_context.dialogs->message(mustUpdateText(), MessageIcon::Information);
    endProgram();
}

} // namespace velora

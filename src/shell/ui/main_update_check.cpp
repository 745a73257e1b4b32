// The automatic update check a second after the main window loads, and starting the updater.

#include "core/paths.h"
#include "shell/document_opener.h"
#include "shell/server_pages.h"
#include "shell/ui/main_window.h"
#include "update/update_check.h"
#include "update/updater_launch.h"

#include <QCoreApplication>

namespace velora {

// Uses the same updater lookup as the automatic check, under the data root and then the program
// folder; when nothing is found the user gets an error message and the program keeps running.
void Main::launchUpdater() {
    const auto updater = findUpdater(dataRoot(), QCoreApplication::applicationDirPath());
    if (!updater) {
        m_context.dialogs->message(updaterMissingText(), MessageIcon::Error, updaterMissingTitle());
        return;
    }
    m_context.desktop->startProgram(updater->program, updater->arguments, updater->workingFolder);
}

// Stopping the single-shot timer keeps a check started some other way from running a second time
// when the timer fires. When offline, no request is sent and nothing is shown.
void Main::runUpdateCheck() {
    m_timer2->stop();
    if (offline())
        return;
    const HttpText answer = m_context.http->fetchText(serverPage(*m_context.settings, page::kUpdateStatus),
                                                      m_context.settings->requestTimeoutMs());
    const auto record = readInstalledUpdate(dataRoot(), 1); // the number is all the check compares
    // Skip and UpToDate return silently. A StartUpdater decision returns only when the updater was
    // found and actually started, and otherwise falls through to the same must-update message and
    // shutdown as MustUpdate.
    switch (decideUpdate(false, answer, record)) {
    case UpdateDecision::Skip:
    case UpdateDecision::UpToDate:
        return;
    case UpdateDecision::StartUpdater: {
        const auto updater = findUpdater(dataRoot(), QCoreApplication::applicationDirPath());
        if (updater &&
            m_context.desktop->startProgram(updater->program, updater->arguments, updater->workingFolder))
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

#pragma once

#include "platform/app_context.h"
#include "shell/ui/tool_windows.h"
#include "shell/ui/view_registry.h"
#include "shell/ui/web_pane.h"

#include <QString>
#include <functional>

namespace velora {

// What main() (or a test) hands to the start window and the main window.
struct ShellSetup {
    AppContext* context = nullptr;
    ViewRegistry* views = nullptr;       // child views by name
    ToolWindowRegistry* tools = nullptr; // separate tool windows by name
    WebPaneFactory webPanes;             // empty: the embedded browser
    QString programFolder;               // the program's folder (holds the local "net.html")
    QString commandLine;                 // the command line as received
    int tickIntervalMs = 100;            // start sequence tick
    int updateCheckDelayMs = 1000;       // delay of the automatic update check
    std::function<void()> endProgram;    // empty: close every window and quit the event loop
};

} // namespace velora

#pragma once

#include "platform/busy_cursor.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/http.h"
#include "platform/process_control.h"
#include "platform/settings.h"
#include "platform/single_instance.h"

#include <QString>

namespace velora {

// The seams a program's windows use, created once in main() (tests pass fakes).
struct AppContext {
    Dialogs* dialogs = nullptr;
    Desktop* desktop = nullptr;
    Http* http = nullptr;
    Clock* clock = nullptr;
    Settings* settings = nullptr;
    SingleInstance* singleInstance = nullptr;
    ProcessControl* processes = nullptr;
    BusyCursor* busyCursor = nullptr; // may stay null (no pointer feedback)
    QString dataRoot;                 // absolute file-system folder of the data tree, ending with "/"
};

} // namespace velora

/*
 * Builds the production implementation of every seam, keeps each in a unique_ptr and fills the
 * AppContext with plain pointers to them, so the context is valid only while this object lives.
 * The data root is resolved once, here, from the command line, the data-root setting and the
 * executable folder.
 */
#include "platform/ui/production_context.h"

#include "core/paths.h"
#include "platform/app_settings.h"
#include "platform/lock_file_single_instance.h"
#include "platform/proc_process_control.h"
#include "platform/qt_http.h"
#include "platform/system_clock.h"
#include "platform/ui/message_box_dialogs.h"
#include "platform/ui/override_busy_cursor.h"
#include "platform/ui/qt_desktop.h"

namespace velora {

ProductionContext::ProductionContext(const QString& programName, const QStringList& arguments,
                                     const QString& executableFolder)
    : programName_(programName), settings_(std::make_unique<AppSettings>()),
      dialogs_(std::make_unique<MessageBoxDialogs>()), desktop_(std::make_unique<QtDesktop>()),
      http_(std::make_unique<QtHttp>()), clock_(std::make_unique<SystemClock>()),
      singleInstance_(std::make_unique<LockFileSingleInstance>()),
      processes_(std::make_unique<ProcProcessControl>()),
      busyCursor_(std::make_unique<OverrideBusyCursor>()) {
    context_.dialogs = dialogs_.get();
    context_.desktop = desktop_.get();
    context_.http = http_.get();
    context_.clock = clock_.get();
    context_.settings = settings_.get();
    context_.singleInstance = singleInstance_.get();
    context_.processes = processes_.get();
    context_.busyCursor = busyCursor_.get();
    // Runs in the constructor body, after every member is built, so settings_ is ready to read.
    context_.dataRoot = resolveDataRoot(arguments, settings_->dataRootSetting(), executableFolder);
}

ProductionContext::~ProductionContext() = default;

bool ProductionContext::acquireSingleInstance() {
    // Uses the data root resolved at construction, so the lock is per program and per data tree.
    return singleInstance_->acquire(instanceName(programName_, context_.dataRoot));
}

} // namespace velora

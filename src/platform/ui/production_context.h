#pragma once

#include "platform/app_context.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace velora {

class AppSettings;
class MessageBoxDialogs;
class QtDesktop;
class QtHttp;
class SystemClock;
class LockFileSingleInstance;
class ProcProcessControl;
class OverrideBusyCursor;

// Owns the real seams of one program and hands them out as an AppContext. Create it in main()
// after the QApplication, keep it alive as long as the windows.
class ProductionContext {
public:
    // programName: the name of the single-instance lock ("Velora", "Guncelleme").
    // arguments: the command line (for --data-root); executableFolder: where the program lives.
    ProductionContext(const QString& programName, const QStringList& arguments,
                      const QString& executableFolder);
    ~ProductionContext();
    ProductionContext(const ProductionContext&) = delete;
    ProductionContext& operator=(const ProductionContext&) = delete;

    AppContext& context() { return context_; }
    const QString& programName() const { return programName_; }
    // True when no other instance of this program runs on the data root (takes that lock).
    bool acquireSingleInstance();

private:
    QString programName_;
    std::unique_ptr<AppSettings> settings_;
    std::unique_ptr<MessageBoxDialogs> dialogs_;
    std::unique_ptr<QtDesktop> desktop_;
    std::unique_ptr<QtHttp> http_;
    std::unique_ptr<SystemClock> clock_;
    std::unique_ptr<LockFileSingleInstance> singleInstance_;
    std::unique_ptr<ProcProcessControl> processes_;
    std::unique_ptr<OverrideBusyCursor> busyCursor_;
    AppContext context_;
};

} // namespace velora

#pragma once

#include "platform/app_context.h"
#include "support/fake_busy_cursor.h"
#include "support/fake_clock.h"
#include "support/fake_desktop.h"
#include "support/fake_dialogs.h"
#include "support/fake_http.h"
#include "support/fake_process_control.h"
#include "support/fake_settings.h"
#include "support/fake_single_instance.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace velora::test {

// Every seam faked, bundled into an AppContext. Without a data root a fresh temporary folder is
// used (removed with the context). Spreadsheet exports go to <data root>exports/.
class FakeContext {
public:
    FakeDialogs dialogs;
    FakeDesktop desktop;
    FakeHttp http;
    FakeClock clock;
    FakeSettings settings;
    FakeSingleInstance singleInstance;
    FakeProcessControl processes;
    FakeBusyCursor busyCursor;
    AppContext app;

    explicit FakeContext(const QString& dataRoot = {}) {
        QString root = dataRoot;
        if (root.isEmpty()) {
            tempDir_ = std::make_unique<QTemporaryDir>();
            root = tempDir_->path();
        }
        if (!root.endsWith(QLatin1Char('/')))
            root += QLatin1Char('/');
        app.dialogs = &dialogs;
        app.desktop = &desktop;
        app.http = &http;
        app.clock = &clock;
        app.settings = &settings;
        app.singleInstance = &singleInstance;
        app.processes = &processes;
        app.busyCursor = &busyCursor;
        app.dataRoot = root;
        // Exports land inside the test's own folder, never in the user's documents.
        settings.values.insert(QStringLiteral("paths/export_folder"), root + QStringLiteral("exports/"));
        settings.values.insert(QStringLiteral("paths/save_folder"), root + QStringLiteral("saved/"));
    }
    FakeContext(const FakeContext&) = delete;
    FakeContext& operator=(const FakeContext&) = delete;

    AppContext& context() { return app; }
    operator AppContext&() { return app; }
    const QString& dataRoot() const { return app.dataRoot; }
    // File-system path of a file below the data root ("logs/x.log").
    QString path(const QString& relative) const { return app.dataRoot + relative; }

private:
    std::unique_ptr<QTemporaryDir> tempDir_;
};

} // namespace velora::test

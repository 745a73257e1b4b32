#pragma once

#include "platform/app_context.h"
#include "update/downloader.h"

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace velora {

struct UpdaterOptions {
    bool autoMode = false;    // the command line was "/auto"
    QString folder;           // the updater's own folder (where "Guncel.dll" lives)
    int checkDelayMs = 1500;  // Timer1: from the preparation to the check
    int retryDelayMs = 10000; // Timer2: the retry question when nothing moved
    // Ends the program; by default the application's event loop is told to quit.
    std::function<void()> quit;
};

// The updater's window "main": stops the main program, checks for the next update, downloads it
// with `dl`, and starts it only after the maker's signature has been verified.
class UpdaterWindow : public QWidget {
    Q_OBJECT
public:
    UpdaterWindow(AppContext& context, UpdaterOptions options, QWidget* parent = nullptr);
    ~UpdaterWindow() override;

    // The start sequence. False when the updater ended during it (another instance runs, the
    // installed-update record is missing).
    bool start();
    bool hasEnded() const { return m_ended; }
    Downloader* downloader() { return m_dl; }

    // The steps, public so the flow can be driven step by step.
    void prepare();
    void check();    // Timer1
    void askRetry(); // Timer2
    void downloadStep();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void onDownloadEvents(const QString& text);
    void onDownloadProgress(const QString& percent);
    void onDownloadComplete();
    void onDownloadErrors(const QString& text);
    void downloadFailed();
    void signatureFailed();
    void deadlinePassed();
    void endUpdater();
    QString downloadPath() const;

    AppContext& m_context;
    UpdaterOptions m_options;
    Downloader* m_dl = nullptr;
    QLabel* m_status = nullptr;         // Label4
    QProgressBar* m_progress = nullptr; // pb
    QPushButton* m_cancel = nullptr;    // cancel_but
    QLabel* m_installed = nullptr;      // Mevcut
    QLabel* m_newest = nullptr;         // Guncel
    QLabel* m_missing = nullptr;        // Sonuc
    QTimer* m_checkTimer = nullptr;     // Timer1
    QTimer* m_retryTimer = nullptr;     // Timer2
    QTimer* m_deadline = nullptr;       // "/auto" as a whole may take this long
    qint64 m_updateNumber = 0;
    bool m_checking = false;
    bool m_ended = false;
    bool m_gaveUp = false; // the "/auto" deadline passed
};

} // namespace velora

#pragma once

#include "fulltext/document_text.h"
#include "fulltext/fulltext_index.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <thread>

namespace velora::fulltext {

// Brings a data tree's index up to date on a thread of its own, so the program never waits for
// it: at start, and again when asked (after an update is installed). Progress and the end are
// signalled on the object's thread. One run at a time; a request during a run runs once more after it.
class BackgroundIndexer : public QObject {
    Q_OBJECT
public:
    explicit BackgroundIndexer(QString dataRoot, QString indexPath = {}, QObject* parent = nullptr);
    ~BackgroundIndexer() override; // cancels and waits for the run

    // The indexer of the program (created on first use for that data root; nullptr before).
    static BackgroundIndexer* instance();
    static BackgroundIndexer* ensureInstance(const QString& dataRoot);
    // Makes `indexer` the program's (tests give one that keeps its index in a temporary folder).
    static void setInstance(BackgroundIndexer* indexer);

    void start();
    void cancel();
    bool isRunning() const { return m_running; }
    const QString& indexPath() const { return m_indexPath; }
    const QString& dataRoot() const { return m_dataRoot; }
    // "" while nothing is known; then "Metin dizini: …" during a run, and its outcome after it.
    const QString& statusText() const { return m_status; }
    const IndexStats& lastStats() const { return m_stats; }
    void setExtractorSettings(const ExtractorSettings& settings) { m_settings = settings; }
    const ExtractorSettings& extractorSettings() const { return m_settings; }

signals:
    void progress(int done, int total);
    void statusChanged(const QString& text);
    void finished();

private:
    void run();
    void joinThread();
    QString m_dataRoot;
    QString m_indexPath;
    ExtractorSettings m_settings;
    std::thread m_thread;
    std::atomic<bool> m_cancel{false};
    bool m_running = false;
    bool m_again = false;
    QString m_status;
    IndexStats m_stats;
};

} // namespace velora::fulltext

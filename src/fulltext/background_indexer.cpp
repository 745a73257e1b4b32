/*
 * Runs one index update at a time on a worker std::thread and hands results back through queued
 * calls on the object's own thread. start() launches run(), which opens the index, builds the
 * catalogue and updates the index. Progress and the outcome are posted as lambdas, so m_running,
 * m_again, m_status and m_stats change only on the owner's thread, while the worker reads
 * m_cancel.
 */
#include "fulltext/background_indexer.h"

#include "fulltext/document_catalogue.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velora::fulltext {

namespace {
BackgroundIndexer* g_instance = nullptr;
}

BackgroundIndexer::BackgroundIndexer(QString dataRoot, QString indexPath, QObject* parent)
    : QObject(parent), m_dataRoot(std::move(dataRoot)),
      m_indexPath(indexPath.isEmpty() ? defaultIndexPath(m_dataRoot) : std::move(indexPath)) {}

// The flag is set first so the update can stop early, and the join waits only until it notices.
BackgroundIndexer::~BackgroundIndexer() {
    m_cancel = true;
    joinThread();
    if (g_instance == this)
        g_instance = nullptr;
}

BackgroundIndexer* BackgroundIndexer::instance() {
    return g_instance;
}

void BackgroundIndexer::setInstance(BackgroundIndexer* indexer) {
    g_instance = indexer;
}

BackgroundIndexer* BackgroundIndexer::ensureInstance(const QString& dataRoot) {
    // Another data root replaces the indexer; the delete cancels and joins its run first.
    if (g_instance && g_instance->dataRoot() != dataRoot) {
        delete g_instance;
        g_instance = nullptr;
    }
    if (!g_instance)
        g_instance = new BackgroundIndexer(dataRoot);
    return g_instance;
}

void BackgroundIndexer::joinThread() {
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundIndexer::cancel() {
    m_cancel = true;
    m_again = false;
}

// m_running stays true until the final posted lambda runs. Calls in that window only set m_again,
// so any number of them gives one rerun.
void BackgroundIndexer::start() {
    if (m_running) {
        m_again = true;
        return;
    }
    // A finished worker's std::thread stays joinable and must be joined before a new thread is
    // assigned to it.
    joinThread();
    m_cancel = false;
    m_running = true;
    m_status = indexProgressText(0, 0);
    emit statusChanged(m_status);
    m_thread = std::thread([this] { run(); });
}

void BackgroundIndexer::run() {
    QPointer<BackgroundIndexer> self(this);
    auto post = [self](std::function<void(BackgroundIndexer&)> f) {
        QMetaObject::invokeMethod(
            self.data(),
            [self, f] {
                // The QPointer drops posted work when the object was destroyed before the queue
                // reached it.
                if (self)
                    f(*self);
            },
            Qt::QueuedConnection);
    };
    QString outcome;
    IndexStats stats;
    auto opened = FullTextIndex::open(m_indexPath);
    if (!opened.ok()) {
        outcome = u"Metin dizini kurulamadı: "_s + opened.failure->description;
    } else {
        QElapsedTimer throttle;
        throttle.start();
        const auto catalogue = documentCatalogue(m_dataRoot, &m_cancel);
        const Result<IndexStats> r = opened.value->update(
            m_dataRoot, catalogue, m_settings,
            [&](int done, int total) {
                // At most one report per 100 ms, but the first (done 0) and the last (done ==
                // total) always pass.
                if (throttle.elapsed() < 100 && done != 0 && done != total)
                    return;
                throttle.restart();
                post([done, total](BackgroundIndexer& b) {
                    b.m_status = indexProgressText(done, total);
                    emit b.progress(done, total);
                    emit b.statusChanged(b.m_status);
                });
            },
            &m_cancel);
        if (!r.ok())
            outcome = u"Metin dizini güncellenemedi: "_s + r.failure->description;
        else if (r.value.cancelled)
            outcome = u"Metin dizini: durduruldu"_s;
        else
            outcome = indexProgressText(r.value.documents, r.value.documents) +
                      (r.value.failed > 0 ? u" (%1 belge okunamadı)"_s.arg(r.value.failed) : QString());
        stats = r.value;
    }
    post([outcome, stats](BackgroundIndexer& b) {
        b.m_running = false;
        b.m_stats = stats;
        b.m_status = outcome;
        emit b.statusChanged(outcome);
        emit b.finished();
        if (b.m_again) {
            b.m_again = false;
            b.start();
        }
    });
}

} // namespace velora::fulltext

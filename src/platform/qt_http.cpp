#include "platform/qt_http.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace velora {

QtHttp::QtHttp() = default;

QtHttp::~QtHttp() = default;

HttpText QtHttp::fetchText(const QUrl& url, int timeoutMs) {
    HttpText result;
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.error = QStringLiteral("Invalid address: ") + url.toString();
        return result;
    }
    QNetworkRequest request(url);
    // Status answers must be fresh every time.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(std::max(1, timeoutMs));

    // The read limit below reaches Qt's network thread only after the request has started: on a
    // connection kept from an earlier request the answer can come first and is then read without
    // limit. A manager per request keeps no connection (and requests may overlap in nested loops).
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(request);
    // Hold no more than the largest answer (plus one byte to tell that it is too long).
    reply->setReadBufferSize(kMaxHttpTextBytes + 1);
    // Said again once the answer has begun, in case the network thread started without it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [reply] { reply->setReadBufferSize(kMaxHttpTextBytes + 1); });
    QEventLoop loop;
    bool tooLong = false;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (reply->bytesAvailable() > kMaxHttpTextBytes) {
            tooLong = true;
            reply->abort(); // at once: whatever is still on its way is dropped, not kept
            loop.quit();
        }
    });
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(std::max(1, timeoutMs));
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!tooLong && reply->bytesAvailable() > kMaxHttpTextBytes)
        tooLong = true;
    if (tooLong) {
        reply->abort();
        result.error = QStringLiteral("The answer is longer than %1 bytes").arg(kMaxHttpTextBytes);
        delete reply;
        return result;
    }
    if (timedOut && !reply->isFinished()) {
        reply->abort();
        result.error = QStringLiteral("Timed out after %1 ms").arg(timeoutMs);
        delete reply;
        return result;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
        result.ok = true;
        result.status = status.toInt();
        result.text = QString::fromUtf8(reply->readAll());
    } else {
        result.error = reply->errorString();
    }
    delete reply;
    return result;
}

} // namespace velora

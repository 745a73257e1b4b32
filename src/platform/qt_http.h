#pragma once

#include "platform/http.h"

#include <QByteArray>

class QNetworkAccessManager;

namespace velora {

// Text requests over Qt Network. Waits in a local event loop (windows keep painting) with a time
// limit; a refused connection, an unknown host or the time limit give ok = false.
class QtHttp : public Http {
public:
    QtHttp();
    ~QtHttp() override;
    QtHttp(const QtHttp&) = delete;
    QtHttp& operator=(const QtHttp&) = delete;

    HttpText fetchText(const QUrl& url, int timeoutMs) override;

private:
    QNetworkAccessManager* manager_;
};

} // namespace velora

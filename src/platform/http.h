#pragma once

#include <QString>
#include <QUrl>

namespace velora {

struct HttpText {
    bool ok = false; // an answer arrived (any status)
    int status = 0;  // HTTP status code when ok
    QString text;    // the body, decoded as UTF-8
    QString error;   // why the request failed, when !ok
};

// Plain text requests to the maker's web server. Waits for the answer (a local event loop keeps
// windows painting) but never longer than timeoutMs.
class Http {
public:
    virtual ~Http() = default;
    virtual HttpText fetchText(const QUrl& url, int timeoutMs) = 0;
};

} // namespace velora

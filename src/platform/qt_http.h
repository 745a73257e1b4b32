#pragma once

#include "platform/http.h"

#include <QByteArray>

namespace velora {

// Answers are short texts (a status, a signature, exchange rates): a body longer than this fails
// the request, so a hostile server cannot make the program hold hundreds of megabytes.
inline constexpr qsizetype kMaxHttpTextBytes = 16 * 1024;

// Text requests over Qt Network. Waits in a local event loop (windows keep painting) with a time
// limit; a refused connection, an unknown host, the time limit or an answer longer than
// kMaxHttpTextBytes give ok = false.
class QtHttp : public Http {
public:
    QtHttp();
    ~QtHttp() override;
    QtHttp(const QtHttp&) = delete;
    QtHttp& operator=(const QtHttp&) = delete;

    HttpText fetchText(const QUrl& url, int timeoutMs) override;
};

} // namespace velora

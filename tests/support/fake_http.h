#pragma once

#include "platform/http.h"

#include <QHash>
#include <QString>
#include <QUrl>
#include <vector>

namespace velora::test {

struct HttpRequest {
    QUrl url;
    int timeoutMs = 0;
};

// Answers from a table of URL -> answer; an unknown URL fails like an unreachable host.
class FakeHttp : public Http {
public:
    std::vector<HttpRequest> requests;
    QHash<QString, HttpText> answers; // key: QUrl::toString()

    // An answer with status 200 (or `status`) and this body.
    void answer(const QUrl& url, const QString& body, int status = 200) {
        HttpText t;
        t.ok = true;
        t.status = status;
        t.text = body;
        answers.insert(url.toString(), t);
    }
    // A request that fails (refused, timed out).
    void fail(const QUrl& url, const QString& error = QStringLiteral("Connection refused")) {
        HttpText t;
        t.ok = false;
        t.error = error;
        answers.insert(url.toString(), t);
    }

    HttpText fetchText(const QUrl& url, int timeoutMs) override {
        requests.push_back({url, timeoutMs});
        const auto it = answers.constFind(url.toString());
        if (it != answers.constEnd())
            return *it;
        HttpText t;
        t.error = QStringLiteral("Host not found");
        return t;
    }

    QStringList requestedUrls() const {
        QStringList out;
        for (const auto& r : requests)
            out << r.url.toString();
        return out;
    }
};

} // namespace velora::test

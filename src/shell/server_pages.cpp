/*
 * Builds page addresses on the configured server, including the references page with an optional
 * province filter, and checks that the server answers.
 */
#include "shell/server_pages.h"

#include "platform/http.h"
#include "platform/settings.h"

namespace velora {

// A "/" is added only when the base lacks one, so a base with or without a trailing slash gives
// the same page address.
QUrl serverPage(const QUrl& base, const QString& path) {
    QString text = base.toString();
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    return QUrl(text + path);
}

QUrl serverPage(const Settings& settings, const QString& path) {
    return serverPage(settings.serverUrl(), path);
}

// The province is appended as given after "&sehir="; an empty province leaves only "v=normal".
QUrl referencesPage(const Settings& settings, const QString& province) {
    QUrl url = serverPage(settings, page::kReferences);
    QString query = QStringLiteral("v=normal");
    if (!province.isEmpty())
        query += QStringLiteral("&sehir=") + province;
    url.setQuery(query);
    return url;
}

// Reachable only when the fetch succeeds within the configured timeout and the trimmed body is
// exactly "1"; any other answer gives false.
bool serverReachable(Http& http, const Settings& settings) {
    const HttpText answer =
        http.fetchText(serverPage(settings, page::kReachability), settings.reachabilityTimeoutMs());
    return answer.ok && answer.text.trimmed() == QLatin1String("1");
}

} // namespace velora

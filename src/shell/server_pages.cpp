#include "shell/server_pages.h"

#include "platform/http.h"
#include "platform/settings.h"

namespace velora {

QUrl serverPage(const Settings& settings, const QString& path) {
    QString base = settings.serverUrl().toString();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return QUrl(base + path);
}

QUrl referencesPage(const Settings& settings, const QString& province) {
    QUrl url = serverPage(settings, page::kReferences);
    QString query = QStringLiteral("v=normal");
    if (!province.isEmpty())
        query += QStringLiteral("&sehir=") + province;
    url.setQuery(query);
    return url;
}

bool serverReachable(Http& http, const Settings& settings) {
    const HttpText answer =
        http.fetchText(serverPage(settings, page::kReachability), settings.reachabilityTimeoutMs());
    return answer.ok && answer.text.trimmed() == QLatin1String("1");
}

} // namespace velora

#pragma once

#include <QString>
#include <QUrl>

namespace velora {

class Settings;
class Http;

// Paths on the maker's web server.
namespace page {
inline constexpr const char* kReachability = "lisans_v2/net_control.php?";
inline constexpr const char* kReferences = "lisans_v2/mini_referans.php";
inline constexpr const char* kAnnouncements = "lisans_v2/mini_program3.php";
inline constexpr const char* kHeader = "lisans_v2/mini_baslik.php";
inline constexpr const char* kRates = "lisans_v2/doviz_kurlari.php?";
inline constexpr const char* kUpdateStatus = "lisans_v2/con_test.php";
inline constexpr const char* kContact = "index.php?id=iletisim";
inline constexpr const char* kReferenceRequest = "index.php?id=referans_talep";
inline constexpr const char* kAllReferences = "index.php?id=referans";
} // namespace page

// The central bank's daily exchange-rate file.
inline constexpr const char* kCentralBankRates = "https://www.tcmb.gov.tr/kurlar/today.xml";

// Server base address followed by a path, with exactly one "/" between them.
QUrl serverPage(const QUrl& base, const QString& path);
// The same with the base address from the settings.
QUrl serverPage(const Settings& settings, const QString& path);
inline QUrl serverPage(const Settings& settings, const char* path) {
    return serverPage(settings, QString::fromUtf8(path));
}

// The references page, optionally for one province.
QUrl referencesPage(const Settings& settings, const QString& province = {});

// The reachability test: a GET whose trimmed answer is "1" when the server can be reached.
// Waits at most the reachability time limit.
bool serverReachable(Http& http, const Settings& settings);

} // namespace velora

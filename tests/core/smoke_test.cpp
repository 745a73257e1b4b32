/*
 * Checks the defaults that velora::Settings gives when nothing is stored, using MapSettings, which
 * keeps values in a std::map and returns the fallback for any key it lacks.
 */
#include "platform/settings.h"
#include <gtest/gtest.h>
#include <map>

namespace {
class MapSettings : public velora::Settings {
public:
    std::map<QString, QString> values;
    QString value(const QString& key, const QString& fallback) const override {
        auto it = values.find(key);
        return it == values.end() ? fallback : it->second;
    }
    void setValue(const QString& key, const QString& value) override { values[key] = value; }
};
} // namespace

TEST(Settings, DefaultsAreHttpsAndTimeoutsPositive) {
    MapSettings s;
    EXPECT_EQ(s.serverUrl().scheme(), QStringLiteral("https"));
    EXPECT_EQ(s.reachabilityTimeoutMs(), 3000);
    // A value under server/timeout_ms that is not a number must still leave requestTimeoutMs at
    // its default of 10000.
    s.setValue(QStringLiteral("server/timeout_ms"), QStringLiteral("abc"));
    EXPECT_EQ(s.requestTimeoutMs(), 10000);
}

#include "platform/app_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;

namespace {

// Sets an environment variable for the length of a test, restoring the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        old_ = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

struct OverrideCase {
    const char* key;
    const char* variable;
};

class AppSettingsOverrideTest : public ::testing::TestWithParam<OverrideCase> {};

} // namespace

TEST_P(AppSettingsOverrideTest, EnvironmentWinsOverTheFileAndEmptyCountsAsUnset) {
    const OverrideCase c = GetParam();
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("Velora.conf")));
    const QString key = QString::fromLatin1(c.key);
    EXPECT_EQ(AppSettings::environmentVariableFor(key), QString::fromLatin1(c.variable));

    settings.setValue(key, QStringLiteral("from-file"));
    {
        ScopedEnv env(c.variable, QByteArrayLiteral("from-env"));
        EXPECT_EQ(settings.value(key, QStringLiteral("fallback")), QStringLiteral("from-env"));
    }
    {
        ScopedEnv env(c.variable, QByteArray());
        EXPECT_EQ(settings.value(key, QStringLiteral("fallback")), QStringLiteral("from-file"));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, AppSettingsOverrideTest,
                         ::testing::Values(OverrideCase{"paths/data_root", "VELORA_DATA_ROOT"},
                                           OverrideCase{"server/base_url", "VELORA_SERVER_URL"},
                                           OverrideCase{"update/base_url", "VELORA_UPDATE_URL"},
                                           OverrideCase{"update/public_key", "VELORA_UPDATE_PUBLIC_KEY"}));

TEST(AppSettingsTest, ValuesPersistInTheFileAndDefaultsApplyWhenUnset) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Velora.conf"));
    {
        AppSettings settings(file);
        EXPECT_EQ(settings.requestTimeoutMs(), 10000);
        EXPECT_EQ(settings.reachabilityTimeoutMs(), 3000);
        EXPECT_EQ(settings.userName(), QString());
        settings.setValue(QStringLiteral("user/name"), QStringLiteral("Gümrük Müşavirliği A.Ş."));
        settings.setValue(QStringLiteral("server/timeout_ms"), QStringLiteral("250"));
    }
    AppSettings reopened(file);
    EXPECT_EQ(reopened.userName(), QStringLiteral("Gümrük Müşavirliği A.Ş."));
    EXPECT_EQ(reopened.requestTimeoutMs(), 250);
    EXPECT_TRUE(AppSettings::environmentVariableFor(QStringLiteral("user/name")).isEmpty());
}

TEST(AppSettingsTest, ServerUrlComesFromTheEnvironment) {
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("Velora.conf")));
    ScopedEnv env("VELORA_SERVER_URL", QByteArrayLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(settings.serverUrl(), QUrl(QStringLiteral("http://127.0.0.1:8080/")));
}

/*
 * Tests AppSettings: for four keys an environment variable overrides the stored value, and an
 * empty variable counts as unset. Values persist across instances and defaults apply when nothing
 * is stored. When privileged, the update signing key is read only from a root-owned file that
 * others cannot write, and otherwise falls back to the built-in key. ScopedEnv sets and restores
 * the environment around each check. The file test points QSettings' user paths at a temporary
 * home and checks that an ini file is copied once into the conf file for an ordinary user and
 * ignored for root.
 */
#include "platform/app_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace velora;

namespace {

// Sets an environment variable for the length of a test, restoring the old value after.
class ScopedEnv {
public:
    // had_ is captured before qputenv so the destructor knows whether to restore the old value or
    // unset the variable.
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

// Pairs a settings key with the environment variable expected to override it.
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
    settings.setPrivileged(false); // an ordinary user, whoever runs the tests
    const QString key = QString::fromLatin1(c.key);
    EXPECT_EQ(AppSettings::environmentVariableFor(key), QString::fromLatin1(c.variable));

    settings.setValue(key, QStringLiteral("from-file"));
    {
        ScopedEnv env(c.variable, QByteArrayLiteral("from-env"));
        EXPECT_EQ(settings.value(key, QStringLiteral("fallback")), QStringLiteral("from-env"));
    }
    {
        // The variable exists but is empty, so the lookup falls through to the stored value.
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
        // With no file yet, the defaults are 10000 ms and 3000 ms.
        EXPECT_EQ(settings.requestTimeoutMs(), 10000);
        EXPECT_EQ(settings.reachabilityTimeoutMs(), 3000);
        EXPECT_EQ(settings.userName(), QString());
        settings.setValue(QStringLiteral("user/name"), QStringLiteral("Gümrük Müşavirliği A.Ş."));
        // Stored as the string "250" but read back as the integer 250.
        settings.setValue(QStringLiteral("server/timeout_ms"), QStringLiteral("250"));
    }
    AppSettings reopened(file);
    EXPECT_EQ(reopened.userName(), QStringLiteral("Gümrük Müşavirliği A.Ş."));
    EXPECT_EQ(reopened.requestTimeoutMs(), 250);
    // user/name has no environment variable, so the mapping returns an empty string.
    EXPECT_TRUE(AppSettings::environmentVariableFor(QStringLiteral("user/name")).isEmpty());
}

TEST(AppSettingsTest, ServerUrlComesFromTheEnvironment) {
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("Velora.conf")));
    ScopedEnv env("VELORA_SERVER_URL", QByteArrayLiteral("http://127.0.0.1:8080/"));
    EXPECT_EQ(settings.serverUrl(), QUrl(QStringLiteral("http://127.0.0.1:8080/")));
}
// Run by root, the updater must not take its signing key from what a user can set.
TEST(AppSettingsTest, RunAsRootTheSigningKeyComesOnlyFromARootOwnedFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Velora.conf"));
    // Read from a fresh instance before anything is stored, this gives the built-in key that the
    // fallbacks are compared against.
    const QString builtIn = AppSettings(file).updatePublicKey(); // nothing stored yet
    AppSettings settings(file);
    settings.setValue(QStringLiteral("update/public_key"), QStringLiteral("from-file"));
    ScopedEnv env("VELORA_UPDATE_PUBLIC_KEY", QByteArrayLiteral("from-env"));
    const QByteArray native = QFile::encodeName(file);

    settings.setPrivileged(false);
    EXPECT_EQ(settings.updatePublicKey(), QStringLiteral("from-env"));

    settings.setPrivileged(true);
    // The test process created the file, so root owns it only when the effective uid is 0.
    const bool rootOwnsTheFile = ::geteuid() == 0;
    // Mode 0644 lets only the owner write; if the owner is not root, the built-in key is used and
    // the environment is ignored.
    ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    EXPECT_EQ(settings.updatePublicKey(), rootOwnsTheFile ? QStringLiteral("from-file") : builtIn);
    ASSERT_EQ(::chmod(native.constData(), 0666), 0); // anyone could have written the key
    // Once the file is world-writable, even a root-owned file is refused.
    EXPECT_EQ(settings.updatePublicKey(), builtIn);
    if (rootOwnsTheFile) {
        ASSERT_EQ(::chmod(native.constData(), 0644), 0);
        // Only root can change the owner; a file owned by anyone else is refused as well.
        ASSERT_EQ(::chown(native.constData(), 65534, 65534), 0); // a user's own file
        EXPECT_EQ(settings.updatePublicKey(), builtIn);
    }
    // Other keys keep their environment overrides.
    ScopedEnv server("VELORA_SERVER_URL", QByteArrayLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(settings.serverUrl(), QUrl(QStringLiteral("http://127.0.0.1:9/")));
}

// The user's file is ~/.config/Velora/Velora.conf. Values an earlier version kept in Velora.ini
// are taken over once (the old file left as it was), never by root.
TEST(AppSettingsFile, TheUsersFileIsVeloraConfAndAnEarlierIniIsTakenOverOnce) {
    for (const bool root : {false, true}) {
        SCOPED_TRACE(root ? "root" : "user");
        QTemporaryDir home;
        // Both formats are redirected so the default constructor resolves its files under the
        // temporary home.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Velora")));
        const QString ini = home.filePath(QStringLiteral("Velora/Velora.ini"));
        const QString conf = home.filePath(QStringLiteral("Velora/Velora.conf"));
        const QByteArray earlier = "[maker]\nweb=https://eski.example\n";
        {
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(earlier);
        }
        AppSettings settings;
        settings.setPrivileged(root);
        // The conf file is the file name for both users, even before it exists.
        EXPECT_EQ(settings.fileName(), conf);
        EXPECT_EQ(settings.value(QStringLiteral("maker/web")),
                  root ? QString() : QStringLiteral("https://eski.example"));
        // The conf file is created only by the ordinary user's takeover.
        EXPECT_EQ(QFileInfo::exists(conf), !root);
        if (root)
            continue;
        settings.setValue(QStringLiteral("maker/web"), QStringLiteral("https://yeni.example"));
        // A new instance reads the conf file, so the earlier ini value is not taken over a second
        // time.
        AppSettings later; // the kept file wins from now on
        later.setPrivileged(false);
        EXPECT_EQ(later.value(QStringLiteral("maker/web")), QStringLiteral("https://yeni.example"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The ini file is left byte-for-byte as it was written.
        EXPECT_EQ(f.readAll(), earlier);
    }
}

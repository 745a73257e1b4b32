#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QStandardPaths::setTestModeEnabled(true);
    // Kept indexes (and anything else the programs cache) stay in a folder of this run, also for
    // the programs the tests start.
    QTemporaryDir cache;
    if (qEnvironmentVariableIsEmpty("VELORA_CACHE_DIR"))
        qputenv("VELORA_CACHE_DIR", cache.path().toUtf8());
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

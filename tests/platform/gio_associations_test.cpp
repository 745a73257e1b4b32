/*
 * Tests the GIO lookups for a file name's default application against a private XDG tree built in
 * a temporary folder. The tree holds an executable script, a desktop entry that claims
 * application/msword, and a mimeapps.list that makes that entry the default. The four XDG
 * variables are saved, pointed at the tree, and restored at the end, with unset ones unset again.
 * The lookups therefore see only this tree plus the system MIME database.
 */
#include "platform/gio_associations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace velora;

namespace {

// Makes the parent folders first. An open failure ends only this helper through ASSERT, and the
// failure is still recorded for the test. Permissions are applied after closing, and only when
// some are given.
void write(const QString& path, const QByteArray& bytes, QFile::Permissions permissions = {}) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    if (permissions)
        f.setPermissions(permissions);
}

} // namespace

// The desktop's associations come from a private XDG tree, so the test never depends on (or
// touches) the machine's applications. GIO reads the environment once per process, so every
// case lives in this one test.
TEST(GioAssociationsTest, DefaultApplicationsComeFromTheDesktopDatabase) {
    // The MIME type is guessed from the extension using the shared MIME database, so without it
    // the lookups could not be checked.
    if (!QFile::exists(QStringLiteral("/usr/share/mime/globs2")))
        GTEST_SKIP() << "shared-mime-info is not installed";
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString config = dir.filePath(QStringLiteral("config"));
    // The desktop entry's Exec line names this script, and the lookup is expected to return
    // exactly this path, so the file must exist and be executable.
    const QString program = dir.filePath(QStringLiteral("bin/veloraword"));
    write(program, "#!/bin/sh\n", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(data + QStringLiteral("/applications/velora-word.desktop"),
          "[Desktop Entry]\nType=Application\nName=Velora Word\nExec=" + program.toUtf8() +
              " %f\nMimeType=application/msword;\n");
    write(config + QStringLiteral("/mimeapps.list"),
          "[Default Applications]\napplication/msword=velora-word.desktop\n");
    const char* variables[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
    std::vector<std::optional<QByteArray>> saved;
    // A nullopt entry marks a variable that was unset, so the restore loop unsets it instead of
    // setting it to an empty value.
    for (const char* v : variables)
        saved.push_back(qEnvironmentVariableIsSet(v) ? std::optional<QByteArray>(qgetenv(v)) : std::nullopt);
    qputenv("XDG_DATA_HOME", data.toUtf8());
    qputenv("XDG_DATA_DIRS", "/usr/share");
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    qputenv("XDG_CONFIG_DIRS", config.toUtf8());

    // An upper-case extension and a space in the name still resolve, as does a name with folders
    // in front. An unknown extension and an empty name both give an empty string or false.
    EXPECT_EQ(gio::defaultApplicationForFileName(QStringLiteral("Seri 1.DOC")), program);
    EXPECT_TRUE(gio::hasDefaultApplicationForFileName(QStringLiteral("/a/b/belge.doc")));
    EXPECT_FALSE(gio::hasDefaultApplicationForFileName(QStringLiteral("dosya.velorabilinmeyen")));
    EXPECT_EQ(gio::defaultApplicationForFileName(QStringLiteral("dosya.velorabilinmeyen")), QString());
    EXPECT_EQ(gio::defaultApplicationForFileName(QString()), QString());

    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            qputenv(variables[i], *saved[i]);
        else
            qunsetenv(variables[i]);
    }
}

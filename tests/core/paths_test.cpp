/*
 * Checks how stored backslash paths read from data files become real paths under a data root.
 * resolvePath and PathResolver match each component exactly first, then ignoring case by Turkish
 * rules. fileExists requires a regular file, and any path with a ".." component or a NUL names
 * nothing. Further tests cover resolveProgram dropping ".exe" and choosing the data root from the
 * argument, the setting or the install layout. They also cover removing that argument, finding an
 * installed prefix, the updater folder and recognising a data tree. TempDataRoot gives a temporary
 * root ending in '/' and takes backslash paths.
 */
#include "core/paths.h"
#include "support/fixture_builder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

TEST(Paths, ResolvesExactThenIgnoringCasePerComponent) {
    TempDataRoot data;
    // The second file is stored with upper-case dotted İ, so reaching it from "Fihrist" depends on
    // Turkish case rules.
    data.writeText(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s, u"x"_s);
    data.writeText(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\09FİHRİST.DLL"_s, u"x"_s);
    const QString real = data.path(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s);
    // The spellings differ in letter case, in i/İ and ı/I pairs, and in a leading or doubled
    // backslash; all must reach the same real file.
    const QString stored[] = {
        u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s,
        u"DOSYALAR\\tarife ve izahname\\FASIL\\08fihrist.DLL"_s,
        u"dosyalar\\TARİFE VE İZAHNAME\\fasıl\\08FİHRİST.dll"_s,
        u"\\Dosyalar\\\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s,
    };
    PathResolver resolver(data.root()); // one resolver for many paths answers as each call does
    for (const QString& s : stored) {
        EXPECT_EQ(resolvePath(data.root(), s), real) << s.toStdString();
        EXPECT_TRUE(fileExists(data.root(), s)) << s.toStdString();
        EXPECT_EQ(resolver.resolve(s), real) << s.toStdString();
    }
    // Lower-case "Fihrist" resolves to the upper-case name as it is on disk.
    EXPECT_EQ(resolver.resolve(u"DOSYALAR\\tarife ve izahname\\FASIL\\09Fihrist.dll"_s),
              data.path(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\09FİHRİST.DLL"_s));
    // A ".." component gives an empty result rather than a path.
    EXPECT_EQ(resolver.resolve(u"..\\x.dll"_s), QString());
}

// A missing file keeps the on-disk case of the folders that exist ("logs" becomes "Logs") and the
// written case of the rest, so a new file lands in the real folder. A first folder that does not
// exist stays as given.
TEST(Paths, MissingFileKeepsTheExistingFoldersCase) {
    TempDataRoot data;
    data.makeFolder(u"Logs"_s);
    EXPECT_EQ(resolvePath(data.root(), u"logs\\tarife.log"_s), data.path(u"Logs\\tarife.log"_s));
    EXPECT_EQ(resolvePath(data.root(), u"yok\\a.dll"_s), data.path(u"yok\\a.dll"_s));
    EXPECT_FALSE(fileExists(data.root(), u"logs\\tarife.log"_s));
    EXPECT_FALSE(fileExists(data.root(), u"Logs"_s)); // a folder is not a file
}

// When the ".exe" name is absent, the same name without the extension is found. When both exist,
// the ".exe" that matches exactly wins, and when neither exists the result is empty.
TEST(Paths, ProgramFallsBackFromExe) {
    TempDataRoot data;
    data.writeText(u"Guncelleme\\Guncelleme"_s, u"#!"_s);
    EXPECT_EQ(resolveProgram(data.root(), u"Guncelleme\\Guncelleme.exe"_s),
              data.path(u"Guncelleme\\Guncelleme"_s));
    data.writeText(u"guncelleme\\GUNCELLEME.EXE"_s, u"#!"_s);
    // Both names exist in different folders; ".exe" in the one that matches exactly wins.
    data.writeText(u"Guncelleme\\Guncelleme.exe"_s, u"#!"_s);
    EXPECT_EQ(resolveProgram(data.root(), u"Guncelleme\\Guncelleme.exe"_s),
              data.path(u"Guncelleme\\Guncelleme.exe"_s));
    EXPECT_EQ(resolveProgram(data.root(), u"Kiymet.exe"_s), QString());
}

// The --data-root argument in either form wins over the setting, and the setting wins over the
// folder beside the executable. Each result ends with '/'.
TEST(Paths, DataRootChoice) {
    const QString exe = u"/opt/velora"_s;
    EXPECT_EQ(resolveDataRoot({u"Velora"_s}, QString(), exe), u"/opt/velora/Gümrük Mevzuatı/"_s);
    EXPECT_EQ(resolveDataRoot({u"Velora"_s}, u"/srv/veri"_s, exe), u"/srv/veri/"_s);
    EXPECT_EQ(resolveDataRoot({u"Velora"_s, u"--data-root"_s, u"/d/x/"_s, u"/risk"_s}, u"/srv/veri"_s, exe),
              u"/d/x/"_s);
    EXPECT_EQ(resolveDataRoot({u"Velora"_s, u"--data-root=/d/y"_s}, QString(), exe), u"/d/y/"_s);
    // This list has no program name first and the option is still found. A relative root is made
    // absolute against the current directory.
    const QString relative = resolveDataRoot({u"--data-root"_s, u"rel"_s}, QString(), exe);
    EXPECT_EQ(relative, QDir::current().absoluteFilePath(u"rel"_s) + u'/');
}

// Removes the option together with its value, in either form, and keeps the other arguments in
// order.
TEST(Paths, WithoutDataRootOption) {
    EXPECT_EQ(withoutDataRootOption({u"Velora"_s, u"--data-root"_s, u"/d"_s, u"/risk"_s}),
              (QStringList{u"Velora"_s, u"/risk"_s}));
    EXPECT_EQ(withoutDataRootOption({u"Velora"_s, u"--data-root=/d"_s, u"/pef"_s}),
              (QStringList{u"Velora"_s, u"/pef"_s}));
    EXPECT_EQ(withoutDataRootOption({u"Velora"_s, u"/tari"_s}), (QStringList{u"Velora"_s, u"/tari"_s}));
}

namespace {
// An installed prefix in a temporary folder: bin/, libexec/velora/, share/velora/.
struct FakePrefix {
    QTemporaryDir dir;
    // The prefix keeps a trailing '/', as the layout's folders are compared with it.
    QString prefix() const { return dir.path() + u'/'; }
    FakePrefix() {
        for (const char* f : {"bin", "libexec/velora", "share/velora"})
            QDir().mkpath(dir.path() + u'/' + QLatin1String(f));
    }
};
} // namespace

TEST(Paths, InstalledLayoutIsFoundFromBinAndLibexec) {
    FakePrefix p;
    // The executable folder given as bin without a slash, or as libexec/velora/ with one, gives
    // the same prefix, and each folder ends with '/'.
    for (const QString& exe : {p.prefix() + u"bin"_s, p.prefix() + u"libexec/velora/"_s}) {
        const auto layout = installLayoutOf(exe);
        ASSERT_TRUE(layout.has_value()) << exe.toStdString();
        EXPECT_EQ(layout->prefix, p.prefix());
        EXPECT_EQ(layout->binFolder, p.prefix() + u"bin/"_s);
        EXPECT_EQ(layout->libexecFolder, p.prefix() + u"libexec/velora/"_s);
        EXPECT_EQ(layout->shareFolder, p.prefix() + u"share/velora/"_s);
    }
    // A build folder (bin without the shared-files folder beside it) is not an installed copy.
    QTemporaryDir build;
    QDir().mkpath(build.path() + u"/bin"_s);
    EXPECT_FALSE(installLayoutOf(build.path() + u"/bin"_s).has_value());
    // share/velora is not a place an executable is found, so it gives no layout.
    EXPECT_FALSE(installLayoutOf(p.prefix() + u"share/velora"_s).has_value());
}

TEST(Paths, DefaultDataRootFollowsTheInstallation) {
    FakePrefix p;
    const QString xdg = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ASSERT_FALSE(xdg.isEmpty());
    const QString userTree = xdg + u"/Velora/Gümrük Mevzuatı/"_s;
    // An installed copy defaults to a tree under the user's generic data location instead of
    // beside the program.
    EXPECT_EQ(defaultDataRoot(p.prefix() + u"bin"_s), userTree);
    EXPECT_EQ(resolveDataRoot({u"Velora"_s}, QString(), p.prefix() + u"bin"_s), userTree);
    // The argument and the setting still win over the installed default.
    EXPECT_EQ(resolveDataRoot({u"Velora"_s}, u"/srv/veri"_s, p.prefix() + u"bin"_s), u"/srv/veri/"_s);
    EXPECT_EQ(resolveDataRoot({u"Velora"_s, u"--data-root=/d/z"_s}, u"/srv/veri"_s, p.prefix() + u"bin"_s),
              u"/d/z/"_s);
    // A build folder keeps the tree beside the program.
    QTemporaryDir build;
    EXPECT_EQ(defaultDataRoot(build.path()), build.path() + u"/Gümrük Mevzuatı/"_s);
}

// The updater folder is "Guncelleme/" under whichever root wins. When the root already has the
// folder in another letter case, the on-disk name is used, as treeUpdater shows. An executable
// inside that folder gets the folder itself.
TEST(Paths, UpdaterFolderIsUnderTheDataRoot) {
    FakePrefix p;
    const QString userTree = defaultDataRoot(p.prefix() + u"bin"_s);
    struct Case {
        const char* name;
        QStringList arguments;
        QString setting;
        QString executableFolder;
        QString expected;
    };
    TempDataRoot data;
    data.writeText(u"guncelleme\\Guncel.dll"_s, u"\"26\"\r\n"_s);
    const QString treeUpdater = data.path(u"guncelleme"_s) + u'/';
    QTemporaryDir build;
    const Case cases[] = {
        {"installed, default root", {}, {}, p.prefix() + u"libexec/velora"_s, userTree + u"Guncelleme/"_s},
        {"installed, --data-root",
         {u"--data-root"_s, data.root()},
         {},
         p.prefix() + u"libexec/velora"_s,
         treeUpdater},
        {"installed, setting", {}, data.root(), p.prefix() + u"libexec/velora"_s, treeUpdater},
        {"inside the tree", {}, {}, treeUpdater, treeUpdater},
        {"build folder", {}, {}, build.path(), build.path() + u"/Gümrük Mevzuatı/Guncelleme/"_s},
        {"build folder, setting", {}, data.root(), build.path(), treeUpdater},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveUpdaterFolder(c.arguments, c.setting, c.executableFolder), c.expected) << c.name;
}

// Either a folder named DOSYALAR in any case, or the file Guncelleme\Guncel.dll, is enough to
// recognise a tree. An empty or missing root is not one.
TEST(Paths, RecognisesADataTree) {
    TempDataRoot empty;
    EXPECT_FALSE(looksLikeDataTree(empty.root()));
    EXPECT_FALSE(looksLikeDataTree(empty.root() + u"yok/"_s));
    TempDataRoot copied; // letter case as a Windows copy may have it
    copied.makeFolder(u"DOSYALAR"_s);
    EXPECT_TRUE(looksLikeDataTree(copied.root()));
    TempDataRoot updates;
    updates.writeText(u"Guncelleme\\Guncel.dll"_s, u"\"26\"\r\n"_s);
    EXPECT_TRUE(looksLikeDataTree(updates.root()));
}

// Names read from data files never reach a file outside the tree, even one that exists there.
TEST(Paths, StoredPathsThatClimbOutOfTheRootNameNoFile) {
    QTemporaryDir dir;
    const QString root = dir.path() + u"/Gümrük Mevzuatı/"_s;
    ASSERT_TRUE(QDir().mkpath(root + u"Dosyalar/Teblig"_s));
    QFile outside(dir.path() + u"/outside.dll"_s);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    QFile inside(root + u"Dosyalar/a.dll"_s);
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();

    // Any ".." component rejects the path, even one that lands back inside the root. So does an
    // embedded NUL character.
    const QString climbing[] = {
        u"..\\outside.dll"_s,
        u"Dosyalar\\Teblig\\..\\..\\..\\outside.dll"_s,
        u"Dosyalar/Teblig/../../../outside.dll"_s,
        u"\\..\\outside.dll"_s,
        u"Dosyalar\\Teblig\\..\\a.dll"_s, // back inside, but climbing all the same
        u"Dosyalar\\a.dll"_s + QChar(0) + u"x"_s,
    };
    // All three calls must refuse every one of these paths: staysInsideRoot, resolvePath (empty
    // result) and fileExists.
    for (const QString& stored : climbing) {
        EXPECT_FALSE(staysInsideRoot(stored)) << stored.toStdString();
        EXPECT_EQ(resolvePath(root, stored), QString()) << stored.toStdString();
        EXPECT_FALSE(fileExists(root, stored)) << stored.toStdString();
    }
    // Dots that are part of a name are names.
    for (const QString& stored : {u"Dosyalar\\a.dll"_s, u"Dosyalar\\.\\a.dll"_s, u"..a.dll"_s, u"a..\\b"_s})
        EXPECT_TRUE(staysInsideRoot(stored)) << stored.toStdString();
    // A "." component is accepted and still reaches the file.
    EXPECT_TRUE(fileExists(root, u"Dosyalar\\.\\a.dll"_s));
}

// A plain name is one non-empty component: not "." or "..", and without backslash, slash or NUL.
// Dots inside a name are allowed.
TEST(Paths, PlainNamesAreOneComponent) {
    for (const QString& name : {u"KDV"_s, u"İthalat Tebliğleri (Gözetim,Kota)"_s, u"..a"_s, u"a.b"_s})
        EXPECT_TRUE(isPlainName(name)) << name.toStdString();
    for (const QString& name :
         {QString(), u"."_s, u".."_s, u"a\\b"_s, u"a/b"_s, u"..\\..\\x"_s, u"a"_s + QChar(0)})
        EXPECT_FALSE(isPlainName(name)) << name.toStdString();
}

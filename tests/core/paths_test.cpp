#include "core/paths.h"
#include "support/fixture_builder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace velora;
using namespace Qt::Literals::StringLiterals;
using velora::test::TempDataRoot;

TEST(Paths, ResolvesExactThenIgnoringCasePerComponent) {
    TempDataRoot data;
    data.writeText(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s, u"x"_s);
    const QString real = data.path(u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s);
    const QString stored[] = {
        u"Dosyalar\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s,
        u"DOSYALAR\\tarife ve izahname\\FASIL\\08fihrist.DLL"_s,
        u"dosyalar\\TARİFE VE İZAHNAME\\fasıl\\08FİHRİST.dll"_s,
        u"\\Dosyalar\\\\Tarife ve İzahname\\Fasıl\\08Fihrist.dll"_s,
    };
    for (const QString& s : stored) {
        EXPECT_EQ(resolvePath(data.root(), s), real) << s.toStdString();
        EXPECT_TRUE(fileExists(data.root(), s)) << s.toStdString();
    }
}

TEST(Paths, MissingFileKeepsTheExistingFoldersCase) {
    TempDataRoot data;
    data.makeFolder(u"Logs"_s);
    EXPECT_EQ(resolvePath(data.root(), u"logs\\tarife.log"_s), data.path(u"Logs\\tarife.log"_s));
    EXPECT_EQ(resolvePath(data.root(), u"yok\\a.dll"_s), data.path(u"yok\\a.dll"_s));
    EXPECT_FALSE(fileExists(data.root(), u"logs\\tarife.log"_s));
    EXPECT_FALSE(fileExists(data.root(), u"Logs"_s)); // a folder is not a file
}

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

TEST(Paths, DataRootChoice) {
    const QString exe = u"/opt/velora"_s;
    EXPECT_EQ(resolveDataRoot({u"Velora"_s}, QString(), exe), u"/opt/velora/Gümrük Mevzuatı/"_s);
    EXPECT_EQ(resolveDataRoot({u"Velora"_s}, u"/srv/veri"_s, exe), u"/srv/veri/"_s);
    EXPECT_EQ(resolveDataRoot({u"Velora"_s, u"--data-root"_s, u"/d/x/"_s, u"/risk"_s}, u"/srv/veri"_s, exe),
              u"/d/x/"_s);
    EXPECT_EQ(resolveDataRoot({u"Velora"_s, u"--data-root=/d/y"_s}, QString(), exe), u"/d/y/"_s);
    const QString relative = resolveDataRoot({u"--data-root"_s, u"rel"_s}, QString(), exe);
    EXPECT_EQ(relative, QDir::current().absoluteFilePath(u"rel"_s) + u'/');
}

TEST(Paths, WithoutDataRootOption) {
    EXPECT_EQ(withoutDataRootOption({u"Velora"_s, u"--data-root"_s, u"/d"_s, u"/risk"_s}),
              (QStringList{u"Velora"_s, u"/risk"_s}));
    EXPECT_EQ(withoutDataRootOption({u"Velora"_s, u"--data-root=/d"_s, u"/pef"_s}),
              (QStringList{u"Velora"_s, u"/pef"_s}));
    EXPECT_EQ(withoutDataRootOption({u"Velora"_s, u"/tari"_s}), (QStringList{u"Velora"_s, u"/tari"_s}));
}

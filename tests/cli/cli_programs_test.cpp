// velora-cli loads QtCore only and hands what it does not run itself to velora-cli-full.
#include "support/built_programs.h"
#include "support/fixture_builder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velora::test::CliRun;
using velora::test::runCli;
using velora::test::TempDataRoot;

namespace {

// Holds the per-test data root. It skips every test when the build directory is unknown, since the
// programs are found under its bin folder.
class CliPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    }
    static QString program(const QString& name) {
        return qEnvironmentVariable("VELORA_BUILD_DIR") + u"/bin/"_s + name;
    }
    TempDataRoot data;
};

// The libraries the dynamic loader maps for a program before its first instruction runs.
QString loadedLibraries(const QString& program) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With this variable set, the glibc dynamic loader prints the shared objects it maps and exits
    // without running the program, so --version is never really executed.
    env.insert(u"LD_TRACE_LOADED_OBJECTS"_s, u"1"_s);
    p.setProcessEnvironment(env);
    p.start(program, {u"--version"_s});
    // The result is not checked; a timeout leaves little or no output, and the contains checks
    // then fail.
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

// Library names are matched as substrings of the loader's listing, so any version suffix still
// matches.
TEST_F(CliPrograms, TheSearchProgramLoadsNeitherPagesNorWorkbooksNorTheNetwork) {
    const QString small = loadedLibraries(program(u"velora-cli"_s));
    ASSERT_TRUE(small.contains(u"libQt6Core"_s)) << small.toStdString();
    for (const QString& heavy : {u"libQt6Gui"_s, u"libQt6Network"_s, u"libpoppler"_s, u"libsqlite3"_s,
                                 u"libxlsxwriter"_s, u"libzip"_s, u"libsodium"_s, u"libxml2"_s, u"libgio"_s})
        EXPECT_FALSE(small.contains(heavy)) << heavy.toStdString();
    // The full program is the one that draws pages.
    EXPECT_TRUE(loadedLibraries(program(u"velora-cli-full"_s)).contains(u"libQt6Gui"_s));
}

// Whatever velora-cli lacks answers as the full program does, on the same command line.
TEST_F(CliPrograms, HandedOverCommandsAnswerAsTheFullProgram) {
    // Each command line is one that velora-cli does not run itself, including help, errors and a
    // missing command. The small and full programs must agree exactly on exit code, standard
    // output and standard error when given the same data root.
    const struct {
        const char* name;
        QStringList args;
    } cases[] = {
        {"general help", {u"--help"_s}},
        {"help of a command only the full program has", {u"help"_s, u"keygen"_s}},
        {"unknown command", {u"no-such-command"_s}},
        {"no command", {}},
        {"tariff comparison", {u"tariff"_s, u"compare"_s}},
        {"risk batch of a missing list", {u"risk"_s, u"--batch"_s, u"yok.txt"_s, u"--year"_s, u"2026"_s}},
        {"btb page of a missing record",
         {u"btb"_s, u"--ref-exact"_s, u"1"_s, u"--pdf"_s, u"/nonexistent-folder/x.pdf"_s}},
    };
    for (const auto& c : cases) {
        const QStringList args = QStringList{u"--data-root"_s, data.root()} + c.args;
        const CliRun small = runCli(args);
        const CliRun full = velora::test::runBuiltProgram(u"velora-cli-full"_s, args);
        EXPECT_EQ(small.exitCode, full.exitCode) << c.name;
        EXPECT_EQ(small.out, full.out) << c.name;
        EXPECT_EQ(small.err, full.err) << c.name;
    }
    // The small program's help must still list commands that only the full program runs, each on a
    // line indented by two spaces and followed by a space.
    const CliRun help = runCli({u"--help"_s});
    for (const QString& command : {u"fulltext"_s, u"keygen"_s, u"suggest"_s, u"search"_s})
        EXPECT_TRUE(help.out.contains(u"\n  "_s + command + u' ')) << command.toStdString();
}

// --version counts after --json or after a command word. It is not counted when --data-root takes
// it as its value, unless a second one follows, and it is never counted after --.
TEST_F(CliPrograms, VersionIsAnOptionOnlyBeforeTheEndOfOptionsAndNotAsTheDataRoot) {
    const struct {
        QStringList args;
        bool version;
    } cases[] = {
        {{u"--version"_s}, true},
        {{u"--json"_s, u"--version"_s}, true},
        {{u"dump"_s, u"--version"_s}, true},
        {{u"--data-root"_s, u"--version"_s, u"--version"_s}, true},
        {{u"--data-root"_s, u"--version"_s}, false},
        {{u"--"_s, u"--version"_s}, false},
    };
    for (const auto& c : cases) {
        const CliRun r = runCli(c.args);
        // The expected text is built from the VELORA_VERSION macro, so it follows the build's
        // version.
        EXPECT_EQ(r.out == QStringLiteral("velora-cli " VELORA_VERSION "\n"), c.version)
            << c.args.join(u' ').toStdString();
        EXPECT_EQ(r.exitCode == 0, c.version) << c.args.join(u' ').toStdString();
    }
}

// A velora-cli copied away from its full program says what it cannot start.
TEST_F(CliPrograms, AMissingFullProgramIsSaid) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(u"velora-cli"_s);
    // The copy sits alone in the folder, so it has no velora-cli-full beside it.
    ASSERT_TRUE(QFile::copy(program(u"velora-cli"_s), copy));
    QProcess p;
    p.start(copy, {u"--data-root"_s, data.root(), u"keygen"_s});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // The message names the full program inside the copy's own folder, which shows that velora-cli
    // looks for it next to itself.
    EXPECT_TRUE(err.startsWith(u"velora-cli: cannot start "_s + dir.path() + u"/velora-cli-full: "_s))
        << err.toStdString();
    // What it runs itself still works there.
    data.writeRecords(u"a.dll"_s, {{u"1"_s, u"bir"_s}});
    // dump is run by velora-cli itself. --fields 2 prints the record's two fields separated by a
    // tab, and the command needs no full program.
    p.start(copy, {u"dump"_s, u"--fields"_s, u"2"_s, data.path(u"a.dll"_s)});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), u"1\tbir\n"_s);
}

} // namespace

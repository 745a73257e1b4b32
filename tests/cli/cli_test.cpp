/*
 * Runs the built velora-cli against a temporary data root and checks the dump command's TSV and
 * JSON output, its exit codes and usage errors, and the version and help text. Each test first
 * writes fixture files through the fixture's TempDataRoot. It then starts the program through
 * runCli and compares stdout, stderr and the exit code. Every test is skipped when
 * VELORA_BUILD_DIR is unset, that is, when it runs outside CTest.
 */
#include "support/built_programs.h"
#include "support/fixture_builder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velora::test::CliRun;
using velora::test::runCli;
using velora::test::TempDataRoot;

class Cli : public ::testing::Test {
protected:
    // Skipping here, before any file is written, keeps a plain test-binary run from failing on a
    // program it cannot start.
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("VELORA_BUILD_DIR"))
            GTEST_SKIP() << "VELORA_BUILD_DIR not set (run through CTest)";
    }
    // gtest builds a new fixture for each test, so each test writes into a fresh, empty root.
    TempDataRoot data;
};

TEST_F(Cli, DumpPrintsRecordsAsEscapedTsvInUtf8) {
    // The replace calls turn the literal's UTF-8 ü and ı into single bytes, so the file is in a
    // one-byte encoding. The last record's raw bytes are already in that encoding, and the dump
    // must print every record as UTF-8.
    data.writeRaw(u"Dosyalar\\a.dll"_s,
                  QByteArray("\"Gümrük\\Kanunu\",\"a\tb\"\r\n\"iki\r\nsatır\",#2026-03-12 08:30:00#\r\n"
                             "\"\xDD\xFE\",#2026-03-12#\r\n")
                      .replace("ü", "\xFC")
                      .replace("ı", "\xFD"));
    // This is the only test that passes --data-root and a relative backslash path; the others pass
    // the absolute path that data.path gives.
    const CliRun r =
        runCli({u"--data-root"_s, data.root(), u"dump"_s, u"--fields"_s, u"2"_s, u"Dosyalar\\a.dll"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Trace of the escaping: the field's backslash is doubled, the tab inside "a\tb" becomes \t,
    // and the CR LF inside the quoted second record becomes \r\n. The #...# date literals come out
    // without their hashes, and a date with no time stays date-only.
    EXPECT_EQ(r.out, u"Gümrük\\\\Kanunu\ta\\tb\niki\\r\\nsatır\t2026-03-12 08:30:00\nİş\t2026-03-12\n"_s);
}

TEST_F(Cli, DumpAsJson) {
    data.writeRecords(u"b.dll"_s, {{u"\"x\""_s, u"ğ"_s}});
    const CliRun r = runCli({u"dump"_s, u"--json"_s, u"--fields"_s, u"2"_s, data.path(u"b.dll"_s)});
    EXPECT_EQ(r.exitCode, 0);
    // The inner double quotes of "x" come out as single quotes inside the JSON string.
    EXPECT_EQ(r.out, u"[\n[\"'x'\",\"ğ\"]\n]\n"_s);
}

TEST_F(Cli, BrokenFilePrintsRecordsSoFarThenTheFailure) {
    // The third record holds one field where --fields 2 asks for two, so the read fails after two
    // complete records.
    data.writeRaw(u"c.dll"_s, QByteArray("\"1\",\"a\"\r\n\"2\",\"b\"\r\n\"3\"\r\n"));
    const CliRun r = runCli({u"dump"_s, u"--fields"_s, u"2"_s, data.path(u"c.dll"_s)});
    EXPECT_EQ(r.exitCode, 2);
    // The records read before the failure are still printed; only then do the exit code 2 and the
    // message on stderr follow.
    EXPECT_EQ(r.out, u"1\ta\n2\tb\n"_s);
    EXPECT_TRUE(r.err.contains(data.path(u"c.dll"_s))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"error 62"_s)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"line 4"_s)) << r.err.toStdString();
}

TEST_F(Cli, ExitCodesForNothingFoundAndBadUse) {
    // A file holding only CR LF has no records, so dump finds nothing and exits 1.
    data.writeRaw(u"empty.dll"_s, QByteArray("\r\n"));
    struct Case {
        QStringList args;
        int exitCode;
        QString errContains;
    };
    // The first case's errContains is empty, and QString::contains of an empty string is always
    // true, so that case checks only the exit code.
    const Case cases[] = {
        {{u"dump"_s, u"--fields"_s, u"2"_s, data.path(u"empty.dll"_s)}, 1, {}},
        {{u"dump"_s, u"--fields"_s, u"2"_s, data.path(u"yok.dll"_s)}, 2, u"error 53"_s},
        {{u"dump"_s, u"--fields"_s, u"0"_s, data.path(u"empty.dll"_s)}, 2, u"usage"_s},
        {{u"dump"_s, data.path(u"empty.dll"_s)}, 2, u"usage"_s},
        {{u"nosuchcommand"_s}, 2, u"unknown command"_s},
        {{}, 2, u"usage"_s},
    };
    for (const Case& c : cases) {
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(c.errContains)) << r.err.toStdString();
    }
}

TEST_F(Cli, VersionAndHelp) {
    // The version line is compared whole, newline included.
    EXPECT_EQ(runCli({u"--version"_s}).out, u"velora-cli 2.0.5\n"_s);
    const CliRun help = runCli({u"--help"_s});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(u"dump --fields N FILE"_s));
}
